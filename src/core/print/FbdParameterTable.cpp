/*
 * Turns one block into the positioned texts that the printed parameter tables show for it.
 * BlockTexts starts a BlockRows collector with the block's name, lets KindRows pick the row
 * builder by the block's class, and has Finish add the label pieces below. Captions and parameters
 * share rows with the name, so each text carries a row and a place across. PresetText, PwmWord and
 * LabelPieces are the formatting steps used on the way. No state is kept between calls.
 */
#include "FbdParameterTable.h"

#include "FbdPrintPlan.h"

#include <core/model/CAR.h>
#include <core/model/CAS.h>
#include <core/model/CAnalogCompare.h>
#include <core/model/CBL.h>
#include <core/model/CCV.h>
#include <core/model/CCounter.h>
#include <core/model/CDR.h>
#include <core/model/CHMI.h>
#include <core/model/CMD.h>
#include <core/model/CMU.h>
#include <core/model/CMX.h>
#include <core/model/CPID.h>
#include <core/model/CPWM.h>
#include <core/model/CRTC.h>
#include <core/model/CShift.h>
#include <core/model/CTimer.h>
#include <core/platform/NumberText.h>
#include <core/platform/StringTable.h>
#include <core/platform/TextCodec.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace qm {

namespace {

using T = FbdParameterTable;

constexpr int kSunriseSunsetMode = 5;

/// The string-table text of an entry of a mode list; empty outside the list.
std::string ListText(std::initializer_list<int> ids, int index) {
  if (index < 0 || index >= static_cast<int>(ids.size())) return {};
  return LoadString(*(ids.begin() + index));
}

std::string Dec(long long value) { return std::to_string(value); }

/// "%.<digits>d".
std::string Padded(int value, int digits) {
  // Widening to long long first lets the smallest int be negated without overflow. The sign is not
  // counted in the digits: -42 with 6 digits gives -000042.
  const std::string magnitude = std::to_string(std::llabs(static_cast<long long>(value)));
  const std::string zeros(static_cast<std::size_t>(std::max(0, digits - static_cast<int>(magnitude.size()))), '0');
  return (value < 0 ? "-" : "") + zeros + magnitude;
}

/// "%f" cut to its first `length` characters.
std::string CutFixed(double value, std::size_t length) {
  // The longest finite double needs 309 digits, a point, 6 decimals and a sign, which 400
  // characters hold. Rounding happens at the sixth decimal only and the cut just drops the rest:
  // 12.999 cut to 5 characters is 12.99.
  std::array<char, 400> buffer{};
  const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                          std::chars_format::fixed, 6);
  if (error != std::errc{}) return {};
  return std::string(buffer.data(), std::min<std::size_t>(length, static_cast<std::size_t>(end - buffer.data())));
}

/// A float's integer part as "%d" takes it: held inside the int range.
long long TruncInt(float value) noexcept {
  // The negated comparison also catches NaN, which compares false and becomes 0. Too large a value
  // is pinned to the nearer end, because converting a float beyond the integer type's range is
  // undefined.
  if (!(std::fabs(value) < 2147483648.0f)) return value != value ? 0 : (value < 0 ? -2147483648LL : 2147483647LL);
  return static_cast<long long>(value);
}

/// Collects the texts of one block.
class BlockRows {
public:
  // Keeps a reference to the block, read again in Finish, so the block must outlive the collector.
  // The name goes in first, on row 0.
  explicit BlockRows(const CItemBase& block) : m_block(block) {
    Put(0, T::kNameX, block.m_strName);
  }
  void Caption(std::string text, int x = T::kFunctionX) { Put(0, x, std::move(text)); }
  /// The parameter lines, one a row from the block's first.
  void Lines(std::initializer_list<std::string> lines, int x = T::kParameterX) {
    int row = 0;
    for (const std::string& line : lines) Put(row++, x, line);
  }
  std::vector<FbdTableText> Finish() {
    // The row count is taken before the pieces go in, so they start under the longest column:
    // after six parameter lines in rows 0 to 5, the first piece is row 6. The texts are moved out,
    // so this is the last call on a collector.
    int row = T::RowsOf(m_texts);
    for (const std::string& piece : T::LabelPieces(m_block.m_strLabel2)) Put(row++, T::kFunctionX, GbkToUtf8(piece));
    return std::move(m_texts);
  }
  void Put(int row, int x, std::string text) { m_texts.push_back({row, x, std::move(text)}); }

private:
  const CItemBase& m_block;
  std::vector<FbdTableText> m_texts;
};

std::string Titled(int id, const std::string& inner, const char* close) {
  return LoadString(id) + "(" + inner + close;
}

/// The name of a block's mode, as its dialog lists it; empty for a mode it does not have.
std::string ModeName(int nameId) { return nameId != 0 ? LoadString(nameId) : std::string(); }

void TimerRows(BlockRows& rows, const CTimer& t) {
  rows.Caption(Titled(61639, ModeName(t.ModeNameId()), "):"), T::kCountingCaptionX);
  rows.Put(0, T::kParameterX, T::PresetText(t.m_fPreset, t.m_nTimeBase));
  if (t.m_nMode == 6) rows.Put(0, T::kSecondPresetX, T::PresetText(t.m_fPreset2, t.m_nTimeBase2));
}

void CounterRows(BlockRows& rows, const CCounter& c) {
  rows.Caption(Titled(61640, ModeName(c.ModeNameId()), "):"), T::kCountingCaptionX);
  std::string text;
  // Mode 7 prints a time and the upper and lower values instead of the preset. The switch from
  // four to five characters keeps two decimals: 2.5 gives 2.50S and 12.5 gives 12.50S.
  if (c.m_nMode == 7) {
    text = CutFixed(c.m_fFixedTime, c.m_fFixedTime < 10 ? 4 : 5) + "S  " + Dec(c.m_nUpper) + "  " + Dec(c.m_nLower);
  } else {
    text = Dec(c.m_nPreset);
  }
  rows.Put(0, T::kCounterParameterX, text);
}

void ComparatorRows(BlockRows& rows, const CAnalogCompare& a) {
  rows.Caption(Titled(61642, ModeName(a.ModeNameId()), "):"));
  rows.Put(0, T::kParameterX, CutFixed(a.m_fRefValue, 4) + "V");
}

std::string Weekday(int day) { return ListText({61492, 61493, 61494, 61495, 61496, 61497, 61498}, day); }

void ClockRows(BlockRows& rows, const CRTC& r) {
  rows.Caption(Titled(61641, ModeName(r.ModeNameId()), ")"));
  // The sunrise/sunset mode keeps a place, not switching times, in these fields.
  if (r.m_nMode == kSunriseSunsetMode) return;
  std::string text;
  // Mode 2 gives a span of years and two month.day dates, such as 3.1 and 10.31; the remaining
  // modes give weekdays and times.
  if (r.m_nMode == 2) {
    text = r.m_strOnYear + "-" + r.m_strOffYear + "  " + Dec(r.m_nOnMonth) + "." + Dec(r.m_nOnDay) + "  " +
           Dec(r.m_nOffMonth) + "." + Dec(r.m_nOffDay);
  } else {
    text = Weekday(r.m_nOnWeekday) + "-" + Weekday(r.m_nOffWeekday) + "  " + Dec(r.m_nOnHour) + ":" +
           Dec(r.m_nOnMinute) + "  " + Dec(r.m_nOffHour) + ":" + Dec(r.m_nOffMinute);
  }
  rows.Put(0, T::kParameterX, text);
}

/// "PWM(mode n):": the texts of modes 1 and 2, the others after the first's pattern.
std::string PwmCaption(int mode) {
  if (mode == 2) return LoadString(62587);
  std::string caption = LoadString(62586);
  if (mode == 1) return caption;
  // The search runs from the end so that a 1 earlier in the text stays; when there is no 1 at all,
  // the mode number is appended.
  const std::size_t digit = caption.rfind('1');
  const std::string shown = std::to_string(mode);
  return digit != std::string::npos ? caption.replace(digit, 1, shown) : caption + shown;
}

void PwmRows(BlockRows& rows, const CPWM& p) {
  // Every mode with the table of eight entries prints them all, mode 3 as mode 1.
  if (!p.IsPulseTrain()) {
    rows.Caption(PwmCaption(p.m_nMode));
    for (int k = 0; k < CPWM::kEntries; ++k) {
      const auto i = static_cast<std::size_t>(k);
      std::string period = T::PwmWord(p.m_anPeriodType[i], p.m_anPeriod[i]);
      // Pads the period to 6 characters so the widths line up in the fixed-pitch font; max keeps a
      // longer word from being cut.
      period.resize(std::max<std::size_t>(period.size(), 6), ' ');
      rows.Put(k, T::kParameterX, "pwm" + Dec(k + 1) + ": " + period + T::PwmWord(p.m_anWidthType[i], p.m_anWidth[i]));
    }
    return;
  }
  rows.Caption(PwmCaption(p.m_nMode));
  rows.Lines({"PE=" + T::PwmWord(p.m_anPeriodType[0], p.m_anPeriod[0]),
              "PH=" + T::PwmWord(p.m_anWidthType[0], p.m_anWidth[0])});
}

/// The caption of a numbered block: its kind's text, ":" and the number in hex.
std::string Numbered(const std::string& kind, int number) { return kind + ":" + HexText(number, 2); }

template <class Arithmetic>
void ArithmeticRows(BlockRows& rows, const Arithmetic& a, int caption) {
  rows.Caption(Numbered(LoadString(caption), a.m_nNumber));
  rows.Lines({"V1:" + Dec(a.m_nV1), "V2:" + Dec(a.m_nV2), "V3:" + Dec(a.m_nV3)});
}

// For blocks told apart by type number alone. The types in the table differ from each other, so at
// most one caption is added, and an unlisted type adds none; type 31 goes without the colon.
void SimpleCaption(BlockRows& rows, int type) {
  struct Simple {
    int type, id;
  };
  // clang-format off
  static constexpr std::array<Simple, 25> kSimple = {{
      {2, 61561}, {3, 61562}, {4, 62590}, {5, 61563}, {6, 62582}, {7, 62583}, {8, 62580}, {9, 62581},
      {13, 62589}, {14, 62145}, {15, 62146}, {16, 61748}, {17, 62143}, {24, 61740}, {25, 61742},
      {26, 61741}, {27, 61743}, {28, 61744}, {29, 61745}, {30, 61747}, {31, 61746}, {32, 62584},
      {33, 62577}, {37, 62578}, {38, 62579},
  }};
  // clang-format on
  for (const Simple& s : kSimple) {
    if (s.type == type) rows.Caption(LoadString(s.id) + (type == 31 ? "" : ":"));
  }
}

// Tests the block's class in turn, and the first match ends the search. Type numbers matter only
// for what is left at the end, so a new class with parameters needs its own test before
// SimpleCaption.
void KindRows(BlockRows& rows, const CItemBase& block) {
  if (const auto* t = dynamic_cast<const CTimer*>(&block)) return TimerRows(rows, *t);
  if (const auto* c = dynamic_cast<const CCounter*>(&block)) return CounterRows(rows, *c);
  if (const auto* a = dynamic_cast<const CAnalogCompare*>(&block)) return ComparatorRows(rows, *a);
  if (const auto* r = dynamic_cast<const CRTC*>(&block)) return ClockRows(rows, *r);
  if (const auto* p = dynamic_cast<const CPWM*>(&block)) return PwmRows(rows, *p);
  if (const auto* h = dynamic_cast<const CHMI*>(&block)) {
    return rows.Caption(LoadString(62585) + "(" + LoadString(62536) + " " + ListText({61749, 61750}, h->m_nMode) + ")");
  }
  if (const auto* s = dynamic_cast<const CShift*>(&block)) {
    rows.Caption(LoadString(62588) + ":");
    static constexpr std::array<const char*, 4> kKinds = {"Q", "Y", "M", "N"};
    const std::string kind = s->m_nCoilKind >= 0 && s->m_nCoilKind < 4 ? kKinds[static_cast<std::size_t>(s->m_nCoilKind)] : "";
    return rows.Lines({kind + "  " + Dec(s->m_nFirstCoil)});
  }
  if (const auto* d = dynamic_cast<const CDR*>(&block)) {
    rows.Caption(Numbered(LoadString(62596), d->m_nRegister));
    return rows.Lines({Padded(d->m_nPreset, 6)});
  }
  if (const auto* b = dynamic_cast<const CBL*>(&block)) {
    rows.Caption(LoadString(62598));
    return rows.Lines({HexText(b->m_nTruthTable, 4)});
  }
  if (const auto* a = dynamic_cast<const CAS*>(&block)) return ArithmeticRows(rows, *a, 62591);
  if (const auto* m = dynamic_cast<const CMD*>(&block)) return ArithmeticRows(rows, *m, 62592);
  if (const auto* x = dynamic_cast<const CMX*>(&block)) {
    rows.Caption(Numbered(LoadString(62594), x->m_nNumber));
    // The printed numbers run from 1 while the fields run from 0.
    return rows.Lines({"V1:" + Dec(x->m_nV0), "V2:" + Dec(x->m_nV1), "V3:" + Dec(x->m_nV2), "V4:" + Dec(x->m_nV3)});
  }
  if (const auto* p = dynamic_cast<const CPID*>(&block)) {
    rows.Caption(Numbered(LoadString(62595), p->m_nNumber));
    const auto line = [](int id, int value) { return LoadString(id) + ":" + Dec(value); };
    return rows.Lines({line(61478, p->m_nSV), line(61479, p->m_nPV), line(61480, p->m_nTs), line(61481, p->m_nKp),
                       line(61482, p->m_nTi), line(61483, p->m_nTd)});
  }
  if (const auto* a = dynamic_cast<const CAR*>(&block)) {
    rows.Caption(Numbered(LoadString(62593), a->m_nNumber));
    return rows.Lines({LoadString(61486) + "1:" + Dec(a->m_nLevel1), LoadString(61486) + "2:" + Dec(a->m_nLevel2),
                       LoadString(61487) + ":" + Dec(a->m_nMaxL), LoadString(61488) + ":" + Dec(a->m_nStSp),
                       LoadString(61489) + ":" + Dec(a->m_nRate), LoadString(61490) + ":" + FixedText(a->m_fGain, 0, 2),
                       LoadString(61491) + ":" + Dec(a->m_nOffset)});
  }
  if (const auto* v = dynamic_cast<const CCV*>(&block)) {
    rows.Caption(Numbered("CV", v->m_nNumber));
    return rows.Lines({"S1:" + Dec(v->m_nSource), "Min.1:" + Dec(v->m_nMin1), "Max.1:" + Dec(v->m_nMax1),
                       "Min.2:" + Dec(v->m_nMin2), "Max.2:" + Dec(v->m_nMax2)});
  }
  if (const auto* u = dynamic_cast<const CMU*>(&block)) {
    rows.Caption(Numbered(LoadString(62597), u->m_nNumber));
    return rows.Lines({"ID:" + HexText(u->m_nSlaveId, 2), LoadString(62423) + HexText(u->m_nAddress, 1),
                       LoadString(62424) + "DR" + HexText(u->m_nDataDr, 2)});
  }
  SimpleCaption(rows, block.m_nType);
}

}  // namespace

std::vector<FbdTableText> FbdParameterTable::BlockTexts(const CItemBase& block) {
  BlockRows rows(block);
  KindRows(rows, block);
  return rows.Finish();
}

int FbdParameterTable::RowsOf(const std::vector<FbdTableText>& texts) noexcept {
  // Starts at 1 because the name's row counts even for an empty list. Texts may share a row, so
  // the highest row decides and not the number of texts.
  int rows = 1;
  for (const FbdTableText& t : texts) rows = std::max(rows, t.row + 1);
  return rows;
}

namespace {

/// A word unit stands a blank apart ("5.00 Second"); a character unit follows
/// the number ("5.00秒").
std::string FbdPresetWithUnit(const std::string& number, int unitId) {
  // The first byte decides: an ASCII letter means a word. The cast to unsigned char is needed
  // because isalpha is undefined for most negative values, which UTF-8 bytes above 127 can be as
  // plain char.
  const std::string unit = LoadString(unitId);
  const bool word = !unit.empty() && std::isalpha(static_cast<unsigned char>(unit.front())) != 0;
  return number + (word ? " " : "") + unit;
}

}  // namespace

std::string FbdParameterTable::PresetText(float value, int timeBase) {
  // The length limit sets the decimals. Base 0 keeps two: 5 gives 5.00 and 12.5 gives 12.50. Base
  // 1 switches at 100 instead: 12.5 gives 12.5 and 123.4 gives 123.4. Bases 2 and 3 drop the
  // fraction, and an unknown base gives no text.
  switch (timeBase) {
    case 0: return FbdPresetWithUnit(CutFixed(value, value < 10 ? 4 : 5), 61573);
    case 1: return FbdPresetWithUnit(CutFixed(value, value < 100 ? 4 : 5), 61573);
    case 2: return FbdPresetWithUnit(Dec(TruncInt(value)), 61573);
    case 3: return FbdPresetWithUnit(Dec(TruncInt(value)), 61574);
    default: return {};
  }
}

std::string FbdParameterTable::PwmWord(int sourceKind, int value) {
  // Constants print in decimal and operands in hex after their letters, except B, which takes a
  // decimal number of at least three digits: 7 gives B007. An unknown kind gives an empty word.
  switch (sourceKind) {
    case CPWM::kNumber: return Dec(value);
    case CPWM::kV: return "V" + HexText(value, 2);
    case CPWM::kA: return "A" + HexText(value, 2);
    case CPWM::kAT: return "AT" + HexText(value, 2);
    case CPWM::kAQ: return "AQ" + HexText(value, 2);
    case CPWM::kB: return "B" + Padded(value, 3);
    default: return {};
  }
}

std::vector<std::string> FbdParameterTable::LabelPieces(const std::string& label) {
  std::vector<std::string> pieces;
  const std::size_t n = FbdPrintPlan::kLabelBytesPerRow;
  // An empty label gives no pieces and so takes no row; 130 bytes give pieces of 60, 60 and 10.
  // The cut counts the label's stored bytes, since Finish converts each piece to UTF-8 only
  // afterwards.
  for (std::size_t at = 0; at < label.size(); at += n) pieces.push_back(label.substr(at, n));
  return pieces;
}

}  // namespace qm
