/*
 * Blanks the items on HMI/Text pages whose block is gone or no longer offers the value shown. One
 * pass over the block list builds a Lookup; each page is then found by name and walked line by
 * line, and a line's first byte decides whether it is one whole-line item or text with embedded
 * fields. Only page text is written, in place in the CHMI blocks, so the Lookup's pointers stay
 * good for the walk. A rename must already be made in the block list, because items are checked
 * against it after taking the new name.
 */
#include "HmiReferenceRepair.h"

#include "HmiBlockIndex.h"

#include <core/model/CAnalogCompare.h>
#include <core/model/CCounter.h>
#include <core/model/CDR.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CHMI.h>
#include <core/model/CRTC.h>
#include <core/model/CTimer.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <unordered_set>
#include <vector>

namespace qm {
namespace {

constexpr int kRepairLineLength = 16;
constexpr int kRepairPageBytes = 64;
constexpr int kRepairLastPage = 31;
constexpr unsigned char kRepairLineItem = 240;
constexpr unsigned char kRepairLineItemAlt = 241;
constexpr unsigned char kRepairField = 242;

/// The first block of a kind (in list order) that passes a test.
template <class T, class Test>
const T* FirstRepairTarget(const std::vector<const T*>& blocks, Test test) {
  for (const T* block : blocks) {
    if (test(*block)) return block;
  }
  return nullptr;
}

}  // namespace

/// The blocks the HMI items refer to, gathered in one pass over the list.
struct HmiReferenceRepair::Lookup {
  std::vector<CHMI*> pages;  ///< HMI blocks, in list order
  std::vector<const CTimer*> timers;
  std::vector<const CCounter*> counters;
  std::vector<const CRTC*> clocks;
  std::vector<const CAnalogCompare*> comparators;
  std::vector<const CDR*> registers;
  std::unordered_set<std::string> operands;  ///< name, a blank, the type

  explicit Lookup(const CFBDProgram& program) {
    for (const auto& block : program.m_Blocks.m_aItems) {
      CItemBase* b = block.get();
      // The casts guard against a block whose type number and class disagree: it joins no list but
      // still counts as an operand.
      switch (b->m_nType) {
        case 10: if (auto* h = dynamic_cast<CHMI*>(b)) pages.push_back(h); break;
        case 20: if (auto* t = dynamic_cast<const CTimer*>(b)) timers.push_back(t); break;
        case 21: if (auto* c = dynamic_cast<const CCounter*>(b)) counters.push_back(c); break;
        case 22: if (auto* r = dynamic_cast<const CRTC*>(b)) clocks.push_back(r); break;
        case 23: if (auto* g = dynamic_cast<const CAnalogCompare*>(b)) comparators.push_back(g); break;
        case 39: if (auto* d = dynamic_cast<const CDR*>(b)) registers.push_back(d); break;
        default: break;
      }
      // The blank keeps name and type apart: without it, I1 with type 12 and I11 with type 2 would
      // both give I112.
      operands.insert(b->m_strName + ' ' + std::to_string(b->m_nType));
    }
  }
  bool HasOperand(const std::string& name, int type) const {
    return operands.count(name + ' ' + std::to_string(type)) != 0;
  }
  // A mode 6 timer answers to two numbers, so one with 3 and 4 keeps the items of either. Mode 7
  // is ruled out inside the test, so a later timer with the same number can still be found.
  const CTimer* Timer(int number) const {
    return FirstRepairTarget(timers, [number](const CTimer& t) {
      return t.m_nMode != 7 && (t.m_nTimerNo == number || (t.m_nMode == 6 && t.m_nTimerNo2 == number));
    });
  }
  const CCounter* Counter(int number) const {
    return FirstRepairTarget(counters, [number](const CCounter& c) { return c.m_nCounterNo == number && c.m_nMode != 8; });
  }
  const CRTC* Clock(int number) const {
    return FirstRepairTarget(clocks, [number](const CRTC& r) { return r.m_nRtcNo == number && r.m_nMode != 4; });
  }
  const CAnalogCompare* Comparator(int number) const {
    return FirstRepairTarget(comparators, [number](const CAnalogCompare& g) { return g.m_nCompareNo == number && g.m_nMode != 5; });
  }
  // Unlike the numbered blocks above, a register is not ruled out by any mode.
  const CDR* Register(int number) const {
    return FirstRepairTarget(registers, [number](const CDR& d) { return d.m_nRegister == number; });
  }
};

namespace {

/// The byte at a page offset; blank outside the page.
unsigned char RepairByteAt(const char* page, int offset) {
  // Unsigned, so that codes such as 240 compare equal even where char is signed.
  return offset >= 0 && offset < kRepairPageBytes ? static_cast<unsigned char>(page[offset]) : ' ';
}

/// Spaces over count bytes from offset, never past the page's end.
void RepairBlank(char* page, int offset, int count) {
  for (int i = offset; i < offset + count && i < kRepairPageBytes; ++i) {
    if (i >= 0) page[i] = ' ';
  }
}

std::string RepairNameAt(const char* page, int offset) {
  return {static_cast<char>(RepairByteAt(page, offset)), static_cast<char>(RepairByteAt(page, offset + 1)),
          static_cast<char>(RepairByteAt(page, offset + 2))};
}

/// The operand name at offset (three bytes) takes the new name when it is the
/// renamed one; the rename keeps the kind letter, so the item stays valid.
void RepairRename(char* page, int offset, const HmiReferenceRepair::Rename* rename) {
  // Items have a fixed layout, so a new name of any other length than three is refused rather than
  // shifting the bytes behind it.
  if (rename == nullptr || rename->to.size() != 3 || RepairNameAt(page, offset) != rename->from) return;
  if (offset < 0 || offset + 3 > kRepairPageBytes) return;
  std::copy(rename->to.begin(), rename->to.end(), page + offset);
}

}  // namespace

void HmiReferenceRepair::RepairPage(CFBDProgram& program, int page) { RepairPage(Lookup(program), page, nullptr); }

void HmiReferenceRepair::RepairAll(CFBDProgram& program, const Rename* rename) {
  // One Lookup serves all 31 pages, since the repair changes no block's name, number or mode.
  const Lookup lookup(program);
  for (int page = 1; page <= kRepairLastPage; ++page) RepairPage(lookup, page, rename);
}

int HmiReferenceRepair::HexCharToNibble(char c) noexcept {
  if (c >= '1' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

void HmiReferenceRepair::RepairPage(const Lookup& lookup, int page, const Rename* rename) {
  char name[8];
  // Page numbers are written in hex, so page 31 is H1F. Each HMI block of that name is repaired,
  // not just the first.
  std::snprintf(name, sizeof name, "H%.2X", page & 0xFF);
  for (CHMI* hmi : lookup.pages) {
    if (hmi->m_strName != name) continue;
    for (int line = 0; line < 4; ++line) {
      const unsigned char first = RepairByteAt(hmi->m_szText.data(), line * kRepairLineLength);
      if (first == kRepairLineItem || first == kRepairLineItemAlt) {
        RepairLine(lookup, hmi->m_szText.data(), line, rename);
      } else {
        RepairFields(lookup, hmi->m_szText.data(), line, rename);
      }
    }
  }
}

// After the line code come the kind letter, two hex digits of the number and, at byte 5, a variant
// digit: 'T', '1', 'A' mean timer 16 + 10 = 26. A kind that is neither listed here nor an operand
// letter is left alone.
void HmiReferenceRepair::RepairLine(const Lookup& lookup, char* page, int line, const Rename* rename) {
  const int at = line * kRepairLineLength;
  const char kind = static_cast<char>(RepairByteAt(page, at + 1));
  const int number = 16 * HexCharToNibble(static_cast<char>(RepairByteAt(page, at + 2))) +
                     HexCharToNibble(static_cast<char>(RepairByteAt(page, at + 3)));
  const int variant = static_cast<int>(RepairByteAt(page, at + 5)) - '0';
  bool keep = true;
  switch (kind) {
    case 'T': keep = lookup.Timer(number) != nullptr; break;
    case 'C': {
      const CCounter* c = lookup.Counter(number);
      // Variants from 2 up need a counter in mode 7. A blank variant byte gives 32 - 48 = -16 and
      // so passes.
      keep = c != nullptr && !(c->m_nMode != 7 && variant >= 2);
      break;
    }
    case 'R': {
      // The line code is tested here, while it is still on the page; the blanking at the end would
      // wipe it. RepairPage then meets plain spaces on the lines below.
      keep = lookup.Clock(number) != nullptr;
      // A clock item shown with its line code 240 takes the two lines below as well.
      if (!keep && RepairByteAt(page, at) == kRepairLineItem) RepairBlank(page, at + kRepairLineLength, 2 * kRepairLineLength);
      break;
    }
    case 'G': {
      const CAnalogCompare* g = lookup.Comparator(number);
      keep = g != nullptr && !(g->m_nMode > 2 && variant == 2);
      break;
    }
    case 'D': keep = lookup.Register(number) != nullptr; break;
    default:
      if (const int type = HmiOperandType(static_cast<std::uint8_t>(kind))) {
        // The rename comes first: the block already has its new name, so the old one would not be
        // found and the item would be lost.
        RepairRename(page, at + 1, rename);
        keep = lookup.HasOperand(RepairNameAt(page, at + 1), type);
      }
      break;
  }
  if (!keep) RepairBlank(page, at, kRepairLineLength);
}

// Fields start with byte 242 anywhere in the line, and k steps past each one found. A field 242
// 'T' '0' '5' at column 2 without its timer has columns 2 to 6 blanked, and the scan goes on at
// column 8.
void HmiReferenceRepair::RepairFields(const Lookup& lookup, char* page, int line, const Rename* rename) {
  const int start = line * kRepairLineLength;
  int k = 0;
  while (k < kRepairLineLength) {
    const int at = start + k;
    if (RepairByteAt(page, at) != kRepairField) {
      ++k;
      continue;
    }
    const char kind = static_cast<char>(RepairByteAt(page, at + 1));
    const int number = 16 * HexCharToNibble(static_cast<char>(RepairByteAt(page, at + 2))) +
                       HexCharToNibble(static_cast<char>(RepairByteAt(page, at + 3)));
    switch (kind) {
      // An analog input has no block to lose, so its field is only passed over.
      case 'A': k += 5; break;
      case 'C': {
        const CCounter* c = lookup.Counter(number);
        if (c == nullptr) RepairBlank(page, at, 6);
        // A mode 7 counter shows ON or OFF in a shorter field, so the next one may start sooner.
        k += (c != nullptr && c->m_nMode == 7) ? 4 : 7;
        break;
      }
      case 'D':
        if (lookup.Register(number) == nullptr) RepairBlank(page, at, 6);
        k += 7;
        break;
      case 'G':
        if (lookup.Comparator(number) == nullptr) RepairBlank(page, at, 6);
        k += 1;
        break;
      case 'T':
        if (lookup.Timer(number) == nullptr) RepairBlank(page, at, 5);
        k += 6;
        break;
      default:
        if (const int type = HmiOperandType(static_cast<std::uint8_t>(kind))) {
          RepairRename(page, at + 1, rename);
          if (!lookup.HasOperand(RepairNameAt(page, at + 1), type)) RepairBlank(page, at, 4);
          k += 4;
        } else {
          k += 1;
        }
        break;
    }
  }
}

}  // namespace qm
