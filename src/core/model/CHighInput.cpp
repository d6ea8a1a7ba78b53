/*
 * Tags the constant-high block, which has no parameters for a clone.
 */
#include "CHighInput.h"

namespace qm {

CHighInput::CHighInput() { m_nType = kType; }

CHighInput::~CHighInput() = default;

}  // namespace qm
