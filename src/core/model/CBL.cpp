#include "CBL.h"

#include <cstdint>

namespace qm {

CBL::CBL() { m_nType = kType; }

CBL::~CBL() = default;

void CBL::CopyParamsTo(CBL& to) const {
  to.m_nTruthTable = m_nTruthTable;
}

int CBL::Output(int in1, int in2, int in3, int in4) const noexcept {
  // The row from the input values as they are: a value beyond 0 and 1 points past
  // the 16 rows (a row of 16 to 31 gives 0; a negative one or one of 32 and more, 1).
  const long long row = in1 + 2LL * in2 + 4LL * in3 + 8LL * in4;
  const std::uint32_t mask = row < 0 || row >= 32 ? 0u : (1u << row);
  return (static_cast<std::uint32_t>(m_nTruthTable) & mask) == mask ? 1 : 0;
}

}  // namespace qm
