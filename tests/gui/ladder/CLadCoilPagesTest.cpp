/*
 * Covers the pages for K, M and N coils, which share the number list, the output type buttons and
 * the symbol button of CLadInstructionPage. Numbers are hexadecimal and start at 01, while the
 * model and the operand notes use an index one lower. A test opens a page through the kit, works
 * the widgets, then reads the page model, the dialog's CoilEditorModel or the notes in the
 * program. OK updates the coil and the note; Cancel must leave the note untouched.
 */
#include <gui/ladder/CLadKPage.h>
#include <gui/ladder/CLadMPage.h>
#include <gui/ladder/CLadNPage.h>

#include "InstructionPageKit.h"

#include <core/ladder/CoilEditorModel.h>
#include <core/ladder/InstructionPageModel.h>
#include <core/model/ElementTypes.h>
#include <core/model/LadOperandNotes.h>
#include <core/model/MessageText.h>
#include <core/platform/StringTable.h>
#include <gui/ui/CLadNumberCombo.h>

#include <QAbstractItemView>
#include <QLabel>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace qm::gui::tests {
namespace {

/// Two keys typed into a number list: the first into the closed list, the
/// second into the list it dropped down.
void TypeTwoKeys(CLadNumberCombo& list, Qt::Key first, Qt::Key second) {
  QTest::keyClick(&list, first);
  // The second key goes to the popup's view because the first has opened the list, and the combo
  // itself would no longer be the one receiving keys.
  QTest::keyClick(list.view(), second);
}

TEST(CLadCoilPagesTest, ResetOnM05GivesTheResetCoilAndTheNoteFollowsTheSymbol) {
  InstructionPageKit kit;
  const std::array<std::uint8_t, 4> m05 = {'M', 'M', '0', '5'};
  LadOperandNotes::SetElementNote(kit.program, m05, "old");
  // M05 is index 4. Checking the note first proves that the empty note at the end comes from OK.
  ASSERT_EQ(LadOperandNotes::GetOperandNote(kit.program, ElemType::M, 4), "old");
  CLadMPage* page = kit.Open<CLadMPage>(ElemType::M, 'M', 5);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->m_lblRange->text(), "(01-3F)");
  // This label describes markers with a set purpose, not the user's symbol, so it stays empty
  // although M05 has the note "old".
  EXPECT_EQ(page->m_lblNote->text(), "");
  page->m_rbtnOutput[2]->click();
  // An emptied symbol must remove the stored note, not leave the old one in place.
  page->Model().m_strSymbol.clear();
  ASSERT_TRUE(kit.Ok());
  const CoilEditorModel& editor = kit.dialog.Model();
  EXPECT_EQ(editor.m_nType, ElemType::M);
  EXPECT_EQ(editor.m_nPrefix, 0xE3);
  EXPECT_EQ(editor.m_nNumber, 5);
  EXPECT_EQ(LadOperandNotes::GetOperandNote(kit.program, ElemType::M, 4), "");
}

TEST(CLadCoilPagesTest, MarkersOfTheRelayShowWhatTheyAreFor) {
  InstructionPageKit kit;
  CLadMPage* page = kit.Open<CLadMPage>(ElemType::M, 'M', 0x31);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->m_lblNote->text(), QString::fromStdString(LoadString(62648)));
  TypeTwoKeys(*page->m_cbxNumber, Qt::Key_3, Qt::Key_6);
  EXPECT_EQ(page->m_lblNote->text(), QString::fromStdString(FormatMessageText(LoadString(62651), {3LL})));
  TypeTwoKeys(*page->m_cbxNumber, Qt::Key_3, Qt::Key_0);
  // M30 has no such purpose, so the text left by M36 must be cleared.
  EXPECT_EQ(page->m_lblNote->text(), "");
}

TEST(CLadCoilPagesTest, NumberTypingFollowsTheModelsCapacity) {
  struct Case {
    int modelCode;
    int type;
    char letter;
    Qt::Key first;
    Qt::Key second;
    int index;
    const char* range;
  };
  // With 7F available, typing 7 and F gives index 0x7E. Where the list ends at 3F, 4 then 5 cannot
  // mean 45, and the last key alone selects 05, index 4; 4 then 0 ends on 01, index 0.
  const Case cases[] = {
      {130, ElemType::M, 'M', Qt::Key_7, Qt::Key_F, 0x7E, "(01-7F)"},
      {130, ElemType::N, 'N', Qt::Key_7, Qt::Key_F, 0x7E, "(01-7F)"},
      {52, ElemType::M, 'M', Qt::Key_4, Qt::Key_0, 0, "(01-3F)"},
      {52, ElemType::N, 'N', Qt::Key_4, Qt::Key_5, 4, "(01-3F)"},
      {52, ElemType::K, 'K', Qt::Key_4, Qt::Key_0, 0, "(01~3F)"},
  };
  for (const Case& c : cases) {
    InstructionPageKit kit;
    // The model code is set before the page opens, so that the range label and the number list are
    // built for that capacity.
    kit.program.m_nModelCode = c.modelCode;
    // Opening through the base class lets one loop serve the different coil pages.
    CLadInstructionPage* page = kit.Open<CLadInstructionPage>(c.type, c.letter, 1);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->m_lblRange->text(), c.range) << c.type;
    TypeTwoKeys(*page->m_cbxNumber, c.first, c.second);
    EXPECT_EQ(page->Model().m_nIndex, c.index) << c.type << " " << c.modelCode;
  }
}

TEST(CLadCoilPagesTest, KPageKeepsTheFocusOnItsNumberAndCancelChangesNothing) {
  InstructionPageKit kit;
  CLadKPage* page = kit.Open<CLadKPage>(ElemType::K, 'K', 3);
  ASSERT_NE(page, nullptr);
  // Focus is moved to a button first; otherwise the later check could pass without the page doing
  // anything.
  page->m_rbtnOutput[1]->setFocus();
  page->m_rbtnOutput[1]->click();
  QTest::keyClick(page->m_cbxNumber, Qt::Key_5);
  // The dialog is asked for its focus widget, which works even when the test window is not the
  // active one.
  EXPECT_EQ(kit.dialog.focusWidget(), page->m_cbxNumber);
  page->Model().m_strSymbol = "key";
  kit.dialog.m_btnCancel->click();
  EXPECT_EQ(kit.dialog.result(), QDialog::Rejected);
  // Key 5 selected K05, index 4, so a symbol stored by mistake would show up here.
  EXPECT_EQ(LadOperandNotes::GetOperandNote(kit.program, ElemType::K, 4), "");
}

TEST(CLadCoilPagesTest, WhileMonitoredNumberAndOutputTypeAreLockedButNotTheSymbol) {
  for (const auto& [type, letter] : {std::pair{ElemType::K, 'K'}, {ElemType::M, 'M'}, {ElemType::N, 'N'}}) {
    InstructionPageKit kit;
    kit.program.m_bMonitoring = 1;
    CLadInstructionPage* page = kit.Open<CLadInstructionPage>(type, letter, 2);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->m_cbxNumber->currentText(), "02");
    EXPECT_FALSE(page->m_cbxNumber->isEnabled());
    // The output buttons are locked together with the number, leaving the symbol as the part that
    // can still be edited.
    for (QRadioButton* radio : page->m_rbtnOutput) EXPECT_FALSE(radio->isEnabled());
    EXPECT_TRUE(page->m_btnSymbol->isEnabled());
    kit.program.m_bMonitoring = 0;
  }
}

}  // namespace
}  // namespace qm::gui::tests
