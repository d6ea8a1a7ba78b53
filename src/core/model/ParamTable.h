#ifndef QM_CORE_MODEL_PARAMTABLE_H
#define QM_CORE_MODEL_PARAMTABLE_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace qm {

/**
 * @brief One parameter table of a ladder program: fixed records in a byte
 *        block whose byte 0 belongs to no record.
 *
 * Record n (from 1) of a table of r-byte records occupies table bytes
 * r x (n - 1) + 1 to r x n; its byte 0 holds n with bit 7 set. Record access
 * by a number from program bytes is bounded: a number outside 1..Records gives
 * no record.
 */
template <std::size_t TableBytes, std::size_t RecordBytes, int Records>
struct ParamTable {
  static_assert(RecordBytes * Records < TableBytes, "records must fit behind byte 0");

  static constexpr std::size_t kTableBytes = TableBytes;
  static constexpr std::size_t kRecordBytes = RecordBytes;
  static constexpr int kRecords = Records;

  static constexpr bool HasRecord(int n) noexcept { return n >= 1 && n <= Records; }
  /// Table offset of record n's byte 0 (n must be a record number).
  static constexpr std::size_t Offset(int n) noexcept {
    return RecordBytes * static_cast<std::size_t>(n - 1) + 1;
  }

  /// The bytes of record n; empty for a number outside the table.
  std::span<std::uint8_t> Record(int n) noexcept {
    if (!HasRecord(n)) return {};
    return std::span<std::uint8_t>(bytes).subspan(Offset(n), RecordBytes);
  }
  std::span<const std::uint8_t> Record(int n) const noexcept {
    if (!HasRecord(n)) return {};
    return std::span<const std::uint8_t>(bytes).subspan(Offset(n), RecordBytes);
  }
  /// The block's mode: the high nibble of record byte 1; 0 for no record.
  int Mode(int n) const noexcept { return HasRecord(n) ? bytes[Offset(n) + 1] >> 4 : 0; }

  std::array<std::uint8_t, TableBytes> bytes{};
};

}  // namespace qm

#endif
