// The capacity measures of an FBD program and the check of a program against the
// models of the catalogue.
#include "CFBDProgram.h"

#include "CAnalogCompare.h"
#include "CLink.h"
#include "CPWM.h"
#include "CShift.h"
#include "CTimer.h"
#include "FbdBlockCost.h"

#include <algorithm>

namespace qm {

namespace {

/// The memory a block needs, in bytes, from the one cost table.
int MemoryCost(const CItemBase& block) noexcept { return FbdBlockCost::Of(block).bytes; }

/// Blocks per type code and the highest number kept per type code.
struct Tally {
  static constexpr int kTypes = 70;
  std::array<int, kTypes> count{};
  std::array<int, kTypes> highest{};
  bool bSmallModels = true;   ///< no setting that only the larger models take
  bool bHighSpeed = false;    ///< a counter on the 1 kHz inputs
  int nPwmMode = 0;           ///< of the last PWM block
  int nCompareMode = 0;       ///< of the last comparator

  int Count(int type) const noexcept { return count[static_cast<std::size_t>(type)]; }
  int Highest(int type) const noexcept { return highest[static_cast<std::size_t>(type)]; }
  void Keep(int type, int number) noexcept {
    int& h = highest[static_cast<std::size_t>(type)];
    h = std::max(h, number);
  }
  /// Both sides of a limit: the number of blocks and the highest number.
  int Need(int type) const noexcept { return std::max(Count(type), Highest(type)); }
};

bool AnyNonZero(const std::array<int, CPWM::kEntries>& values) noexcept {
  return std::any_of(values.begin(), values.end(), [](int v) { return v != 0; });
}

/// Settings only the larger models take; the PWM's value sources (not its values:
/// every PWM with a width set would fail) are among them.
void CheckSettings(const CItemBase& block, Tally& t) noexcept {
  if (const auto* pwm = dynamic_cast<const CPWM*>(&block)) {
    t.nPwmMode = pwm->m_nMode;
    if (AnyNonZero(pwm->m_anPeriodType) || AnyNonZero(pwm->m_anWidthType)) t.bSmallModels = false;
  } else if (const auto* shift = dynamic_cast<const CShift*>(&block)) {
    if (shift->m_nCoilKind > 1 || shift->m_nFirstCoil > 1) t.bSmallModels = false;
  } else if (const auto* link = dynamic_cast<const CLink*>(&block)) {
    if (link->m_nStartCoil + link->m_nPoints > 15) t.bSmallModels = false;
  } else if (const auto* compare = dynamic_cast<const CAnalogCompare*>(&block)) {
    t.nCompareMode = compare->m_nMode;
    if (compare->m_fPresetAx != 0.0f || compare->m_fPresetAy != 0.0f) t.bSmallModels = false;
  } else if (CFBDProgram::HighSpeedUnits(block) > 0) {
    // Every counter the pools count on the 1 kHz inputs, A/B phase ones too.
    t.bHighSpeed = true;
  }
}

/// The number a block is checked by: PWM, timers, counters, clocks and
/// comparators by their number fields, the rest by name.
void KeepNumber(const CItemBase& block, Tally& t) noexcept {
  const int type = block.m_nType;
  if (const auto* pwm = dynamic_cast<const CPWM*>(&block)) {
    t.Keep(type, pwm->m_nPwmNo);
  } else if (const auto* timer = dynamic_cast<const CTimer*>(&block)) {
    t.Keep(type, std::max(timer->m_nTimerNo, timer->m_nTimerNo2));
  } else if (type == 21 || type == 22 || type == 23 || CFBDProgram::PoolFamilyOfType(type) >= 0) {
    t.Keep(type, CFBDProgram::PoolNumberOf(block));
  }
}

Tally TallyBlocks(const CItemList& blocks) noexcept {
  Tally t;
  for (const auto& item : blocks.m_aItems) {
    const int type = item->m_nType;
    if (type < 0 || type >= Tally::kTypes) continue;
    ++t.count[static_cast<std::size_t>(type)];
    KeepNumber(*item, t);
    CheckSettings(*item, t);
  }
  return t;
}

/// The digital inputs: I, J and Z numbers together, where 9 and 10 stand for the
/// two inputs that follow the analog channels of an eight-input model.
int InputNeed(const Tally& t) noexcept {
  int highest = std::max({t.Highest(2), t.Highest(60), t.Highest(32)});
  if (highest == 9 || highest == 10) highest = 8;
  return std::max(t.Count(2), highest);
}

bool ModelHolds(const CModelType& m, const Tally& t) noexcept {
  const std::pair<int, int> limits[] = {
      {m.m_nAnalogInputs, t.Need(3)}, {m.m_nAt, t.Need(37)},        {m.m_nAq, t.Count(38)},
      {m.m_nDr, t.Count(39)},         {m.m_nInputs, InputNeed(t)},  {m.m_nL, t.Need(13)},
      {m.m_nOutputs, t.Need(5)},      {m.m_nPwm, t.Need(11)},       {m.m_nFastInputs, t.Need(4)},
      {m.m_nCounters, t.Count(21)},   {m.m_nComparators, t.Count(23)}, {m.m_nAs, t.Count(50)},
      {m.m_nMd, t.Count(51)},         {m.m_nPid, t.Count(52)},      {m.m_nMx, t.Count(53)},
      {m.m_nAr, t.Count(54)},         {m.m_nRtc, t.Count(22)},      {m.m_nTimers, t.Count(20)},
      {m.m_nX, t.Count(6)},           {m.m_nY, t.Count(7)},         {m.m_nZ, t.Count(32)},
      {m.m_nMu, t.Count(57)}};
  return std::all_of(std::begin(limits), std::end(limits), [](const auto& l) { return l.first >= l.second; });
}

bool KeepsToSmallModels(const Tally& t, int functionBlocks) noexcept {
  constexpr int kHighestSmallNumber = 15;
  const int numbers[] = {std::max(t.Highest(8), t.Highest(9)), t.Highest(10), t.Highest(20),
                         t.Highest(22), t.Highest(23), t.Highest(21)};
  const bool numbersFit = std::all_of(std::begin(numbers), std::end(numbers),
                                      [](int n) { return n <= kHighestSmallNumber; });
  const int largeOnly[] = {58, 57, 39, 50, 51, 52, 53, 54, 37, 38};
  const bool noneLarge = std::none_of(std::begin(largeOnly), std::end(largeOnly),
                                      [&t](int type) { return t.Count(type) > 0; });
  return t.bSmallModels && functionBlocks <= 99 && numbersFit && noneLarge && t.Highest(11) <= 1 &&
         t.nPwmMode <= 1 && t.nCompareMode <= 5;
}

}  // namespace

int CFBDProgram::MemoryCostOf(const CItemBase& block) noexcept { return MemoryCost(block); }

bool CFBDProgram::FitsLimits(const CItemBase& block, const CItemBase* replaced) const noexcept {
  const int bytes = MemoryCost(block);
  const int before = replaced != nullptr ? MemoryCost(*replaced) : 0;
  if (!MemoryFits(GetMemoryUse(), bytes - before)) return false;
  const int counted = IsFunctionBlockType(block.m_nType) ? 1 : 0;
  const int was = replaced != nullptr && IsFunctionBlockType(replaced->m_nType) ? 1 : 0;
  return counted <= was || CountFunctionBlocks() - was + counted <= kFunctionBlockCapacity;
}

bool CFBDProgram::MemoryFits(int memoryUse, int added) noexcept {
  return added <= 0 || memoryUse + added <= kMemoryCapacity;
}

int CFBDProgram::GetMemoryUse() const noexcept {
  int bytes = 0;
  for (const auto& item : m_Blocks.m_aItems) bytes += MemoryCost(*item);
  return bytes;
}

bool CFBDProgram::CheckModelLimits() {
  const Tally t = TallyBlocks(m_Blocks);
  constexpr int kNoHighSpeedCounter = 8;  // device code bit of the models without one
  for (int i = 0; i < static_cast<int>(m_pModelTypes.size()); ++i) {
    if (!ModelHolds(m_pModelTypes[static_cast<std::size_t>(i)], t)) continue;
    if (t.bHighSpeed && (DeviceCodeOfModel(i) & kNoHighSpeedCounter) != 0) continue;
    m_aFittingModels.push_back(i);
  }
  return KeepsToSmallModels(t, CountFunctionBlocks());
}

}  // namespace qm
