/*
 * Chooses string ids from a program's run flags; Of also loads the text, while EndRunQuestion
 * leaves that to its caller.
 */
#include <core/sim/RunStateText.h>

#include <core/model/CProgramBase.h>
#include <core/platform/StringTable.h>

namespace qm {

int RunStateText::TextId(const CProgramBase& program) noexcept {
  // A pause flag without a simulation is ignored, so a monitored program still reads as running.
  if (program.m_bSimulating != 0 && program.m_bSimPaused != 0) return kMsgPause;
  return program.m_bSimulating != 0 || program.m_bMonitoring != 0 ? kMsgRun : kMsgStop;
}

std::string RunStateText::Of(const CProgramBase& program) { return LoadString(TextId(program)); }

int RunStateText::EndRunQuestion(const CProgramBase& program) noexcept {
  if (program.m_bMonitoring != 0) return kMonitorEndsQuestion;
  return program.m_bSimulating != 0 ? kSimulatorEndsQuestion : 0;
}

}  // namespace qm
