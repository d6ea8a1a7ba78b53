// The FBD copy buffer: copy, cut and paste of blocks, pins, notes and links.
#include "FbdCopyBuffer.h"

#include "FbdBlockPlacer.h"
#include "FbdPastedPages.h"

#include <core/model/CFBDProgram.h>
#include <core/model/CHMI.h>
#include <core/model/CItemBase.h>
#include <core/model/CModelType.h>
#include <core/model/CSplitBlock.h>
#include <core/model/CTimer.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <optional>

namespace qm {

namespace {

// Block type of a branch point. These blocks carry plain numbers as names, work in pairs, and are
// pasted only after the other blocks because their labels need the new block names.
constexpr int kSplitType = 36;
/// A block counts this wide and high for the page limits.
constexpr int kBlockExtent = 64;
/// The refit leaves this margin beyond the farthest item.
constexpr int kRefitMargin = 60;
/// Bit 3 of the device model code: the model has no high-speed counter.
constexpr int kNoHighSpeedBit = 8;

// A name that starts with a digit from 1 to 9 belongs to a branch point. An empty name or a
// leading 0 does not count.
bool IsSplitName(const std::string& name) noexcept { return !name.empty() && name[0] >= '1' && name[0] <= '9'; }

// Reads the leading digits only. A name without them gives 0, since from_chars leaves the value
// untouched when it fails.
int DecimalOf(const std::string& name) noexcept {
  int value = 0;
  std::from_chars(name.data(), name.data() + name.size(), value);
  return value;
}

/// The block a branch point's label names: the part before its slash.
std::string LabelBlock(const std::string& label) { return label.substr(0, label.find('/')); }

// The role within a pair: 0 for the first point, 1 for its partner. A block that is no CSplitBlock
// also gives 0, so callers check the block type first or pass known branch points.
int SplitRole(const CItemBase& block) noexcept {
  const auto* split = dynamic_cast<const CSplitBlock*>(&block);
  return split != nullptr ? split->m_nDirection : 0;
}

void Move(Point& p, int dx, int dy) noexcept {
  p.x += dx;
  p.y += dy;
}

/// The offset reduced so that [low, high) moved by it stays within [0, limit].
int Bounded(int delta, int low, int high, int limit) noexcept {
  // With low 700, high 764 and limit 800, a delta of 50 would reach 814 and is cut to 36. The
  // lower bound is tested last, so items wider than the limit start at 0 and overhang at the far
  // end.
  if (high + delta > limit) delta = limit - high;
  if (low + delta < 0) delta = -low;
  return delta;
}

}  // namespace

FbdCopyBuffer& FbdCopyBuffer::Instance() {
  static FbdCopyBuffer buffer;
  return buffer;
}

// --- Copy ------------------------------------------------------------------------

void FbdCopyBuffer::Copy(const CFBDProgram& program, const Selection& selection) {
  // Blocks and pins are emptied even when the selection holds no blocks, so a copy of notes alone
  // does not keep blocks from an earlier copy.
  copyBlocks.m_aItems.clear();
  copyPins.Clear();
  if (!selection.blocks.empty()) {
    // Cut takes the table too: pasted HMI texts keep the glyphs they show.
    copyGlyphs = program.m_aUserGlyphs;
    copyHasContent = 1;
    for (const int index : selection.blocks) {
      const CItemBase* block = program.m_Blocks.At(index);
      if (block == nullptr) continue;
      copyBlocks.Add(block->Clone());
      for (const int pinIndex : program.m_Pins.IndexesOfOwner(block->m_strName)) {
        CPinRecord pin = program.m_Pins.m_aPins[static_cast<std::size_t>(pinIndex)];
        // The buffered pin forgets its connections, because the links at its other end may not be
        // copied. PasteLinks sets these fields again for the links that really are inserted.
        pin.m_bConnected = 0;
        pin.m_strSource.clear();
        pin.m_nLinkCount = 0;
        copyPins.Append(std::move(pin));
      }
    }
  }
  copyBlockCount = copyBlocks.GetCount();
  copyNotes = CFBDNoteList();
  for (const int index : selection.notes) {
    // Indexes outside the program's list are skipped, so a stale selection costs only the missing
    // entries.
    if (index < 0 || index >= static_cast<int>(program.m_Notes.m_aNotes.size())) continue;
    copyHasContent = 1;
    copyNotes.Append(program.m_Notes.m_aNotes[static_cast<std::size_t>(index)]);
  }
  copyNotesCount = copyNotes.m_nCount;
  copyLinks = CWireList();
  for (const int index : selection.links) {
    if (index < 0 || index >= static_cast<int>(program.m_Wires.m_aWires.size())) continue;
    copyHasContent = 1;
    copyLinks.Append(program.m_Wires.m_aWires[static_cast<std::size_t>(index)]);
  }
  copyLinkCount = copyLinks.m_nCount;
  copyChainPoints.clear();
  // Both lists below are worked out last, since the chain test looks at the buffered blocks and
  // links together. They hold indexes into copyBlocks and copyLinks and go stale if either list
  // changes.
  for (int i = 0; i < copyBlockCount; ++i) {
    if (copyBlocks.At(i)->m_nType == kSplitType && CopyBufferHasSplitChain(i)) copyChainPoints.push_back(i);
  }
  copyPasteLinks.clear();
  for (int j = 0; j < copyLinkCount; ++j) {
    if (CopyBufferHasLinkEnds(j)) copyPasteLinks.push_back(j);
  }
}

// --- Completeness ------------------------------------------------------------------

int FbdCopyBuffer::BufferIndexOf(const std::string& name) const {
  for (int i = 0; i < copyBlocks.GetCount(); ++i) {
    if (copyBlocks.At(i)->m_strName == name) return i;
  }
  return -1;
}

const CItemBase* FbdCopyBuffer::BufferedBlock(const std::string& name) const {
  const int index = BufferIndexOf(name);
  return index >= 0 ? copyBlocks.At(index) : nullptr;
}

bool FbdCopyBuffer::IsInCopyBuffer(const std::string& name) const { return BufferIndexOf(name) >= 0; }

bool FbdCopyBuffer::CopyBufferHasLinkAt(const std::string& name, bool asSource) const {
  return std::any_of(copyLinks.m_aWires.begin(), copyLinks.m_aWires.end(), [&](const CWire& w) {
    return (asSource ? w.m_strSource : w.m_strTarget) == name;
  });
}

// Tells whether a branch point can be pasted as part of a complete pair. For point "4" with role 0
// the partner is "5"; for point "5" with role 1 it is "4". Both orders lead to the same first and
// next point, so the two halves of a pair get the same answer.
bool FbdCopyBuffer::CopyBufferHasSplitChain(int index) const {
  const CItemBase* b = copyBlocks.At(index);
  if (b == nullptr || b->m_nType != kSplitType) return false;
  // A pair: the first point (role 0) takes the cut link, its partner (the
  // next number) feeds the rest of it.
  const bool second = SplitRole(*b) == 1;
  const std::string partnerName = std::to_string(DecimalOf(b->m_strName) + (second ? -1 : 1));
  const CItemBase* partner = BufferedBlock(partnerName);
  if (partner == nullptr) return false;
  const CItemBase& first = second ? *partner : *b;
  const CItemBase& next = second ? *b : *partner;
  // The pair needs a link that ends at the first point, a link that starts at the next one, and
  // the blocks named in both labels. Without one of these the pair would be pasted with a loose
  // end or a label naming a block left behind.
  return CopyBufferHasLinkAt(first.m_strName, false) && CopyBufferHasLinkAt(next.m_strName, true) &&
         IsInCopyBuffer(LabelBlock(first.m_strLabel2)) && IsInCopyBuffer(LabelBlock(next.m_strLabel2));
}

// A link is pasted only when both its end blocks are in the buffer. An end at a branch point also
// needs that point's complete pair, because incomplete pairs are not pasted.
bool FbdCopyBuffer::CopyBufferHasLinkEnds(int index) const {
  if (index < 0 || index >= copyLinks.m_nCount) return false;
  const CWire& link = copyLinks.m_aWires[static_cast<std::size_t>(index)];
  if (!IsInCopyBuffer(link.m_strSource) || !IsInCopyBuffer(link.m_strTarget)) return false;
  if (IsSplitName(link.m_strSource)) return CopyBufferHasSplitChain(BufferIndexOf(link.m_strSource));
  if (IsSplitName(link.m_strTarget)) return CopyBufferHasSplitChain(BufferIndexOf(link.m_strTarget));
  return true;
}

// --- The resource check -----------------------------------------------------------

FbdPasteTally FbdCopyBuffer::Tally(const CFBDProgram& program, const CItemList& blocks) {
  // The program's own measures, so that a paste counts as placing and the
  // model check count (MU and BL included).
  FbdPasteTally t;
  // Function blocks, memory and high-speed counters start from what the program already uses, so
  // they are totals after the paste. The numbers per family start at 0 and are only what the paste
  // adds, as Fits compares them with the free count.
  t.functionBlocks = program.CountFunctionBlocks();
  t.memoryUse = program.GetMemoryUse();
  for (const auto& item : program.m_Blocks.m_aItems) t.highSpeedCounters += CFBDProgram::HighSpeedUnits(*item);
  for (const auto& item : blocks.m_aItems) {
    const CItemBase& b = *item;
    if (const int family = CFBDProgram::PoolFamilyOfType(b.m_nType); family >= 0) {
      const auto* timer = dynamic_cast<const CTimer*>(&b);
      // A timer in mode 6 takes two numbers from its pool, other blocks one. Types without a pool
      // give a negative family and are passed over.
      t.needed[static_cast<std::size_t>(family)] += timer != nullptr && timer->m_nMode == 6 ? 2 : 1;
    }
    if (CFBDProgram::IsFunctionBlockType(b.m_nType)) ++t.functionBlocks;
    // A block the capacity does not count (CV) still takes program memory.
    t.memoryUse += CFBDProgram::MemoryCostOf(b);
    t.highSpeedCounters += CFBDProgram::HighSpeedUnits(b);
  }
  return t;
}

// A program without a symbol table can still take blocks that need no pool number. It refuses as
// soon as one family has a need.
bool FbdCopyBuffer::Fits(const CFBDProgram& program, const FbdPasteTally& tally) {
  const CSymbolTable* table = program.m_pSymbolTable.get();
  for (int family = 0; family < CSymbolTable::kFamilyCount; ++family) {
    const int needed = tally.needed[static_cast<std::size_t>(family)];
    if (needed > 0 && (table == nullptr || needed > table->FreeCount(family))) return false;
  }
  const int allowed = (program.m_nModelCode & kNoHighSpeedBit) != 0 ? 0 : kMaxHighSpeedCounters;
  // As placing: blocks that add no function block and no memory fit a program read over its limits.
  const int functionBlocks = program.CountFunctionBlocks();
  // A program with 495 function blocks can take 5 more but not 6. One already at 510 still accepts
  // a paste that leaves the count at 510, as the larger of the present count and the limit
  // applies.
  const bool room = tally.functionBlocks <= std::max(functionBlocks, kMaxFunctionBlocks);
  const int memory = program.GetMemoryUse();
  return tally.highSpeedCounters <= allowed && room && CFBDProgram::MemoryFits(memory, tally.memoryUse - memory);
}

// --- Paste ---------------------------------------------------------------------------

void FbdCopyBuffer::OffsetCopyBuffer(int dx, int dy) {
  // The extremes start reversed, so the first item sets all four. Links and pins are left out of
  // the bounds: they only follow the blocks and notes.
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  for (const auto& b : copyBlocks.m_aItems) {
    left = std::min(left, b->m_ptPos.x);
    top = std::min(top, b->m_ptPos.y);
    right = std::max(right, b->m_ptPos.x + kBlockExtent);
    bottom = std::max(bottom, b->m_ptPos.y + kBlockExtent);
  }
  for (const CFBDNote& n : copyNotes.m_aNotes) {
    const Rect area = n.Area();
    left = std::min(left, area.left);
    top = std::min(top, area.top);
    right = std::max(right, area.right);
    bottom = std::max(bottom, area.bottom);
  }
  if (left == INT_MAX) return;  // nothing placed in the buffer
  dx = Bounded(dx, left, right, kPageLimit * g_nPageCellWidth);
  dy = Bounded(dy, top, bottom, kPageLimit * g_nPageCellHeight);
  // Everything is moved by the same reduced offset. Blocks, pins and link points hold absolute
  // positions, so moving just some of them would pull the pins and wires away from their blocks.
  for (auto& b : copyBlocks.m_aItems) Move(b->m_ptPos, dx, dy);
  for (CPinRecord& p : copyPins.m_aPins) Move(p.m_ptPos, dx, dy);
  for (CFBDNote& n : copyNotes.m_aNotes) Move(n.m_ptPos, dx, dy);
  for (CWire& w : copyLinks.m_aWires) {
    Move(w.m_ptSavedSource, dx, dy);
    Move(w.m_ptSavedTarget, dx, dy);
    for (Point& p : w.m_aPath) Move(p, dx, dy);
    for (Point& p : w.m_aptSavedPath) Move(p, dx, dy);
  }
  copyPins.Reindex();
}

// Turns a target point into an offset. With the buffer's corner at (120, 80) and the point at
// (300, 200), Paste gets 180 and 120. Near the edge of the grid the offset is still reduced, so
// the corner may land short of the point.
FbdCopyBuffer::PasteResult FbdCopyBuffer::PasteAt(CFBDProgram& program, Point at, Pasted* pasted) {
  int left = INT_MAX, top = INT_MAX;
  for (const auto& b : copyBlocks.m_aItems) {
    left = std::min(left, b->m_ptPos.x);
    top = std::min(top, b->m_ptPos.y);
  }
  for (const CFBDNote& n : copyNotes.m_aNotes) {
    left = std::min(left, n.m_ptPos.x);
    top = std::min(top, n.m_ptPos.y);
  }
  if (left == INT_MAX) return PasteResult::Nothing;
  return Paste(program, at.x - left, at.y - top, pasted);
}

FbdCopyBuffer::PasteResult FbdCopyBuffer::Paste(CFBDProgram& program, int dx, int dy, Pasted* pasted) {
  // Links alone cannot be pasted, as they need both their end blocks.
  if (copyBlocks.m_aItems.empty() && copyNotes.m_aNotes.empty()) return PasteResult::Nothing;
  // The buffer itself moves and keeps its new place, so repeating the same dx and dy puts each
  // paste one step beyond the last until the page limit stops it.
  OffsetCopyBuffer(dx, dy);
  // Checked before anything changes: a refused paste inserts nothing at all.
  std::optional<FbdPastedPages::GlyphMap> glyphs;
  if (!copyBlocks.m_aItems.empty()) {
    // The reason is stored before each check, so a refusal at that point already has its text.
    // RefusedText means something only after a Refused result. Notes alone need no pool numbers
    // and skip both checks.
    m_nRefusedText = kMsgOverRange;
    if (!Fits(program, Tally(program, copyBlocks))) return PasteResult::Refused;
    m_nRefusedText = kMsgNoGlyphRoom;
    glyphs = FbdPastedPages::PlanGlyphs(program, copyBlocks, copyGlyphs);
    if (!glyphs) return PasteResult::Refused;
  }
  Pasted local;
  Pasted& out = pasted != nullptr ? *pasted : local;
  out = Pasted{};
  for (const CFBDNote& note : copyNotes.m_aNotes) {
    CFBDNote copy = note;
    copy.m_bSelected = 0;
    program.m_Notes.Append(std::move(copy));
    out.notes.push_back(program.m_Notes.m_nCount - 1);
  }
  if (!copyBlocks.m_aItems.empty()) {
    // The order matters: PasteBlocks gives the working links their new pin ids and names, and
    // PasteLinks looks the pins up by those ids. The HMI steps follow because they need the pasted
    // pages in the program and the complete list of renumbers.
    PasteBlocks(program, out);
    PasteLinks(program, out);
    // Every paste, at the pointer or by the Edit menu: the HMI texts pasted
    // show the user glyphs they were drawn with and the blocks pasted with them.
    const std::vector<CHMI*> pages = PastedPages(program, out);
    FbdPastedPages::PlaceGlyphs(program, pages, *glyphs, copyGlyphs);
    FbdPastedPages::FollowBlocks(program, pages, m_renumbers);
  }
  // The stored totals are recounted from the finished program, and the undo entry comes last so
  // that it covers blocks, links, glyphs and page grid in one step.
  program.m_nFunctionBlockCount = program.CountFunctionBlocks();
  program.m_nMemoryUse = program.GetMemoryUse();
  RefitPageGrid(program);
  program.PushUndo();
  return PasteResult::Pasted;
}

// The pointers are borrowed from the program's block list, which keeps ownership. They are meant
// for use within the same paste.
std::vector<CHMI*> FbdCopyBuffer::PastedPages(CFBDProgram& program, const Pasted& pasted) {
  std::vector<CHMI*> pages;
  for (const int index : pasted.blocks) {
    if (auto* page = dynamic_cast<CHMI*>(program.m_Blocks.At(index))) pages.push_back(page);
  }
  return pages;
}

void FbdCopyBuffer::PasteBlocks(CFBDProgram& program, Pasted& out) {
  // Renaming happens in working copies. The buffer keeps its old names and ids, so the same
  // content can be pasted again.
  m_pasteLinks = copyLinks;
  m_pasteBlocks = copyBlocks.Clone();
  std::vector<bool> done(copyChainPoints.size(), false);
  m_renumbers.clear();
  for (int i = 0; i < copyBlocks.GetCount(); ++i) {
    const CItemBase& original = *copyBlocks.At(i);
    // Branch points wait for RenamePastedBlocks, when the blocks named in their labels have their
    // new names.
    if (original.m_nType == kSplitType) continue;
    std::unique_ptr<CItemBase> block = original.Clone();
    const std::string oldName = original.m_strName;
    // The check has made sure every pool has a number left.
    FbdBlockPlacer::TakeIdentity(program, *block);
    const std::string newName = block->m_strName;
    for (const auto& renumber : FbdPastedPages::RenumbersOf(original, *block)) m_renumbers.push_back(renumber);
    for (std::size_t k = 0; k < copyChainPoints.size(); ++k) {
      CItemBase* point = m_pasteBlocks.At(copyChainPoints[k]);
      // Each label is renamed once. If B001 becomes B002 and the old B002 later becomes B003, the
      // done flag stops the first label from being renamed a second time.
      if (done[k] || point == nullptr || LabelBlock(point->m_strLabel2) != oldName) continue;
      // Only the part before the slash changes: with B003 becoming B010, a label "B003/2" turns
      // into "B010/2".
      point->m_strLabel2 = newName + point->m_strLabel2.substr(oldName.size());
      done[k] = true;
    }
    PastePinsOfBlock(program, oldName, newName);
    program.m_Blocks.Add(std::move(block));
    out.blocks.push_back(program.m_Blocks.GetCount() - 1);
  }
  if (!copyChainPoints.empty()) RenamePastedBlocks(program, static_cast<int>(copyChainPoints.size()), out);
  program.m_nHighSpeedCounters = 0;
  for (const auto& item : program.m_Blocks.m_aItems) program.m_nHighSpeedCounters += CFBDProgram::HighSpeedUnits(*item);
}

// Copies the pins of one buffered block under its new name and moves the working links over to the
// new pin ids.
void FbdCopyBuffer::PastePinsOfBlock(CFBDProgram& program, const std::string& oldName, const std::string& newName) {
  // New ids lie above the buffer's own, so a later rename never meets one.
  const int bufferTop = copyPins.GetMaxPinId();
  for (const CPinRecord& source : copyPins.m_aPins) {
    if (source.m_strOwner != oldName) continue;
    CPinRecord pin = source;
    // With 40 as the program's highest id and 57 as the buffer's, the new pins get 58, 59 and so
    // on. An id equal to another buffered pin's old id would be caught by that pin's rename, and
    // the link would end at the wrong block.
    pin.m_nId = std::max(program.m_Pins.GetMaxPinId(), bufferTop) + 1;
    pin.m_strOwner = newName;
    if (!copyPasteLinks.empty()) {
      RenamePastedLinkEnds(static_cast<int>(copyPasteLinks.size()), source.m_nId, pin.m_nId, newName);
    }
    program.m_Pins.Append(std::move(pin));
  }
}

// Goes through all links to be pasted without stopping at a match, since one source pin can feed
// several links. Id and block name change together so that they keep naming the same end.
void FbdCopyBuffer::RenamePastedLinkEnds(int count, int oldId, int newId, const std::string& newName) {
  const int n = std::min(count, static_cast<int>(copyPasteLinks.size()));
  for (int k = 0; k < n; ++k) {
    const int j = copyPasteLinks[static_cast<std::size_t>(k)];
    if (j < 0 || j >= m_pasteLinks.m_nCount) continue;
    CWire& link = m_pasteLinks.m_aWires[static_cast<std::size_t>(j)];
    if (link.m_nSourcePinId == oldId) {
      link.m_nSourcePinId = newId;
      link.m_strSource = newName;
    }
    if (link.m_nTargetPinId == oldId) {
      link.m_nTargetPinId = newId;
      link.m_strTarget = newName;
    }
  }
}

void FbdCopyBuffer::RenamePastedBlocks(CFBDProgram& program, int count, Pasted& out) {
  const int n = std::min(count, static_cast<int>(copyChainPoints.size()));
  for (int k = 0; k < n; ++k) {
    const CItemBase* first = m_pasteBlocks.At(copyChainPoints[static_cast<std::size_t>(k)]);
    // Each pair is handled once, from its first point. The partner's own entry in copyChainPoints
    // is skipped here.
    if (first == nullptr || SplitRole(*first) != 0) continue;
    const std::string partnerOld = std::to_string(DecimalOf(first->m_strName) + 1);
    const CItemBase* partner = nullptr;
    for (const auto& b : m_pasteBlocks.m_aItems) {
      if (b->m_strName == partnerOld) partner = b.get();
    }
    if (partner == nullptr) continue;
    // The new pair takes consecutive numbers again, because the partner is found by adding or
    // subtracting 1 in later copies.
    const std::string name = program.NextFreeBlockName("1");
    const std::string partnerName = std::to_string(DecimalOf(name) + 1);
    for (const auto& [from, to] : {std::pair{first, name}, std::pair{partner, partnerName}}) {
      // Cloned from the working blocks, whose labels already carry the new names. The pins are
      // still looked up by the old number, so the name changes only on the copy.
      std::unique_ptr<CItemBase> copy = from->Clone();
      PastePinsOfBlock(program, from->m_strName, to);
      copy->m_strName = to;
      program.m_Blocks.Add(std::move(copy));
      out.blocks.push_back(program.m_Blocks.GetCount() - 1);
    }
  }
}

void FbdCopyBuffer::PasteLinks(CFBDProgram& program, Pasted& out) {
  for (const int j : copyPasteLinks) {
    if (j < 0 || j >= m_pasteLinks.m_nCount) continue;
    CWire link = m_pasteLinks.m_aWires[static_cast<std::size_t>(j)];
    CPinRecord* source = program.m_Pins.PinById(link.m_nSourcePinId);
    CPinRecord* target = program.m_Pins.PinById(link.m_nTargetPinId);
    if (source == nullptr || target == nullptr) continue;  // an end was not pasted
    // Rebuilds the connection data that Copy cleared, on the pasted pins only.
    ++source->m_nLinkCount;
    target->m_bConnected = 1;
    target->m_strSource = link.m_strSource;
    target->m_nSourceId = link.m_nSourcePinId;
    link.m_bSelected = 0;  // the caller selects what was pasted
    // The old route belongs to the copied place. It is dropped, and the link is appended first
    // because RerouteLink works on its index in the program.
    link.m_aPath.clear();
    program.m_Wires.Append(std::move(link));
    const int index = program.m_Wires.m_nCount - 1;
    program.RerouteLink(index);
    out.links.push_back(index);
  }
}

// Measures the whole program from 0, so the grid can shrink as well as grow. With a cell 1000 wide
// and the farthest item at x 950, (950 + 60) / 1000 + 1 gives 2 columns. The result stays at or
// below kPageLimit.
void FbdCopyBuffer::RefitPageGrid(CFBDProgram& program) {
  int right = 0, bottom = 0;
  for (const auto& b : program.m_Blocks.m_aItems) {
    right = std::max(right, b->m_ptPos.x);
    bottom = std::max(bottom, b->m_ptPos.y);
  }
  for (const CFBDNote& n : program.m_Notes.m_aNotes) {
    right = std::max(right, n.m_ptPos.x);
    bottom = std::max(bottom, n.m_ptPos.y);
  }
  program.m_nPageRows = std::min((bottom + kRefitMargin) / g_nPageCellHeight + 1, kPageLimit);
  program.m_nPageColumns = std::min((right + kRefitMargin) / g_nPageCellWidth + 1, kPageLimit);
}

}  // namespace qm
