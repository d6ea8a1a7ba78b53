/*
 * Shows and inverts link bits directly in the active program's table. Both reading and toggling
 * ask LinkBitTable which table applies, so ladder and other programs are handled alike from there
 * on.
 */
#include "IoLinkToolModel.h"

#include <core/model/CLADProgram.h>

namespace qm {

CIntPairTable64* IoLinkToolModel::LinkBitTable(CProgramBase& program) noexcept {
  // A ladder program's I/O links exchange the bits of its own table.
  if (auto* ladder = dynamic_cast<CLADProgram*>(&program)) return ladder->m_pSimIoTable.get();
  return program.m_pIntPairTable.get();
}

int IoLinkToolModel::Bit(int k) const {
  CProgramBase* p = Program();
  const CIntPairTable64* table = p != nullptr ? LinkBitTable(*p) : nullptr;
  if (table == nullptr || k < 0 || k >= kBits) return 0;
  return table->m_anFirst[static_cast<std::size_t>(k)] != 0 ? 1 : 0;
}

void IoLinkToolModel::RefreshBits() { NotifyChanged(); }

bool IoLinkToolModel::ToggleBit(int k) {
  CProgramBase* p = Program();
  CIntPairTable64* table = p != nullptr ? LinkBitTable(*p) : nullptr;
  // Without a program the table is null, and this first test ends the condition before p is read.
  if (table == nullptr || p->m_bMonitoring != 0 || k < 0 || k >= kBits) return false;
  int& bit = table->m_anFirst[static_cast<std::size_t>(k)];
  bit = bit != 0 ? 0 : 1;
  NotifyChanged();
  return true;
}

}  // namespace qm
