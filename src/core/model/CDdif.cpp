/*
 * Stamps the falling-edge pulse block with its type code; it adds no data.
 */
#include "CDdif.h"

namespace qm {

CDdif::CDdif() { m_nType = kType; }

CDdif::~CDdif() = default;

}  // namespace qm
