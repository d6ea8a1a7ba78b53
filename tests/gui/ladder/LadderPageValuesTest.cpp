// What the function-block pages of the ladder coil editor show and store,
// opened from the ladder view of the main window as the user opens them.

#include "../app/LadderStationWindow.h"

#include <core/app/ShellCommandIds.h>
#include <core/ladder/AnalogComparePageModel.h>
#include <core/ladder/FilterPageModel.h>
#include <core/ladder/LadderGeometry.h>
#include <core/model/ElementTypes.h>
#include <core/model/LadderCell.h>
#include <gui/ladder/CEditContactCoilDlg.h>
#include <gui/ladder/CLadAnalogComparePage.h>
#include <gui/ladder/CLadAsPage.h>
#include <gui/ladder/CLadCounterPage.h>
#include <gui/ladder/CLadFilterPage.h>
#include <gui/ladder/CLadInstructionPage.h>
#include <gui/ladder/CLadMvPage.h>
#include <gui/ladder/CLadShiftPage.h>
#include <gui/ui/CLadNumberCombo.h>
#include <gui/ui/CLadPresetRow.h>
#include <gui/ui/COperandCombo.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

namespace qm::tests {
namespace {

/// An entry chosen as the user chooses it.
void PickEntry(QComboBox& list, int entry) {
  list.setCurrentIndex(entry);
  emit list.activated(entry);
  QApplication::processEvents();
}

/// Keys typed over the whole text of a field.
void TypeOverField(QLineEdit& edit, const char* keys) {
  edit.setFocus();
  edit.selectAll();
  QTest::keyClicks(&edit, keys);
}

class LadderPageValuesTest : public ::testing::Test, public LadderStationWindow {
protected:
  QPoint CellPoint(int column, int row) const {
    const int x0 = LadderGeometry::ForProgram(*program, view->ViewState().m_rcView).originX();
    return view->ToViewport(QPoint(x0 + 62 * column - 10, 62 * row + 30));
  }
  int CoilAt(int line) const { return program->LineOffset(line) + program->m_bytesPerLine - 4; }
  void PutCoil(int line, const LadderCell& coil) {
    std::copy(coil.begin(), coil.end(), program->m_grid.begin() + CoilAt(line));
    program->RecountUsage();
  }
  std::string CoilText(int line) const {
    const auto at = program->m_grid.begin() + CoilAt(line);
    return std::string(at, at + 4);
  }
  /// A double click on the coil of line 0 opens the coil editor; act runs on
  /// its page (a failure when the page is of another class) and says whether
  /// to press OK.
  template <class Page>
  void EditCoil(std::function<bool(gui::CEditContactCoilDlg&, Page&)> act) {
    bool ran = false;
    prompts.dialogs.push_back([&](QDialog& dialog) {
      auto* editor = dynamic_cast<gui::CEditContactCoilDlg*>(&dialog);
      Page* page = editor != nullptr ? qobject_cast<Page*>(editor->CurrentPage()) : nullptr;
      EXPECT_NE(page, nullptr) << dialog.metaObject()->className();
      if (page == nullptr) return false;
      ran = true;
      if (act(*editor, *page)) editor->m_btnOk->click();
      return false;
    });
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, CellPoint(2 * (program->m_bytesPerLine / 4 - 1), 0));
    EXPECT_TRUE(ran);
  }
};

TEST_F(LadderPageValuesTest, testAnMvCoilPastMv0fOpensOnItsNumberAndOkKeepsIt) {
  PutCoil(0, TwoLetterCoilCell("MV", 0x1A));
  EditCoil<gui::CLadMvPage>([](gui::CEditContactCoilDlg&, gui::CLadMvPage& page) {
    EXPECT_EQ(page.m_cbxNumber->count(), 31);
    EXPECT_EQ(page.m_cbxNumber->currentText(), QStringLiteral("1A"));
    EXPECT_EQ(page.m_lblRange->text(), QStringLiteral("(01~1F)"));
    return true;
  });
  EXPECT_EQ(CoilText(0), "MV1A");
}

TEST_F(LadderPageValuesTest, testTheAsResultShowsFiveDigitsWhileSimulating) {
  // Line 0 carries power to AS01, whose V1 is the constant 42.
  for (int column = 0; column + 1 < program->m_bytesPerLine / 4; ++column) {
    std::fill_n(program->m_grid.begin() + program->LineOffset(0) + 4 * column, 4, std::uint8_t{'-'});
  }
  PutCoil(0, TwoLetterCoilCell("AS", 1));
  EditCoil<gui::CLadAsPage>([](gui::CEditContactCoilDlg&, gui::CLadAsPage& page) {
    TypeOverField(*page.m_rows[0]->m_edtValue, "42");
    return true;
  });
  RunCommand(cmd::kSimulator);
  ASSERT_EQ(program->m_bSimulating, 1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return program->m_runState.aAS[0][0] == 42; }, 10000));
  EditCoil<gui::CLadAsPage>([](gui::CEditContactCoilDlg&, gui::CLadAsPage& page) {
    EXPECT_EQ(page.m_edtOutput->text(), QStringLiteral("00042"));
    EXPECT_EQ(page.m_rows[0]->m_edtValue->text(), QStringLiteral("00042"));
    return false;
  });
  RunCommand(cmd::kSimulator);
}

TEST_F(LadderPageValuesTest, testReferenceNumbersStayAsTypedOnTheCounterComparatorAndFilterPages) {
  struct Case {
    const char* name;
    LadderCell coil;
    int kind;  ///< entry of the row's type list
    /// The row of the page that takes the reference; choose readies the page for it.
    std::function<gui::CLadPresetRow*(QWidget*, bool choose)> row;
  };
  const Case cases[] = {
      {"counter preset", CoilCell(CoilPrefix::Normal, 'C', 1), 2,  // A
       [](QWidget* shown, bool) -> gui::CLadPresetRow* {
         auto* page = qobject_cast<gui::CLadCounterPage*>(shown);
         return page != nullptr ? page->m_rows[0] : nullptr;
       }},
      {"comparator Ay", CoilCell(CoilPrefix::Normal, 'G', 1), 2,  // A
       [](QWidget* shown, bool choose) -> gui::CLadPresetRow* {
         auto* page = qobject_cast<gui::CLadAnalogComparePage*>(shown);
         if (page == nullptr) return nullptr;
         if (choose) PickEntry(*page->m_cbxMode, 1);
         return page->m_rows[AnalogComparePageModel::kAy];
       }},
      {"filter Sn", CoilCell(CoilPrefix::Normal, 'F', 1), 8,  // AS
       [](QWidget* shown, bool choose) -> gui::CLadPresetRow* {
         auto* page = qobject_cast<gui::CLadFilterPage*>(shown);
         if (page == nullptr) return nullptr;
         if (choose) PickEntry(*page->m_cbxMode, 2);
         return page->m_rows[FilterPageModel::kSn];
       }},
  };
  for (const Case& c : cases) {
    PutCoil(0, c.coil);
    QString typed;
    EditCoil<QWidget>([&](gui::CEditContactCoilDlg& editor, QWidget&) {
      gui::CLadPresetRow* row = c.row(editor.CurrentPage(), true);
      EXPECT_NE(row, nullptr) << c.name;
      if (row == nullptr) return false;
      PickEntry(*row->m_cbxType, c.kind);
      TypeOverField(*row->m_edtSource, "5");
      typed = row->m_edtSource->text();
      return true;
    });
    EXPECT_EQ(typed, QStringLiteral("5")) << c.name << ": the text stays as typed";
    // The number went in: opened again, the row shows it.
    QString shown;
    EditCoil<QWidget>([&](gui::CEditContactCoilDlg& editor, QWidget&) {
      gui::CLadPresetRow* row = c.row(editor.CurrentPage(), false);
      if (row != nullptr) shown = row->m_cbxType->currentText() + row->m_edtSource->text();
      return false;
    });
    EXPECT_EQ(shown, QString::fromLatin1(c.kind == 2 ? "A05" : "AS05")) << c.name;
  }
}

TEST_F(LadderPageValuesTest, testAShiftRegisterNeverPassesTheLastMarker) {
  PutCoil(0, CoilCell(CoilPrefix::Normal, 'S', 1));
  ASSERT_FALSE(program->IsStandardCapacity());  // M goes to 7F: eight bits from M3C fit
  EditCoil<gui::CLadShiftPage>([](gui::CEditContactCoilDlg&, gui::CLadShiftPage& page) {
    PickEntry(*page.m_cbxStart, 2);  // M01
    PickEntry(*page.m_cbxCount, 7);  // 8 bits
    TypeOverField(*page.m_edtStart, "3C");
    EXPECT_EQ(page.m_cbxCount->count(), 8);
    EXPECT_EQ(page.m_cbxCount->currentIndex(), 7);
    return true;
  });
  EXPECT_EQ(program->m_shiftParams.bytes[2], 8);

  program->m_nModelCode &= 0x7F;  // a model of standard capacity: M goes to 3F
  EditCoil<gui::CLadShiftPage>([](gui::CEditContactCoilDlg&, gui::CLadShiftPage& page) {
    PickEntry(*page.m_cbxStart, 2);  // M01, the count stays 8
    TypeOverField(*page.m_edtStart, "3C");
    // M3C to M3F: four bits at most, and the count starts again at one.
    EXPECT_EQ(page.m_cbxCount->count(), 4);
    EXPECT_EQ(page.m_cbxCount->currentIndex(), 0);
    PickEntry(*page.m_cbxCount, 3);
    TypeOverField(*page.m_edtStart, "3D");  // 3D + 4 bits passes 3F
    EXPECT_EQ(page.m_cbxCount->currentIndex(), 0);
    PickEntry(*page.m_cbxCount, 2);  // 3D..3F
    return true;
  });
  const auto& shift = program->m_shiftParams.bytes;
  EXPECT_EQ(shift[3], 'M');
  EXPECT_EQ(shift[4], 0x3D);
  EXPECT_EQ(shift[2], 3);
}

TEST_F(LadderPageValuesTest, testTheRangeBesideTheNumberListIsThePagesOwn) {
  struct Case {
    LadderCell coil;
    const char* range;
  };
  const Case cases[] = {
      {CoilCell(CoilPrefix::Normal, 'C', 1), "(01-1F)"}, {CoilCell(CoilPrefix::Normal, 'T', 1), "(01-1F)"},
      {CoilCell(CoilPrefix::Normal, 'R', 1), "(01-1F)"}, {CoilCell(CoilPrefix::Normal, 'G', 1), "(01-1F)"},
      {CoilCell(CoilPrefix::Normal, 'F', 1), "(01-1F)"}, {CoilCell(CoilPrefix::Normal, 'H', 1), "(01-1F)"},
      {TwoLetterCoilCell("AS", 1), "(01~1F)"},           {TwoLetterCoilCell("PI", 1), "(01~0F)"},
  };
  for (const Case& c : cases) {
    PutCoil(0, c.coil);
    QString shown;
    EditCoil<gui::CLadInstructionPage>([&](gui::CEditContactCoilDlg&, gui::CLadInstructionPage& page) {
      shown = page.m_lblRange->text();
      return false;
    });
    EXPECT_EQ(shown.toStdString(), c.range) << std::string(c.coil.begin(), c.coil.end());
  }
}

}  // namespace
}  // namespace qm::tests
