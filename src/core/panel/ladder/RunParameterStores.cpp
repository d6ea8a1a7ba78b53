// OK on the PARAMETER item: the field edited in sub-state 4 back into its
// block's record through the shared field codecs, as rows by kind and cursor
// cell; the walk after a timer's confirm; leaving the block choice.

#include "RunParameterKeys.h"

#include "BlockFieldCodecs.h"
#include "LadderPanel.h"
#include "LadderPanelKeyOps.h"
#include "RunParameterLayouts.h"

#include <core/model/CLADProgram.h>
#include <core/model/CounterIntervalByte.h>
#include <core/model/OperandCodes.h>
#include <core/panel/LcdBuffer.h>
#include <core/panel/PanelCalendar.h>
#include <core/panel/PanelGlyphs.h>

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <vector>

namespace qm::RunParameterKeys {

namespace {

using namespace PanelKeyOps;
using namespace BlockFieldCodecs;
constexpr int kStoreEditSubState = 4;
constexpr int kStoreKindSubState = 5;
constexpr int kPulseMode = 7;

bool StoreIn(int k, int from, int to) noexcept { return k >= from && k <= to; }

/// The record being stored into; every write stays inside it.
class RecordWriter {
public:
  explicit RecordWriter(std::span<std::uint8_t> record) noexcept : m_r(record) {}
  bool Valid() const noexcept { return m_r.size() >= 10; }
  int At(std::size_t i) const noexcept { return i < m_r.size() ? m_r[i] : 0; }
  void Put(std::size_t i, int value) noexcept {
    if (i < m_r.size()) m_r[i] = static_cast<std::uint8_t>(value);
  }
  void Code(std::size_t first, const ValueCode& code) noexcept {
    for (std::size_t k = 0; k < code.size(); ++k) Put(first + k, code[k]);
  }
  void Code(std::size_t first, const std::optional<ValueCode>& code) noexcept {
    if (code) Code(first, *code);
  }
  void LowNibble(int value) noexcept { Put(1, (At(1) & 0xF0) | (value & 0x0F)); }

private:
  std::span<std::uint8_t> m_r;
};

/// Where OK stores: the program, the screen's cells and the cursor cell.
struct Store {
  CLADProgram& program;
  const RunParameterPage& page;
  FieldCells cells;
  int t;
  int n;
};

std::array<char, 4> NameAt(const RunParameterPage& page, int first) {
  return {page.Char(first), page.Char(first + 1), page.Char(first + 2), page.Char(first + 3)};
}

// --- timer ---------------------------------------------------------------------------------------

/// The preset of cells s..s+4: a constant by where its point stands (none:
/// four digits), else the operand it names; a name of no operand stores nothing.
void StoreTimerPreset(const Store& s, int first, RecordWriter r) {
  const FieldCells& c = s.cells;
  if (!c.IsDigit(first)) {
    if (const std::optional<ValueCode> code = ValueReference(c, first)) {
      r.Put(2, (*code)[0]);
      r.Put(3, (*code)[1]);
      r.Put(6, (*code)[2]);
    }
    return;
  }
  r.Put(2, HexPair(c, first));
  if (c.Glyph(first + 2) == PanelGlyph::kDot) {
    r.Put(3, HexPair(c, first + 3));
  } else {
    r.Put(3, BcdPair(c, first + 2, c.Glyph(first + 3) == PanelGlyph::kDot ? first + 4 : first + 3));
  }
  r.Put(6, 0);
}

/// The unit label and the point tell the time base; the renderer's four layouts.
void StoreTimeBase(const Store& s, RecordWriter r) {
  const FieldCells& c = s.cells;
  int base = 4;
  if (c.Char(41) == 'S') {
    base = 0;
    if (c.Glyph(40) == PanelGlyph::kBlank) base = 3;
    else if (c.Glyph(39) == PanelGlyph::kDot) base = 2;
    else if (c.Glyph(38) == PanelGlyph::kDot) base = 1;
  }
  if (base != 0) r.LowNibble(base);
}

void StoreTimer(const Store& s) {
  RecordWriter r(s.program.m_timerParams.Record(s.n));
  if (!r.Valid()) return;
  if (StoreIn(s.t, 36, 40)) StoreTimerPreset(s, 36, r);
  if (s.t == 41) StoreTimeBase(s, r);
  // A pulse timer's line 3 is its pair's preset: timer N + 1.
  RecordWriter second(s.program.m_timerParams.Record(s.n + 1));
  if (StoreIn(s.t, 52, 56) && (r.At(1) >> 4) == kPulseMode && second.Valid()) StoreTimerPreset(s, 52, second);
}

// --- counter, comparator, clock -----------------------------------------------------------------------

void StoreCounter(const Store& s) {
  CLADProgram& p = s.program;
  RecordWriter r(p.m_counterParams.Record(s.n));
  if (!r.Valid()) return;
  const int mode = r.At(1) >> 4;
  if (StoreIn(s.t, 20, 24) && mode == 8) {
    const ValueCode code = CodeBytes(ParamCodeFromCells(s.cells, 20, 4));
    r.Put(8, code[0]);
    r.Put(9, code[1]);
    const std::size_t third = CounterIntervalThirdAt(s.n);
    if (third < p.m_counterParams.bytes.size()) p.m_counterParams.bytes[third] = code[2];
  } else if (StoreIn(s.t, 36, 41)) {
    const ValueCode code = CodeBytes(ParamCodeFromCells(s.cells, 36, 6));
    r.Put(2, code[0]);
    r.Put(3, code[1]);
    r.Put(mode == 8 ? 6 : 8, code[2]);
  } else if (StoreIn(s.t, 52, 57) && mode == 8) {
    const ValueCode code = CodeBytes(ParamCodeFromCells(s.cells, 52, 6));
    r.Put(4, code[0]);
    r.Put(5, code[1]);
    r.Put(7, code[2]);
  }
}

/// A comparator input: a constant dd.dd, else the operand named (a name of no
/// operand stores nothing).
void StoreCompareInput(const Store& s, int first, RecordWriter r, std::size_t high, std::size_t low) {
  if (s.cells.Glyph(first + 2) == PanelGlyph::kDot) {
    r.Put(high, BcdPair(s.cells, first, first + 1));
    r.Put(low, BcdPair(s.cells, first + 3, first + 4));
    return;
  }
  std::array<char, 4> name = NameAt(s.page, first);
  const int slot = OperandSlotCode(name);
  if (slot < 0) return;
  const int code = slot + 0xF000;
  r.Put(high, code >> 8);
  r.Put(low, code);
}

void StoreCompare(const Store& s) {
  RecordWriter r(s.program.m_compareParams.Record(s.n));
  if (!r.Valid()) return;
  if (StoreIn(s.t, 20, 24)) StoreCompareInput(s, 20, r, 6, 4);
  if (StoreIn(s.t, 36, 40)) StoreCompareInput(s, 36, r, 7, 5);
  if (!StoreIn(s.t, 52, 56)) return;
  if (s.cells.IsDigit(52)) {
    r.Put(2, BcdPair(s.cells, 52, 53));
    r.Put(3, BcdPair(s.cells, 55, 56));
  } else if (const std::optional<ValueCode> code = ValueReference(s.cells, 52)) {
    r.Put(2, (*code)[0]);
    r.Put(3, (*code)[1]);
    // A two-letter kind's number has its own byte.
    if ((*code)[0] == 0xA0 && (*code)[1] != 0) r.Put(8, (*code)[2]);
  }
}

/// A weekday label pair; Sunday is kept as 7.
int WeekdayAt(const Store& s, int first) {
  const int weekday = PanelCalendar::WeekdayFromGlyphs(s.program.m_nLcdLanguage, s.cells.Glyph(first), s.cells.Glyph(first + 1));
  return weekday == 0 ? 7 : weekday;
}

void StoreClock(const Store& s) {
  RecordWriter r(s.program.m_rtcParams.Record(s.n));
  if (!r.Valid()) return;
  const int mode = r.At(1) >> 4;
  const FieldCells& c = s.cells;
  const bool on = s.t / 16 == 2;
  const int line = on ? 36 : 52;
  if (mode == 1 || mode == 2 || mode == 3) {
    r.Put(on ? 2 : 3, mode == 3 ? BcdPair(c, line, line + 1) : WeekdayAt(s, line));
    r.Put(on ? 4 : 6, BcdPair(c, line + 3, line + 4));
    r.Put(on ? 5 : 7, BcdPair(c, line + 6, line + 7));
  } else if (mode == 4) {
    // The weekday shows on line 0; cells 50, 51 hold one only once Up or Down wrote it there.
    if (c.Glyph(50) != PanelGlyph::kBlank) r.Put(3, WeekdayAt(s, 50));
    r.Put(4, BcdPair(c, 53, 54));
    r.Put(5, BcdPair(c, 56, 57));
    r.Put(7, BcdPair(c, 59, 60));
  }
}

// --- the value blocks -------------------------------------------------------------------------------

/// A signed field of the cursor's line among the rows (layout, first record byte).
struct SignedRow {
  SignedLayout layout;
  int firstCell;
  int lastCell;
  std::size_t firstByte;
};

void StoreSignedRows(const Store& s, RecordWriter r, std::span<const SignedRow> rows) {
  for (const SignedRow& row : rows) {
    if (StoreIn(s.t, row.firstCell, row.lastCell)) {
      r.Code(row.firstByte, SignedValue(s.cells, row.layout));
      return;
    }
  }
}

constexpr SignedRow Row(int sign, std::size_t firstByte) { return {SignedAt(sign), sign, sign + 5, firstByte}; }
using namespace RunParameterLayouts;

void StoreArithmetic(const Store& s, std::span<std::uint8_t> record) {
  static constexpr SignedRow kRows[] = {Row(20, 1), Row(36, 4), Row(52, 7)};
  StoreSignedRows(s, RecordWriter(record), kRows);
}

void StorePid(const Store& s) {
  RecordWriter r(s.program.m_pidParams.Record(s.n));
  if (!r.Valid()) return;
  if (s.t == 31) {
    r.LowNibble(s.cells.Digit(31));
    return;
  }
  static constexpr SignedRow kFirst[] = {Row(20, 2), Row(36, 5), {kPidLine3, 52, 58, 8}};
  static constexpr SignedRow kSecond[] = {Row(20, 11), {kPidLine2, 36, 42, 14}, {kPidLine3, 52, 58, 17}};
  StoreSignedRows(s, r, s.page.PageShown() == 2 ? std::span<const SignedRow>(kSecond) : std::span<const SignedRow>(kFirst));
}

void StoreMultiplexer(const Store& s, std::span<std::uint8_t> record, bool twoPages) {
  RecordWriter r(record);
  if (!r.Valid()) return;
  if (s.t == 31) {
    r.LowNibble(s.cells.Digit(31));
    return;
  }
  static constexpr SignedRow kFirst[] = {Row(20, 2), Row(36, 5)};
  static constexpr SignedRow kSecond[] = {Row(20, 8), Row(36, 11)};
  StoreSignedRows(s, r, twoPages && s.page.PageShown() == 2 ? std::span<const SignedRow>(kSecond)
                                                              : std::span<const SignedRow>(kFirst));
}

/// The ramp's second page follows its mode: mode 1 shows the sixth value as
/// dd.dd on line 2 and a seventh on line 3, mode 2 the sixth as dddd.d on line 3.
void StoreRamp(const Store& s) {
  RecordWriter r(s.program.m_arParams.Record(s.n));
  if (!r.Valid()) return;
  if (s.page.PageShown() != 2) {
    static constexpr SignedRow kFirst[] = {Row(20, 2), Row(36, 5), Row(52, 8)};
    StoreSignedRows(s, r, kFirst);
    return;
  }
  const int mode = r.At(1) >> 4;
  static constexpr SignedRow kMode1[] = {Row(4, 11), Row(20, 14), {kRampHundredths, 36, 41, 17}, Row(52, 20)};
  static constexpr SignedRow kMode2[] = {Row(20, 11), Row(36, 14), {kRampTenths, 52, 58, 17}};
  if (mode == 1) StoreSignedRows(s, r, kMode1);
  if (mode == 2) StoreSignedRows(s, r, kMode2);
}

void StoreModbus(const Store& s) {
  RecordWriter r(s.program.m_muParams.Record(s.n));
  if (!r.Valid()) return;
  const FieldCells& c = s.cells;
  if (s.t == 20 || s.t == 21) {
    const BytePair slave = DecimalByte(HexPair(c, 20));
    r.Put(8, slave[0]);
    r.Put(9, slave[1]);
  } else if ((s.t == 38 || s.t == 39) && c.Char(37) == 'R') {
    r.Put(2, 0x80);
    r.Put(3, HexPair(c, 38));
  } else if (StoreIn(s.t, 36, 39) && c.Char(37) != 'R') {
    r.Code(2, DecimalWord(HexPair(c, 36) * 256 + HexPair(c, 38)));
  } else if (s.t == 54 || s.t == 55) {
    r.Put(5, 0x80);
    r.Put(6, HexPair(c, 54));
  }
}

/// The table a kind's records live in (with the counters' byte table).
std::span<const std::uint8_t> TableOf(const CLADProgram& p, RunKind kind) noexcept {
  switch (kind) {
    case RunKind::T: return p.m_timerParams.bytes;
    case RunKind::C: return p.m_counterParams.bytes;
    case RunKind::G: return p.m_compareParams.bytes;
    case RunKind::R: return p.m_rtcParams.bytes;
    case RunKind::AS: return p.m_asParams.bytes;
    case RunKind::MD: return p.m_mdParams.bytes;
    case RunKind::PI: return p.m_pidParams.bytes;
    case RunKind::MX: return p.m_mxParams.bytes;
    case RunKind::AR: return p.m_arParams.bytes;
    case RunKind::MU: return p.m_muParams.bytes;
    case RunKind::MV: return p.m_mvParams.bytes;
    case RunKind::CV: return p.m_cvParams.bytes;
    case RunKind::None: break;
  }
  return {};
}

}  // namespace

bool StoreField(CLADProgram& p, RunParameterPage& page, int t) {
  const std::span<const std::uint8_t> table = TableOf(p, page.Kind());
  const std::vector<std::uint8_t> before(table.begin(), table.end());
  Store s{p, page, FieldCells(page.Lcd(), 0), t, page.Number()};
  switch (page.Kind()) {
    case RunKind::T: StoreTimer(s); break;
    case RunKind::C: StoreCounter(s); break;
    case RunKind::G: StoreCompare(s); break;
    case RunKind::R: StoreClock(s); break;
    case RunKind::AS: StoreArithmetic(s, p.m_asParams.Record(s.n)); break;
    case RunKind::MD: StoreArithmetic(s, p.m_mdParams.Record(s.n)); break;
    case RunKind::PI: StorePid(s); break;
    case RunKind::MX: StoreMultiplexer(s, p.m_mxParams.Record(s.n), true); break;
    case RunKind::AR: StoreRamp(s); break;
    case RunKind::MU: StoreModbus(s); break;
    // CV blocks have their own table; only MV's records are MV's.
    case RunKind::MV: StoreMultiplexer(s, p.m_mvParams.Record(s.n), false); break;
    case RunKind::CV: StoreMultiplexer(s, p.m_cvParams.Record(s.n), false); break;
    case RunKind::None: break;
  }
  return !std::equal(before.begin(), before.end(), table.begin(), table.end());
}

bool Ok(PanelKeyContext& c) {
  CLADProgram& p = c.program;
  if (p.m_nPanelSubState == kStoreKindSubState) {
    p.m_nPanelSubState = 3;
    KeepCursorGlyph(c);
  } else if (p.m_nPanelSubState == kStoreEditSubState) {
    PutBackCursorGlyph(c);
    // A value its keys could not have made is refused: nothing stored, the field stays open.
    if (!FieldValueInRange(c)) {
      KeepCursorGlyph(c);
      return true;
    }
    RunParameterPage page(Lcd(c));
    if (StoreField(p, page, p.m_nCursorCell)) {
      EndProgramEdit(c);
      if (Running(c)) c.panel.HoldConfirmedField(p);
    }
    // From a timer's unit label or point onto a digit of its line.
    if (page.Kind() == RunKind::T) p.m_nCursorCell = SettleOnValueCell(Lcd(c), p.m_nCursorCell);
    p.m_nPanelSubState = 3;
    KeepCursorGlyph(c);
  }
  return true;
}

}  // namespace qm::RunParameterKeys
