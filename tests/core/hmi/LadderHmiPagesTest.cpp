/*
 * Checks how ladder HMI pages turn into glyphs and how fields are written into page bytes. The
 * rendering tests put block records and raw page bytes straight into a CLADProgram, render, and
 * compare the glyphs as text. The writer tests place fields on an HmiPage, then read back its
 * bytes and the returned cursor. A page is four rows of 16 cells, and a counter field's width
 * depends on the counter's current mode, so records have to be set before a field is rendered or
 * placed.
 */
#include "HmiGlyphText.h"

#include <core/hmi/LadderHmiPage.h>
#include <core/hmi/HmiPageWriter.h>
#include <core/hmi/LadderHmiWriter.h>
#include <core/hmi/LadderValueGlyphs.h>
#include <core/hmi/RenderHmiPages.h>
#include <core/model/CLADProgram.h>
#include <core/model/CounterIntervalByte.h>
#include <core/panel/PanelGlyphs.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace qm::tests {
namespace {

class LadderHmiPagesTest : public ::testing::Test {
protected:
  void Record(std::span<std::uint8_t> record, std::initializer_list<std::pair<int, int>> bytes) {
    for (const auto& [k, v] : bytes) record[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(v);
  }
  /// Bytes into page n from a cell; a string's characters as bytes.
  void Put(int page, int cell, std::initializer_list<int> bytes) {
    // Pages count from 1 here, whereas HmiGlyphGrid::Page counts from 0. Cells run through the
    // whole page, so row r starts at cell 16 * r.
    for (const int b : bytes) program.m_hmiScreens[static_cast<std::size_t>(page)][static_cast<std::size_t>(cell++)] =
        static_cast<std::uint8_t>(b);
  }
  std::string Format(char letter, int number, int item, int count) {
    // The buffer starts at zero so that a glyph written beyond count shows up in the loop below.
    std::array<int, kLadderValueGlyphs> out;
    out.fill(0);
    if (!FormatBlockValueGlyphs(program, letter, number, item, out)) return "untouched";
    for (int k = count; k < kLadderValueGlyphs; ++k) {
      if (out[static_cast<std::size_t>(k)] != 0) return "wrote past its width";
    }
    return GlyphText(std::span<const int>(out).first(static_cast<std::size_t>(count)));
  }
  /// Row r of page n of a freshly rendered grid.
  std::string Row(int page, int row) {
    HmiGlyphGrid grid;
    RenderHmiPages(program, grid);
    return GlyphText(std::span<const int>(grid.Page(page - 1)).subspan(static_cast<std::size_t>(16 * row), 16));
  }

  CLADProgram program{ShippedCatalogueDir()};
};

TEST_F(LadderHmiPagesTest, testBlockValueGlyphsByLetterAndRecord) {
  Record(program.m_timerParams.Record(1), {{1, 0x12}, {2, 0x12}, {3, 0x34}});
  // A high nibble of A in byte 2 makes the value a reference: byte 3 picks the kind (3 gives DR,
  // 0x0B F, 0x0C CV, 9 NI) and byte 6 holds the number.
  Record(program.m_timerParams.Record(2), {{2, 0xA0}, {3, 0x03}, {6, 0x05}});
  Record(program.m_timerParams.Record(3), {{2, 0xB5}});
  Record(program.m_timerParams.Record(4), {{2, 0x9F}, {3, 0xFF}});  // nibbles above 9
  // The mode is the high nibble of byte 1. Mode 3 takes its six digits from bytes 2, 3 and 8, here
  // 00 12 34.
  Record(program.m_counterParams.Record(1), {{1, 0x30}, {2, 0x00}, {3, 0x12}, {8, 0x34}});
  // Mode 8 holds three values: item 2 reads bytes 2, 3 and 6 (01 23 45), item 3 reads bytes 4, 5
  // and 7 (98 76 54), and item 1 is the reference marked in bytes 8 and 9.
  Record(program.m_counterParams.Record(2), {{1, 0x80}, {2, 0x01}, {3, 0x23}, {6, 0x45}, {4, 0x98}, {5, 0x76},
                                             {7, 0x54}, {8, 0xA0}, {9, 0x03}});
  program.m_counterParams.bytes[CounterIntervalThirdAt(2)] = 0x07;
  // Item 1 takes its high digits from byte 6 and its low digits from byte 4, giving 1234. Item 2
  // is the reference in bytes 7 and 5, and item 3 reads bytes 2 and 3 in order.
  Record(program.m_compareParams.Record(1), {{1, 0x10}, {6, 0x12}, {4, 0x34}, {7, 0xF8}, {5, 0x0A}, {2, 0x05},
                                             {3, 0x00}});
  Record(program.m_compareParams.Record(2), {{6, 0xC0}});
  // Byte 1 decides the first glyph: 0x10 gives a minus sign, 0x00 a blank, and 0x80 turns the
  // value into a DR reference numbered by byte 2.
  Record(program.m_drParams.Record(1), {{1, 0x10}, {2, 0x00}, {3, 0x42}});
  Record(program.m_drParams.Record(2), {{1, 0x00}, {2, 0x00}, {3, 0x42}});
  Record(program.m_drParams.Record(3), {{1, 0x80}, {2, 0x11}});
  Record(program.m_drParams.Record(4), {{1, 0xF1}, {2, 0x03}, {3, 0x00}});  // F03
  Record(program.m_drParams.Record(5), {{1, 0xFF}, {2, 0x02}, {3, 0x00}});  // NQ02
  Record(program.m_timerParams.Record(5), {{2, 0xA0}, {3, 0x0B}, {6, 0x03}});  // F03
  Record(program.m_timerParams.Record(6), {{2, 0xA0}, {3, 0x0C}, {6, 0x02}});  // CV02
  Record(program.m_timerParams.Record(7), {{2, 0xA0}, {3, 0x09}, {6, 0x01}});  // NI01
  // The bytes read 250. The editor test further down leaves register 207 alone and gets 02.50V
  // from this same record.
  Record(program.m_aqParams.Record(1), {{1, 0x00}, {2, 0x02}, {3, 0x50}});
  program.m_dataRegisterValues[207][0] = 1;  // AQ01 in output mode 2
  // Weekdays count from 0 for SU, so 1 and 5 print MO and FR. Mode 3 prints bytes 2 to 7 in
  // storage order; mode 4 takes its weekday from byte 3, then bytes 4, 5 and 7.
  Record(program.m_rtcParams.Record(1), {{1, 0x10}, {2, 0x01}, {3, 0x05}, {4, 0x08}, {5, 0x30}, {6, 0x17}, {7, 0x45}});
  Record(program.m_rtcParams.Record(2), {{1, 0x30}, {2, 0x26}, {3, 0x27}, {4, 0x12}, {5, 0x24}, {6, 0x01}, {7, 0x02}});
  Record(program.m_rtcParams.Record(3), {{1, 0x40}, {3, 0x06}, {4, 0x07}, {5, 0x15}, {7, 0x20}});
  Record(program.m_rtcParams.Record(4), {{1, 0x50}});
  struct Case {
    char letter;
    int number, item, count;
    const char* glyphs;
  };
  // clang-format off
  const Case cases[] = {
      {'T', 1, 1, 4, "1234"},
      {'T', 2, 1, 4, "DR05"},
      {'T', 3, 1, 4, " T05"},
      {'T', 4, 1, 4, "9151"},          // BCD nibbles above 9 each printed as a number: 9, 15, 15, 15
      {'C', 1, 1, 6, "001234"},        // mode 3, any item
      {'C', 2, 1, 4, "DR07"},          // mode 8, item 1: the interval byte at offset 350
      {'C', 2, 2, 6, "012345"},
      {'C', 2, 3, 6, "987654"},
      {'C', 2, 4, 0, "untouched"},
      {'G', 1, 1, 4, "1234"},
      {'G', 1, 2, 4, "DR0A"},
      {'G', 1, 3, 4, "0500"},
      {'G', 2, 1, 4, "    "},          // 0xC0: no value
      {'D', 1, 1, 6, "-00042"},
      {'D', 2, 1, 6, " 00042"},
      {'D', 3, 1, 6, "DR11  "},
      {'D', 4, 1, 6, " F03  "},
      {'D', 5, 1, 6, "NQ02  "},
      {'T', 5, 1, 4, " F03"},
      {'T', 6, 1, 4, "CV02"},
      {'T', 7, 1, 4, "NI01"},
      {'O', 1, 2, 6, "1000mA"},        // 250 x 4 in a current mode
      {'R', 1, 1, 12, "MOFR08301745"}, // weekly: two weekdays, on and off times
      {'R', 2, 1, 12, "262712240102"}, // dates
      {'R', 3, 1, 8, "SA071520"},
      {'R', 4, 1, 0, "untouched"},     // mode 5
      {'T', 32, 1, 0, "untouched"},    // out of the table
      {'D', 241, 1, 0, "untouched"},
      {'Q', 1, 1, 0, "untouched"},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(Format(c.letter, c.number, c.item, c.count), c.glyphs) << c.letter << c.number << " item " << c.item;
  }
}

// Reads rows of mixed content through a full render. Markers 240 and 241 own their row, 240
// showing the stored value and 241 placeholders. Markers 242 and 244 are the inline counterparts,
// for placeholders and stored value, and what follows such a field stays ordinary text, as x and z
// show.
TEST_F(LadderHmiPagesTest, testGridRendersRowsFieldsAndPairs) {
  Record(program.m_timerParams.Record(1), {{1, 0x12}, {2, 0x12}, {3, 0x34}});
  Record(program.m_timerParams.Record(0x0A), {{1, 0x13}});
  Record(program.m_rtcParams.Record(2), {{1, 0x10}, {2, 0x01}, {3, 0x05}, {4, 0x08}, {5, 0x30}, {6, 0x17}, {7, 0x45}});
  Record(program.m_compareParams.Record(1), {{1, 0x10}, {6, 0x12}, {4, 0x34}});
  Put(1, 0, {241, 'T', '0', '1', ' ', '1'});
  Put(1, 16, {240, 'T', '0', '1', ' ', '1'});
  Put(1, 32, {242, 'T', '0', 'A', '#', 'x', 254, 5, 255, 86, 242, 'G', '0', '1', 'y'});
  Put(1, 48, {240, 'G', '0', '1', ' ', '1'});
  Put(2, 0, {240, 'R', '0', '2', ' ', '1'});
  Put(2, 48, {'E', 'N', 'D'});
  Put(3, 16, {243, '1', '2', '3'});
  Put(3, 32, {244, 'T', '0', '1', '#', 'z'});
  Put(3, 48, {240, 'Q', '0', '1', ' ', '1'});
  struct Case {
    int page, row;
    const char* text;
  };
  // clang-format off
  const Case cases[] = {
      {1, 0, " T01=###.#Sec   "},  // time base 2: the point before the last placeholder
      {1, 1, " T01=123.4Sec   "},
      {1, 2, "#T0A#xU?G? G01y "},  // T0A five cells; pairs; 242 G is no field: its bytes are characters
      {1, 3, " G01=12.34V     "},  // the printout marks no x or y
      {2, 0, " R02=MO-FR      "},  // a clock field owns rows 0..2
      {2, 1, "     08:30ON    "},
      {2, 2, "     17:45OFF   "},
      {2, 3, "END             "},
      {3, 1, " 123            "},  // a phone row leaves its marker cell
      {3, 2, "123.4z          "},  // a preset field of five cells
      {3, 3, " Q01=           "},  // a letter without a rule keeps its label
      {4, 0, "                "},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(Row(c.page, c.row), c.text) << "H" << c.page << " row " << c.row;
  HmiGlyphGrid grid;
  RenderHmiPages(program, grid);
  // Cells 38 to 41 are row 2, columns 6 to 9. The second cell of the user pair holds 0 although
  // its page byte is 5, while the built-in pair keeps its 86.
  EXPECT_EQ(grid.Page(0)[38], PanelGlyph::kWideUser);
  EXPECT_EQ(grid.Page(0)[39], 0);
  EXPECT_EQ(grid.Page(0)[40], PanelGlyph::kWideBuiltIn);
  EXPECT_EQ(grid.Page(0)[41], 86);
}

// Draws the same pages through two paths: Row uses the printout grid, editorRow uses
// RenderHmiPageCells. Both read the same records, so a difference between the two columns comes
// from the layout, such as D02 against DR02.
TEST_F(LadderHmiPagesTest, testThePrintoutAndTheEditorEachLayOutTheirRowItems) {
  Record(program.m_drParams.Record(2), {{1, 0x00}, {2, 0x00}, {3, 0x42}});
  Record(program.m_aqParams.Record(1), {{1, 0x00}, {2, 0x02}, {3, 0x50}});
  Record(program.m_compareParams.Record(1), {{1, 0x10}, {6, 0x12}, {4, 0x34}});
  Record(program.m_counterParams.Record(2), {{1, 0x80}, {8, 0xA0}, {9, 0x03}});
  program.m_counterParams.bytes[CounterIntervalThirdAt(2)] = 0x07;
  Put(6, 0, {240, 'D', '0', '2', ' ', '1'});
  Put(6, 16, {241, 'D', '0', '2', ' ', '1'});
  Put(6, 32, {240, 'O', '0', '1', ' ', '1'});
  Put(6, 48, {240, 'G', '0', '1', ' ', '1'});
  Put(7, 0, {241, 'O', '0', '1', ' ', '1'});
  Put(7, 16, {241, 'W', '0', '1', ' ', '1'});
  Put(7, 32, {241, 'A', '0', '1', ' ', '1'});
  Put(7, 48, {240, 'C', '0', '2', ' ', '1'});
  const auto editorRow = [this](int page, int row) {
    std::array<int, HmiPage::kCells> glyphs;
    // 279 is the glyph GetCharGlyph returns for byte 0, so each cell starts out blank.
    glyphs.fill(279);
    RenderHmiPageCells(program, LadderHmiPageOf(program, page), glyphs,
                       [this](std::uint8_t byte) { return GetCharGlyph(program, byte); });
    return GlyphText(std::span<const int>(glyphs).subspan(static_cast<std::size_t>(16 * row), 16));
  };
  struct Case {
    int page, row;
    const char* printed;
    const char* editor;
  };
  // clang-format off
  const Case cases[] = {
      {6, 0, " D02= 00042     ", " DR02= 00042    "},
      {6, 1, " D02=######     ", " DR02=######    "},
      {6, 2, " O01=           ", " AQ01=02.50V    "},  // printed: the label alone
      {6, 3, " G01=12.34V     ", " G01=12.34V x   "},
      {7, 0, " O01=           ", " AQ01=##.##V    "},
      {7, 1, " W01=           ", " AT01=#####.#@C "},
      {7, 2, " A01=#.##V      ", " A01=##.##V     "},
      {7, 3, " C02=DR 07Sec   ", " C02=DR07 Sec   "},  // mode 8, item 1: a reference
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(Row(c.page, c.row), c.printed) << "H" << c.page << " row " << c.row;
    EXPECT_EQ(editorRow(c.page, c.row), c.editor) << "H" << c.page << " row " << c.row;
  }
}

// The width follows the counter's mode, not the page bytes. The rendered text is the same in both
// modes because the two # bytes look like placeholders, so the walker is asked for the width
// directly.
TEST_F(LadderHmiPagesTest, testCounterExtentFollowsItsCurrentMode) {
  Put(1, 0, {242, 'C', '0', '1', '#', '#', 'k'});
  Record(program.m_counterParams.Record(1), {{1, 0x80}});
  EXPECT_EQ(Row(1, 0), "#C01##k         ") << "mode 8: four cells, then characters";
  Record(program.m_counterParams.Record(1), {{1, 0x00}});
  EXPECT_EQ(Row(1, 0), "#C01##k         ") << "mode 0: six cells";
  const HmiPage page = LadderHmiPageOf(program, 1);
  const HmiPageWalker::WidthHook hook = LadderHmiWidthHook(program);
  EXPECT_EQ(HmiPageWalker(page, kLadderHmiPage, hook).ItemAt(0).width, 6);
  // The hook was made before this change and still yields the new width, so it looks the mode up
  // when asked.
  Record(program.m_counterParams.Record(1), {{1, 0x80}});
  EXPECT_EQ(HmiPageWalker(page, kLadderHmiPage, hook).ItemAt(0).width, 4);
}

TEST_F(LadderHmiPagesTest, testFieldsStayInsideTheirRowAndThePage) {
  // A field cut by the row end, a pair in column 15 and a clock field on the
  // last row of the last page write nothing into the next row or past the page.
  Put(1, 12, {242, 'D', '0', '1'});
  Put(1, 16, {'a', 'b'});
  // Cell 31 is column 15 of row 1, and its partner would be cell 32, which holds the c of the next
  // row. The marker comes out blank and the c survives.
  Put(1, 31, {255});
  Put(1, 32, {'c'});
  Record(program.m_rtcParams.Record(1), {{1, 0x10}});
  Put(31, 48, {240, 'R', '0', '1', ' ', '1'});
  // Block numbers on a page are two hex digits, so 20 is 32 and F1 is 241. The q disappears
  // because a row field owns its whole row.
  Put(5, 0, {240, 'T', '2', '0', ' ', '1', 'q'});  // T32: out of the table
  Put(5, 16, {244, 'D', 'F', '1', ' ', '1'});      // DR241
  // D is drawn as DR, one glyph more than its byte, so cells 12 to 15 are used up before the final
  // 1 of the number.
  EXPECT_EQ(Row(1, 0), "            #DR0");
  EXPECT_EQ(Row(1, 1), "ab" + std::string(14, ' '));
  EXPECT_EQ(Row(1, 2), "c               ");
  EXPECT_EQ(Row(31, 3), " R01=SU-SU      ");
  EXPECT_EQ(Row(5, 0), " T20=           ") << "time base 0 shows no placeholders";
  EXPECT_EQ(Row(5, 1), "######          ");
}

// Draws a single field into a grid. The last argument counts pages from 0, so 1 is the page that
// Put calls 2. Time base 1 puts the point before the last two digits: 0500 reads 05.00.
TEST_F(LadderHmiPagesTest, testFieldGlyphsRenderOneFieldAtItsCell) {
  Record(program.m_timerParams.Record(1), {{1, 0x11}, {2, 0x05}, {3, 0x00}});
  Put(2, 16, {240, 'T', '0', '1', ' ', '1'});
  HmiGlyphGrid grid;
  RenderHmiPageGlyphs(program, grid, 'T', 1, 1, 16, 1);
  EXPECT_EQ(GlyphText(std::span<const int>(grid.Page(1)).subspan(16, 16)), " T01=05.00Sec   ");
  EXPECT_EQ(GlyphText(std::span<const int>(grid.Page(1)).first(16)), "                ");
  // Not a marker: nothing.
  RenderHmiPageGlyphs(program, grid, 'T', 1, 1, 20, 1);
  // Index 30 is the last page, so 31 lies past the end, and the row drawn earlier has to stay as
  // it was.
  RenderHmiPageGlyphs(program, grid, 'T', 1, 1, 16, 31);
  EXPECT_EQ(GlyphText(std::span<const int>(grid.Page(1)).subspan(16, 16)), " T01=05.00Sec   ");
  EXPECT_EQ(GetCharGlyph(program, 'A'), 312);
  EXPECT_EQ(GetCharGlyph(program, 0), 279);
  EXPECT_EQ(GetCharGlyph(program, 244 + 256), 471);
}

/// A page's bytes as text: blanks as '.', marker bytes as their first letters.
std::string Bytes(const HmiPage& page, int from, int count) {
  std::string text;
  for (int k = from; k < from + count; ++k) {
    // Spaces become dots so that expected strings show them. A real dot or a capital P in the page
    // would look just like a blank or a 240, so keep such bytes out of the tested text.
    const int b = page.At(k);
    text += b == 32 ? '.' : b == 240 ? 'P' : b == 241 ? 'V' : b == 242 ? 'F' : b == 244 ? 'S' : b == 255 ? 'W'
          : b == 243 ? 'H' : b < 32 || b > 126 ? '?' : static_cast<char>(b);
  }
  return text;
}

// A successful write returns the cell where the next row starts, with row 3 wrapping to 0. A
// refused one returns -1 and leaves the page as it was, for example a clock on row 2, which has
// two rows left and needs three.
TEST_F(LadderHmiPagesTest, testWriterPlacesRowFormsAndTheThreeRowClock) {
  HmiPage page;
  EXPECT_EQ(WriteLadderRowField(page, 1, 240, 'R', 2, 1), 0) << "the cursor wraps after row 3";
  EXPECT_EQ(Bytes(page, 16, 48), "PR02.1..........PR02.2..........PR02.3..........");
  const HmiPage before = page;
  EXPECT_EQ(WriteLadderRowField(page, 2, 240, 'R', 2, 1), -1);
  EXPECT_EQ(WriteLadderRowField(page, 0, 241, 'G', 1, 1), -1) << "no current-value row for comparators";
  EXPECT_EQ(page, before);
  // A row form on a clock row clears the whole clock field.
  EXPECT_EQ(WriteLadderRowField(page, 2, 241, 'A', 3, 1), 48);
  EXPECT_EQ(Bytes(page, 0, 64), std::string(32, '.') + "VA03............" + std::string(16, '.'));
  EXPECT_EQ(WriteLadderRowField(page, 3, 240, 'G', 0x1F, 3), 0);
  EXPECT_EQ(Bytes(page, 48, 16), "PG1F.3..........");
  EXPECT_EQ(WriteLadderRowField(page, 0, 241, 'M', 0x7F, 1), 16);
  EXPECT_EQ(Bytes(page, 0, 16), "VM7F............");
}

// An inline write returns the cell after the field, which must end within its row. The five timer
// cells starting at column 11 end at 15; from column 12 they would need cell 16, so the result is
// -1.
TEST_F(LadderHmiPagesTest, testWriterPlacesOneInlineFieldPerRowInsideIt) {
  HmiPage page;
  EXPECT_EQ(WriteLadderInlineField(page, program, 11, 242, 'T', 0x0A, 1), 16);
  EXPECT_EQ(Bytes(page, 0, 16), "...........FT0A#");
  EXPECT_EQ(WriteLadderInlineField(page, program, 12, 242, 'T', 1, 1), -1);
  EXPECT_EQ(WriteLadderInlineField(page, program, 0, 242, 'G', 1, 1), -1) << "no inline current value of a comparator";
  // The next field of the row replaces the first.
  EXPECT_EQ(WriteLadderInlineField(page, program, 2, 244, 'D', 5, 1), 8);
  EXPECT_EQ(Bytes(page, 0, 16), "..SD05.1........");
  // A pair the field would cut goes, one it does not cut stays.
  page.bytes[20] = 255;
  page.bytes[21] = 7;
  page.bytes[26] = 255;
  page.bytes[27] = 8;
  // The comparator takes cells 21 to 25. It would split the pair at 20 and 21, so cell 20 is
  // blanked too, while the pair at 26 starts right after it.
  EXPECT_EQ(WriteLadderInlineField(page, program, 21, 244, 'G', 2, 3), 26);
  EXPECT_EQ(Bytes(page, 16, 16), ".....SG023W?....");
  // A phone row or row field of the row goes.
  const std::uint8_t phoneRow[16] = {HmiCode::kPhoneMark, '1', '2', '3', ' ', ' ', ' ', ' ',
                                     ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  std::copy(std::begin(phoneRow), std::end(phoneRow), page.bytes.begin());
  EXPECT_EQ(WriteLadderInlineField(page, program, 0, 242, 'I', 2, 1), 4);
  EXPECT_EQ(Bytes(page, 0, 16), "FI02............");
  struct Case {
    int mode, item;
    std::uint8_t code;
    const char* bytes;
  };
  // clang-format off
  const Case cases[] = {
      {3, 1, 242, "FC01##"},
      {8, 1, 242, "FC01"},
      {3, 1, 244, "SC01.."},
      {8, 1, 244, "SC011"},
      {8, 3, 244, "SC01.3"},
  };
  // clang-format on
  for (const Case& c : cases) {
    // The writer reads the mode from the program, so it has to be set before each write. In mode 8
    // a stored value takes five cells for item 1 and six for item 3, with the item digit last;
    // mode 3 writes no item digit.
    program.m_counterParams.Record(1)[1] = static_cast<std::uint8_t>(c.mode << 4);
    HmiPage row;
    const int next = WriteLadderInlineField(row, program, 32, c.code, 'C', 1, c.item);
    EXPECT_EQ(Bytes(row, 32, next - 32), c.bytes);
    // The cell at the returned cursor must still be blank, which catches a write beyond the
    // reported width.
    EXPECT_EQ(Bytes(row, next, 1), ".");
  }
}

}  // namespace
}  // namespace qm::tests
