/*
 * Builds the temperature input; a copy takes over its current value.
 */
#include "CAT.h"

namespace qm {

CAT::CAT() {
  m_nType = kType;
  m_nPinCount = 1;
}

CAT::~CAT() = default;

void CAT::CopyParamsTo(CAT& to) const {
  to.m_nValue = m_nValue;
}

}  // namespace qm
