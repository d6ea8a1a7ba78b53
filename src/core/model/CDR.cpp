/*
 * Builds the data-register block; a copy carries the inherited m_nState along with its own fields.
 */
#include "CDR.h"

namespace qm {

CDR::CDR() { m_nType = kType; }

CDR::~CDR() = default;

void CDR::CopyParamsTo(CDR& to) const {
  to.m_nCurrent = m_nCurrent;
  to.m_nPreset = m_nPreset;
  to.m_nState = m_nState;
  to.m_nRegister = m_nRegister;
  to.m_nSpare = m_nSpare;
}

}  // namespace qm
