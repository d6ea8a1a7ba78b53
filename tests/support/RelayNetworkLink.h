#ifndef QM_TESTS_SUPPORT_RELAYNETWORKLINK_H
#define QM_TESTS_SUPPORT_RELAYNETWORKLINK_H

#include "SimulatedRelay.h"
#include "ReplyWaits.h"

#include <core/device/CommandTable.h>
#include <core/model/CProgramBase.h>

#include <string>

namespace qm::tests {

/// The relay answers every request that starts with the prefix with the body,
/// fitted to the command's reply length.
inline void AnswerData(SimulatedRelay& relay, const std::string& prefix, int commandIndex, const std::string& body) {
  const auto width = static_cast<std::size_t>(replyLength(commandIndex) - 8);
  relay.SetCommand(prefix, [body, width](const RelayRequest&, RelayState&) {
    return RelayAnswer::Data(SimulatedRelay::Fit(body, width));
  });
}

/// The program linked straight onto the relay's port, as a current-generation
/// relay whose firmware (1.30) has the network role, waiting long for the
/// answers it expects (a case that asks for a silence shortens the wait there).
/// True when the port opened.
inline bool LinkOnto(SimulatedRelay& relay, CProgramBase& program) {
  program.m_port.setReplyTimeout(kAnsweredReplyTimeoutMs);
  if (relay.Open(program.m_port) != 0) return false;
  program.m_bLinked = 1;
  program.m_nGeneration = 0;
  program.m_fModuleVersion = 1.30f;
  return true;
}

}  // namespace qm::tests

#endif
