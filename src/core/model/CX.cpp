#include "CX.h"

namespace qm {

CX::CX() { m_nType = kType; }

CX::~CX() = default;

}  // namespace qm
