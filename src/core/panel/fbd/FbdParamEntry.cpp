// OK on a field of a block's screen or page on the FBD panel: the cells the
// keys left are read back into the block, or the row's input pin is wired to
// the operand typed there. One table per block type says which cursor cells
// belong to which field, how its cells read and where the value goes; the
// wired pin of a row comes from the screen's own layout, so the screen and
// the entry agree on it.

#include "FbdParamEntry.h"

#include "FbdBlockPage.h"
#include "FbdDataRegisterList.h"
#include "FbdFieldForms.h"
#include "FbdParamLayout.h"
#include "FbdParamScreen.h"
#include "FbdValueSteppers.h"

#include <core/device/ClockCalendar.h>
#include <core/model/CAnalogCompare.h>
#include <core/model/CAR.h>
#include <core/model/CAS.h>
#include <core/model/CCounter.h>
#include <core/model/CCV.h>
#include <core/model/CDR.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CHMI.h>
#include <core/model/CLink.h>
#include <core/model/CMD.h>
#include <core/model/CMU.h>
#include <core/model/CMX.h>
#include <core/model/CPID.h>
#include <core/model/CPWM.h>
#include <core/model/CRTC.h>
#include <core/model/CShift.h>
#include <core/model/CTimer.h>
#include <core/panel/CharToGlyph.h>
#include <core/panel/LcdBuffer.h>
#include <core/panel/PanelCellRules.h>
#include <core/panel/PanelValueRange.h>
#include <core/panel/PanelGlyphs.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <type_traits>

namespace qm {

namespace {

using namespace ParamModes;
using FbdFieldForm::OperandRef;

constexpr int kScreenCells = 64;
constexpr int kRowCells = 16;
constexpr int kRefusalColumn = 6;
constexpr int kClosedSubState = 0;

/// How a field's cells read.
enum class Form : std::uint8_t {
  Digits,       ///< decimal digits, divided by the divisor
  Signed,       ///< a sign cell and decimal digits
  TimerPreset,  ///< five cells read by the timer's time base
  Choice,       ///< the value the keys stepped, plus an offset
  HexByte,      ///< two hex digit cells
  ModbusAddress,  ///< "DR" and a hex byte, or four hex digits
  ShiftPoint,   ///< a point letter and a hex byte
};

using Store = void (*)(CItemBase&, double);

/// One field of a block's screen or page.
struct EntryField {
  int type = 0;
  std::uint32_t modes = kAll;
  int page = 0;  ///< 1 or 2 on the two-page screens, 0 on every page
  int from = 0;  ///< the cursor cells that belong to the field
  int to = 0;
  Form form = Form::Digits;
  std::array<int, 6> cells{};  ///< cells read in order (a sign cell first)
  int count = 0;               ///< cells used
  double divisor = 1;          ///< Digits; the choice offset for Choice
  Store store = nullptr;
  bool wired = false;  ///< the row may name an operand in place of the number
};

template <class C, auto M>
constexpr Store Set = &FbdFieldForm::StoreField<C, M>;

constexpr EntryField Number(int type, int from, int to, std::array<int, 6> cells, int count, Store store,
                            double divisor = 1) noexcept {
  return {type, kAll, 0, from, to, Form::Digits, cells, count, divisor, store, true};
}
constexpr EntryField SignedNumber(int type, int from, int to, int sign, Store store) noexcept {
  return {type, kAll, 0, from, to, Form::Signed, {sign, sign + 1, sign + 2, sign + 3, sign + 4, sign + 5}, 6, 1,
          store, true};
}
constexpr EntryField Choice(int type, int from, int to, int offset, Store store) noexcept {
  return {type, kAll, 0, from, to, Form::Choice, {}, 0, static_cast<double>(offset), store, false};
}
constexpr EntryField Plain(EntryField f) noexcept {
  f.wired = false;
  return f;
}
constexpr EntryField In(EntryField f, std::uint32_t modes) noexcept {
  f.modes = modes;
  return f;
}
constexpr EntryField OnPage(EntryField f, int page) noexcept {
  f.page = page;
  return f;
}

constexpr std::uint32_t kCountModes = AllBut({7, 9, 10});
constexpr std::uint32_t kIntervalModes = Only({7, 9, 10});
constexpr std::uint32_t kRampMode1 = Only({1});
constexpr std::uint32_t kRampOther = AllBut({1});

// The cursor ranges and cells of every block's fields.
constexpr std::array kFields{
    // timer: the preset in its time base; the unit cell stores the base chosen
    EntryField{CTimer::kType, kAll, 0, 36, 41, Form::TimerPreset, {36, 37, 38, 39, 40}, 5, 0,
               Set<CTimer, &CTimer::m_fPreset>, true},
    EntryField{CTimer::kType, kAll, 0, 52, 57, Form::TimerPreset, {52, 53, 54, 55, 56}, 5, 1,
               Set<CTimer, &CTimer::m_fPreset2>, true},
    // counter
    In(Number(CCounter::kType, 36, 41, {36, 37, 38, 39, 40, 41}, 6, Set<CCounter, &CCounter::m_nPreset>), kCountModes),
    In(Number(CCounter::kType, 20, 24, {20, 21, 23, 24}, 4, Set<CCounter, &CCounter::m_fFixedTime>, 100),
       kIntervalModes),
    In(Number(CCounter::kType, 36, 41, {36, 37, 38, 39, 40, 41}, 6, Set<CCounter, &CCounter::m_nUpper>), kIntervalModes),
    In(Number(CCounter::kType, 52, 57, {52, 53, 54, 55, 56, 57}, 6, Set<CCounter, &CCounter::m_nLower>), kIntervalModes),
    // analog comparator
    Number(CAnalogCompare::kType, 20, 24, {20, 21, 23, 24}, 4, Set<CAnalogCompare, &CAnalogCompare::m_fPresetAx>, 100),
    Number(CAnalogCompare::kType, 36, 40, {36, 37, 39, 40}, 4, Set<CAnalogCompare, &CAnalogCompare::m_fPresetAy>, 100),
    Number(CAnalogCompare::kType, 52, 56, {52, 53, 55, 56}, 4, Set<CAnalogCompare, &CAnalogCompare::m_fRefValue>, 100),
    // data register
    SignedNumber(CDR::kType, 38, 43, 38, Set<CDR, &CDR::m_nPreset>),
    // AS and MD
    SignedNumber(CAS::kType, 20, 25, 20, Set<CAS, &CAS::m_nV1>),
    SignedNumber(CAS::kType, 36, 41, 36, Set<CAS, &CAS::m_nV2>),
    SignedNumber(CAS::kType, 52, 57, 52, Set<CAS, &CAS::m_nV3>),
    SignedNumber(CMD::kType, 20, 25, 20, Set<CMD, &CMD::m_nV1>),
    SignedNumber(CMD::kType, 36, 41, 36, Set<CMD, &CMD::m_nV2>),
    SignedNumber(CMD::kType, 52, 57, 52, Set<CMD, &CMD::m_nV3>),
    // PID: the option digit on either page, fixed-point times as whole counts
    Plain(Number(CPID::kType, 31, 31, {31}, 1, Set<CPID, &CPID::m_nDirection>)),
    OnPage(SignedNumber(CPID::kType, 20, 25, 20, Set<CPID, &CPID::m_nSV>), 1),
    OnPage(SignedNumber(CPID::kType, 36, 41, 36, Set<CPID, &CPID::m_nPV>), 1),
    OnPage(Number(CPID::kType, 53, 58, {53, 54, 55, 57, 58}, 5, Set<CPID, &CPID::m_nTs>), 1),
    OnPage(Number(CPID::kType, 20, 25, {21, 22, 23, 24, 25}, 5, Set<CPID, &CPID::m_nKp>), 2),
    OnPage(Number(CPID::kType, 37, 42, {37, 38, 39, 40, 42}, 5, Set<CPID, &CPID::m_nTi>), 2),
    OnPage(Number(CPID::kType, 53, 58, {53, 54, 55, 57, 58}, 5, Set<CPID, &CPID::m_nTd>), 2),
    // MX
    OnPage(SignedNumber(CMX::kType, 20, 25, 20, Set<CMX, &CMX::m_nV0>), 1),
    OnPage(SignedNumber(CMX::kType, 36, 41, 36, Set<CMX, &CMX::m_nV1>), 1),
    OnPage(SignedNumber(CMX::kType, 20, 25, 20, Set<CMX, &CMX::m_nV2>), 2),
    OnPage(SignedNumber(CMX::kType, 36, 41, 36, Set<CMX, &CMX::m_nV3>), 2),
    // AR: mode 1 keeps Level1, Level2, MaxL, StSp, Rate, Gain, Offset; the other
    // modes four levels (Level1 .. StSp), MaxL (in Rate) and Ta (in Gain)
    Plain(Number(CAR::kType, 31, 31, {31}, 1, Set<CAR, &CAR::m_nDecimals>)),
    OnPage(SignedNumber(CAR::kType, 20, 25, 20, Set<CAR, &CAR::m_nLevel1>), 1),
    OnPage(SignedNumber(CAR::kType, 36, 41, 36, Set<CAR, &CAR::m_nLevel2>), 1),
    OnPage(SignedNumber(CAR::kType, 52, 58, 52, Set<CAR, &CAR::m_nMaxL>), 1),
    OnPage(Number(CAR::kType, 4, 9, {5, 6, 7, 8, 9}, 5, Set<CAR, &CAR::m_nStSp>), 2),
    In(OnPage(Number(CAR::kType, 20, 25, {21, 22, 23, 24, 25}, 5, Set<CAR, &CAR::m_nRate>), 2), kRampMode1),
    In(OnPage(Number(CAR::kType, 20, 25, {21, 22, 23, 24, 25}, 5, Set<CAR, &CAR::m_nStSp>), 2), kRampOther),
    In(OnPage(Number(CAR::kType, 37, 41, {37, 38, 40, 41}, 4, Set<CAR, &CAR::m_fGain>, 100), 2), kRampMode1),
    In(OnPage(Number(CAR::kType, 37, 41, {37, 38, 39, 40, 41}, 5, Set<CAR, &CAR::m_nRate>), 2), kRampOther),
    In(OnPage(SignedNumber(CAR::kType, 52, 58, 52, Set<CAR, &CAR::m_nOffset>), 2), kRampMode1),
    In(OnPage(Number(CAR::kType, 52, 58, {53, 54, 55, 56, 58}, 5, Set<CAR, &CAR::m_fGain>, 10), 2), kRampOther),
    // CV
    OnPage(SignedNumber(CCV::kType, 20, 25, 20, Set<CCV, &CCV::m_nSource>), 1),
    OnPage(SignedNumber(CCV::kType, 36, 41, 36, Set<CCV, &CCV::m_nMin1>), 1),
    OnPage(SignedNumber(CCV::kType, 52, 57, 52, Set<CCV, &CCV::m_nMax1>), 1),
    OnPage(SignedNumber(CCV::kType, 20, 25, 20, Set<CCV, &CCV::m_nMin2>), 2),
    OnPage(SignedNumber(CCV::kType, 36, 41, 36, Set<CCV, &CCV::m_nMax2>), 2),
    // Modbus
    EntryField{CMU::kType, kAll, 0, 20, 21, Form::HexByte, {20, 21}, 2, 1, Set<CMU, &CMU::m_nSlaveId>, false},
    EntryField{CMU::kType, kAll, 0, 36, 39, Form::ModbusAddress, {36, 37, 38, 39}, 4, 1, nullptr, false},
    EntryField{CMU::kType, kAll, 0, 54, 55, Form::HexByte, {54, 55}, 2, 1, Set<CMU, &CMU::m_nDataDr>, false},
    // HMI page: the display mode anywhere
    Choice(CHMI::kType, 0, kScreenCells - 1, -1, Set<CHMI, &CHMI::m_nMode>),
    // shift page
    EntryField{CShift::kType, kAll, 0, FbdBlockPageCell::kShiftKind, FbdBlockPageCell::kShiftKind + 2, Form::ShiftPoint,
               {38, 39, 40}, 3, 1, nullptr, false},
    Plain(Number(CShift::kType, FbdBlockPageCell::kShiftCount, FbdBlockPageCell::kShiftCount,
                 {FbdBlockPageCell::kShiftCount}, 1, Set<CShift, &CShift::m_nBits>)),
    // link page: the value the keys stepped, in the cells the page draws
    Choice(CLink::kType, FbdBlockPageCell::kLinkMode, FbdBlockPageCell::kLinkMode, -1, Set<CLink, &CLink::m_nDirection>),
    Choice(CLink::kType, FbdBlockPageCell::kLinkCount, FbdBlockPageCell::kLinkCount, 0, Set<CLink, &CLink::m_nPoints>),
    Choice(CLink::kType, FbdBlockPageCell::kLinkKind, FbdBlockPageCell::kLinkKind, -1, Set<CLink, &CLink::m_nCoilKind>),
    Choice(CLink::kType, FbdBlockPageCell::kLinkFirst, FbdBlockPageCell::kLinkFirst, 0, Set<CLink, &CLink::m_nStartCoil>),
    Choice(CLink::kType, FbdBlockPageCell::kLinkWord, FbdBlockPageCell::kLinkWord, 0, Set<CLink, &CLink::m_nTableStart>),
};

/// The first column of the operand field of a block type's rows; -1 for none.
int OperandColumn(int type) noexcept {
  switch (type) {
    case CTimer::kType:
    case CCounter::kType:
    case CAnalogCompare::kType: return 4;
    case CDR::kType: return 7;
    default: return 5;
  }
}

/// The mode the tables read: the block's stored mode where it has one.
int ModeOf(const CItemBase& block) noexcept {
  if (const auto* t = dynamic_cast<const CTimer*>(&block)) return t->m_nMode;
  if (const auto* c = dynamic_cast<const CCounter*>(&block)) return c->m_nMode;
  if (const auto* g = dynamic_cast<const CAnalogCompare*>(&block)) return g->m_nMode;
  if (const auto* r = dynamic_cast<const CAR*>(&block)) return r->m_nMode;
  return 0;
}

/// Page 1 while the last cell shows its marker, else page 2.
int PageOf(const LcdBuffer& lcd) noexcept { return lcd.Get(FbdParamPage::kMarkerCell) == FbdParamPage::kFirst ? 1 : 2; }

const EntryField* FieldAt(const CItemBase& block, int cursor, int page) noexcept {
  const std::uint32_t mode = Bit(ModeOf(block));
  for (const EntryField& f : kFields) {
    if (f.type == block.m_nType && (f.modes & mode) != 0 && (f.page == 0 || f.page == page) && cursor >= f.from &&
        cursor <= f.to) {
      return &f;
    }
  }
  return nullptr;
}

/// The input pin whose operand the screen shows in the row; 0 for none.
int SourcePin(const CItemBase& block, int row, int page) noexcept {
  const ParamLayout* layout = FbdParamLayoutOf(block.m_nType);
  if (layout == nullptr) return 0;
  const std::uint32_t mode = Bit(layout->mode != nullptr ? layout->mode(block) : 0);
  for (const ParamSource& s : layout->sources) {
    if (s.row == row && (s.modes & mode) != 0 && (s.page == 0 || s.page == page)) return s.pin;
  }
  return 0;
}

/// The range the keys keep a field of a two-page block in (the option digit
/// 0..3, the ramp's ranges by mode, page and cell, else a word signed or not);
/// none for the other blocks, whose keys bound them digit by digit.
std::optional<PanelCellRules::FiveDigitRange> KeyRange(const CItemBase& block, const EntryField& f, int page,
                                                       int cursor) noexcept {
  constexpr int kOptionCell = 31;
  switch (block.m_nType) {
    case CPID::kType:
    case CMX::kType:
    case CCV::kType: break;
    case CAR::kType:
      if (cursor == kOptionCell) break;
      return FbdValueSteppers::RangeOf({true, ModeOf(block), page, cursor, true});
    default: return std::nullopt;
  }
  if (cursor == kOptionCell) return PanelCellRules::FiveDigitRange{0, 3};
  if (f.form == Form::Signed) return PanelCellRules::FiveDigitRange{-32768, 32767};
  return PanelCellRules::FiveDigitRange{0, 65535};
}

std::optional<double> TimerPreset(const LcdBuffer& lcd, const EntryField& f, int base) noexcept {
  const std::span<const int> c(f.cells.data(), 5);
  // The point stands in the third cell (hundredths) or the fourth (tenths).
  switch (base) {
    case 0: {
      const std::array cells{c[0], c[1], c[3], c[4]};
      const auto v = FbdFieldForm::Digits(lcd, cells);
      return v ? std::optional<double>(*v / 100.0) : std::nullopt;
    }
    case 1: {
      const std::array cells{c[0], c[1], c[2], c[4]};
      const auto v = FbdFieldForm::Digits(lcd, cells);
      return v ? std::optional<double>(*v / 10.0) : std::nullopt;
    }
    default: {
      const auto v = FbdFieldForm::Digits(lcd, c.first(4));
      return v ? std::optional<double>(*v) : std::nullopt;
    }
  }
}

struct Entry {
  LcdBuffer& lcd;
  CFBDProgram& program;
  const Clock& clock;
  int& glyphUnderCursor;
  CItemBase& block;
  int cursor = 0;
  int row = 0;

  FbdEntryResult Refuse() {
    const int cell = row * kRowCells + kRefusalColumn;
    lcd.Set(cell, CharToGlyph('x'));
    if (cursor == cell) glyphUnderCursor = lcd.Get(cell);
    return FbdEntryResult::Refused;
  }

  FbdEntryResult Stored() {
    program.m_bPanelChanged = 1;
    return FbdEntryResult::Stored;
  }

  FbdEntryResult Field(const EntryField& f, int page);
  FbdEntryResult ModbusAddress();
  FbdEntryResult ShiftPoint();
  FbdEntryResult Pwm();
  FbdEntryResult ClockSwitch();
  FbdEntryResult ClockDate(bool on);
};

FbdEntryResult Entry::Field(const EntryField& f, int page) {
  const int pin = f.wired ? SourcePin(block, row, page) : 0;
  if (pin > 0) {
    const OperandRef ref = FbdFieldForm::ReadOperandField(lcd, row * kRowCells + OperandColumn(block.m_nType));
    if (ref.kind != OperandRef::Kind::Number) {
      // The old wire goes only for a new one that is sure.
      return FbdFieldForm::WireOperand(program, block, pin, ref) ? Stored() : Refuse();
    }
  }
  std::optional<double> value;
  // A number the keys could not have made (a range the cells exceed) is refused, not stored.
  const auto ranged = [&](std::optional<int> v) -> std::optional<int> {
    const auto range = KeyRange(block, f, page, cursor);
    if (v && range && !PanelCellRules::TakesValue(*range, *v)) return std::nullopt;
    return v;
  };
  switch (f.form) {
    case Form::Digits: {
      const auto v = ranged(
          FbdFieldForm::Digits(lcd, std::span<const int>(f.cells.data(), static_cast<std::size_t>(f.count))));
      if (v) value = *v / f.divisor;
      break;
    }
    case Form::Signed: {
      const auto v = ranged(FbdFieldForm::SignedDigits(lcd, f.cells[0], std::span<const int>(f.cells.data() + 1, 5)));
      if (v) value = *v;
      break;
    }
    case Form::TimerPreset: {
      auto& timer = static_cast<CTimer&>(block);
      const bool second = f.divisor != 0;
      int& base = second ? timer.m_nTimeBase2 : timer.m_nTimeBase;
      const int unitCell = f.cells[4] + 1;
      if (cursor == unitCell) base = std::clamp(program.m_nPanelField, 0, 3);
      value = TimerPreset(lcd, f, base);
      break;
    }
    case Form::Choice: value = program.m_nPanelField + f.divisor; break;
    case Form::HexByte: {
      const auto v = FbdFieldForm::HexByte(lcd, f.cells[0], f.cells[1]);
      if (v) value = *v;
      break;
    }
    case Form::ModbusAddress: return ModbusAddress();
    case Form::ShiftPoint: return ShiftPoint();
  }
  if (!value) return Refuse();
  f.store(block, *value);
  if (pin > 0) program.DisconnectPin(&block, pin, 0);  // the typed constant takes effect
  return Stored();
}

FbdEntryResult Entry::ModbusAddress() {
  auto& mu = static_cast<CMU&>(block);
  if (lcd.Get(36) == CharToGlyph('D')) {
    const auto reg = FbdFieldForm::HexByte(lcd, 38, 39);
    if (!reg) return Refuse();
    mu.m_nAddrDr = *reg;
    mu.m_nAddress = 0;
    return Stored();
  }
  const auto address = FbdFieldForm::HexWord(lcd, 36);
  if (!address) return Refuse();
  mu.m_nAddrDr = 0;
  mu.m_nAddress = *address;
  return Stored();
}

FbdEntryResult Entry::ShiftPoint() {
  auto& shift = static_cast<CShift&>(block);
  const auto first = FbdFieldForm::HexByte(lcd, 39, 40);
  if (!first) return Refuse();
  static constexpr std::array<char, 3> kKinds{'Q', 'Y', 'M'};
  const int letter = lcd.Get(FbdBlockPageCell::kShiftKind);
  int kind = 3;  // N
  for (std::size_t k = 0; k < kKinds.size(); ++k) {
    if (letter == CharToGlyph(kKinds[k])) kind = static_cast<int>(k);
  }
  shift.m_nCoilKind = kind;
  shift.m_nFirstCoil = *first;
  return Stored();
}

FbdEntryResult Entry::Pwm() {
  auto& pwm = static_cast<CPWM&>(block);
  const bool steps = !pwm.IsPulseTrain();
  constexpr int kStepCell = 21;
  if (steps && cursor == kStepCell) {
    pwm.m_nEntry = program.m_nPanelField - 1;
    return Stored();
  }
  // Row 2 the width (or the frequency), row 3 the period (or the count).
  bool width = false;
  if (steps ? cursor >= 33 && cursor <= 47 : cursor >= 37 && cursor <= 41) width = true;
  else if (!(steps ? cursor >= 49 && cursor <= 63 : cursor >= 53 && cursor <= 57)) return FbdEntryResult::Closed;
  const int entry = steps ? pwm.m_nEntry : 0;
  if (entry < 0 || entry >= CPWM::kEntries) return FbdEntryResult::Closed;
  const int k = width ? 37 : 53;
  int kind = CPWM::kNumber;
  std::optional<int> value;
  const int letter = lcd.Get(k + 1);
  if (lcd.Get(k) == CharToGlyph('B')) {
    kind = CPWM::kB;
    const std::array cells{k + 1, k + 2, k + 3};
    value = FbdFieldForm::Digits(lcd, cells);
  } else if (letter == CharToGlyph('V') || letter == CharToGlyph('A') || letter == CharToGlyph('T') ||
             letter == CharToGlyph('Q')) {
    kind = letter == CharToGlyph('V')   ? CPWM::kV
           : letter == CharToGlyph('A') ? CPWM::kA
           : letter == CharToGlyph('T') ? CPWM::kAT
                                        : CPWM::kAQ;
    value = FbdFieldForm::HexByte(lcd, k + 2, k + 3);
  } else {
    const std::array cells{k, k + 1, k + 2, k + 3, k + 4};
    value = FbdFieldForm::Digits(lcd, cells);
  }
  if (!value) return Refuse();
  const auto i = static_cast<std::size_t>(entry);
  // An operand of the PWM block is kept as its kind and number; no wire.
  (width ? pwm.m_anWidth : pwm.m_anPeriod)[i] = *value;
  (width ? pwm.m_anWidthType : pwm.m_anPeriodType)[i] = kind;
  return Stored();
}

/// Two digit cells as a number within 0..top.
std::optional<int> Two(const LcdBuffer& lcd, int cell, int top) noexcept {
  const std::array cells{cell, cell + 1};
  const auto v = FbdFieldForm::Digits(lcd, cells);
  if (!v || *v > top) return std::nullopt;
  return v;
}

FbdEntryResult Entry::ClockSwitch() {
  auto& rtc = static_cast<CRTC&>(block);
  constexpr int kInstantMode = 3;
  if (rtc.m_nMode == kInstantMode) {
    const auto weekday = FbdFieldForm::WeekdayLetters(lcd, 49);
    const auto hour = Two(lcd, 52, 23), minute = Two(lcd, 55, 59), second = Two(lcd, 58, 59);
    if (!weekday || !hour || !minute || !second) return Refuse();
    rtc.m_nOnWeekday = *weekday;
    rtc.m_nOnHour = *hour;
    rtc.m_nOnMinute = *minute;
    rtc.m_nOffMinute = *second;  // the instant's second
    return Stored();
  }
  // The ON row from its first value cell: a date's year starts in column 4,
  // where Down puts the cursor.
  const bool on = cursor >= 36 && cursor <= 47;
  if (!on && !(cursor >= 49 && cursor <= 63)) return FbdEntryResult::Closed;
  if (rtc.m_nMode != 0 && rtc.m_nMode != 1) return ClockDate(on);
  const int base = on ? 36 : 52;
  const auto weekday = FbdFieldForm::WeekdayLetters(lcd, base);
  const auto hour = Two(lcd, base + 3, 23), minute = Two(lcd, base + 6, 59);
  if (!weekday || !hour || !minute) return Refuse();
  (on ? rtc.m_nOnWeekday : rtc.m_nOffWeekday) = *weekday;
  (on ? rtc.m_nOnHour : rtc.m_nOffHour) = *hour;
  (on ? rtc.m_nOnMinute : rtc.m_nOffMinute) = *minute;
  return Stored();
}

FbdEntryResult Entry::ClockDate(bool on) {
  auto& rtc = static_cast<CRTC&>(block);
  const int base = on ? 36 : 52;
  const auto year = Two(lcd, base, 99), month = Two(lcd, base + 3, 12), day = Two(lcd, base + 6, 31);
  if (!year || !month || !day || *month < 1 || *day < 1) return Refuse();
  // Every month has its own last day, February by the year.
  const int limited = std::min(*day, ClockCalendar::DaysInMonth(*year, *month));
  const std::string dayText = TwoDigitText(limited);
  lcd.Set(base + 6, CharToGlyph(dayText[0]));
  lcd.Set(base + 7, CharToGlyph(dayText[1]));
  (on ? rtc.m_strOnYear : rtc.m_strOffYear) = TwoDigitText(*year);
  (on ? rtc.m_nOnMonth : rtc.m_nOffMonth) = *month;
  (on ? rtc.m_nOnDay : rtc.m_nOffDay) = limited;
  RenderBlockParameterScreen(lcd, program, &block, -1, -1, clock);
  glyphUnderCursor = lcd.Get(cursor);
  return Stored();
}

}  // namespace

CItemBase* ShownPanelBlock(CFBDProgram& program) noexcept {
  CItemBase* shown = program.m_pPanelBlock;
  if (shown == nullptr) return nullptr;
  const auto& items = program.m_Blocks.m_aItems;
  // The program's blocks, or the new block the link screens are making.
  const bool held = shown == program.m_pPanelEditBlock.get() ||
                    std::any_of(items.begin(), items.end(), [shown](const auto& item) { return item.get() == shown; });
  if (!held) program.m_pPanelBlock = nullptr;
  return held ? shown : nullptr;
}

FbdEntryResult CommitBlockParameterField(LcdBuffer& lcd, CFBDProgram& program, const Clock& clock,
                                         int& glyphUnderCursor) {
  CItemBase* block = ShownPanelBlock(program);
  const int cursor = program.m_nCursorCell;
  FbdEntryResult result = FbdEntryResult::Closed;
  if (block != nullptr && cursor >= 0 && cursor < kScreenCells) {
    Entry entry{lcd, program, clock, glyphUnderCursor, *block, cursor, cursor / kRowCells};
    if (block->m_nType == CRTC::kType) {
      result = entry.ClockSwitch();
    } else if (block->m_nType == CPWM::kType) {
      result = entry.Pwm();
    } else if (const EntryField* f = FieldAt(*block, cursor, PageOf(lcd))) {
      result = entry.Field(*f, PageOf(lcd));
    }
  }
  // A link block set to send goes over to its station's words at once.
  if (auto* link = dynamic_cast<CLink*>(block); link != nullptr && result == FbdEntryResult::Stored) {
    UseStationSendGroup(program, *link);
  }
  if (result != FbdEntryResult::Refused) program.m_nPanelSubState = kClosedSubState;
  return result;
}

FbdEntryResult CommitDataRegisterLine(LcdBuffer& lcd, CFBDProgram& program, const Clock& clock, int& glyphUnderCursor) {
  constexpr int kFieldRowStart = 33;  // the DR screen's row 2, column 1
  constexpr int kValueCell = 41;
  constexpr int kLineColumns = 15;
  const int cursor = program.m_nCursorCell;
  const int line = cursor / kRowCells;
  std::array<int, kScreenCells> saved{};
  for (int c = 0; c < kScreenCells; ++c) saved[static_cast<std::size_t>(c)] = lcd.Get(c);
  std::array<int, kLineColumns> columns{};
  for (int c = 0; c < kLineColumns; ++c) columns[static_cast<std::size_t>(c)] = lcd.Get(line * kRowCells + c);
  for (int c = 0; c < kLineColumns; ++c) lcd.Set(kFieldRowStart + c, columns[static_cast<std::size_t>(c)]);
  program.m_nCursorCell = kValueCell;
  int ignored = glyphUnderCursor;
  const FbdEntryResult result = CommitBlockParameterField(lcd, program, clock, ignored);
  program.m_nCursorCell = cursor;
  for (int c = 0; c < kScreenCells; ++c) lcd.Set(c, saved[static_cast<std::size_t>(c)]);
  // A refusal shows on the list's own line; a stored value shows as stored
  // (a "-00000" typed is 0, and its sign goes).
  if (result == FbdEntryResult::Refused) lcd.Set(line * kRowCells + kRefusalColumn, CharToGlyph('x'));
  if (result == FbdEntryResult::Stored) {
    RenderDataRegisterLine(lcd, program, line);
    glyphUnderCursor = lcd.Get(cursor);
  }
  return result;
}

}  // namespace qm
