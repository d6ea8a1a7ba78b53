/*
 * Describes, as one constant table, how each function block kind is laid out in its device record,
 * so that the same positions serve building a record and decoding one. Small builder functions
 * make a kind at a time out of fields, each field pairing a position and coding with a getter and
 * setter for one block member. A kind is looked up by block type or by the two-character device
 * code, its selector character is taken from the block or applied to it, and that character picks
 * the layout. Scales read the block's current state, so when decoding, the selector and time bases
 * must be set before the scaled values.
 */
#include "FbdRecordLayout.h"

#include <core/model/CAR.h>
#include <core/model/CAS.h>
#include <core/model/CAnalogCompare.h>
#include <core/model/CBL.h>
#include <core/model/CCV.h>
#include <core/model/CCounter.h>
#include <core/model/CDR.h>
#include <core/model/CFilterBlock.h>
#include <core/model/CMD.h>
#include <core/model/CMU.h>
#include <core/model/CMX.h>
#include <core/model/CPID.h>
#include <core/model/CRTC.h>
#include <core/model/CTimer.h>
#include <core/model/Digits.h>

#include <string>
#include <type_traits>

namespace qm {
namespace {

// --- member access ---------------------------------------------------------------

template <class C, auto M>
double Get(const CItemBase& b) {
  // The downcast is unchecked: the block must be of class C, so a field may only be used on a
  // block whose type matches the kind that holds it.
  return static_cast<double>(static_cast<const C&>(b).*M);
}

template <class C, auto M>
void Set(CItemBase& b, double v) {
  auto& member = static_cast<C&>(b).*M;
  member = static_cast<std::remove_reference_t<decltype(member)>>(v);
}

/// A two-digit year held as text ("03").
template <auto M>
double GetYear(const CItemBase& b) {
  return LeadingNumber(static_cast<const CRTC&>(b).*M, 10);
}

// Keeps the last two digits and pads with a zero: 3 is stored as "03" and 2024 as "24". The value
// must not be negative, or the characters would fall below '0'.
template <auto M>
void SetYear(CItemBase& b, double v) {
  const int year = static_cast<int>(v);
  std::string text(2, '0');
  text[0] = static_cast<char>('0' + year / 10 % 10);
  text[1] = static_cast<char>('0' + year % 10);
  static_cast<CRTC&>(b).*M = text;
}

/// A member field of a class.
template <class C, auto M>
RecordField F(int pos, RecordCode code, std::string_view name, int width = 1) {
  // The member is bound at compile time, which leaves plain function pointers in the field, so
  // fields can be copied freely between layouts. The name is only a view and must outlive the
  // table; the callers pass literals.
  RecordField f;
  f.pos = pos;
  f.width = width;
  f.code = code;
  f.name = name;
  f.get = &Get<C, M>;
  f.set = &Set<C, M>;
  return f;
}

/// A value group: the flag at pos and width value characters.
template <class C, auto M>
RecordField G(int pos, int width, GroupFormat format, std::string_view name,
              int (*scale)(const CItemBase&) = nullptr) {
  // A group takes width + 1 characters, since pos holds the flag: pos 22 with width 4 covers 22 to
  // 26, and the next field can start at 27.
  RecordField f = F<C, M>(pos, RecordCode::Group, name, width);
  f.format = format;
  f.scale = scale;
  return f;
}

RecordField Plus(RecordField f, int offset) {
  f.offset = offset;
  return f;
}

// Has no getter or setter, so code that walks the fields must check for Text before calling
// either.
RecordField TextField(int pos, std::string_view text) {
  RecordField f;
  f.pos = pos;
  f.width = static_cast<int>(text.size());
  f.code = RecordCode::Text;
  f.text = text;
  return f;
}

template <auto M>
RecordField Year(int pos, std::string_view name) {
  RecordField f;
  f.pos = pos;
  f.width = 2;
  f.code = RecordCode::Decimal2;
  f.name = name;
  f.get = &GetYear<M>;
  f.set = &SetYear<M>;
  return f;
}

// --- scales ----------------------------------------------------------------------

int TimeBaseScale(int timeBase) noexcept {
  // Base 0 keeps two decimals, base 1 one and the others none: 12.34 on base 0 and 123.4 on base 1
  // both go out as 1234, within the four value characters of a timer preset.
  return timeBase == 0 ? 100 : timeBase == 1 ? 10 : 1;
}
// Read from the block at the moment of the call. When decoding, the time base has to be in place
// before the preset is divided, which is why the timer layouts list each time base ahead of its
// preset.
int TimerScale(const CItemBase& b) { return TimeBaseScale(static_cast<const CTimer&>(b).m_nTimeBase); }
int TimerScale2(const CItemBase& b) { return TimeBaseScale(static_cast<const CTimer&>(b).m_nTimeBase2); }
int Hundred(const CItemBase&) { return 100; }
// Depends on the mode, which the selector sets, so the selector must be applied before the gain is
// decoded. A gain of 2.5 goes out as 250 in mode 1 and as 25 otherwise.
int GainScale(const CItemBase& b) { return static_cast<const CAR&>(b).m_nMode == 1 ? 100 : 10; }

// --- selectors: the device mode digits -------------------------------------------

/// The digit of mode index i is digits[i]; 'x' marks an index without one.
template <class C, auto M, const char* Digits, int Size>
char ModeDigit(const CItemBase& b) {
  // The range is tested before the table is indexed. The result for a mode without a digit is the
  // null character, not '0', which is a valid digit in several tables.
  const int mode = static_cast<const C&>(b).*M;
  if (mode < 0 || mode >= Size || Digits[mode] == 'x') return 0;
  return Digits[mode];
}

// The reverse of ModeDigit. It takes the first match, so a digit may stand only once in a table
// for a mode to survive the round trip. An unknown character or 'x' leaves the block unchanged.
template <class C, auto M, const char* Digits, int Size>
bool ApplyModeDigit(CItemBase& b, char c) {
  for (int i = 0; i < Size; ++i) {
    if (Digits[i] == c && c != 'x') {
      static_cast<C&>(b).*M = i;
      return true;
    }
  }
  return false;
}

// The position in each string is the block's mode index and the character there is the device's
// digit: timer mode 0 is '1', mode 7 is '0' and mode 8 is '8'. They are named arrays because a
// string literal cannot be a template argument.
constexpr char kTimerDigits[] = "123456708";
constexpr char kCounterDigits[] = "1234567809";
constexpr char kRtcDigits[] = "123405";
constexpr char kCompareDigits[] = "123450678";
constexpr char kFilterDigits[] = "x1234";
constexpr char kRampDigits[] = "x01";

template <class C, auto M, const char* Digits>
void UseModeDigits(RecordKind& kind, int pos) {
  // The length leaves out the terminating null, so a mode one past the last digit is refused
  // instead of yielding the terminator.
  constexpr int size = static_cast<int>(std::char_traits<char>::length(Digits));
  kind.selectorPos = pos;
  kind.selector = &ModeDigit<C, M, Digits, size>;
  kind.applySelector = &ApplyModeDigit<C, M, Digits, size>;
}

/// The Modbus block's address: a register ('0') or the constant ('1').
char MuSelector(const CItemBase& b) { return static_cast<const CMU&>(b).m_nAddrDr != 0 ? '0' : '1'; }
// '1' clears the register so that MuSelector answers '1' for the block again. '0' changes nothing
// here; the register number arrives with the "address register" field.
bool ApplyMuSelector(CItemBase& b, char c) {
  if (c != '0' && c != '1') return false;
  if (c == '1') static_cast<CMU&>(b).m_nAddrDr = 0;
  return true;
}

// --- the kinds -------------------------------------------------------------------

using R = RecordCode;
using GF = GroupFormat;

// Leaves the kind without a selector and without layouts; the caller adds both.
RecordKind Kind(int type, std::string_view code, int fillIndex) {
  RecordKind k;
  k.type = type;
  k.deviceCode = code;
  k.fillIndex = fillIndex;
  return k;
}

// These kinds differ only in type and device code. Their single layout has empty selectors, so it
// serves every block, and it carries no member: only 13 to 21 are blanked.
RecordKind Logic(int type, std::string_view code) {
  return RecordKind{type, code, 221, -1, nullptr, nullptr, {{"", 221, {}, {{13, 21}}}}};
}

RecordKind Bl() {
  return RecordKind{58, "0B", 281, -1, nullptr, nullptr,
                    {{"", 281, {F<CBL, &CBL::m_nTruthTable>(29, R::Hex4, "truth table", 4)},
                      {{13, 21}, {25, 28}}}}};
}

RecordKind Timer() {
  RecordKind k = Kind(20, "1T", 224);
  UseModeDigits<CTimer, &CTimer::m_nMode, kTimerDigits>(k, 20);
  // Shared by all timer layouts. The time base stands before any preset because the preset's scale
  // depends on it.
  const std::vector<RecordField> head{F<CTimer, &CTimer::m_nTimerNo>(13, R::Hex2, "number", 2),
                                      TextField(19, "0"),
                                      Plus(F<CTimer, &CTimer::m_nTimeBase>(21, R::Digit, "time base"), 1)};
  // Only the flag's place varies: at 26 the preset's characters are 27 to 30, at 22 they are 23 to
  // 26.
  auto withPreset = [&](int flag) {
    std::vector<RecordField> f = head;
    f.push_back(G<CTimer, &CTimer::m_fPreset>(flag, 4, GF::Plain, "preset", &TimerScale));
    return f;
  };
  // Selectors are a set of characters, not a number: this layout serves the digits '1', '5' and
  // '0'.
  k.variants.push_back({"150", 224, withPreset(26), {{15, 18}, {22, 25}}});
  k.variants.push_back({"2346", 224, withPreset(26), {{15, 18}, {22, 25}}});
  // Digit '7' carries a second timer right behind the first preset: number at 27 and 28, time base
  // at 29, preset flag at 30 and its characters to 34.
  std::vector<RecordField> two = withPreset(22);
  two.push_back(F<CTimer, &CTimer::m_nTimerNo2>(27, R::Hex2, "second number", 2));
  two.push_back(Plus(F<CTimer, &CTimer::m_nTimeBase2>(29, R::Digit, "second time base"), 1));
  two.push_back(G<CTimer, &CTimer::m_fPreset2>(30, 4, GF::Plain, "second preset", &TimerScale2));
  k.variants.push_back({"7", 225, two, {{15, 18}}});
  // Blanks 27 to 34, the stretch that digit '7' fills with its second timer.
  k.variants.push_back({"8", 225, withPreset(22), {{15, 18}, {27, 34}}});
  return k;
}

RecordKind Counter() {
  RecordKind k = Kind(21, "1C", 226);
  UseModeDigits<CCounter, &CCounter::m_nMode, kCounterDigits>(k, 20);
  const RecordField number = F<CCounter, &CCounter::m_nCounterNo>(13, R::Hex2, "number", 2);
  const RecordField preset = G<CCounter, &CCounter::m_nPreset>(29, 6, GF::Six, "preset");
  // The layouts for '9' and '8' must stay ahead of the one with empty selectors below: VariantFor
  // returns the first match, and that one would hide them. The fixed text fills 21 to 24.
  k.variants.push_back({"9", 226, {number, TextField(19, "0"), TextField(21, "I01 "), preset}, {{15, 18}, {25, 28}}});
  // Carries two limits in place of the preset. The interval is scaled by 100, so 0.5 goes out as
  // 50.
  k.variants.push_back({"8", 227,
                        {number, TextField(19, "0"),
                         G<CCounter, &CCounter::m_fFixedTime>(25, 4, GF::Plain, "interval", &Hundred),
                         G<CCounter, &CCounter::m_nUpper>(30, 6, GF::Plain, "upper limit"),
                         G<CCounter, &CCounter::m_nLower>(37, 6, GF::Plain, "lower limit")},
                        {{15, 18}, {21, 24}}});
  k.variants.push_back({"", 226, {number, TextField(19, "0"), preset}, {{15, 18}, {21, 28}}});
  return k;
}

RecordKind Rtc() {
  RecordKind k = Kind(22, "1R", 228);
  UseModeDigits<CRTC, &CRTC::m_nMode, kRtcDigits>(k, 20);
  const RecordField number = F<CRTC, &CRTC::m_nRtcNo>(13, R::Hex2, "number", 2);
  const std::vector<std::pair<int, int>> blanks{{15, 18}};
  k.variants.push_back({"120", 228,
                        {number, F<CRTC, &CRTC::m_nOnWeekday>(22, R::Digit, "on weekday"),
                         F<CRTC, &CRTC::m_nOffWeekday>(24, R::Digit, "off weekday"),
                         F<CRTC, &CRTC::m_nOnHour>(25, R::Decimal2, "on hour", 2),
                         F<CRTC, &CRTC::m_nOnMinute>(27, R::Decimal2, "on minute", 2),
                         F<CRTC, &CRTC::m_nOffHour>(29, R::Decimal2, "off hour", 2),
                         F<CRTC, &CRTC::m_nOffMinute>(31, R::Decimal2, "off minute", 2)},
                        blanks});
  // Both years come first, then the two month and day pairs. On 24-03-05 and off 25-11-30 fill 21
  // to 32 with 242503051130.
  k.variants.push_back({"3", 228,
                        {number, Year<&CRTC::m_strOnYear>(21, "on year"),
                         Year<&CRTC::m_strOffYear>(23, "off year"),
                         F<CRTC, &CRTC::m_nOnMonth>(25, R::Decimal2, "on month", 2),
                         F<CRTC, &CRTC::m_nOnDay>(27, R::Decimal2, "on day", 2),
                         F<CRTC, &CRTC::m_nOffMonth>(29, R::Decimal2, "off month", 2),
                         F<CRTC, &CRTC::m_nOffDay>(31, R::Decimal2, "off day", 2)},
                        blanks});
  // The weekday of mode '4' sits at 24 both ways (one position for writer and reader).
  k.variants.push_back({"4", 228,
                        {number, F<CRTC, &CRTC::m_nOnWeekday>(24, R::Digit, "weekday"),
                         F<CRTC, &CRTC::m_nOnHour>(25, R::Decimal2, "hour", 2),
                         F<CRTC, &CRTC::m_nOnMinute>(27, R::Decimal2, "minute", 2),
                         F<CRTC, &CRTC::m_nOffMinute>(31, R::Decimal2, "second", 2)},
                        blanks});
  // The weekday, hour and date members hold a location here, so their names say nothing about the
  // content. With m_nOnWeekday 1, m_nOffWeekday 75, m_nOffDay 1 and m_nOffHour 40, positions 21 to
  // 27 read 1075140.
  k.variants.push_back({"5", 228,
                        {number, F<CRTC, &CRTC::m_nOnWeekday>(21, R::Digit, "west flag"),
                         F<CRTC, &CRTC::m_nOffWeekday>(22, R::Decimal3, "longitude", 3),
                         F<CRTC, &CRTC::m_nOffDay>(25, R::Digit, "north flag"),
                         F<CRTC, &CRTC::m_nOffHour>(26, R::Decimal2, "latitude", 2),
                         F<CRTC, &CRTC::m_nOffMinute>(28, R::Digit, "plus flag"),
                         F<CRTC, &CRTC::m_nOffMonth>(29, R::Decimal2, "offset minutes", 2)},
                        blanks});
  return k;
}

RecordKind Compare() {
  RecordKind k = Kind(23, "1G", 229);
  UseModeDigits<CAnalogCompare, &CAnalogCompare::m_nMode, kCompareDigits>(k, 20);
  using A = CAnalogCompare;
  const RecordField number = F<A, &A::m_nCompareNo>(13, R::Hex2, "number", 2);
  // Scaled by 100 into four characters, so the largest value that fits is 99.99, sent as 9999.
  const RecordField ax = G<A, &A::m_fPresetAx>(22, 4, GF::Plain, "Ax", &Hundred);
  // Digit '8' has no reference value, and its Ay sits at 32, where the other digits keep the
  // reference. It must come before the layout with empty selectors.
  k.variants.push_back({"8", 229,
                        {number, ax, G<A, &A::m_fPresetAy>(32, 4, GF::Plain, "Ay", &Hundred)},
                        {{15, 18}}});
  k.variants.push_back({"", 229,
                        {number, ax, G<A, &A::m_fPresetAy>(27, 4, GF::Plain, "Ay", &Hundred),
                         G<A, &A::m_fRefValue>(32, 4, GF::Plain, "reference", &Hundred)},
                        {{15, 18}}});
  return k;
}

RecordKind Filter() {
  RecordKind k = Kind(59, "1F", 299);
  using C = CFilterBlock;
  // Mode 0 is marked 'x' and so has no digit; modes 1 to 4 map to '1' to '4'.
  UseModeDigits<C, &C::m_nMode, kFilterDigits>(k, 20);
  const std::vector<RecordField> tail{F<C, &C::m_nFilterNo>(13, R::Hex2, "number", 2),
                                      G<C, &C::m_nPreset>(22, 4, GF::Plain, "preset"),
                                      G<C, &C::m_nSampleTime>(27, 4, GF::Plain, "second preset")};
  // Inserts the option right after the number, which keeps the list in order of position: 13, 21,
  // 22, 27.
  auto with = [&](RecordField option) {
    std::vector<RecordField> f = tail;
    f.insert(f.begin() + 1, option);
    return f;
  };
  // Position 21 means samples for '1' and the time base for '2'; the other digits have no field
  // there.
  k.variants.push_back({"1", 299, with(F<C, &C::m_nSamples>(21, R::Digit, "samples")), {{15, 18}}});
  k.variants.push_back({"2", 299, with(F<C, &C::m_nTimeBase>(21, R::Digit, "time base")), {{15, 18}}});
  k.variants.push_back({"", 299, tail, {{15, 18}}});
  return k;
}

template <class C>
RecordKind Arithmetic(int type, std::string_view code) {
  // Works for any class with these four member names. Six characters leave room for a sign before
  // the five digits: -123 fills 20 to 25 as -00123, while 123 fills 21 to 25 as 00123.
  return RecordKind{type, code, 230, -1, nullptr, nullptr,
                    {{"", 230,
                      {F<C, &C::m_nNumber>(13, R::Hex2, "number", 2),
                       G<C, &C::m_nV1>(19, 6, GF::Five, "V1"), G<C, &C::m_nV2>(26, 6, GF::Five, "V2"),
                       G<C, &C::m_nV3>(33, 6, GF::Five, "V3")},
                      {{15, 18}}}}};
}

RecordKind Pid() {
  // The mark is set before the field is copied into the list below; without it the direction would
  // not depend on the record context.
  RecordField direction = F<CPID, &CPID::m_nDirection>(19, R::Digit, "direction");
  direction.pidDirection = true;
  // SV and PV have six value characters and so room for a sign; the other groups have five, which
  // the zero-padded digits fill completely.
  return RecordKind{52, "2I", 231, -1, nullptr, nullptr,
                    {{"", 231,
                      {F<CPID, &CPID::m_nNumber>(13, R::Hex2, "number", 2), direction,
                       G<CPID, &CPID::m_nSV>(20, 6, GF::Five, "SV"),
                       G<CPID, &CPID::m_nPV>(27, 6, GF::Five, "PV"),
                       G<CPID, &CPID::m_nTs>(34, 5, GF::Five, "Ts"),
                       G<CPID, &CPID::m_nKp>(40, 5, GF::Five, "Kp"),
                       G<CPID, &CPID::m_nTi>(46, 5, GF::Five, "Ti"),
                       G<CPID, &CPID::m_nTd>(52, 5, GF::Five, "Td")},
                      {{15, 18}}}}};
}

RecordKind Mx() {
  // Positions 20 to 27, between the decimals and V0, are blanked, so the first group starts at 28.
  return RecordKind{53, "2X", 232, -1, nullptr, nullptr,
                    {{"", 232,
                      {F<CMX, &CMX::m_nNumber>(13, R::Hex2, "number", 2),
                       F<CMX, &CMX::m_nDecimals>(19, R::Digit, "decimals"),
                       G<CMX, &CMX::m_nV0>(28, 6, GF::Five, "V0"),
                       G<CMX, &CMX::m_nV1>(35, 6, GF::Five, "V1"),
                       G<CMX, &CMX::m_nV2>(42, 6, GF::Five, "V2"),
                       G<CMX, &CMX::m_nV3>(49, 6, GF::Five, "V3")},
                      {{15, 18}, {20, 27}}}}};
}

RecordKind Cv() {
  return RecordKind{66, "2J", 327, -1, nullptr, nullptr,
                    {{"", 327,
                      {F<CCV, &CCV::m_nNumber>(13, R::Hex2, "number", 2),
                       G<CCV, &CCV::m_nSource>(19, 6, GF::Five, "source"),
                       G<CCV, &CCV::m_nMin1>(26, 6, GF::Five, "Min1"),
                       G<CCV, &CCV::m_nMax1>(33, 6, GF::Five, "Max1"),
                       G<CCV, &CCV::m_nMin2>(40, 6, GF::Five, "Min2"),
                       G<CCV, &CCV::m_nMax2>(47, 6, GF::Five, "Max2")},
                      {{15, 18}}}}};
}

RecordKind Ramp() {
  RecordKind k = Kind(54, "2A", 233);
  // The selector is at 19 here, not at 20 as in the other kinds with mode digits. Mode 1 goes out
  // as '0' and mode 2 as '1'; mode 0 has no digit.
  UseModeDigits<CAR, &CAR::m_nMode, kRampDigits>(k, 19);
  // One layout serves both digits; the mode changes only the scale of the gain.
  k.variants.push_back({"", 233,
                        {F<CAR, &CAR::m_nNumber>(13, R::Hex2, "number", 2),
                         G<CAR, &CAR::m_nLevel1>(28, 6, GF::Five, "Level1"),
                         G<CAR, &CAR::m_nLevel2>(35, 6, GF::Five, "Level2"),
                         G<CAR, &CAR::m_nMaxL>(42, 6, GF::Five, "MaxL"),
                         G<CAR, &CAR::m_nStSp>(49, 5, GF::Five, "start/stop offset"),
                         G<CAR, &CAR::m_nRate>(55, 5, GF::Five, "rate"),
                         G<CAR, &CAR::m_fGain>(61, 5, GF::Five, "gain", &GainScale),
                         G<CAR, &CAR::m_nOffset>(67, 6, GF::Five, "offset")},
                        {{15, 18}, {20, 27}}});
  return k;
}

RecordKind Dr() {
  return RecordKind{39, "2R", 234, -1, nullptr, nullptr,
                    {{"", 234,
                      {F<CDR, &CDR::m_nRegister>(13, R::Hex2, "number", 2),
                       G<CDR, &CDR::m_nPreset>(19, 6, GF::Five, "preset")},
                      {{15, 18}}}}};
}

RecordKind Mu() {
  RecordKind k{57, "3U", 279, 26, &MuSelector, &ApplyMuSelector, {}};
  const std::vector<RecordField> head{F<CMU, &CMU::m_nNumber>(13, R::Hex2, "number", 2),
                                      F<CMU, &CMU::m_nModeLen>(19, R::Hex2, "mode", 2),
                                      F<CMU, &CMU::m_nSlaveId>(23, R::Decimal3, "slave ID", 3),
                                      F<CMU, &CMU::m_nDataDr>(32, R::Hex4, "data register", 4)};
  // Inserts the address after the slave ID, at 27 to 30, ahead of the data register at 32.
  auto with = [&](RecordField address) {
    std::vector<RecordField> f = head;
    f.insert(f.begin() + 3, address);
    return f;
  };
  // Both layouts put four hex digits at 27. The selector at 26 decides whether they belong to
  // m_nAddrDr or to m_nAddress.
  k.variants.push_back({"0", 279, with(F<CMU, &CMU::m_nAddrDr>(27, R::Hex4, "address register", 4)),
                        {{15, 18}}});
  k.variants.push_back({"1", 279, with(F<CMU, &CMU::m_nAddress>(27, R::Hex4, "address", 4)),
                        {{15, 18}}});
  return k;
}

std::vector<RecordKind> MakeKinds() {
  // A new kind can be found only once it is listed here. Types and device codes must each be
  // unique, since both lookups stop at the first match; the order does not matter otherwise.
  std::vector<RecordKind> kinds{Logic(24, "01"), Logic(25, "02"), Logic(26, "03"), Logic(27, "04"),
                                Logic(28, "05"), Logic(29, "06"), Logic(30, "07"), Logic(17, "08"),
                                Logic(31, "09"), Logic(16, "0A"), Bl(), Timer(), Counter(), Rtc(),
                                Compare(), Filter(), Arithmetic<CAS>(50, "2S"),
                                Arithmetic<CMD>(51, "2D"), Pid(), Mx(), Cv(), Ramp(), Dr(), Mu()};
  return kinds;
}

}  // namespace

const RecordVariant* RecordKind::VariantFor(char c) const noexcept {
  for (const RecordVariant& v : variants) {
    // Layouts are tried in list order. Character 0 matches only a layout with empty selectors, so
    // a counter with an invalid mode still gets one: the caller has to check the selector itself
    // for 0. Timer digit '9' matches none.
    if (v.selectors.empty() || (c != 0 && v.selectors.find(c) != std::string_view::npos)) return &v;
  }
  return nullptr;
}

std::span<const RecordKind> FbdRecordLayout::All() {
  // Built on the first call, and only once even if two threads arrive together. The table is
  // constant afterwards, so pointers to its kinds and layouts stay valid and can be kept.
  static const std::vector<RecordKind> kinds = MakeKinds();
  return kinds;
}

// Returns null for a block type that has no record, so the caller must check.
const RecordKind* FbdRecordLayout::ForType(int type) {
  for (const RecordKind& k : All()) {
    if (k.type == type) return &k;
  }
  return nullptr;
}

const RecordKind* FbdRecordLayout::ForDeviceCode(char first, char second) {
  for (const RecordKind& k : All()) {
    // Reads two characters without a length check, so every device code in the table needs at
    // least two. The comparison is case-sensitive: '0' and 'A' give type 16, '0' and 'a' give
    // null.
    if (k.deviceCode[0] == first && k.deviceCode[1] == second) return &k;
  }
  return nullptr;
}

}  // namespace qm
