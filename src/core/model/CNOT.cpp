/*
 * Stamps a new NOT gate with its type number, nothing more.
 */
#include "CNOT.h"

namespace qm {

CNOT::CNOT() { m_nType = kType; }

CNOT::~CNOT() = default;

}  // namespace qm
