/*
 * Gives the analog output two pins and copies its preset.
 */
#include "CAQ.h"

namespace qm {

CAQ::CAQ() {
  m_nType = kType;
  m_nPinCount = 2;
}

CAQ::~CAQ() = default;

void CAQ::CopyParamsTo(CAQ& to) const {
  to.m_nPreset = m_nPreset;
}

}  // namespace qm
