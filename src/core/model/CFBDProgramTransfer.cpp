// Input fields of the transfer frames: which source of a block's input goes
// where in a block record or table entry, and the operand texts they carry.

#include "CFBDProgram.h"
#include "FbdInputFields.h"

#include "CAnalogCompare.h"
#include "CCounter.h"
#include "CDR.h"
#include "CPinRecord.h"
#include "CTimer.h"
#include "Digits.h"
#include "OperandCodes.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace qm {
namespace {

/// How an input field writes its source text.
enum class FieldKind { ShortBlank, ShortKept, CounterShort, Whole, Padded, Filter };

/// One input's field: the text position, for an analog field its marker and
/// the positions blanked before the text.
struct InputField {
  int pos = -1;  ///< -1: the input has no field
  FieldKind kind = FieldKind::Whole;
  // Stays -1 for a digital field; FillInputFields tells the two sorts apart by it.
  int marker = -1;
  int blankFrom = 0;
  // Both ends are included, so the default of 0 to -1 blanks nothing.
  int blankTo = -1;
  bool counterI = false;  ///< 'I' is written at the field start first
};

InputField Digital(int pos, FieldKind kind) { return InputField{pos, kind}; }

InputField Analog(int marker, FieldKind kind, int blankFrom = 0, int blankTo = -1) {
  // The text begins just after the marker: marker 26 puts it at 27.
  return InputField{marker + 1, kind, marker, blankFrom, blankTo};
}

/// Input k of a list of digital fields (k from 1).
InputField Nth(std::initializer_list<int> positions, int k, FieldKind kind) {
  if (k < 1 || k > static_cast<int>(positions.size())) return {};
  return Digital(*(positions.begin() + (k - 1)), kind);
}

/// Input k of the value-group blocks: digital inputs first, then analog fields
/// whose marker positions are listed.
InputField Grouped(std::initializer_list<int> digital, std::initializer_list<int> markers, int k) {
  const int d = static_cast<int>(digital.size());
  if (k >= 1 && k <= d) return Digital(*(digital.begin() + (k - 1)), FieldKind::Whole);
  // Analog inputs are counted on from the digital ones. With three digital inputs and markers {28,
  // 35, 42, 49}, input 5 is the second analog one: marker 35, text from 36.
  const int a = k - d;
  if (a < 1 || a > static_cast<int>(markers.size())) return {};
  return Analog(*(markers.begin() + (a - 1)), FieldKind::Whole);
}

InputField TimerField(int mode, int k) {
  constexpr FieldKind K = FieldKind::ShortKept;
  switch (mode) {
  case 0: case 4: case 7:
    // Input 2 has its marker at 26 and text from 27. Positions 29 and 30 are blanked first because
    // ShortKept leaves what a short text does not reach.
    return k == 1 ? Digital(15, K) : k == 2 ? Analog(26, K, 29, 30) : InputField{};
  case 6:
    return k == 1 ? Digital(15, K) : k == 2 ? Analog(22, K, 25, 26) : k == 3 ? Analog(30, K, 33, 34) : InputField{};
  case 8:
    return k == 4 ? Analog(22, K, 25, 26) : Nth({15, 27, 31}, k, K);
  default:
    return k == 3 ? Analog(26, K, 29, 30) : Nth({15, 22}, k, K);
  }
}

InputField CounterField(int mode, int k) {
  constexpr FieldKind K = FieldKind::CounterShort;
  // m is one above the stored mode, so 7 and 8 below mean modes 6 and 7, and 10 means mode 9.
  const int m = mode + 1;
  switch (k) {
  case 1: {
    if (m != 7 && m != 8) return Digital(15, K);
    // In modes 6 and 7 input 1 moves to 21 and input 2 takes 15, the reverse of the other modes
    // except mode 9, where input 2 goes to 25.
    InputField f = Digital(21, K);
    f.counterI = true;
    return f;
  }
  case 2: return Digital(m == 7 || m == 8 ? 15 : m == 10 ? 25 : 21, K);
  case 3:
    if (m == 8) return Analog(25, K);
    if (m == 10) return Analog(29, K, 33, 35);
    return Digital(25, K);
  case 4: return m == 8 ? Analog(30, K, 34, 36) : Analog(29, K, 33, 35);
  case 5: return Analog(37, K, 41, 43);
  default: return {};
  }
}

InputField CompareField(int mode, int k) {
  constexpr FieldKind K = FieldKind::ShortBlank;
  switch (k) {
  case 1: return Digital(15, FieldKind::Whole);
  case 2: return Analog(22, K);
  case 3: {
    // In these modes input 3 uses the same place as input 4, marker 32, so only one of the two
    // should be connected.
    const bool late = mode == 3 || mode == 4 || mode == 6 || mode == 7 || mode == 8;
    return Analog(late ? 32 : 27, K);
  }
  case 4: return Analog(32, K);
  default: return {};
  }
}

int ModeOf(const CItemBase* block) {
  switch (block->m_nType) {
  // The casts are unchecked: m_nType must match the object's class, and block must not be null.
  // Callers test for null first.
  case 20: return static_cast<const CTimer*>(block)->m_nMode;
  case 21: return static_cast<const CCounter*>(block)->m_nMode;
  case 23: return static_cast<const CAnalogCompare*>(block)->m_nMode;
  default: return 0;
  }
}

/// The field of input k for a command index (see the transfer frames' layouts).
InputField FieldFor(int index, const CItemBase* block, int k) {
  constexpr FieldKind W = FieldKind::Whole;
  // Positions are offsets into the frame passed to FillInputFields. An unknown index or input
  // number gives pos -1, and that input is then skipped. The block matters only for 224, 226 and
  // 229, whose layouts depend on the mode.
  switch (index) {
  case 221: return Nth({13, 17, 21}, k, FieldKind::ShortBlank);
  case 281: return Nth({13, 17, 21, 25}, k, FieldKind::ShortBlank);
  case 224: return TimerField(ModeOf(block), k);
  case 226: return CounterField(ModeOf(block), k);
  case 228: return Digital(15, FieldKind::ShortKept);
  case 229: return CompareField(ModeOf(block), k);
  case 230: return Grouped({15}, {19, 26, 33}, k);
  case 231: return Grouped({15}, {20, 27, 34, 40, 46, 52}, k);
  case 232: return Grouped({15, 20, 24}, {28, 35, 42, 49}, k);
  case 233: return Grouped({15, 20, 24}, {28, 35, 42, 49, 55, 61, 67}, k);
  case 234: return Grouped({15}, {19}, k);
  case 327: return Grouped({15}, {19, 26, 33, 40, 47}, k);
  case 299:
    if (k == 1) return Digital(15, FieldKind::Filter);
    if (k == 2) return Analog(22, W, 26, 26);
    return k == 3 ? Analog(27, W, 31, 31) : InputField{};
  case 279: return Digital(15, W);
  case 262: return Analog(13, W, 14, 19);
  case 222: case 236: case 238: case 329: return Digital(10, FieldKind::Padded);
  case 237: return Nth({10, 17, 21, 25}, k, W);
  case 239: return Nth({10, 14}, k, W);
  default: return {};
  }
}

/// The kind an analog field writes its text with, by command index.
FieldKind AnalogKind(int index) {
  // Must agree with the kinds set in TimerField, CounterField and CompareField, because analog
  // text is written with this kind and not with the field's own.
  switch (index) {
  case 224: return FieldKind::ShortKept;
  case 226: return FieldKind::CounterShort;
  case 229: return FieldKind::ShortBlank;
  default: return FieldKind::Whole;
  }
}

void Put(std::span<std::uint8_t> f, int pos, char c) noexcept {
  // Positions outside the frame are dropped without notice, so a field that runs past the end is
  // cut short.
  if (pos >= 0 && static_cast<std::size_t>(pos) < f.size()) f[static_cast<std::size_t>(pos)] = static_cast<std::uint8_t>(c);
}

void PutText(std::span<std::uint8_t> f, int pos, std::string_view text) noexcept {
  for (std::size_t i = 0; i < text.size(); ++i) Put(f, pos + static_cast<int>(i), text[i]);
}

bool StartsWith(const std::string& s, std::string_view prefix) {
  return s.compare(0, prefix.size(), prefix) == 0;
}

/// High and Low constants: three letters, the fourth position kept.
bool PutHighLow(std::span<std::uint8_t> f, const std::string& s, int p) noexcept {
  if (StartsWith(s, "High")) return PutText(f, p, "HHH"), true;
  if (StartsWith(s, "Low")) return PutText(f, p, "LLL"), true;
  return false;
}

void WriteShort(std::span<std::uint8_t> f, const std::string& s, int p, bool blankFourth) {
  // A text under three characters leaves the rest of the first three positions as they were. Only
  // the fourth is blanked, and only on request.
  PutText(f, p, std::string_view(s).substr(0, 3));
  if (s.size() > 3) Put(f, p + 3, s[3]);
  else if (blankFourth) Put(f, p + 3, ' ');
}

void WriteField(std::span<std::uint8_t> f, std::string s, int p, FieldKind kind) {
  // Constants come first so that no kind can shorten or pad them.
  if (PutHighLow(f, s, p)) return;
  switch (kind) {
  case FieldKind::ShortBlank: WriteShort(f, s, p, true); break;
  case FieldKind::ShortKept: WriteShort(f, s, p, false); break;
  case FieldKind::CounterShort:
    if (StartsWith(s, "HS")) {
      if (s.size() >= 2) {
        // Only the last two characters are written and position p is kept, so with counterI set
        // "HS03" gives "I03".
        Put(f, p + 1, s[s.size() - 2]);
        Put(f, p + 2, s[s.size() - 1]);
      }
    } else {
      WriteShort(f, s, p, false);
    }
    break;
  case FieldKind::Whole: PutText(f, p, s); break;
  case FieldKind::Padded:
    // Longer texts are cut as well as short ones filled: "I1" becomes "I1" with two spaces.
    s.resize(4, ' ');
    PutText(f, p, s);
    break;
  case FieldKind::Filter:
    // The relay's filter field has three characters: a function block keeps
    // its letter and its last two digits.
    if (s.size() > 1 && s[0] == 'B') s.erase(1, 1);
    PutText(f, p, std::string_view(s).substr(0, 3));
    break;
  }
}

std::string LastTwo(const std::string& s) { return s.size() >= 2 ? s.substr(s.size() - 2) : s; }

std::string Hex2(int value) {
  char text[8];
  // Only the low byte is written: 10 gives "0A" and 300 gives "2C".
  std::snprintf(text, sizeof text, "%.2X", static_cast<unsigned>(value) & 0xFFu);
  return text;
}

int PinNumber(const CPinRecord& pin) { return LeadingNumber(pin.m_strPinNo, 10); }

/// The first block of the name in list order.
const CItemBase* FirstBlockNamed(const CItemList& blocks, const std::string& name) {
  // With repeated names this picks the first block, whereas BlockNamed picks the last.
  for (const auto& item : blocks.m_aItems) {
    if (item->m_strName == name) return item.get();
  }
  return nullptr;
}

}  // namespace

InputFieldPlace InputFieldOf(int index, const CItemBase* block, int k) {
  if (block == nullptr) return {};
  // Uses the same lookup as FillInputFields, so a caller asking for a place gets the one that is
  // written.
  const InputField field = FieldFor(index, block, k);
  return {field.pos, field.marker};
}

void CFBDProgram::FillInputFields(const CItemBase* block, const std::string& name,
                                  std::span<std::uint8_t> frame, int index) const {
  if (block == nullptr) return;
  // Pins are matched by name, while the layout comes from block and the analog text is looked up
  // by block->m_strName. Both must therefore mean the same block.
  for (const CPinRecord& pin : m_Pins.m_aPins) {
    if (pin.m_strOwner != name || pin.m_strSource.empty() || pin.m_bOutput != 0) continue;
    std::string s = pin.m_strSource;
    if (IsSplitPointName(s)) {
      const CItemBase* split = FirstBlockNamed(m_Blocks, s);
      // A split point has no meaning in the frame, so its label stands in for it.
      s = split != nullptr ? split->m_strLabel2 : std::string();
    }
    const int k = PinNumber(pin);
    const InputField field = FieldFor(index, block, k);
    if (field.pos < 0) continue;
    if (field.marker < 0) {
      // A two-timer's third output is named with a small 'b' in every field.
      const int from = m_Pins.FirstIndexOfId(pin.m_nSourceId);
      const CPinRecord* out = from >= 0 ? &m_Pins.m_aPins[static_cast<std::size_t>(from)] : nullptr;
      if (out != nullptr && out->m_strOwner == s && out->m_strPinNo == "2" && StartsWith(s, "B")) s[0] = 'b';
      // Written before the text because the "HS" case leaves this position alone; other texts
      // overwrite it.
      if (field.counterI) Put(frame, field.pos, 'I');
      WriteField(frame, s, field.pos, field.kind);
      continue;
    }
    // The marker is set for any input with a source, even if no text follows.
    Put(frame, field.marker, '1');
    for (int b = field.blankFrom; b <= field.blankTo; ++b) Put(frame, b, ' ');
    std::string text = InputSourceText(block, k);
    // Some source texts carry a leading space to fill four characters, such as " A01"; it is
    // dropped here. The answer for no source, a single space, becomes empty and nothing is
    // written.
    if (!text.empty() && text[0] == ' ') text.erase(0, 1);
    if (!text.empty()) WriteField(frame, text, field.pos, AnalogKind(index));
  }
}

std::string CFBDProgram::InputSourceText(const CItemBase* block, int k) const {
  const std::string none = " ";
  if (block == nullptr) return none;
  // The last argument asks for an input, since an output can have the same number.
  const int i = m_Pins.FindPin(block->m_strName, std::to_string(k), 0);
  if (i < 0) return none;
  const CPinRecord& input = m_Pins.m_aPins[static_cast<std::size_t>(i)];
  if (input.m_strSource.empty()) return none;
  const int s = m_Pins.FirstIndexOfId(input.m_nSourceId);
  if (s < 0) return none;
  const int w = PinNumber(m_Pins.m_aPins[static_cast<std::size_t>(s)]);
  const std::string& R = input.m_strSource;
  // The answer when the source block is not found or its type has no case below: a name starting
  // with B is kept, others give a single space.
  std::string r = StartsWith(R, "B") ? R : none;
  const CItemBase* source = FirstBlockNamed(m_Blocks, R);
  if (source == nullptr) return r;
  const int t = source->m_nType;
  // Timers are let through because their output 2 needs the small 'b' spelling. Blocks of other
  // types with a B name are written as named.
  if (t != 20 && StartsWith(R, "B")) return R;
  switch (t) {
  case 3: return " A" + LastTwo(R);
  case 20: return w == 2 && !r.empty() ? "b" + r.substr(1) : r;
  case 21: return " C" + Hex2(static_cast<const CCounter*>(source)->m_nCounterNo);
  case 33: return " V" + LastTwo(R);
  case 36: {
    const std::string& label = source->m_strLabel2;
    const bool long4 = StartsWith(label, "A") || StartsWith(label, "B");
    // Cuts the output part off the label: "B003/2" gives "B003". Names not starting with A or B
    // are taken as three characters.
    const std::string B = label.substr(0, long4 ? 4 : 3);
    const CItemBase* origin = FirstBlockNamed(m_Blocks, B);
    if (origin == nullptr) return B;
    // The label counts outputs from 1, so "B003/3" means output 2 and gives "b003", while "B003/2"
    // stays "B003".
    if (origin->m_nType == 20 && label.size() > 5 && label.back() - '0' - 1 == 2) return "b" + B.substr(1);
    if (origin->m_nType == 3) return " A" + LastTwo(B);
    if (origin->m_nType == 62) return "NI" + LastTwo(B);
    return B;
  }
  case 37: return "AT" + LastTwo(R);
  case 38: return "AQ" + LastTwo(R);
  case 39: return "DR" + Hex2(static_cast<const CDR*>(source)->m_nRegister);
  case 59: return " F" + LastTwo(R);
  case 62: return "NI" + LastTwo(R);
  case 63: return "NQ" + LastTwo(R);
  default: return r;
  }
}

void CFBDProgram::PutConstantField(std::span<std::uint8_t> frame, const std::string& text, int pos) noexcept {
  // The whole text must match here, not just its start as in PutHighLow; other texts leave the
  // frame untouched.
  if (text == "High") PutText(frame, pos, "HHH");
  else if (text == "Low") PutText(frame, pos, "LLL");
}

std::string CFBDProgram::OperandName(int kind, int number) {
  // The ladder's network tables write the same operand texts.
  return FormatOperandCode(kind, number);
}

int CFBDProgram::OperandNumber(const std::string& text) noexcept {
  // Block names are read as decimal after the letter, "B012" as 12. Other operands use their last
  // two characters as hexadecimal, so "DR1A" gives 26.
  if (StartsWith(text, "B")) return LeadingNumber(std::string_view(text).substr(1), 10);
  return LeadingNumber(LastTwo(text), 16);
}

}  // namespace qm
