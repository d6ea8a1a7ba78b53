#ifndef QM_CORE_FBD_FBDSIMHOST_H
#define QM_CORE_FBD_FBDSIMHOST_H

namespace qm {

class SimRuleEvaluator;

/// Frame timers the FBD simulator runs on (ids as the FBD frame keeps them).
namespace FbdSimTimer {
inline constexpr int kScan = 1;
inline constexpr int kTick = 2;
inline constexpr int kCounterGate = 5;
inline constexpr int kPwm1Clock = 16;
inline constexpr int kPwm2Clock = 17;
inline constexpr int kPeriodMs = 400;
inline constexpr int kGatePeriodMs = 500;
}  // namespace FbdSimTimer

/**
 * @brief What the FBD simulator asks of its frame: its timers, the emulated
 *        panel, the tool windows and the view.
 *
 * The timers and the panel belong to whoever runs the simulator; the other
 * operations do nothing by default, so a test or a headless run needs no window. All calls come on the thread that drives the simulator.
 */
class FbdSimHost {
public:
  FbdSimHost() = default;
  FbdSimHost(const FbdSimHost&) = delete;
  FbdSimHost& operator=(const FbdSimHost&) = delete;
  virtual ~FbdSimHost() = default;

  /// Arms a frame timer with a period, or stops it (period 0).
  virtual void SetFrameTimer(int id, int periodMs) = 0;
  /// The first step of a scan: the emulated panel renders its LCD.
  virtual void RefreshPanel() = 0;
  /// The I/O link and input status tools show the new states.
  virtual void RefreshTools() {}
  /// The frame's simulation rules, which the scan evaluates and which
  /// outlive a run (a rule's delay runs on after the stop); none by default.
  virtual SimRuleEvaluator* Rules() { return nullptr; }
  /// The view paints the new states.
  virtual void Repaint() {}
};

}  // namespace qm

#endif
