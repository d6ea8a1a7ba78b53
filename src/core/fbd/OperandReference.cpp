/*
 * Converts an operand's kind and value to the text of its reference field and back, and checks
 * both. While typing, only the shape of the text is tested; at OK the text becomes a number, which
 * is then held against the range of its kind. Blocks are read and written in decimal, the channel
 * kinds in hexadecimal, and the constant kind passes the checks untested. There is no shared state
 * beyond the fixed kind list.
 */
#include "OperandReference.h"

#include <cstdio>
#include <string>

namespace qm {

namespace {

/// The highest value of a reference kind.
int Highest(int kind) noexcept {
  switch (kind) {
    case 1:
    case 2: return 8;
    case 3:
    case 4: return 4;
    case OperandReference::kBlock: return 499;
    default: return 0;
  }
}

// Knows only the capitals A to F, so callers raise the case of hexadecimal text first.
int DigitOf(char c, int base) noexcept {
  if (c >= '0' && c <= '9') return c - '0';
  if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

/// The value of a text in a base; -1 when a character is no digit.
long Read(std::string_view text, int base) noexcept {
  long value = 0;
  for (const char c : text) {
    const int digit = DigitOf(c, base);
    if (digit < 0) return -1;
    // Stops growing at 100000 so that a long text cannot overflow, while the remaining characters
    // are still checked: "1234567" ends as 123456, above every range.
    if (value < 100000) value = value * base + digit;
  }
  return value;
}

}  // namespace

const std::vector<std::string>& OperandReference::Kinds() {
  static const std::vector<std::string> kinds = {"N", "V", "A", "AT", "AQ", "B"};
  return kinds;
}

std::string OperandReference::KindName(int kind) {
  const auto& kinds = Kinds();
  return kind >= 0 && kind < static_cast<int>(kinds.size()) ? kinds[static_cast<std::size_t>(kind)] : std::string();
}

PresetRowView OperandReference::View(int kind, std::string valueText, std::string referenceText) {
  PresetRowView view;
  view.item = kind;
  view.kind = kind;
  view.constant = kind == kConstant;
  view.valueText = std::move(valueText);
  view.sourceText = std::move(referenceText);
  return view;
}

// An empty text passes, so the field can be cleared while typing.
bool OperandReference::IsTypedShape(int kind, std::string_view text) noexcept {
  if (kind <= kConstant || kind >= kKinds) return true;
  const bool block = kind == kBlock;
  if (text.size() > (block ? 3U : 2U)) return false;
  for (const char c : text) {
    const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    if (DigitOf(upper, block ? 10 : 16) < 0) return false;
  }
  return true;
}

// An empty text also counts as all zeros in this search, hence the extra test: for a channel it
// goes on to ReferenceValue, gives 0 and fails InRange, while "00" gives 1.
int OperandReference::TypedValue(int kind, std::string_view text) noexcept {
  const bool zeros = text.find_first_not_of('0') == std::string_view::npos;
  if (zeros && (!text.empty() || kind == kBlock)) return 1;
  return ReferenceValue(kind, text);
}

bool OperandReference::InRange(int kind, int value) noexcept {
  if (kind <= kConstant || kind >= kKinds) return true;
  return value >= 1 && value <= Highest(kind);
}

BlockDialogRefusal OperandReference::RangeRefusal(int kind, int field) {
  constexpr int kOutOfRange = 64995;  // "Out of range: enter a number from %s to %s."
  return BlockDialogRefusal{kOutOfRange, {ReferenceText(kind, 1), ReferenceText(kind, Highest(kind))}, field};
}

// The masks bound the length of the text: channel 12 shows as "0C", and a block value of 4096
// wraps to "000".
std::string OperandReference::ReferenceText(int kind, int value) {
  if (kind <= kConstant || kind >= kKinds) return {};
  char text[16];
  if (kind == kBlock) {
    std::snprintf(text, sizeof text, "%.3d", value & 0xFFF);
  } else {
    std::snprintf(text, sizeof text, "%.2X", static_cast<unsigned>(value) & 0xFFu);
  }
  return text;
}

// A block text has no length limit here, and an empty one gives 0; a channel text of more than two
// characters gives 0 too.
int OperandReference::ReferenceValue(int kind, std::string_view text) noexcept {
  if (kind == kBlock) {
    const long value = Read(text, 10);
    return value < 0 ? 0 : static_cast<int>(value);
  }
  if (text.empty() || text.size() > 2) return 0;
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  const long value = Read(upper, 16);
  return value < 0 ? 0 : static_cast<int>(value);
}

}  // namespace qm
