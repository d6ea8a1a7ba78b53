#include "CBL.h"

namespace qm {

CBL::CBL() { m_nType = kType; }

CBL::~CBL() = default;

void CBL::CopyParamsTo(CBL& to) const {
  to.m_nTruthTable = m_nTruthTable;
}

int CBL::Output(int in1, int in2, int in3, int in4) const noexcept {
  const int row = (in1 != 0 ? 1 : 0) | (in2 != 0 ? 2 : 0) | (in3 != 0 ? 4 : 0) | (in4 != 0 ? 8 : 0);
  return (m_nTruthTable >> row) & 1;
}

}  // namespace qm
