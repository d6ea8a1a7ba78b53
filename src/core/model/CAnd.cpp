/*
 * Stamps the AND gate with its type code and adds no state.
 */
#include "CAnd.h"

namespace qm {

CAnd::CAnd() { m_nType = kType; }

CAnd::~CAnd() = default;

}  // namespace qm
