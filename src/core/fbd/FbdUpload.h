#ifndef QM_CORE_FBD_FBDUPLOAD_H
#define QM_CORE_FBD_FBDUPLOAD_H

#include "FbdRecordLayout.h"
#include "FbdUploadRebuild.h"

#include <core/device/TransferResult.h>
#include <core/platform/DrawContext.h>

#include <atomic>
#include <string>

namespace qm {

class CFBDProgram;
class ImageLink;
class TransferProgress;

/// What the upload depends on beyond the scratch program.
struct FbdUploadContext {
  int station = 1;
  bool qm3 = true;          ///< the program's model is of the current generation
  float version = 0.0f;     ///< the linked relay's firmware version
  std::string edition = "HALM";
  int deviceVariant = 0;    ///< 2 adds the "SRH" group
  RecordContext records;
  Point origin{10, 10};     ///< where every uploaded block is placed
};

/// How an upload ended: the transfer's result, and for a record or reply the
/// decoder refused, what was wrong and where ("module data error!").
struct FbdUploadOutcome {
  TransferResult result;
  std::string dataError;  ///< empty unless the module's data were refused
  bool Ok() const noexcept { return result.Ok() && dataError.empty(); }
};

/**
 * @brief Reads an FBD program from a relay into a scratch program: the block
 *        map, every used block record, the registers, the coil and operand
 *        tables, the analog settings, the network and mail groups, the user
 *        glyphs and the system settings, each decoded as it arrives.
 *
 * Run takes no window and may run on the transfer worker; only good replies
 * are decoded. Finish (the creation and wire passes) and Adopt run on the
 * window's thread after a complete run, so the program shown is replaced
 * only by a whole upload.
 */
class FbdUpload final {
public:
  FbdUpload() = delete;

  /// The exchanges and their decoding, into scratch (whose model sizes the
  /// tables); the first failure ends the run, naming its group.
  static FbdUploadOutcome Run(CFBDProgram& scratch, FbdUploadRebuild& rebuild, const FbdUploadContext& ctx,
                              ImageLink& link, TransferProgress& progress, const std::atomic<bool>& cancel);
  /// The source, output and wire passes of the rebuild.
  static void Finish(FbdUploadRebuild& rebuild);
  /// The scratch program's diagram, tables and settings replace the program's
  /// (its link, run and window state stay); the number pools follow.
  static void Adopt(CFBDProgram& program, CFBDProgram& scratch);
  /// The tables and settings an upload reads, from one program to another (a
  /// group the upload does not read keeps the program's values this way).
  static void CopyTables(CFBDProgram& to, const CFBDProgram& from);
  /// The closing message of a failed upload.
  static std::string Describe(const FbdUploadOutcome& outcome);

  static constexpr int kTextBlocks = 62173;
  static constexpr int kTextGlyphs = 61615;
  static constexpr int kTextNetwork = 61678;
  static constexpr const char* kDataError = "module data error!";
  static constexpr const char* kElementUnavailable = "Some element is unavailabe to this module!";
};

}  // namespace qm

#endif
