/*
 * Stamps a new node marker with its type number; m_bForced starts at 0.
 */
#include "CNMarker.h"

namespace qm {

CNMarker::CNMarker() { m_nType = kType; }

CNMarker::~CNMarker() = default;

}  // namespace qm
