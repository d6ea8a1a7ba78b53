#ifndef QM_CORE_DEVICE_SINKTRANSFERPROGRESS_H
#define QM_CORE_DEVICE_SINKTRANSFERPROGRESS_H

#include "ProgressSink.h"
#include "TransferProgress.h"

#include <core/platform/StringTable.h>

namespace qm {

/// A transfer's progress marks shown in a program's progress window: a step
/// text (string-table number) begins a step, a position moves the bar. Both
/// frames' transfers use it on the user interface thread.
class SinkTransferProgress final : public TransferProgress {
public:
  explicit SinkTransferProgress(ProgressSink& sink) noexcept : m_sink(sink) {}
  void OnFrame(const ProgressMark& mark) override {
    if (mark.textId >= 0) m_sink.BeginStep(LoadString(mark.textId), mark.range < 0 ? 0 : mark.range);
    if (mark.position >= 0) m_sink.SetPosition(mark.position);
  }

private:
  ProgressSink& m_sink;
};

}  // namespace qm

#endif
