/*
 * Owns the blocks in list order and answers index, copy and click queries by walking that order.
 */
#include "CItemList.h"

namespace qm {

CItemList::~CItemList() = default;

CItemBase* CItemList::At(int index) const noexcept {
  if (index < 0 || index >= GetCount()) return nullptr;
  return m_aItems[static_cast<std::size_t>(index)].get();
}

CItemList CItemList::Clone() const {
  CItemList copy;
  for (const auto& block : m_aItems) copy.m_aItems.push_back(block->Clone());
  return copy;
}

CItemBase& CItemList::Add(std::unique_ptr<CItemBase> block) {
  m_aItems.push_back(std::move(block));
  return *m_aItems.back();
}

int CItemList::HitTest(int x, int y) const noexcept {
  // The scan does not stop at the first hit, so with blocks 2 and 5 under the point it returns 5.
  int found = -1;
  for (int i = 0; i < GetCount(); ++i)
    if (m_aItems[static_cast<std::size_t>(i)]->HitTest(x, y)) found = i;
  return found;
}

}  // namespace qm
