/*
 * Tags the input block; a clone starts with m_bForced at 0.
 */
#include "CInput.h"

namespace qm {

CInput::CInput() { m_nType = kType; }

CInput::~CInput() = default;

}  // namespace qm
