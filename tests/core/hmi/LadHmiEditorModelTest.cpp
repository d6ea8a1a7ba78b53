#include "HmiGlyphText.h"

#include <core/hmi/HmiPageWriter.h>
#include <core/hmi/LadHmiEditorModel.h>
#include <core/model/CLADProgram.h>
#include <core/model/ElementTypes.h>
#include <core/model/LadderCell.h>
#include <core/panel/PanelGlyphs.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace qm::tests {
namespace {

using Model = LadHmiEditorModel;

class LadHmiEditorModelTest : public ::testing::Test {
protected:
  void SetUp() override { program->m_nGeneration = 0; }

  void Coil(int line, std::uint8_t prefix, char letter, int number) {
    const LadderCell cell = CoilCell(prefix, letter, number);
    std::copy(cell.begin(), cell.end(), program->m_grid.begin() + program->LineOffset(line) + program->m_bytesPerLine - kCellBytes);
  }
  template <class Table>
  void Mode(Table& table, int n, int modeByte) { table.Record(n)[1] = static_cast<std::uint8_t>(modeByte); }
  /// Bytes into page n (1..31) from a cell; a string's characters as bytes.
  void Put(int page, int cell, std::string_view bytes) {
    std::memcpy(program->m_hmiScreens[static_cast<std::size_t>(page)].data() + cell, bytes.data(), bytes.size());
  }
  Model& Open(std::string edition = "HALM", int firstPage = 0) {
    model = std::make_unique<Model>(*program, std::move(edition));
    LadHmiOpenRequest request = LadHmiOpenRequest::OfProgram(*program);
    request.firstPage = firstPage;
    model->Open(request);
    return *model;
  }
  std::string Bytes(int first, int count) const {
    const auto& cells = model->CurrentCells().bytes;
    return std::string(cells.begin() + first, cells.begin() + first + count);
  }
  std::string Glyphs(int first, int count) const {
    return GlyphText(std::span<const int>(model->CurrentGlyphs()).subspan(static_cast<std::size_t>(first), static_cast<std::size_t>(count)));
  }
  std::unique_ptr<CLADProgram> program = std::make_unique<CLADProgram>(ShippedCatalogueDir());
  std::unique_ptr<Model> model;
};

TEST_F(LadHmiEditorModelTest, testOpeningPageShownFlagsAndPalettes) {
  Mode(program->m_hmiParams, 5, 16);
  Open("HALM", 4);
  EXPECT_EQ(model->PageIndex(), 4) << "opened from H05";
  EXPECT_TRUE(model->Shown(4));
  EXPECT_FALSE(model->Shown(0));
  EXPECT_TRUE(model->PhoneAllowed());
  EXPECT_FALSE(model->Modified());
  Open("HALM", 20);
  EXPECT_FALSE(model->PhoneAllowed()) << "H15";
  Open("HALM", 19);
  EXPECT_TRUE(model->PhoneAllowed()) << "H14";
  Open("HALM", 99);
  EXPECT_EQ(model->PageIndex(), 30) << "the opener's index is kept in the pages";
  // Whatever the relay or the body's format, an entry shows its byte's glyph
  // in the program's character table; the marker byte's entry is left out.
  program->m_bLinked = 0;
  program->m_acHeader[12] = '2';
  program->m_acHeader[13] = '7';
  program->m_nLanguageVariant = 1;
  Open();
  const HmiPalettes olderUnlinked = model->Palettes();
  EXPECT_EQ(olderUnlinked.glyph[129], 646);
  EXPECT_EQ(olderUnlinked.glyph[147], 702) << "the second set";
  EXPECT_EQ(olderUnlinked.glyph[Model::kMarkerCharEntry], kBlankGlyph);
  // A newer body, linked to a relay: the same glyphs.
  program->m_acHeader[13] = '8';
  program->m_bLinked = 1;
  Open();
  EXPECT_EQ(model->Palettes().glyph, olderUnlinked.glyph);
}

TEST_F(LadHmiEditorModelTest, testUsedElementsInLineOrderAndAtMost31) {
  Coil(4, CoilPrefix::Normal, 'C', 3);
  Mode(program->m_counterParams, 3, 32);
  Coil(1, CoilPrefix::Pulse, 'T', 5);
  Mode(program->m_timerParams, 5, 0x11);
  Coil(2, 'A', 'T', 7);  // an analog timer coil is no timer
  Mode(program->m_timerParams, 7, 0x11);
  Coil(3, CoilPrefix::Normal, 'R', 2);  // mode 0: not used
  Mode(program->m_rtcParams, 2, 0);
  Open();
  EXPECT_EQ(model->CounterList()[0], (std::array<int, 2>{3, 2}));
  EXPECT_EQ(model->CounterList()[1][0], -1);
  EXPECT_EQ(model->TimerList()[0], 5);
  EXPECT_EQ(model->TimerList()[1], 6);
  EXPECT_EQ(model->TimerList()[2], -1);
  EXPECT_EQ(model->ClockList()[0], -1);
  EXPECT_EQ(model->Entries(Model::kClocks), std::vector<std::string>{" "});
  // More coil lines than a list holds: the list stops at 31.
  for (int line = 0; line < 40 && line < program->m_lineCount; ++line) Coil(line, CoilPrefix::Normal, 'G', 1);
  Mode(program->m_compareParams, 1, 0x10);
  Open();
  EXPECT_EQ(std::count(model->ComparatorList().begin(), model->ComparatorList().end(), 1), Model::kMaxUsed);
  EXPECT_EQ(model->Entries(Model::kComparators).size(), 3u * Model::kMaxUsed + 1);
}

TEST_F(LadHmiEditorModelTest, testEntriesWriteTheirFields) {
  Coil(0, CoilPrefix::Normal, 'T', 1);
  Coil(1, CoilPrefix::Normal, 'T', 3);
  Mode(program->m_timerParams, 1, 0x12);
  Mode(program->m_timerParams, 3, 0x11);
  Coil(2, CoilPrefix::Normal, 'C', 2);
  Mode(program->m_counterParams, 2, 0x80);
  Coil(3, CoilPrefix::Normal, 'R', 1);
  Mode(program->m_rtcParams, 1, 0x10);
  Coil(4, CoilPrefix::Normal, 'C', 4);
  Mode(program->m_counterParams, 4, 0x30);
  struct Case {
    const char* edition;
    Model::List list;
    int entry;
    int cursor;
    std::string bytes;  // from the row start
    int cursorAfter;
  };
  const Case cases[] = {
      {"YRE", Model::kTimers, 5, 16 + 2, "  \xF4T03#", 16 + 7},             // extended: T03's inline preset
      {"HALM", Model::kTimers, 0, 5, "\xF0T01 1", 16},                      // preset with unit: a row
      {"HALM", Model::kTimers, 1, 5, "\xF1T01 1", 16},
      {"HALM", Model::kTimers, 2, 3, "   \xF2T01#", 8},
      {"HALM", Model::kTimers, 2, 11, "           \xF2T01#", 16},          // ends at column 15
      {"HALM", Model::kTimers, 2, 12, std::string(16, ' '), 16},           // refused, next row
      {"HALM", Model::kCounters, 4, 13, std::string(16, ' '), 13},         // mode 8 current: 4 cells refused at 13
      {"HALM", Model::kCounters, 4, 12, "            \xF2""C02", 16},       // ... and fit at 12
      {"HALM", Model::kCounters, 1, 0, "\xF0""C02 2", 16},                  // preset 2 of mode 8
      {"HALM", Model::kCounters, 7, 11, std::string(16, ' '), 11},         // C04 current (6 cells) refused at 11
      {"HALM", Model::kCounters, 7, 10, "          \xF2""C04##", 16},
      {"YRE", Model::kCounters, 3, 0, "\xF4""C02 2", 6},
      {"HALM", Model::kClocks, 0, 2 * 16, std::string(16, ' '), 32},      // clock preset refused on row 2
      {"HALM", Model::kMarkers, 30, 0, "\xF1M10", 16},                      // M10 with unit
      {"HALM", Model::kMarkers, 31, 14, std::string(16, ' '), 16},         // M10 inline refused at 14
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.edition) + " list " + std::to_string(c.list) + " entry " + std::to_string(c.entry));
    Open(c.edition);
    model->PlaceCursor(c.cursor);
    model->ChooseEntry(c.list, c.entry);
    EXPECT_EQ(Bytes(c.cursor / 16 * 16, static_cast<int>(c.bytes.size())), c.bytes);
    EXPECT_EQ(model->Cursor(), c.cursorAfter);
  }
}

TEST_F(LadHmiEditorModelTest, testRowFieldsAndTheBlankEntry) {
  Coil(0, CoilPrefix::Normal, 'R', 1);
  Mode(program->m_rtcParams, 1, 0x10);
  Open();
  model->PlaceCursor(16 + 4);
  model->ChooseEntry(Model::kClocks, 0);
  EXPECT_EQ(Bytes(16, 6) + Bytes(32, 6) + Bytes(48, 6), "\xF0R01 1\xF0R01 2\xF0R01 3");
  EXPECT_EQ(model->Cursor(), 0) << "after three rows from row 1";
  // A character typed into a clock row takes all three rows away.
  model->PlaceCursor(40);
  EXPECT_TRUE(model->TypeCharacter('k'));
  EXPECT_EQ(Bytes(16, 48), std::string(24, ' ') + "k" + std::string(23, ' '));
  // The blank last entry of every list clears the cursor's row.
  model->PlaceCursor(16 + 9);
  model->ChooseEntry(Model::kMarkers, static_cast<int>(model->Entries(Model::kMarkers).size()) - 1);
  EXPECT_EQ(Bytes(16, 16), std::string(16, ' '));
  EXPECT_EQ(model->Cursor(), 32);
  // The DR kinds need a number first.
  model->PlaceCursor(0);
  model->SelectDrNumber(-1);
  model->ChooseEntry(Model::kDrKinds, 0);
  EXPECT_EQ(Bytes(0, 6), "      ");
  model->SelectDrNumber(0x1F);
  model->PlaceCursor(0);
  model->ChooseEntry(Model::kDrKinds, 1);
  EXPECT_EQ(Bytes(0, 6), "\xF1""D20 1");
  // Analog kinds refill their list; AT rows write W.
  model->SelectAnalogKind(1);
  EXPECT_EQ(model->Entries(Model::kAnalogs).size(), 9u);
  model->PlaceCursor(48);
  model->ChooseEntry(Model::kAnalogs, 1);
  EXPECT_EQ(Bytes(48, 8), "\xF2W01#   ");
}

TEST_F(LadHmiEditorModelTest, testFieldPreviewsFromParameterRecords) {
  auto timer = program->m_timerParams.Record(1);
  timer[1] = 0x12;  // mode 1, time base 2
  timer[2] = 0x12;
  timer[3] = 0x34;
  program->m_compareParams.Record(1)[1] = 0x10;
  Put(1, 0, std::string("\xF0T01 1", 6));
  Put(1, 16, std::string("\xF0G01 2", 6));
  Put(1, 32, std::string("\xF2T0A#", 5) + "xy");
  Put(1, 48, "\xFF\x05z");
  Open();
  EXPECT_EQ(Glyphs(1, 12), "T01=123.4Sec");
  EXPECT_EQ(model->CurrentGlyphs()[16 + 12], 368) << "Ay";
  EXPECT_EQ(Glyphs(32, 7), "#T0A#xy");
  EXPECT_EQ(Glyphs(48, 3), "G?z");
  EXPECT_EQ(model->CurrentGlyphs()[49], 5);
}

TEST_F(LadHmiEditorModelTest, testStoredClockFieldLowOnAPageStaysInsideIt) {
  program->m_rtcParams.Record(1)[1] = 0x10;
  Put(1, 48, std::string("\xF0R01 1", 6) + "0123456789");
  Open();
  for (int page = 1; page < HmiPage::kPageCount; ++page) {
    EXPECT_TRUE(std::all_of(model->Glyphs(page).begin(), model->Glyphs(page).end(), [](int g) { return g == kBlankGlyph; }))
        << "page index " << page;
  }
}

TEST_F(LadHmiEditorModelTest, testPalettePicksAndTyping) {
  Coil(0, CoilPrefix::Normal, 'T', 1);
  Mode(program->m_timerParams, 1, 0x11);
  Open("FENTIS");
  // FENTIS: built-in entry 62 stores code 87 and shows glyph 64.
  model->SetPaletteMode(Model::kBuiltIn);
  model->PlaceCursor(3);
  ASSERT_TRUE(model->PickPaletteEntry(62));
  EXPECT_EQ(Bytes(3, 2), "\xFF\x57");
  EXPECT_EQ(model->CurrentGlyphs()[3], PanelGlyph::kWideBuiltIn);
  EXPECT_EQ(model->CurrentGlyphs()[4], 64);
  EXPECT_EQ(model->Cursor(), 5);
  // Column 15: nothing is written, the cursor goes on and the page counts as changed.
  Open("FENTIS");
  model->SetPaletteMode(Model::kBuiltIn);
  model->PlaceCursor(15);
  EXPECT_TRUE(model->PickPaletteEntry(0));
  EXPECT_EQ(Bytes(0, 32), std::string(32, ' '));
  EXPECT_EQ(model->Cursor(), 16);
  EXPECT_TRUE(model->Modified());
  // Entry 211 (byte 244, the parameter field's marker) places nothing.
  Open();
  EXPECT_FALSE(model->PickPaletteEntry(Model::kMarkerCharEntry));
  EXPECT_EQ(Bytes(0, 1), " ");
  EXPECT_FALSE(model->Modified());
  EXPECT_TRUE(model->PickPaletteEntry(212));
  EXPECT_EQ(Bytes(0, 1), "\xF5");
  // Shifted digits come as their symbols; cell 63 wraps to 0.
  model->PlaceCursor(63);
  EXPECT_TRUE(model->TypeCharacter('!'));
  EXPECT_EQ(model->CurrentCells().bytes[63], 33);
  EXPECT_EQ(model->Cursor(), 0);
  EXPECT_FALSE(model->TypeCharacter('{')) << "not a key the page takes";
  // Typing over the third cell of a timer's value field clears its five cells.
  model->PlaceCursor(16);
  model->ChooseEntry(Model::kTimers, 2);
  model->PlaceCursor(18);
  EXPECT_TRUE(model->TypeCharacter('x'));
  EXPECT_EQ(Bytes(16, 6), "  x   ");
  EXPECT_EQ(Glyphs(16, 6), "  x   ");
  // Next to a built-in character in columns 0 and 1 typing blanks both first.
  Put(1, 32, "\xFF\x10");
  Open();
  model->PlaceCursor(33);
  model->TypeCharacter('q');
  EXPECT_EQ(Bytes(32, 3), " q ");
  // Without the several-languages palette keys place nothing.
  model->SetPaletteMode(Model::kUserGlyphs);
  EXPECT_FALSE(model->TypeCharacter('a'));
  EXPECT_TRUE(model->PickPaletteEntry(0));
  EXPECT_EQ(Bytes(34, 2), "\xFE\x05");
}

TEST_F(LadHmiEditorModelTest, testPhonePagesAndTheCheckBeforeOk) {
  Put(3, 0, std::string("\xF1T01 1", 6));
  Open("HALM", 2);
  EXPECT_EQ(model->AddPhoneNumber("12345"), Model::PhoneResult::Entered);
  EXPECT_EQ(Bytes(0, 16), "\xF3" "12345" + std::string(10, ' '));
  EXPECT_EQ(Glyphs(1, 5), "12345");
  EXPECT_EQ(model->Cursor(), 16);
  EXPECT_EQ(model->AddPhoneNumber("1234567890123456"), Model::PhoneResult::BadNumber);
  EXPECT_TRUE(model->SetPhoneText("123456789012345"));
  EXPECT_FALSE(model->SetPhoneText("1234567890123456"));
  EXPECT_EQ(model->PhoneText(), "123456789012345");
  // A phone page takes characters 32..122 only, from the character palette.
  EXPECT_FALSE(model->PickPaletteEntry(91));
  model->SetPaletteMode(Model::kBuiltIn);
  EXPECT_FALSE(model->PickPaletteEntry(0));
  model->SelectPage(20);
  EXPECT_EQ(model->AddPhoneNumber("1"), Model::PhoneResult::PageNotAllowed);

  // The check: H03 with a built-in character on row 1 is refused, H15 passes.
  Put(3, 0, "\xF3" "1");
  Put(3, 20, "\xFF\x10");
  Put(21, 0, "\xF3" "1");
  Put(21, 20, "\xFF\x10");
  Open("HALM", 10);
  EXPECT_EQ(model->CheckPhonePages(), 2);
  EXPECT_EQ(model->PageIndex(), 2);
  EXPECT_NE(Model::PhonePageMessage(2).find("H03"), std::string::npos);
  program->m_hmiScreens[3][20] = program->m_hmiScreens[3][21] = ' ';
  Open();
  EXPECT_EQ(model->CheckPhonePages(), -1);
}

TEST_F(LadHmiEditorModelTest, testApplyWritesPagesModesAndGlyphsOnly) {
  program->m_hmiScreens[2][HmiPage::kCells] = 0x5A;  // a spare byte
  const auto record0 = program->m_hmiScreens[0];
  Mode(program->m_hmiParams, 2, 0x10);
  Open();
  model->TypeCharacter('A');
  model->SelectPage(1);
  EXPECT_TRUE(model->Shown(1));
  model->SetShown(false);
  model->SelectPage(6);
  model->SetShown(true);
  auto glyphs = model->WorkGlyphs();
  glyphs[0][0] = 0x80;
  model->SetUserGlyphs(glyphs, true);
  EXPECT_EQ(program->m_hmiScreens[1][0], ' ') << "nothing before OK";
  model->Apply(*program);
  EXPECT_EQ(program->m_hmiScreens[1][0], 'A');
  EXPECT_EQ(program->m_hmiScreens[2][HmiPage::kCells], 0x5A);
  EXPECT_EQ(program->m_hmiScreens[0], record0);
  EXPECT_EQ(program->m_hmiParams.Record(2)[1], 32);
  EXPECT_EQ(program->m_hmiParams.Record(7)[1], 16);
  EXPECT_EQ(program->m_hmiParams.Record(1)[1], 32);
  EXPECT_EQ(program->m_aUserGlyphs[0][0], 0x80);
}

}  // namespace
}  // namespace qm::tests
