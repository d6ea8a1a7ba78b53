#ifndef QM_CORE_LADDER_COUNTERPAGEMODEL_H
#define QM_CORE_LADDER_COUNTERPAGEMODEL_H

#include "PresetRowsPage.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

/**
 * @brief The page of the counters C01..C1F over their 10-byte records: mode
 *        and high-speed input (byte 2), the preset, the direction and reset
 *        inputs and, in mode 8, a second preset and an interval time.
 *
 * Mode 8 has no reset and no direction input, so its second preset and its
 * interval time take their bytes: the preset's third byte moves from 9 to 7,
 * the second preset lies in 5, 6 and 8, the interval time in 9, 10 (the next
 * record's first byte) and table byte 350 + index. Choosing a mode moves the
 * bytes with it. Modes 7, 8 and 9 count a high-speed input, I1 or I2, kept in
 * the low nibble of byte 2. A stored mode the list lacks (10-15) shows no
 * selection, no text and no picture, and keeps its bytes.
 */
class CounterPageModel final : public PresetRowsPage {
public:
  static constexpr int kCompareMode = 8;
  static constexpr int kPhaseMode = 9;
  /// The parameter rows (row numbers of PresetRowsPage).
  enum RowId : int { kPreset = 0, kPreset2 = 1, kInterval = 2 };
  enum class Input { Direction, Reset };

  CounterPageModel(const InstructionPageInfo& info, const CLADProgram& program);

  int NumberGroupTextId() const noexcept override { return m_strEdition == "DAV" ? 0 : 61640; }

  // Shown state
  int Mode() const noexcept { return ShownMode(); }
  /// Modes the list offers: "0".."9" in the current generation, to "8" before.
  int ModeEntries() const noexcept;
  /// The mode list's selection; -1 for a mode the list does not hold.
  int ModeSelection() const noexcept;
  /// The range text of the mode list: "(0~9)" or "(0~8)".
  std::string_view ModeRangeText() const noexcept;
  /// String number of a mode's text; 0 for a mode without one.
  static int ModeTextId(int mode) noexcept;
  /// The mode whose picture shows; -1 for a mode the list does not hold.
  int PictureMode() const noexcept { return ModeSelection(); }
  static bool IsHighSpeedMode(int mode) noexcept { return mode >= 7 && mode <= kPhaseMode; }
  /// The high-speed input (1 or 2) of the shown counter; 0 when none is set.
  int HighSpeedInput() const noexcept { return RecordByte(2) & 0x0F; }
  /// The preset and the inputs are used in every mode but the coil mode.
  bool UsesPreset() const noexcept { return Mode() != 0; }
  /// String number of the direction group's caption.
  int DirectionCaptionId() const noexcept { return IsHighSpeedMode(Mode()) ? 61627 : 61628; }
  bool UsesInput(Input input) const noexcept;
  /// The letter list of an input can be changed (not in the high-speed modes'
  /// direction, which is fixed to I).
  bool InputLetterEditable(Input input) const noexcept;
  /// The number field of an input can be typed into.
  bool InputNumberEditable(Input input) const noexcept;
  std::vector<std::string> InputEntries() const;
  int InputSelection(Input input) const noexcept;
  std::string InputNumberText(Input input) const;
  /// Live values while the program is simulated or monitored: the count
  /// ("%.6d"), and in mode 8 the interval time and the second value ("##.##");
  /// empty otherwise or where the mode has none.
  std::string LiveCountText() const;
  std::string LiveIntervalText() const;
  std::string LiveSecondText() const;

  // Choices
  /// A mode chosen: the bytes move with it as the modes lay them out.
  void ChooseMode(int mode);
  void ChooseInputLetter(Input input, int entry);
  HexNumberField::Edit EditInputNumber(Input input, std::string_view previous, std::string_view text, int caret);

  // Preset rows
  int RowCount() const noexcept override { return Mode() == kCompareMode ? 3 : 1; }
  HexNumberField::Edit EditValue(int row, std::string_view previous, std::string_view text) override;

protected:
  PresetBytes ReadRow(int row) const override;
  void WriteRow(int row, const PresetBytes& bytes) override;
  std::optional<SourceRef> Reference(int row, const PresetBytes& bytes) const override;
  PresetBytes Encode(SourceRef ref) const override { return PresetSource::EncodeOlder(ref); }
  PresetBytes ConstantDefault(int) const override { return {0, 0, 0}; }
  std::string ValueText(int row, const PresetBytes& bytes) const override;
  ValueBounds Bounds(int row) const override;
  bool ValueEditable(int row) const noexcept override { return row != kPreset || UsesPreset(); }
  bool InputFieldShown(int letterByte) const noexcept override {
    return InputNumberEditable(letterByte == LetterByte(Input::Direction) ? Input::Direction : Input::Reset);
  }

private:
  /// Record byte i of the shown counter, for writing.
  std::uint8_t& Byte(int i) { return EntryByte(m_nIndex, i); }
  /// The table byte of the interval time's third byte.
  std::size_t IntervalThirdAt() const noexcept;
  int LetterByte(Input input) const noexcept { return input == Input::Direction ? 5 : 7; }
  HexNumberField::Edit EditHighSpeedInput(std::string_view previous, std::string_view text);
  std::string LiveSlotText(int slot, bool pointed) const;
};

}  // namespace qm

#endif
