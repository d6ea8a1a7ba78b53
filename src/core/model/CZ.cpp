#include "CZ.h"

namespace qm {

CZ::CZ() { m_nType = kType; }

CZ::~CZ() = default;

}  // namespace qm
