#ifndef QM_CORE_LADDER_LADDERIMAGEENCODER_H
#define QM_CORE_LADDER_LADDERIMAGEENCODER_H

#include "ImageFrameWriter.h"

#include <core/device/ImageGroup.h>
#include <core/model/CLADProgram.h>

#include <optional>
#include <vector>

namespace qm {

struct ImageContext;
struct LadderImage;

/// The frames of a write-all after its version query, in sending order, or
/// the first value that does not fit its field (then no frame is to be sent).
struct WritePlan {
  std::vector<ImageFrame> frames;
  std::optional<ImageRefusal> refusal;
};

/**
 * The write-all's frames of an image (every group of the write order from the
 * grid blocks to "IW"), with the skip rules: empty grid blocks, records whose
 * block the coil column does not use and records that equal their group's
 * default pattern are not sent; the gates of generation, model code, version
 * and edition decide the optional groups. Each frame carries the progress
 * text, range and position to show before it.
 *
 * Zero bytes of an HMI/Text page are sent as blanks (except the second byte
 * of a two-byte code, which follows 0xFF), as BlankScreenZeros leaves them.
 */
WritePlan BuildWritePlan(const LadderImage& image, const ImageContext& context);

/// Whether the write-all starts with the version query ("SRV"): current
/// generation, or a version above 3.0.
bool WritesVersionQuery(const ImageContext& context) noexcept;

/// The version query frame "SRV".
ImageFrame VersionQueryFrame(const ImageContext& context);

/**
 * Every record of every record group, every grid block, network I/O entry and
 * glyph as a write frame, without skip rules or gates: what a relay holds for
 * an image (a cleared relay holds the default image). Records that do not fit
 * a frame are left out.
 */
std::vector<ImageFrame> EncodeEveryRecord(const LadderImage& image, const ImageContext& context);

/// The write's own change to the program: in every screen it will send, a 0
/// page byte at positions 1 to 63 that does not follow 0xFF becomes a blank.
void BlankScreenZeros(const CLADProgram::HmiTable& screens, HmiScreens& pages) noexcept;

}  // namespace qm

#endif
