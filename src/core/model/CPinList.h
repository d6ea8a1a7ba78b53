#ifndef QM_CORE_MODEL_CPINLIST_H
#define QM_CORE_MODEL_CPINLIST_H

#include <core/model/CPinRecord.h>

#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

namespace qm {

/**
 * @brief The pins of an FBD program (or of a block being built), in insertion
 *        order; a pin is addressed by its index.
 *
 * m_nCount equals the size of m_aPins. Pins are added and removed through
 * Append and EraseAt, which keep the lookup indexes (by id, by owner) in step;
 * code that changes a pin's id or owner in place calls Reindex() afterwards.
 */
class CPinList {
public:
  // Constructors / Destructor
  CPinList() = default;
  CPinList(const CPinList& other);
  CPinList& operator=(const CPinList& other);
  CPinList(CPinList&&) noexcept = default;
  CPinList& operator=(CPinList&&) noexcept = default;
  virtual ~CPinList();

  // Lookups
  /// The id of the first pin (not of a split point) whose hit square of half
  /// side `half` holds the point; -1 for none.
  int FindPinAt(int x, int y, int half = CPinRecord::kHitHalf) const noexcept;
  /// The largest positive id, 0 for none.
  int GetMaxPinId() const noexcept;
  /// The index of the pin with the id (the last such in list order); -1 for none.
  int IndexOfId(int id) const;
  /// The index of the first pin with the id; -1 for none.
  int FirstIndexOfId(int id) const;
  /// The pin with the id (the last such), or none.
  CPinRecord* PinById(int id);
  const CPinRecord* PinById(int id) const;
  /// Indexes of the pins an owner holds, in list order.
  const std::vector<int>& IndexesOfOwner(const std::string& owner) const;
  /// The index of the first pin of (owner, number, output flag); -1 for none.
  int FindPin(const std::string& owner, const std::string& pinNo, int output) const;

  // Changes
  void Append(CPinRecord pin);
  void EraseAt(int index);
  /// Erases every pin of an owner.
  void EraseOwner(const std::string& owner);
  void Clear() noexcept;
  /// Forgets the indexes; they are rebuilt on the next lookup.
  void Reindex() noexcept { mIndexed = false; }

  // Data
  int m_nCount = 0;
  std::deque<CPinRecord> m_aPins;

private:
  void BuildIndexes() const;

  mutable bool mIndexed = false;
  mutable std::unordered_map<int, int> mLastById;
  mutable std::unordered_map<int, int> mFirstById;
  mutable std::unordered_map<std::string, std::vector<int>> mByOwner;
};

}  // namespace qm

#endif
