/*
 * Maps block types to number pools and works out what a block holds of them. One table gives the
 * pool and tells operand kinds, whose number comes from the channel, from function blocks, whose
 * number sits in a field of their own class. ReleaseOf combines these lookups for a block about to
 * be deleted, and the PWM count is taken over a whole block list.
 */
#include "FbdBlockNumbers.h"

#include <core/model/CAR.h>
#include <core/model/CAnalogCompare.h>
#include <core/model/CAS.h>
#include <core/model/CCV.h>
#include <core/model/CCounter.h>
#include <core/model/CDR.h>
#include <core/model/CFilterBlock.h>
#include <core/model/CItemList.h>
#include <core/model/CMD.h>
#include <core/model/CMU.h>
#include <core/model/CMX.h>
#include <core/model/CPID.h>
#include <core/model/CPWM.h>
#include <core/model/CRTC.h>
#include <core/model/CSymbolTable.h>
#include <core/model/CTimer.h>

#include <algorithm>

namespace qm {
namespace {

using F = CSymbolTable;

struct PoolRow {
  int type;
  int pool;
  bool operand;
};

// A row marked false needs its own case in NumberOf, or the number of that type reads as 0. A type
// without a row has no pool at all.
constexpr PoolRow kPools[] = {
    {2, F::kInputs, true},   {3, F::kAnalogInputs, true}, {4, F::kFastInputs, true}, {5, F::kOutputs, true},
    {6, F::kX, true},        {7, F::kY, true},            {8, F::kMarkers, true},    {9, F::kNMarkers, true},
    {10, F::kH, true},       {11, F::kPwm, true},         {12, F::kShift, true},     {13, F::kL, true},
    {32, F::kZ, true},       {33, FbdBlockNumbers::kVPool, true}, {37, F::kAt, true}, {38, F::kAq, true},
    {60, F::kJ, true},       {61, F::kK, true},           {62, F::kNi, true},        {63, F::kNq, true},
    {64, F::kLg, true},      {65, F::kMv, true},
    {20, F::kTimers, false}, {21, F::kCounters, false},   {22, F::kRtc, false},      {23, F::kComparators, false},
    {39, F::kDr, false},     {50, F::kAs, false},         {51, F::kMd, false},       {52, F::kPid, false},
    {53, F::kMx, false},     {54, F::kAr, false},         {57, F::kMu, false},       {59, F::kF, false},
    {66, F::kCv, false},
};

const PoolRow* RowOf(int type) noexcept {
  const auto it = std::find_if(std::begin(kPools), std::end(kPools), [type](const PoolRow& r) { return r.type == type; });
  return it != std::end(kPools) ? &*it : nullptr;
}

template <class T>
int Field(const CItemBase& block, int T::*field) noexcept {
  // The cast guards against a block whose type number and class disagree; such a block reads as 0.
  const auto* typed = dynamic_cast<const T*>(&block);
  return typed != nullptr ? typed->*field : 0;
}

// Only timers, counters and PWM blocks report a mode here; any other class gives 0.
int ModeOf(const CItemBase& block) noexcept {
  if (const auto* t = dynamic_cast<const CTimer*>(&block)) return t->m_nMode;
  if (const auto* c = dynamic_cast<const CCounter*>(&block)) return c->m_nMode;
  if (const auto* p = dynamic_cast<const CPWM*>(&block)) return p->m_nMode;
  return 0;
}

}  // namespace

int FbdBlockNumbers::PoolOf(int type) noexcept {
  const PoolRow* row = RowOf(type);
  return row != nullptr ? row->pool : -1;
}

bool FbdBlockNumbers::IsOperandKind(int type) noexcept {
  const PoolRow* row = RowOf(type);
  return row != nullptr && row->operand;
}

int FbdBlockNumbers::NumberOf(const CItemBase& block) noexcept {
  if (IsOperandKind(block.m_nType)) return block.ChannelNumber();
  switch (block.m_nType) {
    case 20: return Field(block, &CTimer::m_nTimerNo);
    case 21: return Field(block, &CCounter::m_nCounterNo);
    case 22: return Field(block, &CRTC::m_nRtcNo);
    case 23: return Field(block, &CAnalogCompare::m_nCompareNo);
    case 39: return Field(block, &CDR::m_nRegister);
    // Naming the class makes the cast test for CAS itself. Deduction would take the class that
    // declares the member, which differs if the member is inherited.
    case 50: return Field<CAS>(block, &CAS::m_nNumber);
    case 51: return Field<CMD>(block, &CMD::m_nNumber);
    case 52: return Field(block, &CPID::m_nNumber);
    case 53: return Field(block, &CMX::m_nNumber);
    case 54: return Field(block, &CAR::m_nNumber);
    case 57: return Field(block, &CMU::m_nNumber);
    case 59: return Field(block, &CFilterBlock::m_nFilterNo);
    case 66: return Field(block, &CCV::m_nNumber);
    default: return 0;
  }
}

int FbdBlockNumbers::HighSpeedUnits(const CItemBase& block) noexcept {
  if (block.m_nType != 21) return 0;
  const int mode = ModeOf(block);
  if (mode == 6 || mode == 7) return 1;
  return mode == 9 ? 2 : 0;
}

FbdNumberRelease FbdBlockNumbers::ReleaseOf(const CItemBase& block, int poolCount) {
  FbdNumberRelease release;
  release.family = PoolOf(block.m_nType);
  // A type without a pool gives back nothing, so the defaults stand.
  if (release.family < 0) return release;
  const auto give = [&](int number) {
    if (number >= 1 && number <= poolCount) release.numbers.push_back(number);
  };
  give(NumberOf(block));
  // A timer in mode 6 holds two numbers, and both go back to the same pool.
  if (block.m_nType == 20 && ModeOf(block) == 6) give(Field(block, &CTimer::m_nTimerNo2));
  release.highSpeedUnits = HighSpeedUnits(block);
  release.recountPwm = block.m_nType == 11;
  return release;
}

int FbdBlockNumbers::PwmEntriesInUse(const CItemList& blocks, int poolCount) noexcept {
  int used = 0;
  for (const auto& block : blocks.m_aItems) {
    if (block->m_nType != 11) continue;
    const int mode = ModeOf(*block);
    // With a pool of 4, a mode 1 block and a mode 0 block add up to 1 + 4 = 5, which the final
    // minimum brings down to 4.
    used += (mode == 1 || mode == 2) ? 1 : poolCount;
  }
  return std::min(used, poolCount);
}

}  // namespace qm
