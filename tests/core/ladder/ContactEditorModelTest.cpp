/*
 * Drives the contact editor's model without a window and checks what it shows and which four
 * characters it writes back. Open gives a fresh editor a cell; a test then switches tabs, picks
 * numbers or types keys, and reads the public state or the cell that Ok leaves in m_Cell. The
 * program object is shared by the editors of one test, so its generation and model code are set
 * before Open, where they decide the number ranges.
 */
#include <core/ladder/ContactEditorModel.h>
#include <support/TestPaths.h>

#include <core/model/CLADProgram.h>
#include <core/model/LadOperandNotes.h>
#include <core/platform/AppGlobals.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace qm::tests {
namespace {

const std::string kContactEditorModelCatalogue = ::qm::tests::ShippedCatalogueDir();

using Cell = std::array<char, 4>;

class ContactEditorModelTest : public ::testing::Test {
protected:
  ContactEditorModelTest() {
    // The global is cleared before the program is constructed, so no pointer from an earlier test
    // is left in it.
    g_pFontFile = nullptr;
    p = std::make_unique<CLADProgram>(kContactEditorModelCatalogue);
  }
  // Each call destroys the previous editor, so a reference returned earlier dangles after the next
  // call.
  ContactEditorModel& Open(Cell cell, bool shift = false, const char* edition = "HALM") {
    editor = std::make_unique<ContactEditorModel>(*p, edition);
    editor->Open(cell, 0, shift);
    return *editor;
  }
  // For a letter without a tab the result is the number of tabs, one past the last valid index.
  int TabOf(char letter) const {
    const auto& tabs = editor->Tabs();
    return static_cast<int>(std::find_if(tabs.begin(), tabs.end(), [&](const auto& k) { return k.letter == letter; }) -
                            tabs.begin());
  }
  // Building the string from the iterator pair keeps a zero byte in the cell, which a C string
  // would end at.
  std::string OkCell() {
    editor->Ok();
    return {editor->m_Cell.begin(), editor->m_Cell.end()};
  }

  std::unique_ptr<CLADProgram> p;
  std::unique_ptr<ContactEditorModel> editor;
};

TEST_F(ContactEditorModelTest, OpeningOnACellShowsItsKindNumberAndContactType) {
  ContactEditorModel& e = Open({'i', '0', '5', '-'});
  EXPECT_EQ(e.ShownKind().letter, 'I');
  // The selection counts from zero while the list starts at 01, so number 05 is entry 4.
  EXPECT_EQ(e.m_nSelection, 4);
  EXPECT_EQ(e.m_bNormallyOpen, 0);
  EXPECT_TRUE(e.m_bRadiosEnabled);
  EXPECT_EQ(e.m_strRange, "01~09,0A~0C");
  EXPECT_EQ(e.m_strCaption, "Input");

  EXPECT_EQ(Open({'Q', '0', '2', '-'}, true).m_bNormallyOpen, 0);  // Shift held
  EXPECT_EQ(OkCell(), "q02-");

  ContactEditorModel& d = Open({'D', '-', '-', '-'});
  EXPECT_EQ(d.ShownKind().letter, 'D');
  EXPECT_EQ(d.m_nSelection, -1);
  EXPECT_EQ(OkCell(), "D---");
  d.SetNormallyOpen(false);
  EXPECT_EQ(OkCell(), "d---");

  ContactEditorModel& line = Open({'-', '-', '-', '-'});
  EXPECT_FALSE(line.m_bRadiosEnabled);
  EXPECT_EQ(line.ShownKind().letter, '-');
}

TEST_F(ContactEditorModelTest, SpecialMarkersAreDescribedOnTheMList) {
  ContactEditorModel& e = Open({'M', '3', '1', '-'});
  EXPECT_EQ(e.m_strMarkerNote, "User program start icon");
  // Writing the entry as 0x34 - 1 keeps the marker number readable: entry 0x33 is M34.
  e.ChooseNumber(0x34 - 1);
  EXPECT_EQ(e.m_strMarkerNote, "AT01 flag");
  e.ChooseNumber(0x3F - 1);
  EXPECT_EQ(e.m_strMarkerNote, "Timeout judgment");
  e.ChooseNumber(0x40 - 1);
  EXPECT_EQ(e.m_strMarkerNote, "");
  e.ChooseNumber(0x31 - 1);
  e.SelectTab(TabOf('J'));
  EXPECT_EQ(e.m_strMarkerNote, "");
  e.ChooseNumber(0x31 - 1);  // J31 is no marker
  EXPECT_EQ(e.m_strMarkerNote, "");
}

TEST_F(ContactEditorModelTest, RangesOnOpeningAndOnATabChange) {
  p->m_nGeneration = 1;
  ContactEditorModel& r = Open({'R', '1', 'F', '-'});
  EXPECT_EQ(r.m_nEntries, 0x1F);
  EXPECT_EQ(r.m_nSelection, 0x1E);
  // Selecting the tab that is already open still rebuilds the list: 31 entries on opening become
  // 15.
  r.SelectTab(TabOf('R'));
  EXPECT_EQ(r.m_nEntries, 0x0F);
  EXPECT_EQ(r.m_strRange, "01~0F");
  r.TypeKey('1', false);
  r.TypeKey('5', true);  // 15 lies above 0F: 5 alone
  EXPECT_EQ(r.m_nSelection, 4);

  p->m_nGeneration = 0;
  p->m_nModelCode = 0x80;  // not of standard capacity
  ContactEditorModel& m = Open({'M', '0', '1', '-'});
  EXPECT_EQ(m.m_strRange, "01~7F");
  m.SelectTab(TabOf('M'));
  EXPECT_EQ(m.m_nEntries, 0x7F);
  EXPECT_EQ(m.m_strRange, "01~7f");
  // 7 and F join to 7F, which equals the highest number and is therefore accepted whole.
  m.TypeKey('7', false);
  m.TypeKey('F', true);
  EXPECT_EQ(OkCell(), "M7F-");
}

TEST_F(ContactEditorModelTest, ANumberOutsideTheListNeverWritesZeroZero) {
  p->m_nGeneration = 1;  // QM2: M offers 01..3F when it opens
  Open({'M', '7', '0', '-'});
  // 70 lies above 3F, so the last entry is selected instead of none.
  EXPECT_EQ(editor->m_nSelection, 0x3F - 1);
  EXPECT_EQ(OkCell(), "M3F-");
  Open({'Q', '0', '0', '-'});
  EXPECT_EQ(OkCell(), "Q01-");
  editor->TypeKey('9', false);  // beyond Q08: the last entry
  EXPECT_EQ(OkCell(), "Q08-");
}

TEST_F(ContactEditorModelTest, TheLineAndBlankTabsWriteTheirCells) {
  Open({'I', '0', '1', '-'});
  editor->SelectTab(TabOf('-'));
  EXPECT_EQ(OkCell(), "----");
  editor->SelectTab(TabOf(' '));
  // The explicit length 4 takes in the zero byte; without it the string would end after three
  // blanks.
  EXPECT_EQ(OkCell(), std::string("   \0", 4));
  // An unknown letter opens the blank tab.
  Open({'W', '0', '1', '-'});
  EXPECT_EQ(editor->ShownKind().letter, ' ');
}

TEST_F(ContactEditorModelTest, SymbolsFollowKindAndNumber) {
  // The note's key doubles the letter: the cell x02 finds its symbol under XX02.
  LadOperandNotes::SetElementNote(*p, std::array<std::uint8_t, 4>{'X', 'X', '0', '2'}, "door");
  LadOperandNotes::SetElementNote(*p, std::array<std::uint8_t, 4>{'T', 'T', '0', '1'}, "delay");
  Open({'x', '0', '2', '-'});
  EXPECT_EQ(editor->m_strSymbol, "door");
  editor->ChooseNumber(0);
  EXPECT_EQ(editor->m_strSymbol, "");
  editor->SelectTab(TabOf('T'));
  EXPECT_EQ(editor->m_strSymbol, "delay");
  editor->SelectTab(TabOf('D'));
  EXPECT_EQ(editor->m_strSymbol, "");
}

TEST_F(ContactEditorModelTest, TheDavEditionKeepsTheTemplateCaptionButForJAndK) {
  Open({'I', '0', '1', '-'}, false, "DAV");
  EXPECT_EQ(editor->m_strCaption, "");
  editor->SelectTab(TabOf('K'));
  EXPECT_EQ(editor->m_strCaption, "Network output");
}

}  // namespace
}  // namespace qm::tests
