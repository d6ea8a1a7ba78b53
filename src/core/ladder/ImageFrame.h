#ifndef QM_CORE_LADDER_IMAGEFRAME_H
#define QM_CORE_LADDER_IMAGEFRAME_H

#include <core/device/ImageFrame.h>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

/// How an operand slot whose letter is blank or zero is written.
enum class BlankSlot {
  LoOnly,        ///< only "Lo" gives three blanks
  LoOrBlanks,    ///< "Lo" or two blanks give three blanks
  LoOrNoLetter,  ///< "Lo", a zero or a blank letter give three blanks
};

/**
 * @brief Writes one request frame: the header (STX, '?', station, tag, letters)
 *        on construction, then data fields at their byte positions, then the
 *        sum and ETX.
 *
 * The frame has the request length of its command index. Every field checks
 * that its value fits the characters it gets; the first value that does not
 * is kept as the refusal and the frame must not be sent. Positions outside
 * the data bytes are ignored (and refused), so a layout mistake can never
 * write past the frame.
 */
class ImageFrameWriter final {
 public:
  ImageFrameWriter(int index, int station, std::string_view letters);

  // Plain characters
  void Put(int pos, char c) noexcept;
  void PutText(int pos, std::string_view text) noexcept;
  /// The first four characters of an operand name.
  void PutName(int pos, std::string_view name) noexcept;

  // Digits ("digit" and "hex" of a nibble, both 0..15)
  void Digit(int pos, int value, std::string_view field) noexcept;
  void Hex(int pos, int value, std::string_view field) noexcept;
  /// digit(high nibble), digit(low nibble).
  void TwoDigits(int pos, std::uint8_t byte) noexcept;
  /// Two BCD digits that must both be 0..9.
  void DecimalDigits(int pos, std::uint8_t byte, std::string_view field) noexcept;
  void TwoHex(int pos, std::uint8_t byte) noexcept;
  /// "%02X" of a value 0..255.
  void Number02X(int pos, int value, std::string_view field) noexcept;
  /// "%02d" of a value 0..99.
  void Number02d(int pos, int value, std::string_view field) noexcept;

  // Texts of the image's fields
  /// Three characters: letter and two hex digits, or blanks for no operand.
  void OperandText(int pos, std::uint8_t letter, std::uint8_t number, BlankSlot rule) noexcept;
  /// '1' + four name characters + fill for a reference (b0 0xA0 or above),
  /// else '0' + two digits of each constant byte (decimal when checked).
  void BlockParam(int pos, std::uint8_t b0, std::uint8_t b1, std::uint8_t b2,
                  std::span<const std::uint8_t> constant, std::string_view fill, std::string_view field,
                  bool decimal = false) noexcept;
  /// Five characters of an analog comparator operand (type t, index i).
  void AnalogOperand(int pos, std::uint8_t type, std::uint8_t index) noexcept;
  /// Seven characters: reference '1', name, "00"; constant '0', sign, five digits.
  void SignedValue(int pos, std::span<const std::uint8_t> value, std::string_view field,
                   bool decimal = false) noexcept;
  /// Six characters: reference '1', name, fill; constant '0' and five digits.
  void UnsignedValue(int pos, std::span<const std::uint8_t> value, char fill, std::string_view field,
                     bool decimal = false) noexcept;
  /// Three characters of an error coil (kind, number).
  void ErrorCoil(int pos, std::uint8_t kind, std::uint8_t number) noexcept;
  /// A text padded with blanks to a width; a longer text is refused.
  void PaddedText(int pos, std::string_view text, int width, std::string_view field) noexcept;

  /// Refuses a value that no field of the frame can carry.
  void Reject(std::string_view field, long long value);

  // Result
  int Index() const noexcept { return m_index; }
  const std::optional<FieldRefusal>& Refusal() const noexcept { return m_refusal; }
  /// Adds the sum and ETX and hands the bytes over.
  std::vector<std::uint8_t> Seal();

  /// The digit rule: '0' + value.
  static char DigitChar(int value) noexcept { return static_cast<char>('0' + value); }

 private:
  bool InData(int pos, int count) noexcept;

  int m_index;
  std::vector<std::uint8_t> m_bytes;
  std::optional<FieldRefusal> m_refusal;
};

/**
 * @brief Reads the fields of a reply at fixed positions, every read bounded:
 *        a position past the reply reads as 0 (the reply's length is checked
 *        before any decoding, so this only guards against layout mistakes).
 */
class ImageReplyReader final {
 public:
  explicit ImageReplyReader(std::span<const std::uint8_t> reply) noexcept : m_reply(reply) {}

  /// Byte k of the reply.
  std::uint8_t At(int pos) const noexcept;
  /// d(x) = x - '0'.
  int D(int pos) const noexcept { return static_cast<int>(At(pos)) - '0'; }
  /// (d(c1) x 16 + d(c2)) kept to 8 bits.
  std::uint8_t Bcd(int pos) const noexcept;
  /// HexDigitValue(c1) x 16 + HexDigitValue(c2) kept to 8 bits.
  std::uint8_t HexPair(int pos) const noexcept;
  bool IsBlank(int pos) const noexcept { return At(pos) == ' '; }
  /// The four characters at pos.
  std::array<char, 4> Four(int pos) const noexcept;
  /// Characters as a string, trailing blanks removed.
  std::string TrimmedText(int pos, int count) const;

  /// An operand text into a slot: "Lo" when the two named characters are both
  /// blanks (or, with zerosToo, both '0'), else letter and hex pair.
  void Slot(int pos, int blankA, int blankB, std::uint8_t& letter, std::uint8_t& number,
            bool zerosToo = false) const noexcept;
  /// A reference's three bytes from the four characters at pos
  /// (OperandAddressCode).
  void AddressReference(int pos, std::uint8_t& b0, std::uint8_t& b1, std::uint8_t& b2) const noexcept;
  /// A signed-value text at pos into three bytes; register form decodes the
  /// digits as hex (the registers' run replies).
  void SignedValue(int pos, std::span<std::uint8_t> value, bool registerForm = false) const noexcept;
  /// An unsigned-value text at pos; hexDigits decodes the digits as hex.
  void UnsignedValue(int pos, std::span<std::uint8_t> value, bool hexDigits = false) const noexcept;
  /// An error coil text at pos into kind and number.
  void ErrorCoil(int pos, std::uint8_t& kind, std::uint8_t& number) const noexcept;

 private:
  /// The register-code reference of the four characters at pos into b0, b1, b2 = 0.
  void RegisterReference(int pos, std::span<std::uint8_t> value) const noexcept;

  std::span<const std::uint8_t> m_reply;
};

/// True when the reply is a good reply of exactly this length: STX, '#', the
/// sum of the bytes before it and ETX as its last byte.
bool ReplyHasLength(std::span<const std::uint8_t> reply, int length) noexcept;

/// A byte kept to its low 8 bits.
inline std::uint8_t LowByte(int value) noexcept {
  return static_cast<std::uint8_t>(value & 0xFF);
}

}  // namespace qm

#endif
