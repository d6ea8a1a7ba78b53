#ifndef QM_CORE_LADDER_ARPAGEMODEL_H
#define QM_CORE_LADDER_ARPAGEMODEL_H

#include "OperandRowsPage.h"

#include <string>
#include <string_view>
#include <vector>

namespace qm {

/**
 * @brief The ramp page (AR): seven five-digit operands whose labels, bounds
 *        and defaults follow the record's mode (1 ramp, 2 multi-speed
 *        output), the two inputs (Sel/St or Sel1/Sel2, 'L' 'o' for Low) and
 *        the error coil.
 *
 * Row 6 (index kSixth) is the gain in hundredths ("##.##") in mode 1 and Ta
 * in tenths of a second ("####.#") in mode 2; row 7 exists in mode 1 only.
 * A change of mode writes that mode's defaults over the seven operands and
 * keeps the inputs and the error coil. A mode nibble other than 1 and 2 keeps
 * the mode 1 rows and the mode 2 bounds, as the relay reads it.
 */
class ArPageModel final : public OperandRowsPage {
public:
  static constexpr int kRows = 7;
  static constexpr int kSixth = 5;
  static constexpr int kInputs = 2;

  ArPageModel(const InstructionPageInfo& info, const CLADProgram& program);

  /// The sixth live value, kept in hundredths by the simulator and the
  /// monitor, as "dd.dd" (the gain) or "dddd.d" (Ta), the sign once.
  static std::string SixthLiveText(int hundredths, bool gain);

  // Mode
  /// The mode list's entry (mode - 1); -1 for a mode nibble it lacks.
  int ModeSelection() const noexcept;
  /// Writes the mode and its defaults; the mode shown changes nothing.
  void ChooseMode(int entry);
  /// String number of the function line; 0 for another mode.
  int ModeTextId() const noexcept;

  // Rows
  int RowCount() const noexcept override;
  std::string Label(int row) const;
  /// The bounds shown beside a row ("(-10000~20000)"); a line break splits
  /// the first and the sixth.
  std::string RangeText(int row) const override;
  /// Row 6 takes "##.##" (gain) or "####.#" (Ta) by the mode.
  std::string_view ValueMask(int row) const noexcept override;
  HexNumberField::Edit EditValue(int row, std::string_view previous, std::string_view text) override;
  /// Row 6 while running: the gain "dd.dd" or Ta "dddd.d" with one sign;
  /// the others as the operand pages show them.
  std::string LiveText(int row) const override;

  // Inputs: 0 is Sel (Sel1), 1 is St (Sel2)
  std::string InputCaption(int input) const;
  std::vector<std::string> InputEntries() const;
  int InputSelection(int input) const noexcept;
  std::string InputNumberText(int input) const;
  void ChooseInput(int input, int entry);
  HexNumberField::Edit EditInputNumber(int input, std::string_view previous, std::string_view text, int caret);

  // Error coil: the number within the marker's range by capacity.
  HexNumberField::Edit EditErrorNumber(std::string_view previous, std::string_view text, int caret) override;

protected:
  std::string ValueText(int row, const PresetBytes& bytes) const override;
  /// The bounds shown beside the row.
  ValueBounds Bounds(int row) const override;
  /// Row 6 reads the caret: a 1 typed over the gain's tens digit gives 10.00,
  /// which comes back as a text to show (not accepted as typed).
  HexNumberField::Edit TypeValueAt(int row, std::string_view previous, std::string_view text, int caret) override;

private:
  bool ModeOne() const noexcept { return ShownMode() == 1; }
  HexNumberField::Edit EditGain(std::string_view text, int caret);
  HexNumberField::Edit EditTa(std::string_view text);
  static int InputByte(int input) noexcept { return 24 + 2 * input; }
};

}  // namespace qm

#endif
