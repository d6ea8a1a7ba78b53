// What the simulated device panel asks of the program: block lists, the inputs
// shown at LCD fields, operand counts, and blocks made, replaced and added.
#include "CFBDProgram.h"

#include "CAnalogCompare.h"
#include "CCounter.h"
#include "CPinRecord.h"
#include "CRTC.h"
#include "CTimer.h"
#include "Digits.h"
#include "FbdLinkFields.h"
#include "FbdPinSignalSource.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace qm {
namespace {

bool IsListedOnPanel(int type) {
  return (type >= 15 && type <= 31) || type == 39 || (type >= 50 && type <= 53) || type == 66;
}

/// The number the panel sorts a block by: the leading digits of its name's last three characters.
int PanelNumber(const std::string& name) {
  return LeadingNumber(std::string_view(name).substr(name.size() < 3 ? 0 : name.size() - 3), 10);
}

const CPinRecord* FirstInput(const CPinList& pins, const std::string& owner, const std::string& pinNo) {
  const int i = pins.FindPin(owner, pinNo, 0);
  return i >= 0 ? &pins.m_aPins[static_cast<std::size_t>(i)] : nullptr;
}

/// Sets the mode word of a timer, counter, clock or comparator.
void SetBlockMode(CItemBase& block, int mode) {
  switch (block.m_nType) {
  case CTimer::kType: static_cast<CTimer&>(block).m_nMode = mode; break;
  case CCounter::kType: static_cast<CCounter&>(block).m_nMode = mode; break;
  case CRTC::kType: static_cast<CRTC&>(block).m_nMode = mode; break;
  default: static_cast<CAnalogCompare&>(block).m_nMode = mode; break;
  }
}

/// A value in the timer's time base: hundredths, tenths or whole units.
float Scaled(int value, int timeBase) {
  if (timeBase == 0) return static_cast<float>(value) / 100.0f;
  if (timeBase == 1) return static_cast<float>(value) / 10.0f;
  return static_cast<float>(value);
}

constexpr int kPanelMostPresetInputs = 5;

/// The inputs a timer, counter or comparator reads its presets or reference
/// from in its mode, in the order of the values they set.
std::vector<int> PresetInputs(const CItemBase& block) {
  const int mode = CFBDProgram::RuleMode(&block);
  switch (block.m_nType) {
  case CTimer::kType:
  case CCounter::kType: {
    // Every value input of a timer or counter is one of its presets.
    std::vector<int> inputs;
    CPinRecord input;
    for (int n = 1; n <= kPanelMostPresetInputs; ++n) {
      input.m_strPinNo = std::to_string(n);
      if (CFBDProgram::IsValuePin(input, block.m_nType, mode) != 0) inputs.push_back(n);
    }
    return inputs;
  }
  case CAnalogCompare::kType: return {mode >= 0 && mode <= 2 ? 4 : 3};
  default: return {};
  }
}

void EvaluateTimer(CTimer& timer, const FbdPinSignalSource& signals) {
  const std::vector<int> inputs = PresetInputs(timer);
  int value = 0;
  if (signals.GetPinSignal(timer.m_strName, inputs.front(), 4, &value)) timer.m_fPreset = Scaled(value, timer.m_nTimeBase);
  int second = 0;
  if (inputs.size() > 1 && signals.GetPinSignal(timer.m_strName, inputs[1], 4, &second) && timer.m_nMode == 6) {
    timer.m_fPreset2 = Scaled(second, timer.m_nTimeBase2);
  }
  const int mode = timer.m_nMode;
  timer.m_fRunPreset = timer.m_fPreset;
  if (mode == 6) timer.m_fRunPreset2 = timer.m_fPreset2;
}

/// The old block's input each input of the new mode takes over: its own
/// number, except that a preset moves to where the new mode reads its preset,
/// as the editor's mode change moves it. 0: none.
class InputTakeOver {
public:
  InputTakeOver(const CItemBase& before, const CItemBase& after) {
    if (before.m_nType != after.m_nType) return;
    const std::vector<int> from = PresetInputs(before);
    const std::vector<int> to = PresetInputs(after);
    const auto has = [](const std::vector<int>& list, int n) { return std::find(list.begin(), list.end(), n) != list.end(); };
    for (const int preset : from) {
      if (has(to, preset)) continue;
      for (const int place : to) {
        if (has(from, place) || m_moved.contains(place)) continue;
        m_moved.emplace(place, preset);
        m_left.insert(preset);
        break;
      }
    }
  }
  int OldInput(int number) const {
    if (const auto it = m_moved.find(number); it != m_moved.end()) return it->second;
    return m_left.contains(number) ? 0 : number;
  }

private:
  std::unordered_map<int, int> m_moved;  ///< new input -> the old preset input it takes
  std::unordered_set<int> m_left;        ///< old presets that moved away
};

/// Whether an input takes the same kind of source (a signal or a value)
/// before and after a change of its block's mode.
bool SameInputKind(const CPinRecord& before, const CItemBase& oldBlock, const CPinRecord& after,
                   const CItemBase& newBlock) {
  if (oldBlock.m_nType != newBlock.m_nType) return true;
  const int type = newBlock.m_nType;
  return CFBDProgram::IsValuePin(before, type, CFBDProgram::RuleMode(&oldBlock)) ==
         CFBDProgram::IsValuePin(after, type, CFBDProgram::RuleMode(&newBlock));
}

void EvaluateCounter(CCounter& counter, const FbdPinSignalSource& signals) {
  int value = 0;
  const std::string& name = counter.m_strName;
  if (counter.m_nMode == 7) {
    if (signals.GetPinSignal(name, 3, 4, &value)) counter.m_fFixedTime = static_cast<float>(value) / 100.0f;
    if (signals.GetPinSignal(name, 4, 6, &value)) counter.m_nUpper = value;
    if (signals.GetPinSignal(name, 5, 6, &value)) counter.m_nLower = value;
    counter.m_fRunFixedTime = counter.m_fFixedTime;
    counter.m_nRunUpper = counter.m_nUpper;
    counter.m_nRunLower = counter.m_nLower;
  } else {
    if (signals.GetPinSignal(name, PresetInputs(counter).front(), 6, &value)) counter.m_nPreset = value;
    counter.m_nRunPreset = counter.m_nPreset;
  }
}

void EvaluateClock(CRTC& rtc) {
  if (rtc.m_nMode == 2) {
    rtc.m_strRunOnYear = rtc.m_strOnYear;
    rtc.m_strRunOffYear = rtc.m_strOffYear;
    rtc.m_nRunOnMonth = rtc.m_nOnMonth;
    rtc.m_nRunOnDay = rtc.m_nOnDay;
    rtc.m_nRunOffMonth = rtc.m_nOffMonth;
    rtc.m_nRunOffDay = rtc.m_nOffDay;
  } else {
    rtc.m_nRunOnWeekday = rtc.m_nOnWeekday;
    rtc.m_nRunOffWeekday = rtc.m_nOffWeekday;
    rtc.m_nRunOnHour = rtc.m_nOnHour;
    rtc.m_nRunOnMinute = rtc.m_nOnMinute;
    rtc.m_nRunOffHour = rtc.m_nOffHour;
    rtc.m_nRunOffMinute = rtc.m_nOffMinute;
  }
}

void EvaluateCompare(CAnalogCompare& compare, const FbdPinSignalSource& signals) {
  const int input = compare.m_nMode >= 0 && compare.m_nMode <= 2 ? 4 : 3;
  int value = 0;
  if (signals.GetPinSignal(compare.m_strName, input, 4, &value)) {
    compare.m_fRefValue = static_cast<float>(value) / 100.0f;
  }
  compare.m_fRunRef = compare.m_fRefValue;
}

}  // namespace

void CFBDProgram::BuildPanelBlockLists() {
  m_aPanelBlockNames.clear();
  m_aPanelTimerNames.clear();
  const std::string selected = m_pPanelBlock != nullptr ? m_pPanelBlock->m_strName : std::string();
  std::vector<std::pair<int, const std::string*>> listed;
  for (const auto& block : m_Blocks.m_aItems) {
    if (!IsListedOnPanel(block->m_nType) || (m_pPanelBlock != nullptr && block->m_strName == selected)) continue;
    listed.emplace_back(PanelNumber(block->m_strName), &block->m_strName);
    if (block->m_nType == 20 && static_cast<const CTimer&>(*block).m_nMode == 6) {
      m_aPanelTimerNames.push_back(block->m_strName);
    }
  }
  // Equal numbers keep the order of the block list.
  std::stable_sort(listed.begin(), listed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [number, name] : listed) m_aPanelBlockNames.push_back(*name);
}

std::string CFBDProgram::PinNumberForField(const CItemBase* block, int field) {
  const int pin = qm::LinkFieldPin(block, field);
  return pin > 0 ? std::to_string(pin) : std::string();
}

std::string CFBDProgram::InputSourceForField(const CItemBase* block, int field) const {
  return InputSourceOfPin(block, qm::LinkFieldPin(block, field));
}

std::string CFBDProgram::InputSourceOfPin(const CItemBase* block, int pin) const {
  if (block == nullptr || pin < 1) return {};
  const std::string pinNo = std::to_string(pin);
  const CPinRecord* input = FirstInput(m_Pins, block->m_strName, pinNo);
  std::string source = input != nullptr ? input->m_strSource : std::string();
  if (source.empty()) {
    const CPinRecord* pending = FirstInput(m_NewBlockPins, block->m_strName, pinNo);
    return pending != nullptr ? pending->m_strSource : std::string();
  }
  if (IsSplitPointName(source)) {
    // A split point shows the output that feeds it.
    for (const auto& item : m_Blocks.m_aItems) {
      if (item->m_strName == source) return item->m_strLabel2;
    }
  }
  return source;
}

int CFBDProgram::ModelOperandCount(int outputSide, int kind) const {
  const CModelType* model = m_pCurrentModelType.get();
  if (model == nullptr) return -1;
  if (outputSide != 0) {
    switch (kind) {
    case 0: return model->m_nOutputs;
    case 1: return model->m_nY;
    case 2: return model->m_nMarkers;
    case 3: return model->m_nNMarkers;
    case 4: return model->m_nH;
    case 5: return model->m_nL;
    case 6: return model->m_nPwm;
    case 7: return model->m_nShift;
    case 8: return model->m_nLg;
    case 9: return model->m_nK;
    case 10: return model->m_nMv;
    default: return -1;
    }
  }
  switch (kind) {
  case -1: return model->m_nAnalogInputs;
  case 0: return model->m_nInputs;
  case 1: return model->m_nX;
  case 2: return model->m_nOutputs;
  case 3: return model->m_nY;
  case 4: return model->m_nMarkers;
  case 5: return model->m_nNMarkers;
  default: return -1;
  }
}

void CFBDProgram::ClearInputSource(std::string name, int n) {
  const int i = m_Pins.FindPin(name, std::to_string(n), 0);
  if (i < 0) return;
  CPinRecord& pin = m_Pins.m_aPins[static_cast<std::size_t>(i)];
  pin.m_strSource.clear();
  pin.m_nSourceId = -1;
  // Left set, the simulator and the completeness check would see a source.
  pin.m_bConnected = 0;
}

void CFBDProgram::EvaluateTimerInputs(const FbdPinSignalSource& signals) {
  for (const auto& block : m_Blocks.m_aItems) {
    switch (block->m_nType) {
    case 20: EvaluateTimer(static_cast<CTimer&>(*block), signals); break;
    case 21: EvaluateCounter(static_cast<CCounter&>(*block), signals); break;
    case 22: EvaluateClock(static_cast<CRTC&>(*block)); break;
    case 23: EvaluateCompare(static_cast<CAnalogCompare&>(*block), signals); break;
    default: break;
    }
  }
}

CItemBase* CFBDProgram::FindOrCreateBlock(int type, std::string name) {
  if (CItemBase* found = BlockNamed(name)) return found;
  std::unique_ptr<CItemBase> block = CreateBlock(type);
  if (!block) return nullptr;
  // A numbered block takes its pool's first free number, as the editor's placing
  // does: number 0 would be a second T01 on the relay.
  const int family = PoolFamilyOfType(type);
  if (name.empty() && family >= 0 && m_pSymbolTable && SetPoolNumber(*block, 0)) {
    const int number = m_pSymbolTable->FreeCount(family) > 0 ? m_pSymbolTable->FirstFree(family) : 0;
    if (number == 0) return nullptr;
    SetPoolNumber(*block, number);
  }
  block->m_strName = name.empty() ? NextFreeBlockName(TypePrefix(type)) : std::move(name);
  BuildEditorPins(*block);
  m_pPanelEditBlock = std::move(block);
  return m_pPanelEditBlock.get();
}

CItemBase* CFBDProgram::NewBlockWithMode(const CItemBase* block, int mode) {
  if (block == nullptr || block->m_nType < 20 || block->m_nType > 23) return nullptr;
  // The same block in another mode: its number, symbol and parameters stay.
  std::unique_ptr<CItemBase> made = block->Clone();
  SetBlockMode(*made, mode);
  auto* timer = dynamic_cast<CTimer*>(made.get());
  if (timer != nullptr && mode == 6 && RuleMode(block) != 6 && m_pSymbolTable) {
    // A pair takes a second number: the first free one besides its own.
    const int family = PoolFamilyOfType(CTimer::kType);
    const bool ownFree = !m_pSymbolTable->IsUsed(family, timer->m_nTimerNo);
    if (ownFree) m_pSymbolTable->Take(family, timer->m_nTimerNo);
    timer->m_nTimerNo2 = m_pSymbolTable->FirstFree(family);
    if (ownFree) m_pSymbolTable->GiveBack(family, timer->m_nTimerNo);
  }
  BuildEditorPins(*made);
  m_pPanelEditBlock = std::move(made);
  return m_pPanelEditBlock.get();
}

void CFBDProgram::AdoptBlockPlace(CItemBase* newBlock, const CItemBase* oldBlock, const CPinList* oldPins) {
  if (newBlock == nullptr || oldBlock == nullptr) return;
  const std::string made = newBlock->m_strName;
  newBlock->m_strName = oldBlock->m_strName;
  newBlock->m_ptPos = oldBlock->m_ptPos;
  // A gate of another kind is made afresh: the user's symbol stays with the place.
  newBlock->m_strLabel2 = oldBlock->m_strLabel2;
  for (CPinRecord& pin : m_NewBlockPins.m_aPins) {
    if (pin.m_strOwner == made) pin.m_strOwner = newBlock->m_strName;
  }
  TakeOverPins(*oldBlock, *newBlock, oldPins != nullptr ? *oldPins : m_Pins);
}

void CFBDProgram::TakeOverPins(const CItemBase& oldBlock, const CItemBase& newBlock, const CPinList& from) {
  const std::string& name = newBlock.m_strName;
  const InputTakeOver inputs(oldBlock, newBlock);
  std::unordered_map<int, int> taken;  // ids already held by a new pin
  for (const CPinRecord& pin : m_NewBlockPins.m_aPins) ++taken[pin.m_nId];
  for (CPinRecord& pin : m_NewBlockPins.m_aPins) {
    if (pin.m_strOwner != name) continue;
    const int number = pin.m_bOutput != 0 ? pin.PinNumber() : inputs.OldInput(pin.PinNumber());
    const int k = number < 0 ? -1 : from.FindPin(oldBlock.m_strName, std::to_string(number), pin.m_bOutput);
    if (k < 0) continue;
    const CPinRecord& old = from.m_aPins[static_cast<std::size_t>(k)];
    // A pin that turns from a signal into a value or back loses its wire, as
    // the block dialogs unlink it: the old source cannot feed it.
    if (pin.m_bOutput == 0 && !SameInputKind(old, oldBlock, pin, newBlock)) continue;
    // A pending block's pins carry the program's ids from an earlier step,
    // so every step hands them on: a kind or mode several steps away keeps
    // the wires and the sources the inputs name.
    if (pin.m_nId != old.m_nId && taken[old.m_nId] == 0) {
      // The old pin's id: the wires at it and the inputs it feeds stay as they are.
      --taken[pin.m_nId];
      pin.m_nId = old.m_nId;
      ++taken[pin.m_nId];
      pin.m_nLinkCount = old.m_nLinkCount;
    }
    if (pin.m_bOutput != 0 || old.m_strSource.empty()) continue;
    // A source already given (a pending one) is the newer word; the same
    // source keeps the output it came from.
    if (!pin.m_strSource.empty()) {
      if (pin.m_strSource == old.m_strSource && pin.m_nSourceId <= 0) pin.m_nSourceId = old.m_nSourceId;
      continue;
    }
    pin.m_strSource = old.m_strSource;
    pin.m_nSourceId = old.m_nSourceId;
    pin.m_bConnected = 1;
  }
  m_NewBlockPins.Reindex();
}

void CFBDProgram::DetachLostPins(const std::string& name) {
  std::unordered_set<int> kept;
  for (const CPinRecord& pin : m_NewBlockPins.m_aPins) kept.insert(pin.m_nId);
  std::unordered_set<int> lost;
  for (const int i : m_Pins.IndexesOfOwner(name)) {
    const CPinRecord& pin = m_Pins.m_aPins[static_cast<std::size_t>(i)];
    if (!kept.contains(pin.m_nId)) lost.insert(pin.m_nId);
  }
  if (lost.empty()) return;
  for (int w = m_Wires.m_nCount - 1; w >= 0; --w) {
    const CWire& wire = m_Wires.m_aWires[static_cast<std::size_t>(w)];
    if (lost.contains(wire.m_nSourcePinId) || lost.contains(wire.m_nTargetPinId)) {
      DropWire(w, lost.contains(wire.m_nSourcePinId));
    }
  }
  // An input fed by a lost output without a wire drawn would keep a dead source.
  for (CPinRecord& pin : m_Pins.m_aPins) {
    if (pin.m_bOutput != 0 || pin.m_strSource != name || !lost.contains(pin.m_nSourceId)) continue;
    pin.m_strSource.clear();
    pin.m_nSourceId = -1;
    pin.m_bConnected = 0;
  }
}

void CFBDProgram::AddOrReplaceBlock(CItemBase* block, int replace, const CItemBase* feeds) {
  if (block == nullptr || block != m_pPanelEditBlock.get()) {
    NotifyModified();
    return;
  }
  int found = -1;
  for (int b = 0; b < m_Blocks.GetCount(); ++b) {
    if (m_Blocks.m_aItems[static_cast<std::size_t>(b)]->m_strName == block->m_strName) {
      found = b;
      break;
    }
  }
  if (found >= 0 && replace == 0) {
    NotifyModified();
    return;  // the block stays pending
  }
  if (found >= 0) {
    const bool wasSelected = m_pPanelBlock == m_Blocks.m_aItems[static_cast<std::size_t>(found)].get();
    // Pins the new block also has keep their ids and wires; the others go with theirs.
    TakeOverPins(*m_Blocks.m_aItems[static_cast<std::size_t>(found)], *block, m_Pins);
    DetachLostPins(block->m_strName);
    m_Pins.EraseOwner(block->m_strName);
    m_Blocks.m_aItems.erase(m_Blocks.m_aItems.begin() + found);
    // The panel's selection never outlives the block it names.
    if (wasSelected) m_pPanelBlock = block;
  } else {
    block->m_ptPos = FreePlaceFor(*block, feeds);
  }
  for (const CPinRecord& pin : m_NewBlockPins.m_aPins) m_Pins.Append(pin);
  m_NewBlockPins.Clear();
  CItemBase& added = m_Blocks.Add(std::move(m_pPanelEditBlock));
  UpdatePinPositions(&added);
  // The wires kept at its pins follow them to their places: their old
  // corners would end in slanted segments at pins that moved.
  std::unordered_set<int> own;
  for (const int i : m_Pins.IndexesOfOwner(added.m_strName)) own.insert(m_Pins.m_aPins[static_cast<std::size_t>(i)].m_nId);
  for (int w = 0; w < m_Wires.m_nCount; ++w) {
    CWire& wire = m_Wires.m_aWires[static_cast<std::size_t>(w)];
    if (!own.contains(wire.m_nSourcePinId) && !own.contains(wire.m_nTargetPinId)) continue;
    wire.m_aPath.clear();
    RerouteLink(w);
  }
  RebuildNumberPools();
  NotifyModified();
}

void CFBDProgram::RemoveBlockAt(int index) {
  if (index < 0 || index >= m_Blocks.GetCount()) return;
  const auto at = m_Blocks.m_aItems.begin() + index;
  // The panel's block page would paint the block after it went.
  if (m_pPanelBlock == at->get()) m_pPanelBlock = nullptr;
  m_Blocks.m_aItems.erase(at);
}

}  // namespace qm
