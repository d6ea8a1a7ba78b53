// Numbers typed into the ladder coil editor and what the view shows after
// its OK, through the main window, its ladder frame and the real editor.

#include "../app/LadderStationWindow.h"

#include <core/app/ShellCommandIds.h>
#include <core/ladder/CoilEditorModel.h>
#include <core/ladder/CounterPageModel.h>
#include <core/ladder/InstructionPageModel.h>
#include <core/ladder/InstructionPages.h>
#include <core/ladder/LadderGeometry.h>
#include <core/model/ElementTypes.h>
#include <core/model/LadderCell.h>
#include <gui/ladder/CEditContactCoilDlg.h>
#include <gui/ladder/CLadCounterPage.h>
#include <gui/ladder/CLadHmiPage.h>
#include <gui/ladder/CLadModePicture.h>
#include <gui/ladder/CLadMuPage.h>
#include <gui/ladder/CLadShiftPage.h>
#include <gui/ui/CHexMaskEdit.h>
#include <gui/ui/CMaskEdit.h>
#include <gui/ui/CModbusDataDlg.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace qm::tests {
namespace {

// Fixture that writes a coil straight into the program's bytes, then works the ladder view and the
// editor it opens with mouse and keys. A test queues its handler in prompts.dialogs before the
// click that opens the dialog, because the handler runs while the dialog is up and the checks
// after the click rely on what it recorded. The handlers return false throughout, so whether OK
// was accepted is read from the dialog's own result.
class LadderTypedNumbersTest : public ::testing::Test, public LadderStationWindow {
protected:
  // Worked out afresh from the current view rectangle on each call, so the points follow a changed
  // layout.
  int OriginX() const { return LadderGeometry::ForProgram(*program, view->ViewState().m_rcView).originX(); }
  // Cells are 62 units square, and the point lies 10 left of a column line and 30 below the row's
  // top. CellPoint(6, 0), the coil of the first row, gives x = origin + 372 - 10 = origin + 362
  // and y = 30 before ToViewport turns it into the widget coordinates QTest needs.
  QPoint CellPoint(int column, int row) const {
    return view->ToViewport(QPoint(OriginX() + 62 * column - 10, 62 * row + 30));
  }
  /// Black where a row's function box frames its texts.
  bool BoxDrawn(int row) {
    const QImage image = view->viewport()->grab().toImage();
    return image.pixelColor(view->ToViewport(QPoint(OriginX() + 424, 62 * row + 50))) == QColor(Qt::black);
  }
  // The operand number is fixed at 1, so PutCoil(0, 'C') places C01.
  void PutCoil(int line, char letter) { PutCoilCell(line, CoilCell(CoilPrefix::Normal, letter, 1)); }
  void PutCoilCell(int line, const LadderCell& coil) {
    // The coil is the last four-byte cell of its line, hence the line's end minus 4.
    const auto at = program->m_grid.begin() + program->LineOffset(line) + program->m_bytesPerLine - 4;
    std::copy(coil.begin(), coil.end(), at);
    // The bytes were written behind the program's back, so its usage records have to be rebuilt
    // before the editor consults them.
    program->RecountUsage();
  }
};

TEST_F(LadderTypedNumbersTest, testAResetInputOutsideItsRangeIsRefusedAndNothingStored) {
  PutCoil(0, 'C');
  // A copy of the whole table, so a change to any counter's record would show, not just one to
  // C01.
  const auto before = program->m_counterParams.bytes;
  // One number past the range and one field left empty: both have to be stopped by the same check.
  for (const char* typed : {"13", ""}) {
    QStringList refusals;
    prompts.dialogs.push_back([typed, &refusals](QDialog& dialog) {
      auto* editor = dynamic_cast<gui::CEditContactCoilDlg*>(&dialog);
      auto* page = editor != nullptr ? qobject_cast<gui::CLadCounterPage*>(editor->CurrentPage()) : nullptr;
      EXPECT_NE(page, nullptr) << dialog.metaObject()->className();
      if (page == nullptr) return false;
      // Collects the refusal text in place of showing it, so no message box waits for an answer
      // while OK is being clicked.
      editor->m_showRefusal = [&refusals](const EditRefusal& refusal) {
        refusals << QString::fromStdString(refusal.text);
      };
      // setCurrentIndex does not emit activated, which Qt reserves for a user's choice, so the
      // signal is sent by hand for the page to react as it would to a click.
      page->m_cbxReset->setCurrentIndex(1);
      emit page->m_cbxReset->activated(1);  // I
      page->m_edtReset->setFocus();
      page->m_edtReset->selectAll();
      // With everything selected, one Backspace empties the field. For the empty case keyClicks
      // then types nothing and the field stays blank.
      QTest::keyClick(page->m_edtReset, Qt::Key_Backspace);
      QTest::keyClicks(page->m_edtReset, typed);
      // The field itself takes 13 although the input range ends at 0C, so the range is enforced at
      // OK and not while typing.
      EXPECT_EQ(page->m_edtReset->text(), QString::fromLatin1(typed)) << "kept as typed";
      editor->m_btnOk->click();
      return false;
    });
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, CellPoint(6, 0));
    // ASSERT, because the next line indexes the list and would read past its end if OK had refused
    // nothing.
    ASSERT_EQ(refusals.size(), 1) << typed;
    EXPECT_EQ(refusals[0].toStdString(), "Out of range: enter a number from 01 to 0C.");
    EXPECT_EQ(program->m_counterParams.bytes, before) << typed;
  }
}

// Runs one table of cases over the instruction pages: each opens the editor on its coil, empties
// one field, clicks OK and expects a refusal that names the range, an open dialog, a still empty
// field and an unchanged parameter table.
TEST_F(LadderTypedNumbersTest, testAnEmptiedNumberOfAnyPageIsRefusedWithItsRangeAndNothingStored) {
  program->m_nModelCode |= 0x24;  // the P and MU tabs
  // Packed decimal, two digits a byte: 0x12 0x34 reads 12.34. With a preset other than zero, an
  // empty field wrongly stored as 0 would change the table and be noticed.
  std::copy_n(std::array<std::uint8_t, 2>{0x12, 0x34}.begin(), 2, program->m_timerParams.bytes.begin() + 3);  // T01 12.34
  struct Case {
    const char* name;
    LadderCell coil;
    const char* field;  ///< the page's number field, by its name
    std::function<void(QWidget&)> choose;  ///< the page's choices before the field is emptied
    // A part of the refusal text, matched with contains, so the wording around the range may
    // differ from page to page.
    const char* message;
    std::function<void(QWidget&)> after = {};  ///< a choice after the field was emptied
  };
  // Builds a choice that picks an entry of the page's mode list, found by object name so that one
  // helper serves pages of different classes. A failed ASSERT leaves just this lambda; the case
  // goes on and fails in its later checks.
  const auto mode = [](int entry) {
    return [entry](QWidget& page) {
      auto* box = page.findChild<QComboBox*>(QStringLiteral("cbxMode"));
      ASSERT_NE(box, nullptr);
      box->setCurrentIndex(entry);
      emit box->activated(entry);
    };
  };
  // For pages whose field can be edited as soon as the editor opens.
  const auto none = [](QWidget&) {};
  const char* const timeRange = "Out of range:\nhour (0~23):minute (0~59)";
  // clang-format off
  const Case cases[] = {
      {"timer preset",       CoilCell(CoilPrefix::Normal, 'T', 1), "edtValue0",    none,     "from 00.00 to 99.99"},
      {"counter preset",     CoilCell(CoilPrefix::Normal, 'C', 1), "edtValue0",    none,     "from 0 to 999999"},
      {"counter interval",   CoilCell(CoilPrefix::Normal, 'C', 1), "edtValue2",    mode(8),  "from 00.00 to 99.99"},
      {"high-speed input",   CoilCell(CoilPrefix::Normal, 'C', 1), "edtDirection", mode(7),  "from 01 to 02"},
      {"compare reference",  CoilCell(CoilPrefix::Normal, 'G', 1), "edtValue2",    none,     "from 00.00 to 99.99"},
      {"filter data",        CoilCell(CoilPrefix::Normal, 'F', 1), "edtValue0",    none,     "from 0000 to 9999"},
      {"PWM value",          CoilCell(CoilPrefix::Normal, 'P', 1), "edtValue0",    none,     "from 0 to 32767"},
      {"PWM frequency",      CoilCell(CoilPrefix::Normal, 'P', 1), "edtValue0",    none,     "from 0 to 1000",
       mode(1)},  // the frequency mode
      {"PID Ts",             TwoLetterCoilCell("PI", 1),           "edtValue2",    none,     "from 1 to 32767"},
      {"MD value",           TwoLetterCoilCell("MD", 1),           "edtValue0",    none,     "from -32768 to 32767"},
      {"AR gain",            TwoLetterCoilCell("AR", 1),           "edtValue5",    none,     "from 0 to 10.00"},
      {"LG value",           TwoLetterCoilCell("LG", 1),           "edtValue0",    none,     "from 0 to 32767"},
      {"DR HEX",             TwoLetterCoilCell("DR", 1),           "edtHex",       none,     "from 0 to 65535"},
      {"Modbus address",     TwoLetterCoilCell("MU", 1),           "edtAddress",   none,     "from 0000 to FFFF"},
      {"clock hour",         CoilCell(CoilPrefix::Normal, 'R', 1), "edtField2",    mode(1),  timeRange},
      {"clock year",         CoilCell(CoilPrefix::Normal, 'R', 1), "edtField0",    mode(3),  "from 00 to 99"},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Overwrites the coil of the case before, so all cases share one program and the same row.
    PutCoilCell(0, c.coil);
    QStringList refusals;
    // Starts at the failing value, as does shownAfterOk with its question mark: if the handler
    // never ran, before and after would both be empty and equal, but these two checks would still
    // fail.
    bool closed = true;
    QString shownAfterOk = QStringLiteral("?");
    std::vector<std::uint8_t> before;
    std::vector<std::uint8_t> after;
    prompts.dialogs.push_back([&](QDialog& dialog) {
      auto* editor = dynamic_cast<gui::CEditContactCoilDlg*>(&dialog);
      QWidget* page = editor != nullptr ? editor->CurrentPage() : nullptr;
      EXPECT_NE(page, nullptr) << c.name << ' ' << dialog.metaObject()->className();
      if (page == nullptr) return false;
      // The span looks at the program's live table for the coil's type. It is copied here and read
      // again after OK, so the two copies show whether OK wrote anything.
      const std::span<const std::uint8_t> table = ProgramTableOf(*program, editor->Model().m_nType);
      before.assign(table.begin(), table.end());
      editor->m_showRefusal = [&refusals](const EditRefusal& refusal) {
        refusals << QString::fromStdString(refusal.text);
      };
      c.choose(*page);
      // Looked up after the mode was chosen, since some fields, such as the counter's interval,
      // belong to a particular mode.
      auto* field = page->findChild<QLineEdit*>(QString::fromLatin1(c.field));
      // A field that was blank from the start would prove nothing about emptying it, so it must
      // hold text and accept input first.
      EXPECT_TRUE(field != nullptr && field->isEnabled() && !field->text().isEmpty()) << c.name;
      if (field == nullptr) return false;
      field->setFocus();
      field->selectAll();
      QTest::keyClick(field, Qt::Key_Delete);
      if (c.after) c.after(*page);
      editor->m_btnOk->click();
      closed = editor->result() == QDialog::Accepted;
      // Read after OK to show that the refusal neither brings back the old number nor fills in a
      // zero.
      shownAfterOk = field->text();
      after.assign(table.begin(), table.end());
      return false;
    });
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, CellPoint(6, 0));
    // EXPECT keeps the remaining cases running after a failure, so the next check tests the size
    // again before it indexes the list.
    EXPECT_EQ(refusals.size(), 1) << c.name;
    EXPECT_TRUE(refusals.size() == 1 && refusals[0].contains(QString::fromLatin1(c.message)))
        << c.name << ": " << refusals.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(closed) << c.name;
    EXPECT_EQ(shownAfterOk.toStdString(), "") << c.name << ": the field keeps what OK refused";
    EXPECT_EQ(after, before) << c.name << ": nothing stored";
  }
}

TEST_F(LadderTypedNumbersTest, testAnEmptiedNumberOfTheModbusDataDialogIsRefusedAndTheAddressKept) {
  program->m_nModelCode |= 0x24;  // the MU tab
  PutCoilCell(0, TwoLetterCoilCell("MU", 1));
  // Empty and zero both fall below the lowest number, 01.
  for (const char* typed : {"", "0"}) {
    QStringList refusals;
    bool dataAccepted = true;
    QString address;
    // Two dialogs nest here, and their handlers are queued in the order they open. The double
    // click on the address field runs the second handler before it returns, so the address read on
    // the following line is the one left after the data dialog was refused.
    prompts.dialogs.push_back([&address](QDialog& dialog) {
      auto* editor = dynamic_cast<gui::CEditContactCoilDlg*>(&dialog);
      auto* page = editor != nullptr ? qobject_cast<gui::CLadMuPage*>(editor->CurrentPage()) : nullptr;
      EXPECT_NE(page, nullptr) << dialog.metaObject()->className();
      if (page == nullptr) return false;
      QTest::mouseDClick(page->m_edtAddress, Qt::LeftButton);  // the communication data
      address = page->m_edtAddress->text();
      return false;
    });
    prompts.dialogs.push_back([&, typed](QDialog& dialog) {
      auto* data = dynamic_cast<gui::CModbusDataDlg*>(&dialog);
      EXPECT_NE(data, nullptr) << dialog.metaObject()->className();
      if (data == nullptr) return false;
      // Takes the dialog's message into the list, as m_showRefusal does for the coil editor.
      data->m_showMessage = [&refusals](const QString& text) { refusals << text; };
      data->m_numberEdit->setFocus();
      data->m_numberEdit->selectAll();
      QTest::keyClick(data->m_numberEdit, Qt::Key_Delete);
      QTest::keyClicks(data->m_numberEdit, QString::fromLatin1(typed));
      data->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
      dataAccepted = data->result() == QDialog::Accepted;
      return false;
    });
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, CellPoint(6, 0));
    ASSERT_EQ(refusals.size(), 1) << typed;
    // Checks the start of the text alone, because the upper limit after it is not what this test
    // is about.
    EXPECT_TRUE(refusals[0].startsWith(QStringLiteral("Out of range: enter a number from 01 to "))) << refusals[0].toStdString();
    EXPECT_FALSE(dataAccepted) << typed;
    EXPECT_EQ(address.toStdString(), "0001") << typed << ": the page keeps its address";
  }
}

// Covers fields that need typed text as well as an emptied one; each case brings its own way to
// reach the field and to read the table it must leave alone.
TEST_F(LadderTypedNumbersTest, testAShiftStartAndAModbusSlaveIdOutsideTheirRangeAreRefusedAndNothingStored) {
  struct Case {
    const char* name;
    LadderCell coil;
    std::function<QLineEdit*(QWidget*)> field;  ///< the page's number field, after choosing what it numbers
    const char* typed;
    const char* message;
    // Called once before the editor opens and once after it closes; each call copies the program's
    // current bytes.
    std::function<std::vector<std::uint8_t>()> stored;
  };
  // qobject_cast gives null for a page of another class or for no page at all, so a wrong page
  // ends in the handler's null check and not in a crash.
  const auto shiftStart = [](QWidget* shown) -> QLineEdit* {
    auto* page = qobject_cast<gui::CLadShiftPage*>(shown);
    return page != nullptr ? page->m_edtStart : nullptr;  // starts at Q01, Q goes to 08
  };
  const auto slaveId = [](QWidget* shown) -> QLineEdit* {
    auto* page = qobject_cast<gui::CLadMuPage*>(shown);
    return page != nullptr ? page->m_edtSlave : nullptr;
  };
  // Both limits are just what the typed values break: 13 is past 08, and hexadecimal 80 (128) is
  // one past 7F (127).
  const Case cases[] = {
      {"shift 13", CoilCell(CoilPrefix::Normal, 'S', 1), shiftStart, "13", "from 01 to 08",
       [this] { return std::vector<std::uint8_t>(program->m_shiftParams.bytes.begin(), program->m_shiftParams.bytes.end()); }},
      {"shift empty", CoilCell(CoilPrefix::Normal, 'S', 1), shiftStart, "", "from 01 to 08",
       [this] { return std::vector<std::uint8_t>(program->m_shiftParams.bytes.begin(), program->m_shiftParams.bytes.end()); }},
      {"slave 80", TwoLetterCoilCell("MU", 1), slaveId, "80", "from 00 to 7F",
       [this] { return std::vector<std::uint8_t>(program->m_muParams.bytes.begin(), program->m_muParams.bytes.end()); }},
  };
  for (const Case& c : cases) {
    PutCoilCell(0, c.coil);
    const std::vector<std::uint8_t> before = c.stored();
    QStringList refusals;
    bool closed = true;
    // Capturing the case and the locals by reference is sound because the handler runs inside the
    // double click below, before this round of the loop ends.
    prompts.dialogs.push_back([&c, &refusals, &closed](QDialog& dialog) {
      auto* editor = dynamic_cast<gui::CEditContactCoilDlg*>(&dialog);
      QLineEdit* field = editor != nullptr ? c.field(editor->CurrentPage()) : nullptr;
      EXPECT_NE(field, nullptr) << c.name << ' ' << dialog.metaObject()->className();
      if (field == nullptr) return false;
      editor->m_showRefusal = [&refusals](const EditRefusal& refusal) {
        refusals << QString::fromStdString(refusal.text);
      };
      field->setFocus();
      field->selectAll();
      QTest::keyClick(field, Qt::Key_Backspace);
      QTest::keyClicks(field, c.typed);
      // Trimmed so that blanks a masked field may show around the digits do not count.
      EXPECT_EQ(field->text().trimmed(), QString::fromLatin1(c.typed)) << c.name << ": kept as typed";
      editor->m_btnOk->click();
      // Also counts a hidden editor as closed, so a dialog that went away without being accepted
      // fails the test too.
      closed = !editor->isVisible() || editor->result() == QDialog::Accepted;
      return false;
    });
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, CellPoint(6, 0));
    ASSERT_EQ(refusals.size(), 1) << c.name;
    EXPECT_TRUE(refusals[0].contains(QString::fromLatin1(c.message))) << c.name << ": " << refusals[0].toStdString();
    EXPECT_FALSE(closed) << c.name;
    EXPECT_EQ(c.stored(), before) << c.name;
  }
}

// Follows one box through its states: absent at first, shown after the coil is placed, hidden by a
// plain click on the coil, and then shown just while the pointer is over it.
TEST_F(LadderTypedNumbersTest, testATimersBoxShowsOnceItIsPlacedAndAClickHidesIt) {
  ASSERT_FALSE(BoxDrawn(0));
  // Placing a coil with a tool opens the editor, and OK with the values it proposes is enough to
  // put the timer in the grid.
  prompts.dialogs.push_back([](QDialog& dialog) {
    auto* editor = dynamic_cast<gui::CEditContactCoilDlg*>(&dialog);
    EXPECT_NE(editor, nullptr) << dialog.metaObject()->className();
    if (editor != nullptr) editor->m_btnOk->click();
    return false;
  });
  ladder->findChild<QAction*>(QStringLiteral("cmd%1").arg(32782))->trigger();  // the T tool
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, CellPoint(6, 0));
  // Three bytes before the line's end is the second byte of the coil cell, its letter after the
  // prefix. Without a T there, the box checks below would mean nothing.
  ASSERT_EQ(program->m_grid[static_cast<std::size_t>(program->LineOffset(0) + program->m_bytesPerLine - 3)], 'T');
  // Moves the pointer three rows down so that hovering cannot be what draws the box.
  QTest::mouseMove(view->viewport(), CellPoint(0, 3));
  EXPECT_TRUE(BoxDrawn(0)) << "wherever the pointer is";
  // A click on the coil without a tool hides it; hovering shows it for a while.
  ladder->findChild<QAction*>(QStringLiteral("cursorTool"))->trigger();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, CellPoint(6, 0));
  QTest::mouseMove(view->viewport(), CellPoint(0, 3));
  EXPECT_FALSE(BoxDrawn(0));
  // Enters the coil, steps out to the neighbouring cell and comes back, so the box is checked
  // after a real entry into the cell.
  QTest::mouseMove(view->viewport(), CellPoint(6, 0));
  QTest::mouseMove(view->viewport(), CellPoint(5, 0));
  QTest::mouseMove(view->viewport(), CellPoint(6, 0));
  EXPECT_TRUE(BoxDrawn(0)) << "hovered";
  QTest::mouseMove(view->viewport(), CellPoint(0, 3));
  EXPECT_FALSE(BoxDrawn(0));
}

TEST_F(LadderTypedNumbersTest, testANumberTheModeHidesIsNoLongerRefusedAndARefusalComesInTheApplicationsBox) {
  PutCoil(0, 'C');
  // Answers the real message box, since this test leaves m_showRefusal alone. It has to exist
  // before OK is clicked, or the box would have nobody to close it.
  MessageBoxAnswerer boxes;
  bool accepted = false;
  prompts.dialogs.push_back([&accepted](QDialog& dialog) {
    gui::CEditContactCoilDlg* editor = nullptr;
    // Fills in editor through the reference and leaves the reset field ready for typing, so the
    // keys below need no focus or selection first.
    gui::CLadCounterPage* page = CounterResetFromAnInput(dialog, editor);
    if (page == nullptr) return false;
    QTest::keyClick(page->m_edtReset, Qt::Key_Backspace);
    QTest::keyClicks(page->m_edtReset, "13");
    editor->m_btnOk->click();  // refused: I goes to 0C
    EXPECT_TRUE(editor->isVisible());
    // The out-of-range 13 is still in the reset field. The second OK succeeds because compare mode
    // does not use that field, so its number is no longer checked.
    page->m_cbxMode->setCurrentIndex(CounterPageModel::kCompareMode);
    emit page->m_cbxMode->activated(CounterPageModel::kCompareMode);  // no reset input
    editor->m_btnOk->click();
    accepted = editor->result() == QDialog::Accepted;
    return false;
  });
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, CellPoint(6, 0));
  EXPECT_TRUE(accepted);
  // The mode sits in the upper four bits of record byte 2: a byte of 0x70, for example, shifts
  // down to 7.
  EXPECT_EQ(program->m_counterParams.bytes[2] >> 4, CounterPageModel::kCompareMode);
  // Exactly one entry shows two things: the first refusal came in the application's own box class,
  // and the second OK raised none.
  EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("qm::gui::CMessageBoxDlg")});
}

TEST_F(LadderTypedNumbersTest, testTheCoilEditorOpensLargeEnoughForItsPage) {
  PutCoil(0, 'C');
  // Both flags start at the failing value, so a handler that never ran cannot pass the test.
  bool scrolls = true;
  bool symbolShown = false;
  prompts.dialogs.push_back([&](QDialog& dialog) {
    auto* editor = dynamic_cast<gui::CEditContactCoilDlg*>(&dialog);
    auto* page = editor != nullptr ? editor->CurrentPage() : nullptr;
    EXPECT_NE(page, nullptr) << dialog.metaObject()->className();
    if (page == nullptr) return false;
    // Lets pending layout and resize events run first; the scroll ranges and positions read below
    // depend on them.
    QApplication::processEvents();
    auto* scroll = editor->findChild<QScrollArea*>(QStringLiteral("scrPages"));
    // A scroll bar whose maximum is above 0 has somewhere to go, which means the page is larger
    // than the area that shows it.
    scrolls = scroll->horizontalScrollBar()->maximum() > 0 || scroll->verticalScrollBar()->maximum() > 0;
    // The button's rectangle is mapped into the scroll area's viewport, so contains tells whether
    // the whole button is in view, not just a corner of it.
    const QRect symbol(page->m_btnSymbol->mapTo(scroll->viewport(), QPoint(0, 0)), page->m_btnSymbol->size());
    symbolShown = scroll->viewport()->rect().contains(symbol);
    return false;
  });
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, CellPoint(6, 0));
  EXPECT_FALSE(scrolls);
  EXPECT_TRUE(symbolShown);
}

TEST_F(LadderTypedNumbersTest, testTheHmiPageShowsItsTextInItsPicture) {
  PutCoil(0, 'H');
  const std::string text = "PUMP";
  std::copy(text.begin(), text.end(), program->m_hmiScreens[1].begin());  // H01
  QImage shown;
  QImage blank;
  prompts.dialogs.push_back([&](QDialog& dialog) {
    auto* editor = dynamic_cast<gui::CEditContactCoilDlg*>(&dialog);
    auto* page = editor != nullptr ? qobject_cast<gui::CLadHmiPage*>(editor->CurrentPage()) : nullptr;
    EXPECT_NE(page, nullptr) << dialog.metaObject()->className();
    if (page == nullptr) return false;
    shown = page->m_picture->grab().toImage();
    // Blanks the same four characters while the dialog stays open, then refreshes the page, so the
    // two pictures come from one widget at one size and differ by the text alone.
    std::fill_n(program->m_hmiScreens[1].begin(), text.size(), ' ');
    page->Refresh();
    blank = page->m_picture->grab().toImage();
    return false;
  });
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, CellPoint(6, 0));
  // Rules out a handler that never ran or a picture that could not be grabbed before the images
  // are compared.
  ASSERT_FALSE(shown.isNull());
  EXPECT_NE(shown, blank) << "the page's text shows in its picture";
}

}  // namespace
}  // namespace qm::tests
