#include "CFilterBlock.h"

namespace qm {

CFilterBlock::CFilterBlock() { m_nType = kType; }

CFilterBlock::~CFilterBlock() = default;

void CFilterBlock::CopyParamsTo(CFilterBlock& to) const {
  to.m_nMode = m_nMode;
  to.m_nCurValue = m_nCurValue;
  to.m_nPreset = m_nPreset;
  to.m_nSampleTime = m_nSampleTime;
  to.m_nFilterNo = m_nFilterNo;
  to.m_nTimeBase = m_nTimeBase;
  to.m_nSamples = m_nSamples;
}

}  // namespace qm
