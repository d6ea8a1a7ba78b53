#ifndef QM_GUI_DEVICE_DEVICEJOBRUNNER_H
#define QM_GUI_DEVICE_DEVICEJOBRUNNER_H

#include <core/device/DeviceJob.h>

#include <QObject>

#include <functional>

class QTimer;

namespace qm::gui {

/**
 * @brief Runs a device job for a window: polls its progress on the window's
 *        thread and reports its end, so the window keeps painting and its
 *        Cancel button works while the relay is asked.
 */
class DeviceJobRunner final : public QObject {
  Q_OBJECT

public:
  explicit DeviceJobRunner(QObject* parent = nullptr);
  ~DeviceJobRunner() override;

  /// Starts the work; false while another one runs.
  bool Start(DeviceJob::Work work);
  /// Starts the work and returns its result once it ended; the event loop runs
  /// meanwhile (the caller disables what must not be pressed twice).
  int RunAndWait(DeviceJob::Work work);
  void Cancel() { m_job.Cancel(); }
  /// Cancels the work and waits for it (before what it uses goes away).
  void Stop();
  bool IsRunning() const noexcept { return m_job.IsRunning() || m_bPolling; }
  /// Whether some window waits in RunAndWait now. Its caller goes on with the
  /// program, the panel and the window it started from once the relay
  /// answered: nothing may close or replace them meanwhile.
  static bool AnyWaiting() noexcept;
  /// Runs `step` on `context`'s thread once no window waits any more, after
  /// the waiting callers went on (queued); at once (queued too) when none waits.
  /// Nothing runs when `context` is gone by then.
  static void AfterWaits(QObject* context, std::function<void()> step);
  const DeviceJob& Job() const noexcept { return m_job; }

signals:
  void progressed(int position, int range);
  void finished(int result);
  /// RunAndWait began or ended its wait (AnyWaiting tells it already).
  void waitingChanged(bool waiting);

private:
  void Poll();

  DeviceJob m_job;
  QTimer* m_pTimer;
  bool m_bPolling = false;
};

}  // namespace qm::gui

#endif
