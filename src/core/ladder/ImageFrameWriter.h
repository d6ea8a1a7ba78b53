#ifndef QM_CORE_LADDER_IMAGEFRAMEWRITER_H
#define QM_CORE_LADDER_IMAGEFRAMEWRITER_H

#include <core/device/ImageFrame.h>

#include <cstdint>
#include <optional>
#include <span>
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

}  // namespace qm

#endif
