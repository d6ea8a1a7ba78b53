#include "CLG.h"

namespace qm {

namespace {

int DigitValue(char c) noexcept {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 99;
}

/// Up to `count` characters of the text from `from` read in the base, stopping at
/// the first character that is no digit of it or at the text's end.
int ReadNumber(std::string_view text, std::size_t from, std::size_t count, int base) noexcept {
  int value = 0;
  for (std::size_t i = from; i < text.size() && i < from + count; ++i) {
    const int digit = DigitValue(text[i]);
    if (digit >= base) break;
    value = value * base + digit;
  }
  return value;
}

}  // namespace

CLG::CLG() { m_nType = kType; }

CLG::~CLG() = default;

int CLG::DecodeSourceRef(std::string_view text, int* number) noexcept {
  if (text.empty() || text[0] != '1') return 0;
  const char letter = text.size() > 1 ? text[1] : '\0';
  const char second = text.size() > 2 ? text[2] : '\0';
  int kind = 0;
  std::size_t from = 2;
  int base = 16;
  std::size_t digits = 2;
  if (letter == 'A' && (second == 'Q' || second == 'T')) {
    kind = second == 'Q' ? 4 : 3;
    from = 3;
  } else if (letter == 'A') {
    kind = 2;
  } else if (letter == 'B') {
    kind = 5;
    base = 10;
    digits = 3;
  } else if (letter == 'V') {
    kind = 1;
  }
  if (number != nullptr) *number = ReadNumber(text, from, digits, base);
  return kind;
}

void CLG::CopyParamsTo(CLG& to) const {
  to.m_nPreset = m_nPreset;
  to.m_nPresetType = m_nPresetType;
  to.m_nExtra1 = m_nExtra1;
  to.m_nExtra2 = m_nExtra2;
  to.m_nReserved = m_nReserved;  // stored with the block: undo and paste keep it
}

}  // namespace qm
