#ifndef QM_CORE_FBD_PWMDIALOGMODEL_H
#define QM_CORE_FBD_PWMDIALOGMODEL_H

#include "OperandDialogModel.h"
#include "PinScript.h"

#include <core/model/CPWM.h>
#include <core/ui/PresetRowModel.h>

#include <array>
#include <optional>
#include <span>

namespace qm {

/**
 * @brief The PWM dialog: the PWM number list, the mode list (the paired modes
 *        3 to 5 only for P01 of a QM3-family program while the other PWM is
 *        free), the output, and the table of eight rows of period T and width
 *        t (pulse modes: PN and PF in row 0), each a constant or an operand
 *        reference, edited one row at a time on two operand-reference rows.
 *
 * A change of mode starts the table afresh; a change of row stores the one
 * shown. OK refuses T outside 1..32767, t above 32767 or T not above t (62231,
 * the row shown and its field focused) and PN above 32767 or PF outside
 * 1..1000 (62379). The PWM free count follows the blocks at commit only, and
 * a mode-1/4-pin change adds or drops inputs 2 to 4 by a pin script.
 */
class PwmDialogModel final : public OperandDialogModel, public PresetRowModel {
public:
  // Types
  /// The two operand rows: T (or PN) and t (or PF).
  enum Operand { kPeriod = 0, kWidth = 1 };
  struct RowFields {
    int kind = -1;
    int reference = -1;
    int value = -1;
  };
  /// The working copy of the block's table.
  struct Table {
    std::array<int, 8> period{};
    std::array<int, 8> width{};
    std::array<int, 8> periodSource{};
    std::array<int, 8> widthSource{};
  };

  // Static methods
  /// Whether a mode is a pulse mode (2, 4, 5), with PN and PF in row 0.
  static bool IsPulseMode(int mode) noexcept { return CPWM::IsPulseTrainMode(mode); }
  /// The pin steps of a change of mode (between 4 and 1 pins).
  static std::span<const PinStep> PinChanges(int from, int to) noexcept;
  /// The source code of an operand kind (0 N, 2 V ... 6 B) and back.
  static int SourceOfKind(int kind) noexcept { return kind <= 0 ? 0 : kind + 1; }
  static int KindOfSource(int source) noexcept { return source >= 2 && source <= 6 ? source - 1 : 0; }
  /// The first refusal of OK on a table, with the row it is about.
  static std::optional<std::pair<BlockDialogRefusal, int>> CheckTable(const Table& table, bool pulse);
  static constexpr int kTableError = 62231;
  static constexpr int kPulseError = 62379;

  // Fields
  int ModeField() const noexcept { return m_nMode; }
  int OutputField() const noexcept { return m_nOutput; }
  int RowField() const noexcept { return m_nRow; }
  const RowFields& FieldsOf(int operand) const noexcept { return m_rows[static_cast<std::size_t>(operand)]; }
  int Mode() const noexcept;
  /// The table row shown (row 0 in the pulse modes).
  int ShownRow() const noexcept;
  /// The table with the row shown stored into it.
  Table Stored() const;

  // BlockDialogModel
  bool Accept(int field, const std::string& text) const override;
  bool Changed(int field) override;
  std::optional<BlockDialogRefusal> Check() const override;

  // The rows as the operand-reference row widget edits them
  PresetRowView Row(int row) const override;
  int ItemCount() const noexcept override;
  std::string ItemName(int item) const override;
  void ChooseItem(int row, int item) override;
  bool HintsShown() const noexcept override { return false; }
  HexNumberField::Edit EditValueAt(int row, std::string_view previous, std::string_view text, int caret) override;
  HexNumberField::Edit EditSource(int row, std::string_view previous, std::string_view text, int caret) override;

protected:
  void LoadExtras(const CItemBase& block, const CFBDProgram& program) override;
  bool ChoiceChanged() override;
  void StoreExtras(BlockChange& change) const override;

private:
  /// The operand row of a field; -1 when none.
  int OperandOfField(int field) const noexcept;
  int KindOf(int operand) const noexcept;
  /// Stores the row shown into the working table.
  void StoreRow();
  /// Shows row `row` of the working table.
  void ShowRow(int row);
  /// The mode list by the number and the PWM free count.
  void FillModeList();
  /// A new mode starts the table afresh.
  void ResetTable(int mode);
  void ShowLabels();
  /// A refusal shows its row (the one change OK makes to the fields).
  void ShowRefusedRow(int row);

  int m_nMode = -1;
  int m_nOutput = -1;
  int m_nRow = -1;
  std::array<RowFields, 2> m_rows{};
  Table m_table;
  int m_nShownRow = 0;
  int m_nShownMode = 1;
  int m_nStartMode = 1;
  int m_nFree = 0;
  bool m_bQm3 = true;
  std::string m_strShownName;  ///< the number the fields were filled for
};

}  // namespace qm

#endif
