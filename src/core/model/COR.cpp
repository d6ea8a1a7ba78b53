#include "COR.h"

namespace qm {

COR::COR() { m_nType = kType; }

COR::~COR() = default;

}  // namespace qm
