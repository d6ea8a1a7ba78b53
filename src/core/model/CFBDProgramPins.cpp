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
#include <string>

namespace qm {
namespace {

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
  int n = block.m_nPinCount;
  if (FbdBlockTypes::IsSinkType(block.m_nType)) n += 1;
  if (block.m_nType == 11) n = 5;
  if (n - lanesBelowCount > 0) return n;
  const FbdBlockType* row = FbdBlockTypes::Find(block.m_nType);
  const int fallback = row != nullptr ? row->pins : 1;
  return fallback - lanesBelowCount > 0 ? fallback : lanesBelowCount + 1;
}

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
  if (row == nullptr || row->panelPins == 0) return nullptr;
  std::unique_ptr<CItemBase> block = row->make();
  block->m_nType = type;
  block->m_nPinCount = row->panelPins;
  return block;
}

void CFBDProgram::BuildNewBlockPins(const CItemBase* block) {
  m_NewBlockPins.Clear();
  if (block == nullptr) return;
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
  block.m_nPinCount = cost.pins;
  m_NewBlockPins.Clear();
  const int outputs = std::min(FbdBlockCost::OutputCount(block), cost.pins);
  const int base = m_Pins.GetMaxPinId();
  for (int i = 0; i < cost.pins; ++i) {
    CPinRecord pin;
    pin.m_strOwner = block.m_strName;
    pin.m_nId = base + i + 1;
    pin.m_bOutput = i < outputs ? 1 : 0;
    pin.m_strPinNo = std::to_string(i < outputs ? i : i - outputs + 1);
    m_NewBlockPins.Append(std::move(pin));
  }
}

Point CFBDProgram::FreePlaceFor(const CItemBase& block) const {
  // Room for the labels beside a block and the wires between blocks.
  constexpr int kMargin = 40;
  constexpr int kStep = 20;
  const Size own = block.Footprint();
  const int width = std::max(1, m_nPageColumns) * g_nPageCellWidth;
  const int height = std::max(1, m_nPageRows) * g_nPageCellHeight;
  const auto clear = [&](int x, int y) {
    for (const auto& item : m_Blocks.m_aItems) {
      const Size size = item->Footprint();
      const Point at = item->m_ptPos;
      if (x < at.x + size.width + kMargin && at.x < x + own.width + kMargin && y < at.y + size.height + kMargin &&
          at.y < y + own.height + kMargin) {
        return false;
      }
    }
    return true;
  };
  for (int y = kMargin; y + own.height <= height; y += kStep) {
    for (int x = 2 * kMargin; x + own.width <= width; x += kStep) {
      if (clear(x, y)) return {x, y};
    }
  }
  return {2 * kMargin, kMargin};
}

int CFBDProgram::OutputKindToType(int kind) noexcept {
  static constexpr std::array<int, 11> kTypes{5, 7, 8, 9, 10, 13, 11, 12, 64, 61, 65};
  return (kind >= 0 && kind < static_cast<int>(kTypes.size()))
             ? kTypes[static_cast<std::size_t>(kind)]
             : kind;
}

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
  default: return 0;
  }
}

}  // namespace qm
