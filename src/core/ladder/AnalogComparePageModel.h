#ifndef QM_CORE_LADDER_ANALOGCOMPAREPAGEMODEL_H
#define QM_CORE_LADDER_ANALOGCOMPAREPAGEMODEL_H

#include "PresetRowsPage.h"

#include <optional>
#include <string>
#include <string_view>

namespace qm {

/**
 * @brief The page of the analog comparators G01..G1F over their 10-byte
 *        records: mode and base nibbles (byte 2), Ax (bytes 7, 5) and Ay
 *        (bytes 8, 6) in the comparator's own two-byte form, and Ref. as a
 *        three-byte parameter (bytes 3, 4, 9) shown "##.##".
 *
 * Mode 10 (max/min) keeps a set type in byte 3 in the place of Ref. Modes the
 * list lacks (9 and 10 come only from a relay or a file, 11-15 from nowhere)
 * show no selection and keep their bytes. Rows: 0 Ax, 1 Ay, 2 Ref.
 */
class AnalogComparePageModel final : public PresetRowsPage {
public:
  enum RowId : int { kAx = 0, kAy = 1, kRef = 2 };
  static constexpr int kFilterMode = 8;
  static constexpr int kAverageMode = 9;
  static constexpr int kExtremeMode = 10;

  AnalogComparePageModel(const InstructionPageInfo& info, const CLADProgram& program);

  int NumberGroupTextId() const noexcept override { return m_strEdition == "DAV" ? 0 : 61642; }

  // Shown state
  int Mode() const noexcept { return ShownMode(); }
  /// Modes the list offers: "0".."7", and "8" in the current generation of
  /// the YRE edition.
  int ModeEntries() const noexcept;
  int ModeSelection() const noexcept { return Mode() < ModeEntries() ? Mode() : -1; }
  std::string_view ModeRangeText() const noexcept { return ModeEntries() > 8 ? "(0~8)" : "(0~7)"; }
  static int ModeTextId(int mode) noexcept;
  /// Whether a row's controls take input in the shown mode.
  bool RowEnabled(int row) const noexcept;
  /// Mode 10 shows the set-type radios in the place of the Ref. type.
  bool UsesSetType() const noexcept { return Mode() == kExtremeMode; }
  /// The radio of the stored set type (0 max, 1 min, 2 current; 0 for any
  /// other byte).
  int SetType() const noexcept;
  /// The label of the Ref. row and the text beside its value.
  std::string RefLabel() const;
  std::string RefUnit() const;
  /// Live values (Ax, Ay only below mode 4, Ref.) while the program is
  /// simulated or monitored; empty otherwise.
  std::string LiveText(int row) const;

  // Choices
  void ChooseMode(int mode);
  void ChooseSetType(int setType);

  // Preset rows
  int RowCount() const noexcept override { return 3; }
  HexNumberField::Edit EditValue(int row, std::string_view previous, std::string_view text) override;

protected:
  PresetBytes ReadRow(int row) const override;
  void WriteRow(int row, const PresetBytes& bytes) override;
  std::optional<SourceRef> Reference(int row, const PresetBytes& bytes) const override;
  PresetBytes Encode(SourceRef ref) const override { return PresetSource::EncodeOlder(ref); }
  PresetBytes EncodeRow(int row, SourceRef ref) const override;
  PresetBytes ConstantDefault(int) const override { return {0, 0, 0}; }
  std::string ValueText(int row, const PresetBytes& bytes) const override;
  ValueBounds Bounds(int) const override { return MaskBounds("##.##"); }
  bool ValueEditable(int row) const noexcept override { return RowEnabled(row); }
};

}  // namespace qm

#endif
