#ifndef QM_CORE_LADDER_LADDERIMAGEDECODER_H
#define QM_CORE_LADDER_LADDERIMAGEDECODER_H

#include "ImageFrameWriter.h"
#include "ImageReplyReader.h"

#include <core/device/ImageGroup.h>

#include <cstdint>
#include <span>

namespace qm {

struct ImageContext;
struct LadderImage;

/// The reads of the settings group, in the order the read-all's end makes them.
namespace SettingsRead {
inline constexpr int kSR = 1;
inline constexpr int kSRM = 2;
inline constexpr int kSRN = 3;
inline constexpr int kSRR = 4;
inline constexpr int kXR = 5;
inline constexpr int kER = 6;
}  // namespace SettingsRead

/// Entries of the four network I/O tables read one after another (63, 63, 31, 15).
inline constexpr int kNetIoEntries = 172;

/**
 * The read request of one record of a group: grid block (from 1), record
 * number, analog channel, register run (DR: run 1..15; register values: the
 * first register 208..224), network I/O entry (1..172 over the four tables),
 * glyph index (0..59) or a SettingsRead number; 1 for the single frames.
 * The frame carries the read-all's progress text, range and position.
 */
ImageFrame BuildReadRequest(ImageGroup group, int record, const LadderImage& image,
                            const ImageContext& context);

/// The length the reply of a request must have; for counters and PWM records
/// it follows from the reply's own mode character.
int ExpectedReplyLength(ImageGroup group, std::span<const std::uint8_t> reply) noexcept;

/**
 * Decodes one reply into the image's table. Returns false, changing nothing,
 * when the reply is not a good reply of its expected length. Characters
 * outside their expected set are decoded arithmetically (kept to 8 bits); the
 * fields a reply does not carry keep their values.
 */
bool DecodeReadReply(ImageGroup group, int record, std::span<const std::uint8_t> reply, LadderImage& image,
                     const ImageContext& context);

/// The grid and link marks as the read-all clears them before the first
/// block: blanks with zero connectors (3-contact) or zeros (5-contact).
void ClearGridForRead(LadderImage& image) noexcept;

/// Channels 5 to 8 after a read of four analog channels.
void ResetUnreadAnalogChannels(LadderImage& image) noexcept;

}  // namespace qm

#endif
