/*
 * Builds the analog input; CopyParamsTo carries m_fValue but not m_fPrevValue.
 */
#include "CAinput.h"

namespace qm {

CAinput::CAinput() {
  m_nType = kType;
  m_nPinCount = 1;
}

CAinput::~CAinput() = default;

void CAinput::CopyParamsTo(CAinput& to) const {
  to.m_fValue = m_fValue;
}

}  // namespace qm
