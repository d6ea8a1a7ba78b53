/*
 * Checks the label table, which turns a label and a language from 1 to 10 into a run of glyph
 * codes, and the writer that copies such a run into the LCD buffer. The tables ahead of the tests
 * hold the expected widths and words of the built-in table, so a changed translation has to be
 * matched there. Widths are counted in cells because a label that grows too long would reach
 * columns the screen needs for something else. The parser is tested on small tables of its own.
 */
#include "LcdText.h"

#include <core/panel/LcdLabels.h>
#include <core/panel/PanelGlyphs.h>

#include <gtest/gtest.h>

namespace qm::tests {

namespace {

using L = LcdLabel;

/// The cells a label takes in languages 1..10 (a wide character two cells).
struct LabelCells {
  LcdLabel label;
  // Indexed by language - 1. A 0 means the label has no text in that language, as with the network
  // status label in language 7.
  std::array<int, 10> cells;
};

// clang-format off
const LabelCells kMenuLabelCells[] = {
    {L::Ladder,         { 6,  7,  6,  6,  6,  6,  6,  7,  6,  6}},
    {L::FunBlock,       { 9,  8, 10, 10,  9, 10,  6, 12, 10,  9}},
    {L::Parameter,      { 9,  9,  9,  9,  9,  9,  4,  8,  9,  9}},
    {L::RunStopStopped, { 3,  3,  3,  3,  3,  3,  4,  3,  4,  3}},
    {L::RunStopRunning, { 4,  4,  4,  4,  4,  4,  4,  4,  4,  4}},
    {L::DataRegister,   {13, 13, 13, 13, 13, 13,  8, 13, 13, 13}},
    {L::ClearProgram,   {11, 11, 10, 10, 11, 11,  8, 13, 13, 12}},
    {L::Write,          { 5,  6,  8,  8,  9,  8, 10,  4,  8,  3}},
    {L::Read,           { 4,  4,  4,  7,  5,  3, 10,  7,  7,  3}},
    {L::PlcToSd,        { 9,  9,  9,  9,  9,  9,  9,  9,  9,  9}},
    {L::SdToPlc,        { 9,  9,  9,  9,  9,  9,  9,  9,  9,  9}},
    {L::SystemSet,      { 3,  8,  4,  3,  4,  7,  8,  5,  9,  6}},
    {L::SetClock,       { 7,  8,  8,  7,  8, 10,  8,  9, 13, 10}},
    {L::AnalogSet,      {10, 11, 11, 10, 11, 11, 10, 12, 13, 11}},
    {L::Password,       { 8,  9, 10,  8,  8,  5,  8,  5,  6,  5}},
    {L::Language,       { 8,  6,  6,  6,  7,  6,  8,  5,  4,  3}},
    {L::Initial,        { 7,  8,  7,  8,  8,  6, 10,  7,  5,  9}},
    {L::OutputRecord,   {13, 13, 13, 13, 13, 13, 12, 13, 13, 13}},
    {L::FormatCard,     {11, 11, 11, 11, 11, 11,  8, 11, 11, 11}},
    {L::NetConfig,      { 9,  9,  9,  9,  9,  9,  8,  9,  9,  9}},
    {L::NetIoSet,       {10, 10, 10, 10, 10, 10, 11, 10, 10, 10}},
    {L::ModbusSet,      {10, 10, 10, 10, 10, 10, 10, 10, 10, 10}},
    {L::SmtpData,       { 9,  9,  9,  9,  9,  9,  8,  9,  9,  9}},
    {L::NetIoStatus,    {13, 13, 13, 13, 13, 13,  0, 13, 13, 13}},
};

/// Labels whose words are fixed, as (label, language, text).
struct FixedWord {
  LcdLabel label;
  int language;
  const char* text;
};
const FixedWord kFixedWords[] = {
    {L::Ladder, 1, "LADDER"},       {L::Ladder, 3, "ESCALA"},          {L::Ladder, 5, "LEITER"},
    {L::Ladder, 8, "DIAGRAM"},      {L::FunBlock, 2, "FUN.BLOC"},      {L::FunBlock, 4, "FUN.BLOCCO"},
    {L::FunBlock, 8, "BLOK FUNKCY."}, {L::FunBlock, 10, "FONK.BLOK"},  {L::DataRegister, 10, "VERI REGISTER"},
    {L::Write, 8, "PISZ"},          {L::Write, 10, "YAZ"},             {L::Read, 8, "WCZYTAJ"},
    {L::Read, 10, "OKU"},           {L::SystemSet, 8, "USTAW"},        {L::SystemSet, 10, "AYARLA"},
    {L::SetClock, 8, "USTAW RTC"},  {L::Initial, 8, "INICJUJ"},        {L::PlcToSd, 9, "PLC->CARD"},
    {L::SdToPlc, 1, "CARD->PLC"},   {L::OutputRecord, 4, "OUTPUT RECORD"}, {L::FormatCard, 6, "FORMAT CARD"},
    {L::NetConfig, 10, "NETCONFIG"}, {L::NetIoSet, 2, "NET IO SET"},   {L::ModbusSet, 8, "MODBUS SET"},
    {L::SmtpData, 5, "SMTP DATA"},  {L::NetIoStatus, 1, "NET IO STATUS"},
};
// clang-format on

std::string Text(std::span<const int> glyphs) {
  // Turns glyph codes back into readable text, so that a failed comparison prints words instead of
  // numbers.
  std::string text;
  for (const int g : glyphs) text += LcdChar(g);
  return text;
}

}  // namespace

TEST(LcdLabelsTest, testBuiltInTableParses) {
  // The built-in table is parsed from text too, and a bad line would show up only as this error
  // string and missing labels, so this failure explains the ones in the tests below.
  EXPECT_EQ(LcdLabelTable::BuiltIn().Error(), "");
}

TEST(LcdLabelsTest, testEveryMenuLabelTakesItsCellsInEveryLanguage) {
  const LcdLabelTable& table = LcdLabelTable::BuiltIn();
  for (const LabelCells& row : kMenuLabelCells) {
    for (int language = 1; language <= 10; ++language) {
      const auto cells = table.Glyphs(row.label, language).size();
      // Compares the exact width, not just an upper limit, so a lost letter is noticed as well as
      // an extra one.
      EXPECT_EQ(cells, static_cast<std::size_t>(row.cells[static_cast<std::size_t>(language - 1)]))
          << LcdLabelTable::NameOf(row.label) << " in language " << language;
      // From column 1 of a menu line, every label ends by column 15.
      EXPECT_LE(cells, 15U);
    }
  }
}

TEST(LcdLabelsTest, testScreenLabelsEndByTheirLastColumnInEveryLanguage) {
  struct Span {
    LcdLabel label;
    int startColumn;
    // The last column the label may fill, counted from 0 and itself included.
    int lastColumn;
  };
  // clang-format off
  const Span spans[] = {
      {L::SysStation, 0, 9},    {L::SysRemoteIo, 0, 12}, {L::SysBacklight, 0, 12}, {L::SysMKeep, 0, 10},
      {L::SysExpansion, 0, 11}, {L::SysIoAlarm, 0, 9},   {L::SysCKeep, 0, 10},     {L::SysKeyInput, 0, 9},
      {L::SysRs485, 0, 10},     {L::SysDrSign, 0, 8},    {L::SysMemory, 0, 8},
      {L::AnalogGain, 4, 9},    {L::AnalogOffset, 4, 9}, {L::Yes, 1, 15},          {L::No, 1, 15},
      {L::Password, 0, 10},  // the password screen's check mark stands in column 11
  };
  // clang-format on
  for (const Span& span : spans) {
    for (int language = 1; language <= 10; ++language) {
      const auto cells = static_cast<int>(LcdLabelTable::BuiltIn().Glyphs(span.label, language).size());
      // Unlike the menu labels, these must exist in all ten languages; an empty one would
      // otherwise pass the column check below.
      EXPECT_GT(cells, 0) << LcdLabelTable::NameOf(span.label) << " in language " << language;
      // A label of n cells that starts in column s ends in column s + n - 1. The password label in
      // language 3 has 10 cells, so from column 0 it ends in column 9, within its limit of 10.
      EXPECT_LE(span.startColumn + cells - 1, span.lastColumn)
          << LcdLabelTable::NameOf(span.label) << " in language " << language;
    }
  }
  // The language list: every language's own name, the same in every LCD language.
  const int nameCells[] = {7, 8, 7, 8, 7, 9, 8, 6, 7, 6};
  for (int n = 0; n < 10; ++n) {
    // Counts on from the first language name, so the ten name labels must stay consecutive and in
    // language order in the enumeration.
    const auto label = static_cast<LcdLabel>(static_cast<int>(L::LanguageName1) + n);
    for (int language = 1; language <= 10; ++language) {
      EXPECT_EQ(LcdLabelTable::BuiltIn().Glyphs(label, language).size(), static_cast<std::size_t>(nameCells[n]));
    }
  }
}

TEST(LcdLabelsTest, testFixedWordsAreWrittenAsGiven) {
  for (const FixedWord& w : kFixedWords) {
    EXPECT_EQ(Text(LcdLabelTable::BuiltIn().Glyphs(w.label, w.language)), w.text)
        << LcdLabelTable::NameOf(w.label) << " in language " << w.language;
  }
}

TEST(LcdLabelsTest, testLanguageSixFunctionBlockHasNoStrayLetter) {
  LcdBuffer lcd;
  // Leaves an L where the gap between the two words will fall: from column 1, BLOCK fills columns
  // 1 to 5 and the space lands in column 6. The writer has to store the blank glyph there and not
  // skip it, or the L would show through.
  lcd.Set(6, PanelGlyph::kLetterA + ('L' - 'A'));
  WriteLcdLabel(lcd, L::FunBlock, 6, 1);
  EXPECT_EQ(LcdLines(lcd)[0], " BLOCK FUN.     ");
}

TEST(LcdLabelsTest, testChineseWritesWidePairsIntoTheMenuGlyphTable) {
  const LcdLabelTable& table = LcdLabelTable::BuiltIn();
  for (const LcdLabel label : {L::Ladder, L::Parameter, L::ClearProgram, L::Language, L::FormatCard}) {
    const std::span<const int> glyphs = table.Glyphs(label, 7);
    // Without this an empty label would pass, since the loop below would not run at all.
    ASSERT_FALSE(glyphs.empty());
    // Steps over pairs: the first code marks a wide character and the second is its index in the
    // glyph table. The labels chosen here consist of wide characters only, so their length is even
    // and i + 1 stays in range.
    for (std::size_t i = 0; i < glyphs.size(); i += 2) {
      EXPECT_EQ(glyphs[i], PanelGlyph::kWideBuiltIn);
      EXPECT_LT(glyphs[i + 1], 128);
    }
  }
  // Mixed: "PLC->SD" and one wide character.
  const std::span<const int> mixed = table.Glyphs(L::PlcToSd, 7);
  EXPECT_EQ(Text(mixed.first(7)), "PLC->SD");
  EXPECT_EQ(mixed[7], PanelGlyph::kWideBuiltIn);
}

TEST(LcdLabelsTest, testWriterTouchesOnlyItsCellsAndSkipsUnknownLanguages) {
  LcdBuffer lcd;
  EXPECT_EQ(WriteLcdLabel(lcd, L::Yes, 1, 33), 3);
  EXPECT_EQ(WriteLcdLabel(lcd, L::No, 1, 49), 2);
  // Languages just outside 1..10 write nothing and return 0; the blank first line below confirms
  // that cell 0 was left alone.
  EXPECT_EQ(WriteLcdLabel(lcd, L::Yes, 0, 0), 0);
  EXPECT_EQ(WriteLcdLabel(lcd, L::Yes, 11, 0), 0);
  const auto lines = LcdLines(lcd);
  EXPECT_EQ(lines[0], "                ");
  EXPECT_EQ(lines[2], " YES            ");
  EXPECT_EQ(lines[3], " NO             ");
}

TEST(LcdLabelsTest, testParseReadsTheThreeTokenFormsAndRejectsBadLines) {
  // Quoted text gives one glyph per character, the space included; w3 gives the wide marker 1216
  // followed by index 3; a bare number is taken as a glyph code. Comment lines and empty lines are
  // skipped.
  const LcdLabelTable table = LcdLabelTable::Parse("# comment\n\nYes 2 \"A B\" w3 500\n");
  ASSERT_EQ(table.Error(), "");
  const std::span<const int> glyphs = table.Glyphs(L::Yes, 2);
  EXPECT_EQ(std::vector<int>(glyphs.begin(), glyphs.end()), (std::vector<int>{312, 279, 313, 1216, 3, 500}));
  EXPECT_TRUE(table.Glyphs(L::Yes, 1).empty());

  // Covers an unknown label, languages on both sides of the range, a line without tokens, an
  // unclosed quote, a wide index past 127, an unknown token and a negative code.
  for (const char* bad : {"Nope 1 \"A\"", "Yes 11 \"A\"", "Yes 0 \"A\"", "Yes 1", "Yes 1 \"A", "Yes 1 w128",
                          "Yes 1 x5", "Yes 1 -4"}) {
    // A good line comes first, which shows two things: the error names the line that failed, and
    // one bad line empties the whole table, including labels already read.
    const LcdLabelTable broken = LcdLabelTable::Parse(std::string("Yes 1 \"OK\"\n") + bad);
    EXPECT_EQ(broken.Error(), "line 2 is not a label") << bad;
    EXPECT_TRUE(broken.Glyphs(L::Yes, 1).empty()) << bad;
  }
}

}  // namespace qm::tests
