/*
 * Formats the parameters of a program block into the display texts of its block list entry. Write
 * chooses a writer by the block's type code, checks the class with a cast, and the writer fills
 * the fields its type uses, leaving the others as they were. Whole numbers go through shared
 * helpers, while values kept as floats go through the public formatting functions, which cut the
 * text instead of rounding it and so first add a small amount. The mode number stored beside the
 * mode text is what the pane later uses to choose its layout.
 */
#include "BlockListTexts.h"

#include "BlockListEntry.h"

#include <core/model/CAR.h>
#include <core/model/CAS.h>
#include <core/model/CAnalogCompare.h>
#include <core/model/CBL.h>
#include <core/model/CCV.h>
#include <core/model/CCounter.h>
#include <core/model/CDR.h>
#include <core/model/CHSInput.h>
#include <core/model/CLink.h>
#include <core/model/CMD.h>
#include <core/model/CMU.h>
#include <core/model/CMX.h>
#include <core/model/CPID.h>
#include <core/model/CPWM.h>
#include <core/model/CRTC.h>
#include <core/model/CShift.h>
#include <core/model/CTimer.h>
#include <core/platform/StringTable.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <utility>

namespace qm {

namespace {

constexpr int kSecond = 61573;
constexpr int kMinute = 61574;
constexpr int kSunday = 61492;
constexpr int kSend = 62526;
constexpr int kReceive = 62527;
/// A thousandth more, so that a float just below its decimal (12.34 is kept
/// as 12.3399...) shows the value the user typed.
constexpr double kBelowDecimal = 0.001;

std::string Dec(int value) { return std::to_string(value); }

std::string Hex(int value) {
  char text[16];
  // The cast gives %X the unsigned argument it requires; a negative value therefore prints as its
  // two's complement, -1 as FFFFFFFF.
  std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(value));
  return text;
}

/// The first n characters of a text (all of a shorter one).
std::string Head(const std::string& text, std::size_t n) { return text.substr(0, std::min(n, text.size())); }

/// The decimal text of a value truncated toward zero, held inside the int range.
std::string Truncated(double value) {
  // Infinity and NaN have no int value and show as 0. The clamp must come before the cast, because
  // converting a double outside the int range is undefined behaviour.
  if (!std::isfinite(value)) return "0";
  return Dec(static_cast<int>(std::clamp(std::trunc(value), -2147483648.0, 2147483647.0)));
}

/// One letter of a small table; empty for a value outside it.
template <std::size_t N>
std::string Pick(const char* const (&letters)[N], int value) {
  // The sign is tested first, since a negative value cast to size_t would become a huge index.
  return value >= 0 && static_cast<std::size_t>(value) < N ? letters[value] : std::string();
}

std::string TimeBaseText(int timeBase) {
  switch (timeBase) {
    case 0: return "0.01" + LoadString(kSecond);
    case 1: return "0.1" + LoadString(kSecond);
    case 2: return "1" + LoadString(kSecond);
    case 3: return "1" + LoadString(kMinute);
    default: return {};
  }
}

// Relies on seven consecutive string ids starting at Sunday: day 3 loads 61495. A day outside 0 to
// 6 gives an empty text, so the weekday range keeps its dash but loses that side.
std::string WeekdayText(int day) { return day >= 0 && day <= 6 ? LoadString(kSunday + day) : std::string(); }

void WriteTimer(const CTimer& t, BlockListEntry& e) {
  // The entry's mode number is one above the stored mode, and the pane compares against that
  // number. Counters and clocks follow the same convention, but PWM blocks do not, so a change
  // here must be matched in the pane.
  e.modeNumber = t.m_nMode + 1;
  e.modeText = Dec(t.ShownMode());
  e.timeBase1Text = TimeBaseText(t.m_nTimeBase);
  e.timeBase2Text = TimeBaseText(t.m_nTimeBase2);
  // Each preset is formatted with its own time base, as the number of decimals depends on it.
  e.value1Text = BlockListTexts::PresetText(t.m_fPreset, t.m_nTimeBase);
  e.value2Text = BlockListTexts::PresetText(t.m_fPreset2, t.m_nTimeBase2);
}

void WriteCounter(const CCounter& c, BlockListEntry& e) {
  e.modeNumber = c.m_nMode + 1;
  e.modeText = Dec(c.ShownMode());
  e.value1Text = Dec(c.m_nPreset);
  e.fixedTimeText = BlockListTexts::Hundredths(c.m_fFixedTime);
  e.upperValueText = Dec(c.m_nUpper);
  e.lowerValueText = Dec(c.m_nLower);
}

void WriteRtc(const CRTC& r, BlockListEntry& e) {
  e.modeNumber = r.m_nMode + 1;
  e.modeText = Dec(r.ShownMode());
  e.weekdaysText = WeekdayText(r.m_nOnWeekday) + "-" + WeekdayText(r.m_nOffWeekday);
  // Hours and minutes are not padded with zeros: 8 hours 5 minutes shows as 8:5.
  e.onTimeText = Dec(r.m_nOnHour) + ":" + Dec(r.m_nOnMinute);
  e.offTimeText = Dec(r.m_nOffHour) + ":" + Dec(r.m_nOffMinute);
  e.yearsText = r.m_strOnYear + "-" + r.m_strOffYear;
  e.date1Text = Dec(r.m_nOnMonth) + "." + Dec(r.m_nOnDay);
  e.date2Text = Dec(r.m_nOffMonth) + "." + Dec(r.m_nOffDay);
}

void WriteCompare(const CAnalogCompare& g, BlockListEntry& e) {
  e.modeText = Dec(g.ShownMode());
  // Two decimals, as the timer presets beside it (the value is 0 to 99.99 V).
  e.value1Text = BlockListTexts::Hundredths(g.m_fRefValue);
  e.value2Text = Dec(g.m_nReserved);
}

void WritePwm(const CPWM& p, BlockListEntry& e) {
  // Stored without the added one, because the pane hands this number to CPWM::IsPulseTrainMode.
  e.modeNumber = p.m_nMode;
  e.modeText = Dec(p.m_nMode);
  // The whole table is formatted whatever the mode; the pane decides how many entries it shows.
  for (std::size_t i = 0; i < CPWM::kEntries; ++i) {
    e.pwmPeriodText[i] = BlockListTexts::ChannelText(p.m_anPeriod[i], p.m_anPeriodType[i]);
    e.pwmWidthText[i] = BlockListTexts::ChannelText(p.m_anWidth[i], p.m_anWidthType[i]);
  }
}

void WriteLink(const CLink& l, BlockListEntry& e) {
  static const char* const kLetters[] = {"I", "X", "Q", "Y", "M", "N"};
  e.modeText = l.m_nDirection == 0 ? LoadString(kSend) : l.m_nDirection == 1 ? LoadString(kReceive) : std::string();
  // A coil kind outside the table leaves the letter out but still shows the number.
  e.linkStartCoilText = Pick(kLetters, l.m_nCoilKind) + Dec(l.m_nStartCoil);
  e.linkBitsText = Dec(l.m_nPoints);
  e.linkStartMemoryText = Dec(l.m_nTableStart);
}

void WriteShift(const CShift& s, BlockListEntry& e) {
  static const char* const kLetters[] = {"Q", "Y", "M", "N"};
  e.shiftKindText = Pick(kLetters, s.m_nCoilKind);
  e.shiftStartText = Dec(s.m_nFirstCoil);
}

/// Decimal texts of int words of a block: (entry field, block word) pairs.
template <class T>
using DecimalFields = std::initializer_list<std::pair<std::string BlockListEntry::*, int T::*>>;

// Goes through pairs of member pointers, so a writer for int words is just a table of which word
// feeds which field. A float member does not fit the pair type and needs its own line, as the gain
// in WriteAr.
template <class T>
void WriteDecimals(const T& block, BlockListEntry& e, DecimalFields<T> fields) {
  for (const auto& [to, from] : fields) e.*to = Dec(block.*from);
}

template <class A>
void WriteArithmetic(const A& a, BlockListEntry& e) {
  using E = BlockListEntry;
  WriteDecimals<A>(a, e, {{&E::value1Text, &A::m_nV1}, {&E::value2Text, &A::m_nV2}, {&E::value3Text, &A::m_nV3}});
}

void WriteMx(const CMX& m, BlockListEntry& e) {
  using E = BlockListEntry;
  WriteDecimals<CMX>(m, e, {{&E::value1Text, &CMX::m_nV0}, {&E::value2Text, &CMX::m_nV1},
                            {&E::value3Text, &CMX::m_nV2}, {&E::value4Text, &CMX::m_nV3}});
}

void WriteCv(const CCV& c, BlockListEntry& e) {
  using E = BlockListEntry;
  // The order is what the pane shows: source, then minimum and maximum of the first range, then
  // those of the second.
  WriteDecimals<CCV>(c, e, {{&E::value1Text, &CCV::m_nSource}, {&E::value2Text, &CCV::m_nMin1},
                            {&E::value3Text, &CCV::m_nMax1}, {&E::value4Text, &CCV::m_nMin2},
                            {&E::value5Text, &CCV::m_nMax2}});
}

void WritePid(const CPID& p, BlockListEntry& e) {
  using E = BlockListEntry;
  WriteDecimals<CPID>(p, e, {{&E::pidTargetText, &CPID::m_nSV}, {&E::pidTestValueText, &CPID::m_nPV},
                             {&E::pidSampleTimeText, &CPID::m_nTs}, {&E::pidGainText, &CPID::m_nKp},
                             {&E::pidIntegralTimeText, &CPID::m_nTi}, {&E::pidDiffTimeText, &CPID::m_nTd}});
}

void WriteAr(const CAR& a, BlockListEntry& e) {
  using E = BlockListEntry;
  WriteDecimals<CAR>(a, e, {{&E::arLevel1Text, &CAR::m_nLevel1}, {&E::arLevel2Text, &CAR::m_nLevel2},
                            {&E::arMaxLevelText, &CAR::m_nMaxL}, {&E::arStartStopText, &CAR::m_nStSp},
                            {&E::arRateText, &CAR::m_nRate}, {&E::arOffsetText, &CAR::m_nOffset}});
  e.arGainText = BlockListTexts::Hundredths(a.m_fGain);
}

void WriteMu(const CMU& m, BlockListEntry& e) {
  e.muAddressText = Hex(m.m_nAddress);
  e.muSlaveIdText = Hex(m.m_nSlaveId);
  // Keeps the low four bits of the word, giving one hex digit: 0x35 shows as 5. The unsigned cast
  // keeps the remainder from being negative.
  e.modeText = Hex(static_cast<int>(static_cast<unsigned>(m.m_nModeLen) % 16u));
}

void WriteHsInput(const CHSInput& h, BlockListEntry& e) { e.value1Text = Dec(h.m_nSetValue); }

void WriteDr(const CDR& d, BlockListEntry& e) { e.value1Text = Dec(d.m_nPreset); }

void WriteBl(const CBL& b, BlockListEntry& e) { e.blTableText = Hex(b.m_nTruthTable); }

}  // namespace

std::string BlockListTexts::Fixed(double value) {
  // The longest finite double has 309 digits before the point; with a sign, the point and six
  // decimals that is 317 characters, well inside the buffer. to_chars ignores the locale and
  // writes no terminator, hence the string is built from the end pointer.
  char text[400];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
  return ec == std::errc() ? std::string(text, end) : std::string();
}

// Cuts without rounding: 9.567 gives 9.56 and 12.345 gives 12.34. From 100 on, five characters
// leave one decimal, so 123.45 gives 123.4.
std::string BlockListTexts::TwoDecimals(double value) { return Head(Fixed(value), value < 10.0 ? 4 : 5); }

std::string BlockListTexts::Hundredths(double value) { return TwoDecimals(value + kBelowDecimal); }

std::string BlockListTexts::PresetText(float preset, int timeBase) {
  const double v = static_cast<double>(preset) + kBelowDecimal;
  switch (timeBase) {
    case 0: return TwoDecimals(v);
    // Keeps one decimal below 1000: 5.0 takes three characters, 12.3 four and 100.0 five.
    case 1: return Head(Fixed(v), v < 10.0 ? 3 : v < 100.0 ? 4 : 5);
    // Whole-unit bases, and codes that are not known, drop the fraction of the unshifted preset:
    // 12.9 shows as 12.
    default: return Truncated(preset);
  }
}

// The trailing spaces are part of the result, since the pane aligns its columns by them. A
// one-digit value fills five columns with each prefix: 3 of kind 2 gives V03 and two spaces, 7 of
// kind 6 gives B007 and one.
std::string BlockListTexts::ChannelText(int value, int kind) {
  const std::string digits = Dec(value);
  switch (kind) {
    case 2: return "V0" + digits + "  ";
    case 3: return "A0" + digits + "  ";
    case 4: return "AT0" + digits + " ";
    case 5: return "AQ0" + digits + " ";
    case 6: {
      char text[24];
      std::snprintf(text, sizeof text, "B%03d ", value);
      return text;
    }
    // Plain numbers are padded on the right to five columns, 250 getting two spaces; a longer
    // number is kept whole, and the size test prevents the unsigned subtraction from wrapping.
    default: return digits + std::string(digits.size() < 5 ? 5 - digits.size() : 0, ' ');
  }
}

void BlockListTexts::Write(const CItemBase& block, BlockListEntry& entry) {
  // By class as well as by type code: a block whose class is not its type's
  // (never made by the factory) writes nothing.
  auto with = [&block, &entry]<class T>(void (*write)(const T&, BlockListEntry&)) {
    if (const auto* typed = dynamic_cast<const T*>(&block)) write(*typed, entry);
  };
  switch (block.m_nType) {
    case CTimer::kType: return with(&WriteTimer);
    case CCounter::kType: return with(&WriteCounter);
    case CRTC::kType: return with(&WriteRtc);
    case CAnalogCompare::kType: return with(&WriteCompare);
    case CPWM::kType: return with(&WritePwm);
    case CShift::kType: return with(&WriteShift);
    case CLink::kType: return with(&WriteLink);
    case CHSInput::kType: return with(&WriteHsInput);
    case CDR::kType: return with(&WriteDr);
    case CAS::kType: return with(&WriteArithmetic<CAS>);
    case CMD::kType: return with(&WriteArithmetic<CMD>);
    case CMX::kType: return with(&WriteMx);
    case CCV::kType: return with(&WriteCv);
    case CPID::kType: return with(&WritePid);
    case CAR::kType: return with(&WriteAr);
    case CMU::kType: return with(&WriteMu);
    case CBL::kType: return with(&WriteBl);
    default: return;
  }
}

}  // namespace qm
