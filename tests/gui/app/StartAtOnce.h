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

/// Every timer of the frame started from now on runs `divisor` times faster
/// (those StartAtOnce set keep their own periods): a case that must see a
/// number of keep-alive ticks, monitor polls or re-link attempts waits that
/// many ticks, not the seconds they take for a user. False when the frame has
/// no timers.
[[nodiscard]] inline bool RunTimersFaster(QObject& frame, int divisor) {
  auto* timers = frame.findChild<gui::QtTimerHost*>(QString(), Qt::FindDirectChildrenOnly);
  if (timers == nullptr) return false;
  timers->SetPeriodDivisor(divisor);
  return true;
}

}  // namespace qm::tests

#endif
