/*
 * Sets the inherited type field to 16 for each new block.
 */
#include "CPulse.h"

namespace qm {

CPulse::CPulse() { m_nType = kType; }

CPulse::~CPulse() = default;

}  // namespace qm
