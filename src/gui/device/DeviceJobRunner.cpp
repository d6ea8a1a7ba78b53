#include "DeviceJobRunner.h"

#include <QEventLoop>
#include <QTimer>

namespace qm::gui {

namespace {
constexpr int kPollMs = 20;
int g_nWaiting = 0;  // the event loops of RunAndWait open now, all on the windows' thread
}  // namespace

bool DeviceJobRunner::AnyWaiting() noexcept { return g_nWaiting > 0; }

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
    --g_nWaiting;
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
  m_bPolling = false;
  emit finished(m_job.Result());
}

}  // namespace qm::gui
