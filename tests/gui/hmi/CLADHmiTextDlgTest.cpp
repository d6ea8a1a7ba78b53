/*
 * Drives the ladder HMI/Text editor through simulated clicks, keys and list choices, then compares
 * the stored page bytes, display modes, undo state and drawn glyphs with literal expectations.
 * Most tests reach the editor through the main window's command by way of Edit, or from a coil's H
 * page by way of EditH05; two construct it directly with an edition string to get the extended
 * fields. Reactions to modal dialogs are registered before the action that opens them. The
 * fixture's program is shared by all steps of a test, so assertions after the editor closes read
 * what OK or Cancel left there.
 */
#include "../app/LadderStationWindow.h"
#include "../fbd/FbdDialogTesting.h"

#include <core/app/ShellCommandIds.h>
#include <core/ladder/LadderGeometry.h>
#include <core/hmi/HmiPreviewPainter.h>
#include <core/hmi/HmiValueGlyphs.h>
#include <core/model/CLADProgram.h>
#include <core/model/ElementTypes.h>
#include <core/model/LadderCell.h>
#include <core/model/LcdGlyphs.h>
#include <core/model/MenuGlyphs.h>
#include <core/panel/PanelGlyphs.h>
#include <core/platform/LcdFontFile.h>
#include <core/platform/StringTable.h>
#include <core/platform/TimerHost.h>
#include <gui/hmi/CLADHmiTextDlg.h>
#include <gui/ladder/CEditContactCoilDlg.h>
#include <gui/ladder/CLadHmiPage.h>
#include <gui/ui/CMessageBoxDlg.h>
#include <gui/ui/CPhoneNumberDlg.h>
#include <gui/ui/CYesNoCancelDlg.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace qm::tests {
namespace {

using LadHmiDialog = gui::CLADHmiTextDlg;
using Model = LadHmiEditorModel;

/// A ladder station in the real main window whose first line drives timer T01.
class CLADHmiTextDlgTest : public ::testing::Test, public LadderStationWindow {
protected:
  void SetUp() override {
    const LadderCell coil = CoilCell(CoilPrefix::Normal, 'T', 1);
    std::copy(coil.begin(), coil.end(), program->m_grid.begin() + program->m_bytesPerLine - kCellBytes);
    program->m_timerParams.Record(1)[1] = 0x11;
    frame->GetDocument()->SetModifiedFlag(false);
  }
  /// The HMI/Text command of the program menu with the actions on the editor.
  void Edit(std::function<bool(LadHmiDialog&)> act) {
    bool ran = false;
    // The handler is queued before the command runs because the dialog appears inside RunCommand.
    // It captures ran and act by reference, so it has to run before this method returns; ran also
    // catches a command that opened no dialog at all.
    prompts.dialogs.push_back([&](QDialog& dialog) {
      auto* editor = dynamic_cast<LadHmiDialog*>(&dialog);
      EXPECT_NE(editor, nullptr) << dialog.metaObject()->className();
      ran = editor != nullptr;
      return editor != nullptr && act(*editor);
    });
    RunCommand(cmd::kHmiText);
    EXPECT_TRUE(ran);
  }
  // The rectangle is in dialog coordinates, while the mouse event needs those of the child that
  // receives it. The centre point is therefore used twice: to find the child under it, then mapped
  // into that child. The dialog must be laid out by then, or childAt finds nothing and the
  // assertion stops the click.
  static void Click(LadHmiDialog& dialog, const Rect& at) {
    const QPoint point((at.left + at.right) / 2, (at.top + at.bottom) / 2);
    QWidget* canvas = dialog.childAt(point);
    ASSERT_NE(canvas, nullptr);
    QTest::mouseClick(canvas, Qt::LeftButton, {}, canvas->mapFrom(&dialog, point));
  }
  // QComboBox emits activated for a choice by the user, not for setCurrentIndex, so the signal is
  // sent by hand. Without it a slot connected to activated would not see the choice.
  static void Choose(QComboBox& combo, int entry) {
    combo.setCurrentIndex(entry);
    emit combo.activated(entry);
  }
  /// H05's coil on line 0, its display mode stored as given, double-clicked in
  /// the view: onPage runs on the H page, whose edit button then opens the
  /// HMI/Text editor; there onEditor runs, 'H' is typed and OK pressed, then
  /// the coil editor's OK. Whether the HMI/Text editor opened.
  bool EditH05(std::uint8_t storedMode, std::function<void(gui::CLadHmiPage&)> onPage,
               std::function<void(LadHmiDialog&)> onEditor) {
    const LadderCell coil = CoilCell(CoilPrefix::Normal, 'H', 5);
    std::copy(coil.begin(), coil.end(), program->m_grid.begin() + program->m_bytesPerLine - kCellBytes);
    program->m_hmiParams.Record(5)[1] = storedMode;
    bool opened = false;
    // The two handlers are queued in the order the dialogs open: first the coil editor, then the
    // HMI/Text editor that its H page brings up. The second runs nested inside the first.
    prompts.dialogs.push_back([onPage](QDialog& dialog) {
      auto* coilDialog = dynamic_cast<gui::CEditContactCoilDlg*>(&dialog);
      EXPECT_NE(coilDialog, nullptr) << dialog.metaObject()->className();
      auto* page = coilDialog != nullptr ? qobject_cast<gui::CLadHmiPage*>(coilDialog->CurrentPage()) : nullptr;
      EXPECT_NE(page, nullptr);
      if (page == nullptr) return false;
      // onPage runs before the edit button is clicked, so a mode chosen there is still unconfirmed
      // when the HMI/Text editor opens.
      onPage(*page);
      page->m_btnEdit->click();
      // This click comes after the nested editor has closed, so the coil editor's OK has the last
      // word on what is stored for H05.
      coilDialog->m_btnOk->click();
      return false;
    });
    prompts.dialogs.push_back([&opened, onEditor](QDialog& dialog) {
      auto* editor = dynamic_cast<LadHmiDialog*>(&dialog);
      EXPECT_NE(editor, nullptr) << dialog.metaObject()->className();
      if (editor == nullptr) return false;
      opened = true;
      // Tabs count from 0 and pages from 1: tab 4 is H05, whose data is record 5 and screen 5.
      EXPECT_EQ(editor->m_tab->currentIndex(), 4);
      onEditor(*editor);
      editor->Model().TypeCharacter('H');
      editor->m_btnOk->click();
      return false;
    });
    const int x0 = LadderGeometry::ForProgram(*program, view->ViewState().m_rcView).originX();
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->ToViewport(QPoint(x0 + 62 * 6 - 10, 30)));
    return opened;
  }
  // Copies raw bytes of stored page n, counted from 1, by position and length. Marker bytes such
  // as 0xF2 come through as char, which is why expectations are written as escaped string
  // literals. The range must lie inside the page, since nothing checks it.
  std::string Page(int n, int first, int count) const {
    const auto& cells = program->m_hmiScreens[static_cast<std::size_t>(n)];
    return std::string(cells.begin() + first, cells.begin() + first + count);
  }
};

TEST_F(CLADHmiTextDlgTest, testEveryCellOfTheCharacterPaletteInsertsACharacter) {
  Edit([&](LadHmiDialog& dialog) {
    // The cells as drawn side by side, none left out: each puts a character.
    HmiEditorLayout cells = kLadderHmiLayout;
    // With no entry skipped, the geometry yields the rectangle of every drawn cell, including the
    // one that the normal layout leaves out.
    cells.skippedCharEntry = -1;
    for (int cell = 0; cell < HmiPalettes::kCharacters - 1; ++cell) {
      // Each round starts from cell 0, so a cursor at 1 afterwards shows that this very click
      // inserted one single-width character.
      dialog.Model().PlaceCursor(0);
      Click(dialog, HmiEditorGeometry::PaletteEntry(0, cell, cells));
      EXPECT_EQ(dialog.Model().Cursor(), 1) << "cell " << cell;
    }
    dialog.m_btnOk->click();
    return false;
  });
}

// Covers one whole session from the frame: row field, inline field, typed text, a built-in
// character, a display toggle, and finally what OK writes. The expected cursor positions follow
// the widths of the pieces: 5 for the inline timer, 3 for the typed characters and 2 for the
// built-in character give 10.
TEST_F(CLADHmiTextDlgTest, testEditFromTheFrameAndStoreOnOk) {
  LcdFontFile font;
  ASSERT_TRUE(font.Open(DataDir() + "/" + LcdFontFile::kFileName));
  ASSERT_TRUE(FillMenuGlyphs(font));
  // The global points at a local object, so it must be reset before this test ends; otherwise
  // later painting would use a destroyed font.
  g_pFontFile = &font;
  const int undoBefore = program->m_undoCount;
  Edit([&](LadHmiDialog& dialog) {
    EXPECT_EQ(dialog.m_tab->count(), 31);
    // Page numbers are hexadecimal: the last tab has index 30, which is page 31, or 1F.
    EXPECT_EQ(dialog.m_tab->tabText(30), QStringLiteral("H1F"));
    EXPECT_EQ(dialog.m_tab->currentIndex(), 0);
    EXPECT_EQ(dialog.Timers().TimerPeriod(gui::HmiEditorSurface::kBlinkTimer), 400);
    EXPECT_TRUE(dialog.m_radPalette[1]->isEnabled());
    // T01's current value as a row on row 1 and inline at the page's start.
    QComboBox& timers = *dialog.m_cbLists[Model::kTimers];
    // Without the extended fields a timer has three entries: preset row, current value row and
    // inline current value. The blank entry at the end makes four. With inline presets the
    // numbering shifts, as the cases in the last test show.
    EXPECT_EQ(timers.count(), 4);
    Click(dialog, HmiEditorGeometry::PreviewCell(16, kLadderHmiLayout));
    Choose(timers, 1);
    Click(dialog, HmiEditorGeometry::PreviewCell(0, kLadderHmiLayout));
    Choose(timers, 2);
    EXPECT_EQ(dialog.Model().Cursor(), 5);
    // Keys go to the page whichever control has the focus; Shift gives the symbol.
    timers.setFocus();
    // The keys are sent to the combo box on purpose. A combo box would normally use letters to
    // search its own entries, so the text reaches the page only if the dialog takes the keys
    // first.
    QTest::keyClicks(&timers, QStringLiteral("AB"));
    QTest::keyClick(&timers, '!', Qt::ShiftModifier);
    // A built-in character from its palette.
    dialog.m_radPalette[1]->click();
    Click(dialog, HmiEditorGeometry::PaletteEntry(1, 2, kLadderHmiLayout));
    EXPECT_EQ(dialog.Model().Cursor(), 10);
    // The picture is saved only when the environment variable names a folder; an ordinary run
    // writes no file.
    const QByteArray folder = qgetenv("QM_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
      EXPECT_TRUE(QDir().mkpath(QString::fromLocal8Bit(folder)));
      EXPECT_TRUE(dialog.Grab().save(QDir(QString::fromLocal8Bit(folder)).filePath(QStringLiteral("ladder-hmi-text.png"))));
    }
    // H05 is displayed; the pages are written only on OK.
    dialog.m_tab->setCurrentIndex(4);
    EXPECT_EQ(dialog.Model().Cursor(), 10) << "the cursor keeps its cell";
    EXPECT_FALSE(dialog.m_chkShow->isChecked());
    dialog.m_chkShow->click();
    // The stored page still begins with a blank although the editor's own page already holds ten
    // cells, which shows that the editor works on a copy until OK.
    EXPECT_EQ(Page(1, 0, 1), " ");
    dialog.m_btnOk->click();
    EXPECT_FALSE(dialog.isVisible());
    return false;
  });
  g_pFontFile = nullptr;
  EXPECT_EQ(Page(1, 0, 10), std::string("\xF2T01#AB!\xFF\x04", 10));
  EXPECT_EQ(Page(1, 16, 6), "\xF1T01 1");
  // 16 (0x10) is the mode of a displayed page and 32 (0x20) that of one not displayed. H01
  // received text but its box was never ticked, so it ends with 32.
  EXPECT_EQ(program->m_hmiParams.Record(5)[1], 16);
  EXPECT_EQ(program->m_hmiParams.Record(1)[1], 32);
  EXPECT_TRUE(frame->GetDocument()->IsModified());
  // The whole session counts as one undo step, and the current slot holds the pages as they stand
  // after OK.
  EXPECT_EQ(program->m_undoCount, undoBefore + 1);
  ASSERT_NE(program->UndoSlot(program->m_undoSlot), nullptr);
  EXPECT_EQ(program->UndoSlot(program->m_undoSlot)->hmiScreens[1], program->m_hmiScreens[1]);
}

TEST_F(CLADHmiTextDlgTest, testTheAnalogButtonNamesTheLadderEditorsAnalogSettings) {
  for (const auto& [language, text] :
       {std::pair{Language::Chinese, "模拟量设置..."}, std::pair{Language::English, "Analog settings..."}}) {
    StringTable::instance().setLanguage(language);
    // The init capture copies the pointer under its own name because a structured binding cannot
    // be captured directly before C++20. Each round opens a new editor, which takes its button
    // text from the language set just before.
    Edit([text = text](LadHmiDialog& dialog) {
      EXPECT_EQ(dialog.m_btnAnalog->text(), QString::fromUtf8(text));
      return false;
    });
  }
  // The string table is a singleton shared with other tests in the process, so the language is set
  // back to English.
  StringTable::instance().setLanguage(Language::English);
}

TEST_F(CLADHmiTextDlgTest, testAnAnalogOutputsSecondParameterRowShowsNoUnit) {
  // AQ01 holds 250 in a current mode (its unit "mA"); H01 shows its parameter
  // as item 2 on row 0 and as item 1 on row 1.
  const auto aq = program->m_aqParams.Record(1);
  // The value is held as decimal digits in hexadecimal: 0x02 and 0x50 read as 250.
  aq[1] = 0x00;
  aq[2] = 0x02;
  aq[3] = 0x50;
  program->m_dataRegisterValues[207][0] = 1;
  auto& page = program->m_hmiScreens[1];
  for (const int row : {0, 1}) {
    const char item = row == 0 ? '2' : '1';
    // 240 is 0xF0, the marker of a preset row. It is followed by the element's letter, its
    // two-digit number, a blank and the item digit, six bytes in all.
    const std::uint8_t field[] = {240, 'O', '0', '1', ' ', static_cast<std::uint8_t>(item)};
    std::copy(std::begin(field), std::end(field), page.begin() + 16 * row);
  }
  Edit([](LadHmiDialog& dialog) {
    const auto& glyphs = dialog.Model().CurrentGlyphs();
    // Both rows show the same output, so they can be compared column by column: the two unit cells
    // 11 and 12 are blank on row 0, while cells 27 and 28 on row 1 are filled. The loop below
    // checks that cells 6 to 10 agree, so the unit is the difference.
    for (const int cell : {11, 12}) {
      EXPECT_EQ(glyphs[static_cast<std::size_t>(cell)], PanelGlyph::kBlank) << cell;
      EXPECT_NE(glyphs[static_cast<std::size_t>(16 + cell)], PanelGlyph::kBlank) << "item 1 keeps its unit";
    }
    for (int cell = 6; cell <= 10; ++cell) {
      EXPECT_EQ(glyphs[static_cast<std::size_t>(cell)], glyphs[static_cast<std::size_t>(16 + cell)]) << cell;
    }
    return false;
  });
}

TEST_F(CLADHmiTextDlgTest, testAnAnalogOutputsReferencedPresetShowsItsUnitWhereAConstantsStands) {
  // AQ01's preset is DR05, AQ02's the constant 5.00; both parameter rows are
  // picked from the AQ list onto rows 0 and 1 of H01.
  const auto aq1 = program->m_aqParams.Record(1);
  // 0x80 marks the preset as a reference, so the 0x05 that follows names register 5. With 0x00 in
  // the first byte, as for AQ02, the next two bytes are the constant itself: 0x05 and 0x00 give
  // 5.00.
  aq1[1] = 0x80;
  aq1[2] = 0x05;
  aq1[3] = 0x00;
  const auto aq2 = program->m_aqParams.Record(2);
  aq2[1] = 0x00;
  aq2[2] = 0x05;
  aq2[3] = 0x00;
  const auto shown = [](LadHmiDialog& dialog, int first) {
    std::vector<int> cells;
    for (int cell = first; cell < first + 8; ++cell) cells.push_back(dialog.Model().CurrentGlyphs()[static_cast<std::size_t>(cell)]);
    return cells;
  };
  // Printable characters have their glyph at the character code plus 247; 'D' is 68, so its glyph
  // is 315.
  const auto glyph = [](char c) { return c + 247; };
  const int blank = PanelGlyph::kBlank;
  Edit([&](LadHmiDialog& dialog) {
    dialog.m_cbAnalogKind->setCurrentIndex(2);
    emit dialog.m_cbAnalogKind->activated(2);
    QComboBox& outputs = *dialog.m_cbLists[Model::kAnalogs];
    for (const int row : {0, 1}) {
      Click(dialog, HmiEditorGeometry::PreviewCell(16 * row, kLadderHmiLayout));
      // Painting before and after the choice makes the check cover the glyphs that remain once the
      // rows have been drawn, not just those set by the choice.
      dialog.Grab();
      // Each output takes three entries here, so AQ01's preset row is entry 0 and AQ02's is entry
      // 3.
      Choose(outputs, 3 * row);  // AQ01's, then AQ02's preset row
      dialog.Grab();
      QCoreApplication::processEvents();
    }
    // The eight cells start at column 5 of their row, so V stands at index 6, column 11, in both
    // rows. The reference text DR05 is one cell shorter than 05.00, and a blank fills the gap
    // instead of the unit moving left.
    EXPECT_EQ(shown(dialog, 5), (std::vector<int>{PanelGlyph::kEquals, glyph('D'), glyph('R'), glyph('0'), glyph('5'), blank,
                                                  glyph('V'), blank}));
    EXPECT_EQ(shown(dialog, 21), (std::vector<int>{PanelGlyph::kEquals, glyph('0'), glyph('5'), PanelGlyph::kDot, glyph('0'),
                                                   glyph('0'), glyph('V'), blank}));
    dialog.m_btnOk->click();
    return false;
  });
  EXPECT_EQ(Page(1, 0, 6), "\xF0O01 1");
  EXPECT_EQ(Page(1, 16, 6), "\xF0O02 1");
  // Opened again, the rows are drawn from the stored page alike.
  Edit([&](LadHmiDialog& dialog) {
    dialog.Grab();
    EXPECT_EQ(dialog.Model().CurrentGlyphs()[11], glyph('V'));
    EXPECT_EQ(dialog.Model().CurrentGlyphs()[10], blank);
    dialog.m_btnCancel->click();
    return false;
  });
}

TEST_F(CLADHmiTextDlgTest, testCancelAsksAndNoKeepsTheProgram) {
  // A copy of all pages, so the comparison after Cancel would also notice a change on a page the
  // test never opened.
  const auto pages = program->m_hmiScreens;
  const int undoBefore = program->m_undoCount;
  bool asked = false;
  QSignalSpy mainCommands(ladder, &gui::CLadderFrame::mainCommandRequested);
  Edit([&](LadHmiDialog& dialog) {
    // The analog settings are the main window's Analog Set command.
    dialog.m_btnAnalog->click();
    EXPECT_EQ(mainCommands.count(), 1);
    if (!mainCommands.isEmpty()) {
      EXPECT_EQ(mainCommands.at(0).at(0).toInt(), cmd::kAnalogSet);
    }
    dialog.m_radPalette[0]->click();
    // The key goes to the OK button and must still arrive in the page as text; Modified becoming
    // true shows that it did.
    QTest::keyClicks(dialog.m_btnOk, QStringLiteral("z"));
    EXPECT_TRUE(dialog.Model().Modified());
    // Registered before Cancel is clicked, because the question appears during that click. The
    // asked flag guards against a Cancel that closes the editor without asking.
    WhenDialog<gui::CYesNoCancelDlg>([&](gui::CYesNoCancelDlg& ask) {
      asked = true;
      ask.m_btnNo->click();
    });
    dialog.m_btnCancel->click();
    EXPECT_FALSE(dialog.isVisible());
    return false;
  });
  EXPECT_TRUE(asked);
  EXPECT_EQ(program->m_hmiScreens, pages);
  EXPECT_FALSE(frame->GetDocument()->IsModified());
  EXPECT_EQ(program->m_undoCount, undoBefore);
}

// Counterpart of the previous test: only edited text makes Cancel ask. A changed display box is
// dropped silently, and the stored mode stays 0x20.
TEST_F(CLADHmiTextDlgTest, testTogglingDisplayAloneAsksNothingOnCancel) {
  program->m_hmiParams.Record(1)[1] = 0x20;
  Edit([&](LadHmiDialog& dialog) {
    dialog.m_chkShow->click();
    EXPECT_TRUE(dialog.Model().Shown(0));
    const auto asked = AnswerIfAsked<gui::CYesNoCancelDlg>([](gui::CYesNoCancelDlg& ask) { ask.m_btnNo->click(); });
    dialog.m_btnCancel->click();
    // Pending events are processed before the flag is read, so a question that shows up late would
    // still be counted.
    QCoreApplication::processEvents();
    EXPECT_FALSE(*asked);
    EXPECT_FALSE(dialog.isVisible());
    return false;
  });
  EXPECT_EQ(program->m_hmiParams.Record(1)[1], 0x20);
  EXPECT_FALSE(frame->GetDocument()->IsModified());
}

TEST_F(CLADHmiTextDlgTest, testAPhonePageWithAWideCharacterIsRefusedOnOk) {
  // The literal is split because a hexadecimal escape takes every hex digit that follows; joined,
  // the digits of 110 would become part of the escape. The length 4 leaves out the terminating
  // zero.
  std::memcpy(program->m_hmiScreens[3].data(), "\xF3" "110", 4);
  // 255 is the first byte of a two-cell built-in character; the marker 0xF3 in cell 0 makes this a
  // phone page, and the two may not share a page.
  program->m_hmiScreens[3][20] = 255;
  QString message;
  Edit([&](LadHmiDialog& dialog) {
    EXPECT_TRUE(dialog.m_btnAddPhone->isEnabled());
    dialog.m_tab->setCurrentIndex(20);
    EXPECT_FALSE(dialog.m_btnAddPhone->isEnabled()) << "H15";
    WhenDialog<gui::CMessageBoxDlg>([&](gui::CMessageBoxDlg& box) {
      message = box.m_strMessage;
      box.accept();
    });
    dialog.m_btnOk->click();
    // A refused OK keeps the editor open and moves from tab 20 to tab 2, the page H03 named in the
    // message. Overwriting cell 20 with a plain character removes the conflict, and the second OK
    // goes through.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.m_tab->currentIndex(), 2);
    dialog.Model().PlaceCursor(20);
    dialog.Model().TypeCharacter('x');
    dialog.m_btnOk->click();
    return false;
  });
  EXPECT_NE(message.indexOf(QStringLiteral("H03")), -1) << message.toStdString();
  EXPECT_EQ(program->m_hmiScreens[3][20], 'x');
}

}  // namespace
}  // namespace qm::tests

namespace qm::tests {
namespace {

TEST_F(CLADHmiTextDlgTest, testTheHPagesEditOpensTheEditorOnItsPage) {
  EXPECT_TRUE(EditH05(0x10, [](gui::CLadHmiPage&) {},
                      [](LadHmiDialog& editor) { EXPECT_TRUE(editor.m_chkShow->isChecked()); }));
  EXPECT_EQ(Page(5, 0, 1), "H");
  EXPECT_EQ(program->m_hmiParams.Record(5)[1], 16);
  EXPECT_TRUE(frame->GetDocument()->IsModified());
}

TEST_F(CLADHmiTextDlgTest, testTheModeChosenOnTheHPageSurvivesTheEditorsOk) {
  // H05 is stored as displayed; the user chooses "no display" on its page,
  // edits its text and confirms both editors.
  program->m_hmiParams.Record(2)[1] = 0x10;
  const bool opened = EditH05(
      0x10,
      [](gui::CLadHmiPage& page) {
        // Entry 1 is "no display" and is stored as 0x20. At this moment the record still says
        // 0x10, so the unticked box in the editor can only come from the page's pending choice.
        Choose(*page.m_cbxMode, 1);
        EXPECT_EQ(page.m_cbxMode->currentIndex(), 1);
      },
      [](LadHmiDialog& editor) { EXPECT_FALSE(editor.m_chkShow->isChecked()) << "the page's mode, not the stored one"; });
  EXPECT_TRUE(opened);
  EXPECT_EQ(Page(5, 0, 1), "H");
  EXPECT_EQ(program->m_hmiParams.Record(5)[1], 0x20);
  EXPECT_EQ(program->m_hmiParams.Record(2)[1], 0x10) << "the other pages keep their modes";
}

// The first preset is stored in five bytes with its digit in the fifth, as in C021, while the
// second and third take six, as in C02 followed by a blank and 2. A digit typed in cell 5 stands
// exactly where the longer form keeps its preset number, yet it must remain text.
TEST_F(CLADHmiTextDlgTest, testACharacterTypedAfterACountersFirstPresetStaysText) {
  // C02 counts in its three-preset mode; the edition lists the inline presets.
  const LadderCell coil = CoilCell(CoilPrefix::Normal, 'C', 2);
  std::copy(coil.begin(), coil.end(), program->m_grid.begin() + program->LineOffset(1) + program->m_bytesPerLine - kCellBytes);
  program->m_counterParams.Record(2)[1] = 0x80;
  program->m_nGeneration = 0;
  const auto shown = [](LadHmiDialog& dialog, int cell) {
    QCoreApplication::processEvents();
    dialog.Grab();
    return dialog.Model().CurrentGlyphs()[static_cast<std::size_t>(cell)];
  };
  {
    // Built directly instead of through the command, since this test chooses the edition string
    // itself. The inner scope destroys this editor before the second one reads the stored page.
    LadHmiDialog dialog(*program, "YRE", LadHmiOpenRequest::OfProgram(*program));
    dialog.show();
    ASSERT_TRUE(dialog.Model().ExtendedFields());
    // C02's first preset inline (five cells) at the page's start, then "27".
    Click(dialog, HmiEditorGeometry::PreviewCell(0, kLadderHmiLayout));
    Choose(*dialog.m_cbLists[Model::kCounters], 1);
    ASSERT_EQ(dialog.Model().Cursor(), 5);
    QTest::keyClick(&dialog, Qt::Key_2);
    QTest::keyClick(&dialog, Qt::Key_7);
    EXPECT_EQ(shown(dialog, 5), '2' + 247);
    // Typing over the '2' again leaves the field alone.
    Click(dialog, HmiEditorGeometry::PreviewCell(5, kLadderHmiLayout));
    QTest::keyClick(&dialog, Qt::Key_3);
    // Replacing the character right after the field must not count as overwriting the field; doing
    // so would blank cells 0 to 4.
    EXPECT_EQ(shown(dialog, 5), '3' + 247);
    EXPECT_NE(shown(dialog, 0), PanelGlyph::kBlank) << "the field is still there";
    dialog.m_btnOk->click();
  }
  EXPECT_EQ(Page(1, 0, 7), "\xF4" "C02137");
  // Opened again the page reads as it was typed: the field, then "37".
  LadHmiDialog again(*program, "YRE", LadHmiOpenRequest::OfProgram(*program));
  again.show();
  EXPECT_EQ(shown(again, 5), '3' + 247);
  EXPECT_EQ(shown(again, 6), '7' + 247);
  again.m_btnCancel->click();
}

/// Lets the ladder editor paint between steps, as the screen does between keys.
void PaintLadHmiEditor(LadHmiDialog& dialog) {
  // Grab draws the editor at once, and the queued events follow. Tests that compare glyphs need
  // this between steps, because leftovers of an earlier row could otherwise go unnoticed.
  dialog.Grab();
  QCoreApplication::processEvents();
}

TEST_F(CLADHmiTextDlgTest, testARowReplacedFromTheListsShowsOnlyTheNewRow) {
  // A clock on line 1, T01 on line 0.
  const LadderCell clock = CoilCell(CoilPrefix::Normal, 'R', 1);
  const int line1 = program->LineOffset(1);
  ASSERT_GE(line1, 0);
  std::copy(clock.begin(), clock.end(), program->m_grid.begin() + line1 + program->m_bytesPerLine - kCellBytes);
  const auto shown = [](LadHmiDialog& dialog, int first, int count) {
    const auto& glyphs = dialog.Model().CurrentGlyphs();
    return std::vector<int>(glyphs.begin() + first, glyphs.begin() + first + count);
  };
  const std::vector<int> blanks(11, kBlankGlyph);
  Edit([&](LadHmiDialog& dialog) {
    QComboBox& timers = *dialog.m_cbLists[Model::kTimers];
    QComboBox& clocks = *dialog.m_cbLists[Model::kClocks];
    QComboBox& inputs = *dialog.m_cbLists[Model::kInputs];
    PaintLadHmiEditor(dialog);
    // T01's preset with its unit on row 0, then I03's state over it.
    Choose(timers, 0);
    PaintLadHmiEditor(dialog);
    Click(dialog, HmiEditorGeometry::PreviewCell(0, kLadderHmiLayout));
    PaintLadHmiEditor(dialog);
    // Inputs have two entries each, row then inline, so entry 4 is the row of I03. It is chosen
    // with the timer's longer row still on screen.
    Choose(inputs, 4);
    PaintLadHmiEditor(dialog);
    EXPECT_EQ(shown(dialog, 5, 3), std::vector<int>(3, kHiddenGlyph));
    EXPECT_EQ(shown(dialog, 8, 8), std::vector<int>(8, kBlankGlyph)) << "nothing of the timer's row is left";
    // The clock's preset on rows 1 to 3, refused from row 2; a timer row then replaces all three.
    Click(dialog, HmiEditorGeometry::PreviewCell(32, kLadderHmiLayout));
    PaintLadHmiEditor(dialog);
    Choose(clocks, 0);
    PaintLadHmiEditor(dialog);
    EXPECT_EQ(dialog.Model().Cursor(), 32) << "refused from row 2";
    Click(dialog, HmiEditorGeometry::PreviewCell(16, kLadderHmiLayout));
    PaintLadHmiEditor(dialog);
    Choose(clocks, 0);
    PaintLadHmiEditor(dialog);
    EXPECT_EQ(dialog.Model().Cursor(), 0);
    Click(dialog, HmiEditorGeometry::PreviewCell(32, kLadderHmiLayout));
    PaintLadHmiEditor(dialog);
    Choose(timers, 1);
    PaintLadHmiEditor(dialog);
    // Cells 21 to 31 and 53 to 63 are columns 5 to 15 of rows 1 and 3. The new timer row covers
    // row 2 alone, so these cells become blank only if the whole three-row field is removed.
    EXPECT_EQ(shown(dialog, 21, 11), blanks) << "the clock's first row is gone from the screen";
    EXPECT_EQ(shown(dialog, 53, 11), blanks) << "the clock's last row is gone from the screen";
    dialog.m_btnOk->click();
    return false;
  });
  const std::string blank16(16, ' ');
  EXPECT_EQ(Page(1, 0, 16), std::string("\xF1I03") + std::string(12, ' '));
  EXPECT_EQ(Page(1, 16, 16), blank16);
  EXPECT_EQ(Page(1, 32, 16), std::string("\xF1T01 1") + std::string(10, ' '));
  EXPECT_EQ(Page(1, 48, 16), blank16);
}

TEST_F(CLADHmiTextDlgTest, testPhoneNumberKeysAndWideCharactersStoreTheBytesTyped) {
  LcdFontFile font;
  ASSERT_TRUE(font.Open(DataDir() + "/" + LcdFontFile::kFileName));
  ASSERT_TRUE(FillMenuGlyphs(font));
  g_pFontFile = &font;
  // H03 starts with a timer row where the phone number will go, so the number has to replace a
  // field and not just fill blanks.
  std::memcpy(program->m_hmiScreens[3].data(), "\xF1T01 1", 6);
  Edit([&](LadHmiDialog& dialog) {
    dialog.m_tab->setCurrentIndex(2);
    PaintLadHmiEditor(dialog);
    WhenDialog<gui::CPhoneNumberDlg>([](gui::CPhoneNumberDlg& phone) {
      QTest::keyClicks(phone.Edit(), QStringLiteral("12345"));
      phone.accept();
    });
    dialog.m_btnAddPhone->click();
    PaintLadHmiEditor(dialog);
    EXPECT_EQ(dialog.Model().Cursor(), 16);
    const auto& glyphs = dialog.Model().CurrentGlyphs();
    EXPECT_TRUE(std::all_of(glyphs.begin() + 6, glyphs.begin() + 16, [](int g) { return g == kBlankGlyph; }))
        << "nothing of the timer's row is left";
    QTest::keyClick(&dialog, 'a');
    PaintLadHmiEditor(dialog);
    QTest::keyClick(&dialog, '!', Qt::ShiftModifier);
    PaintLadHmiEditor(dialog);
    // T01's current value at cell 32, typed over in its third cell.
    Click(dialog, HmiEditorGeometry::PreviewCell(32, kLadderHmiLayout));
    PaintLadHmiEditor(dialog);
    Choose(*dialog.m_cbLists[Model::kTimers], 2);
    PaintLadHmiEditor(dialog);
    EXPECT_EQ(dialog.Model().Cursor(), 37);
    Click(dialog, HmiEditorGeometry::PreviewCell(34, kLadderHmiLayout));
    PaintLadHmiEditor(dialog);
    // The inline timer occupies cells 32 to 36. A key in cell 34 dissolves the field: its
    // remaining cells turn blank and only the x survives, as the stored bytes at the end confirm.
    QTest::keyClick(&dialog, 'x');
    PaintLadHmiEditor(dialog);
    // On H04, a built-in character at the start of row 3, typed over in its first cell.
    dialog.m_tab->setCurrentIndex(3);
    PaintLadHmiEditor(dialog);
    dialog.m_radPalette[1]->click();
    Click(dialog, HmiEditorGeometry::PreviewCell(48, kLadderHmiLayout));
    PaintLadHmiEditor(dialog);
    Click(dialog, HmiEditorGeometry::PaletteEntry(1, 0, kLadderHmiLayout));
    PaintLadHmiEditor(dialog);
    EXPECT_EQ(dialog.Model().Cursor(), 50);
    dialog.m_radPalette[0]->click();
    Click(dialog, HmiEditorGeometry::PreviewCell(48, kLadderHmiLayout));
    PaintLadHmiEditor(dialog);
    QTest::keyClick(&dialog, 'K');  // with Shift
    PaintLadHmiEditor(dialog);
    // The built-in character took cells 48 and 49. Typing over its first half must also blank the
    // second, or a lone trailing byte would be left in the page.
    EXPECT_EQ(dialog.Model().CurrentGlyphs()[49], kBlankGlyph);
    dialog.m_btnOk->click();
    return false;
  });
  g_pFontFile = nullptr;
  EXPECT_EQ(Page(3, 0, 16), std::string("\xF3" "12345") + std::string(10, ' '));
  EXPECT_EQ(Page(3, 16, 3), "a! ");
  EXPECT_EQ(Page(3, 32, 6), "  x   ");
  EXPECT_EQ(Page(4, 48, 3), "K  ");
}

/// Where a field's bytes begin in its row: a row field at column 0, an inline one at the cursor.
std::size_t RowFieldAt(const std::string& field, int column) {
  // The cast matters where char is signed: the marker 0xF0 would then be negative and never equal
  // the constant. 0xF0 and 0xF1 mark row fields; the inline markers in the tables are 0xF2 and
  // 0xF4.
  const bool row = static_cast<unsigned char>(field[0]) == 0xF0 || static_cast<unsigned char>(field[0]) == 0xF1;
  return row ? 0 : static_cast<std::size_t>(column);
}

TEST_F(CLADHmiTextDlgTest, testEveryListsFieldsStoreTheirBytesWithTheEditionsPresets) {
  // T01 on line 0, C02 counting to three presets on line 1, G03 on line 2.
  const auto coilOn = [&](int line, char letter, int number) {
    const LadderCell coil = CoilCell(CoilPrefix::Normal, letter, number);
    std::copy(coil.begin(), coil.end(), program->m_grid.begin() + program->LineOffset(line) + program->m_bytesPerLine - kCellBytes);
  };
  coilOn(1, 'C', 2);
  coilOn(2, 'G', 3);
  program->m_counterParams.Record(2)[1] = 0x80;
  program->m_nGeneration = 0;
  struct Case {
    Model::List list;
    int entry;
    int column;  ///< where the cursor stands on row 2
    const char* field;
  };
  // Row 2 is not cleared between cases, so their order matters. Each field replaces a row field or
  // overlaps the previous inline one, and the full-row comparison shows that nothing of the old
  // field remains. Inline fields also fit before column 16: five bytes at column 11 end exactly at
  // 15.
  const Case cases[] = {
      {Model::kTimers, 0, 7, "\xF0T01 1"},   {Model::kTimers, 1, 3, "\xF4T01#"},
      {Model::kTimers, 2, 0, "\xF1T01 1"},   {Model::kTimers, 3, 11, "\xF2T01#"},
      {Model::kCounters, 0, 4, "\xF0" "C02 1"}, {Model::kCounters, 1, 0, "\xF4" "C021"},
      {Model::kCounters, 3, 2, "\xF4" "C02 2"}, {Model::kCounters, 4, 0, "\xF0" "C02 3"},
      {Model::kCounters, 5, 10, "\xF4" "C02 3"}, {Model::kCounters, 6, 0, "\xF1" "C02 1"},
      {Model::kCounters, 7, 12, "\xF2" "C02"},
      {Model::kComparators, 0, 0, "\xF0G03 3"}, {Model::kComparators, 1, 1, "\xF4G033"},
      {Model::kComparators, 2, 0, "\xF0G03 1"}, {Model::kComparators, 5, 11, "\xF4G032"},
      {Model::kInputs, 0, 0, "\xF1I01"},     {Model::kInputs, 3, 12, "\xF2I02"},
      {Model::kMarkers, 30, 0, "\xF1M10"},   {Model::kZInputs, 7, 5, "\xF2Z04"},
      {Model::kDrKinds, 0, 0, "\xF0" "D1B 1"}, {Model::kDrKinds, 1, 10, "\xF4" "D1B 1"},
      {Model::kDrKinds, 2, 0, "\xF1" "D1B 1"}, {Model::kDrKinds, 3, 4, "\xF2" "D1B##"},
  };
  LadHmiDialog dialog(*program, "YRE", LadHmiOpenRequest::OfProgram(*program));
  dialog.show();
  ASSERT_TRUE(dialog.Model().ExtendedFields());
  // The list index counts from 0 and the register number from 1, in hexadecimal: index 0x1A
  // selects register 1B, which appears in the fields as D1B.
  dialog.m_cbDrNumber->setCurrentIndex(0x1A);
  const auto row2 = [&] {
    const auto& cells = dialog.Model().CurrentCells().bytes;
    return std::string(cells.begin() + 32, cells.begin() + 48);
  };
  const auto pick = [&](QComboBox& list, int entry, int column) {
    // The click places the cursor in row 2, whose first cell is 32, before the entry is chosen.
    // For an inline field this decides where its bytes go.
    Click(dialog, HmiEditorGeometry::PreviewCell(32 + column, kLadderHmiLayout));
    PaintLadHmiEditor(dialog);
    Choose(list, entry);
    PaintLadHmiEditor(dialog);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "list " << c.list << ", entry " << c.entry);
    pick(*dialog.m_cbLists[static_cast<std::size_t>(c.list)], c.entry, c.column);
    std::string expected(16, ' ');
    const std::string field(c.field);
    // A row field takes the row from column 0, wherever the cursor stood.
    expected.replace(RowFieldAt(field, c.column), field.size(), field);
    EXPECT_EQ(row2(), expected);
  }
  // The analog kinds: Ai, AT and AQ with the edition's inline preset.
  struct Analog {
    int kind, entry, column;
    const char* field;
  };
  // With the inline preset each output has four entries, so 6 and 7 are AQ02's current value as
  // row and inline. Inputs keep two each, which makes entry 5 the inline form of the third.
  for (const Analog& a : {Analog{0, 0, 0, "\xF1" "A01"}, Analog{0, 5, 11, "\xF2" "A03#"}, Analog{1, 2, 0, "\xF1W02"},
                          Analog{1, 3, 9, "\xF2W02#"}, Analog{2, 0, 0, "\xF0O01 1"}, Analog{2, 1, 3, "\xF4O01 2"},
                          Analog{2, 6, 0, "\xF1O02 1"}, Analog{2, 7, 10, "\xF2O02#"}}) {
    SCOPED_TRACE(testing::Message() << "analog kind " << a.kind << ", entry " << a.entry);
    // The kind must be chosen first, because the one analog list offers different elements for
    // each kind.
    Choose(*dialog.m_cbAnalogKind, a.kind);
    pick(*dialog.m_cbLists[Model::kAnalogs], a.entry, a.column);
    const std::string field(a.field);
    // Only the field's own bytes are compared here; the rest of the row is left to the cases
    // above.
    EXPECT_EQ(row2().substr(RowFieldAt(field, a.column), field.size()), field);
  }
  // The blank last entry clears the row.
  pick(*dialog.m_cbLists[Model::kTimers], dialog.m_cbLists[Model::kTimers]->count() - 1, 6);
  EXPECT_EQ(row2(), std::string(16, ' '));
  // The fields picked above count as edits, so Cancel asks; the answer has to be in place before
  // the click.
  WhenDialog<gui::CYesNoCancelDlg>([](gui::CYesNoCancelDlg& ask) { ask.m_btnNo->click(); });
  dialog.m_btnCancel->click();
}

}  // namespace
}  // namespace qm::tests
