#ifndef QM_CORE_FBD_FBDOPERANDSTATES_H
#define QM_CORE_FBD_FBDOPERANDSTATES_H

#include <core/model/ElementStates.h>

#include <span>

namespace qm {

/// The simulated states a click or a tool switches for an operand block's
/// type (I, X, M, N, Z, J), by operand number from 1; none for another type.
inline std::span<int> FbdOperandStates(ElementStates& s, int type) noexcept {
  switch (type) {
    case 2: return s.anI;
    case 6: return s.anX;
    case 8: return s.anM;
    case 9: return s.anN;
    case 32: return s.anZ;
    case 60: return s.anJ;
    default: return {};
  }
}

}  // namespace qm

#endif
