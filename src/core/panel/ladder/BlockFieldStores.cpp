#include "BlockFieldStores.h"

#include "BlockFieldCodecs.h"
#include "BlockFieldForms.h"
#include "BlockFieldRules.h"
#include "LadderPanel.h"
#include "LadderPanelKeyOps.h"
#include "LcdBlockScreen.h"
#include "RunParameterLayouts.h"

#include <core/model/CLADProgram.h>
#include <core/model/CounterIntervalByte.h>
#include <core/model/Digits.h>
#include <core/model/OperandCodes.h>
#include <core/panel/GlyphToChar.h>
#include <core/panel/LcdBuffer.h>
#include <core/panel/PanelCalendar.h>
#include <core/panel/PanelGlyphs.h>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <vector>

namespace qm::BlockFieldStores {

namespace {

using namespace PanelKeyOps;
using namespace BlockFieldCodecs;
using K = BlockKind;

constexpr int kEditSubState = 4;
constexpr int kKindSubState = 5;
constexpr int kNameCell = 45;
constexpr int kChoiceOne = 296;  ///< the digit 1 of a two-state choice cell

// --- the shown block's record ----------------------------------------------------------------------

/// A block's table (for the undo test) and its record n; none outside the table.
struct Target {
  std::span<std::uint8_t> table;
  std::span<std::uint8_t> record;
};

template <class Table>
Target Of(Table& t, int n) {
  return {t.bytes, t.Record(n)};
}

Target TargetOf(CLADProgram& p, BlockKind kind, int n) {
  switch (kind) {
    case K::T: return Of(p.m_timerParams, n);
    case K::C: return Of(p.m_counterParams, n);
    case K::R: return Of(p.m_rtcParams, n);
    case K::G: return Of(p.m_compareParams, n);
    case K::F: return Of(p.m_filterParams, n);
    case K::H: return Of(p.m_hmiParams, n);
    case K::L: return Of(p.m_linkParams, n);
    case K::P: return Of(p.m_pwmParams, n);
    case K::S: return Of(p.m_shiftParams, n);
    case K::AS: return Of(p.m_asParams, n);
    case K::MD: return Of(p.m_mdParams, n);
    case K::PI: return Of(p.m_pidParams, n);
    case K::MX: return Of(p.m_mxParams, n);
    case K::AR: return Of(p.m_arParams, n);
    case K::MV: return Of(p.m_mvParams, n);
    case K::CV: return Of(p.m_cvParams, n);
    case K::LG: return Of(p.m_lgParams, n);
    case K::MU: return Of(p.m_muParams, n);
    case K::DR: return Of(p.m_drParams, n);
    case K::None: break;
  }
  return {};
}

/// Writes a record's bytes by index; an index outside the record is dropped.
class RecordBytes final {
public:
  explicit RecordBytes(std::span<std::uint8_t> bytes) noexcept : m_bytes(bytes) {}
  int operator[](int i) const noexcept { return Inside(i) ? m_bytes[static_cast<std::size_t>(i)] : 0; }
  void Set(int i, int value) noexcept {
    if (Inside(i)) m_bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value & 0xFF);
  }
  void Set(int i, std::initializer_list<int> values) noexcept {
    for (const int v : values) Set(i++, v);
  }
  void SetLow(int i, int v) noexcept { Set(i, ((*this)[i] & 0xF0) | (v & 0x0F)); }
  void SetHigh(int i, int v) noexcept { Set(i, ((*this)[i] & 0x0F) | (v & 0x0F) << 4); }
  int Mode() const noexcept { return (*this)[1] >> 4; }

private:
  bool Inside(int i) const noexcept { return i >= 0 && static_cast<std::size_t>(i) < m_bytes.size(); }
  std::span<std::uint8_t> m_bytes;
};

// --- the rows --------------------------------------------------------------------------------------

enum class Store {
  Mode,           ///< the mode digit (only after Up or Down changed it; F always), then the defaults
  LowNibble,      ///< the cell's digit into the low nibble of byte at[0]
  HighNibble,
  Digit,          ///< byte at[0] := the digit
  DigitHigh,      ///< the digit into the high nibble of byte at[0]
  PwmStages,      ///< byte at[0] := 0x10 + the digit
  CounterInput,   ///< the high-speed input: low nibble 1 for the cell's 1, else 2
  HmiChoice,      ///< byte 1's high nibble := 1 for the cell's 1, else 2
  PwmOutput,      ///< byte at[0] := 1 for the cell's 1, else 2
  Operand,        ///< operand with "Low" into at[0], at[1]
  LetterHex,      ///< the letter and the hex pair after it into at[0], at[1]
  Signed,         ///< signed value into at[0..2]
  Output,         ///< the error output choice into at[0], at[1]
  ParamCode,      ///< ParamCodeFromCells (cell, width) into at[0..2]
  IntervalCode,   ///< the counter's interval: ParamCodeFromCells (cell, 4) into 8, 9 and the counter byte
  TimerPreset,
  Weekday,        ///< the weekday of cells cell-1, cell into at[0] (0 kept as 7)
  BcdPairs,       ///< BCD pairs from cell and cell + 3 into at[0], at[1]
  CompareSource,  ///< a comparator input: a value with its point, or an operand slot code
  CompareLimit,   ///< the comparator's third line: a value or a value reference into 2, 3, 8
  Logic,          ///< the LG value
  FilterValue,    ///< a filter's constant (BCD) or reference into at[0..2]
  ModbusSlave,
  ModbusAddress,
  ModbusRegister,
  PwmValue,       ///< a PWM stage's value on the cursor's line
  LinkWords,
};

/// Conditions on the shown block: its stored mode and the page shown.
enum class When { Always, Mode78, NotMode78, Mode8, NotMode8, Mode3, NotMode3, Page1, Page2, Page2Mode1, Page2NotMode1 };

struct StoreRow {
  BlockKind kind;
  int from;
  int to;
  When when;
  Store store;
  int cell;
  std::array<int, 3> at;
  int width = 0;
  SignedLayout layout = {-1, {}, -1, -1};  ///< for Signed: none = the usual layout at the cell
};

// PI's third line and page 2's sixth ramp value put a point inside the field:
// the layouts the PARAMETER screen stores them by.
using RunParameterLayouts::kPidLine2;
using RunParameterLayouts::kPidLine3;
using RunParameterLayouts::kRampHundredths;
using RunParameterLayouts::kRampTenths;

// clang-format off
constexpr StoreRow kRows[] = {
    {K::T,  4,  4,  When::Always,     Store::Mode,          4,  {1}},
    {K::T,  18, 18, When::Always,     Store::LowNibble,     18, {1}},
    {K::T,  36, 40, When::Always,     Store::TimerPreset,   36, {2, 3, 6}},
    {K::T,  48, 50, When::Always,     Store::Operand,       48, {4, 5}},
    {K::C,  4,  4,  When::Always,     Store::Mode,          4,  {1}},
    {K::C,  16, 18, When::Mode78,     Store::CounterInput,  18, {1}},
    {K::C,  16, 18, When::Always,     Store::Operand,       16, {4, 5}},
    {K::C,  21, 25, When::Mode8,      Store::IntervalCode,  21, {8, 9}},
    {K::C,  37, 42, When::Mode8,      Store::ParamCode,     37, {2, 3, 6}, 6},
    {K::C,  37, 42, When::Always,     Store::ParamCode,     37, {2, 3, 8}, 6},
    {K::C,  48, 50, When::NotMode8,   Store::Operand,       48, {6, 7}},
    {K::C,  53, 58, When::Mode8,      Store::ParamCode,     53, {4, 5, 7}, 6},
    {K::R,  18, 18, When::Always,     Store::Mode,          18, {1}},
    {K::R,  6,  6,  When::NotMode3,   Store::Weekday,       6,  {2}},
    {K::R,  9,  9,  When::NotMode3,   Store::Weekday,       9,  {3}},
    {K::R,  5,  9,  When::Mode3,      Store::BcdPairs,      5,  {2, 3}},
    {K::R,  37, 41, When::Always,     Store::BcdPairs,      37, {4, 5}},
    {K::R,  53, 57, When::Always,     Store::BcdPairs,      53, {6, 7}},
    {K::AR, 2,  2,  When::Always,     Store::Mode,          2,  {1}},
    {K::AR, 16, 18, When::Always,     Store::Operand,       16, {23, 24}},
    {K::AR, 32, 34, When::Always,     Store::Operand,       32, {25, 26}},
    {K::AR, 28, 30, When::Always,     Store::Output,        28, {27, 28}},
    {K::AR, 4,  9,  When::Always,     Store::Signed,        4,  {11, 12, 13}},
    {K::AR, 20, 25, When::Page1,      Store::Signed,        20, {2, 3, 4}},
    {K::AR, 20, 25, When::Page2Mode1, Store::Signed,        20, {14, 15, 16}},
    {K::AR, 20, 25, When::Always,     Store::Signed,        20, {11, 12, 13}},
    {K::AR, 36, 41, When::Page1,      Store::Signed,        36, {5, 6, 7}},
    {K::AR, 36, 41, When::Page2Mode1, Store::Signed,        36, {17, 18, 19}, 0, kRampHundredths},
    {K::AR, 36, 41, When::Always,     Store::Signed,        36, {14, 15, 16}},
    {K::AR, 52, 57, When::Page1,      Store::Signed,        52, {8, 9, 10}},
    {K::AR, 52, 57, When::Page2Mode1, Store::Signed,        52, {20, 21, 22}},
    {K::AR, 53, 58, When::Page2NotMode1, Store::Signed,     52, {17, 18, 19}, 0, kRampTenths},
    {K::PI, 2,  2,  When::Always,     Store::LowNibble,     2,  {1}},
    {K::PI, 28, 30, When::Always,     Store::Output,        28, {20, 21}},
    {K::PI, 20, 25, When::Page2,      Store::Signed,        20, {11, 12, 13}},
    {K::PI, 36, 42, When::Page2,      Store::Signed,        36, {14, 15, 16}, 0, kPidLine2},
    {K::PI, 52, 58, When::Page2,      Store::Signed,        52, {17, 18, 19}, 0, kPidLine3},
    {K::PI, 20, 25, When::Always,     Store::Signed,        20, {2, 3, 4}},
    {K::PI, 36, 41, When::Always,     Store::Signed,        36, {5, 6, 7}},
    {K::PI, 52, 58, When::Always,     Store::Signed,        52, {8, 9, 10}, 0, kPidLine3},
    {K::MD, 20, 25, When::Always,     Store::Signed,        20, {1, 2, 3}},
    {K::MD, 36, 41, When::Always,     Store::Signed,        36, {4, 5, 6}},
    {K::MD, 52, 57, When::Always,     Store::Signed,        52, {7, 8, 9}},
    {K::MD, 28, 30, When::Always,     Store::Output,        28, {10, 11}},
    {K::AS, 20, 25, When::Always,     Store::Signed,        20, {1, 2, 3}},
    {K::AS, 36, 41, When::Always,     Store::Signed,        36, {4, 5, 6}},
    {K::AS, 52, 57, When::Always,     Store::Signed,        52, {7, 8, 9}},
    {K::AS, 28, 30, When::Always,     Store::Output,        28, {10, 11}},
    {K::S,  18, 18, When::Always,     Store::Digit,         18, {1}},
    {K::S,  32, 34, When::Always,     Store::Operand,       32, {4, 5}},
    {K::S,  36, 38, When::Always,     Store::LetterHex,     36, {2, 3}},
    {K::MX, 2,  2,  When::Always,     Store::LowNibble,     2,  {1}},
    {K::MX, 16, 18, When::Always,     Store::Operand,       16, {14, 15}},
    {K::MX, 32, 34, When::Always,     Store::Operand,       32, {16, 17}},
    {K::MX, 4,  9,  When::Always,     Store::Signed,        4,  {2, 3, 4}},
    {K::MX, 20, 25, When::Always,     Store::Signed,        20, {5, 6, 7}},
    {K::MX, 36, 41, When::Always,     Store::Signed,        36, {8, 9, 10}},
    {K::MX, 52, 57, When::Always,     Store::Signed,        52, {11, 12, 13}},
    // MV and CV show their two values on lines 1 and 2; each in its own table.
    {K::MV, 20, 25, When::Always,     Store::Signed,        20, {2, 3, 4}},
    {K::MV, 36, 41, When::Always,     Store::Signed,        36, {5, 6, 7}},
    {K::CV, 20, 25, When::Always,     Store::Signed,        20, {2, 3, 4}},
    {K::CV, 36, 41, When::Always,     Store::Signed,        36, {5, 6, 7}},
    {K::MU, 4,  4,  When::Always,     Store::DigitHigh,     4,  {1}},
    {K::MU, 23, 24, When::Always,     Store::ModbusSlave,   23, {8, 9}},
    {K::MU, 37, 40, When::Always,     Store::ModbusAddress, 37, {2, 3, 4}},
    {K::MU, 55, 56, When::Always,     Store::ModbusRegister, 55, {5, 6}},
    {K::P,  4,  4,  When::Always,     Store::Mode,          4,  {1}},
    {K::P,  11, 11, When::Always,     Store::PwmStages,     11, {1}},
    {K::P,  16, 18, When::Always,     Store::Operand,       16, {50, 51}},
    {K::P,  32, 34, When::Always,     Store::Operand,       32, {52, 53}},
    {K::P,  48, 50, When::Always,     Store::Operand,       48, {54, 55}},
    {K::P,  31, 31, When::Always,     Store::PwmOutput,     31, {56}},
    {K::P,  37, 41, When::Always,     Store::PwmValue,      37, {}},
    {K::P,  53, 57, When::Always,     Store::PwmValue,      53, {}},
    {K::F,  4,  4,  When::Always,     Store::Mode,          4,  {1}},
    {K::F,  18, 18, When::Always,     Store::LowNibble,     18, {1}},
    {K::F,  37, 40, When::Always,     Store::FilterValue,   37, {2, 3, 4}},
    {K::F,  53, 56, When::Always,     Store::FilterValue,   53, {5, 6, 7}},
    {K::G,  4,  4,  When::Always,     Store::Mode,          4,  {1}},
    {K::G,  21, 25, When::Always,     Store::CompareSource, 21, {6, 4}},
    {K::G,  37, 41, When::Always,     Store::CompareSource, 37, {7, 5}},
    {K::G,  53, 57, When::Always,     Store::CompareLimit,  53, {2, 3, 8}},
    {K::LG, 0,  63, When::Always,     Store::Logic,         37, {2, 3, 4}},
    {K::L,  4,  4,  When::Always,     Store::Mode,          4,  {1}},
    {K::L,  18, 18, When::Always,     Store::HighNibble,    18, {1}},
    {K::L,  20, 22, When::Always,     Store::LetterHex,     20, {2, 3}},
    {K::L,  53, 54, When::Always,     Store::LinkWords,     53, {4}},
    {K::H,  4,  4,  When::Always,     Store::HmiChoice,     4,  {1}},
    {K::DR, 37, 42, When::Always,     Store::Signed,        37, {1, 2, 3}},
};
// clang-format on

/// What a store works on: the screen's cells, the block's record and its number.
struct Field {
  PanelKeyContext& c;
  FieldCells cells;
  BlockKind kind;
  int number;
  RecordBytes record;
};

bool Holds(const Field& f, When when) {
  const int mode = f.kind == K::R ? f.cells.Digit(18) : f.record.Mode();
  const bool page1 = f.cells.Glyph(63) == kChoiceOne;
  switch (when) {
    case When::Always: return true;
    case When::Mode78: return mode == 7 || mode == 8;
    case When::NotMode78: return mode != 7 && mode != 8;
    case When::Mode8: return mode == 8;
    case When::NotMode8: return mode != 8;
    case When::Mode3: return mode == 3;
    case When::NotMode3: return mode != 3;
    case When::Page1: return page1;
    case When::Page2: return !page1;
    case When::Page2Mode1: return !page1 && mode == 1;
    case When::Page2NotMode1: return !page1 && mode != 1;
  }
  return false;
}

void Put(RecordBytes& r, const std::array<int, 3>& at, const ValueCode& code) {
  for (std::size_t i = 0; i < at.size(); ++i) r.Set(at[i], code[i]);
}
void Put(RecordBytes& r, const std::array<int, 3>& at, const BytePair& pair) {
  r.Set(at[0], pair[0]);
  r.Set(at[1], pair[1]);
}

/// The kind letter ResetBlockRecord takes.
char ResetLetter(BlockKind kind) { return kind == K::AR ? 'A' : BlockKindOf(kind).second; }

/// A mode digit confirmed: the kind's own way into byte 1, then the mode's
/// defaults. Byte 1's other nibble is a setting of its own (a comparator's base,
/// a ramp's display format), which the instruction editor keeps as well.
bool StoreMode(Field& f, const StoreRow& row) {
  if (f.c.keypad.m_bBlockModeChanged == 0 && f.kind != K::F) return false;
  const int mode = f.cells.Digit(row.cell);
  switch (f.kind) {
    case K::T:
    case K::F: f.record.SetHigh(1, mode); break;
    case K::C: (mode == 7 || mode == 8) ? f.record.Set(1, (mode << 4) + 1) : f.record.SetHigh(1, mode); break;
    case K::L: f.record.SetLow(1, mode); break;
    case K::P: break;
    default: f.record.SetHigh(1, mode); break;
  }
  ResetBlockRecord(f.c.program, ResetLetter(f.kind), mode, f.number);
  f.c.keypad.m_bBlockModeChanged = 0;
  return true;
}

/// Cells 36..40: a value reference, or the constant with its point by the time base.
void StoreTimerPreset(Field& f, const StoreRow& row) {
  const FieldCells& s = f.cells;
  if (!s.IsDigit(36)) {
    if (const auto code = ValueReference(s, 36)) Put(f.record, row.at, *code);
    return;
  }
  const int base = f.record[1] & 0x0F;
  const int second = base == 1 ? BcdPair(s, 39, 40) : base == 2 ? BcdPair(s, 38, 40) : BcdPair(s, 38, 39);
  Put(f.record, row.at, ValueCode{BcdPair(s, 36, 37), static_cast<std::uint8_t>(second), 0});
}

/// A comparator input: "dd.dd" as two BCD pairs, else an operand's slot code.
void StoreCompareSource(Field& f, const StoreRow& row) {
  const int r = row.cell;
  if (f.cells.Glyph(r + 2) == PanelGlyph::kDot) {
    f.record.Set(row.at[0], BcdPair(f.cells, r, r + 1));
    f.record.Set(row.at[1], BcdPair(f.cells, r + 3, r + 4));
    return;
  }
  std::array<char, 4> name = {f.cells.Char(r), f.cells.Char(r + 1), f.cells.Char(r + 2), f.cells.Char(r + 3)};
  const int slot = OperandSlotCode(name);
  if (slot < 0) return;
  f.record.Set(row.at[0], (slot + 0xF000) >> 8);
  f.record.Set(row.at[1], slot);
}

void StoreCompareLimit(Field& f, const StoreRow& row) {
  if (f.cells.IsDigit(53)) {
    f.record.Set(2, BcdPair(f.cells, 53, 54));
    f.record.Set(3, BcdPair(f.cells, 56, 57));
  } else if (const auto code = ValueReference(f.cells, 53)) {
    Put(f.record, row.at, *code);
  }
}

/// LG: an operand (its slot code's kind in the high nibble, F as 0xF1) or five digits.
void StoreLogic(Field& f, const StoreRow& row) {
  const FieldCells& s = f.cells;
  if (s.Glyph(41) != PanelGlyph::kBlank) {
    Put(f.record, row.at, ValueCode{static_cast<std::uint8_t>(std::max(HexDigitValue(s.Char(37)), 0)), HexPair(s, 38), HexPair(s, 40)});
    return;
  }
  std::array<char, 4> name = {s.Char(37), s.Char(38), s.Char(39), s.Char(40)};
  const int slot = OperandSlotCode(name);
  if (slot < 0) return;
  const int high = slot >> 8;
  f.record.Set(row.at[0], high == 1 ? 0xF1 : high << 4);
  f.record.Set(row.at[1], slot);
  f.record.Set(row.at[2], 0);
}

/// A filter value: four digits as BCD (as the screen and the simulator read it), or a reference.
void StoreFilterValue(Field& f, const StoreRow& row) {
  const int r = row.cell;
  if (f.cells.IsDigit(r)) {
    Put(f.record, row.at, ValueCode{BcdPair(f.cells, r, r + 1), BcdPair(f.cells, r + 2, r + 3), 0});
  } else if (const auto code = ValueReference(f.cells, r)) {
    Put(f.record, row.at, *code);
  }
}

int HexNumber(const FieldCells& s, int r, int digits) {
  int v = 0;
  for (int i = 0; i < digits; ++i) v = v * 16 + std::max(HexDigitValue(s.Char(r + i)), 0);
  return v;
}

/// A PWM stage value of the cursor's line: in mode 1 the stage of cell 11 (1..8)
/// picks the bytes, in the other modes line 2 holds bytes 2..4 and line 3 bytes 5..7.
void StorePwmValue(Field& f, const StoreRow& row) {
  const FieldCells& s = f.cells;
  const bool line2 = row.cell < 48;
  int first = line2 ? 2 : 5;
  if (f.record.Mode() == 1) {
    const int stage = s.Glyph(11) == PanelGlyph::kBlank ? 1 : s.IsDigit(11) ? s.Digit(11) : 0;
    if (stage < 1 || stage > 8) return;
    first = (line2 ? 5 : 2) + 6 * (stage - 1);
  }
  const int r = row.cell;
  ValueCode code{};
  if (s.Glyph(r + 4) == PanelGlyph::kBlank) {
    code = CodeBytes(ParamCodeFromCells(s, r, 5));
  } else {
    code = {static_cast<std::uint8_t>(s.Digit(r)), BcdPair(s, r + 1, r + 2), BcdPair(s, r + 3, r + 4)};
  }
  Put(f.record, {first, first + 1, first + 2}, code);
}

bool Store(Field& f, const StoreRow& row) {
  const FieldCells& s = f.cells;
  RecordBytes& r = f.record;
  const int at = row.at[0];
  switch (row.store) {
    case Store::Mode: return StoreMode(f, row);
    case Store::LowNibble: r.SetLow(at, s.Digit(row.cell)); break;
    case Store::HighNibble: r.SetHigh(at, s.Digit(row.cell)); break;
    case Store::Digit: r.Set(at, s.Digit(row.cell)); break;
    // The Modbus block's port stays in the low nibble.
    case Store::DigitHigh: r.SetHigh(at, s.Digit(row.cell)); break;
    case Store::PwmStages: r.Set(at, s.Digit(row.cell) + 0x10); break;
    case Store::CounterInput: {
      const bool one = s.Glyph(row.cell) == kChoiceOne;
      r.SetLow(at, one ? 1 : 2);
      // Anything but the 1 is the second input and shows so.
      if (!one) Lcd(f.c).Set(s.Base() + row.cell, kChoiceOne + 1);
      break;
    }
    case Store::HmiChoice: r.SetHigh(at, s.Glyph(row.cell) == kChoiceOne ? 1 : 2); break;
    case Store::PwmOutput: r.Set(at, s.Glyph(row.cell) == kChoiceOne ? 1 : 2); break;
    case Store::Operand: Put(r, row.at, OperandWithLow(s, row.cell)); break;
    case Store::LetterHex: Put(r, row.at, BytePair{static_cast<std::uint8_t>(s.Char(row.cell)), HexPair(s, row.cell + 1)}); break;
    case Store::Signed: {
      const SignedLayout layout = row.layout.sign < 0 && row.layout.name < 0 ? SignedAt(row.cell) : row.layout;
      if (const auto code = SignedValue(s, layout)) Put(r, row.at, *code);
      break;
    }
    case Store::Output: Put(r, row.at, OutputChoice(s, row.cell)); break;
    case Store::ParamCode: Put(r, row.at, CodeBytes(ParamCodeFromCells(s, row.cell, row.width))); break;
    case Store::IntervalCode: {
      const ValueCode code = CodeBytes(ParamCodeFromCells(s, row.cell, 4));
      r.Set(row.at[0], code[0]);
      r.Set(row.at[1], code[1]);
      f.c.program.m_counterParams.bytes[CounterIntervalThirdAt(f.number)] = code[2];
      break;
    }
    case Store::TimerPreset: StoreTimerPreset(f, row); break;
    case Store::Weekday: {
      const int day = PanelCalendar::WeekdayFromGlyphs(f.c.program.m_nLcdLanguage, s.Glyph(row.cell - 1), s.Glyph(row.cell));
      r.Set(at, day == 0 ? 7 : day);
      break;
    }
    case Store::BcdPairs:
      r.Set(row.at[0], BcdPair(s, row.cell, row.cell + 1));
      r.Set(row.at[1], BcdPair(s, row.cell + 3, row.cell + 4));
      break;
    case Store::CompareSource: StoreCompareSource(f, row); break;
    case Store::CompareLimit: StoreCompareLimit(f, row); break;
    case Store::Logic: StoreLogic(f, row); break;
    case Store::FilterValue: StoreFilterValue(f, row); break;
    case Store::ModbusSlave: Put(r, row.at, DecimalByte(HexPair(s, row.cell))); break;
    case Store::ModbusAddress:
      if (s.Char(row.cell) == 'D') {
        Put(r, row.at, ValueCode{0x80, HexPair(s, row.cell + 2), 0});
      } else {
        Put(r, row.at, DecimalWord(HexNumber(s, row.cell, 4)));
      }
      break;
    case Store::ModbusRegister: Put(r, row.at, BytePair{0x80, HexPair(s, row.cell)}); break;
    case Store::PwmValue: StorePwmValue(f, row); break;
    case Store::LinkWords: r.Set(at, s.Digit(row.cell) << 4 | std::max(HexDigitValue(s.Char(row.cell + 1)), 0)); break;
  }
  return false;
}

// --- OK --------------------------------------------------------------------------------------------

/// The number the screen names: cells 46, 47 (the data register's 34, 35).
int ShownNumber(const FieldCells& s, BlockKind kind) {
  const int r = kind == K::DR ? 34 : 46;
  const int high = HexDigitValue(s.Char(r));
  const int low = HexDigitValue(s.Char(r + 1));
  return high < 0 || low < 0 ? -1 : high * 16 + low;
}

/// Redraws the shown block from its record, the cursor where it was.
void ShowAgain(PanelKeyContext& c, BlockKind kind, int number) {
  const int cursor = c.program.m_nCursorCell;
  const BlockKindInfo info = BlockKindOf(kind);
  c.panel.RenderBlockParameterScreen(c.program, info.first, info.second, number);
  c.program.m_nCursorCell = cursor;
}

bool StoreField(PanelKeyContext& c) {
  PutBackCursorGlyph(c);
  // A value its keys could not have made is refused: nothing stored, the field stays open.
  if (!BlockFieldRules::FieldValueInRange(c)) {
    KeepCursorGlyph(c);
    return true;
  }
  const int base = BlockPageBase(c);
  const FieldCells cells(Lcd(c), base);
  const int t = c.program.m_nCursorCell - base;
  const BlockKind kind = BlockFieldForms::ShownKind(cells);
  const int number = ShownNumber(cells, kind);
  const Target target = TargetOf(c.program, kind, number);
  if (!target.record.empty()) {
    const std::vector<std::uint8_t> before(target.table.begin(), target.table.end());
    Field f{c, cells, kind, number, RecordBytes(target.record)};
    const auto row = std::find_if(std::begin(kRows), std::end(kRows), [&](const StoreRow& r) {
      return r.kind == kind && t >= r.from && t <= r.to && Holds(f, r.when);
    });
    const bool redraw = row != std::end(kRows) && Store(f, *row);
    if (!std::equal(before.begin(), before.end(), target.table.begin())) EndProgramEdit(c);
    if (redraw) ShowAgain(c, kind, number);
  }
  c.program.m_nPanelSubState = 3;
  KeepCursorGlyph(c);
  return true;
}

void Fill(std::span<std::uint8_t> r, std::size_t from, std::initializer_list<std::uint8_t> bytes) {
  for (const std::uint8_t b : bytes) {
    if (from < r.size()) r[from] = b;
    ++from;
  }
}

BlockKind KindOfResetLetter(char kind) {
  switch (kind) {
    case 'A': return K::AR;
    case 'C': return K::C;
    case 'G': return K::G;
    case 'L': return K::L;
    case 'P': return K::P;
    case 'R': return K::R;
    case 'T': return K::T;
    default: return K::None;
  }
}

}  // namespace

void ResetBlockRecord(CLADProgram& program, char kind, int mode, int n) {
  const std::span<std::uint8_t> r = TargetOf(program, KindOfResetLetter(kind), n).record;
  if (r.size() < 10) return;
  constexpr std::uint8_t L = 'L';
  constexpr std::uint8_t o = 'o';
  switch (kind) {
    case 'A':
      std::fill(r.begin() + 2, r.begin() + 20, std::uint8_t{0});
      if (mode == 1) Fill(r, 20, {0, 0, 0});
      Fill(r, 23, {L, o, L, o});
      break;
    case 'C':
      Fill(r, 2, {0, 0});
      Fill(r, 8, {0, 0});
      if (mode == 7) Fill(r, 4, {' ', ' ', L, o});
      if (mode == 8) Fill(r, 4, {0, 0, 0, 0});
      if (mode != 7 && mode != 8) Fill(r, 4, {L, o, L, o});
      break;
    case 'G': Fill(r, 2, {0, 0, 1, 2, 243, 243}); break;
    case 'L': r[1] = static_cast<std::uint8_t>((r[1] & 0xF0) | (mode & 0x0F)); break;
    case 'P':
      r[1] = mode == 1 ? 0x11 : 0x20;
      for (std::size_t group = 0; group < 8; ++group) Fill(r, 2 + 6 * group, {0, 0, 1, 0, 0, 0});
      Fill(r, 56, {1});
      break;
    case 'R':
      if (mode >= 0 && mode <= 2) Fill(r, 2, {7, 7, 0, 0, 0, 0});
      if (mode == 3) Fill(r, 2, {1, 1, 1, 1, 1, 1});
      if (mode == 4) Fill(r, 2, {0, 7, 0, 0, 0, 0});
      break;
    case 'T':
      // A new mode starts in hundredths, as its screen showed it when OK was pressed.
      r[1] = static_cast<std::uint8_t>((r[1] & 0xF0) | 1);
      Fill(r, 2, {0, 0, L, o});
      break;
    default: break;
  }
}

bool ResetBlock(PanelKeyContext& c) {
  CLADProgram& p = c.program;
  const auto& name = c.keypad.m_blockNameCells;
  const char first = GlyphToChar(name[0]);
  const char letter = GlyphToChar(name[1]);
  const int n = std::max(HexDigitValue(GlyphToChar(name[2])), 0) * 16 + std::max(HexDigitValue(GlyphToChar(name[3])), 0);
  const BlockKind kind = DispatchBlockKind(first, letter);
  std::span<std::uint8_t> r;
  if (kind == K::C || kind == K::T || kind == K::R || kind == K::G) r = TargetOf(p, kind, n).record;
  PutBackCursorGlyph(c);
  if (r.size() >= 10) {
    const auto n80 = static_cast<std::uint8_t>(0x80 + n);
    const bool second = CLADProgram::ComparesSecondAnalogPair(p.m_byModelCode);
    switch (kind) {
      case K::C: Fill(r, 0, {n80, 0x10, 0, 0, 'L', 'o', 'L', 'o', 0, 0}); break;
      case K::G: Fill(r, 0, {n80, 0x10, 0, 0, std::uint8_t(second ? 5 : 1), std::uint8_t(second ? 6 : 2), 3, 3, 0, 0}); break;
      case K::R: Fill(r, 0, {n80, 0x10, 7, 7, 0, 0, 0, 0, 0, 0}); break;
      default: {
        const bool pulse = (r[1] >> 4) == 7;
        Fill(r, 0, {n80, std::uint8_t(pulse ? 0x71 : 0x11), 0, 0});
        if (!pulse) Fill(r, 4, {'L', 'o'});
        Fill(r, 6, {0, 0, 0, 0});
        break;
      }
    }
    EndProgramEdit(c);
  }
  p.m_nPanelSubState = 3;
  const int cursor = p.m_nCursorCell;
  // A data register's screen has no name cells: the keypad kept its number.
  if (first == ' ' && letter == ' ') {
    c.panel.RenderBlockParameterScreen(p, 'D', 'R', c.keypad.m_nSavedRegister);
  } else {
    c.panel.RenderBlockParameterScreen(p, first, letter, n);
  }
  p.m_nCursorCell = cursor;
  KeepCursorGlyph(c);
  return true;
}

bool Ok(PanelKeyContext& c) {
  switch (c.program.m_nPanelSubState) {
    case kKindSubState:
      PutBackCursorGlyph(c);
      c.program.m_nPanelSubState = 3;
      c.program.m_nCursorCell = BlockPageBase(c) + kNameCell;
      KeepCursorGlyph(c);
      return true;
    case kEditSubState: return StoreField(c);
    default: return true;
  }
}

}  // namespace qm::BlockFieldStores
