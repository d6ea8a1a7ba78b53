// The FBD undo history against what an edit changes, through the main window:
// the project saved before an edit, after it, after Undo and after Redo.

#include "FbdStationWindow.h"

#include "../fbd/FbdDialogTesting.h"

#include <core/app/ShellCommandIds.h>
#include <core/fbd/FbdFrameEditCommands.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CModelType.h>
#include <gui/device/CAnalogSetDlg.h>
#include <gui/fbd/OperandDlgs.h>
#include <gui/fbd/ParamDialog.h>
#include <gui/sim/CHSInputToolDlg.h>
#include <gui/sim/CSimToolSet.h>
#include <gui/ui/RuleFieldEdit.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QString>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace qm::tests {
namespace {

/// Types over what a dialog's field shows, as a user who selected it all.
void RetypeUndoField(QLineEdit* field, const QString& text) {
  field->selectAll();
  QTest::keyClicks(field, text);
}

class CMainFrameFbdUndoTest : public ::testing::Test, public FbdStationWindow {
protected:
  CMainFrameFbdUndoTest() : FbdStationWindow(FirstProject::kNone) {}

  void SetUp() override {
    OpenEmptyFbdStation(Model());
    Add(2, "I01", {40, 40});
    Add(5, "Q01", {240, 40});
    Wire("I01", "Q01", "1");
    Add(33, "V02", {100, 200});
    Add(3, "Ai02", {300, 200});
    Add(38, "AQ01", {500, 200});
    Add(4, "HS-I01", {100, 400});
    fbdProgram->m_fViewZoom = 1.0f;
    fbdProgram->ResetUndoHistory();
    Paint();
  }

  static CModelType Model() {
    CModelType model = AnalogTestModel();
    model.m_nFastInputs = 2;
    return model;
  }

  void Paint() {
    fbdView->update();
    QCoreApplication::processEvents();
    frame->grab();
  }

  /// The project as saved now.
  std::string Saved(const char* name) {
    Paint();
    const QString path = QString::fromStdString(appDir.file(name));
    prompts.paths.push_back(path);
    RunCommand(cmd::kSaveAs);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
  }

  void DoubleClick(Point page) {
    QTest::mouseDClick(fbdView->viewport(), Qt::LeftButton, {}, fbdView->ToViewport(page));
    Paint();
  }
  static QLineEdit* Edit(QDialog& dialog, int field) {
    return qobject_cast<QLineEdit*>(static_cast<gui::ParamDialog&>(dialog).FieldWidget(field));
  }
  static QComboBox* Combo(QDialog& dialog, int field) {
    return qobject_cast<QComboBox*>(static_cast<gui::ParamDialog&>(dialog).FieldWidget(field));
  }
  void Undo() {
    frame->UpdateCommandUi();
    RunCommand(cmd::kUndo);
    Paint();
  }
  void Redo() {
    frame->UpdateCommandUi();
    RunCommand(cmd::kRedo);
    Paint();
  }
};

/// Where two saved projects first differ: their common length when one begins the other.
std::size_t FirstDifferingByte(const std::string& a, const std::string& b) {
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  return i;
}

/// The V, AQ and 1 kHz input dialogs store gain, offset, mode and presets in
/// the program's tables beside their blocks: Undo takes all of it back, Redo
/// brings it again, and the project saved after each is the one saved before
/// the dialogs and after them, byte for byte.
TEST_F(CMainFrameFbdUndoTest, testWhatTheAnalogDialogsStoreIsUndoneAndRedoneWhole) {
  const std::string before = Saved("before.kxp");
  WhenDialog<gui::CVDlg>([](gui::CVDlg& dialog) {
    // Fields: number, analog name, computed value, value, gain, offset, symbol.
    QLineEdit* gain = Edit(dialog, 4);
    RetypeUndoField(gain, QStringLiteral("77"));
    QLineEdit* offset = Edit(dialog, 5);
    RetypeUndoField(offset, QStringLiteral("-5"));
    dialog.accept();
  });
  DoubleClick({120, 220});
  ASSERT_EQ(fbdProgram->m_anAnalogGain[1], 77);
  WhenDialog<gui::CAQDlg>([](gui::CAQDlg& dialog) {
    // Fields: number, mode, preset, information, symbol.
    Combo(dialog, 1)->setCurrentIndex(2);
    QLineEdit* preset = Edit(dialog, 2);
    RetypeUndoField(preset, QStringLiteral("3000"));
    dialog.accept();
  });
  DoubleClick({520, 220});
  ASSERT_EQ(fbdProgram->AqMode(1), 2);
  WhenDialog<gui::CHSInputDlg>([](gui::CHSInputDlg& dialog) {
    // Fields: number, preset, symbol.
    QLineEdit* preset = Edit(dialog, 1);
    RetypeUndoField(preset, QStringLiteral("250"));
    dialog.accept();
  });
  DoubleClick({120, 420});
  ASSERT_EQ(fbdProgram->m_anSimHsInput[0], 250);
  const std::string after = Saved("after.kxp");

  for (int step = 0; step < 3; ++step) Undo();
  EXPECT_EQ(fbdProgram->m_anAnalogGain[1], 10);
  EXPECT_EQ(fbdProgram->m_anAnalogOffset[1], 0);
  EXPECT_EQ(fbdProgram->m_anAnalogSign[1], 0);
  EXPECT_EQ(fbdProgram->AqMode(1), 0);
  EXPECT_EQ(fbdProgram->m_anSysDrValues[CFBDProgram::kAqPresetEntry], 0);
  EXPECT_EQ(fbdProgram->m_anSimHsInput[0], 1);
  const std::string undone = Saved("undone.kxp");
  EXPECT_TRUE(undone == before) << "first difference at byte " << FirstDifferingByte(undone, before);

  for (int step = 0; step < 3; ++step) Redo();
  EXPECT_EQ(fbdProgram->m_anAnalogGain[1], 77);
  EXPECT_EQ(fbdProgram->m_anAnalogOffset[1], -5);
  EXPECT_EQ(fbdProgram->AqMode(1), 2);
  EXPECT_EQ(fbdProgram->m_anSysDrValues[CFBDProgram::kAqPresetEntry], 3000);
  EXPECT_EQ(fbdProgram->m_anSimHsInput[0], 250);
  const std::string redone = Saved("redone.kxp");
  EXPECT_TRUE(redone == after) << "first difference at byte " << FirstDifferingByte(redone, after);
}

/// The analog settings dialog stores relay settings, no editing step: they
/// stay through the Undo and Redo of a V dialog's edit before them, while
/// that edit's own channel goes back and comes again.
TEST_F(CMainFrameFbdUndoTest, testAnalogSettingsStoredAfterAnEditStayThroughItsUndoAndRedo) {
  WhenDialog<gui::CVDlg>([](gui::CVDlg& dialog) {
    QLineEdit* gain = Edit(dialog, 4);
    RetypeUndoField(gain, QStringLiteral("77"));
    dialog.accept();
  });
  DoubleClick({120, 220});
  ASSERT_EQ(fbdProgram->m_anAnalogGain[1], 77);
  WhenDialog<gui::CAnalogSetDlg>([](gui::CAnalogSetDlg& dialog) {
    RetypeUndoField(dialog.GainEdit(1), QStringLiteral("123"));
    RetypeUndoField(dialog.OffsetEdit(1), QStringLiteral("-7"));
    dialog.accept();
  });
  // Online > Analog Set... of the main window's FBD menu.
  auto* analogSet = frame->findChild<QAction*>(QStringLiteral("fbdCmd%1").arg(fbdframecmd::kAnalogSet));
  ASSERT_NE(analogSet, nullptr);
  frame->UpdateCommandUi();
  analogSet->trigger();
  Paint();
  ASSERT_EQ(fbdProgram->m_anAnalogGain[0], 123);
  ASSERT_EQ(fbdProgram->m_anAnalogOffset[0], -7);
  const std::string afterSettings = Saved("settings.kxp");

  Undo();
  EXPECT_EQ(fbdProgram->m_anAnalogGain[1], 10);
  EXPECT_EQ(fbdProgram->m_anAnalogGain[0], 123);
  EXPECT_EQ(fbdProgram->m_anAnalogOffset[0], -7);
  EXPECT_EQ(fbdProgram->m_anAnalogSign[0], 0);
  Redo();
  EXPECT_EQ(fbdProgram->m_anAnalogGain[1], 77);
  EXPECT_EQ(fbdProgram->m_anAnalogGain[0], 123);
  const std::string redone = Saved("redone.kxp");
  EXPECT_TRUE(redone == afterSettings) << "first difference at byte " << FirstDifferingByte(redone, afterSettings);
}

/// What a run leaves in the analog and high-speed inputs is no editing step:
/// Undo and Redo of an edit made before the run or after it leave those
/// values as the run left them, not as the entry stepped to held them.
TEST_F(CMainFrameFbdUndoTest, testUndoAfterARunKeepsTheInputsTheRunLeft) {
  WhenDialog<gui::CAinputDlg>([](gui::CAinputDlg& dialog) {
    QLineEdit* value = nullptr;
    for (int i = 0; QWidget* w = dialog.FieldWidget(i); ++i) {
      if (auto* edit = qobject_cast<QLineEdit*>(w); edit != nullptr && edit->text() == QStringLiteral("0.00")) value = edit;
    }
    ASSERT_NE(value, nullptr);
    RetypeUndoField(value, QStringLiteral("3.00"));
    dialog.accept();
  });
  DoubleClick({320, 220});
  ASSERT_FLOAT_EQ(fbdProgram->m_afSimAnalog[1], 3.0f);
  WhenDialog<gui::CHSInputDlg>([](gui::CHSInputDlg& dialog) {
    QLineEdit* preset = Edit(dialog, 1);
    RetypeUndoField(preset, QStringLiteral("250"));
    dialog.accept();
  });
  DoubleClick({120, 420});
  ASSERT_EQ(fbdProgram->m_anSimHsInput[0], 250);

  // The run: the high-speed tool sets 600 Hz; the voltages go at its end.
  fbdProgram->m_nModelCode &= ~0x08;  // a model with high-speed inputs
  RunCommand(cmd::kSimulator);
  ASSERT_EQ(fbdProgram->m_bSimulating, 1);
  frame->UpdateCommandUi();
  if (!fbd->IsToolWindowVisible(cmd::kHsInputTool)) RunCommand(cmd::kHsInputTool);
  gui::CHSInputToolDlg& tool = fbd->Tools().HsInputTool();
  ASSERT_TRUE(tool.isVisible());
  tool.Field(0)->setText(QStringLiteral("600"));
  tool.OnSet();
  Paint();
  RunCommand(cmd::kSimulator);
  ASSERT_EQ(fbdProgram->m_bSimulating, 0);
  ASSERT_EQ(fbdProgram->m_anSimHsInput[0], 600);
  ASSERT_FLOAT_EQ(fbdProgram->m_afSimAnalog[1], 0.0f);

  // An edit after the run, undone, then the high-speed dialog's edit before it.
  WhenDialog<gui::CVDlg>([](gui::CVDlg& dialog) {
    QLineEdit* gain = Edit(dialog, 4);
    RetypeUndoField(gain, QStringLiteral("77"));
    dialog.accept();
  });
  DoubleClick({120, 220});
  ASSERT_EQ(fbdProgram->m_anAnalogGain[1], 77);
  Undo();
  EXPECT_EQ(fbdProgram->m_anAnalogGain[1], 10);
  EXPECT_EQ(fbdProgram->m_anSimHsInput[0], 600);
  EXPECT_FLOAT_EQ(fbdProgram->m_afSimAnalog[1], 0.0f);
  Undo();
  EXPECT_EQ(fbdProgram->m_anSimHsInput[0], 600);
  EXPECT_FLOAT_EQ(fbdProgram->m_afSimAnalog[1], 0.0f);
  Redo();
  Redo();
  EXPECT_EQ(fbdProgram->m_anAnalogGain[1], 77);
  EXPECT_EQ(fbdProgram->m_anSimHsInput[0], 600);
  EXPECT_FLOAT_EQ(fbdProgram->m_afSimAnalog[1], 0.0f);
}

}  // namespace
}  // namespace qm::tests
