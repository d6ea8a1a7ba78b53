/*
 * Holds one position for a simulated high-speed input and mirrors it into the program. Open binds
 * the program and a block index; each control then clamps its new position and passes it on
 * through Write. The block is looked up by index on every use, so a block that is gone or of
 * another class is skipped.
 */
#include "FbdAnalogValueModel.h"

#include <core/model/CFBDProgram.h>
#include <core/model/CHSInput.h>

#include <algorithm>
#include <cstdlib>

namespace qm {

bool FbdAnalogValueModel::Open(CFBDProgram& program, int index) {
  const auto* fast = dynamic_cast<const CHSInput*>(program.m_Blocks.At(index));
  if (fast == nullptr) return false;
  m_pProgram = &program;
  m_nBlock = index;
  m_nPosition = std::clamp(fast->m_nSetValue, 0, kMaximum);
  return true;
}

void FbdAnalogValueModel::Reload() {
  if (m_pProgram == nullptr) return;
  if (const auto* fast = dynamic_cast<const CHSInput*>(m_pProgram->m_Blocks.At(m_nBlock))) {
    m_nPosition = std::clamp(fast->m_nSetValue, 0, kMaximum);
  }
}

std::string FbdAnalogValueModel::EditText() const { return std::to_string(m_nPosition); }

void FbdAnalogValueModel::MoveTo(int position) {
  m_nPosition = std::clamp(position, 0, kMaximum);
  Write();
}

std::string FbdAnalogValueModel::EditChanged(std::string_view text) {
  std::string shown(text);
  // The C library's reading, as the edit's own: no number gives 0.
  double value = std::strtod(shown.c_str(), nullptr);
  // The text "1234" is cut to "123" and gives 123, while "1000" is not above the maximum and stays
  // whole.
  if (value > kMaximum) {
    shown = shown.substr(0, 3);
    value = std::strtod(shown.c_str(), nullptr);
  }
  m_nPosition = std::clamp(static_cast<int>(value), 0, kMaximum);
  Write();
  return shown;
}

void FbdAnalogValueModel::Write() {
  if (m_pProgram == nullptr) return;
  auto* fast = dynamic_cast<CHSInput*>(m_pProgram->m_Blocks.At(m_nBlock));
  if (fast == nullptr) return;
  fast->m_nSetValue = m_nPosition;
  // HS-I01 and HS-I02: the number in the name's last two hex digits.
  const int number = CFBDProgram::OperandNumber(fast->m_strName);
  auto& values = m_pProgram->m_anSimHsInput;
  // Numbers start at 1 and entries at 0: number 2 sets entry 1.
  if (number >= 1 && number <= static_cast<int>(values.size())) values[static_cast<std::size_t>(number - 1)] = m_nPosition;
}

}  // namespace qm
