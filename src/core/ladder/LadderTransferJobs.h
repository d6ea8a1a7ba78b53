#ifndef QM_CORE_LADDER_LADDERTRANSFERJOBS_H
#define QM_CORE_LADDER_LADDERTRANSFERJOBS_H

#include "LadderImage.h"

#include <core/device/ImageFrame.h>
#include <core/device/TransferResult.h>

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

namespace qm {

class ImageLink;
class TransferProgress;

/// What a transfer job works with besides its image.
struct TransferParts {
  ImageLink& link;
  TransferProgress& progress;
  const std::atomic<bool>& cancel;   ///< checked before every frame
  std::atomic<int>* busy = nullptr;  ///< set while the job runs, cleared on every way out
};

/// The end of a write-all: its result and the module version its query read.
struct WriteAllOutcome {
  TransferResult result;
  std::optional<float> moduleVersion;
};

/// The end of a read-all: its result and, only when every group arrived, the
/// image read (which then replaces the program's data, ApplyLadderImage).
struct ReadAllOutcome {
  TransferResult result;
  std::unique_ptr<LadderImage> image;
};

/**
 * Sends frames in order (the Write command's settings frames): a frame marked
 * optional may go without a good reply, any other ends the run there.
 */
TransferResult RunFrames(const std::vector<ImageFrame>& frames, const TransferParts& parts);

/**
 * The write-all: checks that every value fits its frame (a refusal sends
 * nothing), asks the version when the context calls for it, then sends every
 * frame of the write plan and stops at the first one that does not get a good
 * reply, naming its group. Only a good reply counts as acknowledged. Runs on
 * any thread; it touches no program, only the image it was given.
 */
WriteAllOutcome RunWriteAll(const LadderImage& image, ImageContext context, const TransferParts& parts);

/**
 * The read-all: reads the relay's settings, grid, used records, screens,
 * registers, network settings, glyphs and module settings into a copy of the
 * starting image (what the program held, so records not requested keep their
 * values). A request without a good reply of its expected length ends the
 * read (only "SRN" and "SRR" are skipped instead, as the relay may not know
 * them); the copy is then dropped. Runs on any thread.
 */
ReadAllOutcome RunReadAll(const LadderImage& start, const ImageContext& context, const TransferParts& parts);

}  // namespace qm

#endif
