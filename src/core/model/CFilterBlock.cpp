/*
 * Sets the filter block's type number and splits its state over two copies, the settings with the
 * current value and the simulator's running work, so that a copy can restart or carry on.
 */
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

// Neither copy carries m_nCurSource or m_nCurSn.
void CFilterBlock::CopyWorkTo(CFilterBlock& to) const {
  to.m_nInput = m_nInput;
  to.m_nStage1Count = m_nStage1Count;
  to.m_nStage2Count = m_nStage2Count;
  to.m_nStage1Result = m_nStage1Result;
  to.m_nStage2Result = m_nStage2Result;
  to.m_nStage3Result = m_nStage3Result;
  to.m_aWindow1 = m_aWindow1;
  to.m_aWindow2 = m_aWindow2;
  to.m_aWindow3 = m_aWindow3;
}

}  // namespace qm
