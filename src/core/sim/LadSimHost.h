#ifndef QM_CORE_SIM_LADSIMHOST_H
#define QM_CORE_SIM_LADSIMHOST_H

#include "ScanInputs.h"

namespace qm {

/// Frame timers the ladder simulator runs on (ids as the frame keeps them).
namespace SimTimer {
inline constexpr int kScan = 1;
inline constexpr int kTick = 2;
inline constexpr int kCounterWindow = 5;
inline constexpr int kPwm1Clock = 14;
inline constexpr int kPwm2Clock = 19;
inline constexpr int kPeriodMs = 400;
}  // namespace SimTimer

/// What the front panel's main screen shows after a scan looked at the H coils.
struct HmiPageChoice {
  enum class Show { Page, MainScreen };
  Show show = Show::Page;
  int page = 0;               ///< the HMI/Text page to show (Show::Page)
  bool droppedToZero = false; ///< the last ON H coil went OFF: the panel leaves its HMI display
  bool countChanged = false;  ///< another number of H coils is ON than in the last scan
  int onCount = 0;
  int lowestOn = 0;
  int highestOn = 0;
  int highestNewlyOn = 0;
};

/**
 * @brief What the ladder simulator asks of its surroundings: the frame's
 *        timers, the front panel, the tool windows, the rules and the view.
 *
 * The timers and the front panel belong to whoever runs the simulator; the
 * other operations do nothing by default, so a test or a headless run needs no
 * windows. All calls come on the thread that drives the simulator.
 */
class LadSimHost {
public:
  LadSimHost() = default;
  LadSimHost(const LadSimHost&) = delete;
  LadSimHost& operator=(const LadSimHost&) = delete;
  virtual ~LadSimHost() = default;

  /// Arms a frame timer with a period, or stops it (period 0).
  virtual void SetFrameTimer(int id, int periodMs) = 0;
  /// The front panel is on its main screen: the page the H coils chose.
  virtual void OnHmiPageChoice(const HmiPageChoice& choice) = 0;
  /// The I/O link and input status tools show the new states.
  virtual void RefreshTools() {}
  /// The panel shows the LCD ladder: it redraws it from the new states.
  virtual void UpdateLcdLadder() {}
  /// The simulation rules look at the outputs before and after the scan.
  virtual void EvaluateRules(const ScanInputs& /*before*/) {}
  /// The view paints the new states.
  virtual void Repaint() {}
};

}  // namespace qm

#endif
