// The block factory and the placing of pins about their blocks.
#include "CFBDProgram.h"

#include "CAnalogCompare.h"
#include "CCounter.h"
#include "CFilterBlock.h"
#include "CTimer.h"
#include "FbdBlockCost.h"
#include "FbdBlockTypes.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace qm {
namespace {

// Creates blocks from the type table, numbers the pins of a new block, and works out where pins
// and new blocks go on the page. Pin records for a new block are built in m_NewBlockPins, with ids
// continuing after the highest id in m_Pins. UpdatePinPositions then places the pins already held
// in m_Pins, using the block's type, mode and pin count. FreePlaceFor reads those stored pin
// positions to keep clear of wires, so they must be current before it searches. BlockNamed and
// RuleMode serve the connection rules.
int TimerMode(const CItemBase& block) {
  const auto* timer = dynamic_cast<const CTimer*>(&block);
  return timer != nullptr ? timer->m_nMode : 0;
}
int CounterMode(const CItemBase& block) {
  const auto* counter = dynamic_cast<const CCounter*>(&block);
  return counter != nullptr ? counter->m_nMode : 0;
}
int CompareMode(const CItemBase& block) {
  const auto* compare = dynamic_cast<const CAnalogCompare*>(&block);
  return compare != nullptr ? compare->m_nMode : 0;
}
int FilterMode(const CItemBase& block) {
  const auto* filter = dynamic_cast<const CFilterBlock*>(&block);
  return filter != nullptr ? filter->m_nMode : 0;
}

// d is the output's number. A type 20 block in mode 6 puts output 1 at y + 30, in its other modes
// at y + 40. Type 36 uses y + 12 on both sides, so a wire passes straight through it. The default
// ignores d.
Point OutputPosition(const CItemBase& block, int d) {
  const int x = block.m_ptPos.x + 60;
  const int y = block.m_ptPos.y;
  switch (block.m_nType) {
  case 36: return {block.m_ptPos.x + 48, y + 12};
  case 20: return {x, y + (TimerMode(block) == 6 ? 15 : 20) * (d + 1)};
  case 21: case 39: case 50: case 51: case 59: return {x, y + 20 * (d + 1)};
  case 52: case 53: case 54: case 66: return {x, y + (d == 0 ? 45 : 75)};
  default: return {x, y + 30};
  }
}

/// The pin count the spacing divides by; a count that would divide by zero falls
/// back to the type's default count.
int SpacingCount(const CItemBase& block, int lanesBelowCount) {
  // lanesBelowCount is what the caller subtracts before dividing. With a count of 1 and one lane
  // the divisor would be 0, so the table's pins are tried, and last lanesBelowCount + 1, which
  // makes the divisor 1.
  int n = block.m_nPinCount;
  if (FbdBlockTypes::IsSinkType(block.m_nType)) n += 1;
  if (block.m_nType == 11) n = 5;
  if (n - lanesBelowCount > 0) return n;
  const FbdBlockType* row = FbdBlockTypes::Find(block.m_nType);
  const int fallback = row != nullptr ? row->pins : 1;
  return fallback - lanesBelowCount > 0 ? fallback : lanesBelowCount + 1;
}

// The divisions are whole-number and come before the multiplication: with a spacing count of 7, 60
// / 7 gives 8, so pin 3 sits at y + 24, not y + 25.
int InputY(const CItemBase& block, int d, int oldY) {
  const int y = block.m_ptPos.y;
  switch (block.m_nType) {
  case 20: {
    const int mode = TimerMode(block);
    if (mode == 0 || mode == 4 || mode == 7) return y + 20 * d;
    return y + (mode == 8 ? 12 : 15) * d;
  }
  case 59: return y + (FilterMode(block) == 2 ? 15 : 20) * d;
  case 39: return y + 20 * d;
  case 23: {
    const int mode = CompareMode(block);
    return y + ((mode <= 2 || mode == 5) && mode >= 0 ? 12 : 15) * d;
  }
  case 52: case 53: case 66: return y + (120 / (SpacingCount(block, 1) - 1)) * d;
  case 54: return y + (130 / (SpacingCount(block, 1) - 1)) * d;
  case 21: {
    if (CounterMode(block) != 7) return y + 12 * d;
    static constexpr std::array<double, 5> kMode7{3.75, 15.0, 27.5, 40.0, 52.5};
    // Numbers outside the five table entries keep the pin's old height. Inside, the sum is cut to
    // a whole number: y = 100 and d = 3 give 127.5, stored as 127.
    if (d < 1 || d > 5) return oldY;
    return static_cast<int>(y + kMode7[static_cast<std::size_t>(d - 1)]);
  }
  case 50: case 51: return y + 12 * d;
  case 36: return y + 12;
  default: return y + (60 / SpacingCount(block, 0)) * d;
  }
}

}  // namespace

std::unique_ptr<CItemBase> CFBDProgram::CreateBlock(int type) {
  const FbdBlockType* row = FbdBlockTypes::Find(type);
  // Callers must expect null, both for a type without a row and for one whose row has no panel
  // pins.
  if (row == nullptr || row->panelPins == 0) return nullptr;
  std::unique_ptr<CItemBase> block = row->make();
  block->m_nType = type;
  block->m_nPinCount = row->panelPins;
  return block;
}

void CFBDProgram::BuildNewBlockPins(const CItemBase* block) {
  m_NewBlockPins.Clear();
  if (block == nullptr) return;
  // Ids are only reserved by being the next ones after m_Pins. Building twice without adding the
  // first set there hands out the same ids again.
  const int base = m_Pins.GetMaxPinId();
  // K outputs, Log and Move blocks take the editor's input "1": with an output
  // "0" instead, the panel would find no input to wire on them.
  const int type = block->m_nType;
  const bool noOutput = (type >= 10 && type <= 13) || type == 61 || type == 64 || type == 65;
  for (int i = 0; i < block->m_nPinCount; ++i) {
    CPinRecord pin;
    pin.m_strOwner = block->m_strName;
    pin.m_nId = base + i + 1;
    pin.m_strPinNo = std::to_string(noOutput ? i + 1 : i);
    pin.m_bOutput = (!noOutput && i == 0) ? 1 : 0;
    m_NewBlockPins.Append(std::move(pin));
  }
}

void CFBDProgram::BuildEditorPins(CItemBase& block) {
  const FbdBlockCost cost = FbdBlockCost::Of(block);
  if (cost.pins == 0) return BuildNewBlockPins(&block);
  // The count is stored on the block because InputY spaces several types by it.
  block.m_nPinCount = cost.pins;
  m_NewBlockPins.Clear();
  const int outputs = std::min(FbdBlockCost::OutputCount(block), cost.pins);
  const int base = m_Pins.GetMaxPinId();
  for (int i = 0; i < cost.pins; ++i) {
    CPinRecord pin;
    pin.m_strOwner = block.m_strName;
    pin.m_nId = base + i + 1;
    pin.m_bOutput = i < outputs ? 1 : 0;
    // Inputs restart at 1 after the outputs. Five pins with two outputs become outputs "0" and "1"
    // and inputs "1", "2" and "3", so a number names a pin only together with its direction.
    pin.m_strPinNo = std::to_string(i < outputs ? i : i - outputs + 1);
    m_NewBlockPins.Append(std::move(pin));
  }
}

Point CFBDProgram::FreePlaceFor(const CItemBase& block, const CItemBase* feeds) const {
  // Room for the labels beside a block and the wires between blocks.
  constexpr int kMargin = 40;
  constexpr int kStep = 20;
  const Size own = block.Footprint();
  const int width = std::max(1, m_nPageColumns) * g_nPageCellWidth;
  const int height = std::max(1, m_nPageRows) * g_nPageCellHeight;
  // Every drawn segment of every wire, as its bounding box.
  std::vector<Rect> segments;
  for (const CWire& wire : m_Wires.m_aWires) {
    const CPinRecord* source = m_Pins.PinById(wire.m_nSourcePinId);
    const CPinRecord* target = m_Pins.PinById(wire.m_nTargetPinId);
    if (source == nullptr || target == nullptr) continue;
    std::vector<Point> line{source->m_ptPos};
    line.insert(line.end(), wire.m_aPath.begin(), wire.m_aPath.end());
    line.push_back(target->m_ptPos);
    for (std::size_t i = 1; i < line.size(); ++i) {
      const Point a = line[i - 1];
      const Point b = line[i];
      segments.push_back({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
    }
  }
  const auto clear = [&](int x, int y) {
    for (const auto& item : m_Blocks.m_aItems) {
      const Size size = item->Footprint();
      const Point at = item->m_ptPos;
      // The comparisons are strict, so a gap of exactly kMargin is allowed. The segment test below
      // includes its edges, so a wire exactly kHalf away still refuses the place.
      if (x < at.x + size.width + kMargin && at.x < x + own.width + kMargin && y < at.y + size.height + kMargin &&
          at.y < y + own.height + kMargin) {
        return false;
      }
    }
    // Half the margin: a wire may pass beside the labels, never through the block.
    constexpr int kHalf = kMargin / 2;
    for (const Rect& r : segments) {
      if (r.left <= x + own.width + kHalf && x - kHalf <= r.right && r.top <= y + own.height + kHalf &&
          y - kHalf <= r.bottom) {
        return false;
      }
    }
    return true;
  };
  if (feeds == nullptr) {
    for (int y = kMargin; y + own.height <= height; y += kStep) {
      for (int x = 2 * kMargin; x + own.width <= width; x += kStep) {
        if (clear(x, y)) return {x, y};
      }
    }
    return {2 * kMargin, kMargin};
  }
  // Left of the fed block on its row is best; a place right of it only when
  // none is free on its left. The new wire runs right from the block and
  // turns once between them: a place whose way there crosses a block comes
  // after every place with a clear way.
  const Point goal{feeds->m_ptPos.x - own.width - 3 * kMargin, feeds->m_ptPos.y};
  const Size fed = feeds->Footprint();
  const auto wayBlocked = [&](int x, int y) {
    const int left = x + own.width;
    // The corridor checked runs from the new block's right edge to the fed block's left edge, and
    // vertically from the new block's middle across the fed block's whole height.
    const int top = std::min(y + own.height / 2, feeds->m_ptPos.y);
    const int bottom = std::max(y + own.height / 2, feeds->m_ptPos.y + fed.height);
    for (const auto& item : m_Blocks.m_aItems) {
      if (item.get() == feeds) continue;
      const Size size = item->Footprint();
      const Point at = item->m_ptPos;
      if (at.x < feeds->m_ptPos.x && at.x + size.width > left && at.y < bottom && at.y + size.height > top) return true;
    }
    return false;
  };
  std::optional<Point> best;
  long long bestScore = 0;
  for (int y = kMargin; y + own.height <= height; y += kStep) {
    for (int x = 2 * kMargin; x + own.width <= width; x += kStep) {
      const long long dx = x - goal.x;
      const long long dy = y - goal.y;
      const bool behind = x + own.width + kMargin > feeds->m_ptPos.x;
      // The large terms rank places in tiers above the squared distance: left with a clear way,
      // left with a blocked way (1 << 39), then behind (1 << 40). The ranking holds while squared
      // distances stay below 1 << 39.
      long long score = dx * dx + dy * dy + (behind ? 1LL << 40 : 0);
      // The score can only grow from here, so a place that already loses skips the costly scans.
      // On equal scores the earlier place, higher and then further left, stays.
      if (best && score >= bestScore) continue;
      if (!behind && wayBlocked(x, y)) score += 1LL << 39;
      if ((best && score >= bestScore) || !clear(x, y)) continue;
      best = Point{x, y};
      bestScore = score;
    }
  }
  return best.value_or(Point{2 * kMargin, kMargin});
}

// Kinds outside 0 to 10 come back unchanged. Do not apply it twice: kind 0 gives type 5, and 5
// read as a kind gives 13.
int CFBDProgram::OutputKindToType(int kind) noexcept {
  static constexpr std::array<int, 11> kTypes{5, 7, 8, 9, 10, 13, 11, 12, 64, 61, 65};
  return (kind >= 0 && kind < static_cast<int>(kTypes.size()))
             ? kTypes[static_cast<std::size_t>(kind)]
             : kind;
}

// Positions are stored as page coordinates, so this has to run again after the block's position,
// mode or pin count changes. Pins are found by the owner's name.
void CFBDProgram::UpdatePinPositions(const CItemBase* block) {
  if (block == nullptr) return;
  for (const int i : m_Pins.IndexesOfOwner(block->m_strName)) {
    CPinRecord& pin = m_Pins.m_aPins[static_cast<std::size_t>(i)];
    const int d = pin.PinNumber() < 0 ? 0 : pin.PinNumber();
    if (pin.m_bOutput != 0) {
      pin.m_ptPos = OutputPosition(*block, d);
    } else {
      pin.m_ptPos = {block->m_ptPos.x, InputY(*block, d, pin.m_ptPos.y)};
    }
  }
}

CItemBase* CFBDProgram::BlockNamed(const std::string& name) const noexcept {
  // Searching from the end makes the last block win when names repeat. The pointer is not owning.
  for (auto it = m_Blocks.m_aItems.rbegin(); it != m_Blocks.m_aItems.rend(); ++it) {
    if ((*it)->m_strName == name) return it->get();
  }
  return nullptr;
}

int CFBDProgram::RuleMode(const CItemBase* block) noexcept {
  if (block == nullptr) return 0;
  switch (block->m_nType) {
  case 20: return TimerMode(*block);
  case 21: return CounterMode(*block);
  case 23: return CompareMode(*block);
  // Types other than these three report mode 0 even if their class has a mode, as the filter's
  // does, so their rule rows must match any mode.
  default: return 0;
  }
}

}  // namespace qm
