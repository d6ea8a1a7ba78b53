/*
 * Maps the letters of a coil cell to an element type code, and a small number to one display
 * character; both functions are plain lookups without state.
 */
#include "ElementLetters.h"

#include <core/model/ElementTypes.h>

namespace qm {

int ElementTypeFromLetters(char prefix, char letter) noexcept {
  switch (letter) {
    case 'C': return ElemType::C;
    case 'D': return ElemType::MD;
    case 'F': return ElemType::F;
    case 'G': return prefix == 'L' ? ElemType::LG : ElemType::G;
    case 'H': return ElemType::H;
    case 'I': return ElemType::PI;
    case 'L': return ElemType::L;
    case 'M': return ElemType::M;
    case 'N': return ElemType::N;
    case 'P': return ElemType::P;
    case 'Q': return ElemType::Q;
    case 'R':
      if (prefix == 'A') return ElemType::AR;
      return prefix == 'D' ? ElemType::DR : ElemType::R;
    case 'S': return prefix == 'A' ? ElemType::AS : ElemType::S;
    case 'T': return ElemType::T;
    case 'U': return ElemType::MU;
    // V is the one letter that means nothing without its prefix: MV and CV are elements, a V with
    // another prefix gives -1.
    case 'V':
      if (prefix == 'M') return ElemType::MV;
      return prefix == 'C' ? ElemType::CV : -1;
    case 'X': return ElemType::MX;
    case 'Y': return ElemType::Y;
    default: return -1;
  }
}

char NibbleToHexChar(int value) noexcept {
  if (value >= 0 && value <= 9) return static_cast<char>('0' + value);
  // 55 is 'A' - 10, so 11 gives 'B'.
  return static_cast<char>(value + 55);
}

}  // namespace qm
