#ifndef QM_CORE_DEVICE_TRANSFERRESULT_H
#define QM_CORE_DEVICE_TRANSFERRESULT_H

#include "ImageGroup.h"

#include <string>

namespace qm {

/// How a transfer ended.
enum class TransferStatus {
  kDone,             ///< every frame acknowledged (write) or every reply decoded (read)
  kNotAcknowledged,  ///< an exchange did not end with a good reply
  kBadReply,         ///< a good reply of the wrong length or for another layout
  kRefused,          ///< a value does not fit its field; nothing was sent
  kCancelled,        ///< stopped by the cancel flag before a frame
};

/// The end of a transfer: its status, the group and record it stopped at, and
/// what it exchanged (for the figures of a transfer).
struct TransferResult {
  TransferStatus status = TransferStatus::kDone;
  ImageGroup group = ImageGroup::Grid;
  int record = 0;
  std::string name;     ///< the block or entry it stopped at, when it has a name
  std::string field;    ///< the refused field
  long long value = 0;  ///< the refused value
  int frames = 0;       ///< exchanges made (the failed one included)
  long long bytesSent = 0;
  long long bytesReceived = 0;  ///< reply bytes of the acknowledged exchanges

  bool Ok() const noexcept { return status == TransferStatus::kDone; }
};

/// The message of a transfer's end for the user: what happened, in which group
/// and what it leaves (a partial program in the relay, an unchanged program on
/// the PC, nothing sent).
std::string DescribeTransfer(const TransferResult& result, bool writing);

/// What a read that stopped leaves behind: the program on the PC as it was.
std::string PcUnchangedText();

}  // namespace qm

#endif
