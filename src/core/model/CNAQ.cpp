/*
 * Sets up one pin and copies the preset, not the current output.
 */
#include "CNAQ.h"

namespace qm {

CNAQ::CNAQ() {
  m_nType = kType;
  m_nPinCount = 1;
}

CNAQ::~CNAQ() = default;

void CNAQ::CopyParamsTo(CNAQ& to) const {
  to.m_nPreset = m_nPreset;
}

}  // namespace qm
