/*
 * Tags the block with its type code; clones keep the set value.
 */
#include "CHSInput.h"

namespace qm {

CHSInput::CHSInput() { m_nType = kType; }

CHSInput::~CHSInput() = default;

void CHSInput::CopyParamsTo(CHSInput& to) const {
  to.m_nSetValue = m_nSetValue;
}

}  // namespace qm
