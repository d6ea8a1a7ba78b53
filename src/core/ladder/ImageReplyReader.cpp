/*
 * Decodes reply characters back into the byte forms that the frame writer encodes. The reads go
 * through At, so the decoders need no bounds checks of their own. ReplyHasLength is the separate
 * test to pass first, since a decoder cannot report a bad field.
 */
#include "ImageReplyReader.h"

#include <core/device/CDeviceProtocol.h>
#include <core/model/Digits.h>
#include <core/model/OperandCodes.h>
#include <core/model/PanelValues.h>

namespace qm {

namespace {

// STX, '#', two station digits and the tag; two sum digits and ETX
constexpr int kReplyEnvelopeBytes = 5 + 3;

}  // namespace

std::uint8_t ImageReplyReader::At(int pos) const noexcept {
  return pos >= 0 && static_cast<std::size_t>(pos) < m_reply.size() ? m_reply[static_cast<std::size_t>(pos)]
                                                                    : 0;
}

std::uint8_t ImageReplyReader::Bcd(int pos) const noexcept {
  // Takes the characters from ':' to '?' as 10..15, which undoes the writer's TwoDigits: "1:"
  // gives 1 x 16 + 10 = 0x1A.
  return LowByte(D(pos) * 16 + D(pos + 1));
}

std::uint8_t ImageReplyReader::HexPair(int pos) const noexcept {
  return LowByte(HexDigitValue(static_cast<char>(At(pos))) * 16 +
                 HexDigitValue(static_cast<char>(At(pos + 1))));
}

std::array<char, 4> ImageReplyReader::Four(int pos) const noexcept {
  return {static_cast<char>(At(pos)), static_cast<char>(At(pos + 1)), static_cast<char>(At(pos + 2)),
          static_cast<char>(At(pos + 3))};
}

std::string ImageReplyReader::TrimmedText(int pos, int count) const {
  std::string text;
  for (int i = 0; i < count; ++i) text += static_cast<char>(At(pos + i));
  return TrimTrailingBlanks(text);
}

void ImageReplyReader::Slot(int pos, int blankA, int blankB, std::uint8_t& letter, std::uint8_t& number,
                            bool zerosToo) const noexcept {
  // blankA and blankB are positions in the reply, not characters, and may lie apart from pos.
  const bool blanks = IsBlank(blankA) && IsBlank(blankB);
  const bool zeros = zerosToo && At(blankA) == '0' && At(blankB) == '0';
  if (blanks || zeros) {
    letter = 'L';
    number = 'o';
    return;
  }
  letter = At(pos);
  number = HexPair(pos + 1);
}

void ImageReplyReader::AddressReference(int pos, std::uint8_t& b0, std::uint8_t& b1,
                                        std::uint8_t& b2) const noexcept {
  std::array<char, 4> text = Four(pos);
  const int code = OperandAddressCode(text);
  // Splits a 24-bit code from the top byte down: 0xA01203 gives 0xA0, 0x12 and 0x03.
  b0 = LowByte(code / 65536);
  b1 = LowByte((code % 65536) / 256);
  b2 = LowByte(code % 256);
}

void ImageReplyReader::RegisterReference(int pos, std::span<std::uint8_t> value) const noexcept {
  std::array<char, 4> text = Four(pos);
  const int code = OperandRegisterCode(text);
  value[0] = LowByte(code / 256);
  value[1] = LowByte(code % 256);
  // The code fills only two bytes; clearing the third keeps an old constant's digits from staying
  // behind.
  value[2] = 0;
}

// Any first character but '0' means a reference whose name starts one place later. For a constant
// the minus sign becomes 0x10 in the first byte, beside the leading digit: "0-23456" gives 0x12
// 0x34 0x56. The span must have room for three bytes in both forms.
void ImageReplyReader::SignedValue(int pos, std::span<std::uint8_t> value, bool registerForm) const noexcept {
  if (At(pos) != '0') {
    RegisterReference(pos + 1, value);
    return;
  }
  const int digit = registerForm ? HexDigitValue(static_cast<char>(At(pos + 2))) : D(pos + 2);
  value[0] = LowByte(digit + (At(pos + 1) == '-' ? 0x10 : 0));
  value[1] = registerForm ? HexPair(pos + 3) : Bcd(pos + 3);
  value[2] = registerForm ? HexPair(pos + 5) : Bcd(pos + 5);
}

void ImageReplyReader::UnsignedValue(int pos, std::span<std::uint8_t> value, bool hexDigits) const noexcept {
  if (At(pos) != '0') {
    RegisterReference(pos + 1, value);
    return;
  }
  value[0] = LowByte(hexDigits ? HexDigitValue(static_cast<char>(At(pos + 1))) : D(pos + 1));
  value[1] = hexDigits ? HexPair(pos + 2) : Bcd(pos + 2);
  value[2] = hexDigits ? HexPair(pos + 4) : Bcd(pos + 4);
}

void ImageReplyReader::ErrorCoil(int pos, std::uint8_t& kind, std::uint8_t& number) const noexcept {
  const std::uint8_t c = At(pos);
  if (c == 'M' || c == 'N') {
    kind = c == 'M' ? 1 : 2;
    number = HexPair(pos + 1);
    return;
  }
  kind = 0;
  number = 0;
}

bool ReplyHasLength(std::span<const std::uint8_t> reply, int length) noexcept {
  // Must come before the indexing below: it rules out negative lengths, and reads at 0 and length
  // - 1 then stay inside the reply. A buffer longer than length passes, with ETX expected at
  // length - 1.
  if (length < kReplyEnvelopeBytes || static_cast<std::size_t>(length) > reply.size()) {
    return false;
  }
  return reply[0] == kStx && reply[static_cast<std::size_t>(length) - 1] == kEtx &&
         CDeviceProtocol::isGoodReply(reply, length);
}

}  // namespace qm
