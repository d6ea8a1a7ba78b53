#ifndef QM_CORE_FBD_FBDDOWNLOAD_H
#define QM_CORE_FBD_FBDDOWNLOAD_H

#include "FbdDeviceTables.h"

#include <core/device/TransferResult.h>

#include <atomic>
#include <optional>
#include <string>
#include <vector>

namespace qm {

class CFBDProgram;
class ImageLink;
class TransferProgress;

/// Every frame of one download, built on the window's thread from the program.
struct FbdDownloadPlan {
  std::vector<FbdFrame> frames;          ///< records, tables, "PA"
  std::optional<RecordRefusal> refusal;  ///< a value no field carries: nothing may be sent
  int records = 0;                       ///< block records among the frames
};

/// How a download ended, with the frames whose failure did not stop it.
struct FbdDownloadOutcome {
  TransferResult result;
  std::vector<std::string> unconfirmed;  ///< "IW", "AW A3" ...: sent without a good reply
  std::optional<int> movedTo;            ///< the station "IW" gave the relay, once it answered
};

/**
 * @brief The download of an FBD program after the Write command's checks:
 *        every function block's record, then the tables, then the password.
 *
 * The plan is made from the program on the window's thread; the run only sends
 * it, so it may go on a worker while the window stays alive.
 */
class FbdDownload final {
public:
  FbdDownload() = delete;

  /// The edge detectors of the program (no record carries them), in list order.
  static std::vector<std::string> EdgeDetectors(const CFBDProgram& program);
  /// The frames of the download. Blocks without a record, and those whose name
  /// is not a function block's, send nothing.
  static FbdDownloadPlan Plan(const CFBDProgram& program, const TableContext& tables, const RecordContext& records,
                              int password);
  /// Sends the plan, stopping at the first frame without a good reply (an
  /// "AW" failure ends the analog group only, "IW" is not examined); checks
  /// the cancel flag before every frame.
  static FbdDownloadOutcome Run(const FbdDownloadPlan& plan, ImageLink& link, TransferProgress& progress,
                                const std::atomic<bool>& cancel);
  /// The closing message: "Write complete." naming the frames that went
  /// without a good reply, or where and why the download stopped.
  static std::string Describe(const FbdDownloadOutcome& outcome);
  /// " No good reply for: IW, analog input settings A3." or empty.
  static std::string Unconfirmed(const FbdDownloadOutcome& outcome);

  static constexpr int kIndexPassword = 155;
  static constexpr int kTextBlocks = 62192;
};

}  // namespace qm

#endif
