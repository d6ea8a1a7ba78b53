/*
 * Stamps the rising-edge AND gate with its type code; m_nSpare keeps its default.
 */
#include "CAndEdge.h"

namespace qm {

CAndEdge::CAndEdge() { m_nType = kType; }

CAndEdge::~CAndEdge() = default;

}  // namespace qm
