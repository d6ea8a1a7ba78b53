/*
 * Turns a simulation run on and off for a frame and passes the frame's timer ticks to their owner.
 * Holding an engine is the on state: Toggle creates or drops it, and OnTimer sends ids from
 * kFirstTimer up to the rules and lower ids to the engine. The hooks and the rules' timer callback
 * capture this object, so it must outlive their use.
 */
#include "FbdSimulatorSwitch.h"

#include "FbdFrameHooks.h"
#include "FbdSimulator.h"

#include <core/platform/TimerHost.h>
#include <core/sim/SimRuleEvaluator.h>

namespace qm {

FbdSimulatorSwitch::FbdSimulatorSwitch(ProgramSource source, TimerHost& timers, const Clock& clock)
    : m_source(std::move(source)), m_timers(timers), m_clock(clock) {}

FbdSimulatorSwitch::~FbdSimulatorSwitch() {
  if (m_sim) m_sim->Stop();
}

void FbdSimulatorSwitch::Attach(FbdFrameHooks& hooks) {
  hooks.toggleSimulator = [this] { return Toggle(); };
  hooks.simulationTimer = [this](int id) { OnTimer(id); };
}

bool FbdSimulatorSwitch::Toggle() {
  if (m_sim) {
    m_sim->Stop();
    m_sim.reset();
    Repaint();
    return true;
  }
  // An empty source counts as no program, so the switch stays off.
  CFBDProgram* program = m_source ? m_source() : nullptr;
  if (program == nullptr) return false;
  m_sim = std::make_unique<FbdSimulator>(*program, *this, m_clock);
  m_sim->Start();
  return true;
}

void FbdSimulatorSwitch::SetRules(SimRuleEvaluator* rules) {
  m_rules = rules;
  if (rules == nullptr) return;
  rules->SetInputTable(SimRuleEvaluator::InputTable::Fbd);
  rules->SetTimerArm([this](int id, int periodMs) { SetFrameTimer(id, periodMs); });
}

void FbdSimulatorSwitch::OnTimer(int id) {
  if (id >= SimRuleEvaluator::kFirstTimer) {
    // The rule acts on the program shown, as a ladder frame's rule does.
    if (m_rules == nullptr || !m_rules->ApplySimRuleAction(id)) m_timers.StopTimer(id);
    return;
  }
  if (m_sim) {
    m_sim->OnTimer(id);
  } else {
    m_timers.StopTimer(id);  // a timer left over from a run that ended
  }
}

// A period of 0 or less stops the timer, so arming with 0 is how one is ended.
void FbdSimulatorSwitch::SetFrameTimer(int id, int periodMs) {
  if (periodMs > 0) m_timers.StartTimer(id, periodMs);
  else m_timers.StopTimer(id);
}

void FbdSimulatorSwitch::RefreshPanel() {
  if (m_refreshPanel) m_refreshPanel();
}

void FbdSimulatorSwitch::Repaint() {
  if (m_repaint) m_repaint();
}

}  // namespace qm
