/*
 * Builds a message block with blank cells and names the fields its clone keeps.
 */
#include "CHMI.h"

namespace qm {

CHMI::CHMI() {
  m_nType = kType;
  m_szText.fill(' ');
}

CHMI::~CHMI() = default;

void CHMI::CopyParamsTo(CHMI& to) const {
  to.m_nMode = m_nMode;
  to.m_anItems = m_anItems;
  to.m_szText = m_szText;
}

}  // namespace qm
