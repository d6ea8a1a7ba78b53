// Deleting the selection: links, blocks with their pins, numbers and
// branch-point partners, notes; then the HMI pages' references.
#include "FbdEditController.h"

#include <core/hmi/HmiReferenceRepair.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CTimer.h>

#include <algorithm>
#include <charconv>
#include <deque>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

namespace qm {
namespace {

// Deletes the current selection from the block program and resets selection and gesture state.
// DeleteSelection widens the selection to the branch points that belong to it, sorts the index
// lists from high to low, then removes links, blocks and notes in that order before the HMI
// references are repaired. The selection is held twice, as index lists in the controller and as
// flags on the elements, so both are cleared together. Removal works by index, which is why
// sorting must come first.
constexpr int kEditControllerDeleteSplitType = 36;

// A leading zero does not count: "12" passes, while "07" and an empty name fail.
bool BeginsWithDigit(const std::string& name) { return !name.empty() && name.front() >= '1' && name.front() <= '9'; }

// Sorting also puts equal indexes side by side, which lets the removal loops skip duplicates by
// comparing with the previous index.
void SortDescending(std::deque<int>& list) { std::stable_sort(list.begin(), list.end(), std::greater<int>()); }

}  // namespace

// Lists and counters are emptied before the program is looked up, so they are reset even when
// there is no program. The flags are cleared on every element, not just on the listed ones.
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
  // The previous tool comes back only if the wire tool was switched on automatically. Lowering the
  // flag keeps a second call from restoring an outdated tool.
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
  // Walks a copy of the list, so selecting blocks inside the loop cannot disturb the iteration.
  for (const int index : std::deque<int>(m_dqSelLinks)) {
    if (index < 0 || index >= links) continue;
    const CWire wire = program->m_Wires.m_aWires[static_cast<std::size_t>(index)];
    // A link counts here only if it starts at a numbered block; its target is then added as well
    // if that is numbered too.
    if (!BeginsWithDigit(wire.m_strSource)) continue;
    SelectBlocksNamed(*program, wire.m_strSource);
    if (BeginsWithDigit(wire.m_strTarget)) SelectBlocksNamed(*program, wire.m_strTarget);
  }
  // The blocks this step selects are extended too.
  for (std::size_t k = 0; k < m_dqSelBlocks.size(); ++k) {
    // The loop goes by position and rereads the size because the list grows while it runs. It ends
    // only if SelectBlock adds no index already listed, since two partners select each other.
    const CItemBase* block = program->m_Blocks.At(m_dqSelBlocks[k]);
    if (block == nullptr) continue;
    const std::string name = block->m_strName;
    if (block->m_nType == kEditControllerDeleteSplitType) {
      long long number = 0;
      const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), number);
      if (ec != std::errc() || end != name.data() + name.size()) continue;
      // Partners are an odd number and the even one after it: "7" selects "8", and "8" selects
      // "7". A name that is not wholly a number was skipped above.
      SelectBlocksNamed(*program, std::to_string(number % 2 != 0 ? number + 1 : number - 1));
      continue;
    }
    // An ordinary block brings in the numbered blocks linked directly to it. Each of those then
    // brings in its partner on a later round, but goes no further along its links.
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

// The caller must pass a valid index. The pins are updated before the erase, because the wire
// reference is no longer usable afterwards. A source may feed several links and so keeps a count,
// while a target is simply marked free.
void FbdEditController::RemoveLink(CFBDProgram& program, int index) {
  const CWire& wire = program.m_Wires.m_aWires[static_cast<std::size_t>(index)];
  if (CPinRecord* source = program.m_Pins.PinById(wire.m_nSourcePinId)) --source->m_nLinkCount;
  if (CPinRecord* target = program.m_Pins.PinById(wire.m_nTargetPinId)) {
    target->m_bConnected = 0;
    target->m_strSource.clear();
  }
  program.m_Wires.EraseAt(index);
}

// Expects m_dqSelBlocks in descending order. Links go before pins, since RemoveLink still has to
// find the pins by id, and the blocks go last.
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
  // Erasing has shifted the remaining pins, so the lookup is rebuilt before anything searches for
  // a pin again.
  program.m_Pins.Reindex();
  // The indexes run downwards, so removing one block leaves the positions of those still to go
  // unchanged.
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
  // The total stops at zero: 1 in use minus 2 units gives 0, not -1.
  program.m_nHighSpeedCounters = std::max(0, program.m_nHighSpeedCounters - CFBDProgram::HighSpeedUnits(block));
}

void FbdEditController::DeleteSelection() {
  CFBDProgram* program = GetFbdProgram();
  if (program == nullptr) return;
  m_nHotBlock = -1;
  // Extending comes before sorting because it can append further blocks out of order.
  ExtendSelectionToBranchPoints();
  SortSelectionDescending();
  if (m_bHasSelection != 0) {
    int previous = -1;
    // Selected links go before the blocks, whose removal erases further links and would shift
    // these indexes. With 5, 5, 3 the second 5 is skipped; otherwise the link that moved into
    // place 5 would be deleted too.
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
  // Runs even when nothing was selected.
  HmiReferenceRepair::RepairAll(*program);
}

// --- HMI references -------------------------------------------------------------

void FbdEditController::FixHmiReferences(int page) {
  if (CFBDProgram* program = GetFbdProgram()) HmiReferenceRepair::RepairPage(*program, page);
}

void FbdEditController::RenameHmiReferences(const std::string& from, const std::string& to) {
  CFBDProgram* program = GetFbdProgram();
  if (program == nullptr) return;
  const HmiReferenceRepair::Rename rename{from, to};
  HmiReferenceRepair::RepairAll(*program, &rename);
}

}  // namespace qm
