/*
 * Stamps the type number and copies the presets together with the current output, so a copy starts
 * from that output.
 */
#include "CMX.h"

namespace qm {

CMX::CMX() { m_nType = kType; }

CMX::~CMX() = default;

void CMX::CopyParamsTo(CMX& to) const {
  to.m_nNumber = m_nNumber;
  to.m_nReserved = m_nReserved;
  to.m_nCurValue = m_nCurValue;
  to.m_nV0 = m_nV0;
  to.m_nV1 = m_nV1;
  to.m_nV2 = m_nV2;
  to.m_nV3 = m_nV3;
  to.m_nDecimals = m_nDecimals;
}

}  // namespace qm
