#ifndef QM_CORE_FBD_REFERENCEDIALOGMODEL_H
#define QM_CORE_FBD_REFERENCEDIALOGMODEL_H

#include "OperandDialogModel.h"

#include <core/ui/PresetRowModel.h>

#include <array>
#include <optional>

namespace qm {

/**
 * @brief The LG and MV dialogs: the number list of the family and one (LG)
 *        or two (MV) operand-reference rows, each a kind list, a reference
 *        field and a constant field (OperandReference).
 *
 * Choosing a kind starts its value afresh (1 for a reference, 0 for N); a
 * typed reference is checked and shown in its kind's form. OK refuses a
 * constant above 32767 with 62449 and focuses it. The rows stay open while
 * the number list is locked. The rows are the model of the operand-reference
 * row widget (no analog hints); their fields are that widget's, not the
 * plain form's.
 */
class ReferenceDialogModel final : public OperandDialogModel, public PresetRowModel {
public:
  /// The three fields of an operand row.
  struct RowFields {
    int kind = -1;
    int reference = -1;
    int value = -1;
  };

  int RowCount() const noexcept { return m_nRows; }
  const RowFields& FieldsOfRow(int row) const noexcept { return m_rows[static_cast<std::size_t>(row)]; }
  /// The kind a row's list shows; 0 when none is chosen.
  int KindOf(int row) const noexcept;
  /// The value a row stores: the reference's or the constant.
  int ValueOf(int row) const noexcept;

  bool Accept(int field, const std::string& text) const override;

  // The rows as the operand-reference row widget edits them
  PresetRowView Row(int row) const override;
  int ItemCount() const noexcept override;
  std::string ItemName(int item) const override;
  void ChooseItem(int row, int item) override;
  bool HintsShown() const noexcept override { return false; }
  HexNumberField::Edit EditValueAt(int row, std::string_view previous, std::string_view text, int caret) override;
  HexNumberField::Edit EditSource(int row, std::string_view previous, std::string_view text, int caret) override;

  bool Changed(int field) override;
  std::optional<BlockDialogRefusal> Check() const override;

protected:
  void LoadExtras(const CItemBase& block, const CFBDProgram& program) override;
  void StoreExtras(BlockChange& change) const override;

private:
  /// The row a field belongs to, and which of its fields; -1 when none.
  int RowOfField(int field) const noexcept;
  /// Shows a row by its kind and value.
  void ShowRow(int row, int value);

  std::array<RowFields, 2> m_rows{};
  int m_nRows = 0;
};

}  // namespace qm

#endif
