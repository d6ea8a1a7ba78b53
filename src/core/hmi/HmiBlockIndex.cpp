/*
 * Builds two sorted tables from a program's blocks, one keyed by type and number, the other by
 * type and name, and answers lookups by binary search. The constructor fills and sorts both once
 * and nothing updates them afterwards. They hold plain pointers and name views into the blocks, so
 * the blocks must outlive the index and keep their names and numbers unchanged meanwhile. Field
 * widths are decided through the same search that picks the shown block.
 */
#include "HmiBlockIndex.h"

#include <core/model/CAnalogCompare.h>
#include <core/model/CCounter.h>
#include <core/model/CDR.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CRTC.h>
#include <core/model/CTimer.h>

#include <algorithm>
#include <iterator>

namespace qm {
namespace {

/// Stored mode of a timer with a second number (flash mode 3).
constexpr int kTimerTwoNumbers = 6;
constexpr int kTimerCoilMode = 7;
constexpr int kCounterFastCompareMode = 7;
constexpr int kCounterCoilMode = 8;
constexpr int kFastCounterFieldWidth = 4;

/// The channel digit at the end of an AT or AQ block's name; -1 without one.
int LastDigit(const std::string& name) noexcept {
  // Emptiness is tested first because back() on an empty string is undefined. Only one character
  // counts, so a name ending in 12 gives 2.
  return !name.empty() && name.back() >= '0' && name.back() <= '9' ? name.back() - '0' : -1;
}

template <class T, class M>
void Add(std::vector<HmiBlockIndex::Entry>& entries, const CItemBase& block, M T::*member) {
  // A block whose class does not match its type number is left out instead of being read through
  // the wrong type.
  if (const auto* b = dynamic_cast<const T*>(&block)) entries.push_back({block.m_nType, b->*member, &block, false});
}

}  // namespace

int HmiOperandType(std::uint8_t letter) noexcept {
  switch (letter) {
    case 'I': return 2;
    case 'J': return 60;
    case 'M': return 8;
    case 'N': return 9;
    case 'X': return 6;
    case 'Z': return 32;
    default: return 0;
  }
}

HmiBlockIndex::HmiBlockIndex(const CFBDProgram& program) {
  for (const auto& item : program.m_Blocks.m_aItems) {
    const CItemBase& b = *item;
    switch (b.m_nType) {
      case CTimer::kType:
        if (const auto* t = dynamic_cast<const CTimer*>(&b)) {
          m_numbered.push_back({b.m_nType, t->m_nTimerNo, &b, false});
          // The first number is pushed before the second, so when both are equal the stable sort
          // keeps that order and FirstShown reports the first.
          if (t->m_nMode == kTimerTwoNumbers) m_numbered.push_back({b.m_nType, t->m_nTimerNo2, &b, true});
        }
        break;
      case CCounter::kType: Add(m_numbered, b, &CCounter::m_nCounterNo); break;
      case CRTC::kType: Add(m_numbered, b, &CRTC::m_nRtcNo); break;
      case CAnalogCompare::kType: Add(m_numbered, b, &CAnalogCompare::m_nCompareNo); break;
      case CDR::kType: Add(m_numbered, b, &CDR::m_nRegister); break;
      case 37:
      case 38:
        if (LastDigit(b.m_strName) >= 0) m_numbered.push_back({b.m_nType, LastDigit(b.m_strName), &b, false});
        break;
      default:
        // These are the nonzero results of HmiOperandType; a type added there must be added here
        // too, or LastNamed cannot find its blocks.
        if (b.m_nType == 2 || b.m_nType == 6 || b.m_nType == 8 || b.m_nType == 9 || b.m_nType == 32 || b.m_nType == 60) m_named.push_back({b.m_nType, b.m_strName, &b});
        break;
    }
  }
  std::stable_sort(m_numbered.begin(), m_numbered.end(), [](const Entry& a, const Entry& b) {
    return a.type != b.type ? a.type < b.type : a.number < b.number;
  });
  std::stable_sort(m_named.begin(), m_named.end(), [](const Named& a, const Named& b) {
    return a.type != b.type ? a.type < b.type : a.name < b.name;
  });
}

std::span<const HmiBlockIndex::Entry> HmiBlockIndex::Numbered(int type, int number) const noexcept {
  // The comparison must order as the constructor's sort does, or the search misses entries. An
  // unknown key gives an empty span.
  const auto [first, last] = std::equal_range(
      m_numbered.begin(), m_numbered.end(), Entry{type, number, nullptr, false},
      [](const Entry& a, const Entry& b) { return a.type != b.type ? a.type < b.type : a.number < b.number; });
  return {first, last};
}

const CItemBase* HmiBlockIndex::FirstShown(int type, int number, bool* second) const noexcept {
  for (const Entry& e : Numbered(type, number)) {
    // Skipping a coil instead of stopping lets a later block with the same number be found.
    if (const auto* t = dynamic_cast<const CTimer*>(e.block); t != nullptr && t->m_nMode == kTimerCoilMode) continue;
    if (const auto* c = dynamic_cast<const CCounter*>(e.block); c != nullptr && c->m_nMode == kCounterCoilMode) continue;
    // Written only on a hit; after a null result the caller's variable keeps its old value.
    if (second != nullptr) *second = e.second;
    return e.block;
  }
  return nullptr;
}

int HmiBlockIndex::FieldWidth(const HmiPageItem& item) const noexcept {
  if (item.letter != 'C') return item.fullWidth;
  const auto* counter = dynamic_cast<const CCounter*>(FirstShown(CCounter::kType, item.number));
  return counter != nullptr && counter->m_nMode == kCounterFastCompareMode ? kFastCounterFieldWidth : item.fullWidth;
}

const CItemBase* HmiBlockIndex::LastNamed(int type, std::string_view name) const noexcept {
  const auto [first, last] = std::equal_range(
      m_named.begin(), m_named.end(), Named{type, name, nullptr},
      [](const Named& a, const Named& b) { return a.type != b.type ? a.type < b.type : a.name < b.name; });
  // Stepping back from the range's end is valid only because the range is not empty.
  return first == last ? nullptr : std::prev(last)->block;
}

}  // namespace qm
