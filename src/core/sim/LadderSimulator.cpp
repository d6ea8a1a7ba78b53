/*
 * Runs a ladder program on the host's frame timers: one timer drives full scans, another advances
 * elapsed times. Start clears the element states and arms both timers; Stop disarms them and
 * resets the working records. Scan samples the clock, evaluates the program into its element
 * states and then has the host show the result. Timer ticks only add time, which the next scan
 * turns into new states. The context ties the elements and the scan to one program, one image and
 * one clock.
 */
#include "LadderSimulator.h"

#include <core/model/CLADProgram.h>
#include <core/platform/Clock.h>

#include <algorithm>
#include <cstddef>

namespace qm {

namespace {

// Marker numbers are hexadecimal and entries start at 0, so M31 is entry 48 and M32 entry 49.
constexpr std::size_t kM31 = 0x31 - 1;
constexpr std::size_t kM32 = 0x32 - 1;
constexpr int kHmiScreens = 31;
constexpr int kStatusPageNumber = 32;
constexpr int kStatusPage = 13;

template <class Array>
void Zero(Array& a) noexcept {
  std::fill(a.begin(), a.end(), 0);
}

template <class Array>
int StateAt(const Array& states, int index) noexcept {
  return index >= 0 && static_cast<std::size_t>(index) < states.size() ? states[static_cast<std::size_t>(index)] : 0;
}

}  // namespace

LadderSimulator::LadderSimulator(CLADProgram& program, const Clock& clock, LadSimHost& host)
    : m_program(program),
      m_host(host),
      m_values(program),
      m_cx{program, m_values, m_image, clock, m_host},
      m_elements(m_cx),
      m_scan(m_cx, m_elements) {
  m_cx.firstScan = true;
}

LadderSimulator::~LadderSimulator() = default;

bool LadderSimulator::IsRunning() const noexcept { return m_program.m_bSimulating != 0; }
bool LadderSimulator::IsPaused() const noexcept { return IsRunning() && m_program.m_bSimPaused != 0; }

int LadderSimulator::LgState(int index) const noexcept { return StateAt(m_image.lgStates, index); }

int LadderSimulator::MvState(int index) const noexcept { return StateAt(m_image.mvStates, index); }

// --- commands ----------------------------------------------------------------------

void LadderSimulator::ClearStartStates() {
  ElementStates& s = m_program.m_elemStates;
  for (auto* family : {&s.anT, &s.anC, &s.anR, &s.anG, &s.anF, &s.anH, &s.anHCopy, &s.anS, &s.anMD}) Zero(*family);
  for (auto* family : {&s.anPI, &s.anMX, &s.anAR, &s.anMU, &s.anCV}) Zero(*family);
  for (auto* family : {&s.anI, &s.anX, &s.anY}) Zero(*family);
  Zero(s.anQ);
  Zero(s.anL);
  Zero(s.anZ);
  Zero(s.anJ);
  Zero(s.anK);
  Zero(m_image.lgStates);
  // Markers survive a stop on a relay that keeps them.
  if (m_program.m_nMKeepOff != 0) Zero(s.anM);
}

void LadderSimulator::Start() {
  if (IsRunning()) return;
  m_program.m_bSimulating = 1;
  m_program.m_bSimPaused = 0;
  m_program.m_nPanelRunState = 1;
  m_cx.firstScan = true;
  ClearStartStates();
  m_scan.MarkFallingEdgesNeither();
  // The timers are armed last, once flags and states are ready for a first scan.
  m_host.SetFrameTimer(SimTimer::kScan, SimTimer::kPeriodMs);
  m_host.SetFrameTimer(SimTimer::kTick, SimTimer::kPeriodMs);
}

void LadderSimulator::Stop() {
  if (!IsRunning()) return;
  // The counter window and PWM clocks may be running too, though Start does not arm them.
  for (const int id : {SimTimer::kCounterWindow, SimTimer::kPwm1Clock, SimTimer::kPwm2Clock, SimTimer::kScan,
                       SimTimer::kTick}) {
    m_host.SetFrameTimer(id, 0);
  }
  m_program.ResetRunState();
  Zero(m_program.m_elemStates.anHCopy);
  m_image = LadSimImage{};
  m_hmiOnCount = 0;
  m_program.m_bSimulating = 0;
  m_program.m_bSimPaused = 0;
  m_program.m_nPanelRunState = 0;
  m_cx.firstScan = true;
}

bool LadderSimulator::TogglePause() {
  if (!IsRunning()) return false;
  // Only the scan and tick timers are switched; states and elapsed times stay, so resuming goes on
  // from the same point.
  m_program.m_bSimPaused = m_program.m_bSimPaused != 0 ? 0 : 1;
  const int period = m_program.m_bSimPaused != 0 ? 0 : SimTimer::kPeriodMs;
  m_host.SetFrameTimer(SimTimer::kScan, period);
  m_host.SetFrameTimer(SimTimer::kTick, period);
  return m_program.m_bSimPaused != 0;
}

// --- ticks -------------------------------------------------------------------------------

void LadderSimulator::OnFrameTimer(int id) {
  switch (id) {
    case SimTimer::kScan: Scan(); break;
    case SimTimer::kTick: TimerTick(); break;
    case SimTimer::kPwm1Clock: PwmClockTick(0); break;
    case SimTimer::kPwm2Clock: PwmClockTick(1); break;
    default: break;
  }
}

bool LadderSimulator::PanelShowsMainScreen() const noexcept {
  return m_program.m_nPanelMode != 0 && m_program.m_nPanelLevel == 1 && m_program.m_nPasswordEntry == 0;
}

bool LadderSimulator::PanelShowsLcdLadder() const noexcept {
  return m_program.m_nPanelMode != 0 && m_program.m_nPanelLevel == 2 && m_program.m_nMenuItem == 1 &&
         m_program.m_nPanelSubState == 0;
}

void LadderSimulator::ChooseHmiPage() {
  const ElementStates& s = m_program.m_elemStates;
  HmiPageChoice choice;
  for (int n = 1; n <= kHmiScreens; ++n) {
    const auto i = static_cast<std::size_t>(n - 1);
    if (s.anH[i] == 0) continue;
    ++choice.onCount;
    if (choice.lowestOn == 0) choice.lowestOn = n;
    choice.highestOn = n;
    if (s.anHCopy[i] == 0) choice.highestNewlyOn = n;
  }
  const int saved = m_program.m_nHmiPage;
  choice.countChanged = choice.onCount != m_hmiOnCount;
  choice.droppedToZero = m_hmiOnCount != 0 && choice.onCount == 0;
  if (choice.droppedToZero) m_program.m_nCursorCell = 0;
  if (!choice.countChanged) {
    // With an unchanged count the page stays unless it lies above the highest ON coil: going from
    // H3 and H5 ON with page 5 to H2 and H3 ON turns page 5 into 3.
    choice.page = saved < kStatusPageNumber && saved > choice.highestOn ? choice.highestOn : saved;
  } else if (choice.onCount == 0) {
    choice.show = HmiPageChoice::Show::MainScreen;
    choice.page = kStatusPageNumber;
    m_program.m_nStatusPage = kStatusPage;
  } else {
    choice.page = choice.highestOn;
  }
  m_program.m_nHmiPage = choice.page;
  m_hmiOnCount = choice.onCount;
  m_host.OnHmiPageChoice(choice);
}

void LadderSimulator::Scan() {
  m_cx.now = m_cx.clock.LocalNow();
  // Chosen before evaluation, so the page follows the H coils as the previous scan left them.
  if (PanelShowsMainScreen()) ChooseHmiPage();

  ElementStates& s = m_program.m_elemStates;
  // Taken before anything is evaluated, so the rules can compare the states from before the scan
  // with the new ones.
  m_before = {s.anQ, s.anI, s.anX, s.anY};
  // M32 flips on each scan: at 400 ms per scan it is ON for 400 ms, then OFF for 400 ms.
  s.anM[kM32] = s.anM[kM32] != 0 ? 0 : 1;
  if (m_cx.firstScan) s.anM[kM31] = 1;

  m_scan.EvaluateCellStates(1);
  m_scan.PowerFlow();
  m_scan.CoilColumn();
  m_scan.EvaluateCellStates(2);
  // Comes after the coils, so a shift output being written overrides a coil that drives the same
  // operand.
  m_scan.DistributeShiftOutputs();
  m_scan.UpdateAnalogValues();
  m_scan.CopyClock();
  ++m_program.m_nRunValuesRenewed;

  m_host.RefreshTools();
  if (PanelShowsLcdLadder()) m_host.UpdateLcdLadder();
  m_host.EvaluateRules(m_before);
  // M31 drops only here, so elements and rules alike see it ON through the whole first scan.
  if (m_cx.firstScan) {
    m_cx.firstScan = false;
    s.anM[kM31] = 0;
  }
  // Comes last, so the painted states include any change made by the rules and M31 switched off.
  m_host.Repaint();
}

void LadderSimulator::TimerTick() {
  m_scan.AdvanceTimers();
  m_elements.counters.Advance();
  m_host.Repaint();
}

void LadderSimulator::PwmClockTick(int element) { m_elements.pwm.Advance(element); }


}  // namespace qm
