#include "SleepInhibitor.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace qm::gui {

namespace {

const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kPath = QStringLiteral("/org/freedesktop/ScreenSaver");
constexpr int kReplyTimeoutMs = 2000;

QDBusMessage ScreenSaverCall(const QString& method) {
  return QDBusMessage::createMethodCall(kService, kPath, kService, method);
}

}  // namespace

SleepInhibitor::SleepInhibitor(QDBusConnection bus, QObject* parent) : QObject(parent), m_bus(std::move(bus)) {}

SleepInhibitor::~SleepInhibitor() {
  if (!m_cookie) return;
  QDBusMessage release = ScreenSaverCall(QStringLiteral("UnInhibit"));
  release << *m_cookie;
  m_bus.send(release);
}

void SleepInhibitor::Hold() {
  if (m_bAsked || !m_bus.isConnected()) return;
  m_bAsked = true;
  QDBusMessage inhibit = ScreenSaverCall(QStringLiteral("Inhibit"));
  inhibit << QStringLiteral("QM Studio") << QStringLiteral("A relay link is kept alive");
  // The watcher is a child: a reply after this object is gone finds no one.
  auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(inhibit, kReplyTimeoutMs), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
    const QDBusPendingReply<quint32> reply = *call;
    if (reply.isValid()) m_cookie = reply.value();
    call->deleteLater();
  });
}

}  // namespace qm::gui
