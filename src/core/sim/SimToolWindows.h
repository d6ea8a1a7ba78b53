#ifndef QM_CORE_SIM_SIMTOOLWINDOWS_H
#define QM_CORE_SIM_SIMTOOLWINDOWS_H

namespace qm {

/**
 * @brief The simulation tool windows of a program frame, by the command id
 *        that toggles each: whether one exists and shows, and showing,
 *        hiding and closing it.
 *
 * Every operation does nothing by default: a frame without tool windows
 * answers that none exists. Called on the user interface thread only.
 */
class SimToolWindows {
public:
  SimToolWindows() = default;
  SimToolWindows(const SimToolWindows&) = delete;
  SimToolWindows& operator=(const SimToolWindows&) = delete;
  virtual ~SimToolWindows() = default;

  virtual bool HasToolWindow(int /*toolId*/) const { return false; }
  virtual bool IsToolWindowVisible(int /*toolId*/) const { return false; }
  /// Creates the window when it does not exist and shows it.
  virtual void ShowToolWindow(int /*toolId*/) {}
  virtual void HideToolWindow(int /*toolId*/) {}
  /// Closes the window (its place is remembered); nothing when it does not exist.
  virtual void CloseToolWindow(int /*toolId*/) {}
};

}  // namespace qm

#endif
