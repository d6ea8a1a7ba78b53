#include "CAR.h"

namespace qm {

CAR::CAR() { m_nType = kType; }

CAR::~CAR() = default;

void CAR::CopyParamsTo(CAR& to) const {
  to.m_nMode = m_nMode;
  to.m_nNumber = m_nNumber;
  to.m_nCurValue = m_nCurValue;
  to.m_nLevel1 = m_nLevel1;
  to.m_nLevel2 = m_nLevel2;
  to.m_nMaxL = m_nMaxL;
  to.m_nStSp = m_nStSp;
  to.m_nRate = m_nRate;
  to.m_fGain = m_fGain;
  to.m_nOffset = m_nOffset;
  to.m_nDecimals = m_nDecimals;
}

}  // namespace qm
