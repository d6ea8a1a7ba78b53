// Deleting the selection: links, blocks with their pins, numbers and
// branch-point partners, notes; then the HMI pages' references.
#include "FbdEditController.h"

#include <core/hmi/HmiBlockIndex.h>
#include <core/model/CAnalogCompare.h>
#include <core/model/CCounter.h>
#include <core/model/CDR.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CHMI.h>
#include <core/model/CRTC.h>
#include <core/model/CTimer.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <functional>
#include <unordered_set>

namespace qm {
namespace {

constexpr int kEditControllerDeleteSplitType = 36;
constexpr int kLineLength = 16;
constexpr int kPageBytes = 64;
constexpr unsigned char kLineItem = 240;
constexpr unsigned char kLineItemAlt = 241;
constexpr unsigned char kField = 242;

bool BeginsWithDigit(const std::string& name) { return !name.empty() && name.front() >= '1' && name.front() <= '9'; }

void SortDescending(std::deque<int>& list) { std::stable_sort(list.begin(), list.end(), std::greater<int>()); }

/// The first block of a kind (in list order) that passes a test.
template <class T, class Test>
const T* First(const std::vector<const T*>& blocks, Test test) {
  for (const T* block : blocks) {
    if (test(*block)) return block;
  }
  return nullptr;
}

}  // namespace

/// The blocks the HMI items refer to, gathered in one pass over the list.
struct FbdEditController::HmiLookup {
  std::vector<CHMI*> pages;  ///< HMI blocks, in list order
  std::vector<const CTimer*> timers;
  std::vector<const CCounter*> counters;
  std::vector<const CRTC*> clocks;
  std::vector<const CAnalogCompare*> comparators;
  std::vector<const CDR*> registers;
  std::unordered_set<std::string> operands;  ///< name, a blank, the type

  explicit HmiLookup(const CFBDProgram& program) {
    for (const auto& block : program.m_Blocks.m_aItems) {
      CItemBase* b = block.get();
      switch (b->m_nType) {
        case 10: if (auto* h = dynamic_cast<CHMI*>(b)) pages.push_back(h); break;
        case 20: if (auto* t = dynamic_cast<const CTimer*>(b)) timers.push_back(t); break;
        case 21: if (auto* c = dynamic_cast<const CCounter*>(b)) counters.push_back(c); break;
        case 22: if (auto* r = dynamic_cast<const CRTC*>(b)) clocks.push_back(r); break;
        case 23: if (auto* g = dynamic_cast<const CAnalogCompare*>(b)) comparators.push_back(g); break;
        case 39: if (auto* d = dynamic_cast<const CDR*>(b)) registers.push_back(d); break;
        default: break;
      }
      operands.insert(b->m_strName + ' ' + std::to_string(b->m_nType));
    }
  }
  bool HasOperand(const std::string& name, int type) const {
    return operands.count(name + ' ' + std::to_string(type)) != 0;
  }
  const CTimer* Timer(int number) const {
    return First(timers, [number](const CTimer& t) {
      return t.m_nMode != 7 && (t.m_nTimerNo == number || (t.m_nMode == 6 && t.m_nTimerNo2 == number));
    });
  }
  const CCounter* Counter(int number) const {
    return First(counters, [number](const CCounter& c) { return c.m_nCounterNo == number && c.m_nMode != 8; });
  }
  const CRTC* Clock(int number) const {
    return First(clocks, [number](const CRTC& r) { return r.m_nRtcNo == number && r.m_nMode != 4; });
  }
  const CAnalogCompare* Comparator(int number) const {
    return First(comparators, [number](const CAnalogCompare& g) { return g.m_nCompareNo == number && g.m_nMode != 5; });
  }
  const CDR* Register(int number) const {
    return First(registers, [number](const CDR& d) { return d.m_nRegister == number; });
  }
};

namespace {

/// The byte at a page offset; blank outside the page.
unsigned char At(const char* page, int offset) {
  return offset >= 0 && offset < kPageBytes ? static_cast<unsigned char>(page[offset]) : ' ';
}

/// Spaces over count bytes from offset, never past the page's end.
void Blank(char* page, int offset, int count) {
  for (int i = offset; i < offset + count && i < kPageBytes; ++i) {
    if (i >= 0) page[i] = ' ';
  }
}

std::string NameAt(const char* page, int offset) {
  return {static_cast<char>(At(page, offset)), static_cast<char>(At(page, offset + 1)),
          static_cast<char>(At(page, offset + 2))};
}

/// The operand name at offset (three bytes) takes the new name when it is the
/// renamed one; the rename keeps the kind letter, so the item stays valid.
void Rename(char* page, int offset, const FbdEditController::HmiRename* rename) {
  if (rename == nullptr || rename->to.size() != 3 || NameAt(page, offset) != rename->from) return;
  if (offset < 0 || offset + 3 > kPageBytes) return;
  std::copy(rename->to.begin(), rename->to.end(), page + offset);
}

}  // namespace

void FbdEditController::ClearSelection() {
  m_bHasSelection = 0;
  m_dqSelBlocks.clear();
  m_dqSelNotes.clear();
  m_dqSelLinks.clear();
  m_nSelBlocks = m_nSelNotes = m_nSelLinks = 0;
  CFBDProgram* program = GetFbdProgram();
  if (program == nullptr) return;
  for (const auto& block : program->m_Blocks.m_aItems) block->m_bSelected = 0;
  for (CFBDNote& note : program->m_Notes.m_aNotes) note.m_bSelected = 0;
  for (CWire& wire : program->m_Wires.m_aWires) wire.m_bSelected = 0;
}

void FbdEditController::ForgetViewState() {
  ClearSelection();
  EndGestures();
  m_pNewBlock.reset();
}

void FbdEditController::EndGestures() {
  m_nHotBlock = -1;
  m_nHotPin = 0;
  m_bPlaceCursor = m_bNoteCursor = 0;
  m_bDrawingWire = m_bMovingLinkEnd = m_bMovingSelection = 0;
  m_nWireStartPin = 0;
  m_nWireStartPinId = 0;
  m_bAutoWireTool = 1;
  if (m_bWireToolAuto != 0) {
    m_nTool = m_nSavedTool;
    m_bWireToolAuto = 0;
  }
  m_nDragLink = -1;
  m_nDragLinkSourcePin = m_nDragLinkTargetPin = 0;
  m_nDragLinkEnd = 0;
  m_bLinkSegmentDrag = 0;
  m_nDragSegment = 0;
  m_aGrabbedRoute.clear();
  m_dqDragBlockOffsets.clear();
  m_dqDragNoteOffsets.clear();
  m_rcRubber = {};
}

void FbdEditController::SelectBlocksNamed(CFBDProgram& program, const std::string& name) {
  for (int i = 0; i < program.m_Blocks.GetCount(); ++i) {
    if (program.m_Blocks.At(i)->m_strName == name) SelectBlock(i);
  }
}

void FbdEditController::ExtendSelectionToBranchPoints() {
  CFBDProgram* program = GetFbdProgram();
  if (program == nullptr) return;
  const int links = static_cast<int>(program->m_Wires.m_aWires.size());
  for (const int index : std::deque<int>(m_dqSelLinks)) {
    if (index < 0 || index >= links) continue;
    const CWire wire = program->m_Wires.m_aWires[static_cast<std::size_t>(index)];
    if (!BeginsWithDigit(wire.m_strSource)) continue;
    SelectBlocksNamed(*program, wire.m_strSource);
    if (BeginsWithDigit(wire.m_strTarget)) SelectBlocksNamed(*program, wire.m_strTarget);
  }
  // The blocks this step selects are extended too.
  for (std::size_t k = 0; k < m_dqSelBlocks.size(); ++k) {
    const CItemBase* block = program->m_Blocks.At(m_dqSelBlocks[k]);
    if (block == nullptr) continue;
    const std::string name = block->m_strName;
    if (block->m_nType == kEditControllerDeleteSplitType) {
      long long number = 0;
      const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), number);
      if (ec != std::errc() || end != name.data() + name.size()) continue;
      SelectBlocksNamed(*program, std::to_string(number % 2 != 0 ? number + 1 : number - 1));
      continue;
    }
    for (const CWire& wire : program->m_Wires.m_aWires) {
      if (wire.m_strSource == name && BeginsWithDigit(wire.m_strTarget)) SelectBlocksNamed(*program, wire.m_strTarget);
      if (wire.m_strTarget == name && BeginsWithDigit(wire.m_strSource)) SelectBlocksNamed(*program, wire.m_strSource);
    }
  }
}

void FbdEditController::SortSelectionDescending() {
  SortDescending(m_dqSelBlocks);
  SortDescending(m_dqSelNotes);
  SortDescending(m_dqSelLinks);
}

void FbdEditController::RemoveLink(CFBDProgram& program, int index) {
  const CWire& wire = program.m_Wires.m_aWires[static_cast<std::size_t>(index)];
  if (CPinRecord* source = program.m_Pins.PinById(wire.m_nSourcePinId)) --source->m_nLinkCount;
  if (CPinRecord* target = program.m_Pins.PinById(wire.m_nTargetPinId)) {
    target->m_bConnected = 0;
    target->m_strSource.clear();
  }
  program.m_Wires.EraseAt(index);
}

void FbdEditController::RemoveSelectedBlocks(CFBDProgram& program) {
  std::unordered_set<std::string> names;
  std::vector<int> doomed;
  for (const int index : m_dqSelBlocks) {
    const CItemBase* block = program.m_Blocks.At(index);
    if (block == nullptr || (!doomed.empty() && doomed.back() == index)) continue;
    doomed.push_back(index);
    names.insert(block->m_strName);
    GiveBackNumbers(program, *block);
  }
  // The links at those blocks, from the highest index down, pin counts first.
  for (int w = static_cast<int>(program.m_Wires.m_aWires.size()) - 1; w >= 0; --w) {
    const CWire& wire = program.m_Wires.m_aWires[static_cast<std::size_t>(w)];
    if (names.count(wire.m_strSource) != 0 || names.count(wire.m_strTarget) != 0) RemoveLink(program, w);
  }
  auto& pins = program.m_Pins.m_aPins;
  pins.erase(std::remove_if(pins.begin(), pins.end(),
                            [&names](const CPinRecord& pin) { return names.count(pin.m_strOwner) != 0; }),
             pins.end());
  program.m_Pins.m_nCount = static_cast<int>(pins.size());
  program.m_Pins.Reindex();
  for (const int index : doomed) program.RemoveBlockAt(index);
  program.m_nFunctionBlockCount = program.CountFunctionBlocks();
  program.m_nMemoryUse = program.GetMemoryUse();
}

void FbdEditController::GiveBackNumbers(CFBDProgram& program, const CItemBase& block) {
  // Each block gives back what taking it charged: its own number (a PWM, a
  // shift block and a counter alike), a mode-6 timer its second one too, and
  // a PWM in a paired mode the other place it held. The pools refuse a number
  // outside them, so nothing is freed out of range.
  const int family = CFBDProgram::PoolFamilyOfType(block.m_nType);
  if (program.m_pSymbolTable && family >= 0) {
    program.m_pSymbolTable->GiveBack(family, CFBDProgram::PoolNumberOf(block));
    if (const auto* timer = dynamic_cast<const CTimer*>(&block); timer != nullptr && timer->m_nMode == 6)
      program.m_pSymbolTable->GiveBack(family, timer->m_nTimerNo2);
    if (CFBDProgram::IsPairedPwm(block)) program.m_pSymbolTable->GiveBack(family, 0);
  }
  program.m_nHighSpeedCounters = std::max(0, program.m_nHighSpeedCounters - CFBDProgram::HighSpeedUnits(block));
}

void FbdEditController::DeleteSelection() {
  CFBDProgram* program = GetFbdProgram();
  if (program == nullptr) return;
  m_nHotBlock = -1;
  ExtendSelectionToBranchPoints();
  SortSelectionDescending();
  if (m_bHasSelection != 0) {
    int previous = -1;
    for (const int index : m_dqSelLinks) {
      if (index == previous || index < 0 || index >= static_cast<int>(program->m_Wires.m_aWires.size())) continue;
      RemoveLink(*program, index);
      previous = index;
    }
    RemoveSelectedBlocks(*program);
    previous = -1;
    for (const int index : m_dqSelNotes) {
      if (index == previous || index < 0 || index >= static_cast<int>(program->m_Notes.m_aNotes.size())) continue;
      program->m_Notes.EraseAt(index);
      previous = index;
    }
    ClearSelection();
  }
  const HmiLookup lookup(*program);
  for (int page = 1; page <= 31; ++page) FixHmiPage(lookup, page);
}

// --- HMI references -------------------------------------------------------------

void FbdEditController::FixHmiReferences(int page) {
  const CFBDProgram* program = GetFbdProgram();
  if (program == nullptr) return;
  FixHmiPage(HmiLookup(*program), page);
}

void FbdEditController::RenameHmiReferences(const std::string& from, const std::string& to) {
  const CFBDProgram* program = GetFbdProgram();
  if (program == nullptr) return;
  const HmiLookup lookup(*program);
  const HmiRename rename{from, to};
  for (int page = 1; page <= 31; ++page) FixHmiPage(lookup, page, &rename);
}

void FbdEditController::FixHmiPage(const HmiLookup& lookup, int page, const HmiRename* rename) {
  char name[8];
  std::snprintf(name, sizeof name, "H%.2X", page & 0xFF);
  for (CHMI* hmi : lookup.pages) {
    if (hmi->m_strName != name) continue;
    for (int line = 0; line < 4; ++line) {
      const unsigned char first = At(hmi->m_szText.data(), line * kLineLength);
      if (first == kLineItem || first == kLineItemAlt) {
        FixHmiLine(lookup, hmi->m_szText.data(), line, rename);
      } else {
        FixHmiFields(lookup, hmi->m_szText.data(), line, rename);
      }
    }
  }
}

void FbdEditController::FixHmiLine(const HmiLookup& lookup, char* page, int line, const HmiRename* rename) {
  const int at = line * kLineLength;
  const char kind = static_cast<char>(At(page, at + 1));
  const int number = 16 * HexCharToNibble(static_cast<char>(At(page, at + 2))) +
                     HexCharToNibble(static_cast<char>(At(page, at + 3)));
  const int variant = static_cast<int>(At(page, at + 5)) - '0';
  bool keep = true;
  switch (kind) {
    case 'T': keep = lookup.Timer(number) != nullptr; break;
    case 'C': {
      const CCounter* c = lookup.Counter(number);
      keep = c != nullptr && !(c->m_nMode != 7 && variant >= 2);
      break;
    }
    case 'R': {
      keep = lookup.Clock(number) != nullptr;
      // A clock item shown with its line code 240 takes the two lines below as well.
      if (!keep && At(page, at) == kLineItem) Blank(page, at + kLineLength, 2 * kLineLength);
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
        Rename(page, at + 1, rename);
        keep = lookup.HasOperand(NameAt(page, at + 1), type);
      }
      break;
  }
  if (!keep) Blank(page, at, kLineLength);
}

void FbdEditController::FixHmiFields(const HmiLookup& lookup, char* page, int line, const HmiRename* rename) {
  const int start = line * kLineLength;
  int k = 0;
  while (k < kLineLength) {
    const int at = start + k;
    if (At(page, at) != kField) {
      ++k;
      continue;
    }
    const char kind = static_cast<char>(At(page, at + 1));
    const int number = 16 * HexCharToNibble(static_cast<char>(At(page, at + 2))) +
                       HexCharToNibble(static_cast<char>(At(page, at + 3)));
    switch (kind) {
      case 'A': k += 5; break;
      case 'C': {
        const CCounter* c = lookup.Counter(number);
        if (c == nullptr) Blank(page, at, 6);
        k += (c != nullptr && c->m_nMode == 7) ? 4 : 7;
        break;
      }
      case 'D':
        if (lookup.Register(number) == nullptr) Blank(page, at, 6);
        k += 7;
        break;
      case 'G':
        if (lookup.Comparator(number) == nullptr) Blank(page, at, 6);
        k += 1;
        break;
      case 'T':
        if (lookup.Timer(number) == nullptr) Blank(page, at, 5);
        k += 6;
        break;
      default:
        if (const int type = HmiOperandType(static_cast<std::uint8_t>(kind))) {
          Rename(page, at + 1, rename);
          if (!lookup.HasOperand(NameAt(page, at + 1), type)) Blank(page, at, 4);
          k += 4;
        } else {
          k += 1;
        }
        break;
    }
  }
}

}  // namespace qm
