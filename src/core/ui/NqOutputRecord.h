#ifndef QM_CORE_UI_NQOUTPUTRECORD_H
#define QM_CORE_UI_NQOUTPUTRECORD_H

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace qm {

/**
 * @brief A value source record of the ladder program's NQ, AQ and DR source
 *        tables (10 bytes): byte 0 the row marker, byte 1 the source byte
 *        (0 a constant, else the operand kind code in the high nibble), bytes
 *        2 and 3 the constant's four digits as packed BCD or the operand
 *        number and 0. Only bytes 1 to 3 are ever written.
 */
class NqOutputRecord final {
public:
  static constexpr std::size_t kBytes = 10;
  static constexpr int kKinds = 13;
  static constexpr int kLargestConstant = 2047;

  /// The kind list: "N" (a constant), then V, A, T, C, AT, AQ, DR, AS, MD, PI, MX, AR.
  static const std::array<const char*, kKinds>& KindItems() noexcept;

  explicit NqOutputRecord(std::span<std::uint8_t> bytes) noexcept : m_bytes(bytes) {}

  std::span<std::uint8_t> Bytes() const noexcept { return m_bytes; }
  bool IsConstant() const noexcept { return m_bytes[1] == 0; }
  int KindCode() const noexcept { return m_bytes[1] >> 4; }
  /// The list position of the record's kind; a negative constant shows as "N";
  /// -1 for a kind that is not in the list.
  int KindIndex() const noexcept;
  /// The constant of the BCD digits (0..9999).
  int Constant() const noexcept;
  std::string ConstantText() const;  ///< four digits ("0012")
  std::string OperandText() const;   ///< two lower-case hex digits ("1f")

  /// A new kind from the list: a constant 0 or the kind's operand 1; false
  /// (nothing written) when it is the kind already held.
  bool ChooseKind(int index) noexcept;
  /// Stores an operand number typed for the record's kind; false, nothing
  /// stored, for a text the kind's rule refuses.
  bool SetOperandText(std::string_view text) noexcept;
  /// Stores a constant of at most four digits within largest; false otherwise.
  bool SetConstantText(std::string_view text, int largest = kLargestConstant) noexcept;
  /// Makes the record the constant value (0..9999).
  void SetConstant(int value) noexcept;

private:
  std::span<std::uint8_t> m_bytes;
};

}  // namespace qm

#endif
