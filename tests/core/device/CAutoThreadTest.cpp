/*
 * Runs the relink search of CAutoThread against local servers. Repeated RelinkTick calls start a
 * UDP search and follow it to its end; if a relay answers, the port is reopened over TCP to the
 * last peer. The program holds the search thread and the pending flag, while the port is the
 * global theCommPort.
 */
#include <core/device/CAutoThread.h>
#include <support/TestPaths.h>
#include <core/model/CProgramBase.h>
#include <core/platform/AppGlobals.h>
#include <support/LoopbackTcpServer.h>
#include <support/UdpResponder.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace qm::tests {
namespace {

using namespace std::chrono_literals;

const std::string kCAutoThreadCatalogue = ::qm::tests::ShippedCatalogueDir();

class CAutoThreadTest : public ::testing::Test {
protected:
  // The port is shared by all tests, so it is closed and its search result cleared before each
  // one.
  CAutoThreadTest() : m_program(kCAutoThreadCatalogue) {
    g_pFontFile = nullptr;
    theCommPort.Close();
    theCommPort.m_bDevicesFound = 0;
    theCommPort.m_strLocalIp = "127.0.0.1";
  }
  ~CAutoThreadTest() override {
    // A test that ends in the middle of a search leaves its thread behind; it is deleted here and
    // the pointer cleared before m_program is destroyed.
    std::unique_ptr<CAutoThread>(m_program.m_pRelinkThread).reset();
    m_program.m_pRelinkThread = nullptr;
    theCommPort.Close();
    theCommPort.m_bDevicesFound = 0;
    theCommPort.m_strLocalIp.clear();
  }

  /// Ticks until the search is over (bounded).
  CAutoThread::RelinkStep TickUntilDone(const SearchTarget& target) {
    CAutoThread::RelinkStep step = CAutoThread::RelinkTick(m_program, target);
    EXPECT_EQ(step, CAutoThread::RelinkStep::kStarted);
    // At most 200 ticks of 20 ms, about 4 seconds, so a stuck search fails the test instead of
    // hanging it.
    for (int tick = 0; tick < 200 && step != CAutoThread::RelinkStep::kReopened &&
                       step != CAutoThread::RelinkStep::kNothingFound &&
                       step != CAutoThread::RelinkStep::kReopenFailed;
         ++tick) {
      std::this_thread::sleep_for(20ms);
      step = CAutoThread::RelinkTick(m_program, target);
    }
    return step;
  }

  static SearchTarget Target(const UdpResponder& relay) {
    SearchTarget target;
    target.broadcast = relay.address();
    target.port = relay.port();
    // Port 0 lets the system pick a free local port.
    target.localPort = 0;
    target.windowPolls = 5;
    return target;
  }

  CProgramBase m_program;
};

TEST_F(CAutoThreadTest, ARelayThatAnswersIsLinkedAgainThroughTheLastPeer) {
  UdpResponder relay([](std::string_view) {
    return TimedReplies{{UdpResponder::answer(0xF7, {1, 2, 3, 4, 5, 6})}};
  });
  LoopbackTcpServer lastPeer(nullptr);
  theCommPort.setPeerAddress(lastPeer.address());
  theCommPort.setTcpPort(lastPeer.port());

  EXPECT_EQ(TickUntilDone(Target(relay)), CAutoThread::RelinkStep::kReopened);
  EXPECT_TRUE(theCommPort.IsOpen());
  EXPECT_TRUE(theCommPort.IsTcp());
  EXPECT_EQ(theCommPort.m_bDevicesFound, 0);
  EXPECT_EQ(m_program.m_bRelinkPending, 1);
  // The last tick has released the thread and cleared the program's pointer to it.
  EXPECT_EQ(m_program.m_pRelinkThread, nullptr);
}

TEST_F(CAutoThreadTest, ASearchThatFindsNothingLeavesTheLinkDown) {
  UdpResponder silent([](std::string_view) { return TimedReplies{}; });
  EXPECT_EQ(TickUntilDone(Target(silent)), CAutoThread::RelinkStep::kNothingFound);
  EXPECT_FALSE(theCommPort.IsOpen());
  EXPECT_EQ(m_program.m_bRelinkPending, 0);
  EXPECT_EQ(silent.received().size(), 1u);
}

}  // namespace
}  // namespace qm::tests
