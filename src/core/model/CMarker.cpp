/*
 * Stamps a new marker with its type number; m_bForced starts at 0.
 */
#include "CMarker.h"

namespace qm {

CMarker::CMarker() { m_nType = kType; }

CMarker::~CMarker() = default;

}  // namespace qm
