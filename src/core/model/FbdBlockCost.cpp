// The cost of a function block by type and mode: the one table of the
// program memory, the pins a dialog's mode gives and the high-speed units.
#include "FbdBlockCost.h"

#include "CAR.h"
#include "CAnalogCompare.h"
#include "CCounter.h"
#include "CFilterBlock.h"
#include "CItemBase.h"
#include "CRTC.h"
#include "CTimer.h"

#include <algorithm>
#include <initializer_list>

namespace qm {

namespace {

/// One row: a type, the modes it covers (none: every mode of the type no
/// earlier row took), and the cost.
struct CostRow {
  int type;
  std::initializer_list<int> modes;
  FbdBlockCost cost;
};

// clang-format off
const CostRow kRows[] = {
  {16, {},              {4, 0, 0}},
  {31, {},              {4, 0, 0}},
  {17, {},              {6, 0, 0}},
  {30, {},              {6, 0, 0}},
  {20, {0, 4},          {10, 4, 0}},
  {20, {7},             {5, 4, 0}},
  {20, {6, 8},          {12, 6, 0}},
  {20, {},              {10, 5, 0}},
  {21, {7},             {16, 7, 1}},
  {21, {8},             {5, 6, 0}},
  {21, {9},             {12, 5, 2}},
  {21, {6},             {14, 6, 1}},
  {21, {},              {14, 6, 0}},
  {22, {4},             {5, 0, 0}},
  {22, {},              {11, 0, 0}},
  {23, {0, 1, 2},       {12, 5, 0}},
  {23, {5},             {5, 5, 0}},
  {23, {3, 4, 6, 7, 8}, {12, 4, 0}},
  {23, {},              {12, 0, 0}},
  {24, {},              {8, 0, 0}},
  {25, {},              {8, 0, 0}},
  {26, {},              {8, 0, 0}},
  {27, {},              {8, 0, 0}},
  {28, {},              {8, 0, 0}},
  {29, {},              {8, 0, 0}},
  {39, {},              {6, 0, 0}},
  {50, {},              {11, 0, 0}},
  {51, {},              {11, 0, 0}},
  {52, {},              {17, 0, 0}},
  {53, {},              {17, 0, 0}},
  {54, {2},             {23, 11, 0}},
  {54, {},              {23, 0, 0}},
  {57, {},              {12, 0, 0}},
  {58, {},              {12, 0, 0}},
  {59, {2},             {12, 5, 0}},
  {59, {},              {10, 4, 0}},
  {65, {},              {11, 0, 0}},
  {66, {},              {17, 0, 0}},
};
// clang-format on

template <class T>
int ModeField(const CItemBase& block) noexcept {
  const auto* typed = dynamic_cast<const T*>(&block);
  return typed != nullptr ? typed->m_nMode : -1;
}

}  // namespace

int FbdBlockCost::ModeOf(const CItemBase& block) noexcept {
  switch (block.m_nType) {
    case CTimer::kType: return ModeField<CTimer>(block);
    case CCounter::kType: return ModeField<CCounter>(block);
    case CRTC::kType: return ModeField<CRTC>(block);
    case CAnalogCompare::kType: return ModeField<CAnalogCompare>(block);
    case CAR::kType: return ModeField<CAR>(block);
    case CFilterBlock::kType: return ModeField<CFilterBlock>(block);
    default: return -1;
  }
}

int FbdBlockCost::OutputCount(const CItemBase& block) noexcept {
  switch (block.m_nType) {
    case CTimer::kType: return ModeField<CTimer>(block) == 6 ? 3 : 2;  // a pair shows both values
    case 21: case 39: case 50: case 51: case 52: case 53: case 54: case 59: case 66: return 2;
    default: return 1;
  }
}

FbdBlockCost FbdBlockCost::Of(const CItemBase& block) noexcept {
  const int mode = ModeOf(block);
  for (const CostRow& row : kRows) {
    if (row.type != block.m_nType) continue;
    if (row.modes.size() == 0 || std::find(row.modes.begin(), row.modes.end(), mode) != row.modes.end()) return row.cost;
  }
  return {};
}

}  // namespace qm
