/*
 * Turns the parameter records of a ladder program's function blocks into semicolon-separated text
 * lines, held in one list per family. BuildBlockPrintTexts walks the coil column, FamilyOf derives
 * the family from a coil's two letters, and AddCoil picks the record table and the formatter for
 * it. The formatters read their record through Rec, and Insert then finds the place by reading the
 * block number back out of the entries already listed. The name format, PrefixLength and
 * FindPrintInsertPos therefore have to agree.
 */
#include "LadderPrintTexts.h"

#include <core/model/CLADProgram.h>
#include <core/model/CounterIntervalByte.h>
#include <core/model/Digits.h>
#include <core/model/ParamText.h>
#include <core/model/ViewDigits.h>
#include <core/platform/StringTable.h>

#include <cstdio>
#include <span>

namespace qm {

namespace {

// String-table texts of the entries.
constexpr int kErrorOutput = 62600;
constexpr int kSelect = 62601;
constexpr int kPulseCoil = 62602;
constexpr int kStartCoil = 62603;
constexpr int kReset = 61620;
constexpr int kDirection = 61621;
constexpr int kInput = 61623;
constexpr int kPrintSunday = 61456;
constexpr int kArLevelOffsetGain = 61738;
constexpr int kArMultiSpeed = 61739;
constexpr int kPresetLevel = 62436;
constexpr int kPresetStSp = 62438;
constexpr int kPresetRate = 62439;
constexpr int kPresetGain = 62440;
constexpr int kPresetOffset = 62441;
constexpr int kPresetTa = 62442;
constexpr int kTa = 62443;

// Mode names by mode; a mode past a table's end has no name.
constexpr int kTimerModes[] = {61542, 61535, 61536, 61537, 61538, 61539, 61540, 61541, 62450};
constexpr int kCounterModes[] = {61542, 61500, 61501, 61502, 61503, 61505, 61506, 61507, 61508, 62452};
constexpr int kClockModes[] = {61542, 61526, 61527, 61528, 61529, 62468};
constexpr int kCompareModes[] = {61509, 61510, 61511, 61512, 61513, 61514, 61685, 61686, 62453, 62454, 62455};
constexpr int kHmiModes[] = {61509, 61515, 61518};
constexpr int kFilterModes[] = {61499, 62459, 62460, 62461, 62462};
constexpr int kModbusFunctions[] = {0, 61698, 61775, 61700, 61701, 61702, 61779};

// A zero in a table also stands for a mode without a name, as for Modbus function 0, so LoadString
// is not asked for it.
template <std::size_t N>
std::string ModeName(const int (&names)[N], int mode) {
  if (mode < 0 || static_cast<std::size_t>(mode) >= N || names[mode] == 0) return {};
  return LoadString(names[mode]);
}

std::string Format(const char* format, int a) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, format, a);
  return buffer;
}

std::string Format(const char* format, int a, int b) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, format, a, b);
  return buffer;
}

std::string Format(const char* format, int a, int b, int c) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, a, b, c);
  return buffer;
}

/// One parameter record; bytes beyond it read as 0.
class Rec {
public:
  explicit Rec(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}
  int operator[](std::size_t i) const noexcept { return i < m_bytes.size() ? m_bytes[i] : 0; }
  // The mode is the high half of byte 1, so 0x72 is mode 7. Timers and counters use the low half
  // for something else.
  int Mode() const noexcept { return (*this)[1] >> 4; }
  /// The newer encoding's five digits (or the referenced operand).
  std::string P5(std::size_t a, std::size_t b, std::size_t c) const { return Param(a, b, c, 5, kParamNewer); }
  std::string P4(std::size_t a, std::size_t b, std::size_t c) const { return Param(a, b, c, 4, kParamOlder); }
  std::string P6(std::size_t a, std::size_t b, std::size_t c) const { return Param(a, b, c, 6, kParamOlder); }
  /// "Low" for an unassigned input (letter 'L'), else letter and number; the
  /// lower-case forms print the number in lower-case hex.
  std::string Input(std::size_t letter, bool upper = true, const char* low = "Low") const {
    if ((*this)[letter] == 'L') return low;
    return Format(upper ? "%c%.2X" : "%c%.2x", (*this)[letter], (*this)[letter + 1]);
  }
  int Bcd(std::size_t i) const noexcept { return BcdToDecimal(static_cast<std::uint8_t>((*this)[i])); }

private:
  // Collects three record bytes that need not be adjacent; timers, for example, pass 2, 3 and 6.
  std::string Param(std::size_t a, std::size_t b, std::size_t c, int width, int encoding) const {
    const std::array<std::uint8_t, 3> v = {static_cast<std::uint8_t>((*this)[a]), static_cast<std::uint8_t>((*this)[b]),
                                           static_cast<std::uint8_t>((*this)[c])};
    return FormatParamText(ParamBytes(v), width, encoding);
  }
  // A view, not a copy: a Rec must not outlive the record bytes it was made from.
  std::span<const std::uint8_t> m_bytes;
};

// The number is two hexadecimal digits, so block 26 of family T becomes "T1A;". FindPrintInsertPos
// parses these digits, so a change of format here breaks the sorting.
std::string Name(const char* prefix, int n) { return prefix + Format("%.2X", n) + ";"; }

// Gives the name and the start of the summary: timer 10 in mode 3 begins "T0A;3:", followed by the
// mode name and the second semicolon.
std::string ModeHead(const char* prefix, int n, int mode, const std::string& modeName) {
  return Name(prefix, n) + Format("%d:", mode) + modeName + ";";
}

/// "Nop", or M / N and the error output's number.
std::string ErrorOutput(const Rec& r, std::size_t kind, const char* end) {
  if (r[kind] == 0) return std::string("Nop") + end;
  // Kind 1 prints M and every other nonzero kind N; kind 1 followed by byte 0x0A gives "M0A".
  return (r[kind] == 1 ? "M" : "N") + Format("%.2X", r[kind + 1]) + end;
}

// Serves both AS and MD, whose records are read at the same offsets; only the prefix differs.
std::string ArithmeticEntry(const char* prefix, int n, const Rec& r) {
  return Name(prefix, n) + LoadString(kErrorOutput) + ErrorOutput(r, 10, ";") + "V1:" + r.P5(1, 2, 3) + " V2:" +
         r.P5(4, 5, 6) + " V3:" + r.P5(7, 8, 9) + " ";
}

// Only the pulse input has a "Low" form here; the start coil's letter in byte 2 is printed as it
// stands.
std::string ShiftEntry(int n, const Rec& r) {
  return Name("S", n) + LoadString(kSelect) + Format("%d;", r[1]) + LoadString(kPulseCoil) +
         (r[4] == 'L' ? std::string("Low ") : r.Input(4, false) + " ") + LoadString(kStartCoil) +
         Format("%c%.2x", r[2], r[3]);
}

std::string PidEntry(int n, const Rec& r) {
  return Name("PI", n) + "SV:" + r.P5(2, 3, 4) + " PV:" + r.P5(5, 6, 7) + " Ts:" + r.P5(8, 9, 10) + ";Kp:" +
         r.P5(11, 12, 13) + " Ti:" + r.P5(14, 15, 16) + " Td:" + r.P5(17, 18, 19);
}

std::string MuxEntry(int n, const Rec& r) {
  return Name("MX", n) + "S1:" + (r[14] == 'L' ? std::string("Low ") : r.Input(14, false) + " ") + "S2:" +
         r.Input(16, false) + ";V0:" + r.P5(2, 3, 4) + " V1:" + r.P5(5, 6, 7) + " V2:" + r.P5(8, 9, 10) +
         " V3:" + r.P5(11, 12, 13) + " ";
}

// Name supplies the only semicolon, so SplitEntry in the table layout leaves the summary empty and
// puts all the values in the detail.
std::string MoveEntry(int n, const Rec& r) {
  return Name("MV", n) + "From:" + r.P5(2, 3, 4) + " To:" + r.P5(5, 6, 7) + " ";
}

std::string ConvertEntry(int n, const Rec& r) {
  return Name("CV", n) + "Source:" + r.P5(2, 3, 4) + " Min.1:" + r.P5(5, 6, 7) + " Max.1:" + r.P5(8, 9, 10) +
         " Min.2:" + r.P5(11, 12, 13) + " Max.2:" + r.P5(14, 15, 16) + " ";
}

// One block gives three lines, and mode 1 chooses the gain labels while every other mode gets the
// multi-speed ones. The same record bytes are read either way, except that bytes 20 to 22 are
// printed in mode 1 only. All three lines start with the same name, and Insert relies on that to
// keep them together in this order.
std::array<std::string, 3> RampEntries(int n, const Rec& r) {
  const int m = r.Mode();
  const bool gain = m == 1;
  const std::string level = LoadString(kPresetLevel);
  std::string first = Name("AR", n) + Format("%d:", m) + LoadString(gain ? kArLevelOffsetGain : kArMultiSpeed) +
                      ";" + LoadString(kErrorOutput) + ErrorOutput(r, 27, " ") + (gain ? "Sel" : "Sel1") + ":" +
                      (r[23] == 'L' ? std::string("Low ") : r.Input(23, false) + " ") + (gain ? "St" : "Sel2") +
                      ":" + r.Input(25, false);
  std::string second = Name("AR", n) + level + (gain ? "1:" : "0:") + r.P5(2, 3, 4) + " " + level +
                       (gain ? "2:" : "1:") + r.P5(5, 6, 7) + ";" +
                       (gain ? LoadString(kPresetStSp) : level + "2") + ":" + r.P5(8, 9, 10) + " " +
                       (gain ? LoadString(kPresetRate) : level + "3") + ":" + r.P5(11, 12, 13);
  std::string third = Name("AR", n) + " ;" + LoadString(gain ? kPresetGain : kPresetStSp) + ":" +
                      r.P5(14, 15, 16) + " " + LoadString(gain ? kPresetOffset : kTa) + ":" + r.P5(17, 18, 19);
  if (gain) third += " " + LoadString(kPresetTa) + ":" + r.P5(20, 21, 22);
  return {first, second, third};
}

// The blank before the semicolon is an empty summary, which keeps the value in the detail column.
std::string RegisterEntry(int n, const Rec& r) { return Name("DR", n) + " ;" + r.P5(1, 2, 3); }

// The address is put together from decimal parts before it is printed in hexadecimal: bytes 0x01,
// 0x23 and 0x45 make 12345, printed as "3039". A first byte of 0x80 sends all three bytes through
// P5 instead.
std::string ModbusEntry(int n, const Rec& r) {
  const int f = r.Mode();
  // The slave ID is built the same way: byte 8 holds the hundreds and byte 9 two BCD digits, so 1
  // and 0x20 make 120, printed as "78".
  std::string entry = Name("MU", n) + Format("%d:", f) + ModeName(kModbusFunctions, f) + ";ID:" +
                      Format("%.2X,", r[8] * 100 + r.Bcd(9)) + "Add.:";
  // The decimal address and slave ID print in hexadecimal, as the relay's own screens do.
  entry += r[2] == 0x80 ? r.P5(2, 3, 4) : Format("%.4X", r[2] * 10000 + r.Bcd(3) * 100 + r.Bcd(4));
  return entry + ",Data:" + Format("DR%.2X", r[6]);
}

std::string TimerEntry(int n, const Rec& r) {
  const int mode = r.Mode();
  const int unit = r[1] & 0x0F;
  std::string preset = r.P4(2, 3, 6);
  // Units 1 and 2 are hundredths and tenths of a second: two or three digits before the point.
  if ((unit == 1 || unit == 2) && !preset.empty() && preset[0] >= '0' && preset[0] <= '9' &&
      preset.size() > static_cast<std::size_t>(unit + 1)) {
    // Unit 1 turns "1234" into "12.34" and unit 2 into "123.4". The test for a leading digit keeps
    // the point out of a preset that names an operand.
    preset.insert(static_cast<std::size_t>(unit + 1), ".");
  }
  std::string entry = ModeHead("T", n, mode, ModeName(kTimerModes, mode)) + preset + (unit == 4 ? " min" : " sec");
  // Only these modes print a reset input, taken from the letter and number in bytes 4 and 5.
  if (mode == 2 || mode == 3 || mode == 4 || mode == 6 || mode == 7) entry += " " + LoadString(kReset) + r.Input(4);
  return entry;
}

// The mode decides what the bytes mean. Up to mode 7, bytes 2, 3 and 8 are the preset and byte 6
// starts the reset input; in mode 8, bytes 6 and 7 complete two separate values and bytes 8 and 9
// belong to the interval.
std::string CounterEntry(int n, const Rec& r, std::uint8_t intervalByte) {
  const int mode = r.Mode();
  // The low half of byte 1 is the input's digit, so 3 gives "I03".
  const std::string input = "I0" + std::string(1, static_cast<char>('0' + (r[1] & 0x0F)));
  std::string entry = ModeHead("C", n, mode, ModeName(kCounterModes, mode));
  if (mode <= 6) {
    return entry + r.P6(2, 3, 8) + " " + LoadString(kDirection) + r.Input(4) + "," + LoadString(kReset) + r.Input(6);
  }
  if (mode == 7) return entry + r.P6(2, 3, 8) + " " + LoadString(kReset) + r.Input(6) + "," + LoadString(kInput) + input;
  // Modes past 8 print the heading alone.
  if (mode != 8) return entry;
  // The interval's third byte lies outside the counter's record, so the caller has to pass it in.
  const std::array<std::uint8_t, 3> v = {static_cast<std::uint8_t>(r[8]), static_cast<std::uint8_t>(r[9]), intervalByte};
  std::string interval = FormatParamText(ParamBytes(v), 4, kParamOlder);
  // Four characters such as "0150" become "01.50"; a text of another length is left without a
  // point.
  if (interval.size() == 4) interval.insert(2, ".");
  return entry + interval + " " + r.P6(2, 3, 6) + " " + r.P6(4, 5, 7) + ",I:" + input;
}

// Relies on seven consecutive string ids that start at Sunday; the remainder makes 7 the same day
// as 0.
std::string PrintWeekday(int value) { return LoadString(kPrintSunday + value % 7); }

// Modes 1 and 2 print a weekday range with two times, and mode 3 two year-less groups of BCD
// pairs.
std::string ClockEntry(int n, const Rec& r) {
  const int mode = r.Mode();
  std::string entry = ModeHead("R", n, mode, ModeName(kClockModes, mode));
  switch (mode) {
    case 0: return entry + " ;";
    case 1:
    case 2:
      return entry + PrintWeekday(r[2]) + "-" + PrintWeekday(r[3]) + " " + Format("%.2d:%.2d", r.Bcd(4), r.Bcd(5)) + " " +
             Format("%.2d:%.2d", r.Bcd(6), r.Bcd(7));
    case 3:
      return entry + Format("%.2d-%.2d", r.Bcd(2), r.Bcd(3)) + " " + Format("%.2d.%.2d", r.Bcd(4), r.Bcd(5)) + " " +
             Format("%.2d.%.2d", r.Bcd(6), r.Bcd(7));
    // Mode 4 has a single weekday in byte 3, and its last time field comes from byte 7, not from
    // byte 6.
    case 4: return entry + PrintWeekday(r[3]) + " " + Format("%.2d:%.2d:%.2d", r.Bcd(4), r.Bcd(5), r.Bcd(7));
    default: return entry;
  }
}

// A high byte from 0xA0 up selects an operand prefix by its low half, so 0xA3 asks for prefix 3
// and the low byte is the operand's number. Below that the two bytes are an input and print with a
// point: 0x05 and 0x20 give "05.20".
std::string AnalogSource(int high, int low) {
  if (high >= 0xA0) return ParamSourcePrefix(static_cast<unsigned>(high & 0x0F)) + Format("%.2X", low);
  return Format("%.2X.%.2X", high, low);
}

std::string CompareEntry(int n, const Rec& r) {
  const int mode = r.Mode();
  std::string entry = ModeHead("G", n, mode, ModeName(kCompareModes, mode));
  if (mode == 0) return entry + " ;";
  const std::array<std::uint8_t, 3> v = {static_cast<std::uint8_t>(r[2]), static_cast<std::uint8_t>(r[3]), 0};
  std::string reference = FormatParamText(ParamBytes(v), 4, kParamOlder);
  // A reference of "0525" becomes "05.25V "; a shorter text gets no point and is padded with
  // blanks instead.
  if (reference.size() >= 4) {
    reference.insert(2, ".");
    reference += "V ";
  } else {
    reference += "  V ";
  }
  entry += reference + "Ax:" + AnalogSource(r[6], r[4]) + " Ay:";
  // Mode 0 has returned above, so modes 1 to 3 print a second source and higher modes leave the
  // label bare.
  if (mode <= 3) entry += AnalogSource(r[7], r[5]);
  return entry;
}

std::string HmiEntry(int n, const Rec& r) {
  return ModeHead("H", n, r.Mode(), ModeName(kHmiModes, r.Mode())) + " ";
}

std::string FilterEntry(int n, const Rec& r) {
  return ModeHead("F", n, r.Mode(), ModeName(kFilterModes, r.Mode())) + " ";
}

/// The family of a coil by its prefix and letter; 0 for a coil that is not listed.
int FamilyOf(int prefix, int letter) noexcept {
  using F = LadderPrintTexts;
  // The second letter decides first, and the prefix only splits letters that several families
  // share: with R, prefix A is a ramp, D a register and any other prefix a clock. A G coil with
  // prefix L is not listed.
  switch (letter) {
    case 'P':
    case 'L': return 0;
    case 'S': return prefix == 'A' ? F::kAS : F::kS;
    case 'D': return F::kMD;
    case 'I': return F::kPI;
    case 'X': return F::kMX;
    case 'V': return prefix == 'M' ? F::kMV : prefix == 'C' ? F::kCV : 0;
    case 'R': return prefix == 'A' ? F::kAR : prefix == 'D' ? F::kDR : F::kR;
    case 'U': return F::kMU;
    case 'T': return F::kT;
    case 'C': return F::kC;
    case 'G': return prefix != 'L' ? F::kG : 0;
    case 'H': return F::kH;
    case 'F': return F::kF;
    default: return 0;
  }
}

/// Length of a family's name prefix in its entries.
std::size_t PrefixLength(int family) noexcept {
  using F = LadderPrintTexts;
  // Must match the prefixes the formatters pass to Name; a wrong length makes FindPrintInsertPos
  // read the number from the wrong characters.
  switch (family) {
    case F::kT:
    case F::kC:
    case F::kR:
    case F::kG:
    case F::kH:
    case F::kF:
    case F::kS: return 1;
    default: return 2;
  }
}

/// Program lines of the coil column the pass visits: the larger generation's capacity.
constexpr int kLines3 = 600;
constexpr int kLines5 = 400;

}  // namespace

// Walks whole characters and stops before the first that no longer fits. With maxBytes 4, three
// ASCII letters followed by a Chinese character give just the letters, since 3 + 2 exceeds 4.
std::string CutToGbBytes(const std::string& text, int maxBytes) {
  std::size_t at = 0;
  int bytes = 0;
  while (at < text.size()) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // The lead byte gives the character's length in UTF-8, which is how far to advance; the width
    // counted against the limit is separate.
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    const int width = lead < 0x80 ? 1 : 2;
    if (bytes + width > maxBytes) break;
    bytes += width;
    // The limit keeps the position inside the text when its last character is incomplete.
    at = std::min(text.size(), at + length);
  }
  return text.substr(0, at);
}

void LadderPrintTexts::Clear() noexcept {
  // The pointer is used unchecked, so each family in kSectionOrder needs its case in MutableList.
  for (int family : kSectionOrder) MutableList(family)->clear();
}

LadderPrintTexts::List* LadderPrintTexts::MutableList(int family) noexcept {
  switch (family) {
    case kT: return &m_printT;
    case kC: return &m_printC;
    case kR: return &m_printR;
    case kG: return &m_printG;
    case kH: return &m_printH;
    case kF: return &m_printF;
    case kAS: return &m_printAS;
    case kMD: return &m_printMD;
    case kS: return &m_printS;
    case kPI: return &m_printPI;
    case kMX: return &m_printMX;
    case kAR: return &m_printAR;
    case kDR: return &m_printDR;
    case kMU: return &m_printMU;
    case kMV: return &m_printMV;
    case kCV: return &m_printCV;
    default: return nullptr;
  }
}

const LadderPrintTexts::List& LadderPrintTexts::ListOf(int family) const noexcept {
  static const List kNone;
  // The cast only lets both accessors share one switch; nothing is written through it.
  const List* list = const_cast<LadderPrintTexts*>(this)->MutableList(family);
  return list != nullptr ? *list : kNone;
}

int LadderPrintTexts::LineCount() const noexcept {
  std::size_t lines = 0;
  for (int family : kSectionOrder) lines += ListOf(family).size();
  return static_cast<int>(lines);
}

// Reads each entry's two hex digits after the prefix and keeps the highest number not above n.
// Equal numbers move the result on to the last of them: with blocks 01, 03, 03 and 05, n = 4 gives
// index 2, so a new entry goes in at index 3.
int LadderPrintTexts::FindPrintInsertPos(int family, int n) const {
  const List& list = ListOf(family);
  const std::size_t k = PrefixLength(family);
  int best = -1;
  int bestNumber = -1;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string& entry = list[i];
    if (entry.size() < k + 2) continue;
    const int number = HexDigitOrZero(static_cast<unsigned char>(entry[k])) * 16 +
                       HexDigitOrZero(static_cast<unsigned char>(entry[k + 1]));
    if (number <= n && number >= bestNumber) {
      best = static_cast<int>(i);
      bestNumber = number;
    }
  }
  return best;
}

void LadderPrintTexts::Insert(int family, int n, std::string entry) {
  List* list = MutableList(family);
  if (list == nullptr) return;
  const int after = FindPrintInsertPos(family, n);
  // A result of -1 becomes offset 0, the front of the list, which also covers an empty list.
  list->insert(list->begin() + (after + 1), std::move(entry));
}

int LadderPrintTexts::AddCoil(const CLADProgram& p, int family, int n) {
  // HasRecord comes before Record, so a coil number outside the table adds no entry and counts 0.
  const auto add = [&](auto& table, auto build) {
    if (!table.HasRecord(n)) return 0;
    Insert(family, n, build(Rec(table.Record(n))));
    return 1;
  };
  switch (family) {
    case kAS: return add(p.m_asParams, [n](const Rec& r) { return ArithmeticEntry("AS", n, r); });
    case kMD: return add(p.m_mdParams, [n](const Rec& r) { return ArithmeticEntry("MD", n, r); });
    case kS: return add(p.m_shiftParams, [n](const Rec& r) { return ShiftEntry(n, r); });
    case kPI: return add(p.m_pidParams, [n](const Rec& r) { return PidEntry(n, r); });
    case kMX: return add(p.m_mxParams, [n](const Rec& r) { return MuxEntry(n, r); });
    case kMV: return add(p.m_mvParams, [n](const Rec& r) { return MoveEntry(n, r); });
    case kCV: return add(p.m_cvParams, [n](const Rec& r) { return ConvertEntry(n, r); });
    case kDR: return add(p.m_drParams, [n](const Rec& r) { return RegisterEntry(n, r); });
    case kMU: return add(p.m_muParams, [n](const Rec& r) { return ModbusEntry(n, r); });
    case kR: return add(p.m_rtcParams, [n](const Rec& r) { return ClockEntry(n, r); });
    case kG: return add(p.m_compareParams, [n](const Rec& r) { return CompareEntry(n, r); });
    case kH: return add(p.m_hmiParams, [n](const Rec& r) { return HmiEntry(n, r); });
    case kF: return add(p.m_filterParams, [n](const Rec& r) { return FilterEntry(n, r); });
    case kC: {
      // Indexes the table's bytes directly; it is called inside the builder, hence only after
      // HasRecord has accepted the number.
      const auto extra = [&p](int number) {
        return p.m_counterParams.bytes[CounterIntervalThirdAt(number)];
      };
      return add(p.m_counterParams, [n, &extra](const Rec& r) { return CounterEntry(n, r, extra(n)); });
    }
    case kAR: {
      if (!p.m_arParams.HasRecord(n)) return 0;
      // Each line is inserted behind the last one with the same number, so the three keep the
      // order RampEntries gave them.
      for (std::string& entry : RampEntries(n, Rec(p.m_arParams.Record(n)))) Insert(kAR, n, std::move(entry));
      return 1;
    }
    case kT: {
      if (!add(p.m_timerParams, [n](const Rec& r) { return TimerEntry(n, r); })) return 0;
      // Flash mode 3 runs as a pair with the next timer; the last timer has none.
      if (p.m_timerParams.Mode(n) != 7 || !p.m_timerParams.HasRecord(n + 1)) return 1;
      // The partner is formatted from its own record, and the return value of 2 counts both
      // timers.
      Insert(kT, n + 1, TimerEntry(n + 1, Rec(p.m_timerParams.Record(n + 1))));
      return 2;
    }
    default: return 0;
  }
}

int LadderPrintTexts::BuildBlockPrintTexts(const CLADProgram& program) {
  Clear();
  const int bytesPerLine = program.m_bytesPerLine;
  // Any other line length leaves the lists empty, because the coil's position cannot be worked out
  // from it.
  if (bytesPerLine != kBytesPerLine3 && bytesPerLine != kBytesPerLine5) return 0;
  const int lines = bytesPerLine == kBytesPerLine5 ? kLines5 : kLines3;
  int count = 0;
  for (int line = 0; line < lines; ++line) {
    // The coil is the last cell of a line, found by stepping back one cell from the start of the
    // next line.
    const std::size_t coil = static_cast<std::size_t>((line + 1) * bytesPerLine - kCellBytes);
    // The grid can hold fewer lines than the capacity, and reading stops at the first coil cell
    // that does not fit.
    if (coil + kCellBytes > program.m_grid.size()) break;
    const int family = FamilyOf(program.m_grid[coil], program.m_grid[coil + 1]);
    if (family == 0) continue;
    const int high = HexDigitValue(static_cast<char>(program.m_grid[coil + 2]));
    const int low = HexDigitValue(static_cast<char>(program.m_grid[coil + 3]));
    // A coil whose number is not two hex digits is passed over; '1' and 'A' give 26.
    if (high < 0 || low < 0) continue;
    count += AddCoil(program, family, high * 16 + low);
  }
  return count;
}

}  // namespace qm
