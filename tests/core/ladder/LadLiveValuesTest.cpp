/*
 * Runs the live value reader against a simulated relay, both on a worker thread and by direct
 * calls. The fixture opens the program's port on the relay and sets the link and monitor flags; a
 * test then places cells and parameter records and names the values the relay answers with. Tests
 * that poll block values directly call PrepareCycle first. Results collect in an image that has to
 * be published before Snapshot shows it, and ApplySnapshot carries it into the program. The
 * relay's frame counts show what was asked, beside what was stored.
 */
#include <core/device/CDeviceProtocol.h>
#include <support/ReplyWaits.h>
#include <support/TestPaths.h>
#include <core/device/CMyThread.h>
#include <core/ladder/LadLiveValues.h>
#include <core/model/CLADProgram.h>
#include <core/platform/AppGlobals.h>
#include <core/sim/LadPowerFlow.h>
#include <support/RecordingUiHost.h>
#include <support/SimulatedRelay.h>

#include <gtest/gtest.h>

#include <chrono>
#include <ios>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace qm::tests {
namespace {

using namespace std::chrono_literals;

const std::string kLadLiveValuesCatalogue = ::qm::tests::ShippedCatalogueDir();

// The mask keeps the low four bits, so PutCoil can pass the whole number for its second digit:
// 0x1F gives 1 and then F.
char Hex(int value) { return "0123456789ABCDEF"[value & 0xF]; }

/// A small ladder program on a simulated relay, linked and monitored.
class LiveValuesFixture {
protected:
  explicit LiveValuesFixture(PeerKind kind) : m_relay(kind) {
    g_pFontFile = nullptr;
    g_bMonitorAbort = 0;
    m_program = std::make_unique<CLADProgram>(kLadLiveValuesCatalogue);
    // The timeout is set before the port is opened, so it holds from the first exchange on.
    m_program->m_port.setReplyTimeout(kAnsweredReplyTimeoutMs);
    EXPECT_EQ(m_relay.Open(m_program->m_port), 0);
    // The flags are set by hand in place of a connect sequence, which would add frames to the
    // relay's count.
    m_program->m_bLinked = 1;
    m_program->m_bMonitoring = 1;
    m_program->m_nLinkStation = 1;
    // Both rows at zero make an empty range; PutCoil widens it as blocks are added.
    m_program->m_firstMonitorRow = 0;
    m_program->m_lastMonitorRow = 0;
    g_pLinkProgram = m_program.get();
  }
  ~LiveValuesFixture() {
    // The destructor body runs before the members are destroyed, so the global is cleared while
    // the program still exists.
    g_pLinkProgram = nullptr;
    g_bMonitorAbort = 0;
  }

  void PutCoil(int line, char prefix, char letter, int number) {
    // The coil takes the last cell of its line, so its place is counted back from the line's end.
    const auto at = static_cast<std::size_t>(m_program->LineOffset(line) + m_program->m_bytesPerLine -
                                             kCellBytes);
    m_program->m_grid[at] = static_cast<std::uint8_t>(prefix);
    m_program->m_grid[at + 1] = static_cast<std::uint8_t>(letter);
    m_program->m_grid[at + 2] = static_cast<std::uint8_t>(Hex(number >> 4));
    m_program->m_grid[at + 3] = static_cast<std::uint8_t>(Hex(number));
    m_program->m_lastMonitorRow = std::max(m_program->m_lastMonitorRow, line + 1);
  }

  /// Timer 1 whose preset refers to counter 2, counter 2 with a constant preset
  /// of 150, and AS 3 with a reference to DR 13 and two constants.
  void BuildSmallProgram() {
    PutCoil(0, ' ', 'T', 1);
    auto timer = m_program->m_timerParams.Record(1);
    timer[1] = 0x10;
    // In this short form the high nibble C names the kind and the low nibble the number, so 0xC2
    // is counter 2.
    timer[2] = 0xC2;
    PutCoil(1, ' ', 'C', 2);
    auto counter = m_program->m_counterParams.Record(2);
    counter[1] = 0x10;
    // The constant's digits are spread over three bytes: 00, 01 and 50 in bytes 2, 3 and 8 make
    // 000150.
    counter[2] = 0x00;
    counter[3] = 0x01;
    counter[8] = 0x50;
    PutCoil(2, 'A', 'S', 3);
    auto as = m_program->m_asParams.Record(3);
    // 0x80, 0x0D is the reference to DR 0D; 01 23 45 is the constant 12345; in 10 00 07 the
    // leading 1 marks the sign, giving -7.
    const std::uint8_t params[] = {0x80, 0x0D, 0x00, 0x01, 0x23, 0x45, 0x10, 0x00, 0x07};
    std::copy(std::begin(params), std::end(params), as.begin() + 1);

    m_relay.SetValue("T01", 150);
    m_relay.SetValue("C02", 42);
    m_relay.SetValue("AS03", -7);
    m_relay.SetValue("DR0D", 99);
    m_relay.SetValue("A1", 1234);
    m_relay.SetValue("AT02", -250);
    m_relay.SetValue("DRD4", 77);
    m_relay.SetValue("AQ01", 500);
  }

  // Members are destroyed in reverse order, so the program and its port go before the relay they
  // talk to, and the host goes last.
  RecordingUiHost m_host;
  SimulatedRelay m_relay;
  std::unique_ptr<CLADProgram> m_program;
};

/// The fixed reads of every cycle: analog inputs, AQ, eight DR groups, AT.
constexpr int kFixedReads = 11;

class MonitorCycleThreadedTest : public LiveValuesFixture, public ::testing::TestWithParam<PeerKind> {
protected:
  MonitorCycleThreadedTest() : LiveValuesFixture(GetParam()) {}

  /// One cycle on the worker, as the keep-alive tick starts it.
  int RunCycle(LadLiveValues& values) {
    CMyThread thread(nullptr, &values, nullptr);
    EXPECT_TRUE(thread.CreateThread());
    // The exit code is the result of the cycle and is read after the thread has ended.
    thread.Wait();
    return thread.ExitCode();
  }
};

TEST_P(MonitorCycleThreadedTest, ACycleFillsTheLiveValuesOfASmallProgram) {
  BuildSmallProgram();
  LadLiveValues values(*m_program);
  EXPECT_EQ(RunCycle(values), 1);
  // Until this call the program's own run state does not hold the cycle's values.
  values.ApplySnapshot();

  const LadRunState& run = m_program->m_runState;
  EXPECT_EQ(run.aTimers[0][0], 150);
  // Slot 0 of a timer is its current value and slot 1 its preset.
  EXPECT_EQ(run.aTimers[0][1], 42);  // its preset is counter 2's value
  EXPECT_EQ(run.aCounters[1][0], 42);
  EXPECT_EQ(run.aCounters[1][1], 150);
  EXPECT_EQ(run.aAS[2][0], -7);
  EXPECT_EQ(run.aAS[2][1], 99);
  EXPECT_EQ(run.aAS[2][2], 12345);
  EXPECT_EQ(run.aAS[2][3], -7);
  // The relay sends hundredths: 1234 becomes 12.34, and AT 2's -250 becomes -2.5, while aAT keeps
  // the raw number.
  EXPECT_FLOAT_EQ(m_program->m_afSimAnalog[0], 12.34f);
  EXPECT_FLOAT_EQ(m_program->m_afAtValues[1], -2.5f);
  EXPECT_EQ(run.aAT[1][0], -250);
  EXPECT_EQ(m_program->m_dataRegisterValues[0xD4 - 1][0], 77);
  // AQ 1's slot holds the 77 of DR D4, while its output value comes from the AQ01 reading: 500
  // becomes 5.0.
  EXPECT_EQ(run.aAQ[0][0], 77);
  EXPECT_FLOAT_EQ(run.afAq[0], 5.0f);

  // Two references, the fixed reads and one current value per block.
  EXPECT_EQ(m_relay.FrameCount(), 2 + kFixedReads + 3);
  // Counter 2 is asked for twice, once as the preset of timer 1 and once for its own block.
  EXPECT_EQ(m_relay.CountOf("BRC02"), 2);
  EXPECT_EQ(m_relay.CountOf("HRDR0D01"), 1);
  // One request is the reference of AS 3, the other eight are the fixed register groups.
  EXPECT_EQ(m_relay.CountOf("HRDR"), 1 + 8);
  EXPECT_EQ(m_host.LinkLostCount(), 0);
}

TEST_P(MonitorCycleThreadedTest, ADisconnectRaisesOneLinkLostAndStopsMonitoring) {
  BuildSmallProgram();
  LadLiveValues values(*m_program);
  // The third frame is far below the 16 of a full cycle, so the link breaks in the middle of one.
  m_relay.DisconnectAfter(3);
  EXPECT_EQ(RunCycle(values), 0);
  EXPECT_EQ(m_host.LinkLostCount(), 1);
  EXPECT_EQ(g_bMonitorAbort, 1);
  EXPECT_EQ(m_program->m_bMonitorAbort, 1);
  EXPECT_EQ(m_program->m_bLinked, 0);
  EXPECT_FALSE(m_program->m_port.IsOpen());
  // Cycles started before the main frame has switched monitoring off exchange
  // nothing and report nothing more.
  const int frames = m_relay.FrameCount();
  // With the abort flags set the cycle returns 1, not the 0 of a failure, although it exchanged
  // nothing.
  EXPECT_EQ(RunCycle(values), 1);
  EXPECT_EQ(m_relay.FrameCount(), frames);
  EXPECT_EQ(m_host.LinkLostCount(), 1);
  // The worker detects the loss, but windows may be touched from the user interface thread alone.
  EXPECT_EQ(m_host.WindowCallsOffUiThread(), 0);
}

TEST_P(MonitorCycleThreadedTest, TheUserInterfaceOnlySeesWholeCycles) {
  BuildSmallProgram();
  LadLiveValues values(*m_program);
  // Timer 1 and counter 2 carry the cycle number; a snapshot taken while a
  // cycle writes must still show one cycle's values for both.
  constexpr int kCycles = 6;
  int mismatches = 0;
  for (int cycle = 1; cycle <= kCycles; ++cycle) {
    // Both values are set before the thread starts, so a whole cycle always carries an equal pair;
    // before the first one both are zero.
    m_relay.SetValue("T01", cycle);
    m_relay.SetValue("C02", cycle);
    CMyThread thread(nullptr, &values, nullptr);
    ASSERT_TRUE(thread.CreateThread());
    while (!thread.HasEnded()) {
      // The shared pointer keeps this image alive and the same for both reads, even if the worker
      // publishes a new one in between.
      const std::shared_ptr<const LadMonitorImage> image = values.Snapshot();
      if (image->run.aTimers[0][0] != image->run.aCounters[1][0]) ++mismatches;
      values.ApplySnapshot();
      std::this_thread::yield();
    }
    EXPECT_EQ(thread.ExitCode(), 1);
  }
  // The last pass of the loop may have come before the final image was published, so it is applied
  // once more after the thread's end.
  values.ApplySnapshot();
  EXPECT_EQ(mismatches, 0);
  EXPECT_EQ(m_program->m_runState.aTimers[0][0], kCycles);
  EXPECT_EQ(m_program->m_runState.aCounters[1][0], kCycles);
}

/// A parameter's bytes, its type and what decoding them gives.
class LadLiveValuesTest : public LiveValuesFixture, public ::testing::Test {
protected:
  LadLiveValuesTest() : LiveValuesFixture(PeerKind::kPty) {}

  LadMonitorImage Published(LadLiveValues& values) {
    // No worker runs in these tests, so the cycle is published by hand; returning a copy detaches
    // the image from later cycles.
    values.PublishCycle();
    return *values.Snapshot();
  }
};

TEST_F(LadLiveValuesTest, ATimerPairIsReadTogether) {
  PutCoil(0, ' ', 'T', 3);
  // With 0x70 in this byte timer 3 brings in timer 4 as well, though no coil of timer 4 is on the
  // grid.
  m_program->m_timerParams.Record(3)[1] = 0x70;
  m_relay.SetValue("T03", 5);
  m_relay.SetValue("T04", 6);
  LadLiveValues values(*m_program);
  EXPECT_EQ(values.ReadMonitorExtras(), 1);
  const LadMonitorImage image = Published(values);
  EXPECT_EQ(image.run.aTimers[2][0], 5);
  EXPECT_EQ(image.run.aTimers[3][0], 6);
  EXPECT_EQ(m_relay.CountOf("BRT03"), 1);
  EXPECT_EQ(m_relay.CountOf("BRT04"), 1);
}

TEST_F(LadLiveValuesTest, ACounterOfTheLongLayoutFillsTwoSlots) {
  PutCoil(0, ' ', 'C', 1);
  m_relay.SetValue("C01", 345678);
  m_relay.SetValue("C01:hi", 12);
  LadLiveValues values(*m_program);
  EXPECT_EQ(values.ReadMonitorExtras(), 1);
  const LadMonitorImage image = Published(values);
  // The extra part of the long reply goes to slot 3, the count itself to slot 0.
  EXPECT_EQ(image.run.aCounters[0][3], 12);
  EXPECT_EQ(image.run.aCounters[0][0], 345678);
  EXPECT_EQ(m_relay.CountOf("BRC01"), 2);  // asked again with the longer length
}

TEST_F(LadLiveValuesTest, ReferencesAreReadAndLimited) {
  // DR 1's value refers to AR 3; comparator 1's first input to AT 2; timer 1
  // has the constant preset 001234.
  m_program->m_nDrSigned = 1;
  PutCoil(0, 'D', 'R', 1);
  auto dr = m_program->m_drParams.Record(1);
  // In the long form the kind code and the number have a byte each: 0xD0 is AR here and 0x03 the
  // number.
  dr[1] = 0xD0;
  dr[2] = 0x03;
  PutCoil(1, ' ', 'G', 1);
  auto compare = m_program->m_compareParams.Record(1);
  compare[6] = 0xF6;
  compare[4] = 0x02;
  PutCoil(2, ' ', 'T', 1);
  auto timer = m_program->m_timerParams.Record(1);
  timer[2] = 0x00;
  timer[3] = 0x12;
  timer[6] = 0x34;
  m_relay.SetValue("AR03", 70000);
  m_relay.SetValue("AT02", -250);
  LadLiveValues values(*m_program);
  values.PrepareCycle();
  values.PollBlockValues();
  const LadMonitorImage image = Published(values);
  // 70000 does not fit a signed 16-bit register, so it is held at 32767.
  EXPECT_EQ(image.dataRegisters[0][1], 32767);
  EXPECT_EQ(image.run.aComparators[0][1], 0);
  // The digits 001234 give 12, since the last two are dropped.
  EXPECT_EQ(image.run.aTimers[0][1], 12);
  EXPECT_EQ(m_relay.CountOf("HRAR0301"), 1);
  EXPECT_EQ(m_relay.CountOf("HRAT0201"), 1);
  EXPECT_EQ(m_relay.FrameCount(), 2);  // constants ask for nothing
}

TEST_F(LadLiveValuesTest, AModbusBlockFillsTheSlotsItsBoxAndPageRead) {
  // Slave 17 (bytes 8, 9 = 0, 0x17), address 40001 (bytes 2..4 = 4, 0x00, 0x01).
  PutCoil(0, 'M', 'U', 1);
  auto mu = m_program->m_muParams.Record(1);
  mu[2] = 0x04;
  mu[3] = 0x00;
  mu[4] = 0x01;
  mu[8] = 0x00;
  mu[9] = 0x17;
  LadLiveValues values(*m_program);
  values.PrepareCycle();
  values.PollBlockValues();
  const LadMonitorImage image = Published(values);
  const auto& slots = image.run.aMU[0];
  // The slave number is stored as decimal digits: 0x17 means 17, not 23.
  EXPECT_EQ(slots[LadRunState::kModbusSlaveSlot], 17);
  EXPECT_NE(slots[LadRunState::kModbusSlaveSlot + 1], 0) << "the address";
}

TEST_F(LadLiveValuesTest, AComparatorsInputsAndReferenceFillTheSlotsTheSimulatorFills) {
  // Bytes 3..9 of G01 as its page writes them: Ref. 05.00 (3, 4, 9), Ax the
  // scaled input V1 (low byte 5 = 1, source byte 7 = 0xF2), Ay 12.34 (6 = 0x34, 8 = 0x12).
  PutCoil(0, ' ', 'G', 1);
  auto g = m_program->m_compareParams.Record(1);
  // The record starts at page byte 1, so byte n is g[n - 1]: byte 7, the source of Ax, is g[6].
  g[2] = 0x05, g[3] = 0x00, g[4] = 0x01, g[5] = 0x34, g[6] = 0xF2, g[7] = 0x12, g[8] = 0x00;
  // The input must not be zero, or an Ax slot that was never filled would equal V1 all the same.
  m_program->m_afSimAnalog[0] = 2.0f;
  LadLiveValues values(*m_program);
  values.PrepareCycle();
  values.PollBlockValues();
  const LadMonitorImage image = Published(values);
  const auto& slots = image.run.aComparators[0];
  EXPECT_EQ(m_relay.CountOf("HRCV01"), 0) << "0xF2 is V on a comparator, not CV";
  EXPECT_NE(image.run.anV[0], 0);
  EXPECT_EQ(slots[LadRunState::kCompareAxSlot], image.run.anV[0]);
  // Ay joins byte 8 and byte 6, 0x12 and 0x34, to 1234, which is 12.34 in hundredths.
  EXPECT_EQ(slots[LadRunState::kCompareAxSlot + 1], 1234);
  EXPECT_EQ(slots[LadRunState::kCompareAxSlot + 2], 500);
}

TEST_F(LadLiveValuesTest, WithoutVisibleBlocksOnlyTheFixedReadsAreSent) {
  BuildSmallProgram();
  // This empties the row range again, which PutCoil had raised to 3, while the coils stay on the
  // grid.
  m_program->m_lastMonitorRow = 0;
  LadLiveValues values(*m_program);
  values.PrepareCycle();
  values.PollBlockValues();
  EXPECT_EQ(values.ReadMonitorExtras(), 1);
  EXPECT_EQ(m_relay.FrameCount(), kFixedReads);
}

TEST_F(LadLiveValuesTest, ALostLinkEndsThePassAtTheNextRow) {
  PutCoil(0, ' ', 'T', 1);
  m_program->m_timerParams.Record(1)[2] = 0xC2;
  PutCoil(1, ' ', 'T', 2);
  m_program->m_timerParams.Record(2)[2] = 0xC3;
  // The reply to the first BRC02 is dropped, so the reference of timer 1 runs into the timeout.
  m_relay.Inject(FaultPlan{RelayFault::kDrop, "BRC02", 0, 1});
  LadLiveValues values(*m_program);
  values.PrepareCycle();
  {
    // The wait object lives for this block alone, so the setting covers just the poll that gets no
    // answer.
    const SilentReplyWait wait(m_program->m_port);
    values.PollBlockValues();
  }
  EXPECT_EQ(m_program->m_bLinked, 0);
  EXPECT_EQ(m_relay.CountOf("BRC02"), 1);
  // Timer 2 on the next row refers to counter 3; no request for it shows that the pass stopped
  // there.
  EXPECT_EQ(m_relay.CountOf("BRC03"), 0);
}

TEST_F(LadLiveValuesTest, CellStatesTextsAndTheHighestMarkerFollowTheOperands) {
  // A comment row, then I01 - m02 -> Q01.
  m_program->m_rowKind[0] = kRowComment;
  const auto base = static_cast<std::size_t>(m_program->LineOffset(0));
  // Each cell takes four characters: "I01 ", "-   ", "m02 " and " Q01".
  const std::string cells = "I01 -   m02  Q01";
  std::copy(cells.begin(), cells.end(), m_program->m_grid.begin() + static_cast<std::ptrdiff_t>(base));
  m_program->m_nKeepCode = 1;
  ElementStates states{};
  states.anI[0] = 1;
  states.anM[1] = 0;
  states.anM[4] = 1;
  states.anQ[0] = 1;
  states.anP[0] = 1;
  LadLiveValues values(*m_program);
  values.SetOperandStates(states);
  const LadMonitorImage image = Published(values);
  // The third cell is 1 although M02 is off, because the lower-case m is a normally closed
  // contact.
  EXPECT_EQ(image.cellState[0], (LadMonitorImage::CellRow{1, 1, 1, 1, 0, 0}));
  EXPECT_EQ(image.stateTexts[CLADProgram::MapI], "  *           ");
  // The star stands two places after the zero-based index: M05 has index 4 and so column 6.
  EXPECT_EQ(image.stateTexts[CLADProgram::MapM], "      *           ");
  EXPECT_EQ(image.stateTexts[CLADProgram::MapP], " *  ");
  EXPECT_EQ(image.highestOnMarker, 5);

  states.anM[1] = 1;  // the normally closed contact opens
  states.anM[4] = 0;
  values.SetOperandStates(states);
  const LadMonitorImage after = Published(values);
  EXPECT_EQ(after.cellState[0][2], 0);
  // M05 is off now and M02 is on, so the highest marker falls from 5 to 2.
  EXPECT_EQ(after.highestOnMarker, 2);
}

TEST_F(LadLiveValuesTest, ThePowerShownFollowsTheCellsOfThePreviousCycle) {
  // Line 0: I01 - - feeds timer T01; line 1: I02 then a falling edge feeds Q02.
  const auto put = [this](int line, const std::string& cells) {
    std::copy(cells.begin(), cells.end(), m_program->m_grid.begin() + m_program->LineOffset(line));
  };
  put(0, "I01 -   -    T01");
  put(1, "I02 d00 -    Q02");
  m_program->m_rowsInUse = m_program->m_lineCount;
  // The cell states are reset and the falling edges marked before the first operand states arrive,
  // so the start gives no pulse on Q02.
  m_program->ResetCellStates();
  LadPowerFlow(*m_program, LadPowerFlow::Groups::kPoweredRowsOnly).MarkFallingEdgesNeither();
  LadLiveValues values(*m_program);
  // Column 3 is the coil's cell, where 1 means fed and -1 not fed. Each call publishes again; only
  // SetOperandStates moves the power on, so several calls in one step see the same cycle.
  const auto coilPower = [&](int line) { return Published(values).cellPower[static_cast<std::size_t>(line)][3][0]; };
  ElementStates states{};
  struct Step {
    int i1, i2;
    int t01Power, edgeState, q02Power;
  };
  // clang-format off
  const Step steps[] = {
    {1, 1, -1, 0, -1},  // the relay's first states: the cells of the start conduct nothing
    {1, 1,  1, 0, -1},  // I01's cell conducts now: T01 is fed
    {0, 0,  1, 0, -1},  // power one cycle behind the cells
    {0, 0, -1, 1,  1},  // I02 fell: the edge passes one pulse
    {0, 0, -1, 0, -1},
  };
  // clang-format on
  for (const Step& s : steps) {
    states.anI[0] = s.i1;
    states.anI[1] = s.i2;
    // One call is one cycle: power follows the cells left by the call before, then the cells take
    // the new states. When I01 falls in the third step, T01 is still fed and goes off in the
    // fourth.
    values.SetOperandStates(states);
    EXPECT_EQ(coilPower(0), s.t01Power) << s.i1 << s.i2;
    EXPECT_EQ(Published(values).cellState[1][1], s.edgeState) << s.i1 << s.i2;
    EXPECT_EQ(coilPower(1), s.q02Power) << s.i1 << s.i2;
  }
  values.ApplySnapshot();
  EXPECT_EQ(m_program->m_cellPower[1][3][0], -1);
}

// Each threaded test runs once over the pseudo terminal and once over TCP, with the transport in
// the test's name.
INSTANTIATE_TEST_SUITE_P(Transports, MonitorCycleThreadedTest,
                         ::testing::Values(PeerKind::kPty, PeerKind::kTcp),
                         [](const auto& info) { return std::string(peerKindName(info.param)); });

}  // namespace
}  // namespace qm::tests
