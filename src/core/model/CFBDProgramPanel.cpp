// What the simulated device panel asks of the program: block lists, the inputs
// shown at LCD fields, operand counts, and blocks made, replaced and added.
#include "CFBDProgram.h"

#include "CAnalogCompare.h"
#include "CCounter.h"
#include "CRTC.h"
#include "CTimer.h"
#include "Digits.h"
#include "FbdLinkFields.h"
#include "FbdPinSignalSource.h"

#include <algorithm>
#include <unordered_map>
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

/// The old block's output pin ids, each to the id of the new pin of its number.
std::unordered_map<int, int> OutputPinsByNumber(const CPinList& pins, const CPinList& newPins, const std::string& owner) {
  std::unordered_map<int, int> ids;
  for (const int i : pins.IndexesOfOwner(owner)) {
    const CPinRecord& old = pins.m_aPins[static_cast<std::size_t>(i)];
    if (old.m_bOutput == 0) continue;
    for (const CPinRecord& made : newPins.m_aPins) {
      if (made.m_bOutput == 0 || made.m_strPinNo != old.m_strPinNo) continue;
      ids.emplace(old.m_nId, made.m_nId);
      break;
    }
  }
  return ids;
}

/// A value in the timer's time base: hundredths, tenths or whole units.
float Scaled(int value, int timeBase) {
  if (timeBase == 0) return static_cast<float>(value) / 100.0f;
  if (timeBase == 1) return static_cast<float>(value) / 10.0f;
  return static_cast<float>(value);
}

void EvaluateTimer(CTimer& timer, const FbdPinSignalSource& signals) {
  const int mode = timer.m_nMode;
  int value = 0;
  if (mode == 0 || mode == 4 || mode == 7) {
    if (signals.GetPinSignal(timer.m_strName, 2, 4, &value)) timer.m_fPreset = Scaled(value, timer.m_nTimeBase);
  } else if (mode == 1 || mode == 2 || mode == 3 || mode == 5) {
    if (signals.GetPinSignal(timer.m_strName, 3, 4, &value)) timer.m_fPreset = Scaled(value, timer.m_nTimeBase);
  } else {
    if (signals.GetPinSignal(timer.m_strName, 2, 4, &value)) timer.m_fPreset = Scaled(value, timer.m_nTimeBase);
    int second = 0;
    if (signals.GetPinSignal(timer.m_strName, 3, 4, &second) && mode == 6) {
      timer.m_fPreset2 = Scaled(second, timer.m_nTimeBase2);
    }
  }
  timer.m_fRunPreset = timer.m_fPreset;
  if (mode == 6) timer.m_fRunPreset2 = timer.m_fPreset2;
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
    if (signals.GetPinSignal(name, 4, 6, &value)) counter.m_nPreset = value;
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
  block->m_strName = name.empty() ? NextFreeBlockName(TypePrefix(type)) : std::move(name);
  BuildNewBlockPins(block.get());
  m_pPanelEditBlock = std::move(block);
  return m_pPanelEditBlock.get();
}

CItemBase* CFBDProgram::NewBlockWithMode(const CItemBase* block, int mode) {
  if (block == nullptr || block->m_nType < 20 || block->m_nType > 23) return nullptr;
  std::unique_ptr<CItemBase> made = CreateBlock(block->m_nType);
  switch (block->m_nType) {
  case 20:
    static_cast<CTimer&>(*made).m_nMode = mode;
    made->m_nPinCount = (mode == 0 || mode == 4 || mode == 6 || mode == 7) ? 2 : 3;
    break;
  case 21:
    static_cast<CCounter&>(*made).m_nMode = mode;
    made->m_nPinCount = mode == 7 ? 3 : 4;
    break;
  case 22:
    static_cast<CRTC&>(*made).m_nMode = mode;
    made->m_nPinCount = 2;
    break;
  default:
    static_cast<CAnalogCompare&>(*made).m_nMode = mode;
    made->m_nPinCount = mode > 2 ? 3 : 4;
    break;
  }
  made->m_strName = "B00";
  BuildNewBlockPins(made.get());
  m_pPanelEditBlock = std::move(made);
  return m_pPanelEditBlock.get();
}

void CFBDProgram::AdoptBlockPlace(CItemBase* newBlock, const CItemBase* oldBlock) {
  if (newBlock == nullptr || oldBlock == nullptr) return;
  newBlock->m_strName = oldBlock->m_strName;
  newBlock->m_ptPos = oldBlock->m_ptPos;
  for (int i = 0; i < m_NewBlockPins.m_nCount; ++i) {
    CPinRecord& pin = m_NewBlockPins.m_aPins[static_cast<std::size_t>(i)];
    pin.m_strOwner = newBlock->m_strName;
    if (pin.m_bOutput != 0 || i >= oldBlock->m_nPinCount) continue;
    for (const int k : m_Pins.IndexesOfOwner(oldBlock->m_strName)) {
      const CPinRecord& old = m_Pins.m_aPins[static_cast<std::size_t>(k)];
      if (old.m_bOutput != 0 || old.m_strPinNo != std::to_string(i) || old.m_strSource.empty()) continue;
      pin.m_strSource = old.m_strSource;
      // With the id the wire to the source can be made again.
      pin.m_nSourceId = old.m_nSourceId;
      pin.m_bConnected = 1;
    }
  }
  m_NewBlockPins.Reindex();
}

void CFBDProgram::AddOrReplaceBlock(CItemBase* block, int replace) {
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
  std::unordered_map<int, int> outputIds;  // the old block's output pin id -> the new pin of its number
  if (found >= 0) {
    const bool wasSelected = m_pPanelBlock == m_Blocks.m_aItems[static_cast<std::size_t>(found)].get();
    outputIds = OutputPinsByNumber(m_Pins, m_NewBlockPins, block->m_strName);
    m_Pins.EraseOwner(block->m_strName);
    m_Blocks.m_aItems.erase(m_Blocks.m_aItems.begin() + found);
    // The panel's selection never outlives the block it names.
    if (wasSelected) m_pPanelBlock = block;
  }
  // What the old block fed now names the new block's output of the same
  // number, so that the wire clean-up makes those wires again.
  for (CPinRecord& pin : m_Pins.m_aPins) {
    if (pin.m_bOutput != 0 || pin.m_strSource != block->m_strName) continue;
    if (const auto it = outputIds.find(pin.m_nSourceId); it != outputIds.end()) pin.m_nSourceId = it->second;
  }
  for (const CPinRecord& pin : m_NewBlockPins.m_aPins) m_Pins.Append(pin);
  CItemBase& added = m_Blocks.Add(std::move(m_pPanelEditBlock));
  UpdatePinPositions(&added);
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
