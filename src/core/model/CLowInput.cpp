/*
 * Gives a new constant-low block its type number; it has no parameters.
 */
#include "CLowInput.h"

namespace qm {

CLowInput::CLowInput() { m_nType = kType; }

CLowInput::~CLowInput() = default;

}  // namespace qm
