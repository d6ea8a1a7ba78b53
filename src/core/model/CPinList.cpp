/*
 * Keeps the pins in one vector with a matching count, and finds them by id or owner through lookup
 * tables of vector positions. The tables are built on the first lookup that needs them; appending
 * extends them, while erasing, clearing or assigning marks them stale for the next lookup to
 * rebuild.
 */
#include "CPinList.h"

#include <algorithm>

namespace qm {

CPinList::CPinList(const CPinList& other) : m_nCount(other.m_nCount), m_aPins(other.m_aPins) {}

CPinList& CPinList::operator=(const CPinList& other) {
  if (this != &other) {
    m_nCount = other.m_nCount;
    m_aPins = other.m_aPins;
    // The tables still hold positions of the replaced pins, so they must be rebuilt.
    mIndexed = false;
  }
  return *this;
}

CPinList::~CPinList() = default;

// The first hit in list order wins; pins owned by a split point are passed over, and -1 means no
// hit.
int CPinList::FindPinAt(int x, int y, int half) const noexcept {
  for (const CPinRecord& pin : m_aPins) {
    if (pin.HitTest(x, y, half) && !pin.OwnedBySplitPoint()) return pin.m_nId;
  }
  return -1;
}

int CPinList::GetMaxPinId() const noexcept {
  // An empty list answers 0.
  int highest = 0;
  for (const CPinRecord& pin : m_aPins) highest = std::max(highest, pin.m_nId);
  return highest;
}

void CPinList::BuildIndexes() const {
  mLastById.clear();
  mFirstById.clear();
  mByOwner.clear();
  for (int i = 0; i < static_cast<int>(m_aPins.size()); ++i) {
    const CPinRecord& pin = m_aPins[static_cast<std::size_t>(i)];
    // Assignment keeps the last position of a repeated id, try_emplace the first: id 5 at
    // positions 0 and 3 gives 3 here and 0 below.
    mLastById[pin.m_nId] = i;
    mFirstById.try_emplace(pin.m_nId, i);
    mByOwner[pin.m_strOwner].push_back(i);
  }
  mIndexed = true;
}

int CPinList::IndexOfId(int id) const {
  if (!mIndexed) BuildIndexes();
  const auto it = mLastById.find(id);
  return it == mLastById.end() ? -1 : it->second;
}

int CPinList::FirstIndexOfId(int id) const {
  if (!mIndexed) BuildIndexes();
  const auto it = mFirstById.find(id);
  return it == mFirstById.end() ? -1 : it->second;
}

// The pointer leads into the vector, so appending or erasing can invalidate it.
CPinRecord* CPinList::PinById(int id) {
  const int index = IndexOfId(id);
  return index < 0 ? nullptr : &m_aPins[static_cast<std::size_t>(index)];
}

const CPinRecord* CPinList::PinById(int id) const {
  const int index = IndexOfId(id);
  return index < 0 ? nullptr : &m_aPins[static_cast<std::size_t>(index)];
}

const std::vector<int>& CPinList::IndexesOfOwner(const std::string& owner) const {
  // A shared empty list gives an unknown owner something valid to return by reference.
  static const std::vector<int> none;
  if (!mIndexed) BuildIndexes();
  const auto it = mByOwner.find(owner);
  return it == mByOwner.end() ? none : it->second;
}

int CPinList::FindPin(const std::string& owner, const std::string& pinNo, int output) const {
  for (const int i : IndexesOfOwner(owner)) {
    const CPinRecord& pin = m_aPins[static_cast<std::size_t>(i)];
    // Outputs are compared as on or off, so 1 matches any nonzero value; positions ascend, so the
    // earliest match is answered.
    if (pin.m_strPinNo == pinNo && (pin.m_bOutput != 0) == (output != 0)) return i;
  }
  return -1;
}

void CPinList::Append(CPinRecord pin) {
  const int index = static_cast<int>(m_aPins.size());
  m_aPins.push_back(std::move(pin));
  ++m_nCount;
  // Tables not yet built need no update: the next lookup will take in this pin.
  if (!mIndexed) return;
  const CPinRecord& added = m_aPins.back();
  mLastById[added.m_nId] = index;
  mFirstById.try_emplace(added.m_nId, index);
  mByOwner[added.m_strOwner].push_back(index);
}

void CPinList::EraseAt(int index) {
  if (index < 0 || index >= static_cast<int>(m_aPins.size())) return;
  m_aPins.erase(m_aPins.begin() + index);
  --m_nCount;
  // Every later pin has moved down one position.
  mIndexed = false;
}

void CPinList::EraseOwner(const std::string& owner) {
  const auto from = std::remove_if(m_aPins.begin(), m_aPins.end(),
                                   [&](const CPinRecord& pin) { return pin.m_strOwner == owner; });
  // The count must be taken before the erase, which invalidates the iterator.
  m_nCount -= static_cast<int>(m_aPins.end() - from);
  m_aPins.erase(from, m_aPins.end());
  mIndexed = false;
}

void CPinList::Clear() noexcept {
  m_aPins.clear();
  m_nCount = 0;
  mIndexed = false;
}

}  // namespace qm
