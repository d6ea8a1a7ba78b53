/*
 * Tags the block; a clone starts with m_bForced at 0.
 */
#include "CJINPUT.h"

namespace qm {

CJINPUT::CJINPUT() { m_nType = kType; }

CJINPUT::~CJINPUT() = default;

}  // namespace qm
