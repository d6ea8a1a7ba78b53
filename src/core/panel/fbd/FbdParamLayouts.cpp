// The one-page parameter screens: timer, counter, clock, comparator, data
// register, AS, MD and Modbus blocks.

#include "FbdParamLayout.h"
#include "FbdParamScreen.h"

#include <core/model/CAnalogCompare.h>
#include <core/model/CAS.h>
#include <core/model/CCounter.h>
#include <core/model/CDR.h>
#include <core/model/CMD.h>
#include <core/model/CMU.h>
#include <core/model/CRTC.h>
#include <core/model/CTimer.h>
#include <core/panel/FormatFixedPoint.h>

#include <algorithm>

namespace qm {

namespace {

using namespace ParamModes;

constexpr int kEq = kParamEquals;
constexpr int kColon = 305;  // between the parts of a time
constexpr int kLayoutDot = 293;    // between the parts of a date
constexpr int kTwoTimers = 331;
// Row 2, column 9 (2 * 16 + 9 = 41); the second one is row 3, column 9 (3 * 16 + 9 = 57). These
// are the cells where kTimerItems starts the unit texts, so a cursor here means the keys are on a
// time base. They have to move together with the unit column in that table.
constexpr int kCellOfPreset = 41;
constexpr int kCellOfPreset2 = 57;

// The type is tested before each cast, so a block is only read as the class it was tagged with.
// The result is turned into one bit and matched against the mode masks of the tables below; a type
// without a case counts as mode 0.
int LayoutModeOf(const CItemBase& block) {
  switch (block.m_nType) {
    case CTimer::kType: return static_cast<const CTimer&>(block).m_nMode;
    case CCounter::kType: return static_cast<const CCounter&>(block).m_nMode;
    case CRTC::kType: return static_cast<const CRTC&>(block).m_nMode;
    case CAnalogCompare::kType: return static_cast<const CAnalogCompare&>(block).m_nMode;
    default: return 0;
  }
}

// At least two digits, not at most: 10 gives "0A", but 256 gives "100". Callers limit the width
// themselves, through an item count of 2 or a substr.
std::string LayoutHex2(int value) { return ParamPrinted("%.2X", value); }

// --- timer ---------------------------------------------------------------------------

/// The base a preset is shown in: the keys' pending one while the cursor is on its unit.
int ShownBase(const ParamScreenInput& in, bool second) {
  const CTimer& t = BlockOf<CTimer>(in);
  const int unitCell = second ? kCellOfPreset2 : kCellOfPreset;
  // A pending base counts only while the cursor is on this preset's own unit cell, so in mode 6
  // choosing a base for one timer leaves the other row as stored. A negative value means nothing
  // is pending.
  if (in.cursorCell == unitCell && in.pendingTimeBase >= 0) return in.pendingTimeBase;
  return second ? t.m_nTimeBase2 : t.m_nTimeBase;
}

/// Five cells for hundredths and tenths, four for seconds and minutes.
std::string PresetCells(std::string text, int shownBase) {
  // resize pads short texts and also cuts long ones. Starting at column 4, five cells end at
  // column 8, just before the unit in column 9; a four-cell text leaves column 8 as Clear left it,
  // blank.
  text.resize(shownBase == 0 || shownBase == 1 ? 5 : 4, ' ');
  return text;
}

// The template flag picks the preset at compile time, so each row of the table can hold a plain
// function pointer.
template <bool Second>
std::string TimerPreset(const ParamScreenInput& in) {
  const CTimer& t = BlockOf<CTimer>(in);
  const int shown = ShownBase(in, Second);
  // The number is converted from the stored base to the shown one, so it changes while the user
  // steps through the units, before anything is stored. With 5.0 stored in base 1 and base 2
  // pending, the row shows the value 50.
  return Second ? PresetCells(FormatTimerValue(t.m_fPreset2, t.m_nTimeBase2, shown), shown)
                : PresetCells(FormatTimerValue(t.m_fPreset, t.m_nTimeBase, shown), shown);
}

template <bool Second>
std::string TimerUnit(const ParamScreenInput& in) {
  // Bases 0, 1 and 2 are all seconds and differ only in their decimals, so only base 3 changes the
  // unit text.
  return ShownBase(in, Second) == 3 ? "Min" : "Sec";
}

/// Mode 6 shows the second timer while the output is off; always in the stored base.
std::string TimerCurrent(const ParamScreenInput& in) {
  const CTimer& t = BlockOf<CTimer>(in);
  // Passing the same base twice makes the scale factor 10^0 = 1, so the running value is formatted
  // without conversion and a pending base cannot disturb it.
  if (t.m_nMode == 6 && t.m_nState == 0) return FormatTimerValue(t.m_fCurValue2, t.m_nTimeBase2, t.m_nTimeBase2);
  return FormatTimerValue(t.m_fCurValue, t.m_nTimeBase, t.m_nTimeBase);
}

std::string TimerNo(const ParamScreenInput& in) { return LayoutHex2(BlockOf<CTimer>(in).m_nTimerNo); }
std::string TimerNo2(const ParamScreenInput& in) { return LayoutHex2(BlockOf<CTimer>(in).m_nTimerNo2); }

/// The modes whose first preset comes in on input `pin`.
constexpr std::uint32_t TimerPresetOn(int pin) noexcept {
  // Builds the mode mask at compile time from the model's own pin table, so the screen follows a
  // change made there. PresetPinOf gives one pin per mode, so the masks for different pins never
  // overlap and at most one first-preset source applies to a mode.
  std::uint32_t modes = 0;
  for (int m = 0; m < CTimer::kModes; ++m) {
    if (CTimer::PresetPinOf(m) == pin) modes |= Bit(m);
  }
  return modes;
}


// Mode 6 has two timers and needs row 0 from column 10 to 15 for both numbers. That covers columns
// 13 to 15 of the common heading, which is why the timer's layout leaves mode 6 out of its heading
// modes. The running value in row 1 is the only live item, so that row stays empty while nothing
// runs.
constexpr std::array kTimerItems{
    Codes(0, 10, {kTwoTimers}).In(Only({6})),
    Codes(0, 13, {kTwoTimers}).In(Only({6})),
    LeftText(0, 11, &TimerNo, 2).In(Only({6})),
    LeftText(0, 14, &TimerNo2, 2).In(Only({6})),
    Codes(2, 1, {'T', ' ', kEq}).In(AllBut({6})),
    Codes(2, 1, {269, 267, kEq}).In(Only({6})),
    LeftText(2, 4, &TimerPreset<false>),
    LeftText(2, 9, &TimerUnit<false>),
    Codes(3, 1, {268, 266, kEq}).In(Only({6})),
    LeftText(3, 4, &TimerPreset<true>).In(Only({6})),
    LeftText(3, 9, &TimerUnit<true>).In(Only({6})),
    LeftText(1, 4, &TimerCurrent).Live(),
};
// Each source covers columns 4 to 8, exactly the preset's cells, so a wired operand replaces the
// number and the unit from column 9 on stays. The first three differ only in the pin and the modes
// that use it; the last is the second preset of mode 6, in row 3.
constexpr std::array kTimerSources{
    Source(2, 2, 4, 5).In(TimerPresetOn(2)),
    Source(3, 2, 4, 5).In(TimerPresetOn(3)),
    Source(4, 2, 4, 5).In(TimerPresetOn(4)),
    Source(CTimer::PresetPinOf(6, true), 3, 4, 5).In(Only({6})),
};

// --- counter -------------------------------------------------------------------------

constexpr std::uint32_t kLayoutCountModes = Only({0, 1, 2, 3, 4, 5, 6, 8});
// Together with the count modes this covers modes 0 to 10 with no overlap. A mode in neither mask
// would get the heading and no setting rows.
constexpr std::uint32_t kLayoutIntervalModes = Only({7, 9, 10});

const CCounter& CounterOf(const ParamScreenInput& in) { return BlockOf<CCounter>(in); }
// The width in "%06d" includes a minus sign, so -5 prints as "-00005", still six characters. The
// preset's "%.6d" counts digits only and would print "-000005", one cell wider.
std::string CounterCurrent(const ParamScreenInput& in) { return ParamPrinted("%06d", CounterOf(in).m_nCurValue); }
std::string CounterPreset(const ParamScreenInput& in) { return ParamPrinted("%.6d", CounterOf(in).m_nPreset); }
std::string CounterInterval(const ParamScreenInput& in) { return FormatFixedPoint(CounterOf(in).m_fFixedTime, 2, 2); }
std::string CounterUpper(const ParamScreenInput& in) { return ParamPrinted("%06d", CounterOf(in).m_nUpper); }
std::string CounterLower(const ParamScreenInput& in) { return ParamPrinted("%06d", CounterOf(in).m_nLower); }

// The two groups of modes share the same cells and are kept apart by their masks alone, so every
// row needs one. Row 1 holds the current count in the count modes but the interval time in the
// others; those have no live item and go on showing their stored settings while the program runs.
constexpr std::array kCounterItems{
    Codes(2, 1, {'C', ' ', kEq}).In(kLayoutCountModes),
    LeftText(2, 4, &CounterPreset).In(kLayoutCountModes),
    LeftText(1, 4, &CounterCurrent).In(kLayoutCountModes).Live(),
    Codes(1, 1, {'T', ' ', kEq}).In(kLayoutIntervalModes),
    LeftText(1, 4, &CounterInterval, 5).In(kLayoutIntervalModes),
    LeftText(1, 9, &SecondsUnit).In(kLayoutIntervalModes),
    Codes(2, 1, {'C', 496, kEq}).In(kLayoutIntervalModes),
    LeftText(2, 4, &CounterUpper).In(kLayoutIntervalModes),
    Codes(3, 1, {'C', 497, kEq}).In(kLayoutIntervalModes),
    LeftText(3, 4, &CounterLower).In(kLayoutIntervalModes),
};
// Pin 4 appears twice because its operand lands in row 2 for both groups: on the preset in one, on
// the upper limit in the other. The time in row 1 gets five cells instead of six, so that clearing
// its field does not reach the unit in column 9.
constexpr std::array kCounterSources{
    Source(4, 2, 4, 6).In(kLayoutCountModes),
    Source(3, 1, 4, 5).In(kLayoutIntervalModes),
    Source(4, 2, 4, 6).In(kLayoutIntervalModes),
    Source(5, 3, 4, 6).In(kLayoutIntervalModes),
};

// --- real-time clock -----------------------------------------------------------------

constexpr std::uint32_t kWeekModes = Only({0, 1});
constexpr std::uint32_t kInstantModes = Only({3});
// This is the catch-all: a mode other than 0, 1 and 3, even an unexpected one, is laid out as a
// date, so no clock screen is left without rows.
constexpr std::uint32_t kDateModes = AllBut({0, 1, 3});

// The member pointer is a template argument, so each field gets its own plain function that the
// constexpr table can point to. Values of more than two digits are cut by the item's count of 2.
template <int CRTC::* M>
std::string RtcTwo(const ParamScreenInput& in) {
  return TwoDigitText(BlockOf<CRTC>(in).*M);
}
template <int CRTC::* M>
std::string RtcDay(const ParamScreenInput& in) {
  return WeekdayAbbreviation(BlockOf<CRTC>(in).*M);
}
template <std::string CRTC::* M>
std::string RtcYear(const ParamScreenInput& in) {
  // The year is stored as text and padded by one zero at most: "5" becomes "05", while an empty
  // year becomes "0".
  return TwoDigitText(BlockOf<CRTC>(in).*M);
}

/// The live weekday: the relay's in capitals, the PC's as its C-locale name begins.
std::string NowWeekday(const ParamScreenInput& in) {
  if (in.moduleClock) return WeekdayAbbreviation(in.now.weekday);
  static constexpr const char* kNames[] = {"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"};
  // The index is checked first; a weekday outside 0 to 6 gives an empty text, which the item's
  // count of 2 turns into two blanks.
  return in.now.weekday >= 0 && in.now.weekday <= 6 ? kNames[in.now.weekday] : "";
}
template <int LocalDateTime::* M>
std::string NowTwo(const ParamScreenInput& in) {
  return TwoDigitText(in.now.*M);
}
/// The relay keeps two digits of the year; the PC's year is cut to them.
std::string NowYear(const ParamScreenInput& in) {
  constexpr int kCentury = 2000;
  // Both ways give 24 for 2024, and they agree for the years 2000 to 2099.
  return TwoDigitText(in.moduleClock ? in.now.year - kCentury : in.now.year % 100);
}

// "ON" is written in every mode, but "OFF" is left out in mode 3, where row 3 carries the weekday
// from column 1 and would collide with it. The colons of row 1 are marked live like the digits
// around them; otherwise they would stand alone in an empty row while nothing runs.
constexpr std::array kRtcItems{
    Codes(2, 0, {'O', 'N'}),
    Codes(3, 0, {'O', 'F', 'F'}).In(kWeekModes | kDateModes),
    // switching on and off by weekday and time
    LeftText(2, 4, &RtcDay<&CRTC::m_nOnWeekday>, 2).In(kWeekModes),
    LeftText(2, 7, &RtcTwo<&CRTC::m_nOnHour>, 2).In(kWeekModes),
    Codes(2, 9, {kColon}).In(kWeekModes),
    LeftText(2, 10, &RtcTwo<&CRTC::m_nOnMinute>, 2).In(kWeekModes),
    LeftText(3, 4, &RtcDay<&CRTC::m_nOffWeekday>, 2).In(kWeekModes),
    LeftText(3, 7, &RtcTwo<&CRTC::m_nOffHour>, 2).In(kWeekModes),
    Codes(3, 9, {kColon}).In(kWeekModes),
    LeftText(3, 10, &RtcTwo<&CRTC::m_nOffMinute>, 2).In(kWeekModes),
    LeftText(1, 4, &NowWeekday, 2).In(kWeekModes).Live(),
    LeftText(1, 7, &NowTwo<&LocalDateTime::hour>, 2).In(kWeekModes).Live(),
    Codes(1, 9, {kColon}).In(kWeekModes).Live(),
    LeftText(1, 10, &NowTwo<&LocalDateTime::minute>, 2).In(kWeekModes).Live(),
    // one instant with seconds (the off minute holds the second)
    LeftText(3, 1, &RtcDay<&CRTC::m_nOnWeekday>, 2).In(kInstantModes),
    LeftText(3, 4, &RtcTwo<&CRTC::m_nOnHour>, 2).In(kInstantModes),
    Codes(3, 6, {kColon}).In(kInstantModes),
    LeftText(3, 7, &RtcTwo<&CRTC::m_nOnMinute>, 2).In(kInstantModes),
    Codes(3, 9, {kColon}).In(kInstantModes),
    LeftText(3, 10, &RtcTwo<&CRTC::m_nOffMinute>, 2).In(kInstantModes),
    LeftText(1, 1, &NowWeekday, 2).In(kInstantModes).Live(),
    LeftText(1, 4, &NowTwo<&LocalDateTime::hour>, 2).In(kInstantModes).Live(),
    Codes(1, 6, {kColon}).In(kInstantModes).Live(),
    LeftText(1, 7, &NowTwo<&LocalDateTime::minute>, 2).In(kInstantModes).Live(),
    Codes(1, 9, {kColon}).In(kInstantModes).Live(),
    LeftText(1, 10, &NowTwo<&LocalDateTime::second>, 2).In(kInstantModes).Live(),
    // switching by date
    LeftText(2, 4, &RtcYear<&CRTC::m_strOnYear>, 2).In(kDateModes),
    Codes(2, 6, {kLayoutDot}).In(kDateModes),
    LeftText(2, 7, &RtcTwo<&CRTC::m_nOnMonth>, 2).In(kDateModes),
    Codes(2, 9, {kLayoutDot}).In(kDateModes),
    LeftText(2, 10, &RtcTwo<&CRTC::m_nOnDay>, 2).In(kDateModes),
    LeftText(3, 4, &RtcYear<&CRTC::m_strOffYear>, 2).In(kDateModes),
    Codes(3, 6, {kLayoutDot}).In(kDateModes),
    LeftText(3, 7, &RtcTwo<&CRTC::m_nOffMonth>, 2).In(kDateModes),
    Codes(3, 9, {kLayoutDot}).In(kDateModes),
    LeftText(3, 10, &RtcTwo<&CRTC::m_nOffDay>, 2).In(kDateModes),
    LeftText(1, 4, &NowYear, 2).In(kDateModes).Live(),
    LeftText(1, 7, &NowTwo<&LocalDateTime::month>, 2).In(kDateModes).Live(),
    Codes(1, 9, {kColon}).In(kDateModes).Live(),
    LeftText(1, 10, &NowTwo<&LocalDateTime::day>, 2).In(kDateModes).Live(),
};

// --- analog comparator ---------------------------------------------------------------

constexpr std::uint32_t kTwoValueModes = Only({0, 1, 2});

std::string Volts(float value) { return FormatFixedPoint(value, 2, 2); }
std::string CompareAx(const ParamScreenInput& in) {
  const CAnalogCompare& g = BlockOf<CAnalogCompare>(in);
  // The choice between running and set value is made here, not by live items in the table, so one
  // item serves both states. While a field is being edited, live is false and the set value shows.
  return Volts(in.live ? g.m_fCurAx : g.m_fPresetAx);
}
std::string CompareAy(const ParamScreenInput& in) {
  const CAnalogCompare& g = BlockOf<CAnalogCompare>(in);
  return Volts(in.live ? g.m_fCurAy : g.m_fPresetAy);
}
/// Five characters of the set reference; the whole live one.
std::string CompareReference(const ParamScreenInput& in) {
  const CAnalogCompare& g = BlockOf<CAnalogCompare>(in);
  return in.live ? Volts(g.m_fRunRef) : Volts(g.m_fRefValue).substr(0, 5);
}

// The order matters in row 3: the "V" in column 9 is written before the reference, which has no
// count. A live reference of six characters therefore takes column 9 over the "V", whereas Ax and
// Ay are held to columns 4 to 8.
constexpr std::array kCompareItems{
    Codes(1, 1, {'A', 'x', kEq}),
    LeftText(1, 4, &CompareAx, 5),
    Codes(1, 9, {'V'}),
    Codes(2, 1, {'A', 'y', kEq}).In(kTwoValueModes),
    LeftText(2, 4, &CompareAy, 5).In(kTwoValueModes),
    Codes(2, 9, {'V'}).In(kTwoValueModes),
    Codes(3, 1, {'G', ' ', kEq}),
    Codes(3, 9, {'V'}),
    LeftText(3, 4, &CompareReference),
};
// Pin 3 changes its meaning with the mode: in modes 0 to 2 it feeds Ay and pin 4 the reference; in
// the others there is no Ay row and pin 3 feeds the reference.
constexpr std::array kCompareSources{
    Source(2, 1, 4, 5),
    Source(3, 2, 4, 5).In(kTwoValueModes),
    Source(4, 3, 4, 5).In(kTwoValueModes),
    Source(3, 3, 4, 5).In(AllBut({0, 1, 2})),
};

// --- data register -------------------------------------------------------------------

std::string DrName(const ParamScreenInput& in) { return "DR" + LayoutHex2(BlockOf<CDR>(in).m_nRegister).substr(0, 2); }
// The precision counts digits only, so -5 prints as "-00005": five digits in columns 7 to 11 and
// the sign in column 6.
std::string DrPreset(const ParamScreenInput& in) { return ParamPrinted("%.5d", BlockOf<CDR>(in).m_nPreset); }
std::string DrCurrent(const ParamScreenInput& in) { return ParamPrinted("%.5d", BlockOf<CDR>(in).m_nCurrent); }

constexpr std::array kDrItems{
    LeftText(2, 1, &DrName, 4),
    Codes(2, 5, {kEq}),
    RightText(2, 11, &DrPreset),
    RightText(1, 11, &DrCurrent).Live(),
};
// Pin 2 in row 2, from column 7, six cells wide. The trailing 6 is the column blanked first: it
// removes the minus sign of a negative preset, which lies to the left of the operand's own cells.
constexpr std::array kDrSources{ParamSource{2, 2, 7, 6, -1, kAll, 0, 6}};

// --- AS and MD -----------------------------------------------------------------------

/// V1, V2, V3 and the result of either arithmetic block.
template <int K>
std::string ArithmeticValue(const ParamScreenInput& in) {
  // CAS and CMD name these four fields alike, so one generic lambda reads either. Both calls must
  // yield the same array type for the conditional below to compile.
  const auto values = [](const auto& b) { return std::array{b.m_nV1, b.m_nV2, b.m_nV3, b.m_nCurValue}; };
  const auto v = in.block.m_nType == CAS::kType ? values(BlockOf<CAS>(in)) : values(BlockOf<CMD>(in));
  return ParamPrinted("%.5d", v[K]);
}

// One table serves both block types because ArithmeticValue looks at the type itself. The result
// goes to row 0, digits in columns 5 to 9, between the four-cell name and the label.
constexpr std::array kArithmeticItems{
    Codes(1, 1, {'V', '1', kEq}),
    RightText(1, 9, &ArithmeticValue<0>),
    Codes(2, 1, {'V', '2', kEq}),
    RightText(2, 9, &ArithmeticValue<1>),
    Codes(3, 1, {'V', '3', kEq}),
    RightText(3, 9, &ArithmeticValue<2>),
    RightText(0, 9, &ArithmeticValue<3>).Live(),
};
constexpr std::array kArithmeticSources{Source(2, 1, 5, 6), Source(3, 2, 5, 6), Source(4, 3, 5, 6)};

// --- Modbus --------------------------------------------------------------------------

/// The low digits of a value, most significant first.
std::string HexDigits(int value, int digits) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text(static_cast<std::size_t>(digits), '0');
  // Fills from the right, one nibble per step, so higher digits are dropped and not widened:
  // 0x1A3F with two digits gives "3F". Unlike LayoutHex2, the length is always exactly the one
  // asked for.
  for (int k = digits - 1; k >= 0; --k, value >>= 4) text[static_cast<std::size_t>(k)] = kHex[value & 0xF];
  return text;
}
std::string ModbusSlave(const ParamScreenInput& in) { return HexDigits(BlockOf<CMU>(in).m_nSlaveId, 2); }
std::string ModbusAddress(const ParamScreenInput& in) {
  const CMU& m = BlockOf<CMU>(in);
  // A register number of 0 means the address is given directly. Register 0x12 shows "DR12", and
  // without a register address 256 shows "0100"; both fill the item's four cells.
  return m.m_nAddrDr != 0 ? "DR" + HexDigits(m.m_nAddrDr, 2) : HexDigits(m.m_nAddress, 4);
}
std::string ModbusData(const ParamScreenInput& in) { return "DR" + HexDigits(BlockOf<CMU>(in).m_nDataDr, 2); }

// There are neither live items nor sources for this block, so its screen is the same whether or
// not the program runs.
constexpr std::array kModbusItems{
    Codes(1, 1, {'I', 'D', kEq}),
    LeftText(1, 4, &ModbusSlave, 2),
    Codes(2, 1, {'V', 296, kEq}),
    LeftText(2, 4, &ModbusAddress, 4),
    Codes(3, 1, {'V', 297, kEq}),
    LeftText(3, 4, &ModbusData, 4),
};

// -------------------------------------------------------------------------------------

const std::array kOnePageLayouts{
    ParamLayout{CTimer::kType, "T", &MemberNumber<CTimer, &CTimer::m_nTimerNo>, AllBut({6}), &LayoutModeOf, false,
                kTimerItems, kTimerSources},
    ParamLayout{CCounter::kType, "C", &MemberNumber<CCounter, &CCounter::m_nCounterNo>, kAll, &LayoutModeOf, false,
                kCounterItems, kCounterSources},
    ParamLayout{CRTC::kType, "R", &MemberNumber<CRTC, &CRTC::m_nRtcNo>, kAll, &LayoutModeOf, false, kRtcItems, {}},
    ParamLayout{CAnalogCompare::kType, "G", &MemberNumber<CAnalogCompare, &CAnalogCompare::m_nCompareNo>, kAll, &LayoutModeOf,
                false, kCompareItems, kCompareSources},
    ParamLayout{CDR::kType, "DR", &MemberNumber<CDR, &CDR::m_nRegister>, kAll, nullptr, false, kDrItems, kDrSources},
    ParamLayout{CAS::kType, "AS", &MemberNumber<CAS, &CAS::m_nNumber>, kAll, nullptr, false, kArithmeticItems,
                kArithmeticSources},
    ParamLayout{CMD::kType, "MD", &MemberNumber<CMD, &CMD::m_nNumber>, kAll, nullptr, false, kArithmeticItems,
                kArithmeticSources},
    ParamLayout{CMU::kType, "MU", &MemberNumber<CMU, &CMU::m_nNumber>, kAll, nullptr, false, kModbusItems, {}},
};

}  // namespace

// Searches the one-page table first, then the two-page one, and returns the first entry of that
// type. The pointer refers to a table with static lifetime, so the caller must not free it; null
// means the type has no layout.
const ParamLayout* FbdParamLayoutOf(int type) noexcept {
  for (const auto layouts : {std::span<const ParamLayout>(kOnePageLayouts), FbdTwoPageLayouts()}) {
    const auto it =
        std::find_if(layouts.begin(), layouts.end(), [type](const ParamLayout& l) { return l.type == type; });
    if (it != layouts.end()) return &*it;
  }
  return nullptr;
}

}  // namespace qm
