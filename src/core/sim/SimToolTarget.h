#ifndef QM_CORE_SIM_SIMTOOLTARGET_H
#define QM_CORE_SIM_SIMTOOLTARGET_H

#include <string_view>

namespace qm {

class CProgramBase;
struct ElementStates;

/**
 * @brief What the simulation tools and rules need of the frame they serve:
 *        the program of the active view, the relay force of a monitored
 *        program and a repaint after a change.
 *
 * The frame implements it and attaches it to its tools; a tool without a
 * target, or whose target has no active program, does nothing.
 */
class SimToolTarget {
public:
  SimToolTarget() = default;
  SimToolTarget(const SimToolTarget&) = delete;
  SimToolTarget& operator=(const SimToolTarget&) = delete;
  virtual ~SimToolTarget() = default;

  /// The ladder program of the active view; none without one.
  virtual CProgramBase* ActiveProgram() = 0;
  /// Forces an operand of the monitored relay ("CW" with its first three
  /// characters); false when the relay did not acknowledge it.
  virtual bool ForceOperand(std::string_view operand, bool on) = 0;
  /// Before a monitored operand is inverted and forced: the states of the
  /// monitor cycle under way, so that the click inverts what the relay holds
  /// and no cycle read before the force lands after it.
  virtual void AwaitMonitorStates() {}
  /// A tool changed operand states between scans: the cell states are
  /// evaluated again and the view repainted.
  virtual void OnStatesChanged() {}
  /// A simulation rule switched an input between scans (`before`: the
  /// states just before it); by default shown as a tool's change.
  virtual void OnRuleAction(const ElementStates& /*before*/) { OnStatesChanged(); }
};

}  // namespace qm

#endif
