#ifndef QM_CORE_LADDER_PWMPAGEMODEL_H
#define QM_CORE_LADDER_PWMPAGEMODEL_H

#include "PresetRowsPage.h"

#include <string>
#include <string_view>

namespace qm {

/**
 * @brief The page of the pulse outputs P01 and P02 over their 100-byte
 *        records: the mode and the shown stage (byte 2), eight stages of
 *        period T and width t (or PF and PN of a pulse train in stage 1), the
 *        three stage-select inputs (bytes 51 to 56) and byte 57.
 *
 * Values are constants of five BCD digits or references in the older
 * encoding. Preset row 0 is T (or PF), row 1 t (or PN) of the shown stage.
 */
class PwmPageModel final : public PresetRowsPage {
public:
  static constexpr int kStages = 8;
  static constexpr int kInputs = 3;

  PwmPageModel(const InstructionPageInfo& info, const CLADProgram& program);

  void ShowElement(int index) override;
  /// "PWM" in every edition but DAV.
  int NumberGroupTextId() const noexcept override;

  // Shown state
  /// Modes the mode list offers ("1" upwards).
  int ModeEntries() const noexcept;
  /// The list's selection; -1 for a stored mode the list does not hold. A
  /// list of the one mode "1" always selects it.
  int ModeSelection() const noexcept;
  /// Modes 1 and 3 set stages of T and t; the others a pulse train.
  bool IsPwmLayout() const noexcept { return m_nMode == 1 || m_nMode == 3; }
  int Stage() const noexcept;
  /// The stage-select input of weight 1 (0), 2 (1) or 4 (2).
  int InputSelection(int input) const noexcept;
  std::string InputNumberText(int input) const;
  static std::vector<std::string> InputEntries() { return InputLetterEntries(false); }

  // Live values, while the program is monitored or simulated (empty otherwise)
  /// The stage running (stage layout).
  std::string LiveStageText() const;
  /// The value in use of a row: T and t of the running stage, or PF and PN.
  std::string LiveValueText(int row) const;
  /// The pulses output so far (pulse-train layout).
  std::string LivePulsesText() const;
  /// Milliseconds into the current period, "%.5d" (stage layout), also while
  /// the program is stopped.
  std::string LiveElapsedText() const;

  // Choices
  void ChooseMode(int entry);
  void ChooseStage(int entry);
  void ChooseInput(int input, int entry);
  HexNumberField::Edit EditInputNumber(int input, std::string_view previous, std::string_view text, int caret);

  // Preset rows
  int RowCount() const noexcept override { return 2; }
  HexNumberField::Edit EditValue(int row, std::string_view previous, std::string_view text) override;

  int m_nMode = 1;

protected:
  PresetBytes ReadRow(int row) const override;
  void WriteRow(int row, const PresetBytes& bytes) override;
  std::optional<SourceRef> Reference(int row, const PresetBytes& bytes) const override;
  PresetBytes Encode(SourceRef ref) const override { return PresetSource::EncodeOlder(ref); }
  PresetBytes ConstantDefault(int row) const override;
  std::string ValueText(int row, const PresetBytes& bytes) const override;
  ValueBounds Bounds(int row) const override;

private:
  /// Record byte of a row's first byte in a stage.
  static int RowByte(int row, int stage) noexcept { return 6 * stage - 3 + 3 * row; }
  int ShownStage() const noexcept { return IsPwmLayout() ? Stage() : 1; }
  static int InputByte(int input) noexcept { return 51 + 2 * input; }
  void ResetStage(int stage);
  void WriteRowAt(int at, const PresetBytes& bytes);
};

}  // namespace qm

#endif
