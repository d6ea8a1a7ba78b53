/*
 * Exercises the editor of HMI pages, 4 lines of 16 cells that each hold a byte and a glyph, mostly
 * through the FBD item lists. A test adds blocks to a program, writes raw bytes into the first
 * page with Put, and calls Open, which builds the lists and loads the pages into the editor.
 * Typing, palette picks and parameter clicks then change the editor's pages, and Apply writes them
 * back to the program. Blocks and bytes therefore have to be in place before Open. The last tests
 * run the ladder editor beside it and check the hit geometry.
 */
#include "HmiGlyphText.h"

#include <core/hmi/FbdHmiItemLists.h>
#include <core/hmi/HmiEditorModel.h>
#include <core/hmi/HmiPalettes.h>
#include <core/hmi/HmiPreviewPainter.h>
#include <core/hmi/LadHmiEditorModel.h>
#include <core/model/CAQ.h>
#include <core/model/CAT.h>
#include <core/model/CAnalogCompare.h>
#include <core/model/CCounter.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CHMI.h>
#include <core/model/CLADProgram.h>
#include <core/model/CModelType.h>
#include <core/model/CRTC.h>
#include <core/model/CTimer.h>
#include <core/platform/StringTable.h>
#include <support/FbdTestDiagram.h>
#include <support/ManualClock.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace qm::tests {
namespace {

using HmiEditorModelBytes = std::vector<int>;

// The lists object works on the program, the device model, the editor and the clock of this
// fixture. It is declared last so that it is destroyed before them.
class HmiEditorModelTest : public ::testing::Test {
protected:
  HmiEditorModelTest() : program(ShippedCatalogueDir()), editor(HmiPalettes::Make(0, "")) {
    model.m_nInputs = 12;
    model.m_nX = 4;
    model.m_nMarkers = 16;
    model.m_nAq = 2;
    model.m_nAt = 2;
  }

  CHMI& Page(const std::string& name) { return static_cast<CHMI&>(AddFbdBlock(program, CHMI::kType, name, {40, 40})); }
  // The cast is unchecked, so the caller must give the type number that belongs to T.
  template <class T>
  T& Add(int type, const std::string& name) {
    return static_cast<T&>(AddFbdBlock(program, type, name, {200, 40}));
  }
  // The number appears in a page as two hex digits, so 0x1A is shown as 1A. The mode decides which
  // parameter rows the timer offers.
  CTimer& Timer(const std::string& name, int number, int mode) {
    auto& t = Add<CTimer>(CTimer::kType, name);
    t.m_nTimerNo = number;
    t.m_nMode = mode;
    return t;
  }
  CCounter& Counter(const std::string& name, int number, int mode) {
    auto& c = Add<CCounter>(CCounter::kType, name);
    c.m_nCounterNo = number;
    c.m_nMode = mode;
    return c;
  }
  /// Opens the editor on the program as it is now.
  void Open() {
    // A new lists object is made at each call, so a test can change the program and open it again.
    lists = std::make_unique<FbdHmiItemLists>(program, model, editor, clock);
    lists->BuildBlockIndexList();
    lists->FillBlockList();
    lists->LoadPages();
  }
  /// Selects the block row of a name and clicks a parameter row at a cell.
  bool Click(const std::string& name, int row, int cell) {
    // The cursor goes first because placing it also selects the block and parameter of the item
    // under it. Done after SelectBlock, it could undo the choice made here.
    editor.PlaceCursor(cell);
    for (std::size_t r = 0; r < lists->BlockRows().size(); ++r) {
      // Matches the name at the start of the row text, since a row may carry a description behind
      // it. When no row matches, the selection stays as the cursor left it.
      if (lists->BlockRows()[r].text.rfind(name, 0) == 0) lists->SelectBlock(static_cast<int>(r));
    }
    return lists->ClickParameter(row);
  }
  HmiEditorModelBytes Cells(int first, int count) const {
    HmiEditorModelBytes bytes;
    for (int k = first; k < first + count; ++k) bytes.push_back(editor.Current().page.At(k));
    return bytes;
  }
  int Glyph(int cell) const { return editor.Current().glyph[static_cast<std::size_t>(cell)]; }
  // Writes into block 0 directly, so the HMI page must be the first block added. The editor sees
  // these bytes only after the next Open.
  void Put(int cell, HmiEditorModelBytes bytes) {
    auto& hmi = static_cast<CHMI&>(*program.m_Blocks.At(0));
    for (std::size_t k = 0; k < bytes.size(); ++k) hmi.m_szText[cell + k] = static_cast<char>(bytes[k]);
  }
  // Pads the given bytes with blanks to a whole line of 16 cells, so that a comparison also proves
  // the rest of the line empty.
  static HmiEditorModelBytes Line(HmiEditorModelBytes head) {
    head.resize(16, ' ');
    return head;
  }

  CFBDProgram program;
  CModelType model;
  ManualClock clock;
  HmiEditorModel editor;
  std::unique_ptr<FbdHmiItemLists> lists;
};

TEST_F(HmiEditorModelTest, testTypingWritesBytesAndGlyphs) {
  Page("H01");
  Open();
  for (const char c : {'A', 'b', ' ', '1'}) EXPECT_TRUE(editor.TypeCharacter(c));
  EXPECT_EQ(Cells(0, 4), (HmiEditorModelBytes{65, 98, 32, 49}));
  // Each of these glyph numbers is the byte plus 247: A is 65 + 247 = 312 and the blank is 32 +
  // 247 = 279.
  EXPECT_EQ((HmiEditorModelBytes{Glyph(0), Glyph(1), Glyph(2), Glyph(3)}), (HmiEditorModelBytes{312, 345, 279, 296}));
  EXPECT_EQ(editor.Cursor(), 4);
  EXPECT_TRUE(editor.Modified());
  EXPECT_TRUE(editor.TypeCharacter('7'));  // a keypad 7 reaches the editor as '7'
  EXPECT_EQ(Cells(4, 1), HmiEditorModelBytes{55});
  EXPECT_EQ(Glyph(4), 302);
  editor.PlaceCursor(63);
  EXPECT_TRUE(editor.TypeCharacter('z'));
  EXPECT_EQ(editor.Cursor(), 0) << "the cursor wraps after cell 63";
  // A key without a palette entry, or any key while a glyph palette is in use, is refused.
  EXPECT_FALSE(editor.TypeCharacter('\t'));
  editor.SetLanguage(HmiEditorModel::kBuiltIn);
  EXPECT_FALSE(editor.TypeCharacter('A'));
  EXPECT_EQ(editor.Cursor(), 0);
}

TEST_F(HmiEditorModelTest, testGlyphPicks) {
  Page("H01");
  Open();
  editor.SetLanguage(HmiEditorModel::kUserGlyphs);
  editor.PlaceCursor(5);
  EXPECT_TRUE(editor.PickPaletteEntry(3));
  // A user glyph takes two cells: the mark 254 and the entry number plus 5, so entry 3 gives 8.
  // The built-in glyphs below use the mark 255 and their own code.
  EXPECT_EQ(Cells(5, 2), (HmiEditorModelBytes{254, 8}));
  EXPECT_EQ((HmiEditorModelBytes{Glyph(5), Glyph(6)}), (HmiEditorModelBytes{1210, 3}));
  EXPECT_EQ(editor.Cursor(), 7);
  // In the last column a pair does not fit: nothing is written, the cursor goes on.
  editor.PlaceCursor(15);
  EXPECT_TRUE(editor.PickPaletteEntry(3));
  EXPECT_EQ(Cells(15, 1), HmiEditorModelBytes{' '});
  // The cursor moves to the first cell of the next line, although the pick wrote nothing.
  EXPECT_EQ(editor.Cursor(), 16);
  editor.SetLanguage(HmiEditorModel::kBuiltIn);
  editor.PlaceCursor(20);
  EXPECT_TRUE(editor.PickPaletteEntry(2));
  EXPECT_EQ(Cells(20, 2), (HmiEditorModelBytes{255, 4}));
  EXPECT_EQ((HmiEditorModelBytes{Glyph(20), Glyph(21)}), (HmiEditorModelBytes{1216, 4}));
  // Typing over the second cell of a pair blanks the whole pair first.
  editor.SetLanguage(HmiEditorModel::kCharacters);
  editor.PlaceCursor(6);
  EXPECT_TRUE(editor.TypeCharacter('x'));
  EXPECT_EQ(Cells(5, 2), (HmiEditorModelBytes{' ', 'x'}));
  EXPECT_EQ(Glyph(5), 279);
}

TEST_F(HmiEditorModelTest, testALoneFieldCodeNeverTakesATypedLetter) {
  // A field code whose letter makes no field: typing a letter after it must
  // not make a field that runs past the line's end, nor one nobody placed.
  Page("H01");
  // Cell 29 is column 13, so a field starting there has three cells left in its line. Typing M
  // next to the code byte therefore has to blank that byte.
  Put(29, {242, '?', 'x'});
  Put(0, {243, '1'});
  Put(12, {242, 'T'});
  Open();
  editor.PlaceCursor(30);
  EXPECT_TRUE(editor.TypeCharacter('M'));
  EXPECT_EQ(Cells(29, 3), (HmiEditorModelBytes{' ', 'M', 'x'}));
  // Off the phone mark, line 0 is read anew: the cut field there goes, the number stays.
  ASSERT_TRUE(editor.SetPhonePage(false));
  EXPECT_EQ(Cells(0, 16), Line({' ', '1'}));
}

TEST_F(HmiEditorModelTest, testPaletteTables) {
  const HmiPalettes first = HmiPalettes::Make(0, "");
  const HmiPalettes second = HmiPalettes::Make(1, "FENTIS");
  // Both variants store the same byte for an entry, but some glyphs differ: entries 147 and 184
  // lie 38 higher in the second set.
  struct Case {
    int entry, byte, firstSetGlyph, secondSetGlyph;
  };
  // Every entry shows the glyph the panels give its byte: the character table
  // of the language variant.
  for (const Case& c : {Case{0, 32, 279, 279}, Case{90, 122, 369, 369}, Case{91, 123, 507, 507},
                        Case{128, 160, 423, 423}, Case{129, 161, 646, 646}, Case{147, 179, 664, 702},
                        Case{184, 216, 701, 739}, Case{197, 232, 499, 499}, Case{204, 16, 263, 263},
                        Case{210, 252, 804, 804}, Case{214, 246, 475, 475}}) {
    EXPECT_EQ(first.byte[static_cast<std::size_t>(c.entry)], c.byte) << c.entry;
    EXPECT_EQ(second.byte[static_cast<std::size_t>(c.entry)], c.byte) << c.entry;
    EXPECT_EQ(first.glyph[static_cast<std::size_t>(c.entry)], c.firstSetGlyph) << c.entry;
    EXPECT_EQ(second.glyph[static_cast<std::size_t>(c.entry)], c.secondSetGlyph) << c.entry;
  }
  EXPECT_EQ(first.builtInCode[62], 64);
  // The stored code and the drawn glyph are separate tables, so a changed code must not change the
  // picture. Entry 66 has the usual code, entry plus 2, in this variant too.
  EXPECT_EQ(second.builtInCode[62], 87) << "the edition writes its own codes";
  EXPECT_EQ(second.builtInGlyph[62], 64) << "and still draws the glyph";
  EXPECT_EQ(second.builtInCode[66], 68);
}

TEST_F(HmiEditorModelTest, testPhonePages) {
  Page("H01");
  Page("H14");
  Page("H15");
  Open();
  // SelectPage takes the position in the page list and not the page number: 1 is H14, which may be
  // a phone page, and 2 is H15, which may not.
  editor.SelectPage(1);
  EXPECT_TRUE(editor.PhonePageAllowed());
  editor.SelectPage(2);
  EXPECT_FALSE(editor.PhonePageAllowed());
  EXPECT_FALSE(editor.SetPhonePage(true));
  EXPECT_EQ(editor.EnterPhoneNumber("1"), HmiEditorModel::PhoneResult::PageNotAllowed);
  // Refused requests must not mark the pages as edited.
  EXPECT_FALSE(editor.Modified());

  editor.SelectPage(0);
  for (const char c : {'a', 'b'}) editor.TypeCharacter(c);
  ASSERT_TRUE(editor.SetPhonePage(true));
  EXPECT_EQ(Cells(0, 3), (HmiEditorModelBytes{243, ' ', ' '}));
  EXPECT_EQ(editor.EnterPhoneNumber("0123"), HmiEditorModel::PhoneResult::Entered);
  EXPECT_EQ(Cells(0, 16), Line({243, '0', '1', '2', '3'}));
  EXPECT_EQ(editor.EnterPhoneNumber("12a"), HmiEditorModel::PhoneResult::BadNumber);
  // Line 0 takes digits only, from cell 1; a refused key moves nothing.
  editor.PlaceCursor(0);
  EXPECT_FALSE(editor.TypeCharacter('Q'));
  EXPECT_EQ(editor.Cursor(), 0);
  // The cursor stands on the mark in cell 0, so the digit goes to cell 1 and replaces the 0 of
  // 0123. The cursor then stands behind it, at 2.
  EXPECT_TRUE(editor.TypeCharacter('9'));
  EXPECT_EQ(Cells(0, 3), (HmiEditorModelBytes{243, '9', '1'}));
  EXPECT_EQ(editor.Cursor(), 2);
  // Glyphs and extended characters are refused on a phone page.
  editor.PlaceCursor(20);
  EXPECT_FALSE(editor.PickPaletteEntry(100));
  editor.SetLanguage(HmiEditorModel::kBuiltIn);
  EXPECT_FALSE(editor.PickPaletteEntry(0));
  // -1 means that no phone page holds a glyph; otherwise the result is the index of the page that
  // does.
  EXPECT_EQ(editor.CheckPhonePages(), -1);

  // A glyph pair in line 3 of a phone page blocks OK and makes that page current.
  Put(0, {243});
  Put(50, {254, 5});
  Open();
  // Another page is made current first, so that the jump back to page 0 can be seen.
  editor.SelectPage(2);
  EXPECT_EQ(editor.CheckPhonePages(), 0);
  EXPECT_EQ(editor.CurrentIndex(), 0);
  EXPECT_EQ(editor.PageNumber(0), 1);
}

// The user glyphs belong to the program and not to a page, so they can be edited and applied when
// there is no page, while each page action is refused without marking an edit.
TEST_F(HmiEditorModelTest, testWithoutPagesOnlyTheUserGlyphsChange) {
  Open();
  EXPECT_FALSE(editor.HasPages());
  EXPECT_FALSE(editor.TypeCharacter('A'));
  EXPECT_FALSE(editor.ClearPage());
  EXPECT_FALSE(editor.SetDisplay(false));
  EXPECT_FALSE(editor.Modified());
  HmiEditorModel::UserGlyphs glyphs{};
  glyphs[2][0] = 0x80;
  editor.SetUserGlyphs(glyphs);
  EXPECT_TRUE(editor.Modified());
  lists->Apply();
  EXPECT_EQ(program.m_aUserGlyphs[2][0], 0x80);
}

TEST_F(HmiEditorModelTest, testLoadApplyAndBadPairs) {
  CHMI& hmi = Page("H02");
  hmi.m_nMode = 1;
  // Code 99 of the user glyph pair is out of range, so both of its cells show blank. The built-in
  // pair behind it is drawn as usual.
  Put(0, {'H', 'i', 254, 99, 255, 3});
  Open();
  EXPECT_EQ(GlyphText(editor.Current().glyph).substr(0, 6), "Hi  G?") << "a user glyph number outside 5..64 shows blank";
  EXPECT_FALSE(editor.Display());
  EXPECT_TRUE(editor.SetDisplay(true));
  EXPECT_FALSE(editor.Modified()) << "the display mode is no edit the close question asks about";
  editor.PlaceCursor(8);
  editor.TypeCharacter('K');
  lists->Apply();
  // Mode 0 is display on and 1 is off. The mode is written back although it did not count as an
  // edit.
  EXPECT_EQ(hmi.m_nMode, 0);
  EXPECT_EQ(hmi.m_szText[8], 'K');
  // Apply stores the glyph numbers beside the bytes: a character is its byte plus 247, and cell 4
  // holds the glyph of a built-in pair's first cell.
  EXPECT_EQ(hmi.m_anItems[8], 'K' + 247);
  EXPECT_EQ(hmi.m_anItems[4], 1216);
}

TEST_F(HmiEditorModelTest, testBlockListOrderAndParameterRows) {
  Add<CItemBase>(2, "I03");
  Timer("B005", 2, 7);
  Timer("B002", 1, 0);
  Add<CItemBase>(2, "I01");
  Add<CAQ>(38, "AQ01");
  Add<CItemBase>(CHMI::kType, "H01");
  Open();
  std::vector<std::string> rows;
  for (const auto& row : lists->BlockRows()) rows.push_back(row.text);
  // Blocks were added out of order. The list puts the inputs first, then the B blocks, then the
  // outputs, each sorted by name, and leaves the HMI page itself out.
  EXPECT_EQ(rows, (std::vector<std::string>{"I01", "I03", "B002 " + LoadString(61535), "B005 " + LoadString(62324), "AQ01"}));
  lists->SelectBlock(3);
  EXPECT_TRUE(lists->ParamRows().empty()) << "a timer in coil mode has no values";
  lists->SelectBlock(2);
  EXPECT_EQ(lists->ParamRows(), (std::vector<std::string>{LoadString(62500), LoadString(62501), LoadString(62502)}));
  // The rows are 0 to 2, so row 3 is past the end and the click is refused.
  EXPECT_FALSE(lists->ClickParameter(3));
}

TEST_F(HmiEditorModelTest, testValueFieldsAndLines) {
  Page("H01");
  auto& timer = Timer("B001", 0x1A, 0);
  Counter("B002", 3, 1);
  Counter("B003", 4, 7);
  Add<CAT>(37, "AT02");
  (void)timer;
  Put(16, {242, 'C', '0', '3', '#', '#'});
  Put(32, {'x', 242, 'D', '0', '1', '#', '#'});
  Open();

  // A timer field takes five cells, 20 to 24. A line holds one field here, so the counter field at
  // 16 is removed.
  ASSERT_TRUE(Click("B001", 0, 20));
  EXPECT_EQ(Cells(16, 16), Line({' ', ' ', ' ', ' ', 242, 'T', '1', 'A', '#'})) << "the other field of the line went";
  EXPECT_EQ(GlyphText(editor.Current().glyph).substr(20, 5), "#T1A#");
  EXPECT_FALSE(editor.ItemLine());
  // Cell 28 is column 12, and 12 + 5 is more than 16.
  EXPECT_FALSE(Click("B001", 0, 28)) << "a field that does not fit its line";

  // A current-value line replaces its whole line, fields and all.
  ASSERT_TRUE(Click("B002", 2, 37));
  EXPECT_EQ(Cells(32, 16), Line({241, 'C', '0', '3', ' ', '1'}));
  EXPECT_TRUE(editor.ItemLine());
  EXPECT_EQ(GlyphText(editor.Current().glyph).substr(32, 16), " C03=######     ");

  // The 1 kHz comparing counter: field of 4 cells, parameter lines 1 to 3.
  for (int row = 1; row <= 3; ++row) {
    // The three parameter rows use code 240 and carry their row number as the last digit. Each
    // click replaces the line left by the one before.
    ASSERT_TRUE(Click("B003", row, 48));
    EXPECT_EQ(Cells(48, 6), (HmiEditorModelBytes{240, 'C', '0', '4', ' ', '0' + row}));
  }
  ASSERT_TRUE(Click("B003", 0, 2));
  EXPECT_EQ(Cells(2, 5), (HmiEditorModelBytes{242, 'C', '0', '4', ' '}));
  // The temperature field has all seven cells.
  ASSERT_TRUE(Click("AT02", 0, 7));
  EXPECT_EQ(Cells(7, 7), (HmiEditorModelBytes{242, 'W', '0', '2', '#', '#', '#'}));
  EXPECT_EQ(Cells(2, 4), (HmiEditorModelBytes{' ', ' ', ' ', ' '})) << "one field to a line";
  // Typing into its last cell removes the whole field.
  editor.PlaceCursor(13);
  editor.TypeCharacter('q');
  EXPECT_EQ(Cells(7, 7), (HmiEditorModelBytes{' ', ' ', ' ', ' ', ' ', ' ', 'q'}));
}

TEST_F(HmiEditorModelTest, testACountersFieldTakesTheCellsItsPageIsReadWith) {
  // Counter 5: B002 drives it in coil mode, B003 compares at 1 kHz. Counter 6:
  // B004 counts up, B005 compares at 1 kHz; the page shows B004 for it.
  Page("H01");
  Counter("B002", 5, 8);
  Counter("B003", 5, 7);
  Counter("B004", 6, 1);
  Counter("B005", 6, 7);
  Open();
  // Four cells from column 12 end exactly at the line's end, so this click works only if the width
  // is taken from the 1 kHz counter and not as six.
  ASSERT_TRUE(Click("B003", 0, 12));
  EXPECT_EQ(Cells(12, 4), (HmiEditorModelBytes{242, 'C', '0', '5'}));
  // The clicked block is B005, but the field gets the six cells of B004, because that is how the
  // page will be read for counter 6.
  ASSERT_TRUE(Click("B005", 0, 16));
  EXPECT_EQ(Cells(16, 6), (HmiEditorModelBytes{242, 'C', '0', '6', '#', '#'}));
  EXPECT_FALSE(Click("B005", 0, 44)) << "six cells do not fit from column 12";
  std::vector<std::pair<int, int>> fields;
  // Reads the page back with the editor's own width rule. The widths found must be those the
  // clicks wrote, or the walker would cut a field or run into the next one.
  HmiPageWalker walker(editor.Current().page, editor.Variant(), editor.WidthHook());
  while (const auto item = walker.Next()) {
    if (item->kind == HmiItemKind::ValueField) fields.emplace_back(item->cell, item->fullWidth);
  }
  EXPECT_EQ(fields, (std::vector<std::pair<int, int>>{{12, 4}, {16, 6}}));
}

TEST_F(HmiEditorModelTest, testClockLinesAndPhoneLine) {
  Page("H01");
  auto& rtc = Add<CRTC>(CRTC::kType, "B001");
  rtc.m_nRtcNo = 2;
  Open();
  ASSERT_TRUE(Click("B001", 0, 0));
  ASSERT_TRUE(Click("B001", 0, 20));
  for (int line = 1; line <= 3; ++line)
    EXPECT_EQ(Cells(16 * line, 6), (HmiEditorModelBytes{240, 'R', '0', '2', ' ', '0' + line})) << line;
  EXPECT_EQ(Cells(0, 16), Line({})) << "the clock's lines elsewhere went";
  EXPECT_FALSE(Click("B001", 0, 32)) << "three lines do not fit from line 3";
  // Typing into one clock line removes all three.
  editor.PlaceCursor(40);
  editor.TypeCharacter('a');
  EXPECT_EQ(Cells(16, 48), [] {
    HmiEditorModelBytes page(48, ' ');
    // The compared range starts at cell 16, so cell 40 is index 24.
    page[24] = 'a';
    return page;
  }());
  // The phone number's line takes no value items.
  editor.SetPhonePage(true);
  EXPECT_FALSE(Click("B001", 1, 3));
  EXPECT_TRUE(Click("B001", 1, 16));
}

TEST_F(HmiEditorModelTest, testFieldsBesideGlyphPairs) {
  Page("H01");
  Timer("B001", 1, 0);
  // A field from the second byte of one pair to the first byte of another.
  Put(0, {255, 4, ' ', ' ', ' ', 254, 6});
  Open();
  // The field covers cells 1 to 5 and so overwrites one half of each pair. The halves left at
  // cells 0 and 6 must be blanked, as they would otherwise stand for a broken glyph.
  ASSERT_TRUE(Click("B001", 0, 1));
  EXPECT_EQ(Cells(0, 8), (HmiEditorModelBytes{' ', 242, 'T', '0', '1', '#', ' ', ' '}));
  EXPECT_EQ(Glyph(0), 279);
  EXPECT_EQ(Glyph(6), 279);
}

TEST_F(HmiEditorModelTest, testSelectItemAtCursor) {
  Page("H01");
  Timer("B001", 1, 0);
  // A flash timer has two numbers, here 3 and 4, so a field naming T04 leads to the same block but
  // to its second parameter.
  Timer("B004", 3, 6).m_nTimerNo2 = 4;
  Counter("B002", 5, 1);
  Put(0, {242, 'T', '0', '1', '#', ' ', 242, 'T', '0', '4', '#'});
  Put(16, {240, 'C', '0', '5', ' ', '1'});
  Put(32, {242, 'T', 'G', '1', '#'});
  Open();
  editor.PlaceCursor(2);
  // Rows are sorted by name: B001 is 0, B002 is 1 and B004 is 2, although B004 was added before
  // B002.
  EXPECT_EQ(lists->BlockSel(), 0);
  EXPECT_EQ(lists->ParamSel(), 0);
  editor.PlaceCursor(9);
  EXPECT_EQ(lists->BlockSel(), 2) << "the second number of a flash timer";
  EXPECT_EQ(lists->ParamSel(), 1);
  editor.PlaceCursor(20);
  EXPECT_EQ(lists->BlockSel(), 1);
  EXPECT_EQ(lists->ParamSel(), 1) << "the preset row of a counter";
  EXPECT_TRUE(editor.ItemLine());
  editor.PlaceCursor(33);
  EXPECT_EQ(lists->BlockSel(), -1) << "a number that is no hex digit names no block";
  EXPECT_TRUE(lists->ParamRows().empty());
  EXPECT_EQ(FbdHmiItemLists::DigitValue('a'), 10);
  EXPECT_EQ(FbdHmiItemLists::DigitValue('G'), -1);
}

// Both editors, the FBD one here and the ladder one over a ladder program:
// a glyph picked in the last column writes nothing, clears the pair it would
// cut, moves the cursor on and counts as an edit.
TEST_F(HmiEditorModelTest, testAGlyphPickedInTheLastColumnActsAlikeInBothEditors) {
  Page("H01");
  struct Case {
    int palette;
    HmiEditorModelBytes before;  // columns 14 and 15
  };
  // Each palette is tried over blanks and over a pair of the other kind, since the pair in columns
  // 14 and 15 must go whichever mark it has.
  for (const Case& c : {Case{HmiEditorModel::kBuiltIn, {' ', ' '}}, Case{HmiEditorModel::kUserGlyphs, {' ', ' '}},
                        Case{HmiEditorModel::kBuiltIn, {254, 8}}, Case{HmiEditorModel::kUserGlyphs, {255, 4}}}) {
    SCOPED_TRACE(testing::Message() << "palette " << c.palette << ", column 14 holds " << c.before[0]);
    Put(14, c.before);
    Open();
    CLADProgram ladderProgram(ShippedCatalogueDir());
    ladderProgram.m_nGeneration = 0;
    // Gives the ladder's screen the same two bytes as the FBD page, before its editor opens and
    // reads them.
    std::copy(c.before.begin(), c.before.end(), ladderProgram.m_hmiScreens[0].begin() + 14);
    LadHmiEditorModel ladder(ladderProgram, "HALM");
    ladder.Open(LadHmiOpenRequest::OfProgram(ladderProgram));

    editor.SetLanguage(c.palette);
    ladder.SetPaletteMode(c.palette);
    editor.PlaceCursor(15);
    ladder.PlaceCursor(15);
    // The pick reports success although it writes no glyph, because it moves the cursor and counts
    // as an edit.
    EXPECT_TRUE(editor.PickPaletteEntry(3));
    EXPECT_TRUE(ladder.PickPaletteEntry(3));
    EXPECT_EQ(Cells(14, 2), (HmiEditorModelBytes{' ', ' '}));
    EXPECT_EQ((HmiEditorModelBytes{ladder.CurrentCells().At(14), ladder.CurrentCells().At(15)}),
              (HmiEditorModelBytes{' ', ' '}));
    EXPECT_EQ((HmiEditorModelBytes{editor.Cursor(), editor.Modified()}), (HmiEditorModelBytes{16, 1}));
    EXPECT_EQ((HmiEditorModelBytes{ladder.Cursor(), ladder.Modified()}), (HmiEditorModelBytes{16, 1}));
  }
}

// The ladder editor over the shared core: an inline field that takes the
// place of a row field leaves nothing of the row's picture in the preview.
TEST(LadHmiEditorCoreTest, testAFieldOverARowFieldLeavesNoPictureBehind) {
  CLADProgram program(ShippedCatalogueDir());
  program.m_nGeneration = 0;
  // The length is given explicitly: one code byte and three characters. The row field occupies
  // cells 16 to 19, and its value is drawn to the right of them.
  const std::string row("\xF1M01", 4);
  std::copy(row.begin(), row.end(), program.m_hmiScreens[1].begin() + 16);
  LadHmiEditorModel ladder(program, "HALM");
  ladder.Open(LadHmiOpenRequest::OfProgram(program));
  const auto glyphs = [&](int first, int count) {
    return GlyphText(std::span<const int>(ladder.CurrentGlyphs()).subspan(static_cast<std::size_t>(first),
                                                                          static_cast<std::size_t>(count)));
  };
  ASSERT_NE(glyphs(20, 4), "    ") << "the row's value stands right of its four bytes";
  ladder.PlaceCursor(16 + 8);
  ASSERT_TRUE(ladder.ChooseEntry(LadHmiEditorModel::kMarkers, 1));  // M01 inline
  // The inline field takes cells 24 to 27, and the row field's four bytes in the same line are
  // gone.
  EXPECT_EQ(std::string(ladder.CurrentCells().bytes.begin() + 16, ladder.CurrentCells().bytes.begin() + 32),
            std::string("        \xF2M01    ", 16));
  // The value drawn in cells 20 to 23 had no bytes of its own, so clearing the bytes alone would
  // leave its glyphs standing.
  EXPECT_EQ(glyphs(16, 8), "        ");
  EXPECT_EQ(ladder.Cursor(), 16 + 12);
}

TEST_F(HmiEditorModelTest, testGeometry) {
  using namespace HmiEditorGeometry;
  EXPECT_EQ(HitPreview({12 + 12 * 5, 60 + 20 * 2}), 37);
  EXPECT_EQ(HitPreview({22, 60}), -1) << "between cells";
  EXPECT_EQ(HitPalette({10 + 12 * 35 + 10, 305}, 0), 35) << "a character entry is hit one pixel wider";
  // Lines hold 36 characters, and five full ones plus 35 make 215 entries, so the 36th place of
  // the last line is empty.
  EXPECT_EQ(HitPalette({10 + 12 * 35, 305 + 19 * 5}, 0), -1) << "the last line holds 35";
  // Glyph entries stand 20 to a line, 22 pixels apart: 4 * 20 + 4 = 84 is the last one, and the
  // place after it hits nothing.
  EXPECT_EQ(HitPalette({15 + 22 * 4, 305 + 22 * 4}, 1), 84);
  EXPECT_EQ(HitPalette({15 + 22 * 5, 305 + 22 * 4}, 1), -1);
  EXPECT_EQ(CursorBar(17), Rect::fromSize(24, 96, 8, 2));
}

}  // namespace
}  // namespace qm::tests
