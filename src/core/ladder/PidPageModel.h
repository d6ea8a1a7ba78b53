#ifndef QM_CORE_LADDER_PIDPAGEMODEL_H
#define QM_CORE_LADDER_PIDPAGEMODEL_H

#include "PresetRowsPage.h"

#include <string>
#include <string_view>

namespace qm {

/**
 * @brief The page of the PID elements PI01..PI0F over their 30-byte records:
 *        byte 2 (display format and direction), the six parameters SV, PV,
 *        Ts, Kp, Ti and Td (rows 0 to 5, bytes 3 to 20, newer encoding) and
 *        the error coil (bytes 21 and 22).
 *
 * SV and PV are signed constants (-32768..32767, sign in the high nibble);
 * Ts, Kp, Ti and Td take 1..32767, 0 counting as 1. Byte 2 keeps the display
 * format in its low bits; where the direction list is offered the direction
 * is the whole byte (0 or 1), as the relay takes and reports its low digit.
 */
class PidPageModel final : public PresetRowsPage {
public:
  static constexpr int kRows = 6;
  static constexpr std::uint8_t kFormatBits = 0x03;

  PidPageModel(const InstructionPageInfo& info, const CLADProgram& program);

  // Shown state
  int Format() const noexcept { return RecordByte(2) & kFormatBits; }
  static int FormatTextId(int format) noexcept { return 61659 + (format & kFormatBits); }
  /// The direction entry: the low nibble of byte 2 when it is 0 or 1, else 0.
  int Direction() const noexcept { return (RecordByte(2) & 0x0F) == 1 ? 1 : 0; }
  /// The direction list is offered in one edition of the current generation.
  bool OffersDirection() const noexcept;
  /// Error coil entry: 0 none, 1 M, 2 N; -1 for a kind the list lacks.
  int ErrorKind() const noexcept;
  std::string ErrorNumberText() const;
  /// The output and the value of a row in use while the program is monitored
  /// or simulated ("%.5d", a value that is not negative with one blank in
  /// front); empty otherwise.
  std::string LiveOutputText() const;
  std::string LiveValueText(int row) const;

  // Choices
  void ChooseFormat(int format);
  void ChooseDirection(int direction);
  void ChooseErrorKind(int kind);
  HexNumberField::Edit EditErrorNumber(std::string_view previous, std::string_view text, int caret);

  // Preset rows
  int RowCount() const noexcept override { return kRows; }
  HexNumberField::Edit EditValue(int row, std::string_view previous, std::string_view text) override;

protected:
  PresetBytes ReadRow(int row) const override;
  void WriteRow(int row, const PresetBytes& bytes) override;
  std::optional<SourceRef> Reference(int row, const PresetBytes& bytes) const override;
  PresetBytes Encode(SourceRef ref) const override { return PresetSource::EncodeNewer(ref); }
  PresetBytes ConstantDefault(int) const override { return {0, 0, 0}; }
  std::string ValueText(int row, const PresetBytes& bytes) const override;
  ValueBounds Bounds(int row) const override;

private:
  static bool IsSigned(int row) noexcept { return row < 2; }
  HexNumberField::Edit EditSigned(int row, std::string_view text);
  HexNumberField::Edit EditSetting(int row, std::string_view previous, std::string_view text);
};

}  // namespace qm

#endif
