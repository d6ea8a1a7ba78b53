/*
 * Turns a click on an operand button into a state change of the active program. Click maps the
 * button to a slot in the program's element states, then picks a path: analog-capable inputs go to
 * ClickAnalogCapable, other operands of a monitored program go through Force, and otherwise the
 * slot is inverted directly. Force asks the target to set the operand and changes the stored state
 * after it accepts. The group numbers decide which markers the sixteen M and N buttons stand for.
 */
#include "InputStatusToolModel.h"

#include "AnalogInputToolModel.h"
#include "SimToolScale.h"
#include "SimToolTarget.h"

#include <core/device/CDeviceProtocol.h>
#include <core/model/CProgramBase.h>

#include <algorithm>

namespace qm {

namespace {
constexpr int kAnalogFirst = 8;  ///< I09
constexpr int kFbdKind = 1;      ///< CProgramBase::m_nProgramKind of an FBD program

template <class Array>
int* At(Array& array, int index) noexcept {
  return index >= 0 && index < static_cast<int>(array.size()) ? &array[static_cast<std::size_t>(index)] : nullptr;
}
}  // namespace

int InputStatusToolModel::GroupCount(const CProgramBase& program) noexcept {
  return program.IsQM3Family() ? kGroups : kGroups / 2;
}

int InputStatusToolModel::MarkerOfButton(Row row, int column) const noexcept {
  if (column < 0 || column > 15) return 0;
  // Group 2, column 3 is marker 16 x 2 + 3 = 35.
  return 16 * Group(row) + column;
}

bool InputStatusToolModel::InputEnabled(int modelCode, int input) noexcept {
  if (input < 0 || input >= kInputs) return false;
  if ((modelCode & 0x10) != 0 || input < 6) return true;
  const bool analogPair = input == 8 || input == 9;
  if ((modelCode & 0x08) == 0) return analogPair;
  return analogPair && (modelCode & 0x40) != 0;
}

int InputStatusToolModel::PlainInputs(int modelCode) noexcept {
  // The later tests override this first value: 0x4A gives 8 here and ends at 10, 0x0A gives 8 and
  // ends at 6, and 0x10 stays at 8.
  int d = (modelCode & 0x10) != 0 || (modelCode & 0x48) != 0 ? 8 : 6;
  const int low = modelCode & 0x7F;
  if (low == 0x08 || low == 0x0A || low == 0x0B) d = 6;
  if (low == 0x48 || low == 0x4A) d = 10;
  return d;
}

int InputStatusToolModel::OperandState(Row row, int index) const {
  CProgramBase* p = Program();
  // Marker numbers start at 1 and slots at 0; marker 0 becomes -1, finds no slot and reads as 0.
  const int* slot = p != nullptr ? Slot(*p, row, row == Row::M || row == Row::N ? index - 1 : index) : nullptr;
  return slot != nullptr ? *slot : 0;
}

void InputStatusToolModel::SetGroup(Row row, int group) noexcept {
  const int g = std::clamp(group, 0, kGroups - 1);
  if (row == Row::N) {
    m_nGroup = g;
  } else if (row == Row::M) {
    m_mGroup = g;
  }
}

void InputStatusToolModel::FitGroups(int groups) noexcept {
  // With four groups offered, a chosen group 6 becomes 3.
  const int last = std::clamp(groups, 1, kGroups) - 1;
  m_mGroup = std::min(m_mGroup, last);
  m_nGroup = std::min(m_nGroup, last);
}

int* InputStatusToolModel::Slot(CProgramBase& program, Row row, int index) noexcept {
  ElementStates& s = program.m_elemStates;
  switch (row) {
    case Row::I: return At(s.anI, index);
    case Row::X: return At(s.anX, index);
    case Row::Z: return At(s.anZ, index);
    case Row::M: return At(s.anM, index);
    case Row::N: return At(s.anN, index);
  }
  return nullptr;
}

std::string InputStatusToolModel::OperandName(Row row, int index) {
  static constexpr char kLetters[] = {'I', 'X', 'Z', 'M', 'N'};
  // The number is written as two hex digits: index 34 of M is 35 = 0x23, named M23.
  const int number = index + 1;
  return {kLetters[static_cast<int>(row)], CDeviceProtocol::HexDigitChar((number >> 4) & 0xF),
          CDeviceProtocol::HexDigitChar(number & 0xF)};
}

InputStatusToolModel::ClickResult InputStatusToolModel::Click(Row row, int index) {
  CProgramBase* p = Program();
  if (p == nullptr) return ClickResult::Ignored;
  const bool marker = row == Row::M || row == Row::N;
  // Markers are counted from 1 in their group; M00 and N00 do not exist.
  const int slotIndex = marker ? MarkerOfButton(row, index) - 1 : index;
  if (Slot(*p, row, slotIndex) == nullptr) return ClickResult::Ignored;
  const int code = p->m_nModelCode;
  const int low = code & 0x7F;
  // PlainInputs gives 10 for these codes, so inputs 6 and 7 would pass as plain ones although
  // InputEnabled turns them off.
  if (row == Row::I && (low == 0x48 || low == 0x4A) && (index == 6 || index == 7)) return ClickResult::Ignored;

  const bool simulating = p->m_bSimulating != 0;
  const bool monitoring = p->m_bMonitoring != 0;
  ClickResult result = ClickResult::Ignored;
  if (row == Row::I && index >= kAnalogFirst && index >= PlainInputs(code)) {
    // A monitored FBD relay takes these inputs forced as well; a ladder
    // relay's are the simulator's only.
    const bool fbd = p->m_nProgramKind == kFbdKind;
    if (simulating || (monitoring && fbd)) result = ClickAnalogCapable(*p, index, monitoring);
  } else if (monitoring) {
    result = Force(*p, row, slotIndex);
  } else if (simulating || marker) {
    // Markers can be inverted with neither a simulation nor monitoring running; inputs need the
    // simulation.
    int& state = *Slot(*p, row, slotIndex);
    state = state != 0 ? 0 : 1;
    result = ClickResult::Changed;
  }
  if (result == ClickResult::Changed) NotifyStatesChanged();
  NotifyChanged();
  return result;
}

InputStatusToolModel::ClickResult InputStatusToolModel::ClickAnalogCapable(CProgramBase& p, int input, bool force) {
  const int code = p.m_nModelCode;
  if ((code & 0x10) == 0 && (input >= 10 || (code & 0x08) != 0)) return ClickResult::Ignored;
  int& state = p.m_elemStates.anI[static_cast<std::size_t>(input)];
  // Force has already stored the inverted state, so the toggle in the other branch must not run as
  // well.
  if (force) {
    // The relay takes the new state first; refused, nothing changes here either.
    if (const ClickResult forced = Force(p, Row::I, input); forced != ClickResult::Changed) return forced;
  } else {
    state = state != 0 ? 0 : 1;
  }
  // Codes with both bits, such as 0x18, change the state alone; 0x10 goes on to set the voltage.
  if ((code & 0x18) == 0x18) return ClickResult::Changed;
  const int channel = input - kAnalogFirst;
  // Written here because m_analogTool may be null; when a tool is set, Drive also writes the
  // voltage, the state and the raw count.
  p.m_afSimAnalog[static_cast<std::size_t>(channel)] = state != 0 ? SimToolScale::kOnVolts : SimToolScale::kOffVolts;
  if (m_analogTool != nullptr) m_analogTool->Drive(channel, state != 0);
  return ClickResult::Changed;
}

InputStatusToolModel::ClickResult InputStatusToolModel::Force(CProgramBase& p, Row row, int index) {
  Target()->AwaitMonitorStates();
  // Read after the wait, because the wanted state is the inverse of what is stored at this moment.
  // Click has checked that the slot exists.
  int& state = *Slot(p, row, index);
  const int wanted = state != 0 ? 0 : 1;
  // The relay keeps its own state when it refuses the force; so does the tool.
  if (!Target()->ForceOperand(OperandName(row, index), wanted != 0)) return ClickResult::ForceFailed;
  state = wanted;
  return ClickResult::Changed;
}

}  // namespace qm
