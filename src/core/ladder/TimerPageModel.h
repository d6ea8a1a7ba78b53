#ifndef QM_CORE_LADDER_TIMERPAGEMODEL_H
#define QM_CORE_LADDER_TIMERPAGEMODEL_H

#include "PresetRowsPage.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

/**
 * @brief The page of the timers T01..T1F over their 10-byte records: mode and
 *        time base (byte 2), the preset as four BCD digits or a reference
 *        (bytes 3, 4 and 7), the reset input (bytes 5, 6) and the pause input
 *        of mode 8 (bytes 8, 9).
 *
 * Mode 7 joins a timer and the next one into a pair: both carry mode 7 and
 * name the second timer in their reset-input bytes. The pair is made and
 * undone as a whole: leaving mode 7 on either timer returns the other to
 * mode 1 with no reset input, so no timer is left half of a pair, and no
 * other choice touches a neighbour. The last timer has no next one and
 * cannot start a pair; a timer whose next one is the first of another pair
 * cannot either. Preset row 0 is the shown timer, row 1 its partner.
 */
class TimerPageModel final : public PresetRowsPage {
public:
  static constexpr int kPairMode = 7;
  static constexpr int kStopwatchMode = 8;
  /// The two input fields of the page.
  enum class Input { Reset, Pause };

  TimerPageModel(const InstructionPageInfo& info, const CLADProgram& program);

  void ShowElement(int index) override;
  int NumberGroupTextId() const noexcept override;

  // Shown state
  int Mode() const noexcept { return ModeOf(m_nIndex); }
  /// Modes the mode list offers ("0".."7", and "8" in the current generation).
  int ModeEntries() const noexcept;
  /// The mode list's selection; -1 for a mode the list does not hold.
  int ModeSelection() const noexcept;
  /// String number of the mode's text.
  static int ModeTextId(int mode) noexcept;
  /// Time base 1..4 of the shown timer (row 0) or its partner (row 1).
  int TimeBase(int row) const noexcept;
  /// Mask and unit of a time base ("##.##" and "SEC" for 1).
  static std::string_view PresetMask(int timeBase) noexcept;
  static std::string_view UnitText(int timeBase) noexcept;
  /// The partner of the shown timer in its pair; -1 when it has none.
  int Partner() const noexcept { return PartnerOf(m_nIndex); }
  bool UsesTimeBase() const noexcept { return Mode() != 0; }
  bool UsesInput(Input input) const noexcept;
  /// The entry of an input's letter list ("Low" first).
  int InputSelection(Input input) const noexcept;
  std::vector<std::string> InputEntries() const;
  std::string InputNumberText(Input input) const;
  /// The current value of the shown timer (row 0) or its partner (row 1) while
  /// the program is monitored or simulated; empty otherwise.
  std::string LiveValueText(int row) const;

  // Choices
  /// A mode chosen; mode 7 makes a pair. A refusal says why and leaves the
  /// records as they were.
  std::optional<EditRefusal> ChooseMode(int mode);
  /// The output type "-[" (0) or "P" (3): "P" is mode 7, "-[" undoes a pair.
  std::optional<EditRefusal> ChooseOutputType(int outputType);
  void ChooseTimeBase(int row, int entry);
  void ChooseInputLetter(Input input, int entry);
  HexNumberField::Edit EditInputNumber(Input input, std::string_view previous, std::string_view text, int caret);

  // Preset rows
  int RowCount() const noexcept override { return Partner() >= 0 ? 2 : 1; }
  HexNumberField::Edit EditValue(int row, std::string_view previous, std::string_view text) override;

protected:
  PresetBytes ReadRow(int row) const override;
  void WriteRow(int row, const PresetBytes& bytes) override;
  std::optional<SourceRef> Reference(int row, const PresetBytes& bytes) const override;
  PresetBytes Encode(SourceRef ref) const override { return PresetSource::EncodeOlder(ref); }
  PresetBytes ConstantDefault(int row) const override;
  std::string ValueText(int row, const PresetBytes& bytes) const override;
  ValueBounds Bounds(int row) const override { return MaskBounds(PresetMask(TimeBase(row))); }
  HexNumberField::Shown SourceShown() const noexcept override { return HexNumberField::Shown::TwoDigits; }
  bool InputFieldShown(int letterByte) const noexcept override {
    return UsesInput(letterByte == LetterByte(Input::Reset) ? Input::Reset : Input::Pause);
  }

private:
  std::uint8_t At(int index, int i) const noexcept;
  int ModeOf(int index) const noexcept { return At(index, 2) >> 4; }
  void SetMode(int index, int mode);
  /// The other timer of a pair the timer at index belongs to; -1 for none.
  int PartnerOf(int index) const noexcept;
  /// Whether the timer at index starts a complete pair.
  bool StartsPair(int index) const noexcept;
  /// The record index a row stands for.
  int RowIndex(int row) const noexcept { return row == 0 ? m_nIndex : Partner(); }
  std::optional<EditRefusal> MakePair();
  void Unpair(int newMode);
  int LetterByte(Input input) const noexcept { return input == Input::Reset ? 5 : 8; }
};

}  // namespace qm

#endif
