/*
 * Stamps the rising-edge pulse block with its type code; it adds no data.
 */
#include "CDif.h"

namespace qm {

CDif::CDif() { m_nType = kType; }

CDif::~CDif() = default;

}  // namespace qm
