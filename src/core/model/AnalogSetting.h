#ifndef QM_CORE_MODEL_ANALOGSETTING_H
#define QM_CORE_MODEL_ANALOGSETTING_H

#include <cstdint>
#include <span>
#include <string_view>

namespace qm {

/**
 * @brief One analog input's gain and offset, as a ladder program's analog
 *        settings record holds them.
 *
 * The 10-byte record: byte 0 the record number with bit 7 set (never
 * touched here), byte 1 the gain's hundreds, byte 2 its tens and units as
 * packed BCD, byte 3 the offset's sign (0x10 minus, 0x00 plus), byte 4 the
 * offset's magnitude as packed BCD; bytes 5..9 are unused. The panel, the
 * analog settings dialog, the relay's replies, the transfer and the
 * simulator all read and write the record through these functions only.
 */
struct AnalogSetting {
  static constexpr int kMinGain = 1;
  static constexpr int kMaxGain = 999;
  static constexpr int kMaxOffset = 50;

  int gain = 10;
  bool minus = false;
  int offset = 0;  ///< the magnitude; the sign is minus

  bool operator==(const AnalogSetting&) const = default;
  /// The offset with its sign.
  int SignedOffset() const noexcept { return minus ? -offset : offset; }
  /// A gain as every window and record keeps it: within 1..999, since a
  /// channel multiplied by zero reads nothing.
  static constexpr int KeptGain(int gain) noexcept { return gain < kMinGain ? kMinGain : gain > kMaxGain ? kMaxGain : gain; }
};

/// Whether a gain field may hold a text while typing: empty, or up to three
/// digits within 1..999 ("0" and a leading zero refused).
bool IsAnalogGainText(std::string_view text) noexcept;
/// Whether an offset field may hold a text while typing: empty, a lone sign,
/// or a sign or digit 1..9 followed by digits, within -50..+50 ("0" alone,
/// "05" and "+05" refused).
bool IsAnalogOffsetText(std::string_view text) noexcept;

/// The setting a record holds (the default for a record too short to hold one).
AnalogSetting ReadAnalogSetting(std::span<const std::uint8_t> record) noexcept;
/// Writes bytes 1..4 of a record; the gain is kept to 1..999 and the
/// offset to 0..99, the width the record has room for. A record too short
/// is left alone.
void WriteAnalogSetting(std::span<std::uint8_t> record, const AnalogSetting& setting) noexcept;
/// Whether bytes 1..4 are a new program's (gain 10, offset +0): a relay is
/// sent only the records that differ.
bool HoldsDefaultAnalogSetting(std::span<const std::uint8_t> record) noexcept;

}  // namespace qm

#endif
