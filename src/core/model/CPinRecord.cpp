/*
 * Tests whether a point hits a pin and reads the numbers held as text in pin and block names. A
 * split point's name is its number, so its partner's name follows from it alone.
 */
#include "CPinRecord.h"

#include <charconv>

namespace qm {

CPinRecord::~CPinRecord() = default;

bool CPinRecord::HitTest(int x, int y, int half) const noexcept {
  // Wide arithmetic: a damaged file may put a pin at the edge of the int range.
  const long long px = m_ptPos.x;
  const long long py = m_ptPos.y;
  // With half 4, a pin at x = 100 takes 96 to 103.
  return x >= px - half && x < px + half && y >= py - half && y < py + half;
}

int CPinRecord::PinNumber() const noexcept {
  int value = -1;
  const char* first = m_strPinNo.data();
  const char* last = first + m_strPinNo.size();
  const auto [end, ec] = std::from_chars(first, last, value);
  // "3a" stops short of last, and empty or overflowing text sets ec, so each gives -1.
  return (ec == std::errc() && end == last && value >= 0) ? value : -1;
}

bool CPinRecord::OwnedBySplitPoint() const noexcept { return IsSplitPointName(m_strOwner); }

bool IsSplitPointName(const std::string& name) noexcept {
  return !name.empty() && name[0] >= '1' && name[0] <= '9';
}

long long SplitPointNumber(const std::string& name) noexcept {
  long long value = 0;
  std::from_chars(name.data(), name.data() + name.size(), value);
  return value;
}

std::string SplitPartnerName(const std::string& name) {
  const long long value = SplitPointNumber(name);
  // "3" gives "4" and "4" gives "3".
  return std::to_string(value % 2 != 0 ? value + 1 : value - 1);
}

}  // namespace qm
