#ifndef QM_CORE_DEVICE_LADDERTRANSFERRUN_H
#define QM_CORE_DEVICE_LADDERTRANSFERRUN_H

#include "ImageLink.h"
#include "TransferProgress.h"
#include "TransferWorker.h"

#include <core/device/CDeviceProtocol.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace qm {

class CProgramBase;

/**
 * @brief One transfer of the ladder frame (write-all, read-all, the compare's
 *        read) on a worker thread, so that the window stays alive meanwhile.
 *
 * The job gets a link over the run's own copy of the frame's protocol (the
 * copy shares the connection and the port mutex), a progress sink and a
 * cancel flag. Progress marks wait in a queue until the user interface
 * thread hands them to the window (Drain). Destroying a run cancels its job
 * and waits for it.
 */
class LadderTransferRun final : private TransferProgress {
public:
  using Job = std::function<void(ImageLink& link, TransferProgress& progress, const std::atomic<bool>& cancel)>;

  LadderTransferRun(const CDeviceProtocol& protocol, CProgramBase& program);
  LadderTransferRun(const LadderTransferRun&) = delete;
  LadderTransferRun& operator=(const LadderTransferRun&) = delete;
  ~LadderTransferRun() override;

  /// Starts the job on the worker; once per run.
  bool Start(Job job);
  /// User interface thread: passes the queued marks on to the window's
  /// progress; true once the job has ended (every mark passed on).
  bool Drain(TransferProgress& window);

private:
  // TransferProgress: called by the job on the worker thread.
  void OnFrame(const ProgressMark& mark) override;

  CDeviceProtocol m_protocol;
  ProtocolImageLink m_link;
  std::atomic<bool> m_cancel{false};
  std::atomic<bool> m_done{false};
  std::mutex m_marksMutex;
  std::vector<ProgressMark> m_marks;
  TransferWorker m_worker;  ///< last: it goes first and waits for the job
};

}  // namespace qm

#endif
