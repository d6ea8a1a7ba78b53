/*
 * Stamps the type number and splits copying in two: the request's parameters, and the address and
 * data refreshed while running.
 */
#include "CMU.h"

namespace qm {

CMU::CMU() { m_nType = kType; }

CMU::~CMU() = default;

void CMU::CopyParamsTo(CMU& to) const {
  to.m_nNumber = m_nNumber;
  to.m_nSlaveId = m_nSlaveId;
  to.m_nModeLen = m_nModeLen;
  to.m_nAddrDr = m_nAddrDr;
  to.m_nAddress = m_nAddress;
  to.m_nDataDr = m_nDataDr;
}

void CMU::CopyWorkTo(CMU& to) const noexcept {
  to.m_nCurAddress = m_nCurAddress;
  to.m_nCurData = m_nCurData;
}

}  // namespace qm
