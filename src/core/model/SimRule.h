#ifndef QM_CORE_MODEL_SIMRULE_H
#define QM_CORE_MODEL_SIMRULE_H

#include <string>

namespace qm {

/// One simulation rule: when the output conditions hold (both, or either without
/// the AND flag), the input is set to its state after the delay.
struct SimRule {
  int m_nOutput1 = 0;
  std::string m_strOutput1;
  int m_nOutputState1 = 0;
  int m_bAnd = 0;
  int m_nOutput2 = 0;
  std::string m_strOutput2;
  int m_nOutputState2 = 0;
  int m_nDelayMs = 0;
  int m_nInput = 0;
  std::string m_strInput;
  int m_nInputState = 0;

  bool operator==(const SimRule&) const = default;
};

}  // namespace qm

#endif
