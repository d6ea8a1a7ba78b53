/*
 * Keeps the state of a hint that offers one of four AT or AQ channels, either directly or as a
 * data register. Arm fixes the family and resets the choice, the Choose methods select form and
 * channel, and Operand combines the two.
 */
#include "AtUnitHintModel.h"

#include "OperandComboRules.h"

#include <core/model/MessageText.h>

#include <algorithm>

namespace qm {

namespace {

constexpr int kAtRegisters = 0xCA;
constexpr int kAqRegisters = 0xD4;
constexpr int kHintChannels = 4;

std::string Label(const char* family, int number) {
  return FormatMessageText("--%s%.2X", {std::string(family), static_cast<long long>(number)});
}

}  // namespace

void AtUnitHintModel::Arm(int kind, int slot) {
  const UnitHintTexts texts = OperandComboRules::UnitTexts(kind == 2 ? "AQ" : "AT");
  m_nKind = texts.nKind;
  m_strFirstText = texts.texts[0];
  m_strSecondText = texts.texts[1];
  m_nChoice = 0;
  m_nIndex = 0;
  m_nOwnerSlot = slot;
  Init();
  m_bShown = 1;
}

// Reads the kind and the index, so Arm must set both before calling it.
void AtUnitHintModel::Init() {
  const int first = m_nKind == 2 ? kAqRegisters : kAtRegisters;
  FillEntries(first, first + kHintChannels - 1);
  UpdateLabel();
  m_bListEnabled = false;
}

// Channels count from 1, so index 0 of the AT family shows "--AT01".
void AtUnitHintModel::UpdateLabel() { m_strLabel = Label(m_nKind == 2 ? "AQ" : "AT", m_nIndex + 1); }

void AtUnitHintModel::ChooseFirst() {
  m_bListEnabled = false;
  m_nChoice = 1;
  Notify();
  ChooseRegister(m_nIndex);
}

void AtUnitHintModel::ChooseSecond() {
  m_bListEnabled = true;
  m_nChoice = 2;
  m_nIndex = std::max(m_nIndex, 0);
  Notify();
  ChooseRegister(m_nIndex);
}

void AtUnitHintModel::ChooseRegister(int index) {
  m_nIndex = std::clamp(index, 0, kHintChannels - 1);
  Notify();
  UpdateLabel();
}

// For kind 2, index 1 gives AQ 2 or register 0xD5; before a choice the operand is the default one.
HintOperand AtUnitHintModel::Operand() const {
  if (m_nChoice == 1) return {m_nKind == 2 ? "AQ" : "AT", m_nIndex + 1};
  if (m_nChoice == 2) return {"DR", (m_nKind == 2 ? kAqRegisters : kAtRegisters) + m_nIndex};
  return {};
}

}  // namespace qm
