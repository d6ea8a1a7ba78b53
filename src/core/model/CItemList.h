#ifndef QM_CORE_MODEL_CITEMLIST_H
#define QM_CORE_MODEL_CITEMLIST_H

#include <core/model/CItemBase.h>

#include <deque>
#include <memory>

namespace qm {

/**
 * @brief The blocks of one FBD program in list order: the order they are drawn,
 *        stored and simulated, and the order in which the later block wins a click.
 *
 * The list owns its blocks; its count is its size. A copy is an explicit deep
 * Clone() (undo snapshots, copy buffer), never a second owner of the same blocks.
 */
class CItemList {
public:
  // Constructors / Destructor
  CItemList() = default;
  CItemList(const CItemList&) = delete;
  CItemList& operator=(const CItemList&) = delete;
  CItemList(CItemList&&) noexcept = default;
  CItemList& operator=(CItemList&&) noexcept = default;
  ~CItemList();

  // Getters
  int GetCount() const noexcept { return static_cast<int>(m_aItems.size()); }
  /// The block at an index; none outside the list.
  CItemBase* At(int index) const noexcept;

  // General methods
  /// A new list holding a clone of every block, in order.
  CItemList Clone() const;
  /// Takes a block at the end.
  CItemBase& Add(std::unique_ptr<CItemBase> block);
  /// The index of the last block whose click rectangle holds the diagram point, or -1.
  int HitTest(int x, int y) const noexcept;

  // Data
  std::deque<std::unique_ptr<CItemBase>> m_aItems;
};

}  // namespace qm

#endif
