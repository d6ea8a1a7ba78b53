#include "ParameterWrite.h"

#include <core/model/OperandCodes.h>
#include <core/model/ViewDigits.h>

#include <cstdio>

namespace qm {

namespace {

constexpr std::size_t kRecordBytes = 10;
constexpr int kTimerIndex = 51;
constexpr int kCounterIndex = 53;
constexpr int kCounterPairIndex = 55;
constexpr int kClockIndex = 56;
constexpr int kClockDateIndex = 57;
constexpr int kCompareIndex = 58;
constexpr int kSlotCodeByte = 0xF0;  ///< a comparator operand's high byte from here names a kind
constexpr std::uint8_t kTwoLetterReference = 0xA0;  ///< then the kind code and the number

char NumberChar(int number) noexcept {
  return static_cast<char>(number <= 9 ? '0' + number : 'A' + number - 10);
}

char HexChar(int nibble) noexcept { return "0123456789ABCDEF"[nibble & 0x0F]; }

std::string WriteHex2(int byte) { return {HexChar(byte >> 4), HexChar(byte)}; }

/// A decimal field of a width: '0's, the number right-aligned over them.
std::string Decimal(long value, std::size_t width) {
  char digits[24];
  std::snprintf(digits, sizeof digits, "%ld", value);
  std::string field(width, '0');
  const std::string text = digits;
  if (text.size() >= width) return text.substr(text.size() - width);
  return field.replace(width - text.size(), text.size(), text);
}

/// A value field whose first byte may name a reference (high nibble 10..13:
/// A, T, C, V, or letters given); none for 14 and 15 (T and C 16..31) and for
/// a two-letter kind (AT .. NQ), which the frame has no form for: sent as
/// "A00" it would leave the relay with another value than the program.
std::optional<std::string> ValueField(std::uint8_t first, long constant, std::size_t width,
                                      const char* letters = "ATCV") {
  const int high = first >> 4;
  if (high >= 14 || first == kTwoLetterReference) return std::nullopt;
  if (high < 10) return Decimal(constant, width);
  std::string field = {letters[high - 10], '0', HexChar(first)};
  field.resize(width, ' ');
  return field;
}

/// A comparator operand of three characters (high byte, low byte of its code):
/// unset the default input, a one-letter kind with a number below 256 as
/// letter and two hex digits; none for a constant or a two-letter kind.
std::optional<std::string> CompareOperand(std::uint8_t high, std::uint8_t low, const char* unset) {
  if (high == 0 && low == 0) return std::string(unset);
  if (high < kSlotCodeByte) return std::nullopt;
  const std::string name = OperandNameFromTypeIndex(high & 0x0F, low, 0);
  const bool oneLetter = name.size() == 4 && name[3] == '0' && name[0] >= 'A' && name[0] <= 'Z' &&
                         (name[1] < 'A' || name[1] > 'Z');
  if (!oneLetter) return std::nullopt;
  return name.substr(0, 3);
}

int Bcd(std::uint8_t byte) noexcept { return BcdToDecimal(byte); }

}  // namespace

std::optional<ParameterWriteRequest> BuildParameterWrite(char letter, int number, std::span<const std::uint8_t> record) {
  if (number < 1 || number > 31 || record.size() < kRecordBytes) return std::nullopt;
  const auto b = [&](std::size_t i) { return record[i]; };
  std::string text = std::string("PW") + letter + '0' + NumberChar(number);
  const int mode = b(1) >> 4;
  const auto join = [&](std::initializer_list<std::optional<std::string>> fields, int index)
      -> std::optional<ParameterWriteRequest> {
    for (const auto& field : fields) {
      if (!field) return std::nullopt;
      text += *field;
    }
    return ParameterWriteRequest{text, index};
  };
  switch (letter) {
    case 'T': return join({ValueField(b(2), Bcd(b(2)) * 100L + Bcd(b(3)), 5)}, kTimerIndex);
    case 'C':
      if (mode < 8) {
        return join({ValueField(b(2), Bcd(b(2)) * 10000L + Bcd(b(3)) * 100L + Bcd(b(8)), 6)}, kCounterIndex);
      }
      return join({ValueField(b(8), Bcd(b(8)) * 100L + Bcd(b(9)), 5),
                   ValueField(b(2), Bcd(b(2)) * 10000L + Bcd(b(3)) * 100L + Bcd(b(6)), 6),
                   ValueField(b(4), Bcd(b(4)) * 10000L + Bcd(b(5)) * 100L + Bcd(b(7)), 6)},
                  kCounterPairIndex);
    case 'G': {
      // The compare value: a constant below 0xA0, a two-letter kind's reference at
      // 0xA0 (no form in the frame), else a reference whose letter for 13 is 'D'.
      std::optional<std::string> value;
      if (b(2) < kTwoLetterReference) value = Decimal(Bcd(b(2)) * 100L + Bcd(b(3)), 4);
      else value = ValueField(b(2), 0, 4, "ATCD");
      return join({CompareOperand(b(6), b(4), "A01"), CompareOperand(b(7), b(5), "A02"), value}, kCompareIndex);
    }
    case 'R':
      switch (mode) {
        case 1:
        case 2:
          return join({std::string{static_cast<char>('0' + b(2) % 7), static_cast<char>('0' + b(3) % 7)} + WriteHex2(b(4)) +
                       WriteHex2(b(5)) + WriteHex2(b(6)) + WriteHex2(b(7))},
                      kClockIndex);
        case 3: return join({WriteHex2(b(2)) + WriteHex2(b(3)) + WriteHex2(b(4)) + WriteHex2(b(5)) + WriteHex2(b(6)) + WriteHex2(b(7))}, kClockDateIndex);
        case 4:
          return join({std::string{'0', static_cast<char>('0' + b(3) % 7)} + WriteHex2(b(4)) + WriteHex2(b(5)) + "00" + WriteHex2(b(7))},
                      kClockIndex);
        default: return std::nullopt;
      }
    default: return std::nullopt;
  }
}

}  // namespace qm
