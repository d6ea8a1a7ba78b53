// Placing a new block: limits, number, name, pins and one undo entry.
#include "FbdBlockPlacer.h"

#include <core/model/FbdBlockCost.h>

#include <core/model/CAR.h>
#include <core/model/CAT.h>
#include <core/model/CAinput.h>
#include <core/model/CCounter.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CHSInput.h>
#include <core/model/CItemBase.h>
#include <core/model/CNAQ.h>
#include <core/model/CNAinput.h>
#include <core/model/CPWM.h>
#include <core/model/CPinRecord.h>
#include <core/model/CSymbolTable.h>
#include <core/model/CTimer.h>
#include <core/model/CV.h>

#include <algorithm>
#include <array>
#include <initializer_list>

namespace qm {

namespace {

/// A pin layout: the y offsets of the outputs and the height the inputs share.
struct PinLayout {
  std::initializer_list<int> types;
  std::array<int, 3> outputs;  ///< y offsets; 0 ends the list
  int span;
};

// clang-format off
const std::array<PinLayout, 2> kLayouts{{
  {{21, 59, 39, 50, 51}, {20, 40, 0}, 60},
  {{52, 53, 66, 54},     {45, 75, 0}, 120},
}};
// clang-format on

/// Types with input pins only, numbered from "1": one centred pin, or pinCount spread.
bool IsSingleInput(int type) noexcept { return type == 10 || type == 13 || type == 61 || type == 63 || type == 64 || type == 65; }
bool IsSpreadInput(int type) noexcept { return type == 11 || type == 12; }

// Inputs sit on the block's left edge and outputs 60 to the right, with dy counted down from the
// top. The block's name and position are copied into the pin, so both must be final before pins
// are made.
CPinRecord MakePin(const CItemBase& block, int id, bool output, int number, int dy) {
  CPinRecord pin;
  pin.m_nId = id;
  pin.m_bOutput = output ? 1 : 0;
  pin.m_strOwner = block.m_strName;
  pin.m_strPinNo = std::to_string(number);
  pin.m_ptPos = {block.m_ptPos.x + (output ? 60 : 0), block.m_ptPos.y + dy};
  return pin;
}

/// Output offsets and the inputs' span for a block with outputs.
std::pair<std::vector<int>, int> OutputsOf(const CItemBase& block) {
  // Timers come before the table because their outputs depend on the mode: three in mode 6, two
  // otherwise.
  if (const auto* timer = dynamic_cast<const CTimer*>(&block)) {
    return timer->m_nMode == 6 ? std::pair{std::vector<int>{15, 30, 45}, 60} : std::pair{std::vector<int>{20, 40}, 60};
  }
  for (const PinLayout& layout : kLayouts) {
    if (std::find(layout.types.begin(), layout.types.end(), block.m_nType) == layout.types.end()) continue;
    std::vector<int> outs;
    for (const int y : layout.outputs) {
      if (y != 0) outs.push_back(y);
    }
    const auto* ramp = dynamic_cast<const CAR*>(&block);
    const bool tallRamp = ramp != nullptr && ramp->m_nMode == 1;
    // A CAR block in mode 1 spreads its inputs over 130 instead of the 120 of its row.
    return {outs, tallRamp ? 130 : layout.span};
  }
  // A type in no row gets one output at 30 and shares a height of 60 among its inputs.
  return {{30}, 60};
}

/// Entry i of a channel table; the fallback beyond it.
template <typename Table, typename Value>
Value Entry(const Table& table, std::size_t i, Value fallback) noexcept {
  return i < table.size() ? static_cast<Value>(table[i]) : fallback;
}

/// What a new operand block of a kind takes from the program for its channel
/// (index i = number - 1): the value the simulator, the monitor and the block
/// picture show now.
using ChannelCopy = void (*)(const CFBDProgram&, CItemBase&, std::size_t) noexcept;
struct ChannelExtra {
  int type;
  ChannelCopy copy;
};

// clang-format off
constexpr ChannelExtra kChannelExtras[] = {
  {CAinput::kType,  [](const CFBDProgram& p, CItemBase& b, std::size_t i) noexcept {
     auto& ai = static_cast<CAinput&>(b); ai.m_fValue = Entry(p.m_afSimAnalog, i, ai.m_fValue); }},
  {CHSInput::kType, [](const CFBDProgram& p, CItemBase& b, std::size_t i) noexcept {
     auto& hs = static_cast<CHSInput&>(b); hs.m_nSetValue = Entry(p.m_anSimHsInput, i, hs.m_nSetValue); }},
  {CPWM::kType,     [](const CFBDProgram&, CItemBase& b, std::size_t i) noexcept {
     auto& pwm = static_cast<CPWM&>(b);
     // The PWM number is stored from 0: channel 3 arrives as i = 2, giving number 2 and output 2,
     // while channel 1 gives number 0 and output 1.
     pwm.m_nMode = 1; pwm.m_nPwmNo = static_cast<int>(i); pwm.m_nOutput = i > 0 ? 2 : 1; }},
  {CV::kType,       [](const CFBDProgram& p, CItemBase& b, std::size_t i) noexcept {
     auto& v = static_cast<CV&>(b); v.m_fValue = Entry(p.m_afVValue, i, v.m_fValue); }},
  {CAT::kType,      [](const CFBDProgram& p, CItemBase& b, std::size_t i) noexcept {
     auto& at = static_cast<CAT&>(b); at.m_nValue = Entry(p.m_anAtValue, i, at.m_nValue); }},
  {CNAinput::kType, [](const CFBDProgram& p, CItemBase& b, std::size_t i) noexcept {
     auto& ni = static_cast<CNAinput&>(b); ni.m_nValue = Entry(p.m_anNetAiValue, i, ni.m_nValue); }},
};
// clang-format on

void CopyChannelValue(const CFBDProgram& program, CItemBase& block, int number) noexcept {
  // Position 0 means that TakeIdentity took no channel number, so there is no channel to copy
  // from.
  if (number < 1) return;
  for (const ChannelExtra& extra : kChannelExtras) {
    // The table's functions cast without checking, so a block must reach only the row of its own
    // type.
    if (extra.type == block.m_nType) extra.copy(program, block, static_cast<std::size_t>(number - 1));
  }
}

}  // namespace

// Accepts 2 to 33, 37 to 39, 50 to 54 and 57 to 66. Place refuses the numbers in the gaps between
// them.
bool FbdBlockPlacer::IsBlockTool(int type) noexcept {
  return (type >= 2 && type <= 33 && type != 34) || type == 37 || type == 38 || type == 39 ||
         (type >= 50 && type <= 54) || (type >= 57 && type <= 66);
}

// Ids run on from base + 1 without gaps, outputs before inputs. The total comes from the block's
// pin count, so that count must already suit the block's settings.
std::vector<CPinRecord> FbdBlockPlacer::NewPins(const CItemBase& block, int base) {
  std::vector<CPinRecord> pins;
  const int n = block.m_nPinCount;
  const int type = block.m_nType;
  if (IsSingleInput(type)) {
    pins.push_back(MakePin(block, base + 1, false, 1, 30));
    // The network output sends the value it is fed, not an on/off signal.
    pins.back().m_bAnalogIn = type == CNAQ::kType ? 1 : 0;
    return pins;
  }
  if (IsSpreadInput(type)) {
    // The division comes first and drops its remainder: 4 pins step by 60 / 5 = 12 and land at 12,
    // 24, 36 and 48, but 8 pins step by 6 and end at 48.
    for (int k = 1; k <= n; ++k) pins.push_back(MakePin(block, base + k, false, k, 60 / (n + 1) * k));
    return pins;
  }
  const auto [outs, span] = OutputsOf(block);
  const int o = static_cast<int>(outs.size());
  static constexpr std::array<int, 5> kFastCounterInputs{3, 15, 27, 40, 52};
  const auto* counter = dynamic_cast<const CCounter*>(&block);
  for (int k = 0; k < n; ++k) {
    if (k < o) {
      // Outputs are numbered from 0, whereas the inputs after them start again at 1.
      pins.push_back(MakePin(block, base + 1 + k, true, k, outs[static_cast<std::size_t>(k)]));
      continue;
    }
    const int number = k - o + 1;
    // A counter with 5 pins has 2 outputs and 3 inputs, so the step is 60 / 4 = 15 and the inputs
    // stand at 15, 30 and 45.
    int dy = span / std::max(1, n - o + 1) * number;
    // A counter in mode 7 uses fixed offsets for its first five inputs; a further one falls back
    // to the even step.
    if (counter != nullptr && counter->m_nMode == 7 && number - 1 < static_cast<int>(kFastCounterInputs.size())) {
      dy = kFastCounterInputs[static_cast<std::size_t>(number - 1)];
    }
    pins.push_back(MakePin(block, base + 1 + k, false, number, dy));
  }
  return pins;
}

bool FbdBlockPlacer::TakeIdentity(CFBDProgram& program, CItemBase& block, int* position) {
  const int type = block.m_nType;
  const int family = CFBDProgram::PoolFamilyOfType(type);
  // A type without a pool needs only a free name, so this path succeeds without the symbol table.
  if (family < 0) {
    block.m_strName = program.NextFreeBlockName(CFBDProgram::TypePrefix(type));
    return true;
  }
  CSymbolTable* table = program.m_pSymbolTable.get();
  auto* timer = dynamic_cast<CTimer*>(&block);
  const int needed = timer != nullptr && timer->m_nMode == 6 ? 2 : 1;
  // Both numbers of a mode 6 timer are checked for before the first is taken, so a shortage leaves
  // the pool untouched.
  if (table == nullptr || table->FreeCount(family) < needed) return false;
  const int number = table->TakeFirstFree(family);
  if (number <= 0) return false;
  if (needed == 2) timer->m_nTimerNo2 = table->TakeFirstFree(family);
  // A block that stores its number in a field gets the next free name of its type. Otherwise the
  // name itself carries the number: the table's entry at number - 1, or a built name beyond the
  // table's end.
  if (CFBDProgram::SetPoolNumber(block, number)) {
    block.m_strName = program.NextFreeBlockName(CFBDProgram::TypePrefix(type));
  } else {
    const auto& names = table->Names(family);
    block.m_strName = number - 1 < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(number - 1)]
                                                                   : CFBDProgram::BlockNameFor(type, number);
    // Only blocks named by their number report it, which limits the channel copy in Place to them.
    if (position != nullptr) *position = number;
  }
  return true;
}

int FbdBlockPlacer::FirstFreeNumber(const CFBDProgram& program, int family) noexcept {
  const CSymbolTable* table = program.m_pSymbolTable.get();
  // Only looks the number up; nothing is taken from the pool here. Both a missing table and an
  // empty pool give 0.
  return table != nullptr && table->FreeCount(family) >= 1 ? table->FirstFree(family) : 0;
}

FbdBlockPlacer::Result FbdBlockPlacer::PlaceThroughDialog(CFBDProgram& program, std::unique_ptr<CItemBase>& block,
                                                          const PlacingDialog& dialog) {
  const int type = block->m_nType;
  const int family = CFBDProgram::PoolFamilyOfType(type);
  if (family >= 0) {
    const int offered = FirstFreeNumber(program, family);
    if (offered == 0) return Result::NoNumber;
    // The number is only an offer at this point. It is taken after the dialog returns, so
    // cancelling has nothing to give back.
    CFBDProgram::SetPoolNumber(*block, offered);
  }
  block->m_strName = program.NextFreeBlockName(CFBDProgram::TypePrefix(type));
  std::unique_ptr<CItemBase> placed = dialog(*block);
  if (placed == nullptr || placed->m_nType != type) return Result::Cancelled;
  const FbdBlockCost cost = FbdBlockCost::Of(*placed);
  // The settings chosen in the dialog can change the number of pins, and NewPins relies on this
  // count.
  if (cost.pins > 0) placed->m_nPinCount = cost.pins;
  const int memory = program.GetMemoryUse();
  // Memory is checked again because Place tested the block as it was before the dialog.
  if (!CFBDProgram::MemoryFits(memory, CFBDProgram::MemoryCostOf(*placed))) return Result::OverRange;
  if (family >= 0) {
    // The dialog checked the number; a second timer needs one more free.
    CSymbolTable& table = *program.m_pSymbolTable;
    auto* timer = dynamic_cast<CTimer*>(placed.get());
    const bool pair = timer != nullptr && timer->m_nMode == 6;
    const int number = CFBDProgram::PoolNumberOf(*placed);
    // The tests run from left to right, so Take is reached only when enough numbers are free and
    // the chosen one is unused.
    if (table.FreeCount(family) < (pair ? 2 : 1) || table.IsUsed(family, number) || !table.Take(family, number)) {
      return Result::NoNumber;
    }
    // The chosen number is taken by now, so the timer's second number cannot be the same one.
    if (pair) timer->m_nTimerNo2 = table.TakeFirstFree(family);
  }
  // The new block is not in the program's list yet, so it is added to the count by hand.
  program.m_nFunctionBlockCount = program.CountFunctionBlocks() + (CFBDProgram::IsFunctionBlockType(type) ? 1 : 0);
  program.m_nMemoryUse = memory + cost.bytes;
  program.m_nHighSpeedCounters += cost.highSpeedUnits;
  // From here on Place works with the dialog's block, and the one it was given is destroyed.
  block = std::move(placed);
  return Result::Placed;
}

FbdBlockPlacer::Result FbdBlockPlacer::Place(CFBDProgram& program, std::unique_ptr<CItemBase> block, Point at,
                                             const PlacingDialog& dialog) {
  if (block == nullptr || !IsBlockTool(block->m_nType)) return Result::NotABlock;
  // The new block's own cost counts, as a paste counts it: memory for every
  // block that takes some, the capacity for function blocks only.
  if (!program.FitsLimits(*block, nullptr)) return Result::Full;
  if (dialog) {
    if (const Result result = PlaceThroughDialog(program, block, dialog); result != Result::Placed) return result;
  } else {
    int position = 0;
    if (!TakeIdentity(program, *block, &position)) return Result::NoNumber;
    CopyChannelValue(program, *block, position);
  }
  block->m_ptPos = at;
  // The pins need the final name and position, so this follows both. The highest pin id is read
  // once, before the first pin is appended, and the new ids continue from it.
  for (CPinRecord& pin : NewPins(*block, program.m_Pins.GetMaxPinId())) program.m_Pins.Append(std::move(pin));
  program.m_Blocks.Add(std::move(block));
  // PlaceThroughDialog has already set both figures; without a dialog they are counted anew, now
  // that the block is in the list.
  if (!dialog) {
    program.m_nFunctionBlockCount = program.CountFunctionBlocks();
    program.m_nMemoryUse = program.GetMemoryUse();
  }
  // Every refusal returns before this point, so a block that was not placed adds no undo entry.
  program.PushUndo();
  return Result::Placed;
}

}  // namespace qm
