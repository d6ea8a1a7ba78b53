#ifndef QM_CORE_LADDER_FILTERPAGEMODEL_H
#define QM_CORE_LADDER_FILTERPAGEMODEL_H

#include "PresetRowsPage.h"

#include <optional>
#include <string>
#include <string_view>

namespace qm {

/**
 * @brief The page of the filters F01..F1F over their 10-byte records: mode
 *        and rate (byte 2), the data source (bytes 3-5) and Sn (bytes 6-8),
 *        both three-byte parameters of four digits.
 *
 * The time-base list (mode 2) and the sample-frequency list (mode 1) read and
 * write the same rate nibble. A stored mode above 4 or a rate nibble no list
 * holds shows no selection and keeps its bytes. Rows: 0 data source, 1 Sn.
 */
class FilterPageModel final : public PresetRowsPage {
public:
  enum RowId : int { kData = 0, kSn = 1 };
  static constexpr int kModes = 5;
  static constexpr int kFilterMode = 1;
  static constexpr int kAverageMode = 2;

  FilterPageModel(const InstructionPageInfo& info, const CLADProgram& program);

  int NumberGroupTextId() const noexcept override { return m_strEdition == "DAV" ? 0 : 62458; }

  // Shown state
  int Mode() const noexcept { return ShownMode(); }
  int ModeSelection() const noexcept { return Mode() < kModes ? Mode() : -1; }
  static int ModeTextId(int mode) noexcept;
  static constexpr int kTimeBases = 4;    ///< 0.01 s, 0.1 s, 1 s, 1 min
  static constexpr int kSampleRates = 3;  ///< 1, 5 and 25 samples
  /// Mode 1 shows the sample frequency in the place of the time base.
  bool UsesSampleRate() const noexcept { return Mode() == kFilterMode; }
  bool TimeBaseEnabled() const noexcept { return Mode() == kAverageMode; }
  /// The entry of the time-base or sample-frequency list the rate nibble
  /// selects; -1 when the list has none.
  int TimeBaseSelection() const noexcept;
  int SampleRateSelection() const noexcept;
  /// Whether a row's controls take input in the shown mode.
  bool RowEnabled(int row) const noexcept;
  /// Sn shows only in modes 1 and 2.
  bool RowShown(int row) const noexcept;
  /// The live value ("%.4d", with a point for the time bases 0.1 s and 1 s)
  /// while the program is simulated or monitored; empty otherwise.
  std::string LiveValueText() const;

  // Choices
  void ChooseMode(int mode);
  void ChooseTimeBase(int entry);
  void ChooseSampleRate(int entry);

  // Preset rows
  int RowCount() const noexcept override { return 2; }
  HexNumberField::Edit EditValue(int row, std::string_view previous, std::string_view text) override;

protected:
  PresetBytes ReadRow(int row) const override;
  void WriteRow(int row, const PresetBytes& bytes) override;
  std::optional<SourceRef> Reference(int, const PresetBytes& bytes) const override {
    return PresetSource::DecodeOlder(bytes);
  }
  PresetBytes Encode(SourceRef ref) const override { return PresetSource::EncodeOlder(ref); }
  PresetBytes ConstantDefault(int) const override { return {0, 0, 0}; }
  std::string ValueText(int row, const PresetBytes& bytes) const override;
  ValueBounds Bounds(int) const override { return MaskBounds("####"); }
  bool ValueEditable(int row) const noexcept override { return RowEnabled(row); }

private:
  int RateEntry(int entries) const noexcept;
  void SetRate(int entry);
  int FirstByte(int row) const noexcept { return row == kSn ? 6 : 3; }
};

}  // namespace qm

#endif
