/*
 * Runs SleepInhibitor against a fake screen saver service over a private D-Bus link inside the
 * test process. Hold leads to an Inhibit call whose reply carries a cookie, and UnInhibit must
 * bring that cookie back. Calls and replies need the event loop, so the tests turn it until the
 * awaited state appears or time runs out.
 */
#include <gui/platform/SleepInhibitor.h>

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusServer>
#include <QDBusVirtualObject>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <vector>

namespace qm::gui {
namespace {

/// The desktop's screen saver service as the inhibitor meets it.
class FakeScreenSaver final : public QDBusVirtualObject {
public:
  std::vector<QString> reasons;
  std::vector<quint32> released;

  QString introspect(const QString&) const override { return {}; }
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    const QList<QVariant> args = message.arguments();
    if (message.member() == QStringLiteral("Inhibit") && args.size() == 2) {
      EXPECT_EQ(args[0].toString(), QStringLiteral("QM Studio"));
      reasons.push_back(args[1].toString());
      // The reason is stored first, so the cookies run 41, 42 and so on, and a returned cookie
      // tells which request it belongs to.
      return connection.send(message.createReply(QVariant::fromValue(40 + static_cast<quint32>(reasons.size()))));
    }
    if (message.member() == QStringLiteral("UnInhibit") && args.size() == 1) {
      released.push_back(args[0].value<quint32>());
      return true;
    }
    // Returning false leaves the call unhandled, and Qt D-Bus then answers it with an error.
    return false;
  }
};

/// A private peer-to-peer bus: the fake service on the server's side.
class SleepInhibitorTest : public ::testing::Test {
protected:
  SleepInhibitorTest() {
    // The service is registered on each connection as it arrives. The copy refers to the same
    // connection and is needed because registerVirtualObject is not const.
    QObject::connect(&m_server, &QDBusServer::newConnection, [this](const QDBusConnection& connection) {
      QDBusConnection(connection).registerVirtualObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &m_service);
    });
  }
  // Qt keeps a peer connection under its name, so it must be dropped before the next test connects
  // to its own server under the same name.
  ~SleepInhibitorTest() override { QDBusConnection::disconnectFromPeer(QStringLiteral("inhibitor-test")); }

  QDBusConnection Client() { return QDBusConnection::connectToPeer(m_server.address(), QStringLiteral("inhibitor-test")); }

  // The condition is asked once more after the loop, so one met in the last round still counts.
  template <class Done>
  static bool Spin(Done done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
  }

  QDBusServer m_server{QStringLiteral("unix:tmpdir=/tmp")};
  FakeScreenSaver m_service;
};

TEST_F(SleepInhibitorTest, testAsksOnceAndGivesTheCookieBack) {
  ASSERT_TRUE(m_server.isConnected());
  {
    SleepInhibitor inhibitor(Client());
    inhibitor.Hold();
    inhibitor.Hold();  // every keep-alive tick calls it
    ASSERT_TRUE(Spin([&] { return inhibitor.IsHeld(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(m_service.reasons.size(), 1u);
  }
  // The inhibitor was destroyed with the scope above; its release arrives only once events are
  // processed.
  ASSERT_TRUE(Spin([&] { return !m_service.released.empty(); }));
  EXPECT_EQ(m_service.released, (std::vector<quint32>{41}));
}

TEST_F(SleepInhibitorTest, testTheHoldIsGivenBackWhenTheTicksStopAndAskedAgainWithTheNext) {
  ASSERT_TRUE(m_server.isConnected());
  // Four ticks 150 ms apart span 600 ms, twice the 300 ms hold, so the request survives only if
  // each tick renews it.
  SleepInhibitor inhibitor(Client(), 300);
  // Ticks closer than the hold keep the one request.
  for (int tick = 0; tick < 4; ++tick) {
    inhibitor.Hold();
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 150) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  ASSERT_TRUE(inhibitor.IsHeld());
  EXPECT_EQ(m_service.reasons.size(), 1u);
  EXPECT_TRUE(m_service.released.empty());
  // The link ended: no tick comes, and the desktop gets its cookie back.
  ASSERT_TRUE(Spin([&] { return !m_service.released.empty(); }));
  EXPECT_EQ(m_service.released, (std::vector<quint32>{41}));
  EXPECT_FALSE(inhibitor.IsHeld());
  // Linked again: the next tick asks anew.
  inhibitor.Hold();
  ASSERT_TRUE(Spin([&] { return inhibitor.IsHeld(); }));
  EXPECT_EQ(m_service.reasons.size(), 2u);
}

TEST_F(SleepInhibitorTest, testWithoutABusNothingIsAsked) {
  // A connection looked up by an unknown name is not connected.
  SleepInhibitor inhibitor(QDBusConnection(QStringLiteral("no-such-connection")));
  inhibitor.Hold();
  QCoreApplication::processEvents();
  EXPECT_FALSE(inhibitor.IsHeld());
  EXPECT_TRUE(m_service.reasons.empty());
}

}  // namespace
}  // namespace qm::gui
