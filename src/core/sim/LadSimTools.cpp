/*
 * Relays calls between the simulation tools and the frame: each tool gets this object as its
 * target, which forwards requests to the frame if there is one and then tells the refresh listener
 * about changes.
 */
#include "LadSimTools.h"

namespace qm {

LadSimTools::LadSimTools() {
  for (SimToolModel* model : std::initializer_list<SimToolModel*>{
           &m_analog, &m_inputs, &m_temperature, &m_extAnalog, &m_hsInput, &m_ioLink, &m_rules}) {
    model->Attach(this);
  }
}

LadSimTools::~LadSimTools() = default;

// The flag must change first, because OpenAnalogTool reads it; a closed window hands both users
// null, so neither keeps driving the tool.
void LadSimTools::SetAnalogToolWindowExists(bool exists) noexcept {
  m_bAnalogOpen = exists;
  AnalogInputToolModel* tool = OpenAnalogTool();
  m_inputs.SetAnalogTool(tool);
  m_rules.SetAnalogTool(tool);
}

void LadSimTools::RefreshTools() {
  m_ioLink.RefreshBits();
  if (m_onRefresh) m_onRefresh();
}

CProgramBase* LadSimTools::ActiveProgram() { return m_frame != nullptr ? m_frame->ActiveProgram() : nullptr; }

bool LadSimTools::ForceOperand(std::string_view operand, bool on) {
  return m_frame != nullptr && m_frame->ForceOperand(operand, on);
}

void LadSimTools::AwaitMonitorStates() {
  if (m_frame != nullptr) m_frame->AwaitMonitorStates();
}

void LadSimTools::OnStatesChanged() {
  if (m_frame != nullptr) m_frame->OnStatesChanged();
  if (m_onRefresh) m_onRefresh();
}

void LadSimTools::OnRuleAction(const ElementStates& before) {
  if (m_frame != nullptr) m_frame->OnRuleAction(before);
  if (m_onRefresh) m_onRefresh();
}

}  // namespace qm
