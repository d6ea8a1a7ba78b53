/*
 * Exercises the ladder program class: layout, block parameter defaults, undo ring, usage maps,
 * used-block flags, HMI screen purge, PWM questions and run-state reset. The fixture builds a new
 * program for each test and has helpers that write four-byte cells straight into the grid; a test
 * then calls the method that derives tables from the grid and compares the result. Cell offsets
 * follow m_bytesPerLine, so a test that changes the contact layout calls SetupDimensions before it
 * writes cells. Several table-driven tests swap a new program into the fixture for each case, so
 * no cells or records carry over. The font pointer and the menu glyphs are globals that outlive
 * any one program.
 */
#include <core/platform/AppGlobals.h>
#include <support/TestPaths.h>
#include <core/platform/LcdFontFile.h>
#include <core/model/CLADProgram.h>
#include <core/model/CounterIntervalByte.h>
#include <core/model/ElementTypes.h>
#include <core/model/LadderCell.h>
#include <core/model/MenuGlyphs.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace qm::tests {
namespace {

// Handed to each program the tests construct, so they all start from the same catalogue directory.
const std::string kCLADProgramCatalogue = ::qm::tests::ShippedCatalogueDir();

// Copies the span into a vector, which gives the case tables a value that gtest can compare and
// print, and that stays as it was if the record changes later.
std::vector<std::uint8_t> Bytes(std::span<const std::uint8_t> s) { return {s.begin(), s.end()}; }

/// '*' at the given positions of a blank text of the width.
std::string MapWith(std::size_t width, std::initializer_list<int> positions) {
  // Positions are not checked against the width, so each must be below it. A one-digit operand
  // normally sits at its number plus one: I05 in the 14-wide map is MapWith(14, {6}).
  std::string map(width, ' ');
  for (int p : positions) map[static_cast<std::size_t>(p)] = '*';
  return map;
}

// gtest constructs this fixture anew for each test, so a test may leave its program in any state.
// Tests that need several programs exchange prog through swap, because Put and PutCoil write to
// whatever prog holds.
class CLADProgramTest : public ::testing::Test {
protected:
  // The font pointer is cleared before the program is built, because the constructor fills the
  // global menu glyphs when it finds an open font there. A pointer left by another test would
  // otherwise take part in this construction.
  CLADProgramTest() {
    g_pFontFile = nullptr;
    prog = std::make_unique<CLADProgram>(kCLADProgramCatalogue);
  }

  /// Writes a cell of a program line: columns 0.. are contacts, -1 the coil.
  void Put(int line, int column, const LadderCell& cell) {
    // The offset uses the line length in force now, so cells written before a layout change end up
    // at other lines and columns after it.
    const int base = line * prog->m_bytesPerLine;
    const int at = column < 0 ? base + prog->m_bytesPerLine - 4 : base + column * 4;
    std::copy(cell.begin(), cell.end(), prog->m_grid.begin() + at);
  }
  void PutCoil(int line, const LadderCell& cell) { Put(line, -1, cell); }
  void SetMode(std::span<std::uint8_t> record, int mode) {
    // The low nibble of byte 1 is kept because the records store a separate value there. A record
    // with 0x11 set to mode 5 becomes 0x51.
    record[1] = static_cast<std::uint8_t>(mode << 4 | (record[1] & 0x0F));
  }

  std::unique_ptr<CLADProgram> prog;
};

// --- construction and dimensions ---------------------------------------------

TEST_F(CLADProgramTest, NewProgramHasItsDefaults) {
  EXPECT_EQ(prog->m_nProgramKind, 0);
  EXPECT_EQ(prog->m_lineCount, 600);
  EXPECT_EQ(prog->m_bytesPerLine, 16);
  EXPECT_EQ(prog->m_lineLimit, 1500);
  // 600 lines of 16 bytes hold four cells each, and a blank grid leaves all 2400 of them free.
  EXPECT_EQ(prog->m_freeCells, 2400);
  EXPECT_EQ(prog->m_rowsInUse, 600);
  EXPECT_EQ(prog->m_commentLineCount, 0);
  EXPECT_EQ(prog->m_nPanelRunState, 0);
  // Both start at -1 so that the first snapshot brings them to 0: slot 0 is filled, yet there is
  // no earlier state to go back to.
  EXPECT_EQ(prog->m_undoSlot, -1);
  EXPECT_EQ(prog->m_undoCount, -1);
  EXPECT_EQ(prog->m_redoCount, 0);
  EXPECT_EQ(prog->m_firstMonitorRow, 0);
  EXPECT_EQ(prog->m_lastMonitorRow, 12);
  EXPECT_EQ(prog->m_nPrintLinesPerPage, 12);
  EXPECT_EQ(prog->m_nPrintFirstLine, 1);
  EXPECT_EQ(prog->m_runState.nPwmWord, -1);
  ASSERT_NE(prog->m_pElemNote, nullptr);
  EXPECT_TRUE(prog->m_pElemNote->Lists().empty());
  ASSERT_NE(prog->m_pSimIoTable, nullptr);
  EXPECT_EQ(prog->m_pSimIoTable->m_anSecond[0], -1);

  // Blank grid, with the contact connectors of the first 600 16-byte lines 0.
  for (std::size_t i = 0; i < kGridBytes; ++i) {
    const bool connector = i < 600 * 16 && i % 16 != 15 && i % 4 == 3;
    ASSERT_EQ(prog->m_grid[i], connector ? 0 : ' ') << i;
  }
  EXPECT_TRUE(std::all_of(prog->m_linkArea.begin(), prog->m_linkArea.end(), [](auto b) { return b == 0; }));
  for (int n = 0; n < kHmiSlots; ++n) {
    EXPECT_TRUE(std::all_of(prog->m_hmiScreens[n].begin(), prog->m_hmiScreens[n].begin() + 64,
                            [](auto b) { return b == ' '; }));
  }
  // The LCD character map is built ('0' is glyph 295).
  EXPECT_EQ(prog->m_anCharGlyph['0'], 295);
  // Relay settings a ladder program starts with.
  EXPECT_EQ(prog->m_bFiveContact, 0);
  EXPECT_EQ(prog->m_nGeneration, 0);
  EXPECT_EQ(prog->m_nBaudIndex, 3);
  EXPECT_EQ(prog->m_nRemoteIoMode, 1);
  EXPECT_EQ(prog->m_nIoAlarmOff, 1);
  EXPECT_EQ(prog->m_nLcdLanguage, 1);
}

TEST_F(CLADProgramTest, StateAndUsageTextsHaveTheirWidths) {
  // In the order of the map indices; the state texts and the usage maps start with the same
  // widths.
  const std::vector<std::size_t> widths = {14, 6, 14, 15, 14, 18, 18, 18, 18, 18, 18, 11, 4};
  for (std::size_t i = 0; i < widths.size(); ++i) {
    EXPECT_EQ(prog->m_stateTexts[i], std::string(widths[i], ' ')) << i;
    EXPECT_EQ(prog->m_usageMaps[i], std::string(widths[i], ' ')) << i;
  }
  // After a recount the two arrays no longer agree for Q: the map is 14 characters wide and the
  // state text 15, so code that walks both must not assume one width.
  prog->RecountUsage();
  EXPECT_EQ(prog->m_usageMaps[CLADProgram::MapQ].size(), 14u);
  EXPECT_EQ(prog->m_stateTexts[CLADProgram::MapQ].size(), 15u);
}

TEST_F(CLADProgramTest, MenuGlyphsFillOnlyFromAnOpenFontFile) {
  // A marker value in the global table: if it survives the construction, the constructor did not
  // write this glyph.
  g_MenuGlyphs[5].fill(0xAB);
  LcdFontFile closed;
  // A font object that exists but was never opened has to be treated like a null pointer, and the
  // program must still come up with its normal dimensions.
  g_pFontFile = &closed;
  auto withClosedFont = std::make_unique<CLADProgram>(kCLADProgramCatalogue);
  EXPECT_EQ(g_MenuGlyphs[5][0], 0xAB);
  EXPECT_EQ(withClosedFont->m_lineCount, 600);

  const char* dataDir = std::getenv("QM_DATA_DIR");
  LcdFontFile font;
  // The null test comes first because a std::string must not be built from a null pointer. Without
  // the directory or the font the rest of the test is skipped, not failed.
  if (dataDir == nullptr || !font.Open(std::string(dataDir) + "/CHS16.FON")) {
    // The global still points at the local object, and GTEST_SKIP returns from the test, so the
    // pointer is cleared before that object is destroyed.
    g_pFontFile = nullptr;
    GTEST_SKIP() << "no font file beside the tests";
  }
  g_pFontFile = &font;
  auto withFont = std::make_unique<CLADProgram>(kCLADProgramCatalogue);
  // Cleared before the check so that no later construction reaches a font object that has gone out
  // of scope.
  g_pFontFile = nullptr;
  EXPECT_NE(g_MenuGlyphs[5][0], 0xAB);
}

TEST_F(CLADProgramTest, DimensionsFollowLayoutAndGeneration) {
  // Both layouts fill the same number of grid bytes for a given generation: 600 * 16 = 400 * 24 =
  // 9600 for generation 0, and 300 * 16 = 200 * 24 = 4800 for generation 1.
  const struct {
    int fiveContact, generation, lines, bytesPerLine;
  } cases[] = {{0, 0, 600, 16}, {0, 1, 300, 16}, {1, 0, 400, 24}, {1, 1, 200, 24}};
  for (const auto& c : cases) {
    prog->m_bFiveContact = c.fiveContact;
    prog->m_nGeneration = c.generation;
    // The layout fields have no effect on the dimensions until this call, which derives the line
    // count, the line length and the last line to print from them.
    prog->SetupDimensions();
    EXPECT_EQ(prog->m_lineCount, c.lines) << c.fiveContact << c.generation;
    EXPECT_EQ(prog->m_bytesPerLine, c.bytesPerLine);
    EXPECT_EQ(prog->m_nPrintLastLine, c.lines);
    EXPECT_EQ(prog->CellsPerLine(), c.bytesPerLine / 4);
  }
}

TEST_F(CLADProgramTest, CellStatesMarkHorizontalLines) {
  prog->m_bFiveContact = 1;
  prog->SetupDimensions();
  Put(3, 0, ContactCell('-', 0, false));
  Put(3, 4, ContactCell('-', 0, false));
  Put(3, 1, ContactCell('I', 1, false));
  // Stale values that match neither state, so the expected row shows that SetupDimensions rewrites
  // each of its six cells: 1 where the cell is a horizontal line, 0 for the contact and the
  // blanks.
  prog->m_cellState[3] = {7, 7, 7, 7, 7, 7};
  // Unpowered on purpose; the second SetupDimensions has to set the pair back to {1, 1}.
  prog->m_cellPower[3][2] = {0, 0};
  prog->SetupDimensions();
  EXPECT_EQ(prog->m_cellState[3], (std::array<int, 6>{1, 0, 0, 0, 1, 0}));
  EXPECT_EQ(prog->m_cellPower[3][2], (std::array<int, 2>{1, 1}));
}

// A program whose state table was never written finds its line cells by a
// scan of the grid: only a line at a cell's first byte counts, and only on the
// program's lines; its power table reads powered before it is made.
TEST_F(CLADProgramTest, LineCellsOfAFreshProgramAreMarked) {
  prog->m_bFiveContact = 1;
  prog->SetupDimensions();
  // Makes sure the test takes the path it is about: had the state table been made already, the
  // scan of the grid would not be what is checked below.
  ASSERT_FALSE(prog->m_cellState.IsMade());
  Put(3, 0, ContactCell('-', 0, false));
  Put(3, 4, ContactCell('-', 0, false));
  Put(5, 1, ContactCell('I', 1, false));
  prog->m_grid[5 * 24 + 4 + 1] = '-';              // inside a cell, not its letter
  prog->m_grid[400 * 24] = '-';                     // past the 400 lines of the layout
  prog->SetupDimensions();
  EXPECT_EQ(prog->m_cellState[3], (std::array<int, 6>{1, 0, 0, 0, 1, 0}));
  EXPECT_EQ(prog->m_cellState[5], (std::array<int, 6>{}));
  EXPECT_EQ(prog->m_cellState[400], (std::array<int, 6>{}));
  // Reading through a const reference limits the access to const members, so these checks cannot
  // write to the power table.
  const CLADProgram& shown = *prog;
  EXPECT_EQ(shown.m_cellPower[399][5], (std::array<int, 2>{1, 1}));
  EXPECT_EQ(shown.m_cellPower[599][3], (std::array<int, 2>{1, 1}));  // made as 3-contact
  EXPECT_EQ(shown.m_cellPower[599][4], (std::array<int, 2>{0, 0}));
  EXPECT_EQ(shown.m_cellPower[600][0], (std::array<int, 2>{0, 0}));
}

// --- parameter defaults ---------------------------------------------------------

TEST_F(CLADProgramTest, RecordsSitBehindByteZeroAndCarryTheirNumber) {
  // Byte 0 of a table belongs to no record, and records count from 1. DR records are 10 bytes
  // long, so DR 240 starts at 1 + 239 * 10 = 2391.
  EXPECT_EQ(CLADProgram::TimerTable::Offset(1), 1u);
  EXPECT_EQ(prog->m_timerParams.bytes[1], 0x81);
  EXPECT_EQ(CLADProgram::DrTable::Offset(240), 2391u);
  // The numbers 200 and 240 already contain bit 0x80, so the first byte equals the number itself,
  // whereas timer 1 reads 0x81.
  EXPECT_EQ(prog->m_drParams.bytes[2391], 240);
  EXPECT_EQ(prog->m_drParams.Record(200)[0], 200);
  // A number outside the table gives an empty span, both at 0 and past the last record, so callers
  // have to test for that before they index it.
  EXPECT_TRUE(prog->m_drParams.Record(241).empty());
  EXPECT_TRUE(prog->m_timerParams.Record(0).empty());
  EXPECT_EQ(prog->m_timerParams.Mode(32), 0);
}

// Reads the records of a newly constructed program and compares the leading bytes. Byte 0 carries
// the record number with bit 0x80 set, so counter 31 starts with 0x9F; in the records with a mode,
// the high nibble of byte 1 holds it.
TEST_F(CLADProgramTest, ResetBlockParametersWritesEveryFamilysDefault) {
  // The default of an input that names no operand. It fills the two bytes where an operand's
  // letter and number would stand, and the usage recount marks nothing for it.
  const std::vector<std::uint8_t> lo = {'L', 'o'};
  // Joins byte runs, so that the expected lists can contain the two-byte default inputs as named
  // parts.
  const auto cat = [](std::initializer_list<std::vector<std::uint8_t>> parts) {
    std::vector<std::uint8_t> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  };
  // The record is built up as 2 + 8 * 6 + 7 = 57 bytes. The three inputs therefore start at bytes
  // 50, 52 and 54, which are the offsets the PWM usage test writes to.
  std::vector<std::uint8_t> pwm = {0x82, 0x11};
  for (int g = 0; g < 8; ++g) pwm.insert(pwm.end(), {0, 0, 1, 0, 0, 0});
  pwm.insert(pwm.end(), {'L', 'o', 'L', 'o', 'L', 'o', 1});

  // The offsets of the default inputs matter to the usage tests as well: the MX inputs start at
  // bytes 14 and 16, the AR inputs at bytes 23 and 25.
  const struct {
    const char* what;
    std::vector<std::uint8_t> record;
    std::vector<std::uint8_t> expected;  // leading bytes
  } cases[] = {
      {"timer 5", Bytes(prog->m_timerParams.Record(5)), {0x85, 0x11, 0, 0, 0x4C, 0x6F, 0, 0x4C, 0x6F, 0}},
      {"filter 1", Bytes(prog->m_filterParams.Record(1)), {0x81, 0x11, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"counter 31", Bytes(prog->m_counterParams.Record(31)), cat({{0x9F, 0x10, 0, 0}, lo, lo, {0, 0}})},
      {"comparator 2", Bytes(prog->m_compareParams.Record(2)), {0x82, 0x12, 0, 0, 1, 2, 0xF3, 0xF3, 0, 0}},
      {"clock 3", Bytes(prog->m_rtcParams.Record(3)), {0x83, 0x10, 7, 7, 0, 0, 0, 0, 0, 0}},
      {"screen 4", Bytes(prog->m_hmiParams.Record(4)), {0x84, 0x20, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"link 1", Bytes(prog->m_linkParams.Record(1)), {0x81, 0x11, 'I', 1, 1, 0, 0, 0, 0, 0}},
      {"analog 1", Bytes(prog->m_analogParams.Record(1)), {0x81, 0, 0x10, 0, 0, 0, 0, 0, 0, 0}},
      {"MU 15", Bytes(prog->m_muParams.Record(15)), {0x8F, 0x11, 0, 0, 1, 0x80, 1, 0, 0, 1}},
      {"AS 1", Bytes(prog->m_asParams.Record(1)), {0x81, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"MD 1", Bytes(prog->m_mdParams.Record(1)), {0x81, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0}},
      {"MX 1", Bytes(prog->m_mxParams.Record(1)),
       cat({{0x81, 0x10}, std::vector<std::uint8_t>(12, 0), lo, lo})},
      {"MV 1", Bytes(prog->m_mvParams.Record(1)), {0x81, 0x10, 0, 0, 0, 0, 0, 0}},
      {"CV 1", Bytes(prog->m_cvParams.Record(1)), cat({{0x81, 0x10}, std::vector<std::uint8_t>(15, 0)})},
      {"AR 1", Bytes(prog->m_arParams.Record(1)),
       cat({{0x81, 0x10, 0, 0, 0, 0, 0, 0, 0, 0x10, 0, 0, 0, 0, 0, 0, 0x10, 0, 1, 0, 0, 0, 0}, lo, lo,
            {0, 0}})},
      {"PI 1", Bytes(prog->m_pidParams.Record(1)),
       {0x81, 0x10, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0}},
      {"PWM 2", Bytes(prog->m_pwmParams.Record(2)), pwm},
      {"shift", Bytes(prog->m_shiftParams.Record(1)), {0x81, 1, 'Q', 1, 'L', 'o'}},
      {"DR 200", Bytes(prog->m_drParams.Record(200)), {200, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"AQ 4", Bytes(prog->m_aqParams.Record(4)), {0x84, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"NQ 15", Bytes(prog->m_nqParams.Record(15)), {0x8F, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"LG 15", Bytes(prog->m_lgParams.Record(15)), {0x8F, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    // Must hold before the next statement, which forms an iterator at the expected length. It also
    // catches an empty record, the result of a number outside its table.
    ASSERT_GE(c.record.size(), c.expected.size()) << c.what;
    EXPECT_EQ(std::vector<std::uint8_t>(c.record.begin(), c.record.begin() + c.expected.size()),
              c.expected)
        << c.what;
  }
}

TEST_F(CLADProgramTest, DefaultsKeepUnnamedBytesAndClearCounters) {
  prog->m_timerParams.Record(1)[9] = 0x55;         // byte 9 is named (0)
  prog->m_timerParams.bytes[399] = 0x66;           // behind every record
  // This counter byte is found through its own offset function and is expected to be cleared by
  // the reset too.
  prog->m_counterParams.bytes[CounterIntervalThirdAt(1)] = 0x77;
  // Set before the reset, since the comparator defaults depend on it: bytes 4 and 5 are 1 and 2 in
  // a new program, and 5 and 6 with this code.
  prog->m_byModelCode = 9;
  prog->ResetBlockParameters();
  EXPECT_EQ(prog->m_timerParams.Record(1)[9], 0);
  EXPECT_EQ(prog->m_timerParams.bytes[399], 0x66);
  EXPECT_EQ(prog->m_counterParams.bytes[CounterIntervalThirdAt(1)], 0);
  // Models that compare the second pair of analog inputs.
  EXPECT_EQ(prog->m_compareParams.Record(1)[4], 5);
  EXPECT_EQ(prog->m_compareParams.Record(1)[5], 6);
}

TEST_F(CLADProgramTest, StationFillsTheIoLinkRecords) {
  // The case of model 0x20, station 9, record 2, low nibble 1 is the reference and gives 0x09.
  // Changing just the model to 0x00, the low nibble to 2 or the record to 9 gives 0x01, the value
  // link record 1 has by default.
  const struct {
    int modelCode, station, record, lowNibble;
    std::uint8_t byte4;
  } cases[] = {
      {0x20, 1, 1, 1, 0x09},  {0x20, 8, 1, 1, 0x01},  {0x20, 10, 8, 1, 0x17}, {0x20, 9, 2, 1, 0x09},
      {0x21, 7, 3, 1, 0x57},  {0x00, 9, 2, 1, 0x01},  {0x20, 9, 2, 2, 0x01},  {0x20, 9, 9, 1, 0x01},
  };
  for (const auto& c : cases) {
    // One program serves all the cases, so the records go back to their defaults before each;
    // otherwise byte 4 could still hold the previous case's result.
    prog->ResetBlockParameters();
    prog->m_nModelCode = c.modelCode;
    prog->m_nStation = c.station;
    // The record is a view of the program's own bytes, so the mode byte written here is seen by
    // OnStationChanged, and its result can be read back through the same view.
    auto record = prog->m_linkParams.Record(c.record);
    record[1] = static_cast<std::uint8_t>(0x10 | c.lowNibble);
    prog->OnStationChanged();
    EXPECT_EQ(record[4], c.byte4) << "model " << c.modelCode << " station " << c.station << " record "
                                  << c.record;
  }
}

// --- undo ring ------------------------------------------------------------------

TEST_F(CLADProgramTest, UndoDepthAfterOneTwoAndFiveEdits) {
  // The ring has four slots. After n pushes the slot is (n - 1) % 4 and the undo count is the
  // smaller of n - 1 and 3: the fifth push reuses slot 0, and the count stays at 3.
  const struct {
    int pushes, slot, undoCount;
  } cases[] = {{1, 0, 0}, {2, 1, 1}, {3, 2, 2}, {4, 3, 3}, {5, 0, 3}, {6, 1, 3}};
  for (const auto& c : cases) {
    auto p = std::make_unique<CLADProgram>(kCLADProgramCatalogue);
    for (int i = 0; i < c.pushes; ++i) {
      // Pretends that two redo steps are pending before each push. A new edit makes them
      // meaningless, so the push has to drop the count to 0.
      p->m_redoCount = 2;
      p->PushUndoSnapshot();
    }
    EXPECT_EQ(p->m_undoSlot, c.slot) << c.pushes;
    EXPECT_EQ(p->m_undoCount, c.undoCount) << c.pushes;
    EXPECT_EQ(p->m_redoCount, 0) << c.pushes;
  }
  prog->PushUndoSnapshot();
  // Brings the undo count back to the -1 of a new program, not to 0.
  prog->ClearUndoRing();
  EXPECT_EQ(prog->m_undoCount, -1);
  EXPECT_EQ(prog->m_redoCount, 0);
}

TEST_F(CLADProgramTest, SnapshotRestoresTheProgramItHeld) {
  Put(0, 0, ContactCell('I', 1, false, kConnectorNext));
  prog->m_linkArea[6] = 3;
  prog->m_rowKind[2] = kRowComment;
  std::strcpy(prog->m_commentText[2][1].data(), "pump on");
  prog->m_timerParams.Record(3)[2] = 0x42;
  prog->m_hmiScreens[4][10] = 'X';
  prog->m_rowsInUse = 601;
  // The first push goes into slot 0, which is the slot restored below.
  prog->PushUndoSnapshot();

  // Serves as storage for a copy of the grid, so the whole grid can be compared after the restore
  // and not just the changed cell.
  auto before = std::make_unique<CLADProgram>(kCLADProgramCatalogue);
  before->m_grid = prog->m_grid;
  Put(0, 0, ContactCell('X', 2, true));
  prog->m_linkArea[6] = 0;
  prog->m_rowKind[2] = kRowProgram;
  prog->m_commentText[2][1].fill(0);
  prog->m_timerParams.Record(3)[2] = 0;
  prog->m_hmiScreens[4][10] = ' ';
  prog->m_rowsInUse = 600;
  // Goes into slot 1. Restoring slot 0 after it has to bring back the older state and not the
  // latest one.
  prog->PushUndoSnapshot();

  ASSERT_TRUE(prog->RestoreUndoSnapshot(0));
  EXPECT_EQ(prog->m_grid, before->m_grid);
  EXPECT_EQ(prog->m_linkArea[6], 3);
  EXPECT_EQ(prog->m_rowKind[2], kRowComment);
  EXPECT_STREQ(prog->m_commentText[2][1].data(), "pump on");
  EXPECT_EQ(prog->m_timerParams.Record(3)[2], 0x42);
  EXPECT_EQ(prog->m_hmiScreens[4][10], 'X');
  EXPECT_EQ(prog->m_rowsInUse, 601);
  // Valid slots are 0 to 3; other indices are refused through the return value.
  EXPECT_FALSE(prog->RestoreUndoSnapshot(4));
  EXPECT_FALSE(prog->RestoreUndoSnapshot(-1));
}

TEST_F(CLADProgramTest, SnapshotWithoutCommentsTakesBackACommentWrittenAfterIt) {
  // Taken while the program has no comment text, so restoring this slot has to clear text that was
  // added afterwards and not leave it standing.
  prog->PushUndoSnapshot();
  std::strcpy(prog->m_commentText[40][0].data(), "later");
  prog->PushUndoSnapshot();

  ASSERT_TRUE(prog->RestoreUndoSnapshot(0));
  // Compares the complete line with a zeroed one, so leftover characters behind a terminating zero
  // would be noticed too.
  EXPECT_EQ(prog->m_commentText[40][0], CommentLine{});
  // Going back to slot 0 must leave slot 1 intact, because moving forward again depends on it.
  ASSERT_TRUE(prog->RestoreUndoSnapshot(1));
  EXPECT_STREQ(prog->m_commentText[40][0].data(), "later");
}

TEST_F(CLADProgramTest, CursorMarksGoOnlyIntoTheViewsSnapshots) {
  auto marks = std::make_unique<CursorMarks>();
  (*marks)[7][3] = 1;
  // The marks are an optional argument. A push without them stores zeroed marks and does not
  // inherit those of the previous snapshot.
  prog->PushUndoSnapshot(marks.get());
  prog->PushUndoSnapshot();
  EXPECT_EQ(prog->UndoSlot(0)->cursorMarks[7][3], 1);
  EXPECT_EQ(prog->UndoSlot(1)->cursorMarks[7][3], 0);
  EXPECT_EQ(prog->UndoSlot(4), nullptr);
}

// --- usage maps -------------------------------------------------------------------

struct UsageCase {
  const char* what;
  std::vector<std::pair<int, LadderCell>> contacts;  // (line x 8 + column, cell)
  std::vector<std::pair<int, LadderCell>> coils;     // (line, cell)
  int map;
  std::string expected;
  // The default of 0 means that each case not naming a count also checks that its cells are not
  // taken for edge contacts.
  int edgeContacts = 0;
};

// An operand is marked at its number plus one, with exceptions the cases pin down: PWM P01 marks
// position 13 of the Q map, Q0A and P02 mark nothing there, and a pulse timer also marks its
// successor. T05 gives positions 6 and 7, while T0F gives 16 alone.
TEST_F(CLADProgramTest, RecountMarksTheOperandsInUse) {
  using M = CLADProgram;
  const UsageCase cases[] = {
      {"contact R05 below a coil Q0A", {{8 + 0, ContactCell('R', 5, false)}},
       {{0, CoilCell(CoilPrefix::Normal, 'Q', 10)}}, M::MapR, MapWith(18, {6})},
      {"coil Q0A", {}, {{0, CoilCell(CoilPrefix::Normal, 'Q', 10)}}, M::MapQ, MapWith(14, {})},
      {"coil Q08", {}, {{0, CoilCell(CoilPrefix::Set, 'Q', 8)}}, M::MapQ, MapWith(14, {9})},
      {"PWM P01", {}, {{0, CoilCell(CoilPrefix::Normal, 'P', 1)}}, M::MapQ, MapWith(14, {13})},
      {"PWM P02", {}, {{0, CoilCell(CoilPrefix::Normal, 'P', 2)}}, M::MapQ, MapWith(14, {})},
      {"pulse timer T05", {}, {{0, CoilCell(CoilPrefix::Pulse, 'T', 5)}}, M::MapT, MapWith(18, {6, 7})},
      {"pulse timer T0F", {}, {{0, CoilCell(CoilPrefix::Pulse, 'T', 15)}}, M::MapT, MapWith(18, {16})},
      {"pulse timer T10", {}, {{0, CoilCell(CoilPrefix::Pulse, 'T', 16)}}, M::MapT, MapWith(18, {})},
      {"normally closed contacts", {{0, ContactCell('I', 12, true)}, {1, ContactCell('X', 1, true)}},
       {}, M::MapI, MapWith(14, {13})},
      {"I beyond the map", {{0, ContactCell('I', 13, false)}}, {}, M::MapI, MapWith(14, {})},
      {"M only to 0F", {{0, ContactCell('M', 15, false)}, {1, ContactCell('M', 16, false)}}, {},
       M::MapM, MapWith(18, {16})},
      {"H contact and coil", {{0, ContactCell('H', 2, false)}}, {{1, CoilCell(7, 'H', 3)}}, M::MapH,
       MapWith(18, {3, 4})},
      {"Z and L", {{0, ContactCell('Z', 4, false)}, {1, ContactCell('L', 9, false)}}, {}, M::MapZ,
       MapWith(6, {5})},
      {"L up to its width", {{0, ContactCell('L', 9, false)}, {1, ContactCell('L', 10, false)}}, {},
       M::MapL, MapWith(11, {10})},
      {"two-letter coils are not counted",
       {},
       {{0, TwoLetterCoilCell("AR", 1)}, {1, TwoLetterCoilCell("DR", 2)}, {2, TwoLetterCoilCell("PI", 1)},
        {3, TwoLetterCoilCell("MD", 3)}, {4, TwoLetterCoilCell("LG", 4)}},
       M::MapR, MapWith(18, {})},
      {"LG is no comparator", {}, {{0, TwoLetterCoilCell("LG", 4)}}, M::MapG, MapWith(18, {})},
      {"MX is no input X", {}, {{0, TwoLetterCoilCell("MX", 2)}}, M::MapX, MapWith(14, {})},
      {"edge contacts", {{0, ContactCell('D', 1, false)}, {9, ContactCell('D', 2, true)}}, {}, M::MapI,
       MapWith(14, {}), 2},
      {"malformed number", {{0, {'I', 'G', '1', 0}}}, {}, M::MapI, MapWith(14, {})},
  };
  for (const UsageCase& c : cases) {
    auto p = std::make_unique<CLADProgram>(kCLADProgramCatalogue);
    // Put and PutCoil write through prog, so the new program has to be in place before they are
    // called. The previous one moves into p and is destroyed at the end of the iteration.
    prog.swap(p);
    for (const auto& [at, cell] : c.contacts) Put(at / 8, at % 8, cell);
    for (const auto& [line, cell] : c.coils) PutCoil(line, cell);
    prog->RecountUsage();
    EXPECT_EQ(prog->m_usageMaps[static_cast<std::size_t>(c.map)], c.expected) << c.what;
    EXPECT_EQ(prog->m_edgeContactCount, c.edgeContacts) << c.what;
  }
}

TEST_F(CLADProgramTest, RecountMarksTheInputsTheBlocksKeepInTheirRecords) {
  using M = CLADProgram;
  // Bytes of the record (byte 1: the mode in the high nibble).
  const struct {
    // The mode decides which byte pairs are read as an input. A counter in mode 1 uses bytes 6 and
    // 7, so 'I' and 5 mark position 6, while the same bytes in mode 0 mark nothing. A lower-case
    // letter, used for a closed contact, marks the same map as its capital.
    const char* what;
    char letter;
    std::vector<std::pair<std::size_t, std::uint8_t>> bytes;
    int map;
    std::string expected;
  } cases[] = {
      {"counter reset I05", 'C', {{1, 0x10}, {6, 'I'}, {7, 5}}, M::MapI, MapWith(14, {6})},
      {"counter direction x03 (closed contact)", 'C', {{1, 0x20}, {4, 'x'}, {5, 3}}, M::MapX, MapWith(14, {4})},
      {"counter inputs \"Low\"", 'C', {{1, 0x10}}, M::MapL, MapWith(11, {})},
      {"counter mode 0 keeps none", 'C', {{1, 0x00}, {6, 'I'}, {7, 5}}, M::MapI, MapWith(14, {})},
      {"counter mode 8: its high-speed input, no reset", 'C', {{1, 0x82}, {6, 0x12}, {7, 5}}, M::MapI,
       MapWith(14, {3})},
      {"counter mode 7: high-speed input and reset", 'C', {{1, 0x71}, {6, 'M'}, {7, 4}}, M::MapM, MapWith(18, {5})},
      {"timer reset R02", 'T', {{1, 0x21}, {4, 'R'}, {5, 2}}, M::MapR, MapWith(18, {3})},
      {"timer mode 1 keeps none", 'T', {{1, 0x11}, {4, 'R'}, {5, 2}}, M::MapR, MapWith(18, {})},
      {"stopwatch input G04", 'T', {{1, 0x81}, {7, 'G'}, {8, 4}}, M::MapG, MapWith(18, {5})},
  };
  for (const auto& c : cases) {
    auto p = std::make_unique<CLADProgram>(kCLADProgramCatalogue);
    prog.swap(p);
    // Places the coil of block 1, whose record is filled next. The recount looks into the records
    // of blocks that have a coil.
    PutCoil(0, CoilCell(CoilPrefix::Normal, c.letter, 1));
    auto record = c.letter == 'C' ? prog->m_counterParams.Record(1) : prog->m_timerParams.Record(1);
    for (const auto& [at, byte] : c.bytes) record[at] = byte;
    prog->RecountUsage();
    EXPECT_EQ(prog->m_usageMaps[static_cast<std::size_t>(c.map)], c.expected) << c.what;
  }
}

TEST_F(CLADProgramTest, RecountMarksThePwmArMxAndShiftRegisterInputs) {
  using Record = std::span<std::uint8_t> (*)(CLADProgram&);
  // These take the program as a parameter instead of capturing it, because each case swaps in
  // another one. Having no captures is also what lets them convert to the plain function pointer
  // type.
  const Record pwm = [](CLADProgram& p) { return p.m_pwmParams.Record(1); };
  const Record ar = [](CLADProgram& p) { return p.m_arParams.Record(1); };
  const Record mx = [](CLADProgram& p) { return p.m_mxParams.Record(1); };
  const Record shift = [](CLADProgram& p) { return p.m_shiftParams.Record(1); };
  // Each keeps I05 at its record bytes; byte 1 holds the mode in its high nibble.
  const struct {
    // For the PWM the mode selects the place: bytes 54 and 55 in mode 1, bytes 50 and 51 in mode
    // 3, none in mode 2. The last case fills an MX record under a Q coil and expects no mark,
    // since the block has no coil of its own.
    const char* what;
    LadderCell coil;
    Record record;
    std::vector<std::pair<std::size_t, std::uint8_t>> bytes;
    bool marked;
  } cases[] = {
      {"PWM stage input, mode 1", CoilCell(CoilPrefix::Normal, 'P', 1), pwm, {{1, 0x10}, {54, 'I'}, {55, 5}}, true},
      {"PWM stage input, mode 3", CoilCell(CoilPrefix::Normal, 'P', 1), pwm, {{1, 0x30}, {50, 'I'}, {51, 5}}, true},
      {"PWM mode 2 has none", CoilCell(CoilPrefix::Normal, 'P', 1), pwm, {{1, 0x20}, {50, 'I'}, {51, 5}}, false},
      {"AR input 2", TwoLetterCoilCell("AR", 1), ar, {{25, 'I'}, {26, 5}}, true},
      {"MX selector S1", TwoLetterCoilCell("MX", 1), mx, {{14, 'i'}, {15, 5}}, true},
      {"shift register pulse", CoilCell(CoilPrefix::Normal, 'S', 1), shift, {{4, 'I'}, {5, 5}}, true},
      {"an MX record without its coil", CoilCell(CoilPrefix::Normal, 'Q', 1), mx, {{14, 'I'}, {15, 5}}, false},
  };
  for (const auto& c : cases) {
    auto p = std::make_unique<CLADProgram>(kCLADProgramCatalogue);
    prog.swap(p);
    PutCoil(0, c.coil);
    // Fetched after the swap, so the view refers to the program that is recounted.
    const std::span<std::uint8_t> record = c.record(*prog);
    for (const auto& [at, byte] : c.bytes) record[at] = byte;
    prog->RecountUsage();
    EXPECT_EQ(prog->m_usageMaps[CLADProgram::MapI], c.marked ? MapWith(14, {6}) : MapWith(14, {})) << c.what;
  }
}

TEST_F(CLADProgramTest, FreeCellsCountEmptyCellsOfEitherLayout) {
  prog->RecountUsage();
  EXPECT_EQ(prog->m_freeCells, 2400);
  Put(0, 0, ContactCell('-', 0, false));
  Put(0, 1, ContactCell('I', 1, false));
  PutCoil(0, CoilCell(CoilPrefix::Normal, 'Q', 1));
  prog->m_grid[16 + 8] = 0;  // a zero letter counts as empty
  prog->RecountUsage();
  EXPECT_EQ(prog->m_freeCells, 2397);

  prog->m_bFiveContact = 1;
  prog->SetupDimensions();
  // The bytes written for 16-byte lines would fall into different cells once a line has 24, so the
  // grid is blanked before the second count.
  prog->m_grid.fill(' ');
  prog->RecountUsage();
  // Six cells on 400 lines again make 2400, the same total as in the three-contact layout.
  EXPECT_EQ(prog->m_freeCells, 6 * 400);
  Put(2, 4, ContactCell('I', 1, false));
  prog->RecountUsage();
  EXPECT_EQ(prog->m_freeCells, 6 * 400 - 1);
  EXPECT_EQ(prog->m_usageMaps[CLADProgram::MapI], MapWith(14, {2}));
}

// --- used-element flags and HMI purge -----------------------------------------------

TEST_F(CLADProgramTest, CoilsFlagTheBlocksTheyDrive) {
  // A pulse timer flags the next timer as well, unless it is the last: T07 flags 7 and 8, T1F
  // flags 31 alone. The layout matters too: an LG coil counts as a comparator with five contacts,
  // and F is flagged just with three. Numbers outside a family's range and malformed ones flag
  // nothing.
  const struct {
    const char* what;
    LadderCell coil;
    int fiveContact;
    UsedKind kind;
    std::vector<int> used;  // numbers flagged among 1..32
  } cases[] = {
      {"pulse timer T07", CoilCell(CoilPrefix::Pulse, 'T', 7), 0, UsedKind::T, {7, 8}},
      {"pulse timer T1F", CoilCell(CoilPrefix::Pulse, 'T', 31), 0, UsedKind::T, {31}},
      {"timer T05", CoilCell(CoilPrefix::Normal, 'T', 5), 0, UsedKind::T, {5}},
      {"DR1F", TwoLetterCoilCell("DR", 31), 0, UsedKind::DR, {31}},
      {"AS05", TwoLetterCoilCell("AS", 5), 0, UsedKind::AS, {5}},
      {"MV1F", TwoLetterCoilCell("MV", 31), 0, UsedKind::MV, {31}},
      {"CV0F", TwoLetterCoilCell("CV", 15), 0, UsedKind::CV, {15}},
      {"CV is no counter", TwoLetterCoilCell("CV", 15), 0, UsedKind::C, {}},
      {"PI is no PWM", TwoLetterCoilCell("PI", 2), 0, UsedKind::P, {}},
      {"LG in 3 contacts", TwoLetterCoilCell("LG", 4), 0, UsedKind::LG, {4}},
      {"LG in 5 contacts is a comparator", TwoLetterCoilCell("LG", 4), 1, UsedKind::G, {4}},
      {"F in 3 contacts", CoilCell(CoilPrefix::Normal, 'F', 3), 0, UsedKind::F, {3}},
      {"F in 5 contacts", CoilCell(CoilPrefix::Normal, 'F', 3), 1, UsedKind::F, {}},
      {"P out of range", CoilCell(CoilPrefix::Normal, 'P', 3), 0, UsedKind::P, {}},
      {"L out of range", CoilCell(CoilPrefix::Normal, 'L', 9), 0, UsedKind::L, {}},
      {"malformed number", {7, 'C', 'Z', '1'}, 0, UsedKind::C, {}},
  };
  for (const auto& c : cases) {
    auto p = std::make_unique<CLADProgram>(kCLADProgramCatalogue);
    prog.swap(p);
    prog->m_bFiveContact = c.fiveContact;
    prog->SetupDimensions();
    PutCoil(4, c.coil);
    prog->CollectUsedOperands();
    std::vector<int> used;
    // Runs from 0 to one past the largest DR number, so a flag set under a wrong number shows up
    // as well; IsUsed therefore has to accept numbers a family does not have.
    for (int n = 0; n <= 241; ++n) {
      if (prog->m_usedFlags.IsUsed(c.kind, n)) used.push_back(n);
    }
    EXPECT_EQ(used, c.used) << c.what;
  }
}

TEST_F(CLADProgramTest, ShiftFlagAndClearingOnRecollect) {
  PutCoil(0, CoilCell(CoilPrefix::Normal, 'S', 1));
  PutCoil(1, CoilCell(CoilPrefix::Normal, 'C', 2));
  prog->CollectUsedOperands();
  EXPECT_TRUE(prog->m_usedFlags.IsShiftUsed());
  EXPECT_TRUE(prog->m_usedFlags.IsUsed(UsedKind::C, 2));
  // Overwrites the coils with blank ones. The second collection has to begin with cleared flags,
  // otherwise the blocks removed here would still be reported.
  PutCoil(0, CoilCell(CoilPrefix::Normal, ' ', 0));
  PutCoil(1, CoilCell(CoilPrefix::Normal, ' ', 0));
  prog->CollectUsedOperands();
  EXPECT_FALSE(prog->m_usedFlags.IsShiftUsed());
  EXPECT_FALSE(prog->m_usedFlags.IsUsed(UsedKind::C, 2));
}

/// A 16-byte HMI/Text line starting with the given bytes, blanks after them.
std::string Line(std::initializer_list<int> bytes) {
  // At most 16 values fit, as the index is not checked. The marker values 240 to 242 are cast to
  // char, which keeps their byte pattern for the later copy and comparison.
  std::string line(16, ' ');
  int i = 0;
  for (int b : bytes) line[static_cast<std::size_t>(i++)] = static_cast<char>(b);
  return line;
}

// A line field, marked by 240 or 241, is blanked together with its whole line, whereas an embedded
// field, marked by 242, loses just its own bytes. For T05 these are five, the marker, letter, two
// digits and one more, so "A" and "B" on either side remain. An embedded counter takes six.
TEST_F(CLADProgramTest, PurgeBlanksFieldsOfBlocksNotInUse) {
  const std::string blank(16, ' ');
  // Being in use is not enough for a field to stay; the block's mode must also offer the value
  // shown. Counter value 2 goes in mode 3 and stays in mode 8. A counter in use in mode 5 keeps
  // its embedded field, but the two value characters turn into '#'. An unused clock on a 240 line
  // takes the lines of used clocks with it.
  const struct {
    const char* what;
    std::vector<LadderCell> coils;
    // Modes for timer 5, counter 2 and comparator 3, the blocks that the screen lines of the cases
    // refer to.
    int timerMode5, counterMode2, compareMode3;
    std::string line0, line1, expected0, expected1;
  } cases[] = {
      {"embedded T05 of a deleted timer", {}, 1, 0, 0,
       Line({'A', 242, 'T', '0', '5', 'x', 'B'}), blank, Line({'A', ' ', ' ', ' ', ' ', ' ', 'B'}), blank},
      {"embedded T05 in use", {CoilCell(7, 'T', 5)}, 1, 0, 0, Line({'A', 242, 'T', '0', '5', 'x', 'B'}),
       blank, Line({'A', 242, 'T', '0', '5', 'x', 'B'}), blank},
      {"embedded T05 in use in mode 0", {CoilCell(7, 'T', 5)}, 0, 0, 0,
       Line({242, 'T', '0', '5', 'x', 'y'}), blank, Line({' ', ' ', ' ', ' ', ' ', 'y'}), blank},
      {"counter line field showing value 2 in mode 3", {CoilCell(7, 'C', 2)}, 0, 3, 0,
       Line({240, 'C', '0', '2', 'x', '2', 'z'}), Line({'k'}), blank, Line({'k'})},
      {"counter line field showing value 2 in mode 8", {CoilCell(7, 'C', 2)}, 0, 8, 0,
       Line({240, 'C', '0', '2', 'x', '2', 'z'}), blank, Line({240, 'C', '0', '2', 'x', '2', 'z'}), blank},
      {"counter line field showing value 1 in mode 3", {CoilCell(7, 'C', 2)}, 0, 3, 0,
       Line({241, 'C', '0', '2', 'x', '1'}), blank, Line({241, 'C', '0', '2', 'x', '1'}), blank},
      {"comparator value 2 in mode 4", {CoilCell(7, 'G', 3)}, 0, 0, 4,
       Line({240, 'G', '0', '3', 'x', '2'}), blank, blank, blank},
      {"comparator value 2 in mode 3", {CoilCell(7, 'G', 3)}, 0, 0, 3,
       Line({240, 'G', '0', '3', 'x', '2'}), blank, Line({240, 'G', '0', '3', 'x', '2'}), blank},
      {"unused clock blanks every clock line", {CoilCell(7, 'R', 7)}, 0, 0, 0,
       Line({240, 'R', '0', '1', 'x', '1'}), Line({240, 'R', '0', '7', 'x', '3'}), blank, blank},
      {"unused clock on a 241 line blanks only itself", {CoilCell(7, 'R', 7)}, 0, 0, 0,
       Line({241, 'R', '0', '1'}), Line({240, 'R', '0', '7', 'x', '3'}), blank,
       Line({240, 'R', '0', '7', 'x', '3'})},
      {"embedded counter in mode 5", {CoilCell(7, 'C', 2)}, 0, 5, 0,
       Line({'a', 242, 'C', '0', '2', 'p', 'q', 'r'}), blank, Line({'a', 242, 'C', '0', '2', '#', '#', 'r'}),
       blank},
      {"embedded counter in mode 8", {CoilCell(7, 'C', 2)}, 0, 8, 0,
       Line({242, 'C', '0', '2', 'p', 'q', 'r'}), blank, Line({242, 'C', '0', '2', ' ', ' ', 'r'}), blank},
      {"embedded counter unused", {}, 0, 5, 0, Line({242, 'C', '0', '2', 'p', 'q', 'r'}), blank,
       Line({' ', ' ', ' ', ' ', ' ', ' ', 'r'}), blank},
      {"other letters stay", {}, 0, 0, 0, Line({242, 'M', '0', '2', 'p', 240}), Line({240, 'Q', '0', '1'}),
       Line({242, 'M', '0', '2', 'p', 240}), Line({240, 'Q', '0', '1'})},
      {"field at the line end stays in its line", {}, 1, 0, 0,
       Line({'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 242, 'T'}),
       Line({'0', '5', 'x'}), Line({'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n'}),
       Line({'0', '5', 'x'})},
  };
  for (const auto& c : cases) {
    auto p = std::make_unique<CLADProgram>(kCLADProgramCatalogue);
    prog.swap(p);
    for (std::size_t i = 0; i < c.coils.size(); ++i) PutCoil(static_cast<int>(i), c.coils[i]);
    SetMode(prog->m_timerParams.Record(5), c.timerMode5);
    SetMode(prog->m_counterParams.Record(2), c.counterMode2);
    SetMode(prog->m_compareParams.Record(3), c.compareMode3);
    // A reference into the program, so the lines checked at the end are the purged ones.
    HmiScreen& screen = prog->m_hmiScreens[1];
    std::memcpy(screen.data(), c.line0.data(), 16);
    std::memcpy(screen.data() + 16, c.line1.data(), 16);
    // A copy taken before the purge, used to show that a screen without fields comes through
    // unchanged.
    const HmiScreen other = prog->m_hmiScreens[2];
    // Called without a preceding CollectUsedOperands, yet the expected lines depend on the coils
    // just placed, so the purge has to find out by itself which blocks are in use.
    prog->PurgeHmiFieldsOfUnusedBlocks();
    EXPECT_EQ(std::string(screen.begin(), screen.begin() + 16), c.expected0) << c.what;
    EXPECT_EQ(std::string(screen.begin() + 16, screen.begin() + 32), c.expected1) << c.what;
    EXPECT_EQ(prog->m_hmiScreens[2], other) << c.what;
  }
}

// --- PWM questions ---------------------------------------------------

TEST_F(CLADProgramTest, PwmQuestionsSkipTheRowAsked) {
  // The one PWM coil stands in row 7. Asked from row 7 the answer is no, because a row does not
  // conflict with itself; from another row it is yes for modes 3, 4 and 5 and no for 2 and 6.
  PutCoil(7, CoilCell(CoilPrefix::Normal, 'P', 1));
  const struct {
    int mode, row;
    bool modeUsed;
  } cases[] = {{4, 7, false}, {4, 3, true}, {3, 0, true}, {5, 599, true}, {2, 3, false}, {6, 3, false}};
  for (const auto& c : cases) {
    SetMode(prog->m_pwmParams.Record(1), c.mode);
    EXPECT_EQ(prog->IsPwmModeUsedElsewhere(c.row), c.modeUsed) << c.mode << " row " << c.row;
  }
  EXPECT_FALSE(prog->IsP02UsedElsewhere(3));
  // P02 in row 9 counts when asked from row 3, but not when asked from row 9 itself.
  PutCoil(9, CoilCell(CoilPrefix::Normal, 'P', 2));
  EXPECT_TRUE(prog->IsP02UsedElsewhere(3));
  EXPECT_FALSE(prog->IsP02UsedElsewhere(9));
}

// --- run state ---------------------------------------------------------------------------

TEST_F(CLADProgramTest, ResetRunStateKeepsRetainedValues) {
  // A reference to the program's own states, so the checks after the reset read the live values.
  // Indices are one below the element number: anM[62] is M63.
  ElementStates& s = prog->m_elemStates;
  s.anI[11] = 1;
  s.anM[62] = 1;
  s.anM[63] = 1;  // M64 is not reset
  s.anP[0] = 1;
  // The second P state, the N states and the PWM run values are set because the reset is expected
  // to leave them alone; they guard against clearing too much.
  s.anP[1] = 1;
  s.anN[0] = 1;
  s.anDR[239] = 1;
  s.anTimerWords[30] = 4;
  prog->m_afSimAnalog[7] = 1.5f;
  prog->m_afAtValues[3] = 2.5f;
  prog->m_runState.anV[15] = 9;
  prog->m_runState.afAq[3] = 1.0f;
  prog->m_runState.aTimers[30][8] = 3;
  prog->m_runState.aFilters[4].aHistories[2][4] = 5;
  prog->m_runState.aCV[14][7] = 6;
  prog->m_runState.aPwm[1][0] = 8;
  // Each register has four values. The reset clears the last three of a DR, while the first
  // survives for DR201 and DR220 but not for DR120. The LG entry, which follows DR240 in the same
  // array, keeps all four.
  prog->m_dataRegisterValues[219] = {11, 12, 13, 14};  // DR220
  prog->m_dataRegisterValues[119] = {21, 22, 23, 24};  // DR120
  prog->m_dataRegisterValues[200] = {31, 32, 33, 34};  // DR201
  prog->m_dataRegisterValues[240] = {41, 42, 43, 44};  // LG01
  Put(5, 2, ContactCell('-', 0, false));
  // Both states are set opposite to the grid: 0 on the horizontal line and 1 on a blank cell. The
  // reset has to derive them from the cells again, giving 1 and 0.
  prog->m_cellState[5][2] = 0;
  prog->m_cellState[5][1] = 1;

  prog->ResetRunState();
  EXPECT_EQ(s.anI[11], 0);
  EXPECT_EQ(s.anM[62], 0);
  EXPECT_EQ(s.anM[63], 1);
  EXPECT_EQ(s.anP[0], 0);
  EXPECT_EQ(s.anP[1], 1);
  EXPECT_EQ(s.anN[0], 1);
  EXPECT_EQ(s.anDR[239], 0);
  EXPECT_EQ(s.anTimerWords[30], 0);
  EXPECT_EQ(prog->m_afSimAnalog[7], 0.0f);
  EXPECT_EQ(prog->m_afAtValues[3], 0.0f);
  EXPECT_EQ(prog->m_runState.anV[15], 0);
  EXPECT_EQ(prog->m_runState.afAq[3], 0.0f);
  EXPECT_EQ(prog->m_runState.aTimers[30][8], 0);
  EXPECT_EQ(prog->m_runState.aFilters[4].aHistories[2][4], 0);
  EXPECT_EQ(prog->m_runState.aCV[14][7], 0);
  EXPECT_EQ(prog->m_runState.aPwm[1][0], 8);
  EXPECT_EQ(prog->m_dataRegisterValues[219], (std::array<int, 4>{11, 0, 0, 0}));
  EXPECT_EQ(prog->m_dataRegisterValues[119], (std::array<int, 4>{0, 0, 0, 0}));
  EXPECT_EQ(prog->m_dataRegisterValues[200], (std::array<int, 4>{31, 0, 0, 0}));
  EXPECT_EQ(prog->m_dataRegisterValues[240], (std::array<int, 4>{41, 42, 43, 44}));
  EXPECT_EQ(prog->m_cellState[5][2], 1);
  EXPECT_EQ(prog->m_cellState[5][1], 0);
}

}  // namespace
}  // namespace qm::tests
