#ifndef QM_CORE_FBD_FBDTRANSFERHOST_H
#define QM_CORE_FBD_FBDTRANSFERHOST_H

#include <core/device/TransferProgress.h>

namespace qm {

/**
 * @brief What an FBD transfer asks of the frame's window: the progress
 *        window and the view that takes no edits while the relay's program
 *        travels.
 *
 * Everything has a harmless default. Called on the user interface thread
 * only; the progress marks arrive there from the transfer's queue.
 */
class FbdTransferHost {
public:
  FbdTransferHost() = default;
  FbdTransferHost(const FbdTransferHost&) = delete;
  FbdTransferHost& operator=(const FbdTransferHost&) = delete;
  virtual ~FbdTransferHost() = default;

  virtual TransferProgress& Progress() { return m_noProgress; }
  /// The progress window at its place in the frame (given the focus when it
  /// is shown already).
  virtual void ShowProgress() {}
  virtual void HideProgress() {}
  virtual void SetTransferRunning(bool /*running*/) {}

private:
  NoTransferProgress m_noProgress;
};

}  // namespace qm

#endif
