#ifndef QM_CORE_SIM_SIMTOOLMODEL_H
#define QM_CORE_SIM_SIMTOOLMODEL_H

#include <functional>

namespace qm {

class CProgramBase;
class SimToolTarget;
struct ElementStates;

/**
 * @brief The common ground of the simulation tools: the frame they are
 *        attached to and the listener their window redraws on.
 *
 * Every change a tool makes goes into the active program at once; without a
 * target or an active program a tool keeps its own values and writes nothing.
 */
class SimToolModel {
public:
  SimToolModel() = default;
  SimToolModel(const SimToolModel&) = delete;
  SimToolModel& operator=(const SimToolModel&) = delete;
  virtual ~SimToolModel() = default;

  /// The frame whose active program the tool writes; none detaches it.
  void Attach(SimToolTarget* target) noexcept { m_target = target; }
  SimToolTarget* Target() const noexcept { return m_target; }
  /// Called after the tool's values changed, for its window to show them.
  void SetChangedListener(std::function<void()> listener) { m_onChanged = std::move(listener); }

protected:
  /// The active program; none without a target or an active view.
  CProgramBase* Program() const;
  void NotifyChanged() const;
  /// The program's states changed outside a scan.
  void NotifyStatesChanged() const;
  /// A rule switched an input between scans; `before`: the states before it.
  void NotifyRuleAction(const ElementStates& before) const;

private:
  SimToolTarget* m_target = nullptr;
  std::function<void()> m_onChanged;
};

}  // namespace qm

#endif
