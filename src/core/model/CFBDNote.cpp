/*
 * Works out where a note lies from its last drawn text rectangle and tests points and rectangles
 * against that area. The list searches its notes through the same test and keeps a separate count
 * beside the deque.
 */
#include "CFBDNote.h"

#include <algorithm>

namespace qm {

CFBDNote& CFBDNote::operator=(const CFBDNote& other) {
  m_bSelected = other.m_bSelected;
  m_nReserved1 = other.m_nReserved1;
  m_nReserved2 = other.m_nReserved2;
  m_nFontSize = other.m_nFontSize;
  m_ptPos = other.m_ptPos;
  m_rcText = other.m_rcText;
  m_strText = other.m_strText;
  return *this;
}

CFBDNote::~CFBDNote() = default;

Rect CFBDNote::Area() const noexcept {
  // Written as "not greater" so that a NaN zoom also gives an empty area instead of reaching the
  // division.
  if (!(m_fZoom > 0.0f)) return Rect::fromSize(m_ptPos.x, m_ptPos.y, 0, 0);
  // Text drawn 120 wide at zoom 2 is 60 units wide; fractions are cut off.
  const int width = static_cast<int>(static_cast<float>(m_rcText.right - m_rcText.left) / m_fZoom);
  const int height = static_cast<int>(static_cast<float>(m_rcText.bottom - m_rcText.top) / m_fZoom);
  return Rect::fromSize(m_ptPos.x, m_ptPos.y, std::max(width, 0), std::max(height, 0));
}

bool CFBDNote::HitTest(int x, int y) const noexcept {
  const Rect area = Area();
  return x >= area.left && x < area.right && y >= area.top && y < area.bottom;
}

bool CFBDNote::RectHit(const Rect& rect) const noexcept {
  const Rect area = Area();
  if (area.left >= area.right || area.top >= area.bottom) return false;
  // The overlap must have some width and height: rectangles that only share an edge do not meet.
  return std::max(area.left, rect.left) < std::min(area.right, rect.right) &&
         std::max(area.top, rect.top) < std::min(area.bottom, rect.bottom);
}

CFBDNoteList::~CFBDNoteList() = default;

int CFBDNoteList::HitTest(int x, int y) const noexcept {
  for (int i = static_cast<int>(m_aNotes.size()) - 1; i >= 0; --i) {
    if (m_aNotes[static_cast<std::size_t>(i)].HitTest(x, y)) return i;
  }
  return -1;
}

void CFBDNoteList::Append(CFBDNote note) {
  m_aNotes.push_back(std::move(note));
  // Must move together with the deque, as in EraseAt; changing m_aNotes directly would leave the
  // count wrong.
  ++m_nCount;
}

void CFBDNoteList::EraseAt(int index) {
  // Ignores an index outside the list, such as the -1 HitTest returns for no hit.
  if (index < 0 || index >= static_cast<int>(m_aNotes.size())) return;
  m_aNotes.erase(m_aNotes.begin() + index);
  --m_nCount;
}

}  // namespace qm
