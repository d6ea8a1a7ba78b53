#ifndef QM_CORE_MODEL_CINTPAIRTABLE64_H
#define QM_CORE_MODEL_CINTPAIRTABLE64_H

#include <array>

namespace qm {

/// Two tables of 64 ints: the first starts at 0, the second at -1.
class CIntPairTable64 {
public:
  CIntPairTable64() { m_anSecond.fill(-1); }
  virtual ~CIntPairTable64() = default;

  std::array<int, 64> m_anFirst{};
  std::array<int, 64> m_anSecond{};
};

}  // namespace qm

#endif
