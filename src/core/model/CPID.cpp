#include "CPID.h"

namespace qm {

CPID::CPID() { m_nType = kType; }

CPID::~CPID() = default;

void CPID::CopyParamsTo(CPID& to) const {
  to.m_nNumber = m_nNumber;
  to.m_nSV = m_nSV;
  to.m_nPV = m_nPV;
  to.m_nTs = m_nTs;
  to.m_nKp = m_nKp;
  to.m_nTi = m_nTi;
  to.m_nTd = m_nTd;
  to.m_nDirection = m_nDirection;
  to.m_nCurValue = m_nCurValue;
}

}  // namespace qm
