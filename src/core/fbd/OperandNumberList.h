#ifndef QM_CORE_FBD_OPERANDNUMBERLIST_H
#define QM_CORE_FBD_OPERANDNUMBERLIST_H

#include <string>
#include <vector>

namespace qm {

class CSymbolTable;

/**
 * @brief The number list of a block numbered by its name (I03, H04, L02): the
 *        names of its family that no block uses, plus the block's own, in
 *        position order.
 *
 * Positions, not numbers: on a model with eight inputs and analog inputs the
 * seventh input is I09. The list never reaches past the positions the symbol
 * table holds nor past the model's count (the Z table and the model's Z count
 * may differ). Every dialog with a number list (operands, HMI, link, and the
 * LG, MV and PWM dialogs) builds it here.
 */
class OperandNumberList final {
public:
  /// The list of `family` for a block named `own`; modelCount is the model's
  /// count of the family.
  OperandNumberList(const CSymbolTable* table, int family, int modelCount, std::string own);

  /// The names offered, in position order.
  const std::vector<std::string>& Names() const noexcept { return m_names; }
  bool IsEmpty() const noexcept { return m_names.empty(); }
  /// The entry of the block's own name; 0 when the list does not hold it.
  int OwnEntry() const noexcept;
  /// The positions the list may look at: the model's count within the table.
  int Span() const noexcept { return m_nSpan; }

  /// The position of a name in its family's name list within the model's count;
  /// 0 when absent (as the dialogs count it).
  static int FindNameIndex(const CSymbolTable* table, int family, int modelCount, const std::string& name) noexcept;

private:
  std::vector<std::string> m_names;
  std::string m_strOwn;
  int m_nSpan = 0;
};

}  // namespace qm

#endif
