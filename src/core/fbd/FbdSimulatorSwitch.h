#ifndef QM_CORE_FBD_FBDSIMULATORSWITCH_H
#define QM_CORE_FBD_FBDSIMULATORSWITCH_H

#include "FbdSimHost.h"

#include <functional>
#include <memory>

namespace qm {

class CFBDProgram;
class Clock;
class FbdSimulator;
class SimRuleEvaluator;
class TimerHost;
struct FbdFrameHooks;

/**
 * @brief The FBD frame's simulator switch: it runs an FbdSimulator over the
 *        frame's current program on the frame's timers, through the frame's
 *        hooks (the switch and the simulation timers).
 *
 * Switching on builds the engine over the program the frame shows and starts
 * it; switching off stops it (its timers with it) and lets it go.
 */
class FbdSimulatorSwitch final : public FbdSimHost {
public:
  using ProgramSource = std::function<CFBDProgram*()>;

  FbdSimulatorSwitch(ProgramSource source, TimerHost& timers, const Clock& clock);
  ~FbdSimulatorSwitch() override;

  /// Puts the switch and the simulation timers into the frame's hooks.
  void Attach(FbdFrameHooks& hooks);
  /// On when off, off when on; false when there is no program to run.
  bool Toggle();
  /// One of the simulator's timers fired; nothing while it is off. A rule's
  /// timer acts whether or not a run goes on: its delay outlives the stop.
  void OnTimer(int id);
  /// The running engine; none while off.
  FbdSimulator* Simulator() const noexcept { return m_sim.get(); }
  /// Called when the scan or a time base changed what the view shows.
  void SetRepaint(std::function<void()> repaint) { m_repaint = std::move(repaint); }
  /// Called after each scan, for the tool windows to show the new states.
  void SetRefreshTools(std::function<void()> refresh) { m_refreshTools = std::move(refresh); }
  /// Called at the start of every scan: the device panel renders its LCD.
  void SetPanelRefresh(std::function<void()> refresh) { m_refreshPanel = std::move(refresh); }
  /// The frame's simulation rules, which a run evaluates and the frame's
  /// timers act on; none lets them go.
  void SetRules(SimRuleEvaluator* rules);

  // FbdSimHost
  void SetFrameTimer(int id, int periodMs) override;
  void RefreshTools() override {
    if (m_refreshTools) m_refreshTools();
  }
  SimRuleEvaluator* Rules() override { return m_rules; }
  void RefreshPanel() override;
  void Repaint() override;

private:
  ProgramSource m_source;
  TimerHost& m_timers;
  const Clock& m_clock;
  std::unique_ptr<FbdSimulator> m_sim;
  std::function<void()> m_repaint;
  std::function<void()> m_refreshTools;
  std::function<void()> m_refreshPanel;
  SimRuleEvaluator* m_rules = nullptr;
};

}  // namespace qm

#endif
