#ifndef QM_CORE_DEVICE_REPLYRULES_H
#define QM_CORE_DEVICE_REPLYRULES_H

#include <cstdint>
#include <span>
#include <string_view>

namespace qm {

/**
 * @brief The reply rules of the transaction that pick the command index whose
 *        reply length fits a reply of variable length ("FR", "DR", "BRC", "BRP").
 *
 * Every reading is bounded: a byte past the end of the buffer reads as 0, so
 * a short buffer never selects a rule by accident nor reads past its end.
 */
class ReplyRules final {
public:
  /// No index change.
  static constexpr int kKeep = -1;

  ReplyRules() = delete;

  /// Byte i, or 0 past the end.
  static std::uint8_t ByteAt(std::span<const std::uint8_t> bytes, std::size_t i) noexcept;
  /// True when the bytes from pos on spell the text.
  static bool HasText(std::span<const std::uint8_t> bytes, std::size_t pos,
                      std::string_view text) noexcept;
  /// Position of the first ETX among bytes 0..limit-1; limit when there is none.
  static int FirstEtx(std::span<const std::uint8_t> bytes, int limit) noexcept;

  /// A "DR" reply whose two data digits at dataPos are "00" and whose checksum
  /// over its own length (up to its first ETX within limit bytes) matches.
  static bool IsEmptyDataReply(std::span<const std::uint8_t> reply, std::size_t dataPos,
                               int limit) noexcept;
  /// True when the two data digits at dataPos are "00" (whatever the checksum).
  static bool HasEmptyData(std::span<const std::uint8_t> reply, std::size_t dataPos) noexcept;

  /// Ladder "FR" replies: 96 for "P" with byte 10 '2', 85 for "C" with byte 11
  /// '8', else kKeep.
  static int LadderFrIndex(std::span<const std::uint8_t> reply) noexcept;
  /// Ladder "DR" replies with data other than "00": the index of the record
  /// layout named by bytes 10-12, else kKeep.
  static int LadderDrIndex(std::span<const std::uint8_t> reply) noexcept;
  /// FBD "DR" replies with data other than "00": the index of the record layout
  /// named by bytes 11-12 (and 20 or 23), else kKeep.
  static int FbdDrIndex(std::span<const std::uint8_t> reply) noexcept;

  /// Ladder monitoring: the index of a "BRC" reply (135 with ETX at 18, else 136)
  /// or a "BRP" reply (138 with ETX at 21, else 137); kKeep for other requests.
  static int LadderBlockIndex(std::span<const std::uint8_t> request,
                              std::span<const std::uint8_t> reply) noexcept;
  /// FBD monitoring: the index of a "BRC" reply (188 with ETX at 15, else 189).
  static int FbdBlockIndex(std::span<const std::uint8_t> reply) noexcept;
};

}  // namespace qm

#endif
