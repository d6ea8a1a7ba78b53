// Automatic arrangement: every block onto a grid so that the signal flows from
// left to right, then every wire made again.
#include "CFBDProgram.h"

#include "FbdBlockTypes.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace qm {
namespace {

constexpr int kColumnSpacing = (g_nPageCellWidth - 60) / 8;
constexpr int kRowSpacing = (g_nPageCellHeight - 60) / 5;
/// The grid rows of one page cell: the rows start afresh on each page, so that
/// no block (the tall ones neither) lies over the edge between two cells.
constexpr int kArrangeTop = 40;
constexpr int kRowsPerPage = (g_nPageCellHeight - kArrangeTop - 120) / kRowSpacing + 1;

/// The y of grid row `row`.
int ArrangeRowY(int row) noexcept {
  return row / kRowsPerPage * g_nPageCellHeight + kArrangeTop + kRowSpacing * (row % kRowsPerPage);
}
/// Room above a block for its name and symbol labels, and the height of one
/// line of the parameter text the view draws under it (10 points), in diagram units.
constexpr int kLabelRoom = 32;
constexpr int kParameterLine = 16;

/// The parameter text lines under a block, at most (the timer pair and the
/// fast counter's seven, the PID's eight); 0 for a block that draws none.
int ParameterLines(int type) noexcept {
  switch (type) {
    case 11: case 20: case 21: case 22: case 23: case 39: case 50: case 51: case 57: case 59: return 7;
    case 52: case 53: case 54: case 66: return 8;
    default: return 0;
  }
}

/// The grid rows a block needs, so that its parameter text stays clear of the
/// labels of the block below it: one for a plain block.
int ArrangeRowSpan(const CItemBase& block) noexcept {
  const int height = block.Footprint().height + ParameterLines(block.m_nType) * kParameterLine + kLabelRoom;
  return std::max(1, (height + kRowSpacing - 1) / kRowSpacing);
}

/// What an arrangement changes, to put back when it is refused.
struct ArrangeSnapshot {
  std::vector<Point> positions;
  std::vector<int> placed;
  CPinList pins;
  CWireList wires;
  int pageRows = 1;
  int pageColumns = 1;
};

}  // namespace

int CFBDProgram::IsOutputLinked(const std::string& name, int n) const {
  const std::string number = std::to_string(n);
  const std::vector<int>& own = m_Pins.IndexesOfOwner(name);
  for (const int i : own) {
    const CPinRecord& pin = m_Pins.m_aPins[static_cast<std::size_t>(i)];
    if (pin.m_bOutput != 1 || pin.m_nLinkCount == 0 || pin.m_strPinNo != number) continue;
    if (n == 0) return 1;
    // A block that feeds back into itself does not count as used by its value outputs.
    for (const int k : own) {
      if (m_Pins.m_aPins[static_cast<std::size_t>(k)].m_strSource == name) return 0;
    }
    return 1;
  }
  return 0;
}

bool CFBDProgram::CutLoopWire() {
  for (const auto& block : m_Blocks.m_aItems) {
    const int type = block->m_nType;
    if (type != 5 && type != 7 && type != 8 && type != 9) continue;
    const int out = m_Pins.FindPin(block->m_strName, "0", 1);
    if (out < 0) return false;
    const int outId = m_Pins.m_aPins[static_cast<std::size_t>(out)].m_nId;
    const int w = m_Wires.FirstAtPin(outId);
    if (w >= 0) {
      const int target = m_Pins.IndexOfId(m_Wires.m_aWires[static_cast<std::size_t>(w)].m_nTargetPinId);
      if (target >= 0) m_aRelinkTargets.push_back(m_Pins.m_aPins[static_cast<std::size_t>(target)]);
      // Only the wire goes: a split point at its far end stays for the wire made again.
      DropWire(w, true);
      return true;
    }
    // A source recorded without its wire is cut at the input that records it.
    for (CPinRecord& pin : m_Pins.m_aPins) {
      if (pin.m_bOutput != 0 || pin.m_strSource != block->m_strName || pin.m_nSourceId != outId) continue;
      m_aRelinkTargets.push_back(pin);
      pin.m_strSource.clear();
      pin.m_bConnected = 0;
      return true;
    }
    return false;
  }
  return false;
}

bool CFBDProgram::LayoutBlocks() {
  for (int i = 0; i < kArrangeRows; ++i) {
    for (int j = 0; j < kArrangeColumns; ++j) {
      m_aptArrangeGrid[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = {65 + kColumnSpacing * j,
                                                                                  ArrangeRowY(i)};
    }
  }
  std::vector<int> start;
  // A pass per loop cut: each cut makes its output block a start block.
  for (;;) {
    for (CPinRecord& pin : m_Pins.m_aPins) pin.m_nLinkCount = 0;
    for (const CPinRecord& pin : m_Pins.m_aPins) {
      if (pin.m_strSource.empty()) continue;
      for (const int k : m_Pins.IndexesOfOwner(pin.m_strSource)) {
        CPinRecord& source = m_Pins.m_aPins[static_cast<std::size_t>(k)];
        if (source.m_bOutput == 1 && source.m_nId == pin.m_nSourceId) ++source.m_nLinkCount;
      }
    }
    start.clear();
    const int count = m_Blocks.GetCount();
    for (int b = 0; b < count; ++b) {
      CItemBase& block = *m_Blocks.m_aItems[static_cast<std::size_t>(b)];
      block.m_bPlaced = 0;
      if (FbdBlockTypes::IsSinkType(block.m_nType)) start.push_back(b);
    }
    for (int b = 0; b < count; ++b) {
      const CItemBase& block = *m_Blocks.m_aItems[static_cast<std::size_t>(b)];
      if (FbdBlockTypes::IsSinkType(block.m_nType) || block.m_nType == 36) continue;
      if (IsOutputLinked(block.m_strName, 0) == 0 && IsOutputLinked(block.m_strName, 1) == 0 &&
          IsOutputLinked(block.m_strName, 2) == 0) {
        start.push_back(b);
      }
    }
    m_nArrangeBottomRow = 0;
    if (!start.empty() || !CutLoopWire()) break;
  }
  if (!ArrangeColumn(std::move(start), kArrangeColumns - 1, 0)) return false;
  // What no start block leads to (a loop without an output to cut, a split
  // point feeding nothing) goes below, never left where it lay.
  for (int b = 0; b < m_Blocks.GetCount(); ++b) {
    if (m_Blocks.m_aItems[static_cast<std::size_t>(b)]->m_bPlaced != 0) continue;
    if (!ArrangeColumn({b}, kArrangeColumns - 1, m_nArrangeBottomRow)) return false;
  }
  SpreadColumns();
  return true;
}

void CFBDProgram::SpreadColumns() {
  // The columns fill from the right: a shallow diagram would stand in the
  // right third of the page with its wires crowded between narrow columns.
  // Inputs that feed an output directly join the other inputs on the left,
  // where their place is free, and the columns spread over the page width.
  const auto& items = m_Blocks.m_aItems;
  if (items.empty()) return;
  const auto [lowest, highest] = std::minmax_element(items.begin(), items.end(), [](const auto& a, const auto& b) {
    return a->m_ptPos.x < b->m_ptPos.x;
  });
  const int left = (*lowest)->m_ptPos.x;
  const int right = (*highest)->m_ptPos.x;
  if (left >= right) return;
  const auto taken = [&](Point at) {
    return std::any_of(items.begin(), items.end(), [at](const auto& b) { return b->m_ptPos == at; });
  };
  for (const auto& block : items) {
    const std::vector<int>& pins = m_Pins.IndexesOfOwner(block->m_strName);
    const bool input = std::none_of(pins.begin(), pins.end(), [this](int p) {
      return m_Pins.m_aPins[static_cast<std::size_t>(p)].m_bOutput == 0;
    });
    const Point leftmost{left, block->m_ptPos.y};
    if (input && block->m_ptPos.x != left && !taken(leftmost)) block->m_ptPos = leftmost;
  }
  const int first = m_aptArrangeGrid[0][0].x;
  const int last = m_aptArrangeGrid[0][kArrangeColumns - 1].x;
  for (const auto& block : items) {
    block->m_ptPos.x = first + (block->m_ptPos.x - left) * (last - first) / (right - left);
    UpdatePinPositions(block.get());
  }
}

bool CFBDProgram::ArrangeColumn(std::vector<int> blocks, int column, int row) {
  std::unordered_map<std::string, int> firstNamed;
  for (int b = 0; b < m_Blocks.GetCount(); ++b) {
    firstNamed.try_emplace(m_Blocks.m_aItems[static_cast<std::size_t>(b)]->m_strName, b);
  }
  // The row each block taken into the next column was given beside the block it feeds.
  std::unordered_map<int, int> besideRow;
  // Column by column, right to left; past the leftmost the band goes on in the
  // rightmost column below everything placed.
  while (!blocks.empty()) {
    if (static_cast<int>(blocks.size()) > kArrangeColumnLimit) return false;
    int r = row;
    std::vector<int> next;
    std::unordered_set<std::string> nextNames;
    std::unordered_map<int, int> nextBeside;
    const auto take = [&](int s) {
      const CItemBase& source = *m_Blocks.m_aItems[static_cast<std::size_t>(s)];
      nextBeside.try_emplace(s, r);
      next.push_back(s);
      nextNames.insert(source.m_strName);
      // The rows the source will take in the next column: the block after
      // this one stays level with its own source, so its wire runs straight.
      r += m_bArrangeCompact ? 1 : ArrangeRowSpan(source);
      m_nArrangeBottomRow = std::max(m_nArrangeBottomRow, r);
    };
    for (const int b : blocks) {
      if (const auto beside = besideRow.find(b); beside != besideRow.end()) r = std::max(r, beside->second);
      if (r >= kArrangeRows) return false;
      CItemBase& block = *m_Blocks.m_aItems[static_cast<std::size_t>(b)];
      const int rowStart = r;
      block.m_ptPos = m_aptArrangeGrid[static_cast<std::size_t>(r)][static_cast<std::size_t>(column)];
      block.m_bPlaced = 1;
      UpdatePinPositions(&block);
      // An even split point pulls its odd partner along, ahead of its sources.
      if (IsSplitPointName(block.m_strName) && m_Pins.m_nCount > 0 &&
          SplitPointNumber(block.m_strName) % 2 == 0) {
        const std::string partner = SplitPartnerName(block.m_strName);
        const auto it = firstNamed.find(partner);
        if (!nextNames.contains(partner) && it != firstNamed.end() &&
            m_Blocks.m_aItems[static_cast<std::size_t>(it->second)]->m_bPlaced == 0) {
          take(it->second);
        }
      }
      int below = 0;
      int above = 0;
      for (const int p : m_Pins.IndexesOfOwner(block.m_strName)) {
        const CPinRecord& pin = m_Pins.m_aPins[static_cast<std::size_t>(p)];
        if (pin.m_bConnected != 1 || nextNames.contains(pin.m_strSource)) continue;
        const auto it = firstNamed.find(pin.m_strSource);
        if (it == firstNamed.end()) continue;
        const CItemBase& source = *m_Blocks.m_aItems[static_cast<std::size_t>(it->second)];
        if (source.m_bPlaced == 0) {
          take(it->second);
        } else if (source.m_ptPos.x >= block.m_ptPos.x) {
          // A feedback source: the first below and the first above stay put,
          // every further one in the same direction moves to the next column.
          if (block.m_ptPos.y < source.m_ptPos.y) ++below;
          if (block.m_ptPos.y > source.m_ptPos.y) ++above;
          if (below > 1) {
            take(it->second);
            --below;
          } else if (above > 1) {
            take(it->second);
            --above;
          }
        }
      }
      // A block takes at least its own rows (one for a plain block), whatever
      // it brought into the next column.
      const int span = m_bArrangeCompact ? 1 : ArrangeRowSpan(block);
      if (r < rowStart + span) {
        r = rowStart + span;
        m_nArrangeBottomRow = std::max(m_nArrangeBottomRow, r);
      }
    }
    besideRow = std::move(nextBeside);
    if (--column < 0) {
      column = kArrangeColumns - 1;
      row = m_nArrangeBottomRow;
      besideRow.clear();
    }
    blocks = std::move(next);
  }
  return true;
}

void CFBDProgram::RemakeWires() {
  m_Wires.m_aWires.clear();
  m_Wires.m_nCount = 0;
  for (CPinRecord& pin : m_Pins.m_aPins) pin.m_nLinkCount = 0;
  for (int i = 0; i < m_Pins.m_nCount; ++i) {
    const CPinRecord target = m_Pins.m_aPins[static_cast<std::size_t>(i)];
    if (target.m_strSource.empty()) continue;
    for (const int j : m_Pins.IndexesOfOwner(target.m_strSource)) {
      const CPinRecord& source = m_Pins.m_aPins[static_cast<std::size_t>(j)];
      if (source.m_bOutput == 1 && source.m_nId == target.m_nSourceId) ConnectPins(source, target, 1);
    }
  }
  // Each wire was routed round those before it only: one that found no clear
  // way, or whose way a later one ran beside, looks again among them all.
  for (int w = 0; w < m_Wires.m_nCount; ++w) KeepLinkClear(w);
}

bool CFBDProgram::ArrangeFits() {
  m_aRelinkTargets.clear();
  const bool fits = LayoutBlocks();
  // Every input a loop cut took its source from gets it back.
  for (const CPinRecord& cut : m_aRelinkTargets) {
    if (CPinRecord* pin = m_Pins.PinById(cut.m_nId)) {
      pin->m_strSource = cut.m_strSource;
      pin->m_nSourceId = cut.m_nSourceId;
      pin->m_bConnected = 1;
    }
  }
  m_aRelinkTargets.clear();
  int maxX = 0;
  int maxY = 0;
  for (const auto& block : m_Blocks.m_aItems) {
    maxX = std::max(maxX, block->m_ptPos.x);
    maxY = std::max(maxY, block->m_ptPos.y);
  }
  m_nPageRows = (maxY + 64) / g_nPageCellHeight + 1;
  m_nPageColumns = (maxX + 64) / g_nPageCellWidth + 1;
  return fits && m_nPageRows <= kArrangePageLimit && m_nPageColumns <= kArrangePageLimit;
}

int CFBDProgram::AutoArrange() {
  m_nErrorMessage = 0;
  ArrangeSnapshot before;
  for (const auto& block : m_Blocks.m_aItems) {
    before.positions.push_back(block->m_ptPos);
    before.placed.push_back(block->m_bPlaced);
  }
  before.pins = m_Pins;
  before.wires = m_Wires;
  before.pageRows = m_nPageRows;
  before.pageColumns = m_nPageColumns;
  const auto restore = [&] {
    for (std::size_t b = 0; b < before.positions.size(); ++b) {
      m_Blocks.m_aItems[b]->m_ptPos = before.positions[b];
      m_Blocks.m_aItems[b]->m_bPlaced = before.placed[b];
    }
    m_Pins = before.pins;
    m_Wires = before.wires;
    m_nPageRows = before.pageRows;
    m_nPageColumns = before.pageColumns;
  };

  // The rows for parameter texts are a nicety: a diagram that does not fit
  // with them is arranged with one row a block, as it always fitted.
  bool fits = false;
  for (const bool compact : {false, true}) {
    if (compact) restore();
    m_bArrangeCompact = compact;
    fits = ArrangeFits();
    if (fits) break;
  }
  m_bArrangeCompact = false;
  if (!fits) {
    restore();
    m_nErrorMessage = kMsgArrangeRefused;
    return 0;
  }
  RemakeWires();
  return 1;
}

void CFBDProgram::PackBlocks() {
  // The rows of a band: as many as keep a block inside the page limit.
  constexpr int kBandRows = kArrangePageLimit * kRowsPerPage;
  constexpr int kBandPlaces = kBandRows * kArrangeColumns;
  int maxX = 0;
  int maxY = 0;
  for (int b = 0; b < m_Blocks.GetCount(); ++b) {
    CItemBase& block = *m_Blocks.m_aItems[static_cast<std::size_t>(b)];
    const int band = std::min(b / kBandPlaces, kArrangePageLimit - 1);
    const int place = b - band * kBandPlaces;
    // Past the last band (more blocks than any relay holds) the last place is reused.
    const int row = std::min(place / kArrangeColumns, kBandRows - 1);
    block.m_ptPos = {g_nPageCellWidth * band + 65 + kColumnSpacing * (place % kArrangeColumns),
                     ArrangeRowY(row)};
    block.m_bPlaced = 1;
    UpdatePinPositions(&block);
    maxX = std::max(maxX, block.m_ptPos.x);
    maxY = std::max(maxY, block.m_ptPos.y);
  }
  m_nPageRows = (maxY + 64) / g_nPageCellHeight + 1;
  m_nPageColumns = (maxX + 64) / g_nPageCellWidth + 1;
  RemakeWires();
}

}  // namespace qm
