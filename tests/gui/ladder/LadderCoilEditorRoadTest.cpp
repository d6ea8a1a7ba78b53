// The coil editor as a user meets it in the application's own ladder station:
// opened by a letter key or a double click on a coil, a number chosen in it.

#include "../app/LadderStationWindow.h"

#include <core/ladder/LadderAnnotationPainter.h>
#include <core/ladder/LadderGeometry.h>
#include <core/model/CLADProgram.h>
#include <core/model/LadderCell.h>
#include <core/model/LadderProgramExtras.h>
#include <core/model/ElementTypes.h>
#include <core/model/LadOperandNotes.h>
#include <gui/ladder/CEditContactCoilDlg.h>
#include <gui/ladder/CEditContactDlg.h>
#include <gui/ladder/CLADView.h>
#include <gui/ladder/CLadCounterPage.h>
#include <gui/ladder/CLadTimerPage.h>
#include <gui/ui/CDecimalMaskEdit.h>
#include <gui/ui/CLadNumberCombo.h>
#include <gui/ui/CMaskEdit.h>
#include <gui/ui/CSymbolTextDlg.h>

#include <QComboBox>
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace qm::tests {
namespace {

class LadderCoilEditorRoadTest : public ::testing::Test, public LadderStationWindow {
protected:
  /// Viewport point inside a display column and row.
  QPoint CellPoint(int column, int row) {
    const LadderGeometry geometry = LadderGeometry::ForProgram(*program, view->ViewState().m_rcView);
    return view->ToViewport(QPoint(geometry.originX() + 62 * column - 10, 62 * row + 30));
  }
  int CoilColumn() { return LadderGeometry::ForProgram(*program, view->ViewState().m_rcView).coilColumn(); }
  /// The coil cell of a row clicked, then a letter typed: its editor opens at once.
  void TypeOnCoil(int row, Qt::Key letter) {
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, CellPoint(CoilColumn(), row));
    QCoreApplication::processEvents();
    QTest::keyClick(view, letter);
    QCoreApplication::processEvents();
  }
  /// A cell of a row clicked, then a letter typed: the editor of its kind opens at once.
  void TypeOnCell(int column, int row, Qt::Key letter) {
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, CellPoint(column, row));
    QCoreApplication::processEvents();
    QTest::keyClick(view, letter);
    QCoreApplication::processEvents();
  }
  /// The next contact editor runs the action.
  void OnContactEditor(std::function<void(gui::CEditContactDlg&)> action) {
    prompts.dialogs.push_back([action](QDialog& shown) {
      auto* dialog = qobject_cast<gui::CEditContactDlg*>(&shown);
      EXPECT_NE(dialog, nullptr) << shown.metaObject()->className();
      if (dialog != nullptr) action(*dialog);
      return false;
    });
  }
  /// The symbol button clicked and a text typed into the symbol dialog it opens, then its OK.
  static void TypeSymbolWithButton(QPushButton& button, const char* text) {
    QTimer::singleShot(0, [text] {
      auto* symbol = qobject_cast<gui::CSymbolTextDlg*>(QApplication::activeModalWidget());
      ASSERT_NE(symbol, nullptr);
      symbol->m_edtText->setFocus();
      symbol->m_edtText->selectAll();
      QTest::keyClicks(symbol->m_edtText, QString::fromLatin1(text));
      symbol->m_btnOk->click();
    });
    button.click();
    QCoreApplication::processEvents();
  }
  /// The next coil editor runs the action on its page of type P.
  template <class P>
  void OnPage(std::function<void(gui::CEditContactCoilDlg&, P&)> action) {
    prompts.dialogs.push_back([action](QDialog& shown) {
      auto* dialog = qobject_cast<gui::CEditContactCoilDlg*>(&shown);
      auto* page = dialog != nullptr ? qobject_cast<P*>(dialog->CurrentPage()) : nullptr;
      EXPECT_NE(page, nullptr) << shown.metaObject()->className();
      if (page != nullptr) action(*dialog, *page);
      return false;
    });
  }
  static void Type(QLineEdit& edit, const char* text) {
    edit.setFocus();
    edit.selectAll();
    QTest::keyClicks(&edit, QString::fromLatin1(text));
  }
  /// A number chosen in the page's list, as a click on its entry does.
  static void ChooseNumber(gui::CLadInstructionPage& page, int number) {
    page.m_cbxNumber->setCurrentIndex(number - 1);
    emit page.m_cbxNumber->activated(number - 1);
    QCoreApplication::processEvents();
  }
  std::string CellText(int column, int row) const {
    const auto* at = program->m_grid.data() + program->LineOffset(row) + 4 * column;
    return {reinterpret_cast<const char*>(at), 4};
  }
  std::string CoilText(int row) const {
    const auto* at = program->m_grid.data() + program->LineOffset(row) + program->m_bytesPerLine - 4;
    return {reinterpret_cast<const char*>(at), 4};
  }
  /// A double click as the window system gives it to a widget: the first
  /// click, then the double click in place of the second press.
  void DoubleClick(QPoint at) {
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
  }
  template <class Table>
  static std::vector<std::uint8_t> Record(const Table& table, int number, int size) {
    const auto first = table.begin() + static_cast<std::ptrdiff_t>(size * (number - 1));
    return {first, first + size};
  }
};

TEST_F(LadderCoilEditorRoadTest, testKeysTypedInsideAShortTimerPresetKeepItsPointInPlace) {
  QString shown;
  OnPage<gui::CLadTimerPage>([&shown](gui::CEditContactCoilDlg& dialog, gui::CLadTimerPage& page) {
    QLineEdit& preset = *page.m_edtPreset[0];
    Type(preset, "12.3");
    preset.setCursorPosition(0);
    QTest::keyClicks(&preset, "9");  // over the 1
    preset.setCursorPosition(2);
    QTest::keyClicks(&preset, ".5");  // the point is stepped over, the 3 typed over
    shown = preset.text();
    dialog.m_btnOk->click();
  });
  TypeOnCoil(0, Qt::Key_T);
  EXPECT_EQ(shown.toStdString(), "92.5");
  const std::vector<std::uint8_t> t01 = Record(program->m_timerParams.bytes, 1, 10);
  EXPECT_EQ((std::array{t01[3], t01[4]}), (std::array<std::uint8_t, 2>{0x92, 0x50}));
}

TEST_F(LadderCoilEditorRoadTest, testAChosenTimerOrCounterNumberShowsThatNumbersOwnRecord) {
  constexpr int kTimerBytes = 10;
  // T01 in the 0.1 s base with 3.0 s, typed in the editor the "t" key opens.
  OnPage<gui::CLadTimerPage>([](gui::CEditContactCoilDlg& dialog, gui::CLadTimerPage& page) {
    EXPECT_EQ(page.Model().m_nIndex, 0);
    page.m_cbxBase[0]->setCurrentIndex(1);
    emit page.m_cbxBase[0]->activated(1);
    Type(*page.m_edtPreset[0], "3.0");
    dialog.m_btnOk->click();
  });
  TypeOnCoil(0, Qt::Key_T);
  const std::vector<std::uint8_t> t01 = Record(program->m_timerParams.bytes, 1, kTimerBytes);
  ASSERT_EQ(t01[2] & 0x0F, 2) << "0.1 s base";
  ASSERT_EQ(t01[3], 0x00);
  ASSERT_EQ(t01[4], 0x30);

  // On the next coil the editor opens on a timer; T03, unused, shows its own
  // base and preset, and OK stores what the user typed there, and only that.
  OnPage<gui::CLadTimerPage>([](gui::CEditContactCoilDlg& dialog, gui::CLadTimerPage& page) {
    ChooseNumber(page, 3);
    EXPECT_EQ(page.m_cbxBase[0]->currentIndex(), 0);
    EXPECT_EQ(page.m_edtPreset[0]->text(), QStringLiteral("00.00"));
    Type(*page.m_edtPreset[0], "2.50");
    dialog.m_btnOk->click();
  });
  TypeOnCoil(1, Qt::Key_T);
  const std::vector<std::uint8_t> t03 = Record(program->m_timerParams.bytes, 3, kTimerBytes);
  EXPECT_EQ(t03[2] & 0x0F, 1);
  EXPECT_EQ(t03[3], 0x02);
  EXPECT_EQ(t03[4], 0x50);
  EXPECT_EQ(Record(program->m_timerParams.bytes, 1, kTimerBytes), t01);
  EXPECT_EQ(CoilText(1).substr(1), "T03");

  // A counter likewise: C01 gets 25, C03 shows its own preset.
  QString c01Shown;
  OnPage<gui::CLadCounterPage>([&c01Shown](gui::CEditContactCoilDlg& dialog, gui::CLadCounterPage& page) {
    Type(*page.m_edtPreset, "25");
    c01Shown = page.m_edtPreset->text();
    dialog.m_btnOk->click();
  });
  TypeOnCoil(2, Qt::Key_C);
  QString c03Shown;
  OnPage<gui::CLadCounterPage>([&c03Shown](gui::CEditContactCoilDlg& dialog, gui::CLadCounterPage& page) {
    ChooseNumber(page, 3);
    c03Shown = page.m_edtPreset->text();
    dialog.m_btnCancel->click();
  });
  TypeOnCoil(3, Qt::Key_C);
  EXPECT_NE(c01Shown, c03Shown);
  EXPECT_EQ(c03Shown.toInt(), 0) << c03Shown.toStdString();
}

TEST_F(LadderCoilEditorRoadTest, testADoubleClickOnACoilOpensItsEditorAndLeavesItsFunctionBoxAsItWas) {
  OnPage<gui::CLadTimerPage>([](gui::CEditContactCoilDlg& dialog, gui::CLadTimerPage&) { dialog.m_btnOk->click(); });
  TypeOnCoil(0, Qt::Key_T);
  const int key = LadderAnnotationPainter::FunctionBoxKey(*program, 0);
  ASSERT_GE(key, 0);
  const auto hidden = [&] { return program->m_viewExtras.m_hiddenBoxes.contains(key); };
  // A single click hides the box and another shows it again, as before.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, CellPoint(CoilColumn(), 0));
  ASSERT_TRUE(hidden());
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, CellPoint(CoilColumn(), 0));
  ASSERT_FALSE(hidden());
  for (const bool hiddenBefore : {false, true}) {
    if (hiddenBefore) QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, CellPoint(CoilColumn(), 0));
    ASSERT_EQ(hidden(), hiddenBefore);
    QTest::qWait(QApplication::doubleClickInterval() + 50);  // no double click with the click before
    bool opened = false;
    OnPage<gui::CLadTimerPage>([&opened](gui::CEditContactCoilDlg& dialog, gui::CLadTimerPage&) {
      opened = true;
      dialog.m_btnCancel->click();
    });
    DoubleClick(CellPoint(CoilColumn(), 0));
    EXPECT_TRUE(opened);
    EXPECT_EQ(hidden(), hiddenBefore);
  }
}

TEST_F(LadderCoilEditorRoadTest, testAFilterContactShowsAndKeepsItsSymbolOnEveryWayIn) {
  ASSERT_TRUE(program->IsQM3Family());
  // The filter F01 carries a symbol, as its coil's page gave it.
  LadOperandNotes::SetElementNote(*program, std::array<std::uint8_t, 4>{'F', 'F', '0', '1'}, "Tank");
  // The F key on the first contact cell opens the contact editor on F01; its
  // symbol shows there, and OK without a change keeps it.
  QString shown;
  OnContactEditor([&shown](gui::CEditContactDlg& dialog) {
    shown = dialog.m_btnSymbol->toolTip();
    dialog.m_btnOk->click();
  });
  TypeOnCell(0, 0, Qt::Key_F);
  ASSERT_EQ(CellText(0, 0).substr(0, 3), "F01");
  EXPECT_EQ(shown.toStdString(), "Tank");
  EXPECT_EQ(LadOperandNotes::GetOperandNote(*program, ElemType::F, 0), "Tank");

  // Opened again on the placed contact, and with the F tab chosen anew.
  shown.clear();
  QString onTab;
  OnContactEditor([&shown, &onTab](gui::CEditContactDlg& dialog) {
    shown = dialog.m_btnSymbol->toolTip();
    const int filter = dialog.m_Tab->currentIndex();
    dialog.m_Tab->setCurrentIndex(0);
    dialog.m_Tab->setCurrentIndex(filter);
    onTab = dialog.m_btnSymbol->toolTip();
    dialog.m_btnOk->click();
  });
  QTest::qWait(QApplication::doubleClickInterval() + 50);
  DoubleClick(CellPoint(0, 0));
  EXPECT_EQ(shown.toStdString(), "Tank");
  EXPECT_EQ(onTab.toStdString(), "Tank");
  EXPECT_EQ(LadOperandNotes::GetOperandNote(*program, ElemType::F, 0), "Tank");
}

TEST_F(LadderCoilEditorRoadTest, testASymbolTypedOnAPageSurvivesTheChoicesMadeAfterIt) {
  // T01: the symbol typed first, then the time base, the mode and the
  // preset type chosen; OK stores the symbol with them.
  QString tip;
  OnPage<gui::CLadTimerPage>([&tip](gui::CEditContactCoilDlg& dialog, gui::CLadTimerPage& page) {
    TypeSymbolWithButton(*page.m_btnSymbol, "Pump");
    page.m_cbxBase[0]->setCurrentIndex(2);
    emit page.m_cbxBase[0]->activated(2);
    QCoreApplication::processEvents();
    page.m_cbxMode->setCurrentIndex(2);
    emit page.m_cbxMode->activated(2);
    QCoreApplication::processEvents();
    tip = page.m_btnSymbol->toolTip();
    dialog.m_btnOk->click();
  });
  TypeOnCoil(0, Qt::Key_T);
  EXPECT_EQ(tip.toStdString(), "Pump");
  EXPECT_EQ(LadOperandNotes::GetOperandNote(*program, ElemType::T, 0), "Pump");
  EXPECT_EQ(Record(program->m_timerParams.bytes, 1, 10)[2], 0x23) << "mode 2, base 1 s";

  // Another number chosen after typing drops the typed symbol with the other
  // edits: T03 keeps what it had.
  OnPage<gui::CLadTimerPage>([](gui::CEditContactCoilDlg& dialog, gui::CLadTimerPage& page) {
    TypeSymbolWithButton(*page.m_btnSymbol, "Fan");
    ChooseNumber(page, 3);
    EXPECT_TRUE(page.m_btnSymbol->toolTip().isEmpty());
    dialog.m_btnOk->click();
  });
  TypeOnCoil(1, Qt::Key_T);
  EXPECT_EQ(CoilText(1).substr(1), "T03");
  EXPECT_EQ(LadOperandNotes::GetOperandNote(*program, ElemType::T, 2), "");
  EXPECT_EQ(LadOperandNotes::GetOperandNote(*program, ElemType::T, 0), "Pump");
}

}  // namespace
}  // namespace qm::tests
