// The undo history and the block number pools of an FBD program.
#include "CFBDProgram.h"
#include "AnalogSetting.h"

#include "CAR.h"
#include "CAnalogCompare.h"
#include "CAS.h"
#include "CCV.h"
#include "CCounter.h"
#include "CDR.h"
#include "CFilterBlock.h"
#include "CMD.h"
#include "CMU.h"
#include "CMX.h"
#include "CPWM.h"
#include "CPID.h"
#include "CRTC.h"
#include "CTimer.h"
#include "Digits.h"

#include <algorithm>

namespace qm {

namespace {

/// Drops the entries above the position.
template <class T>
void DropRedoEntries(std::deque<T>& stack, int pos) {
  const std::size_t kept = std::min(static_cast<std::size_t>(std::max(pos, 0)) + 1, stack.size());
  stack.erase(stack.begin() + static_cast<std::ptrdiff_t>(kept), stack.end());
}

/// Appends the new entry, keeps at most the capacity (the oldest go) and
/// makes top and position name the new entry.
template <class T>
void AppendEntry(std::deque<T>& stack, int& top, int& pos, T entry) {
  DropRedoEntries(stack, pos);
  stack.push_back(std::move(entry));
  while (stack.size() > static_cast<std::size_t>(CFBDProgram::kUndoCapacity)) stack.pop_front();
  top = pos = static_cast<int>(stack.size()) - 1;
}

/// AppendEntry of a copy of the list; with a full history the oldest entry
/// is assigned the copy, reusing its storage (pins and wires are thousands of
/// small records at capacity).
template <class T>
void AppendCopy(std::deque<T>& stack, int& top, int& pos, const T& current) {
  DropRedoEntries(stack, pos);
  if (stack.size() < static_cast<std::size_t>(CFBDProgram::kUndoCapacity)) {
    AppendEntry(stack, top, pos, T(current));
    return;
  }
  T recycled = std::move(stack.front());
  stack.pop_front();
  recycled = current;
  AppendEntry(stack, top, pos, std::move(recycled));
}

/// The entry a position names after a step; none outside the stack.
template <class T>
const T* EntryAt(const std::deque<T>& stack, int pos) noexcept {
  return pos >= 0 && pos < static_cast<int>(stack.size()) ? &stack[static_cast<std::size_t>(pos)] : nullptr;
}

int NameNumber(const std::string& name) noexcept {
  const std::string_view tail = name.size() > 2 ? std::string_view(name).substr(name.size() - 2) : name;
  return static_cast<int>(HexStringValue(tail));
}

bool IsHighSpeedCounterMode(int mode) noexcept { return mode == 6 || mode == 7 || mode == 9 || mode == 10; }

}  // namespace

// ---- Undo history -------------------------------------------------------------------

void CFBDProgram::RecordUndoEntry() {
  AppendCopy(m_aPinUndo, m_nPinUndoTop, m_nPinUndoPos, m_Pins);
  AppendEntry(m_aBlockUndo, m_nBlockUndoTop, m_nBlockUndoPos, m_Blocks.Clone());
  AppendEntry(m_aNoteUndo, m_nNoteUndoTop, m_nNoteUndoPos, CFBDNoteList(m_Notes));
  AppendCopy(m_aWireUndo, m_nWireUndoTop, m_nWireUndoPos, m_Wires);
  int rowsPos = m_nSettingUndoPos;
  AppendEntry(m_aRowsUndo, m_nSettingUndoTop, rowsPos, int{m_nPageRows});
  int tablesPos = m_nSettingUndoPos;
  AppendEntry(m_aTablesUndo, m_nSettingUndoTop, tablesPos, TakeEditedTables());
  AppendEntry(m_aColumnsUndo, m_nSettingUndoTop, m_nSettingUndoPos, int{m_nPageColumns});
}

CFBDProgram::EditedTables CFBDProgram::TakeEditedTables() const noexcept {
  return EditedTables{m_anAnalogGain, m_anAnalogOffset, m_anAnalogSign, m_afVValue,
                      m_afSimAnalog,  m_anSysDrValues,  m_anSimHsInput};
}

void CFBDProgram::PutEditedTables(const EditedTables& tables) noexcept {
  m_anAnalogGain = tables.anGain;
  m_anAnalogOffset = tables.anOffset;
  m_anAnalogSign = tables.anSign;
  m_afVValue = tables.afVValue;
  m_afSimAnalog = tables.afAnalog;
  m_anSysDrValues = tables.anSysDrValues;
  m_anSimHsInput = tables.anHsPreset;
}

void CFBDProgram::StoreAnalogSetting(int channel, int typedGain, bool minus, int magnitude) noexcept {
  if (channel < 1 || channel > kAnalogChannels) return;
  const int gain = AnalogSetting::KeptGain(typedGain);
  const auto u = static_cast<std::size_t>(channel - 1);
  const int offset = minus ? -magnitude : magnitude;
  const int sign = minus ? 0 : 1;
  if (m_anAnalogGain[u] == gain && m_anAnalogOffset[u] == offset && m_anAnalogSign[u] == sign) return;
  const auto store = [u, gain, offset, sign](auto& gains, auto& offsets, auto& signs) {
    gains[u] = gain;
    offsets[u] = offset;
    signs[u] = sign;
  };
  // Every entry takes the setting, as the program would have had it then.
  for (EditedTables& entry : m_aTablesUndo) store(entry.anGain, entry.anOffset, entry.anSign);
  store(m_anAnalogGain, m_anAnalogOffset, m_anAnalogSign);
}

void CFBDProgram::KeepRunInputsInHistory() noexcept {
  for (EditedTables& entry : m_aTablesUndo) {
    entry.afAnalog = m_afSimAnalog;
    entry.anHsPreset = m_anSimHsInput;
  }
}

void CFBDProgram::PushUndo() {
  RecordUndoEntry();
  if (m_onCapacity) m_onCapacity(std::to_string(kFunctionBlockCapacity - CountFunctionBlocks()));
}

void CFBDProgram::ResetUndoHistory() {
  m_aPinUndo.clear();
  m_aBlockUndo.clear();
  m_aNoteUndo.clear();
  m_aWireUndo.clear();
  m_aRowsUndo.clear();
  m_aColumnsUndo.clear();
  m_aTablesUndo.clear();
  m_nPinUndoPos = m_nBlockUndoPos = m_nNoteUndoPos = m_nWireUndoPos = m_nSettingUndoPos = 0;
  RecordUndoEntry();
}

bool CFBDProgram::CanUndo() const noexcept {
  return m_nBlockUndoPos > 0 && EntryAt(m_aBlockUndo, m_nBlockUndoPos - 1) != nullptr;
}

bool CFBDProgram::CanRedo() const noexcept {
  return m_nBlockUndoPos < m_nBlockUndoTop && EntryAt(m_aBlockUndo, m_nBlockUndoPos + 1) != nullptr;
}

bool CFBDProgram::Undo() { return CanUndo() && StepUndo(-1); }

bool CFBDProgram::Redo() { return CanRedo() && StepUndo(1); }

bool CFBDProgram::StepUndo(int step) {
  const CPinList* pins = EntryAt(m_aPinUndo, m_nPinUndoPos + step);
  const CItemList* blocks = EntryAt(m_aBlockUndo, m_nBlockUndoPos + step);
  const CFBDNoteList* notes = EntryAt(m_aNoteUndo, m_nNoteUndoPos + step);
  const CWireList* wires = EntryAt(m_aWireUndo, m_nWireUndoPos + step);
  const int* rows = EntryAt(m_aRowsUndo, m_nSettingUndoPos + step);
  const int* columns = EntryAt(m_aColumnsUndo, m_nSettingUndoPos + step);
  const EditedTables* tables = EntryAt(m_aTablesUndo, m_nSettingUndoPos + step);
  // Stacks out of step (their members are public) restore nothing rather than half.
  if (!pins || !blocks || !notes || !wires || !rows || !columns || !tables) return false;
  m_nPinUndoPos += step;
  m_nBlockUndoPos += step;
  m_nNoteUndoPos += step;
  m_nWireUndoPos += step;
  m_nSettingUndoPos += step;
  // The panel's block pointer would dangle once the blocks are replaced.
  m_pPanelBlock = nullptr;
  m_Blocks = blocks->Clone();
  RebuildNumberPools();
  m_Notes = *notes;
  m_Wires = *wires;
  m_Pins = *pins;
  m_nPageRows = *rows;
  m_nPageColumns = *columns;
  PutEditedTables(*tables);
  return true;
}

// ---- Number pools ---------------------------------------------------------------------

namespace {

/// The word a function block keeps its pool number in (a timer its first); none
/// for a block numbered by its name or without a number.
const int* NumberWordOf(const CItemBase& block) noexcept {
  if (const auto* timer = dynamic_cast<const CTimer*>(&block)) return &timer->m_nTimerNo;
  if (const auto* counter = dynamic_cast<const CCounter*>(&block)) return &counter->m_nCounterNo;
  if (const auto* rtc = dynamic_cast<const CRTC*>(&block)) return &rtc->m_nRtcNo;
  if (const auto* compare = dynamic_cast<const CAnalogCompare*>(&block)) return &compare->m_nCompareNo;
  if (const auto* dr = dynamic_cast<const CDR*>(&block)) return &dr->m_nRegister;
  if (const auto* as = dynamic_cast<const CAS*>(&block)) return &as->m_nNumber;
  if (const auto* md = dynamic_cast<const CMD*>(&block)) return &md->m_nNumber;
  if (const auto* pid = dynamic_cast<const CPID*>(&block)) return &pid->m_nNumber;
  if (const auto* mx = dynamic_cast<const CMX*>(&block)) return &mx->m_nNumber;
  if (const auto* ar = dynamic_cast<const CAR*>(&block)) return &ar->m_nNumber;
  if (const auto* cv = dynamic_cast<const CCV*>(&block)) return &cv->m_nNumber;
  if (const auto* mu = dynamic_cast<const CMU*>(&block)) return &mu->m_nNumber;
  if (const auto* filter = dynamic_cast<const CFilterBlock*>(&block)) return &filter->m_nFilterNo;
  return nullptr;
}

}  // namespace

int CFBDProgram::PoolFamilyOfType(int type) noexcept {
  using T = CSymbolTable;
  switch (type) {
    case 2: return T::kInputs;
    case 3: return T::kAnalogInputs;
    case 4: return T::kFastInputs;
    case 5: return T::kOutputs;
    case 6: return T::kX;
    case 7: return T::kY;
    case 8: return T::kMarkers;
    case 9: return T::kNMarkers;
    case 10: return T::kH;
    case 11: return T::kPwm;
    case 12: return T::kShift;
    case 13: return T::kL;
    case 20: return T::kTimers;
    case 21: return T::kCounters;
    case 22: return T::kRtc;
    case 23: return T::kComparators;
    case 32: return T::kZ;
    case 33: return T::kV;
    case 37: return T::kAt;
    case 38: return T::kAq;
    case 39: return T::kDr;
    case 50: return T::kAs;
    case 51: return T::kMd;
    case 52: return T::kPid;
    case 53: return T::kMx;
    case 54: return T::kAr;
    case 57: return T::kMu;
    case 59: return T::kF;
    case 60: return T::kJ;
    case 61: return T::kK;
    case 62: return T::kNi;
    case 63: return T::kNq;
    case 64: return T::kLg;
    case 65: return T::kMv;
    case 66: return T::kCv;
    default: return -1;
  }
}

int CFBDProgram::PoolNumberOf(const CItemBase& block) noexcept {
  if (const int* word = NumberWordOf(block)) return *word;
  return PoolFamilyOfType(block.m_nType) >= 0 ? NameNumber(block.m_strName) : 0;
}

bool CFBDProgram::SetPoolNumber(CItemBase& block, int number) noexcept {
  // The word belongs to the block; only its reading is shared.
  int* word = const_cast<int*>(NumberWordOf(block));
  if (word == nullptr) return false;
  *word = number;
  return true;
}

int CFBDProgram::SecondPoolNumberOf(const CItemBase& block) noexcept {
  const auto* timer = dynamic_cast<const CTimer*>(&block);
  return timer != nullptr && timer->m_nMode == 6 ? timer->m_nTimerNo2 : 0;
}

int CFBDProgram::HighSpeedUnits(const CItemBase& block) noexcept {
  const auto* counter = dynamic_cast<const CCounter*>(&block);
  if (counter == nullptr || !IsHighSpeedCounterMode(counter->m_nMode)) return 0;
  return counter->m_nMode == kABPhaseCounterMode ? 2 : 1;  // A/B phase counting takes both 1 kHz inputs
}

bool CFBDProgram::IsPairedPwm(const CItemBase& block) noexcept {
  const auto* pwm = dynamic_cast<const CPWM*>(&block);
  return pwm != nullptr && pwm->m_nMode >= 3 && pwm->m_nMode <= 5;
}

void CFBDProgram::ResetNumberPools() {
  const CModelType model = m_pCurrentModelType ? *m_pCurrentModelType : CModelType{};
  const CSymbolTable::Counts counts = CSymbolTable::CountsOf(model);
  if (!m_pSymbolTable || !m_pSymbolTable->HasCounts(counts)) {
    m_pSymbolTable = std::make_unique<CSymbolTable>(counts);
  }
  m_pSymbolTable->ResetPools();
}

CFBDProgram& CFBDProgram::RebuildNumberPools() {
  ResetNumberPools();
  m_nHighSpeedCounters = 0;
  CSymbolTable& table = *m_pSymbolTable;
  bool pairedPwm = false;
  for (const auto& item : m_Blocks.m_aItems) {
    const int family = PoolFamilyOfType(item->m_nType);
    if (family < 0) continue;
    table.Take(family, PoolNumberOf(*item));
    if (const auto* timer = dynamic_cast<const CTimer*>(item.get()); timer && timer->m_nMode == 6) {
      table.Take(family, timer->m_nTimerNo2);  // the second timer of the pair
    }
    pairedPwm = pairedPwm || IsPairedPwm(*item);
    m_nHighSpeedCounters += HighSpeedUnits(*item);
  }
  // The paired PWM modes drive both outputs: no PWM place is left, though the
  // other number stays unmarked, so that the block may still move to it.
  while (pairedPwm && table.FreeCount(CSymbolTable::kPwm) > 0) table.Take(CSymbolTable::kPwm, 0);
  // One measure for the editor, the paste and the rebuild.
  m_nFunctionBlockCount = CountFunctionBlocks();
  m_nMemoryUse = GetMemoryUse();
  return *this;
}

}  // namespace qm
