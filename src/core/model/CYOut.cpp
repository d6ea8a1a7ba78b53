/*
 * Gives the output block its type code, its only constructor step here.
 */
#include "CYOut.h"

namespace qm {

CYOut::CYOut() { m_nType = kType; }

CYOut::~CYOut() = default;

}  // namespace qm
