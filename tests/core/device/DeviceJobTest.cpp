/*
 * Runs a DeviceJob through start, progress, cancel and a second start, with the job body reporting
 * back through the result, the position and a captured flag.
 */
#include <core/device/DeviceJob.h>
#include <core/device/WorkerScope.h>

#include <gtest/gtest.h>

#include <chrono>

namespace qm::tests {
namespace {

using namespace std::chrono_literals;

TEST(DeviceJobTest, testRunsInAWorkerScopeReportsProgressAndIsCancelledBySleep) {
  DeviceJob job;
  bool inScope = false;
  ASSERT_TRUE(job.Start([&](DeviceJob& j) {
    inScope = WorkerScope::IsActive();
    j.SetProgress(3, 10);
    // Sleep returns false when cancelled, so result 2 means the wait was cut short.
    return j.Sleep(10s) ? 1 : 2;
  }));
  EXPECT_FALSE(job.Start([](DeviceJob&) { return 0; }));  // one at a time
  // Waiting for position 3 makes sure that the body is running before Cancel; the limit keeps a
  // failure from hanging.
  const auto start = std::chrono::steady_clock::now();
  while (job.Position() != 3 && std::chrono::steady_clock::now() - start < 5s) std::this_thread::sleep_for(1ms);
  job.Cancel();
  job.Wait();
  EXPECT_TRUE(job.IsDone());
  EXPECT_EQ(job.Result(), 2);
  EXPECT_EQ(job.Range(), 10);
  EXPECT_TRUE(inScope);
  EXPECT_FALSE(WorkerScope::IsActive());
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
  ASSERT_TRUE(job.Start([](DeviceJob& j) { return j.IsCancelled() ? 0 : 7; }));  // a new start clears the flag
  job.Wait();
  EXPECT_EQ(job.Result(), 7);
}

}  // namespace
}  // namespace qm::tests
