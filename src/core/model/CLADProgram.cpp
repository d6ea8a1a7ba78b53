/*
 * Holds a ladder program as a byte grid of contact and coil cells, with numbered parameter records
 * per element family, display rows, HMI screens and run state beside it. ComputeDimensions sets
 * the line count and line width that the scans over the grid rely on, so a change of layout or
 * model has to pass through it before the grid is read. Coil scans feed the used flags, which the
 * HMI purge then consults. Undo works on whole snapshots: CopyIntoSlot and RestoreFromSlot move
 * the contents to and from a ring of slots, and CarryIntoUndoRing replays a setting in each held
 * one.
 */
#include "CLADProgram.h"

#include "LadStoredInputs.h"

#include "Digits.h"
#include "ElementTypes.h"
#include "MenuGlyphs.h"
#include "ViewDigits.h"

#include <core/platform/AppGlobals.h>
#include <core/platform/Archive.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace qm {

namespace {

constexpr std::uint8_t kBlank = ' ';
constexpr std::uint8_t kHLine = '-';
/// "L", "o": an operand reference that names no input.
constexpr std::uint8_t kNoInput0 = 'L';
constexpr std::uint8_t kNoInput1 = 'o';

/// Line counts of the 3- and 5-contact layouts, current and previous generation.
constexpr int kLines3Current = 600;
constexpr int kLines3Previous = 300;
constexpr int kLines5Current = 400;
constexpr int kLines5Previous = 200;
constexpr int kLineLimitCurrent = 1500;
constexpr int kLineLimitPrevious = 800;
/// Lines of 16 bytes whose contact connectors construction sets to 0.
constexpr int kConstructedLines = 600;

/// Element number of two hex digit bytes (negative for a malformed cell).
int CellNumber(std::uint8_t high, std::uint8_t low) noexcept {
  return HexDigitValue(static_cast<char>(high)) * 16 + HexDigitValue(static_cast<char>(low));
}

/// Calls mark(row, cell) for each cell of the grid bytes whose first byte is a
/// horizontal line, found by a scan for the byte, not a visit of every cell.
template <class Mark>
void ForEachLineCell(std::span<const std::uint8_t> grid, std::size_t bytesPerLine, Mark mark) {
  // A hit counts only at the first byte of a cell, since the same byte value may stand elsewhere
  // in a cell. With 16-byte lines of four-byte cells, offset 36 gives row 2, cell 1. Stepping past
  // each hit ends the loop: at the end of the grid the search length is 0 and memchr finds
  // nothing.
  std::size_t offset = 0;
  while (const void* hit = std::memchr(grid.data() + offset, kHLine, grid.size() - offset)) {
    offset = static_cast<std::size_t>(static_cast<const std::uint8_t*>(hit) - grid.data());
    if (offset % kCellBytes == 0) mark(offset / bytesPerLine, offset % bytesPerLine / kCellBytes);
    ++offset;
  }
}

bool IsEmptyByte(std::uint8_t b) noexcept { return b == kBlank || b == 0; }

/// Upper case of an ASCII letter; every other byte unchanged (no locale).
std::uint8_t AsciiUpper(std::uint8_t b) noexcept {
  return b >= 'a' && b <= 'z' ? static_cast<std::uint8_t>(b - 'a' + 'A') : b;
}

/// Writes record byte 0 (number with bit 7) and bytes 1.. from the pattern into
/// every record of a table.
template <class Table>
void FillRecords(Table& table, std::span<const std::uint8_t> pattern) noexcept {
  static_assert(Table::kRecordBytes >= 2);
  const std::size_t count = std::min(pattern.size(), Table::kRecordBytes - 1);
  // A pattern shorter than the record leaves the remaining bytes as they were, and a longer one is
  // cut off. Record 3 begins with 3 | 0x80 = 0x83.
  for (int n = 1; n <= Table::kRecords; ++n) {
    const std::span<std::uint8_t> record = table.Record(n);
    record[0] = static_cast<std::uint8_t>(n | 0x80);
    std::copy_n(pattern.begin(), count, record.begin() + 1);
  }
}

template <class Table>
void FillRecords(Table& table, std::initializer_list<std::uint8_t> pattern) noexcept {
  FillRecords(table, std::span<const std::uint8_t>(pattern.begin(), pattern.size()));
}

// Bytes 1.. of a new program's MV, CV and LG records.
constexpr std::array<std::uint8_t, 7> kMvDefaults{0x10, 0, 0, 0, 0, 0, 0};
constexpr std::array<std::uint8_t, 16> kCvDefaults{0x10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr std::array<std::uint8_t, 9> kLgDefaults{1, 0, 0, 0, 0, 0, 0, 0, 0};

/// Every record of the table is what FillRecords with the pattern makes.
template <class Table, std::size_t N>
bool RecordsAre(const Table& table, const std::array<std::uint8_t, N>& pattern) noexcept {
  Table fresh;
  FillRecords(fresh, std::span<const std::uint8_t>(pattern));
  for (int n = 1; n <= Table::kRecords; ++n) {
    if (!std::ranges::equal(table.Record(n), fresh.Record(n))) return false;
  }
  return true;
}

/// Bytes 1..56 of a PWM record: mode, eight groups with the constant 1, three
/// unconnected inputs, and 1.
std::vector<std::uint8_t> PwmDefaults() {
  // The pieces add up to 1 + 8 x 6 + 3 x 2 + 1 = 56 bytes; byte 0 of the record is left to
  // FillRecords.
  std::vector<std::uint8_t> bytes = {0x11};
  for (int group = 0; group < 8; ++group) bytes.insert(bytes.end(), {0, 0, 1, 0, 0, 0});
  for (int input = 0; input < 3; ++input) bytes.insert(bytes.end(), {kNoInput0, kNoInput1});
  bytes.push_back(1);
  return bytes;
}

template <class Array>
void ZeroFirst(Array& values, std::size_t count) noexcept {
  std::fill_n(values.begin(), std::min(count, values.size()), typename Array::value_type{});
}

/// One row of the used-element table: the first row a coil matches decides.
struct UseRule {
  char prefix;  ///< 0 = any prefix
  char letter;
  UsedKind kind;
  bool threeContactOnly = false;
  bool pulseTimer = false;  ///< also flags number + 1
  bool shift = false;       ///< the shift register's single flag
};

// Rows with a prefix have to stand before the rows that accept any prefix. A DR coil stops at the
// D, R row; were the plain R row first, it would be counted as an R element.
constexpr UseRule kUseRules[] = {
    {'D', 'R', UsedKind::DR},
    {'A', 'S', UsedKind::AS},
    {'M', 'D', UsedKind::MD},
    {'M', 'U', UsedKind::MU},
    {'P', 'I', UsedKind::PI},
    {'M', 'X', UsedKind::MX},
    {'M', 'V', UsedKind::MV},
    {'C', 'V', UsedKind::CV},
    {'A', 'R', UsedKind::AR},
    {'L', 'G', UsedKind::LG, true},
    {'P', 'T', UsedKind::T, false, true},
    {0, 'T', UsedKind::T},
    {0, 'H', UsedKind::H},
    {0, 'P', UsedKind::P},
    {0, 'L', UsedKind::L},
    {0, 'S', UsedKind::T, false, false, true},
    {0, 'C', UsedKind::C},
    {0, 'R', UsedKind::R},
    {0, 'G', UsedKind::G},
    {0, 'F', UsedKind::F, true},
};

/// Two-letter coils that the usage maps leave out.
bool IsTwoLetterElement(std::uint8_t pre, std::uint8_t ch) noexcept {
  // The last letter alone would mislead MarkUsageOf: DR and AR would mark the R map, MX the X map,
  // and MD would count as an edge contact. The other two-letter rows of kUseRules need no entry,
  // because MarkUsageOf has no case for their second letter or tests the prefix itself.
  static constexpr const char* kPairs[] = {"AR", "DR", "PI", "MX", "MD"};
  for (const char* p : kPairs) {
    if (pre == static_cast<std::uint8_t>(p[0]) && ch == static_cast<std::uint8_t>(p[1])) return true;
  }
  return false;
}

/// Sets '*' at position n + 1 of a usage map when the map is long enough.
void MarkMap(std::string& map, int n) noexcept {
  // Element n sits one position to the right, so a 17-character map takes n up to 15. A negative
  // number from a malformed cell and a number past the end are dropped.
  if (n >= 0 && static_cast<std::size_t>(n) + 2 <= map.size()) map[n + 1] = '*';
}

// Codes of HMI/Text screen fields.
constexpr std::uint8_t kLineField = 240;
constexpr std::uint8_t kLineFieldAlt = 241;
constexpr std::uint8_t kEmbeddedField = 242;
constexpr int kEmbeddedFieldSkip = 5;
constexpr int kCounterDoubleMode = 8;
constexpr int kComparatorSecondValueMode = 4;

/// Marks element n of a letter (a coil's prefix in pre, else 0) in its usage map.
void MarkUsageOf(CLADProgram& p, std::uint8_t pre, std::uint8_t ch, int n) {
  using M = CLADProgram;
  auto& maps = p.m_usageMaps;
  constexpr int kMaxMapped = 15;
  switch (AsciiUpper(ch)) {
    case 'I': if (pre != 'P') MarkMap(maps[M::MapI], n); break;
    case 'Z': MarkMap(maps[M::MapZ], n); break;
    case 'X': MarkMap(maps[M::MapX], n); break;
    case 'Q': if (n <= 8) MarkMap(maps[M::MapQ], n); break;
    case 'P':
      // A PWM output occupies its output, the last position of the Q map.
      if (n < 2 && !maps[M::MapQ].empty()) maps[M::MapQ].back() = '*';
      break;
    case 'Y': MarkMap(maps[M::MapY], n); break;
    case 'M': if (n <= kMaxMapped) MarkMap(maps[M::MapM], n); break;
    case 'T':
      if (n <= kMaxMapped) MarkMap(maps[M::MapT], n);
      // A pulse-type timer also occupies the next timer.
      if (pre == CoilPrefix::Pulse && n <= kMaxMapped - 1) MarkMap(maps[M::MapT], n + 1);
      break;
    case 'C': if (n <= kMaxMapped) MarkMap(maps[M::MapC], n); break;
    case 'R': if (n <= kMaxMapped) MarkMap(maps[M::MapR], n); break;
    case 'G': if (n <= kMaxMapped && pre != 'L') MarkMap(maps[M::MapG], n); break;
    case 'H':
      p.m_usedFlags.Mark(UsedKind::H, n);
      if (n <= kMaxMapped) MarkMap(maps[M::MapH], n);
      break;
    case 'L': MarkMap(maps[M::MapL], n); break;
    case 'D': ++p.m_edgeContactCount; break;
    default: break;
  }
}

/// Marks the contact inputs that the elements of the coil column keep in
/// their records.
void MarkStoredInputsUsed(CLADProgram& p) {
  ForEachStoredInput(p, [&p](char letter, int number) { MarkUsageOf(p, 0, static_cast<std::uint8_t>(letter), number); });
}

}  // namespace

// --- construction ------------------------------------------------------------

CLADProgram::CLADProgram() : CProgramBase() { Construct(); }

CLADProgram::CLADProgram(std::string catalogueFolder) : CProgramBase(std::move(catalogueFolder)) {
  Construct();
}

CLADProgram::~CLADProgram() = default;

void CLADProgram::Construct() {
  // The steps depend on each other: the line count is needed for the free cells and the rows in
  // use, and the grid must be blank before ResetCellStates looks for line cells in it.
  ComputeDimensions();
  m_freeCells = 4 * m_lineCount;
  m_pSimIoTable = std::make_unique<CIntPairTable64>();
  m_nProgramKind = 0;
  m_pElemNote = std::make_unique<CElemNote>();
  m_rowsInUse = m_lineCount;

  if (g_pFontFile != nullptr) FillMenuGlyphs(*g_pFontFile);
  for (UserGlyph& glyph : m_aUserGlyphs) glyph.fill(0);
  BuildLcdGlyphMap(m_anCharGlyph, m_nLanguageVariant);

  ClearDiagram();
  ResetCellStates();
  ResetBlockParameters();
  ResetTexts(m_stateTexts, kStateTextWidths[MapQ]);
  ResetTexts(m_usageMaps, kStateTextWidths[MapQ]);
}

void CLADProgram::ClearDiagram() noexcept {
  m_grid.fill(kBlank);
  m_linkArea.fill(0);
  for (int line = 0; line < kConstructedLines; ++line) {
    for (int cell = 0; cell < 3; ++cell) m_grid[line * kBytesPerLine3 + cell * kCellBytes + 3] = 0;
  }
  m_rowKind.fill(kRowProgram);
  m_commentText.Clear();
  m_titleBlock = LadTitleBlock{};
  for (HmiScreen& screen : m_hmiScreens) std::fill_n(screen.begin(), kHmiCellBytes, kBlank);
}

void CLADProgram::ResetTexts(std::array<std::string, 13>& texts, int qWidth) {
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const int width = i == MapQ ? qWidth : kStateTextWidths[i];
    texts[i].assign(static_cast<std::size_t>(width), ' ');
  }
}

// --- dimensions and defaults -------------------------------------------------

int CLADProgram::DisplayRowLimit(bool currentGeneration) noexcept {
  return currentGeneration ? kLineLimitCurrent : kLineLimitPrevious;
}

void CLADProgram::ComputeDimensions() noexcept {
  const bool current = IsQM3Family();
  // The display rows are the generation's, whichever way the generation changed.
  m_lineLimit = DisplayRowLimit(current);
  if (m_bFiveContact != 0) {
    m_lineCount = current ? kLines5Current : kLines5Previous;
    m_bytesPerLine = kBytesPerLine5;
  } else {
    m_lineCount = current ? kLines3Current : kLines3Previous;
    m_bytesPerLine = kBytesPerLine3;
  }
}

int CLADProgram::LineOffset(int line) const noexcept {
  if (m_bytesPerLine != kBytesPerLine3 && m_bytesPerLine != kBytesPerLine5) return -1;
  if (line < 0 || line >= kMaxDisplayRows) return -1;
  const int offset = line * m_bytesPerLine;
  return offset + m_bytesPerLine <= static_cast<int>(kGridBytes) ? offset : -1;
}

void CLADProgram::ResetCellStates() noexcept {
  const auto cells = static_cast<std::size_t>(CellsPerLine());
  // Counts the lines that really fit the grid, so the loops below can index m_grid without a check
  // of their own.
  int lines = 0;
  while (lines < m_lineCount && LineOffset(lines) >= 0) ++lines;
  const auto rows = static_cast<std::size_t>(lines);
  // The state table is made only for a line cell, the power table only when
  // written: a new or read program keeps both unmade.
  if (m_cellState.IsMade()) {
    // A made table may still hold ones from an earlier grid, so each cell is written, with 0 as
    // well as 1.
    for (std::size_t row = 0; row < rows; ++row) {
      const std::size_t base = row * static_cast<std::size_t>(m_bytesPerLine);
      for (std::size_t cell = 0; cell < cells; ++cell) {
        m_cellState[row][cell] = m_grid[base + cell * kCellBytes] == kHLine ? 1 : 0;
      }
    }
  } else {
    // An unmade table reads zeros: only the line cells are to be written.
    const auto bytesPerLine = static_cast<std::size_t>(m_bytesPerLine);
    ForEachLineCell(std::span<const std::uint8_t>(m_grid).first(rows * bytesPerLine), bytesPerLine,
                    [this](std::size_t row, std::size_t cell) { m_cellState[row][cell] = 1; });
  }
  m_cellPower.PowerAll(rows, cells);
}

// Has to follow a change of the contact layout, with the grid already in the new layout: the cell
// states are rebuilt from the line cells found at the new line width.
void CLADProgram::SetupDimensions() {
  ComputeDimensions();
  m_nPrintLastLine = m_lineCount;
  ResetCellStates();
}

bool CLADProgram::ComparesSecondAnalogPair(int modelCode) noexcept {
  // For these codes ResetBlockParameters gives the compare records inputs 5 and 6 as defaults
  // instead of 1 and 2.
  switch (modelCode) {
    case 8: case 9: case 10: case 11: case 24: case 25: case 26: case 27: return true;
    default: return false;
  }
}

void CLADProgram::ResetBlockParameters() {
  const std::uint8_t lo0 = kNoInput0;
  const std::uint8_t lo1 = kNoInput1;
  FillRecords(m_timerParams, {0x11, 0, 0, lo0, lo1, 0, lo0, lo1, 0});
  FillRecords(m_filterParams, {0x11, 0, 0, 0, 0, 0, 0, 0, 0});
  // FillRecords reaches bytes 0 to 9 here; clearing the table first keeps old values out of any
  // byte beyond them.
  m_counterParams.bytes.fill(0);
  FillRecords(m_counterParams, {0x10, 0, 0, lo0, lo1, lo0, lo1, 0, 0});
  const bool secondPair = ComparesSecondAnalogPair(m_byModelCode);
  const std::uint8_t in1 = secondPair ? 5 : 1;
  const std::uint8_t in2 = secondPair ? 6 : 2;
  FillRecords(m_compareParams, {0x12, 0, 0, in1, in2, 0xF3, 0xF3, 0, 0});
  FillRecords(m_rtcParams, {0x10, 7, 7, 0, 0, 0, 0, 0, 0});
  FillRecords(m_hmiParams, {0x20, 0, 0, 0, 0, 0, 0, 0, 0});
  FillRecords(m_linkParams, {0x11, 'I', 1, 1, 0, 0, 0, 0, 0});
  FillRecords(m_analogParams, {0, 0x10, 0, 0, 0, 0, 0, 0, 0});
  FillRecords(m_muParams, {0x11, 0, 0, 1, 0x80, 1, 0, 0, 1});
  FillRecords(m_asParams, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  FillRecords(m_mdParams, {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0});
  FillRecords(m_mxParams, {0x10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, lo0, lo1, lo0, lo1});
  FillRecords(m_mvParams, std::span<const std::uint8_t>(kMvDefaults));
  FillRecords(m_cvParams, std::span<const std::uint8_t>(kCvDefaults));
  FillRecords(m_arParams, {0x10, 0, 0, 0, 0, 0, 0, 0, 0x10, 0, 0, 0, 0, 0, 0, 0x10, 0, 1,
                           0, 0, 0, 0, lo0, lo1, lo0, lo1, 0, 0});
  FillRecords(m_pidParams, {0x10, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0});
  const std::vector<std::uint8_t> pwm = PwmDefaults();
  FillRecords(m_pwmParams, std::span<const std::uint8_t>(pwm));
  FillRecords(m_shiftParams, {1, 'Q', 1, lo0, lo1});
  FillRecords(m_drParams, {0, 0, 0, 0, 0, 0, 0, 0, 0});
  FillRecords(m_aqParams, {0, 0, 0, 0, 0, 0, 0, 0, 0});
  FillRecords(m_nqParams, {0, 0, 0, 0, 0, 0, 0, 0, 0});
  FillRecords(m_lgParams, std::span<const std::uint8_t>(kLgDefaults));
}

bool CLADProgram::MvRecordsAtDefaults() const noexcept { return RecordsAre(m_mvParams, kMvDefaults); }

bool CLADProgram::CvRecordsAtDefaults() const noexcept { return RecordsAre(m_cvParams, kCvDefaults); }

bool CLADProgram::LgRecordsAtDefaults() const noexcept { return RecordsAre(m_lgParams, kLgDefaults); }

void CLADProgram::OnStationChanged() {
  // The address follows the station: an Undo brings back no other station's.
  // The link's every status poll passes here; the ring is rewritten only when
  // the address moved.
  const std::vector<std::uint8_t> before(m_linkParams.bytes.begin(), m_linkParams.bytes.end());
  AddressLinkRecords();
  if (std::ranges::equal(before, m_linkParams.bytes)) return;
  // The live program takes the change a second time inside CarryIntoUndoRing. That alters nothing,
  // as AddressLinkRecords writes the same address again for the same station.
  CarryIntoUndoRing([](CLADProgram& program) { program.AddressLinkRecords(); });
}

void CLADProgram::AddressLinkRecords() noexcept {
  constexpr int kLinkFunctionBit = 0x20;
  constexpr int kLinkedRecords = 8;
  if ((m_nModelCode & kLinkFunctionBit) == 0) return;
  // The double remainder brings a negative station into 0..7 too: -1 becomes 7. Station 3 then
  // gives 3 x 8 + 1 = 25, stored as BCD 0x25, and station 11 shares that address.
  const int stationInGroup = ((m_nStation % 8) + 8) % 8;
  const std::uint8_t address = DecimalToBcd(stationInGroup * 8 + 1);
  for (int n = 1; n <= kLinkedRecords; ++n) {
    const std::span<std::uint8_t> record = m_linkParams.Record(n);
    if ((record[1] & 0x0F) == 1) record[4] = address;
  }
}

// --- undo ring ---------------------------------------------------------------

std::array<std::span<std::uint8_t>, CLADProgram::kUndoTableCount> CLADProgram::UndoTables() noexcept {
  // Both slot copies walk this list, so its order fixes where each table lies in the slot. A table
  // added here also needs its size in the sum below and in kUndoParamBytes, or the byte count that
  // is checked no longer matches what the copies move.
  return {m_timerParams.bytes, m_counterParams.bytes, m_compareParams.bytes, m_filterParams.bytes,
          m_rtcParams.bytes,   m_hmiParams.bytes,     m_linkParams.bytes,    m_nqParams.bytes,
          m_pwmParams.bytes,   m_asParams.bytes,      m_mdParams.bytes,      m_mxParams.bytes,
          m_mvParams.bytes,    m_cvParams.bytes,      m_arParams.bytes,      m_pidParams.bytes,
          m_shiftParams.bytes, m_drParams.bytes,      m_muParams.bytes,      m_lgParams.bytes};
}

static_assert(CLADProgram::TimerTable::kTableBytes + CLADProgram::CounterTable::kTableBytes +
                      CLADProgram::CompareTable::kTableBytes + CLADProgram::FilterTable::kTableBytes +
                      CLADProgram::RtcTable::kTableBytes + CLADProgram::HmiTable::kTableBytes +
                      CLADProgram::LinkTable::kTableBytes + CLADProgram::NqTable::kTableBytes +
                      CLADProgram::PwmTable::kTableBytes + CLADProgram::AsTable::kTableBytes +
                      CLADProgram::MdTable::kTableBytes + CLADProgram::MxTable::kTableBytes +
                      CLADProgram::MvTable::kTableBytes + CLADProgram::CvTable::kTableBytes +
                      CLADProgram::ArTable::kTableBytes + CLADProgram::PidTable::kTableBytes +
                      CLADProgram::ShiftTable::kTableBytes + CLADProgram::DrTable::kTableBytes +
                      CLADProgram::MuTable::kTableBytes + CLADProgram::LgTable::kTableBytes ==
                  kUndoParamBytes,
              "the undo slot holds exactly the tables UndoTables lists");

void CLADProgram::CopyTablesToSlot(LadUndoSlot& slot) noexcept {
  std::size_t at = 0;
  for (const std::span<std::uint8_t> table : UndoTables()) {
    std::memcpy(slot.tables.data() + at, table.data(), table.size());
    at += table.size();
  }
}

void CLADProgram::CopyTablesFromSlot(const LadUndoSlot& slot) noexcept {
  std::size_t at = 0;
  for (const std::span<std::uint8_t> table : UndoTables()) {
    std::memcpy(table.data(), slot.tables.data() + at, table.size());
    at += table.size();
  }
}

void CLADProgram::CopyIntoSlot(LadUndoSlot& slot) {
  // Row kinds and comment texts are copied up to the line limit only, and the clamp keeps that
  // limit inside the arrays. Notes are left to CopyNotesIntoSlot, since CarryIntoUndoRing rewrites
  // slots without them.
  const auto rows = static_cast<std::size_t>(std::clamp(m_lineLimit, 0, kMaxDisplayRows));
  slot.fiveContact = m_bFiveContact;
  slot.rowsInUse = m_rowsInUse;
  slot.commentLineCount = m_commentLineCount;
  slot.keyInputSwitch = m_nZSet;
  slot.grid = m_grid;
  slot.linkArea = m_linkArea;
  std::memcpy(slot.rowKind.data(), m_rowKind.data(), rows);
  slot.commentText.CopyFirst(m_commentText, rows);
  CopyTablesToSlot(slot);
  slot.hmiScreens = m_hmiScreens;
}

void CLADProgram::CopyNotesIntoSlot(LadUndoSlot& slot) const {
  Archive::Writer notes;
  if (m_pElemNote) m_pElemNote->SaveNotes(notes);
  slot.notes = notes.release();
}

void CLADProgram::RestoreNotesFromSlot(const LadUndoSlot& slot) {
  if (!m_pElemNote) return;
  // The current notes go first, so a slot without notes leaves the program with none instead of
  // the notes of a later step.
  m_pElemNote->RemoveAll();
  Archive::Reader notes(slot.notes);
  if (!slot.notes.empty()) m_pElemNote->LoadNotes(notes);
}

void CLADProgram::RestoreFromSlot(const LadUndoSlot& slot) {
  const auto rows = static_cast<std::size_t>(std::clamp(m_lineLimit, 0, kMaxDisplayRows));
  m_rowsInUse = slot.rowsInUse;
  m_commentLineCount = slot.commentLineCount;
  m_nZSet = slot.keyInputSwitch;
  m_grid = slot.grid;
  m_linkArea = slot.linkArea;
  std::memcpy(m_rowKind.data(), slot.rowKind.data(), rows);
  m_commentText.CopyFirst(slot.commentText, rows);
  CopyTablesFromSlot(slot);
  m_hmiScreens = slot.hmiScreens;
  // A step back over a change of the contact layout: the grid bytes are in
  // the slot's layout.
  if (slot.fiveContact >= 0 && slot.fiveContact != m_bFiveContact) {
    m_bFiveContact = slot.fiveContact;
    // Comes after the grid copy, because the cell states are read from the restored grid at the
    // restored line width. A slot with a negative layout value does not get here.
    SetupDimensions();
  }
}

void CLADProgram::PushUndoSnapshot(const CursorMarks* cursorMarks) {
  // A new snapshot drops what could be redone. The slot index wraps from kUndoSlots - 1 to 0, so
  // once the ring is full the oldest snapshot is overwritten, while the count stops at kUndoSlots
  // - 1. A slot is allocated on first use and reused afterwards.
  m_redoCount = 0;
  if (m_undoCount < kUndoSlots - 1) ++m_undoCount;
  m_undoSlot = (m_undoSlot >= 0 && m_undoSlot < kUndoSlots - 1) ? m_undoSlot + 1 : 0;

  std::unique_ptr<LadUndoSlot>& held = m_undoRing[static_cast<std::size_t>(m_undoSlot)];
  if (held == nullptr) held = std::make_unique<LadUndoSlot>();
  CopyIntoSlot(*held);
  CopyNotesIntoSlot(*held);
  if (cursorMarks != nullptr) held->cursorMarks.array() = *cursorMarks;
}

bool CLADProgram::RestoreUndoSnapshot(int slotIndex) {
  // Restores the contents only: m_undoSlot, m_undoCount and m_redoCount stay as they are and are
  // the caller's to update. A valid index whose slot was never filled restores the blank slot;
  // only an index outside the ring answers false.
  const LadUndoSlot* slot = UndoSlot(slotIndex);
  if (slot == nullptr) return false;
  RestoreFromSlot(*slot);
  RestoreNotesFromSlot(*slot);
  return true;
}

void CLADProgram::CarryIntoUndoRing(const std::function<void(CLADProgram&)>& change) {
  const bool anyHeld = std::any_of(m_undoRing.begin(), m_undoRing.end(), [](const auto& slot) { return slot != nullptr; });
  if (anyHeld) {
    // Each snapshot takes the change as the program would have had it then;
    // the notes, which no setting touches, stay where they are.
    const auto current = std::make_unique<LadUndoSlot>();
    // The live program serves as the workspace, so its contents are parked first. The change then
    // runs once per held slot and once more on the live program, four times for three slots; it
    // must therefore work from the program's contents and settings and not add up from run to run.
    CopyIntoSlot(*current);
    for (const std::unique_ptr<LadUndoSlot>& slot : m_undoRing) {
      if (slot == nullptr) continue;
      RestoreFromSlot(*slot);
      change(*this);
      CopyIntoSlot(*slot);
    }
    RestoreFromSlot(*current);
  }
  change(*this);
}

void CLADProgram::ClearUndoRing() noexcept {
  // Only the counters are reset; the slots keep their memory for reuse. From -1 the next
  // PushUndoSnapshot brings the count to 0.
  m_undoCount = -1;
  m_redoCount = 0;
}

void CLADProgram::FollowContactLayout() {
  ClearUndoRing();
  FitContactLayout();
}

void CLADProgram::FitContactLayout() {
  // SetupDimensions goes first because FitRowsToLines takes the new line count and limit from it.
  SetupDimensions();
  FitRowsToLines();
}

int CLADProgram::CommentRowCount() const noexcept {
  const auto end = m_rowKind.begin() + std::clamp(m_rowsInUse, 0, kMaxDisplayRows);
  return static_cast<int>(std::count(m_rowKind.begin(), end, kRowComment));
}

void CLADProgram::FitRowsToLines() {
  const int rowsBefore = std::clamp(m_rowsInUse, 0, kMaxDisplayRows);
  const int limit = std::clamp(m_lineLimit, 0, kMaxDisplayRows);
  const int lines = std::clamp(m_lineCount, 0, limit);
  // Every line has its row; comment rows take what is left, the last ones
  // going first should there be too few.
  const int commentRoom = limit - lines;
  int to = 0;
  int line = 0;
  int comments = 0;
  // Rows are packed in place: the write index never runs ahead of the read index, so no unread row
  // is overwritten. Going from 600 to 400 lines with 2 comment rows, all 602 rows are read, the
  // last 200 line rows are dropped and the rows end at 402.
  for (int from = 0; from < rowsBefore; ++from) {
    const auto at = static_cast<std::size_t>(from);
    if (m_rowKind[at] == kRowComment) {
      if (comments == commentRoom) continue;
      ++comments;
    } else {
      if (line == lines) continue;  // a line the program no longer has
      ++line;
    }
    if (to != from) {
      m_rowKind[static_cast<std::size_t>(to)] = m_rowKind[at];
      m_commentText[static_cast<std::size_t>(to)] = std::as_const(m_commentText)[at];
    }
    ++to;
  }
  // New lines come at the end, and no row past them is a comment row.
  to += lines - line;
  std::fill(m_rowKind.begin() + to, m_rowKind.end(), kRowProgram);
  m_commentText.Clear(static_cast<std::size_t>(to), static_cast<std::size_t>(kMaxDisplayRows - to));
  m_rowsInUse = to;
  m_commentLineCount = comments;
}

const LadUndoSlot* CLADProgram::UndoSlot(int slot) const noexcept {
  if (slot < 0 || slot >= kUndoSlots) return nullptr;
  // A slot no snapshot reached reads as the blank one it would have been.
  static const LadUndoSlot kBlankSlot{};
  const std::unique_ptr<LadUndoSlot>& held = m_undoRing[static_cast<std::size_t>(slot)];
  return held != nullptr ? held.get() : &kBlankSlot;
}

// --- operand usage -----------------------------------------------------------

void CLADProgram::RecountUsage() {
  ResetTexts(m_usageMaps, kRecountQWidth);
  m_edgeContactCount = 0;

  const int cells = CellsPerLine();
  // Starts from all cells and takes one off per occupied cell: 600 lines of 4 cells give 2400, and
  // 10 contacts with 2 coils leave 2388. A horizontal line also takes a cell though it marks no
  // element.
  m_freeCells = m_lineCount * cells;
  for (int line = 0; line < m_lineCount; ++line) {
    const int base = LineOffset(line);
    if (base < 0) break;
    // An empty cell marks nothing; most cells of a program are empty.
    for (int cell = 0; cell < cells - 1; ++cell) {
      const int letter = base + cell * kCellBytes;
      if (IsEmptyByte(m_grid[letter])) continue;
      MarkOperandUsed(letter);
      --m_freeCells;
    }
    // The coil cell holds prefix, letter and two digits, so its letter is the second byte: offset
    // 13 in a 16-byte line. A contact cell has its letter first.
    const int coilLetter = base + m_bytesPerLine - 3;
    if (IsEmptyByte(m_grid[coilLetter])) continue;
    MarkOperandUsed(coilLetter);
    --m_freeCells;
  }
  MarkStoredInputsUsed(*this);
}

void CLADProgram::MarkOperandUsed(int offset) {
  if (offset < 0 || offset + 2 >= static_cast<int>(kGridBytes)) return;
  const std::uint8_t ch = m_grid[offset];
  const int n = CellNumber(m_grid[offset + 1], m_grid[offset + 2]);
  // The column tells a coil from a contact: contact letters lie at multiples of 4, the coil letter
  // at the line width minus 3. Only a coil has a prefix before its letter; for a contact that byte
  // belongs to the cell before it or, at offset 0, lies outside the grid.
  const bool coil = m_bytesPerLine > 0 && offset % m_bytesPerLine == m_bytesPerLine - 3;
  const std::uint8_t pre = coil ? m_grid[offset - 1] : 0;
  if (IsTwoLetterElement(pre, ch)) return;
  MarkUsageOf(*this, pre, ch, n);
}


CLADProgram::Coil CLADProgram::CoilOfLine(int line) const noexcept {
  const int base = LineOffset(line);
  // A line outside the grid reads as a blank coil, so the coil scans pass over it without a test
  // of their own.
  if (base < 0) return {kBlank, kBlank, 0};
  const int at = base + m_bytesPerLine - kCellBytes;
  return {m_grid[at], m_grid[at + 1], CellNumber(m_grid[at + 2], m_grid[at + 3])};
}

void CLADProgram::CollectUsedOperandsOfLayout(bool fiveContact) {
  for (const UseRule& rule : kUseRules) {
    if (rule.shift) continue;
    // In the five-contact layout the rows marked threeContactOnly are passed over here and in the
    // scan, so the LG and F flags keep what they held.
    if (!(fiveContact && rule.threeContactOnly)) m_usedFlags.Clear(rule.kind);
  }
  m_usedFlags.ClearShift();

  for (int line = 0; line < m_lineCount; ++line) {
    const Coil coil = CoilOfLine(line);
    if (coil.letter == kBlank) continue;
    for (const UseRule& rule : kUseRules) {
      if (fiveContact && rule.threeContactOnly) continue;
      if (coil.letter != static_cast<std::uint8_t>(rule.letter)) continue;
      if (rule.prefix != 0 && coil.prefix != static_cast<std::uint8_t>(rule.prefix)) continue;
      if (rule.shift) {
        m_usedFlags.MarkShift();
      } else {
        m_usedFlags.Mark(rule.kind, coil.number);
        if (rule.pulseTimer) m_usedFlags.Mark(rule.kind, coil.number + 1);
      }
      break;
    }
  }
}

void CLADProgram::CollectUsedOperands() { CollectUsedOperandsOfLayout(m_bFiveContact != 0); }

void CLADProgram::CollectUsedOperandsFiveContact() { CollectUsedOperandsOfLayout(true); }

bool CLADProgram::IsFieldBlockInUse(char letter, int number) const noexcept {
  const auto used = [&](UsedKind kind, int mode) {
    // Both are needed: a coil that uses the element and a mode other than 0. The flags are as old
    // as the last CollectUsedOperands, which has to run first.
    return m_usedFlags.IsUsed(kind, number) && mode != 0;
  };
  switch (letter) {
    case 'T': return used(UsedKind::T, m_timerParams.Mode(number));
    case 'R': return used(UsedKind::R, m_rtcParams.Mode(number));
    case 'G': return used(UsedKind::G, m_compareParams.Mode(number));
    case 'F': return used(UsedKind::F, m_filterParams.Mode(number));
    case 'C': return used(UsedKind::C, m_counterParams.Mode(number));
    // Letters without a table to ask count as in use, so the purge does not blank their fields.
    default: return true;
  }
}

void CLADProgram::PurgeHmiFieldsOfUnusedBlocks() {
  CollectUsedOperands();
  for (int n = 1; n < kHmiSlots; ++n) PurgeHmiScreen(m_hmiScreens[n]);
}

void CLADProgram::PurgeHmiScreen(HmiScreen& screen) {
  const auto lineAt = [&](int line) { return screen.begin() + line * kHmiLineBytes; };
  const auto blankLine = [&](int line) { std::fill_n(lineAt(line), kHmiLineBytes, kBlank); };
  constexpr int kLines = kHmiCellBytes / kHmiLineBytes;

  for (int line = 0; line < kLines; ++line) {
    const auto bytes = lineAt(line);
    if (bytes[0] != kLineField && bytes[0] != kLineFieldAlt) {
      PurgeEmbeddedFields(screen, line);
      continue;
    }
    // A line field keeps its letter in byte 1, the element number as two hex digits in bytes 2 and
    // 3, and the digit of the value it shows in byte 5. The digits 1A mean element 26.
    const char letter = static_cast<char>(bytes[1]);
    const int number = HexCharToValue(static_cast<char>(bytes[2])) * 16 +
                       HexCharToValue(static_cast<char>(bytes[3]));
    const char shown = static_cast<char>(bytes[5]);
    // An element in use can still lose its line: a C field showing value 2 or higher stays only in
    // mode 8, and a G field showing value 2 only in modes below 4.
    if (!IsFieldBlockInUse(letter, number)) {
      if (letter == 'R' && bytes[0] == kLineField) {
        // A clock that is gone takes every clock line of its screen with it.
        for (int other = 0; other < kLines; ++other) {
          if (lineAt(other)[0] == kLineField && lineAt(other)[1] == 'R') blankLine(other);
        }
      } else {
        blankLine(line);
      }
    } else if ((letter == 'C' && shown >= '2' && m_counterParams.Mode(number) != kCounterDoubleMode) ||
               (letter == 'G' && shown == '2' &&
                m_compareParams.Mode(number) >= kComparatorSecondValueMode)) {
      // A value the block's mode does not have.
      blankLine(line);
    }
  }
}

void CLADProgram::PurgeEmbeddedFields(HmiScreen& screen, int line) {
  // Fields are read and written inside their line only: a field code near the
  // end of a line never reaches into the next line.
  const auto bytes = screen.begin() + line * kHmiLineBytes;
  // Reading past the line gives a null character, which matches no letter below, so a field code
  // in the last byte falls to the default case.
  const auto at = [&](int i) { return i < kHmiLineBytes ? static_cast<char>(bytes[i]) : '\0'; };
  const auto set = [&](int from, int count, std::uint8_t value) {
    for (int i = from; i < from + count && i < kHmiLineBytes; ++i) bytes[i] = value;
  };
  for (int pos = 0; pos < kHmiLineBytes;) {
    if (bytes[pos] != kEmbeddedField) {
      ++pos;
      continue;
    }
    const char letter = at(pos + 1);
    const int n = HexCharToValue(at(pos + 2)) * 16 + HexCharToValue(at(pos + 3));
    switch (letter) {
      case 'T':
        if (!IsFieldBlockInUse('T', n)) set(pos, 5, kBlank);
        break;
      case 'G':
        if (!IsFieldBlockInUse('G', n)) set(pos, 5, kBlank);
        break;
      case 'C': {
        // An unused counter loses six bytes. One in use keeps its first four; the next two become
        // blanks in mode 8 and '#' in lower modes, and stay untouched in higher ones.
        const int mode = m_counterParams.Mode(n);
        if (!IsFieldBlockInUse('C', n)) {
          set(pos, 6, kBlank);
        } else if (mode == kCounterDoubleMode) {
          set(pos + 4, 2, kBlank);
        } else if (mode < kCounterDoubleMode) {
          set(pos + 4, 2, '#');
        }
        break;
      }
      default:
        // An unknown letter moves on by one byte only, so a field code in the very next byte is
        // still found.
        ++pos;
        continue;
    }
    pos += kEmbeddedFieldSkip;
  }
}

// --- PWM questions -----------------------------------------------------------

bool CLADProgram::IsPwmModeUsedElsewhere(int row) const noexcept {
  for (int line = 0; line < m_lineCount; ++line) {
    // The line given by row does not count; a row of -1 checks all lines.
    if (line == row) continue;
    const Coil coil = CoilOfLine(line);
    if (coil.letter != 'P') continue;
    const int mode = m_pwmParams.Mode(coil.number);
    if (mode >= 3 && mode <= 5) return true;
  }
  return false;
}

bool CLADProgram::IsP02UsedElsewhere(int row) const noexcept {
  for (int line = 0; line < m_lineCount; ++line) {
    if (line == row) continue;
    const Coil coil = CoilOfLine(line);
    if (coil.letter == 'P' && coil.number == 2) return true;
  }
  return false;
}

// --- run state ---------------------------------------------------------------

void CLADProgram::ResetRunState() {
  ElementStates& s = m_elemStates;
  s.anI.fill(0);
  s.anX.fill(0);
  s.anY.fill(0);
  s.anQ.fill(0);
  s.anL.fill(0);
  s.anZ.fill(0);
  // Only the first 63 entries of anM and the first of anP are cleared here; the rest keep their
  // values, as do anF, anN, anJ, anK and the PWM state.
  ZeroFirst(s.anM, 63);
  ZeroFirst(s.anP, 1);
  for (auto* family : {&s.anT, &s.anC, &s.anR, &s.anG, &s.anH, &s.anS, &s.anMD, &s.anTimerWords}) {
    family->fill(0);
  }
  for (auto* family : {&s.anPI, &s.anMX, &s.anAR, &s.anMU, &s.anCV}) family->fill(0);
  s.anDR.fill(0);

  m_afSimAnalog.fill(0.0f);
  m_afAtValues.fill(0.0f);
  LadRunState& r = m_runState;
  r.anV.fill(0);
  r.afAq.fill(0.0f);

  r.aTimers = {};
  r.aCounters = {};
  r.anCounterWords = {};
  r.aComparators = {};
  r.aAS = {};
  r.aMD = {};
  r.aFilters = {};
  r.aPI = {};
  r.aMX = {};
  r.aAR = {};
  r.aMU = {};
  r.aMV = {};
  r.aCV = {};
  // Registers above DR200 are retained by the relay: their values survive.
  constexpr int kVolatileRegisters = 200;
  for (int p = 0; p < kDrValueRecords; ++p) {
    std::array<int, 4>& record = m_dataRegisterValues[static_cast<std::size_t>(p)];
    // Entry 0 of a record is the register's value, and p counts from 0: p = 199 is DR200, the last
    // one cleared. The other three entries go back to 0 for every register.
    if (p < kVolatileRegisters) record[0] = 0;
    std::fill(record.begin() + 1, record.end(), 0);
  }
  ResetCellStates();
}

void CLADProgram::ResetMonitorState() {
  // The run reset leaves some groups standing; the lines after it clear more of them, including
  // anM from entry 63 on.
  ResetRunState();
  ElementStates& s = m_elemStates;
  for (auto* family : {&s.anM, &s.anN}) family->fill(0);
  for (auto* family : {&s.anJ, &s.anK}) family->fill(0);
  s.anF.fill(0);
  m_runState.aPwm = {};
  m_runState.anPwmElapsedMs = {};
}

}  // namespace qm
