/*
 * Converts between a list entry with its number and the three bytes a record stores, in the older
 * and the newer encoding, and builds and reads BCD constants. The functions keep no state; they
 * share the kKinds table, whose positions are the entry numbers. Encoders clamp the number to one
 * byte and return three zero bytes for an entry they cannot write, which reads back as the
 * constant 0. Decoders return entry -1 for an unknown kind, so that a page can tell it from a
 * constant.
 */
#include "PresetSource.h"

#include <core/model/ElementTypes.h>
#include <core/model/ParamDecode.h>

#include <algorithm>
#include <cstdlib>

namespace qm {

namespace {

// One list entry. Its position in kKinds is the entry number from which both encodings compute
// their codes, so moving a row would change the meaning of stored records and break the index
// constants below the table.
struct Kind {
  std::string_view name;
  int highest;
  int elemType;           ///< the element type code the parameter decoder names
  std::string_view range; ///< what a reference of the kind reads ("" for DR: by sign mode)
};

// clang-format off
constexpr std::array<Kind, PresetSource::kItemsAll> kKinds = {{
    {"N",  0,    0,             "(-32768~32767)"},
    {"V",  8,    ElemType::V,   "(0~999)"},
    {"A",  8,    ElemType::A,   "(0~999)"},
    {"T",  31,   ElemType::T,   "(0~9999)"},
    {"C",  31,   ElemType::C,   "(0~999999)"},
    {"AT", 4,    ElemType::AT,  "(0~6000)"},
    {"AQ", 4,    ElemType::AQ,  "(0~1000)"},
    {"DR", 0xF0, ElemType::DR,  ""},
    {"AS", 31,   ElemType::AS,  "(-32768~32767)"},
    {"MD", 31,   ElemType::MD,  "(-32768~32767)"},
    {"PI", 15,   ElemType::PI,  "(-32768~32767)"},
    {"MX", 15,   ElemType::MX,  "(-32768~32767)"},
    {"AR", 15,   ElemType::AR,  "(0~32767)"},
    {"NI", 31,   ElemType::NI,  "(0~999)"},
    {"NQ", 15,   ElemType::NQ,  "(0~999)"},
    {"F",  31,   ElemType::F,   "(0~9999)"},
    {"CV", 15,   ElemType::CV,  "(-32768~32767)"},
}};
// clang-format on

constexpr int kV = 1;
constexpr int kA = 2;
constexpr int kT = 3;
constexpr int kC = 4;
constexpr int kAT = 5;
constexpr int kAQ = 6;
constexpr int kDR = 7;
constexpr int kF = 15;
constexpr int kCV = 16;
constexpr int kNegativeNibble = 1;
// References A1 to A8 take the bytes A1 to A8, which leaves A0 free to announce a kind code in the
// second byte.
constexpr std::uint8_t kKindCode = 0xA0;
// Entry 15 plus 1 no longer fits the high nibble, so F and CV get first bytes of their own beside
// F0, which is NQ.
constexpr std::uint8_t kNewerF = 0xF1;
constexpr std::uint8_t kNewerCV = 0xF2;
/// Elements a one-byte T or C reference reaches in its first nibble range.
constexpr int kLowBank = 16;

bool ValidItem(int item) noexcept { return item >= 0 && item < PresetSource::kItemsAll; }

std::uint8_t Byte(int v) noexcept { return static_cast<std::uint8_t>(v & 0xFF); }

}  // namespace

std::string_view PresetSource::Name(int item) noexcept {
  return ValidItem(item) ? kKinds[static_cast<std::size_t>(item)].name : std::string_view();
}

HexNumberField::Range PresetSource::NumberRange(int item) noexcept {
  if (!ValidItem(item)) return {};
  return {kKinds[static_cast<std::size_t>(item)].highest, item == kDR};
}

PresetBytes PresetSource::EncodeOlder(SourceRef ref) noexcept {
  const int n = std::clamp(ref.number, 0, 0xFF);
  const int low = n & 0x0F;
  switch (ref.item) {
    case kV: return {Byte(0xD0 + low), 0, 0};
    case kA: return {Byte(0xA0 + low), 0, 0};
    // Numbers from 16 on move to the second bank: T20 is stored as E4, while T5 is B5.
    case kT: return {Byte(n < kLowBank ? 0xB0 + n : 0xE0 + ((n - kLowBank) & 0x0F)), 0, 0};
    case kC: return {Byte(n < kLowBank ? 0xC0 + n : 0xF0 + ((n - kLowBank) & 0x0F)), 0, 0};
    default:
      if (ref.item < kFirstKindItem || !ValidItem(ref.item)) return {0, 0, 0};
      // Kind codes count from AT, so DR, entry 7, is written as A0 03 and its number.
      return {kKindCode, Byte(ref.item - kFirstKindItem + 1), Byte(n)};
  }
}

std::optional<SourceRef> PresetSource::DecodeOlder(const PresetBytes& bytes) noexcept {
  const int b0 = bytes[0];
  if (b0 < kKindCode) return std::nullopt;
  if (b0 == kKindCode) {
    const int item = bytes[1] + kFirstKindItem - 1;
    // Code 0 would compute to entry 4, which is C and valid, so it needs its own test. Code 12
    // still gives CV, and 13 is past the table.
    return SourceRef{ValidItem(item) && bytes[1] != 0 ? item : -1, bytes[2]};
  }
  const int low = b0 & 0x0F;
  switch (b0 >> 4) {
    case 0xA: return SourceRef{kA, low};
    case 0xB: return SourceRef{kT, low};
    case 0xC: return SourceRef{kC, low};
    case 0xD: return SourceRef{kV, low};
    case 0xE: return SourceRef{kT, low + kLowBank};
    // Only F is left here, as first bytes up to A0 were dealt with above.
    default: return SourceRef{kC, low + kLowBank};
  }
}

PresetBytes PresetSource::EncodeNewer(SourceRef ref) noexcept {
  const auto n = Byte(std::clamp(ref.number, 0, 0xFF));
  if (ref.item == kF) return {kNewerF, n, 0};
  if (ref.item == kCV) return {kNewerCV, n, 0};
  if (ref.item <= 0 || !ValidItem(ref.item)) return {0, 0, 0};
  return {Byte((ref.item + 1) << 4), n, 0};
}

// Reverses the shift in EncodeNewer: 80 gives 7, DR. A first byte of 10 gives 0, a reference that
// reads as N, and anything below gives -1.
int PresetSource::NewerItem(std::uint8_t first) noexcept {
  if (first == kNewerF) return kF;
  if (first == kNewerCV) return kCV;
  if (first >> 4 == 0xF && (first & 0x0F) != 0) return -1;  // F3 and beyond name nothing
  return std::max((first >> 4) - 1, -1);
}

// 12345 becomes 01 23 45. The clamp keeps the leading digit within its nibble, so it cannot run
// into the high nibble.
PresetBytes PresetSource::Constant(int digits, int highNibble) noexcept {
  const int v = std::clamp(digits, 0, 99999);
  return {Byte((highNibble << 4) | (v / 10000)), Byte(((v / 1000 % 10) << 4) | (v / 100 % 10)),
          Byte(((v / 10 % 10) << 4) | (v % 10))};
}

// The high nibble of the first byte is left out, so the constant -5 reads "00005" and a caller
// showing signed values must add the sign.
std::string PresetSource::ConstantDigits(const PresetBytes& bytes) {
  const auto digit = [](int v) { return static_cast<char>('0' + std::min(v, 9)); };
  return {digit(bytes[0] & 0x0F), digit(bytes[1] >> 4), digit(bytes[1] & 0x0F), digit(bytes[2] >> 4),
          digit(bytes[2] & 0x0F)};
}

PresetBytes PresetSource::SignedConstant(int value) noexcept {
  return Constant(std::abs(value), value < 0 ? kNegativeNibble : 0);
}

PresetSource::Operand PresetSource::DecodeOperand(const PresetBytes& bytes) noexcept {
  const std::uint8_t first = bytes[0];
  // F3 and above name no kind the lists hold.
  if (first > kNewerCV) return {false, 0, {-1, bytes[1]}};
  int value = 0;
  const int type = DecodeParamWithKind(ParamBytes(bytes), value, kParamNewer);
  if (type == 0 || type == -1) return {true, value, {}};
  // The search skips N, which is no reference kind. A type missing from the table gives -1 but
  // keeps the decoded number.
  const auto it = std::find_if(kKinds.begin() + 1, kKinds.end(), [type](const Kind& k) { return k.elemType == type; });
  return {false, 0, {it == kKinds.end() ? -1 : static_cast<int>(it - kKinds.begin()), value}};
}

std::string PresetSource::RangeTextOfKind(int item, bool signedRegisters) {
  if (!ValidItem(item)) return {};
  if (item == kDR) return signedRegisters ? "(-32768~32767)" : "(0~65535)";
  return std::string(kKinds[static_cast<std::size_t>(item)].range);
}

// The range popup wins when both are flagged. Channels count from 0 and are clamped, not refused:
// with the range popup, channel 2 gives A3, DR EA or DR E6 for choices 1 to 3. With the unit
// popup, channel 3 gives AT4 or DR CD, and for unit kind 2 AQ4 or DR D7.
std::optional<SourceRef> PresetSource::FromHint(const HintChoice& hint) noexcept {
  constexpr int kAnalogChannels = 8;
  constexpr int kUnitChannels = 4;
  if (hint.rangeShown) {
    const int k = std::clamp(hint.channel, 0, kAnalogChannels - 1);
    switch (hint.choice) {
      case 1: return SourceRef{kA, k + 1};
      case 2: return SourceRef{kDR, 0xE8 + k};
      case 3: return SourceRef{kDR, 0xE4 + k};
      default: return std::nullopt;
    }
  }
  if (!hint.unitShown) return std::nullopt;
  const int k = std::clamp(hint.channel, 0, kUnitChannels - 1);
  const bool at = hint.unitKind != 2;
  switch (hint.choice) {
    case 1: return SourceRef{at ? kAT : kAQ, k + 1};
    case 2: return SourceRef{kDR, (at ? 0xCA : 0xD4) + k};
    default: return std::nullopt;
  }
}

}  // namespace qm
