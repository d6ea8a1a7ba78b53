/*
 * Builds request frames for the ladder image and takes the replies apart. The writer's constructor
 * sizes the buffer from the command table and fills in the header and letters; the field methods
 * then write at fixed positions, counted from the start of the frame, and Seal closes the frame
 * and moves it out. Bad values do not throw: the first one is kept in m_refusal and writing can go
 * on. The reader decodes matching field forms by position. Value fields begin with a flag
 * character that tells a constant ('0') from a named operand.
 */
#include "ImageFrame.h"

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

// The pair 'L', 'o' is the stored form of an empty operand slot; the reader's Slot stores it for a
// blank field.
bool IsNoOperand(std::uint8_t letter, std::uint8_t number) noexcept {
  return letter == 'L' && number == 'o';
}

}  // namespace

// --- writer ------------------------------------------------------------------------

ImageFrameWriter::ImageFrameWriter(int index, int station, std::string_view letters)
    : m_index(index), m_bytes(static_cast<std::size_t>(std::max(requestLength(index), 0)), 0) {
  // A negative length from the table was raised to 0, so such a command ends here as well, before
  // the header bytes are written.
  if (m_bytes.size() < static_cast<std::size_t>(kHeaderBytes) + letters.size() + kTrailerBytes) {
    Reject("frame length", index);
    return;
  }
  // Wraps the station into 0 to 99, also for negative numbers: 105 gives 5 and -1 gives 99.
  const int digits = ((station % kStationDigits) + kStationDigits) % kStationDigits;
  m_bytes[0] = kStx;
  m_bytes[1] = '?';
  m_bytes[2] = static_cast<std::uint8_t>(CDeviceProtocol::HexDigitChar(digits / 10));
  m_bytes[3] = static_cast<std::uint8_t>(CDeviceProtocol::HexDigitChar(digits % 10));
  m_bytes[4] = static_cast<std::uint8_t>(g_strFrameTag.empty() ? '1' : g_strFrameTag[0]);
  std::copy(letters.begin(), letters.end(), m_bytes.begin() + kHeaderBytes);
}

bool ImageFrameWriter::InData(int pos, int count) noexcept {
  // The trailer is kept out of reach: in a frame of 20 bytes the fields may use positions 5 to 16.
  const int end = static_cast<int>(m_bytes.size()) - kTrailerBytes;
  if (pos >= kHeaderBytes && count >= 0 && pos + count <= end) return true;
  Reject("frame layout", pos);
  return false;
}

void ImageFrameWriter::Reject(std::string_view field, long long value) {
  // The first refusal wins, so the report names the earliest bad field even when later ones fail
  // too.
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
  // Nibbles go out unchecked here, 0x47 as the characters 4 and 7; DecimalDigits is the variant
  // that refuses a nibble above 9.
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
  // The 'L', 'o' pair is blank under each rule; LoOrBlanks adds a pair of spaces, LoOrNoLetter a
  // letter that is 0 or a space. The field stays three characters wide either way.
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
  // A first byte from 0xA0 up is a reference: '1', a four-character name, then fill. The constant
  // form takes 1 + 2 * constant.size() characters, so fill has to make up the same width: two
  // characters for three constant bytes.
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
    PutName(pos + 1, OperandNameFromTypeIndex(LowByte(type - 0xF0), index, 0));
    return;
  }
  Put(pos, '0');
  TwoDigits(pos + 1, type);
  TwoDigits(pos + 3, index);
}

void ImageFrameWriter::SignedValue(int pos, std::span<const std::uint8_t> value, std::string_view field,
                                   bool decimal) noexcept {
  const std::uint8_t b0 = value[0];
  // A constant's high nibble is 0 or 1, the sign, so larger values mark a reference. Both forms
  // fill seven characters: 0x12, 0x34, 0x56 is sent as 0-23456.
  if (b0 > 0x1F) {
    Put(pos, '1');
    PutName(pos + 1, OperandNameFromTypeIndex(b0 >> 4, value[1], b0));
    PutText(pos + 5, "00");
    return;
  }
  Put(pos, '0');
  Put(pos + 1, (b0 >> 4) == 1 ? '-' : '0');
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

void ImageFrameWriter::UnsignedValue(int pos, std::span<const std::uint8_t> value, char fill,
                                     std::string_view field, bool decimal) noexcept {
  const std::uint8_t b0 = value[0];
  // Both forms take six characters, with no place for a sign: 0x01, 0x23, 0x45 is sent as 012345,
  // and a reference ends with one fill character.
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
  // Longer text is refused, not cut; shorter text is filled with blanks so that no zero bytes stay
  // in the field.
  if (static_cast<int>(text.size()) > width) {
    Reject(field, static_cast<long long>(text.size()));
    return;
  }
  std::string padded(text);
  padded.resize(static_cast<std::size_t>(width), ' ');
  PutText(pos, padded);
}

std::vector<std::uint8_t> ImageFrameWriter::Seal() {
  // Sealing comes last: the sum has to cover the finished fields, and the move leaves the writer
  // without its bytes. A refusal does not stop it, so m_refusal has to be looked at separately.
  CDeviceProtocol::SealFrame(m_bytes.data(), static_cast<int>(m_bytes.size()));
  return std::move(m_bytes);
}

// --- reader ------------------------------------------------------------------------

std::uint8_t ImageReplyReader::At(int pos) const noexcept {
  // A position outside the reply reads as 0, which lets the decoders below run without their own
  // length checks.
  return pos >= 0 && static_cast<std::size_t>(pos) < m_reply.size() ? m_reply[static_cast<std::size_t>(pos)]
                                                                    : 0;
}

std::uint8_t ImageReplyReader::Bcd(int pos) const noexcept {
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
  // For a text of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole string
  // is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

void ImageReplyReader::Slot(int pos, int blankA, int blankB, std::uint8_t& letter, std::uint8_t& number,
                            bool zerosToo) const noexcept {
  // blankA and blankB are positions in the reply, not values, so the caller picks which two
  // characters decide that the slot is empty.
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
  // Splits the code into three bytes, highest first: 0x010203 gives 1, 2 and 3.
  b0 = LowByte(code / 65536);
  b1 = LowByte((code % 65536) / 256);
  b2 = LowByte(code % 256);
}

void ImageReplyReader::RegisterReference(int pos, std::span<std::uint8_t> value) const noexcept {
  std::array<char, 4> text = Four(pos);
  const int code = OperandRegisterCode(text);
  value[0] = LowByte(code / 256);
  value[1] = LowByte(code % 256);
  value[2] = 0;
}

void ImageReplyReader::SignedValue(int pos, std::span<std::uint8_t> value, bool registerForm) const noexcept {
  // A flag other than '0' is read as a reference, including the 0 that At returns past the end.
  if (At(pos) != '0') {
    RegisterReference(pos + 1, value);
    return;
  }
  const int digit = registerForm ? HexDigitValue(static_cast<char>(At(pos + 2))) : D(pos + 2);
  // The sign becomes the high nibble, the reverse of the writer: with registerForm, 0-23456 gives
  // 0x12, 0x34, 0x56.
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
  // The length is checked first because the lines below index the reply with it. The reply may be
  // longer than length; the end mark is then looked for at length - 1, not at the last byte.
  if (length < kHeaderBytes + kTrailerBytes || static_cast<std::size_t>(length) > reply.size()) {
    return false;
  }
  return reply[0] == kStx && reply[static_cast<std::size_t>(length) - 1] == kEtx &&
         CDeviceProtocol::isGoodReply(reply, length);
}

}  // namespace qm
