#include "CAS.h"

namespace qm {

CAS::CAS() { m_nType = kType; }

CAS::~CAS() = default;

void CAS::CopyParamsTo(CAS& to) const {
  to.m_nV1 = m_nV1;
  to.m_nV2 = m_nV2;
  to.m_nV3 = m_nV3;
  to.m_nCurValue = m_nCurValue;
  to.m_nNumber = m_nNumber;
}

}  // namespace qm
