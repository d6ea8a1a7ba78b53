#ifndef QM_CORE_LADDER_IMAGEREPLYREADER_H
#define QM_CORE_LADDER_IMAGEREPLYREADER_H

#include <core/device/ImageFrame.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace qm {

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

}  // namespace qm

#endif
