/*
 * Copies both operands, each value with its kind, and leaves reference decoding to CLG so both
 * blocks read one format.
 */
#include "CMV.h"

#include "CLG.h"

namespace qm {

CMV::CMV() { m_nType = kType; }

CMV::~CMV() = default;

void CMV::CopyParamsTo(CMV& to) const {
  to.m_nReserved = m_nReserved;
  to.m_nKind1 = m_nKind1;
  to.m_nValue1 = m_nValue1;
  to.m_nKind2 = m_nKind2;
  to.m_nValue2 = m_nValue2;
}

int CMV::DecodeSourceRef(std::string_view text, int* number) noexcept {
  return CLG::DecodeSourceRef(text, number);
}

}  // namespace qm
