/*
 * Runs one device job at a time and watches it with a timer, so signals are emitted from the event
 * loop and not from the job. RunAndWait builds a blocking call on this with a nested event loop. A
 * counter shared by all runners tracks the open loops, and steps handed to AfterWaits are held
 * until it returns to zero.
 */
#include "DeviceJobRunner.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <utility>
#include <vector>

namespace qm::gui {

namespace {
constexpr int kPollMs = 20;
int g_nWaiting = 0;  // the event loops of RunAndWait open now, all on the windows' thread

struct AfterWaitsStep {
  QPointer<QObject> context;
  std::function<void()> step;
};
std::vector<AfterWaitsStep>& StepsAfterWaits() {
  static std::vector<AfterWaitsStep> steps;
  return steps;
}

void Post(const AfterWaitsStep& s) {
  if (!s.context.isNull()) QMetaObject::invokeMethod(s.context.data(), s.step, Qt::QueuedConnection);
}

// With two nested waits the first to end takes the count from 2 to 1 and posts nothing; the last
// one empties the list and queues its steps.
void EndWait() {
  if (--g_nWaiting > 0) return;
  for (const AfterWaitsStep& s : std::exchange(StepsAfterWaits(), {})) Post(s);
}
}  // namespace

bool DeviceJobRunner::AnyWaiting() noexcept { return g_nWaiting > 0; }

void DeviceJobRunner::AfterWaits(QObject* context, std::function<void()> step) {
  AfterWaitsStep s{context, std::move(step)};
  if (g_nWaiting > 0) {
    StepsAfterWaits().push_back(std::move(s));
  } else {
    Post(s);
  }
}

DeviceJobRunner::DeviceJobRunner(QObject* parent) : QObject(parent), m_pTimer(new QTimer(this)) {
  m_pTimer->setInterval(kPollMs);
  connect(m_pTimer, &QTimer::timeout, this, &DeviceJobRunner::Poll);
}

DeviceJobRunner::~DeviceJobRunner() {
  m_job.Cancel();
  m_job.Wait();
}

void DeviceJobRunner::Stop() {
  m_job.Cancel();
  m_job.Wait();
  m_pTimer->stop();
  m_bPolling = false;
}

bool DeviceJobRunner::Start(DeviceJob::Work work) {
  if (IsRunning() || !m_job.Start(std::move(work))) return false;
  m_bPolling = true;
  m_pTimer->start();
  return true;
}

// Returns 0 when the work could not be started, without entering the loop.
int DeviceJobRunner::RunAndWait(DeviceJob::Work work) {
  QEventLoop loop;
  int result = 0;
  const QMetaObject::Connection done = connect(this, &DeviceJobRunner::finished, &loop, [&](int r) {
    result = r;
    loop.quit();
  });
  if (Start(std::move(work))) {
    ++g_nWaiting;
    emit waitingChanged(true);
    loop.exec();
    EndWait();
    emit waitingChanged(false);
  }
  disconnect(done);
  return result;
}

void DeviceJobRunner::Poll() {
  emit progressed(m_job.Position(), m_job.Range());
  if (!m_job.IsDone()) return;
  m_pTimer->stop();
  m_job.Wait();
  // Cleared before finished is emitted, so a slot may start the next job at once.
  m_bPolling = false;
  emit finished(m_job.Result());
}

}  // namespace qm::gui
