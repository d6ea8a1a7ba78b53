#include "IoLinkToolModel.h"

#include <core/model/CProgramBase.h>

namespace qm {

void IoLinkToolModel::RefreshBits() {
  CProgramBase* p = Program();
  if (p == nullptr || p->m_pIntPairTable == nullptr) return;
  for (std::size_t k = 0; k < kBits; ++k) m_bits[k] = p->m_pIntPairTable->m_anFirst[k] != 0 ? 1 : 0;
  NotifyChanged();
}

bool IoLinkToolModel::ToggleBit(int k) {
  CProgramBase* p = Program();
  if (p == nullptr || p->m_pIntPairTable == nullptr || p->m_bMonitoring != 0 || k < 0 || k >= kBits) return false;
  int& bit = m_bits[static_cast<std::size_t>(k)];
  bit = bit != 0 ? 0 : 1;
  p->m_pIntPairTable->m_anFirst[static_cast<std::size_t>(k)] = bit;
  NotifyChanged();
  return true;
}

}  // namespace qm
