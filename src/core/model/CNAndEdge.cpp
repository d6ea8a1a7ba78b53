/*
 * Gives a new edge-output NAND gate its own type number, 27.
 */
#include "CNAndEdge.h"

namespace qm {

CNAndEdge::CNAndEdge() { m_nType = kType; }

CNAndEdge::~CNAndEdge() = default;

}  // namespace qm
