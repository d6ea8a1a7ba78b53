#include "InstructionPageModel.h"

#include "ShiftPageModel.h"

#include <core/model/CLADProgram.h>
#include <core/model/ElementTypes.h>
#include <core/model/LadOperandNotes.h>

#include <algorithm>

namespace qm {

InstructionPageModel::InstructionPageModel(const InstructionPageInfo& info, const CLADProgram& program)
    : m_info(info), m_program(program) {}

InstructionPageModel::~InstructionPageModel() = default;

int InstructionPageModel::EntryCount() const noexcept { return NumberEntries(m_info, m_program); }

bool InstructionPageModel::IsReadOnly() const noexcept {
  return m_program.m_bSimulating != 0 || m_program.m_bMonitoring.load() != 0;
}

void InstructionPageModel::LoadTable(std::span<const std::uint8_t> table) {
  m_Table.assign(table.begin(), table.end());
  m_Backup = m_Table;
}

void InstructionPageModel::ShowElement(int index) {
  m_nIndex = std::clamp(index, 0, std::max(EntryCount() - 1, 0));
  m_strSymbol = LadOperandNotes::GetOperandNote(m_program, m_info.type, m_nIndex);
}

void InstructionPageModel::ChooseNumber(int entry) {
  if (HasTable()) m_Table = m_Backup;
  ShowElement(entry);
}

NumberListTyping::Outcome InstructionPageModel::TypeKey(int key, bool listDropped) {
  if (m_info.typingLimit <= 0) return {};
  const NumberListTyping::Outcome outcome = m_typing.OnKey(key, listDropped, m_info.typingLimit, EntryCount());
  if (outcome.consumed) ChooseNumber(outcome.entry);
  return outcome;
}

std::uint8_t InstructionPageModel::RecordByte(int i) const noexcept {
  if (!HasTable() || m_nIndex < 0) return 0;
  const std::size_t at = static_cast<std::size_t>(m_info.recordBytes) * static_cast<std::size_t>(m_nIndex) +
                         static_cast<std::size_t>(i);
  return i >= 0 && at < m_Table.size() ? m_Table[at] : 0;
}

int InstructionPageModel::ShownMode() const noexcept { return RecordByte(2) >> 4; }

std::unique_ptr<InstructionPageModel> MakeInstructionPage(int type, const CLADProgram& program) {
  const InstructionPageInfo* info = FindInstructionPage(type);
  if (info == nullptr) return nullptr;
  if (type == ElemType::S) return std::make_unique<ShiftPageModel>(*info, program);
  return std::make_unique<InstructionPageModel>(*info, program);
}

}  // namespace qm
