/*
 * Maps the bits of a 16-row output word to "0" and "1" cell texts and back.
 */
#include "TruthTable.h"

namespace qm {

std::string TruthTable::InputCell(int row, int input) {
  return ((row >> (input - 1)) & 1) != 0 ? "1" : "0";
}

std::string TruthTable::OutputCell(int row) const { return ((m_nWord >> row) & 1) != 0 ? "1" : "0"; }

bool TruthTable::IsCellText(const std::string& text) noexcept { return text.empty() || text == "0" || text == "1"; }

bool TruthTable::SetOutput(int row, const std::string& text) noexcept {
  if (row < 0 || row >= kRows || (text != "0" && text != "1")) return false;
  if (text == "1") {
    // Each row owns one bit: "1" in row 3 ORs in 8, leaving the other rows alone.
    m_nWord |= 1 << row;
  } else {
    m_nWord &= ~(1 << row);
  }
  return true;
}

}  // namespace qm
