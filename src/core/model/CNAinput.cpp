/*
 * Sets up one pin and copies the current value along with one reserved field.
 */
#include "CNAinput.h"

namespace qm {

CNAinput::CNAinput() {
  m_nType = kType;
  m_nPinCount = 1;
}

CNAinput::~CNAinput() = default;

void CNAinput::CopyParamsTo(CNAinput& to) const {
  to.m_nReserved2 = m_nReserved2;
  to.m_nValue = m_nValue;
}

}  // namespace qm
