/*
 * Sets the inherited type field to 17 for each new block.
 */
#include "CRSTrigger.h"

namespace qm {

CRSTrigger::CRSTrigger() { m_nType = kType; }

CRSTrigger::~CRSTrigger() = default;

}  // namespace qm
