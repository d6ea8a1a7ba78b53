/*
 * Makes a one-pin split point whose copy takes the direction and ends with an empty third label.
 */
#include "CSplitBlock.h"

namespace qm {

CSplitBlock::CSplitBlock() {
  m_nType = kType;
  m_nPinCount = 1;
}

CSplitBlock::~CSplitBlock() = default;

void CSplitBlock::CopyParamsTo(CSplitBlock& to) const {
  to.m_nDirection = m_nDirection;
  to.m_strLabel3.clear();
}

}  // namespace qm
