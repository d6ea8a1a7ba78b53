/*
 * Sets the block's type code and copies three settings to another block, leaving its spares alone.
 */
#include "CShift.h"

namespace qm {

CShift::CShift() { m_nType = kType; }

CShift::~CShift() = default;

void CShift::CopyParamsTo(CShift& to) const {
  to.m_nCoilKind = m_nCoilKind;
  to.m_nBits = m_nBits;
  to.m_nFirstCoil = m_nFirstCoil;
}

}  // namespace qm
