/*
 * Stamps a new NOR gate with its type number, nothing more.
 */
#include "CNOR.h"

namespace qm {

CNOR::CNOR() { m_nType = kType; }

CNOR::~CNOR() = default;

}  // namespace qm
