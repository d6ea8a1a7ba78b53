#ifndef QM_CORE_SIM_LADSIMTOOLS_H
#define QM_CORE_SIM_LADSIMTOOLS_H

#include "AnalogInputToolModel.h"
#include "ExtAnalogToolModel.h"
#include "HsInputToolModel.h"
#include "InputStatusToolModel.h"
#include "IoLinkToolModel.h"
#include "SimRuleEvaluator.h"
#include "SimToolTarget.h"
#include "TemperatureToolModel.h"

#include <functional>

namespace qm {

/**
 * @brief The simulation tools and rules of one ladder frame, wired to each
 *        other and attached together to the frame's active program.
 *
 * The tools reach the frame through this object, so that a change one of
 * them makes refreshes the windows of all (the refresh listener) before the
 * frame repaints. Detached (no frame), every tool keeps its values and
 * writes nothing.
 */
class LadSimTools final : private SimToolTarget {
public:
  LadSimTools();
  LadSimTools(const LadSimTools&) = delete;
  LadSimTools& operator=(const LadSimTools&) = delete;
  ~LadSimTools() override;

  /// The frame the tools serve; none detaches them.
  void Attach(SimToolTarget* frame) noexcept { m_frame = frame; }
  bool IsAttached() const noexcept { return m_frame != nullptr; }
  /// The program of the frame's active view; none without one.
  CProgramBase* Program() { return ActiveProgram(); }
  /// Called whenever a tool or rule changed the program's states.
  void SetRefreshListener(std::function<void()> listener) { m_onRefresh = std::move(listener); }
  /// The analog tool's window was made (it is shown the first time) or is
  /// gone: rules and the input status tool drive the tool while its window
  /// exists, shown or hidden.
  void SetAnalogToolWindowExists(bool exists) noexcept;
  /// The analog tool while its window exists, none otherwise: what a rule
  /// evaluator drives when a rule switches an analog input.
  AnalogInputToolModel* OpenAnalogTool() noexcept { return m_bAnalogOpen ? &m_analog : nullptr; }

  AnalogInputToolModel& Analog() noexcept { return m_analog; }
  InputStatusToolModel& Inputs() noexcept { return m_inputs; }
  TemperatureToolModel& Temperature() noexcept { return m_temperature; }
  ExtAnalogToolModel& ExtAnalog() noexcept { return m_extAnalog; }
  HsInputToolModel& HsInput() noexcept { return m_hsInput; }
  IoLinkToolModel& IoLink() noexcept { return m_ioLink; }
  SimRuleEvaluator& Rules() noexcept { return m_rules; }

  /// After a scan: the tools show the new states.
  void RefreshTools();

private:
  CProgramBase* ActiveProgram() override;
  bool ForceOperand(std::string_view operand, bool on) override;
  void AwaitMonitorStates() override;
  void OnStatesChanged() override;
  void OnRuleAction(const ElementStates& before) override;

  SimToolTarget* m_frame = nullptr;
  std::function<void()> m_onRefresh;
  bool m_bAnalogOpen = false;
  AnalogInputToolModel m_analog;
  InputStatusToolModel m_inputs;
  TemperatureToolModel m_temperature;
  ExtAnalogToolModel m_extAnalog;
  HsInputToolModel m_hsInput;
  IoLinkToolModel m_ioLink;
  SimRuleEvaluator m_rules;
};

}  // namespace qm

#endif
