/*
 * Runs monitor cycles on real worker threads against one fake object that stands in for the ladder
 * frame, the ladder passes and the FBD frame. The fixture points the program-wide monitor globals
 * at that fake, so a cycle finds its targets there. RunOnce drives a local thread object to its
 * end, while StartNextCycle leaves its thread in m_program.m_pMonitorThread. Closing the fake's
 * gate holds a cycle in the middle of MonitorCycle, which lets a test look at a cycle that is
 * surely still running.
 */
#include <core/device/CDeviceProtocol.h>
#include <support/TestPaths.h>
#include <core/device/CMyThread.h>
#include <core/device/FbdMonitorFrame.h>
#include <core/device/LadderLiveValuePoller.h>
#include <core/device/LadderMonitorFrame.h>
#include <core/device/WorkerScope.h>
#include <core/model/CProgramBase.h>
#include <core/platform/AppGlobals.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace qm::tests {
namespace {

using namespace std::chrono_literals;

const std::string kCMyThreadShippedCatalogue = ::qm::tests::ShippedCatalogueDir();

/// A gate a fake cycle waits at while the test keeps it closed.
class Gate {
public:
  void Close() {
    std::lock_guard lock(m_mutex);
    m_open = false;
  }
  void Open() {
    std::lock_guard lock(m_mutex);
    m_open = true;
    m_cv.notify_all();
  }
  void Pass() {
    std::unique_lock lock(m_mutex);
    // Returns at once while the gate is open. The predicate also covers spurious wakeups and an
    // Open that came before the wait.
    m_cv.wait(lock, [this] { return m_open; });
  }

private:
  std::mutex m_mutex;
  std::condition_variable m_cv;
  bool m_open = true;
};

/// Every monitor target at once, counting its calls.
struct FakeTargets final : LadderMonitorFrame, LadderLiveValuePoller, FbdMonitorFrame {
  int MonitorCycle() override {
    // Counted before the gate, so a cycle held there already shows in frameCycles.
    ++frameCycles;
    onWorker = WorkerScope::IsActive();
    gate.Pass();
    return frameResult;
  }
  void PrepareCycle() override { prepareOnWorker = WorkerScope::IsActive(); }
  void PollBlockValues() override { ++polls; }
  int ReadMonitorExtras() override {
    ++extras;
    return extrasResult;
  }
  void PublishCycle() override { ++publishes; }
  int PollMonitor() override {
    ++fbdPolls;
    return frameResult;
  }

  Gate gate;
  std::atomic<int> frameCycles{0};
  std::atomic<int> polls{0};
  std::atomic<int> extras{0};
  std::atomic<int> publishes{0};
  std::atomic<int> fbdPolls{0};
  std::atomic<bool> onWorker{false};
  // Starts as true so that the later check for false also proves that PrepareCycle was called at
  // all.
  std::atomic<bool> prepareOnWorker{true};
  // The two results are plain ints: tests set them only while no cycle runs, and both MonitorCycle
  // and PollMonitor return frameResult.
  int frameResult = 1;
  int extrasResult = 1;
};

class CMyThreadTest : public ::testing::Test {
protected:
  CMyThreadTest() : m_program(kCMyThreadShippedCatalogue) {
    g_pFontFile = nullptr;
    m_program.m_nProgramKind = 0;
    g_pLinkProgram = &m_program;
    g_bMonitorAbort = 0;
    g_pMonitorLadFrame = &m_targets;
    g_pMonitorLadProgram = &m_targets;
    g_pMonitorFbdFrame = &m_targets;
  }
  ~CMyThreadTest() override {
    // Must come before the globals are cleared and m_targets goes, because a running cycle still
    // uses them. It waits for that cycle, so one held at a closed gate would hang here.
    CMyThread::StopCycles(m_program);
    g_pLinkProgram = nullptr;
    g_bMonitorAbort = 0;
    g_pMonitorLadFrame = nullptr;
    g_pMonitorLadProgram = nullptr;
    g_pMonitorFbdFrame = nullptr;
  }

  int RunOnce() {
    CMyThread thread;
    EXPECT_TRUE(thread.CreateThread());
    thread.Wait();
    EXPECT_TRUE(thread.HasEnded());
    return thread.ExitCode();
  }

  FakeTargets m_targets;
  CProgramBase m_program;
};

TEST_F(CMyThreadTest, ALadderCycleRunsTheFrameThenThePassesOnAWorker) {
  EXPECT_EQ(RunOnce(), 1);
  EXPECT_EQ(m_targets.frameCycles, 1);
  EXPECT_EQ(m_targets.polls, 1);
  EXPECT_EQ(m_targets.extras, 1);
  EXPECT_EQ(m_targets.publishes, 1);
  EXPECT_TRUE(m_targets.onWorker);
  EXPECT_FALSE(m_targets.prepareOnWorker);  // inputs are taken on the starter's thread
  EXPECT_FALSE(WorkerScope::IsActive());
}

TEST_F(CMyThreadTest, StepResultsDecideTheExitCode) {
  m_targets.frameResult = 0;
  EXPECT_EQ(RunOnce(), 0);
  EXPECT_EQ(m_targets.polls, 0);
  m_targets.frameResult = 1;
  // Counters are not reset between the two runs, so the publish total below covers both.
  m_targets.extrasResult = 0;
  EXPECT_EQ(RunOnce(), 0);
  EXPECT_EQ(m_targets.publishes, 1);  // what was read is still shown
}

TEST_F(CMyThreadTest, AnAbortedLadderMonitorExchangesNothing) {
  g_bMonitorAbort = 1;
  // An aborted cycle still ends with 1; only the counters show that it did nothing.
  EXPECT_EQ(RunOnce(), 1);
  EXPECT_EQ(m_targets.frameCycles, 0);
  EXPECT_EQ(m_targets.polls, 0);
}

TEST_F(CMyThreadTest, AnFbdLinkProgramRunsTheFbdPoll) {
  m_program.m_nProgramKind = 1;
  g_bMonitorAbort = 1;  // the program-wide flag is the ladder monitor's only
  EXPECT_EQ(RunOnce(), 1);
  EXPECT_EQ(m_targets.fbdPolls, 1);
  EXPECT_EQ(m_targets.frameCycles, 0);
}

TEST_F(CMyThreadTest, TicksDuringACycleStartNothingAndTheNextTickAfterItDoes) {
  m_targets.gate.Close();
  EXPECT_TRUE(CMyThread::StartNextCycle(m_program));
  // Kept to show that refused ticks leave the same thread object in place. It is not used after
  // the next successful start, which may replace that object.
  CMyThread* first = m_program.m_pMonitorThread;
  for (int tick = 0; tick < 3; ++tick) {
    EXPECT_FALSE(CMyThread::StartNextCycle(m_program));
    EXPECT_EQ(m_program.m_pMonitorThread, first);
  }
  EXPECT_EQ(first->ExitCode(), CMyThread::kStillActive);
  m_targets.gate.Open();
  // Without this wait the next tick could still meet the running cycle and be refused.
  first->Wait();
  EXPECT_TRUE(CMyThread::StartNextCycle(m_program));
  ASSERT_NE(m_program.m_pMonitorThread, nullptr);
  m_program.m_pMonitorThread->Wait();
  EXPECT_EQ(m_targets.frameCycles, 2);
}

TEST_F(CMyThreadTest, StoppingWaitsForTheRunningCycle) {
  m_targets.gate.Close();
  ASSERT_TRUE(CMyThread::StartNextCycle(m_program));
  // The gate needs a second thread to open it, since StopCycles blocks this one until the cycle
  // ends. The delay makes it likely that the stop is already waiting by then.
  std::thread opener([this] {
    std::this_thread::sleep_for(100ms);
    m_targets.gate.Open();
  });
  CMyThread::StopCycles(m_program);
  EXPECT_EQ(m_program.m_pMonitorThread, nullptr);
  EXPECT_EQ(m_targets.extras, 1);  // the cycle ran to its end before the object went
  opener.join();
}

}  // namespace
}  // namespace qm::tests
