/*
 * Fills a request frame in a buffer that the constructor sizes once and heads with station and
 * tag. The field methods turn values into characters and end in Put or PutText, which ask InData
 * before touching the buffer. A value or position that does not fit goes to Reject while later
 * fields carry on. Callers look at Refusal() before using the result, because Seal closes the
 * frame without testing it.
 */
#include "ImageFrameWriter.h"

#include <core/device/CDeviceProtocol.h>
#include <core/device/CommandTable.h>
#include <core/model/Digits.h>
#include <core/model/OperandCodes.h>

#include <algorithm>

namespace qm {

namespace {

constexpr int kHeaderBytes = 5;   // STX, '?', two station digits, tag
constexpr int kTrailerBytes = 3;  // two sum digits, ETX
constexpr int kStationDigits = 100;

bool IsNoOperand(std::uint8_t letter, std::uint8_t number) noexcept {
  return letter == 'L' && number == 'o';
}

}  // namespace

ImageFrameWriter::ImageFrameWriter(int index, int station, std::string_view letters)
    : m_index(index), m_bytes(static_cast<std::size_t>(std::max(requestLength(index), 0)), 0) {
  // A length of zero or less from requestLength has become an empty buffer and ends here too. The
  // fixed header positions and the copy of the letters below rely on this test.
  if (m_bytes.size() < static_cast<std::size_t>(kHeaderBytes) + letters.size() + kTrailerBytes) {
    Reject("frame length", index);
    return;
  }
  // Brings any station into 0..99, negative ones included: 105 gives 5, and -1 gives -1 + 100 =
  // 99.
  const int digits = ((station % kStationDigits) + kStationDigits) % kStationDigits;
  m_bytes[0] = kStx;
  m_bytes[1] = '?';
  m_bytes[2] = static_cast<std::uint8_t>(CDeviceProtocol::HexDigitChar(digits / 10));
  m_bytes[3] = static_cast<std::uint8_t>(CDeviceProtocol::HexDigitChar(digits % 10));
  m_bytes[4] = static_cast<std::uint8_t>(g_strFrameTag.empty() ? '1' : g_strFrameTag[0]);
  std::copy(letters.begin(), letters.end(), m_bytes.begin() + kHeaderBytes);
}

// Keeps field writes off the first five and the last three bytes. In a 20-byte frame end is 17, so
// two characters fit at 15 but not at 16. A failed test records the position as the refused value.
bool ImageFrameWriter::InData(int pos, int count) noexcept {
  const int end = static_cast<int>(m_bytes.size()) - kTrailerBytes;
  if (pos >= kHeaderBytes && count >= 0 && pos + count <= end) return true;
  Reject("frame layout", pos);
  return false;
}

void ImageFrameWriter::Reject(std::string_view field, long long value) {
  if (!m_refusal) m_refusal = FieldRefusal{std::string(field), value};
}

void ImageFrameWriter::Put(int pos, char c) noexcept {
  if (InData(pos, 1)) m_bytes[static_cast<std::size_t>(pos)] = static_cast<std::uint8_t>(c);
}

void ImageFrameWriter::PutText(int pos, std::string_view text) noexcept {
  if (!InData(pos, static_cast<int>(text.size()))) return;
  std::copy(text.begin(), text.end(), m_bytes.begin() + pos);
}

void ImageFrameWriter::PutName(int pos, std::string_view name) noexcept {
  // Every operand name has at least four characters; a shorter one is padded
  // so the frame's layout stays.
  std::string four(name.substr(0, 4));
  four.resize(4, '0');
  PutText(pos, four);
}

void ImageFrameWriter::Digit(int pos, int value, std::string_view field) noexcept {
  if (value < 0 || value > 15) {
    Reject(field, value);
    return;
  }
  // Values 10..15 run on past '9' in the character table, from ':' to '?', and not to letters as
  // in Hex.
  Put(pos, DigitChar(value));
}

void ImageFrameWriter::Hex(int pos, int value, std::string_view field) noexcept {
  if (value < 0 || value > 15) {
    Reject(field, value);
    return;
  }
  Put(pos, CDeviceProtocol::HexDigitChar(value));
}

void ImageFrameWriter::TwoDigits(int pos, std::uint8_t byte) noexcept {
  Put(pos, DigitChar(byte >> 4));
  Put(pos + 1, DigitChar(byte & 0x0F));
}

void ImageFrameWriter::DecimalDigits(int pos, std::uint8_t byte, std::string_view field) noexcept {
  if ((byte >> 4) > 9 || (byte & 0x0F) > 9) {
    Reject(field, byte);
    return;
  }
  TwoDigits(pos, byte);
}

void ImageFrameWriter::TwoHex(int pos, std::uint8_t byte) noexcept {
  Put(pos, CDeviceProtocol::HexDigitChar(byte >> 4));
  Put(pos + 1, CDeviceProtocol::HexDigitChar(byte & 0x0F));
}

void ImageFrameWriter::Number02X(int pos, int value, std::string_view field) noexcept {
  if (value < 0 || value > 0xFF) {
    Reject(field, value);
    return;
  }
  TwoHex(pos, static_cast<std::uint8_t>(value));
}

void ImageFrameWriter::Number02d(int pos, int value, std::string_view field) noexcept {
  if (value < 0 || value > 99) {
    Reject(field, value);
    return;
  }
  Put(pos, DigitChar(value / 10));
  Put(pos + 1, DigitChar(value % 10));
}

void ImageFrameWriter::OperandText(int pos, std::uint8_t letter, std::uint8_t number,
                                   BlankSlot rule) noexcept {
  // The pair 'L', 'o' means no operand under each rule; the other two rules widen the test. With
  // LoOnly a blank letter is written as it is, followed by the number in hex.
  const bool blank = IsNoOperand(letter, number) ||
                     (rule == BlankSlot::LoOrBlanks && letter == ' ' && number == ' ') ||
                     (rule == BlankSlot::LoOrNoLetter && (letter == 0 || letter == ' '));
  if (blank) {
    PutText(pos, "   ");
    return;
  }
  Put(pos, static_cast<char>(letter));
  TwoHex(pos + 1, number);
}

void ImageFrameWriter::BlockParam(int pos, std::uint8_t b0, std::uint8_t b1, std::uint8_t b2,
                                  std::span<const std::uint8_t> constant, std::string_view fill,
                                  std::string_view field, bool decimal) noexcept {
  if (b0 >= 0xA0) {
    Put(pos, '1');
    PutName(pos + 1, OperandNameFromCode(b0, b1, b2));
    PutText(pos + 5, fill);
    return;
  }
  Put(pos, '0');
  for (std::size_t i = 0; i < constant.size(); ++i) {
    const int at = pos + 1 + 2 * static_cast<int>(i);
    if (decimal) {
      DecimalDigits(at, constant[i], field);
    } else {
      TwoDigits(at, constant[i]);
    }
  }
}

void ImageFrameWriter::AnalogOperand(int pos, std::uint8_t type, std::uint8_t index) noexcept {
  if (type >= 0xA0) {
    Put(pos, '1');
    // The subtraction wraps within a byte: type 0xF3 gives 3, while 0xA3 gives 0xB3.
    PutName(pos + 1, OperandNameFromTypeIndex(LowByte(type - 0xF0), index, 0));
    return;
  }
  Put(pos, '0');
  TwoDigits(pos + 1, type);
  TwoDigits(pos + 3, index);
}

// The first byte picks the form. Above 0x1F it marks a reference, with the type in its high nibble
// and the index in the second byte. Otherwise a high nibble of 1 means minus, the low nibble is
// the leading digit, and two more bytes hold two digits each: 0x12 0x34 0x56 gives "0-23456". The
// span's size is not checked, so a constant needs three bytes.
void ImageFrameWriter::SignedValue(int pos, std::span<const std::uint8_t> value, std::string_view field,
                                   bool decimal) noexcept {
  const std::uint8_t b0 = value[0];
  if (b0 > 0x1F) {
    Put(pos, '1');
    PutName(pos + 1, OperandNameFromTypeIndex(b0 >> 4, value[1], b0));
    PutText(pos + 5, "00");
    return;
  }
  Put(pos, '0');
  Put(pos + 1, (b0 >> 4) == 1 ? '-' : '0');
  // Recording the refusal does not end the field; its characters are still written, to a frame
  // already marked as refused.
  if (decimal && (b0 & 0x0F) > 9) Reject(field, b0 & 0x0F);
  Put(pos + 2, DigitChar(b0 & 0x0F));
  if (decimal) {
    DecimalDigits(pos + 3, value[1], field);
    DecimalDigits(pos + 5, value[2], field);
  } else {
    TwoDigits(pos + 3, value[1]);
    TwoDigits(pos + 5, value[2]);
  }
}

// Splits at 0x1F as SignedValue does but has no sign character, so the digits start one place
// earlier: 0x01 0x23 0x45 gives "012345".
void ImageFrameWriter::UnsignedValue(int pos, std::span<const std::uint8_t> value, char fill,
                                     std::string_view field, bool decimal) noexcept {
  const std::uint8_t b0 = value[0];
  if (b0 > 0x1F) {
    Put(pos, '1');
    PutName(pos + 1, OperandNameFromTypeIndex(b0 >> 4, value[1], b0));
    Put(pos + 5, fill);
    return;
  }
  Put(pos, '0');
  if (decimal && (b0 & 0x0F) > 9) Reject(field, b0 & 0x0F);
  Put(pos + 1, DigitChar(b0 & 0x0F));
  if (decimal) {
    DecimalDigits(pos + 2, value[1], field);
    DecimalDigits(pos + 4, value[2], field);
  } else {
    TwoDigits(pos + 2, value[1]);
    TwoDigits(pos + 4, value[2]);
  }
}

void ImageFrameWriter::ErrorCoil(int pos, std::uint8_t kind, std::uint8_t number) noexcept {
  if (kind == 0) {
    PutText(pos, "   ");
    return;
  }
  Put(pos, kind == 1 ? 'M' : 'N');
  TwoHex(pos + 1, number);
}

void ImageFrameWriter::PaddedText(int pos, std::string_view text, int width,
                                  std::string_view field) noexcept {
  if (static_cast<int>(text.size()) > width) {
    Reject(field, static_cast<long long>(text.size()));
    return;
  }
  std::string padded(text);
  padded.resize(static_cast<std::size_t>(width), ' ');
  PutText(pos, padded);
}

std::vector<std::uint8_t> ImageFrameWriter::Seal() {
  // Covers the whole buffer, whose last three bytes InData kept free for the sum and ETX.
  CDeviceProtocol::SealFrame(m_bytes.data(), static_cast<int>(m_bytes.size()));
  // A plain return would copy the member. The move leaves the writer without its bytes, so Seal is
  // the last call, once per frame.
  return std::move(m_bytes);
}

}  // namespace qm
