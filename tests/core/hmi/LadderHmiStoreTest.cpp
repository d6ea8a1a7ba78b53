/*
 * Checks that HMI pages, user glyphs and page modes survive being written to project bytes and
 * read back, and what a new program starts with. ProgramWithEveryForm fills a program through the
 * field writers, RoundTrip sends it through ProjectFile in memory, and the tests compare the
 * result. The program is moved into RoundTrip, so whatever is compared afterwards has to be copied
 * out first.
 */
#include <core/app/ProjectFile.h>
#include <core/hmi/HmiPageWriter.h>
#include <core/hmi/LadderHmiPage.h>
#include <core/hmi/LadderHmiWriter.h>
#include <core/model/CLADProgram.h>
#include <core/platform/AppGlobals.h>
#include <support/FilledLadProgram.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string_view>

namespace qm::tests {
namespace {

/// A program whose pages hold every field form, a phone row, both kinds of
/// two-cell characters and drawn user glyphs.
std::unique_ptr<CLADProgram> ProgramWithEveryForm() {
  auto program = MakeFilledLadProgram(ShippedCatalogueDir(), true, false);
  for (int n = 1; n <= HmiPage::kPageCount; ++n) StoreLadderHmiPage(*program, n, HmiPage{});
  // This has to come before the inline fields are placed, since the writer sizes a counter field
  // from the current mode.
  program->m_counterParams.Record(2)[1] = 0x80;  // C02 in the three-value mode
  struct Row {
    std::uint8_t code;
    char letter;
    int number, item;
  };
  // clang-format off
  const Row rows[] = {
      {240, 'T', 1, 1}, {240, 'C', 2, 2}, {240, 'G', 3, 3}, {240, 'D', 0xF0, 1}, {240, 'O', 4, 1},
      {241, 'T', 1, 1}, {241, 'C', 1, 1}, {241, 'R', 5, 1}, {241, 'D', 1, 1}, {241, 'O', 1, 1},
      {241, 'A', 8, 1}, {241, 'W', 4, 1}, {241, 'I', 0x0C, 1}, {241, 'M', 0x7F, 1}, {241, 'X', 1, 1},
      {241, 'Z', 4, 1},
  };
  const Row inlines[] = {
      {242, 'T', 1, 1}, {242, 'C', 1, 1}, {242, 'C', 2, 1}, {242, 'D', 9, 1}, {242, 'O', 2, 1},
      {242, 'A', 3, 1}, {242, 'W', 1, 1}, {242, 'I', 2, 1}, {242, 'M', 3, 1}, {242, 'X', 4, 1},
      {242, 'Z', 1, 1}, {244, 'T', 1, 1}, {244, 'C', 1, 1}, {244, 'C', 2, 1}, {244, 'C', 2, 3},
      {244, 'G', 1, 2}, {244, 'D', 2, 1}, {244, 'O', 3, 2},
  };
  // clang-format on
  int page = 17, row = 0;
  // Gives each field a row of its own. The 16 row fields fill pages 17 to 20 and the 18 inline
  // ones run from page 21 to row 1 of page 25, clear of page 1 and page 31, which are stored whole
  // further down.
  auto next = [&] {
    if (++row == HmiPage::kLines) row = 0, ++page;
  };
  for (const Row& r : rows) {
    // The writer changes a copy of the page, so it must be stored back before the next row loads
    // it again.
    HmiPage p = LadderHmiPageOf(*program, page);
    EXPECT_GE(WriteLadderRowField(p, row, r.code, r.letter, r.number, r.item), 0) << r.letter;
    StoreLadderHmiPage(*program, page, p);
    next();
  }
  for (const Row& r : inlines) {
    HmiPage p = LadderHmiPageOf(*program, page);
    EXPECT_GE(WriteLadderInlineField(p, *program, row * 16 + 3, r.code, r.letter, r.number, r.item), 0) << r.letter;
    StoreLadderHmiPage(*program, page, p);
    next();
  }
  HmiPage clock;
  WriteLadderRowField(clock, 1, 240, 'R', 7, 1);
  StoreLadderHmiPage(*program, 31, clock);
  HmiPage phone;
  const std::string_view number = "0123456789";
  phone.bytes[0] = HmiCode::kPhoneMark;
  std::copy(number.begin(), number.end(), phone.bytes.begin() + 1);
  const std::uint8_t pairs[] = {254, 5, 255, 86, 254, 64, 'Z'};
  // Cells 20 to 26 lie within row 1, so no pair straddles a row end.
  std::copy(std::begin(pairs), std::end(pairs), phone.bytes.begin() + 20);
  StoreLadderHmiPage(*program, 1, phone);
  // Gives one page a mode other than the 0x20 of a new program, so a reader that merely restored
  // defaults would fail the comparison.
  program->m_hmiParams.Record(1)[1] = 0x10;
  // Glyph 0 is filled with 1, glyph 1 with 4, glyph 2 with 7, so glyphs that change places with a
  // neighbour are noticed.
  for (std::size_t g = 0; g < program->m_aUserGlyphs.size(); ++g) program->m_aUserGlyphs[g].fill(static_cast<std::uint8_t>(g * 3 + 1));
  return program;
}

ProjectFile::ReadResult RoundTrip(std::unique_ptr<CLADProgram> program) {
  std::vector<ProgramEntry> programs(1);
  programs[0].strName = "HMI";
  programs[0].pProgram = std::move(program);
  return ProjectFile::Read(ProjectFile::Write(programs, "HALM").bytes, ShippedCatalogueDir());
}

TEST(LadderHmiStoreTest, testNewProgramHasBlankPagesNoneDisplayedAndNoUserGlyphs) {
  const CLADProgram program(ShippedCatalogueDir());
  for (int n = 0; n < kHmiSlots; ++n) {
    const HmiScreen& s = program.m_hmiScreens[static_cast<std::size_t>(n)];
    EXPECT_TRUE(std::all_of(s.begin(), s.begin() + kHmiCellBytes, [](std::uint8_t b) { return b == ' '; })) << n;
  }
  for (int n = 1; n <= HmiPage::kPageCount; ++n) {
    // Byte 0 carries the page number with the top bit set: page 1 holds 0x81, page 31 holds 0x9F.
    EXPECT_EQ(program.m_hmiParams.Record(n)[0], 0x80 + n);
    EXPECT_EQ(program.m_hmiParams.Record(n)[1], 0x20) << "mode 2: not displayed";
  }
  for (const UserGlyph& g : program.m_aUserGlyphs) EXPECT_TRUE(std::all_of(g.begin(), g.end(), [](auto b) { return b == 0; }));
}

TEST(LadderHmiStoreTest, testEveryFormSurvivesAProjectFile) {
  g_pFontFile = nullptr;
  auto program = ProgramWithEveryForm();
  const HmiScreens pages = program->m_hmiScreens;
  const auto glyphs = program->m_aUserGlyphs;
  const auto modes = program->m_hmiParams;
  const ProjectFile::ReadResult read = RoundTrip(std::move(program));
  ASSERT_TRUE(read.bOk) << read.strError;
  const auto& back = static_cast<const CLADProgram&>(*read.programs[0].pProgram);
  for (int n = 1; n <= HmiPage::kPageCount; ++n) {
    const auto& a = pages[static_cast<std::size_t>(n)];
    const auto& b = back.m_hmiScreens[static_cast<std::size_t>(n)];
    // The comparison stops at kHmiCellBytes, so it covers the cells and not whatever else a slot
    // may hold.
    EXPECT_TRUE(std::equal(a.begin(), a.begin() + kHmiCellBytes, b.begin())) << "H" << n;
  }
  EXPECT_EQ(back.m_aUserGlyphs, glyphs);
  for (int n = 1; n <= HmiPage::kPageCount; ++n) {
    EXPECT_TRUE(std::ranges::equal(back.m_hmiParams.Record(n), modes.Record(n))) << "H" << n;
  }
}

// After a round trip the cell behind a timer field at a row start is blank on pages 3 and 15 but
// kept on page 16. The field takes cells 32 to 36, so the x sits at 37. The second copy starts at
// column 5 of row 3 and keeps its x at 58, which shows that the position in the row matters as
// well as the page.
TEST(LadderHmiStoreTest, testTimerRowRepairReachesPage15Only) {
  g_pFontFile = nullptr;
  auto program = MakeFilledLadProgram(ShippedCatalogueDir(), true, false);
  for (const int page : {3, 15, 16}) {
    HmiPage p;
    const std::uint8_t row[] = {242, 'T', '0', '1', '#', 'x', 'y'};
    std::copy(std::begin(row), std::end(row), p.bytes.begin() + 32);
    std::copy(std::begin(row), std::end(row), p.bytes.begin() + 53);  // not at a row start
    StoreLadderHmiPage(*program, page, p);
  }
  const ProjectFile::ReadResult read = RoundTrip(std::move(program));
  ASSERT_TRUE(read.bOk) << read.strError;
  const auto& back = static_cast<const CLADProgram&>(*read.programs[0].pProgram);
  EXPECT_EQ(back.m_hmiScreens[3][32 + 5], ' ');
  EXPECT_EQ(back.m_hmiScreens[15][32 + 5], ' ');
  EXPECT_EQ(back.m_hmiScreens[16][32 + 5], 'x');
  EXPECT_EQ(back.m_hmiScreens[3][53 + 5], 'x');
}

}  // namespace
}  // namespace qm::tests
