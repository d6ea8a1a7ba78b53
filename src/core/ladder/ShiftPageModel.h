#ifndef QM_CORE_LADDER_SHIFTPAGEMODEL_H
#define QM_CORE_LADDER_SHIFTPAGEMODEL_H

#include <core/ui/HexNumberField.h>
#include "InstructionPageModel.h"

#include <string>
#include <string_view>
#include <vector>

namespace qm {

/**
 * @brief The page of the shift register S01 over its record in the SHIFT
 *        table: bit count (byte 2), start coil letter and number (bytes 3 and
 *        4), pulse coil letter and number (bytes 5 and 6, "Lo" for Low). No
 *        other byte is touched.
 *
 * The two number fields are two-hex-digit fields that type over themselves;
 * each keystroke is checked and a refused one is undone silently.
 */
class ShiftPageModel final : public InstructionPageModel {
public:
  /// Record bytes the page edits.
  static constexpr int kCountByte = 2;
  static constexpr int kStartLetterByte = 3;
  static constexpr int kStartNumberByte = 4;
  static constexpr int kPulseLetterByte = 5;
  static constexpr int kPulseNumberByte = 6;

  /// The result of one keystroke in a number field.
  using FieldEdit = HexNumberField::Edit;

  ShiftPageModel(const InstructionPageInfo& info, const CLADProgram& program);

  // Shown state (after ShowElement)
  void ShowElement(int index) override;
  /// Bit counts the count list offers, "1" upwards; a start number typed
  /// changes them at once.
  int CountEntries() const noexcept { return m_nCountEntries; }
  int CountSelection() const noexcept;
  /// Start list entry: 0 Q, 1 Y, 2 M, 3 N.
  int StartSelection() const noexcept;
  std::vector<std::string> PulseEntries() const;
  int PulseSelection() const noexcept;
  bool IsPulseNumberEnabled() const noexcept { return PulseSelection() != 0; }
  std::string m_strStartNumber;
  std::string m_strPulseNumber;

  // Choices
  void ChooseCount(int entry);
  void ChooseStartCoil(int entry);
  void ChoosePulseCoil(int entry);
  /// The start or pulse number field changed from previous to text with the
  /// caret at caret (after the typed character).
  FieldEdit EditStartNumber(std::string_view previous, std::string_view text, int caret);
  FieldEdit EditPulseNumber(std::string_view previous, std::string_view text, int caret);

private:
  std::uint8_t& Byte(int i);
  std::uint8_t Byte(int i) const noexcept { return RecordByte(i); }
  bool IsCurrentGeneration() const noexcept;
  /// Highest pulse number of a pulse letter; 0 for Low (no range test).
  int PulseHighest(char pulseLetter) const noexcept;
  /// The last coil a bit of the register may reach: Q08, Y0C, the model's
  /// last M or N marker; 0 for a start letter of no kind.
  int LastCoil() const noexcept;
  void KeepCountConsistent();
  /// The counts the list offers: as many bits as fit from the start coil to
  /// the last coil of its kind, at most eight.
  void UpdateCountEntries() noexcept;

  int m_nCountEntries = 0;
};

}  // namespace qm

#endif
