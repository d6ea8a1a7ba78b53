#include <gui/platform/QtTimerHost.h>

#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace qm::gui {
namespace {

/// A test's own period for one id: that timer ticks at it, the others keep
/// theirs (the divisor included), and every one reports the period asked for.
TEST(QtTimerHostTest, testAnOverriddenPeriodTicksAtOnceWhileItReportsThePeriodAskedFor) {
  QtTimerHost host;
  std::vector<int> ticks;
  host.SetTickHandler([&](int id) {
    ticks.push_back(id);
    host.StopTimer(id);
  });
  host.SetPeriodDivisor(10);
  host.OverridePeriod(12, 1);
  host.StartTimer(12, 60000);
  host.StartTimer(6, 60000);
  EXPECT_EQ(host.TimerPeriod(12), 60000);
  // Within five seconds: at a tenth of its minute it would tick after six.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !ticks.empty(); }, 5000));
  EXPECT_EQ(ticks, std::vector<int>{12});
  EXPECT_FALSE(host.IsTimerRunning(12));
  // The other one runs at a tenth of its minute: six seconds, not yet due.
  EXPECT_TRUE(host.IsTimerRunning(6));
  EXPECT_EQ(host.TimerPeriod(6), 60000);
}

/// A tick asked for now reaches the handler only while its timer runs.
TEST(QtTimerHostTest, testATickAskedForNowComesOnlyFromARunningTimer) {
  QtTimerHost host;
  std::vector<int> ticks;
  host.SetTickHandler([&](int id) { ticks.push_back(id); });
  EXPECT_FALSE(host.TickNow(18));
  host.StartTimer(18, 60000);
  EXPECT_TRUE(host.TickNow(18));
  host.StopTimer(18);
  EXPECT_FALSE(host.TickNow(18));
  EXPECT_EQ(ticks, std::vector<int>{18});
}
}  // namespace
}  // namespace qm::gui
