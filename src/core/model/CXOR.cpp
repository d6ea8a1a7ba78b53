/*
 * Gives the gate its type code; it has no other state here.
 */
#include "CXOR.h"

namespace qm {

CXOR::CXOR() { m_nType = kType; }

CXOR::~CXOR() = default;

}  // namespace qm
