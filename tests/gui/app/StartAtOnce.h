#ifndef QM_TESTS_GUI_APP_STARTATONCE_H
#define QM_TESTS_GUI_APP_STARTATONCE_H

#include <core/fbd/FbdFrameTimers.h>
#include <core/ladder/LadderFrameTimers.h>
#include <gui/platform/QtTimerHost.h>

#include <QObject>

namespace qm::tests {

/// The frame's Read, Write and monitor start at once, and a transfer's
/// progress is taken every millisecond, instead of after the pauses a user
/// sees: a case waits only for the exchanges with the relay. Their timers
/// tick only while the event loop runs, and report the periods asked for.
inline void StartAtOnce(QObject& frame) {
  auto* timers = frame.findChild<gui::QtTimerHost*>(QString(), Qt::FindDirectChildrenOnly);
  if (timers == nullptr) return;
  static_assert(FrameTimer::kReadAll == FbdFrameTimer::kUpload && FrameTimer::kWriteAll == FbdFrameTimer::kDownload &&
                FrameTimer::kRunAfterRead == FbdFrameTimer::kRunAfterRead &&
                FrameTimer::kMonitorStart == FbdFrameTimer::kMonitorStart &&
                FrameTimer::kTransferPoll == FbdFrameTimer::kTransferPoll);
  for (const int id : {FrameTimer::kReadAll, FrameTimer::kWriteAll, FrameTimer::kRunAfterRead, FrameTimer::kMonitorStart,
                       FrameTimer::kTransferPoll}) {
    timers->OverridePeriod(id, 1);
  }
}

}  // namespace qm::tests

#endif
