/*
 * Turns a stream of keep-alive ticks into one inhibit request on the desktop. Hold asks once and
 * restarts a single-shot timer, the reply stores the cookie, and Release hands it back when the
 * timer runs out.
 */
#include "SleepInhibitor.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include <optional>
#include <utility>

namespace qm::gui {

namespace {

const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kPath = QStringLiteral("/org/freedesktop/ScreenSaver");
constexpr int kReplyTimeoutMs = 2000;

QDBusMessage ScreenSaverCall(const QString& method) {
  return QDBusMessage::createMethodCall(kService, kPath, kService, method);
}

}  // namespace

SleepInhibitor::SleepInhibitor(QDBusConnection bus, int holdMs, QObject* parent)
  : QObject(parent), m_bus(std::move(bus)) {
  m_release.setSingleShot(true);
  m_release.setInterval(holdMs);
  connect(&m_release, &QTimer::timeout, this, &SleepInhibitor::Release);
}

SleepInhibitor::~SleepInhibitor() {
  if (m_cookie) GiveBack(*m_cookie);
}

void SleepInhibitor::Hold() {
  if (!m_bus.isConnected()) return;
  // Restarted before the early return below, so the hold is counted from the last tick, not from
  // the first.
  m_release.start();
  if (m_bAsked) return;
  m_bAsked = true;
  // If request 1 is released and request 2 asked before the first reply, m_bAsked is true again;
  // only 1 != 2 shows that reply as outdated.
  const int request = ++m_nRequest;
  QDBusMessage inhibit = ScreenSaverCall(QStringLiteral("Inhibit"));
  inhibit << QStringLiteral("QM Studio") << QStringLiteral("A relay link is kept alive");
  // The watcher is a child: a reply after this object is gone finds no one.
  auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(inhibit, kReplyTimeoutMs), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, request](QDBusPendingCallWatcher* call) {
    const QDBusPendingReply<quint32> reply = *call;
    call->deleteLater();
    // After an error or timeout m_bAsked stays set, so further ticks do not ask again until
    // Release has cleared it.
    if (!reply.isValid()) return;
    // Released before the desktop answered: nothing is to be held.
    if (request != m_nRequest || !m_bAsked) {
      GiveBack(reply.value());
    } else {
      m_cookie = reply.value();
    }
  });
}

void SleepInhibitor::Release() {
  m_bAsked = false;
  // The exchange empties m_cookie first, so the destructor cannot give the same cookie back again.
  if (const std::optional<quint32> cookie = std::exchange(m_cookie, std::nullopt)) GiveBack(*cookie);
}

void SleepInhibitor::GiveBack(quint32 cookie) {
  QDBusMessage release = ScreenSaverCall(QStringLiteral("UnInhibit"));
  release << cookie;
  m_bus.send(release);
}

}  // namespace qm::gui
