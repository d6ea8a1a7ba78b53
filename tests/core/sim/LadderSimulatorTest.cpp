/*
 * Exercises the simulator's life cycle, its timer dispatch and what a scan passes on to the panel,
 * the rules and the link table. Most tests write rungs into the grid, call Start, set inputs by
 * hand and scan, while the recording host keeps the frame timers and pages asked for. The link
 * test skips the run and calls the transfer directly.
 */
#include "LadSimFixture.h"

namespace qm::tests {

class LadderSimulatorTest : public ::testing::Test, public LadSimFixture {};

TEST_F(LadderSimulatorTest, StartPauseAndStopDriveTheFrameTimers) {
  EXPECT_FALSE(sim->IsRunning());
  EXPECT_FALSE(sim->TogglePause()) << "nothing to pause";
  Start();
  EXPECT_TRUE(sim->IsRunning());
  EXPECT_EQ(prog->m_bSimulating, 1);
  EXPECT_EQ(prog->m_nPanelRunState, 1);
  EXPECT_EQ(host.timers[SimTimer::kScan], 400);
  EXPECT_EQ(host.timers[SimTimer::kTick], 400);
  EXPECT_TRUE(sim->TogglePause());
  EXPECT_TRUE(sim->IsPaused());
  EXPECT_EQ(host.timers[SimTimer::kScan], 0);
  EXPECT_EQ(host.timers[SimTimer::kTick], 0);
  EXPECT_FALSE(sim->TogglePause());
  EXPECT_EQ(host.timers[SimTimer::kScan], 400);
  EXPECT_EQ(host.timers[SimTimer::kTick], 400);
  // Emptying the record first means that an entry found below can only come from the second Start.
  host.timers.clear();
  Start();
  EXPECT_TRUE(host.timers.empty()) << "a second start does nothing";
  sim->Stop();
  EXPECT_FALSE(sim->IsRunning());
  EXPECT_EQ(prog->m_nPanelRunState, 0);
  // Stop has to ask for period 0 for these ids itself: the record was cleared above, and at()
  // throws for an id that is absent.
  for (const int id : {1, 2, 5, 14, 19}) EXPECT_EQ(host.timers.at(id), 0) << id;
}

TEST_F(LadderSimulatorTest, PauseKeepsEveryState) {
  SetBytes(prog->m_timerParams, 1, 2, {0x12, 0x00, 0x50});
  Rung(0, "I01", "T01");
  Rung(1, "I01", "Q01");
  Start();
  I(1) = 1;
  Scan();
  Tick(3);
  sim->TogglePause();
  sim->TogglePause();
  Scan();
  EXPECT_EQ(Q(1), 1);
  // Three ticks of 4 tenths each; a timer restarted by the pause would have lost them.
  EXPECT_EQ(prog->m_runState.aTimers[0][0], 12);
}

TEST_F(LadderSimulatorTest, StopClearsTheRunAndKeepsRetainedMarkers) {
  Rung(0, "I01", "M01");
  Rung(1, "I01", "M41");
  Rung(2, "I01", "N01");
  SetBytes(prog->m_timerParams, 1, 2, {0x12, 0x00, 0x50});
  Rung(3, "I01", "T01");
  Start();
  I(1) = 1;
  Scan();
  Tick(2);
  Scan();
  sim->Stop();
  EXPECT_EQ(M(1), 0);
  // Element numbers are hexadecimal, so the coil text M41 is marker 0x41, entry 64 of the array.
  EXPECT_EQ(M(0x41), 1);
  EXPECT_EQ(N(1), 1);
  EXPECT_EQ(I(1), 0);
  EXPECT_EQ(prog->m_runState.aTimers[0][0], 0);
  EXPECT_FLOAT_EQ(sim->Image().timers[0].elapsed, 0.0f);
  for (int cell = 0; cell < prog->CellsPerLine(); ++cell) {
    EXPECT_EQ(prog->m_cellPower[0][static_cast<std::size_t>(cell)][0], 1);
  }
  // A relay that keeps no markers starts every run with all of them OFF.
  prog->m_nMKeepOff = 1;
  Start();
  EXPECT_EQ(M(0x41), 0);
  // The setting reaches the M markers only; N01 is still ON from the run before.
  EXPECT_EQ(N(1), 1);
}

TEST_F(LadderSimulatorTest, FrameTimersReachTheirTicks) {
  // A preset of 0.4 s lets one tick between two scans switch T01.
  SetBytes(prog->m_timerParams, 1, 2, {0x12, 0x00, 0x04});
  Rung(0, "I01", "T01");
  Start();
  I(1) = 1;
  sim->OnFrameTimer(SimTimer::kScan);
  sim->OnFrameTimer(SimTimer::kTick);
  sim->OnFrameTimer(SimTimer::kScan);
  EXPECT_EQ(S().anT[0], 1);
  sim->OnFrameTimer(SimTimer::kPwm2Clock);
  EXPECT_FLOAT_EQ(sim->Image().pwm[1].elapsed, 0.4f);
  // An id that belongs to no simulator timer; the call only has to return.
  sim->OnFrameTimer(99);
}

TEST_F(LadderSimulatorTest, MainScreenShowsThePageOfTheHighestOnHmiCoil) {
  prog->m_nPanelMode = 1;
  prog->m_nPanelLevel = 1;
  Rung(0, "I01", "H03");
  Rung(1, "I02", "H05");
  Start();
  I(1) = 1;
  Scan(2);  // the panel sees the H states of the scan before
  ASSERT_FALSE(host.choices.empty());
  EXPECT_EQ(host.choices.back().show, HmiPageChoice::Show::Page);
  EXPECT_EQ(host.choices.back().page, 3);
  I(2) = 1;
  Scan(2);
  EXPECT_EQ(host.choices.back().page, 5);
  EXPECT_EQ(host.choices.back().onCount, 2);
  EXPECT_EQ(prog->m_nHmiPage, 5);
  I(1) = 0;
  I(2) = 0;
  Scan(2);
  EXPECT_EQ(host.choices.back().show, HmiPageChoice::Show::MainScreen);
  // With no H coil ON the page number reads 32, not the last page shown.
  EXPECT_EQ(prog->m_nHmiPage, 32);
  EXPECT_EQ(prog->m_nStatusPage, 13);
}

TEST_F(LadderSimulatorTest, RulesSeeTheOutputsOfTheScanBefore) {
  Rung(0, "I01", "Q01");
  Start();
  I(1) = 1;
  Scan();
  // The snapshot pairs the new input with the old output, so a rule can tell that Q01 changed in
  // this scan.
  EXPECT_EQ(sim->InputsBeforeScan().q[0], 0);
  EXPECT_EQ(sim->InputsBeforeScan().i[0], 1);
  Scan();
  EXPECT_EQ(sim->InputsBeforeScan().q[0], 1);
}

TEST_F(LadderSimulatorTest, MonitoredLinksTransferOnTheCoilsPower) {
  prog->m_nStationNo = 1;
  SetBytes(prog->m_linkParams, 2, 2, {0x21, 'Q', 1});
  Rung(0, "I01", "L02");
  Q(1) = 1;
  Q(2) = 1;
  prog->m_cellPower[0][3][0] = 1;
  LadLinkElements::SimulateIOLinks(*prog, sim->Values());
  EXPECT_EQ(prog->m_pSimIoTable->m_anFirst[8], 0) << "only while monitoring";
  prog->m_bMonitoring = 1;
  LadLinkElements::SimulateIOLinks(*prog, sim->Values());
  EXPECT_EQ(prog->m_pSimIoTable->m_anFirst[8], 1);
  EXPECT_EQ(prog->m_pSimIoTable->m_anFirst[9], 1);
}

}  // namespace qm::tests
