/*
 * Keeps the state of a hint that offers an analog input in one of three forms and turns the
 * selection into an operand. Arm resets it with no form chosen; a Choose method then sets the form
 * and passes through ChooseRegister, which bounds the index that Operand reads.
 */
#include "AnalogRangeHintModel.h"

#include <core/model/MessageText.h>

#include <algorithm>

namespace qm {

namespace {

constexpr int kTwelveBitRegisters = 0xE8;
constexpr int kCurrentRegisters = 0xE4;
constexpr int kChannels = 4;
constexpr int kAnalogInputs = 8;
/// The current inputs are A05..A08.
constexpr int kFirstCurrentInput = 5;

std::string Label(int number) {
  return FormatMessageText("--A%.2X", {static_cast<long long>(number)});
}

}  // namespace

void AnalogRangeHintModel::Arm(int slot) {
  m_nChoice = 0;
  m_nIndex = 0;
  m_nOwnerSlot = slot;
  FillEntries(kTwelveBitRegisters, kTwelveBitRegisters + kAnalogInputs - 1);
  m_strLabel = Label(m_nIndex + 1);
  m_bListEnabled = false;
  m_bShown = 1;
}

// Keeps the current index, so index 2 gives operand A with number 3.
void AnalogRangeHintModel::ChooseTenBit() {
  m_bListEnabled = false;
  m_nChoice = 1;
  Notify();
  ChooseRegister(m_nIndex);
}

void AnalogRangeHintModel::ChooseTwelveBit() {
  m_bListEnabled = true;
  FillEntries(kTwelveBitRegisters, kTwelveBitRegisters + kAnalogInputs - 1);
  m_nChoice = 2;
  Notify();
  // The refilled list starts again at its first entry.
  ChooseRegister(0);
}

void AnalogRangeHintModel::ChooseCurrent() {
  m_bListEnabled = true;
  FillEntries(kCurrentRegisters, kCurrentRegisters + kChannels - 1);
  m_nChoice = 3;
  m_nIndex = 0;
  Notify();
  ChooseRegister(0);
}

void AnalogRangeHintModel::ChooseRegister(int index) {
  // The inner max keeps the upper bound at 0 for an empty list, as clamp needs bounds in order.
  m_nIndex = std::clamp(index, 0, std::max(static_cast<int>(m_entries.size()) - 1, 0));
  Notify();
  if (m_nChoice == 2) m_strLabel = Label(m_nIndex + 1);
  if (m_nChoice == 3) m_strLabel = Label(m_nIndex + kFirstCurrentInput);
}

HintOperand AnalogRangeHintModel::Operand() const {
  switch (m_nChoice) {
    case 1: return {"A", m_nIndex + 1};
    // Index 2 gives register 0xEA here and 0xE6 for the current inputs.
    case 2: return {"DR", kTwelveBitRegisters + m_nIndex};
    case 3: return {"DR", kCurrentRegisters + m_nIndex};
    default: return {};
  }
}

}  // namespace qm
