#include "LadderStationWindow.h"

#include <core/app/CQM3Doc.h>
#include <core/app/CQM3DocShellDocument.h>
#include <core/app/ProgramEntry.h>
#include <core/model/CCounter.h>
#include <core/model/CFBDProgram.h>
#include <core/model/FbdBlockTypes.h>
#include <core/ladder/LadderCommands.h>
#include <gui/device/CRTCSetDlg.h>
#include <gui/app/CSelectModelDlg.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QTest>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qm::tests {
namespace {

/// The main window with a ladder station and, behind it, an FBD station read
/// from a project: outputs up to Q05, three analog inputs, an analog output
/// and a counter on the 1 kHz inputs.
class CMainFrameFbdModelTest : public ::testing::Test, public LadderStationWindow {
protected:
  CMainFrameFbdModelTest() {
    auto program = std::make_unique<CFBDProgram>(g_strAppDir);
    program->LoadModelCatalogue();
    for (const auto& [type, name] : {std::pair{5, "Q05"}, {3, "Ai03"}, {38, "AQ01"}, {21, "B001"}}) {
      auto block = FbdBlockTypes::CreateForEditor(type);
      block->m_strName = name;
      if (auto* counter = dynamic_cast<CCounter*>(block.get())) counter->m_nMode = 6;
      program->m_Blocks.Add(std::move(block));
    }
    fbd = program.get();
    // The station stands on the first model that holds it.
    program->m_nModelNumber = ModelsThatFit().front().second;
    program->LoadModelCatalogue();
    program->RebuildNumberPools();
    program->m_nPageRows = 2;
    program->PushUndo();
    ProgramEntry entry;
    entry.nKind = kProgramFbd;
    entry.strName = "blocks";
    entry.pProgram = std::move(program);
    auto& shell = dynamic_cast<CQM3DocShellDocument&>(*frame->GetDocument());
    shell.Document().InsertProgram(1, std::move(entry));
    frame->RebuildProjectTree();
  }

  /// The catalogue's models that hold the program: name and index.
  std::vector<std::pair<QString, int>> ModelsThatFit() const {
    std::vector<std::pair<QString, int>> models;
    for (int i = 0; i < static_cast<int>(fbd->m_pModelTypes.size()); ++i) {
      const CModelType& m = fbd->m_pModelTypes[static_cast<std::size_t>(i)];
      const bool fastCounter = (fbd->DeviceCodeOfModel(i) & 8) == 0;
      if (m.m_nOutputs >= 5 && m.m_nAnalogInputs >= 3 && m.m_nAq >= 1 && fastCounter)
        models.emplace_back(QString::fromStdString(m.m_strName), i);
    }
    return models;
  }

  CFBDProgram* fbd = nullptr;
};

TEST_F(CMainFrameFbdModelTest, testSelectModelListsOnlyTheModelsThatFit) {
  ASSERT_TRUE(frame->SelectStation(1));
  ASSERT_EQ(frame->GetActiveProgram(), fbd);
  QStringList fitting;
  for (const auto& [name, index] : ModelsThatFit()) fitting << name;
  ASSERT_GE(fitting.size(), 2);
  ASSERT_LT(fitting.size(), static_cast<int>(fbd->m_pModelTypes.size()));

  QString chosen;
  prompts.dialogs.push_back([&](QDialog& dialog) {
    auto& dlg = dynamic_cast<gui::CSelectModelDlg&>(dialog);
    auto* models = dlg.findChild<QComboBox*>(QStringLiteral("cbxModel"));
    QStringList listed;
    for (int i = 0; i < models->count(); ++i) listed << models->itemText(i);
    EXPECT_EQ(listed, fitting);
    EXPECT_EQ(models->currentIndex(), 0);  // the station's model
    // An analog output keeps the program off the small models: the generation stays.
    EXPECT_FALSE(dlg.findChild<QComboBox*>(QStringLiteral("cbxVersion"))->isEnabled());
    EXPECT_FALSE(dlg.m_strDescription.isEmpty());
    models->setCurrentIndex(1);
    chosen = models->currentText();
    return true;
  });
  RunCommand(cmd::kSelectModel);
  ASSERT_EQ(prompts.runs, 2);  // the new station, then the model
  const CModelType* model = fbd->ModelTypeAt(fbd->m_nModelNumber);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(QString::fromStdString(model->m_strName), chosen);
  // The pools follow the new model and the history starts at this state.
  EXPECT_EQ(fbd->m_pSymbolTable->Count(CSymbolTable::kOutputs), model->m_nOutputs);
  EXPECT_TRUE(fbd->m_pSymbolTable->IsUsed(CSymbolTable::kOutputs, 5));
  EXPECT_TRUE(fbd->m_pSymbolTable->IsUsed(CSymbolTable::kAnalogInputs, 3));
  EXPECT_FALSE(fbd->CanUndo());
  EXPECT_EQ(fbd->m_aRowsUndo, std::deque<int>{2});
  EXPECT_TRUE(frame->GetDocument()->IsModified());
}

TEST_F(CMainFrameFbdModelTest, testAnABPhaseCounterKeepsTheModelsWithoutHighSpeedInputsOff) {
  ASSERT_TRUE(frame->SelectStation(1));
  // The counter alone: every model holds it but for the 1 kHz inputs it needs.
  auto& blocks = fbd->m_Blocks.m_aItems;
  std::erase_if(blocks, [](const auto& block) { return block->m_strName != "B001"; });
  ASSERT_EQ(blocks.size(), 1u);
  QStringList fitting;
  int withoutHighSpeed = 0;
  for (int i = 0; i < static_cast<int>(fbd->m_pModelTypes.size()); ++i) {
    if ((fbd->DeviceCodeOfModel(i) & 8) != 0) {
      ++withoutHighSpeed;
    } else {
      fitting << QString::fromStdString(fbd->m_pModelTypes[static_cast<std::size_t>(i)].m_strName);
    }
  }
  ASSERT_GT(withoutHighSpeed, 0);
  auto& counter = dynamic_cast<CCounter&>(*blocks.front());
  // A/B phase counting (modes 9 and 10) needs the 1 kHz inputs as much as modes 6 and 7.
  for (const int mode : {9, 10}) {
    SCOPED_TRACE(mode);
    counter.m_nMode = mode;
    fbd->RebuildNumberPools();
    ASSERT_GT(fbd->m_nHighSpeedCounters, 0);
    QStringList listed;
    prompts.dialogs.push_back([&](QDialog& dialog) {
      auto* models = dialog.findChild<QComboBox*>(QStringLiteral("cbxModel"));
      for (int i = 0; i < models->count(); ++i) listed << models->itemText(i);
      return false;
    });
    RunCommand(cmd::kSelectModel);
    EXPECT_EQ(listed, fitting);
  }
}

TEST_F(CMainFrameFbdModelTest, testKeepingTheModelChangesNothing) {
  ASSERT_TRUE(frame->SelectStation(1));
  // The window's history starts as the station opens; one edit after that.
  fbd->m_nPageRows = 3;
  fbd->PushUndo();
  frame->GetDocument()->SetModifiedFlag(false);
  const int model = fbd->m_nModelNumber;
  prompts.dialogs.push_back([](QDialog&) { return true; });
  RunCommand(cmd::kSelectModel);
  EXPECT_EQ(fbd->m_nModelNumber, model);
  EXPECT_TRUE(fbd->CanUndo());  // the history stays
  EXPECT_FALSE(frame->GetDocument()->IsModified());
}

TEST_F(CMainFrameFbdModelTest, testCtrlTIsTheFbdStationsClockSetAndTheLadderStationsStop) {
  const auto pressCtrlT = [this] {
    QApplication::setActiveWindow(frame.get());  // the clock dialog is a window of its own
    frame->UpdateCommandUi();
    QTest::keyClick(frame.get(), Qt::Key_T, Qt::ControlModifier);
    QCoreApplication::processEvents();
  };
  ASSERT_TRUE(frame->SelectStation(1));
  pressCtrlT();
  ASSERT_NE(frame->ClockDialog(), nullptr);
  EXPECT_TRUE(frame->ClockDialog()->isVisible());
  frame->ClockDialog()->hide();
  // Back on the ladder station the key stops: no clock dialog, and its
  // simulation ends.
  ASSERT_TRUE(frame->SelectStation(0));
  Bind();
  RunCommand(LadderCmd::Simulator);
  ASSERT_EQ(program->m_bSimulating, 1);
  pressCtrlT();
  EXPECT_EQ(program->m_bSimulating, 0);
  EXPECT_FALSE(frame->ClockDialog()->isVisible());
}

}  // namespace
}  // namespace qm::tests
