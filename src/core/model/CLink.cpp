/*
 * Stamps a new link with its type number and carries its six link fields over to a copy.
 */
#include "CLink.h"

namespace qm {

CLink::CLink() { m_nType = kType; }

CLink::~CLink() = default;

void CLink::CopyParamsTo(CLink& to) const {
  to.m_nDirection = m_nDirection;
  to.m_nCoilKind = m_nCoilKind;
  to.m_nStartCoil = m_nStartCoil;
  to.m_nTableStart = m_nTableStart;
  to.m_nPoints = m_nPoints;
  to.m_nReserved = m_nReserved;
}

}  // namespace qm
