#ifndef QM_CORE_DEVICE_TRANSFERPROGRESS_H
#define QM_CORE_DEVICE_TRANSFERPROGRESS_H

#include "ProgressMark.h"

namespace qm {

/**
 * @brief Where a transfer reports its progress: before every frame, the step
 *        text (string-table number) and bar range of its group and the bar
 *        position (-1 where a value stays as it is).
 *
 * A transfer runs off the user interface thread and calls this from its own
 * thread; an implementation that drives a window only posts the values.
 */
class TransferProgress {
 public:
  virtual ~TransferProgress() = default;
  virtual void OnFrame(const ProgressMark& mark) = 0;
};

/// Progress that goes nowhere.
class NoTransferProgress final : public TransferProgress {
 public:
  void OnFrame(const ProgressMark&) override {}
};

}  // namespace qm

#endif
