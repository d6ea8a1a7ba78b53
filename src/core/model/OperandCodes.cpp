#include "OperandCodes.h"

#include "Digits.h"
#include "ElementTypes.h"

#include <array>
#include <cstdio>
#include <string_view>

namespace qm {

namespace {

/// How a family is written as the three bytes of a type 1 parameter.
enum class AddressForm { Reference, Timer, Counter, Analog, V };

/// One operand family of the relay's four-character texts.
struct OperandFamily {
  std::string_view letters;  ///< one or two letters
  AddressForm form;
  int refKind;       ///< kind byte after 0xA0 (Reference form only)
  int slotBase;      ///< OperandSlotCode = slotBase + number
  int registerBase;  ///< OperandRegisterCode = registerBase + number
};

// Two-letter families first: the first match decides, so "AT" wins over "A"
// and "CV" over "C".
constexpr std::array<OperandFamily, 16> kFamilies = {{
    {"AT", AddressForm::Reference, 1, 6 * 256, 0x6000},
    {"AQ", AddressForm::Reference, 2, 7 * 256, 0x7000},
    {"DR", AddressForm::Reference, 3, 8 * 256, 0x8000},
    {"AS", AddressForm::Reference, 4, 9 * 256, 0x9000},
    {"MD", AddressForm::Reference, 5, 10 * 256, 0xA000},
    {"PI", AddressForm::Reference, 6, 11 * 256, 0xB000},
    {"MX", AddressForm::Reference, 7, 12 * 256, 0xC000},
    {"AR", AddressForm::Reference, 8, 13 * 256, 0xD000},
    {"NI", AddressForm::Reference, 9, 14 * 256, 0xE000},
    {"NQ", AddressForm::Reference, 10, 15 * 256, 0xF000},
    {"CV", AddressForm::Reference, 12, 0, 0xF200},
    {"F", AddressForm::Reference, 11, 256, 0xF100},
    {"T", AddressForm::Timer, 0, 1024, 0x4000},
    {"C", AddressForm::Counter, 0, 1280, 0x5000},
    {"A", AddressForm::Analog, 0, 768, 0x3000},
    {"V", AddressForm::V, 0, 512, 0x2000},
}};

struct RecognisedOperand {
  const OperandFamily* family = nullptr;  ///< none for an unrecognised text
  int number = 0;
};

/// Moves a right-aligned one-letter operand left and finds its family.
RecognisedOperand Recognise(std::span<char, 4> t) noexcept {
  if (t[0] == ' ') {
    t[0] = t[1];
    t[1] = t[2];
    t[2] = t[3];
  }
  for (const OperandFamily& f : kFamilies) {
    if (f.letters.size() == 2 && t[0] == f.letters[0] && t[1] == f.letters[1]) {
      return {&f, HexByteFromChars(t[2], t[3])};
    }
    if (f.letters.size() == 1 && t[0] == f.letters[0]) {
      return {&f, HexByteFromChars(t[1], t[2])};
    }
  }
  return {};
}

int ThreeBytes(int b0, int b1, int b2) noexcept { return b0 * 65536 + b1 * 256 + b2; }

/// Formats one operand text, printf style ("T%.2X0").
std::string Format(const char* pattern, int value) {
  char buf[16];
  std::snprintf(buf, sizeof buf, pattern, static_cast<unsigned>(value));
  return buf;
}

}  // namespace

int HexByteFromChars(char high, char low) noexcept {
  return HexDigitValue(high) * 16 + HexDigitValue(low);
}

int OperandAddressCode(std::span<char, 4> text) noexcept {
  const RecognisedOperand op = Recognise(text);
  const int n = op.number;
  if (op.family == nullptr) {
    return HexDigitValue(text[0]) * 1000 + HexDigitValue(text[1]) * 100 +
           HexDigitValue(text[2]) * 10 + HexDigitValue(text[3]);
  }
  switch (op.family->form) {
    case AddressForm::Reference: return ThreeBytes(0xA0, op.family->refKind, n);
    case AddressForm::Timer: return ThreeBytes(n < 16 ? 0xB0 + n : 0xE0 + n % 16, 0, 0);
    case AddressForm::Counter: return ThreeBytes(n < 16 ? 0xC0 + n : 0xF0 + n % 16, 0, 0);
    case AddressForm::Analog: return ThreeBytes(0xA0 + n, 0, 0);
    case AddressForm::V: return ThreeBytes(0xD0 + n, 0, 0);
  }
  return 0;
}

int OperandSlotCode(std::span<char, 4> text) noexcept {
  const RecognisedOperand op = Recognise(text);
  return op.family ? op.family->slotBase + op.number : -1;
}

int OperandRegisterCode(std::span<char, 4> text) noexcept {
  const RecognisedOperand op = Recognise(text);
  return op.family ? op.family->registerBase + op.number : -1;
}

std::string OperandNameFromCode(int p0, int p1, int p2) {
  const int nibble = p0 & 0x0F;
  if (p0 >= 0xA1 && p0 <= 0xAF) return Format("A0%X0", nibble);
  if (p0 >= 0xB1 && p0 <= 0xBF) return Format("T0%X0", nibble);
  if (p0 >= 0xE0 && p0 <= 0xEF) return Format("T1%X0", nibble);
  if (p0 >= 0xC1 && p0 <= 0xCF) return Format("C0%X0", nibble);
  if (p0 >= 0xF0 && p0 <= 0xFF) return Format("C1%X0", nibble);
  if (p0 >= 0xD1 && p0 <= 0xDF) return Format("V0%X0", nibble);
  if (p0 != 0xA0) return "0000";
  static constexpr std::array<const char*, 13> kByKind = {
      nullptr,  "AT%.2X", "AQ%.2X", "DR%.2X", "AS%.2X", "MD%.2X", "PI%.2X",
      "MX%.2X", "AR%.2X", "NI%.2X", "NQ%.2X", "F%.2X0", "CV%.2X"};
  if (p1 < 1 || p1 >= static_cast<int>(kByKind.size())) return "0000";
  return Format(kByKind[p1], p2);
}

std::string OperandNameFromTypeIndex(int kind, int number, int third) {
  static constexpr std::array<const char*, 15> kByKind = {
      "CV%.2X", "F%.2X0", "V%.2X0", "A%.2X0", "T%.2X0", "C%.2X0", "AT%.2X", "AQ%.2X",
      "DR%.2X", "AS%.2X", "MD%.2X", "PI%.2X", "MX%.2X", "AR%.2X", "NI%.2X"};
  if (kind >= 0 && kind < static_cast<int>(kByKind.size())) return Format(kByKind[kind], number);
  if (kind == 15) {
    if (third == 0xF1) return Format("F%.2X0", number);
    if (third == 0xF2) return Format("CV%.2X", number);
    return Format("NQ%.2X", number);
  }
  return "0000";
}

namespace {

/// The operand of a network I/O entry as a relay carries it: its element
/// type and its letters (a one-letter operand is written "M%.2X0" and comes
/// back right-aligned, " M03"; a two-letter one is "DR%.2X" both ways).
struct NetOperandKind {
  int type;
  std::string_view letters;
  const char* pattern;
};

constexpr std::array<NetOperandKind, 14> kNetOperandKinds = {{
    {ElemType::I, "I", "I%.2X0"},    {ElemType::X, "X", "X%.2X0"},    {ElemType::Q, "Q", "Q%.2X0"},
    {ElemType::Y, "Y", "Y%.2X0"},    {ElemType::M, "M", "M%.2X0"},    {ElemType::T, "T", "T%.2X0"},
    {ElemType::C, "C", "C%.2X0"},    {ElemType::N, "N", "N%.2X0"},    {ElemType::V, "V", "V%.2X0"},
    {ElemType::A, "A", "A%.2X0"},    {ElemType::AT, "AT", "AT%.2X"},  {ElemType::AQ, "AQ", "AQ%.2X"},
    {ElemType::DR, "DR", "DR%.2X"},  {ElemType::LG, "LG", "LG%.2X"},
}};

}  // namespace

std::string FormatOperandCode(int elemType, int number) {
  for (const NetOperandKind& k : kNetOperandKinds) {
    if (k.type == elemType) return Format(k.pattern, number);
  }
  return "0000";
}

int OperandKindFromLetters(char c0, char c1) noexcept {
  // Every kind a write names comes back as that kind; letters no write sends
  // read as a marker (right-aligned) or a timer.
  const bool oneLetter = c0 == ' ';
  for (const NetOperandKind& k : kNetOperandKinds) {
    const bool same = oneLetter ? k.letters.size() == 1 && k.letters[0] == c1
                                : k.letters.size() == 2 && k.letters[0] == c0 && k.letters[1] == c1;
    if (same) return k.type;
  }
  return oneLetter ? ElemType::M : ElemType::T;
}

}  // namespace qm
