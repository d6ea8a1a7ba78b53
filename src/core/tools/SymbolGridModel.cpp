#include "SymbolGridModel.h"

#include <core/model/CFBDProgram.h>

namespace qm {

void SymbolGridModel::Load(const CFBDProgram* program) {
  m_rows.clear();
  m_nEditRow = -1;
  m_bModified = false;
  m_strStart.clear();
  if (program == nullptr) return;
  for (const auto& block : program->m_Blocks.m_aItems) {
    if (block->m_nType != kSplitPoint) m_rows.push_back({block->m_strName, block->m_strLabel2});
  }
}

bool SymbolGridModel::BeginEdit(int row) {
  if (row < 0 || row >= static_cast<int>(m_rows.size())) return false;
  m_nEditRow = row;
  m_strStart = m_rows[static_cast<std::size_t>(row)].symbol;
  return true;
}

void SymbolGridModel::OnEditChanged(const std::string& text) {
  // Typing the starting text back keeps the mark: the user did edit.
  if (IsEditing() && text != m_strStart) m_bModified = true;
}

bool SymbolGridModel::CommitEdit(const std::string& text) {
  if (!IsEditing()) return false;
  Row& row = m_rows[static_cast<std::size_t>(m_nEditRow)];
  if (text != m_strStart) row.typed = true;
  row.symbol = text;
  m_nEditRow = -1;
  return true;
}

bool SymbolGridModel::Apply(CFBDProgram& program) {
  bool changed = false;
  for (Row& row : m_rows) {
    if (!row.typed) continue;
    row.typed = false;  // written: the diagram's own edits may follow
    for (const auto& block : program.m_Blocks.m_aItems) {
      if (block->m_nType == kSplitPoint || block->m_strName != row.name || block->m_strLabel2 == row.symbol) continue;
      block->SetLabel2(row.symbol);
      changed = true;
    }
  }
  m_nEditRow = -1;
  m_bModified = false;
  m_strStart.clear();
  // One undo step, as every edit of the diagram records.
  if (changed) program.PushUndo();
  return changed;
}

}  // namespace qm
