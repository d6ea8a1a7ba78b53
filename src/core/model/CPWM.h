#ifndef QM_CORE_MODEL_CPWM_H
#define QM_CORE_MODEL_CPWM_H

#include <core/model/CItemBase.h>

#include <array>
#include <string_view>

namespace qm {

/**
 * @brief The PWM block P01/P02: a table of eight period and width entries
 *        (modes 1 and 3) or a pulse count and frequency in entry 0 (modes 2, 4
 *        and 5), each value a number or a register that supplies it.
 */
class CPWM final : public CItemBlock<CPWM> {
public:
  static constexpr int kType = 11;
  static constexpr int kEntries = 8;

  /// Sources of a table value (m_anWidthType, m_anPeriodType).
  enum SourceType : int { kNumber = 0, kV = 2, kA = 3, kAT = 4, kAQ = 5, kB = 6 };

  CPWM();
  ~CPWM() override;

  /// Picture set: 0 for the modulation modes (1, 3 and unknown ones), 1 for the
  /// pulse-train modes 2, 4 and 5.
  int PictureMode() const noexcept override;
  /// Whether a mode is a pulse-train mode (2, 4, 5: a count and a frequency in
  /// entry 0); the others use the table of eight entries.
  static bool IsPulseTrainMode(int mode) noexcept { return mode == 2 || mode == 4 || mode == 5; }
  /// Whether the block's mode is a pulse-train mode.
  bool IsPulseTrain() const noexcept { return IsPulseTrainMode(m_nMode); }
  /// The selected entry as the user counts it, 1..8.
  int ShownEntry() const noexcept { return OneBased(m_nEntry); }

  /// Decodes the relay's form of a table source: "1", the family letters and
  /// the number (two hexadecimal digits, three decimal ones for B). Answers the
  /// SourceType (kNumber for an unknown family, whose number is read all the
  /// same) and writes the number; answers kNumber and leaves the number alone when
  /// the text does not begin with "1". Reads nothing beyond the text.
  static int DecodeSourceRef(std::string_view text, int* number) noexcept;

  // Data
  std::array<int, kEntries> m_anWidth{};       ///< width t in ms (entry 0: frequency PF)
  std::array<int, kEntries> m_anPeriod{1, 1, 1, 1, 1, 1, 1, 1};  ///< period T in ms (entry 0: count PN)
  std::array<int, kEntries> m_anWidthType{};   ///< SourceType of each width
  std::array<int, kEntries> m_anPeriodType{};  ///< SourceType of each period
  int m_nRunPeriod = 0;   ///< period T (or frequency PF) in force while simulating
  int m_nRunWidth = 0;    ///< width t (or count PN) in force while simulating
  int m_nPrevEntry = 0;   ///< the entry of the previous simulated tick
  int m_nEntry = 0;       ///< selected entry, 0..7
  int m_nMode = 1;        ///< 1..5
  int m_nOutput = 1;      ///< output Q number, 1 or 2
  int m_nPwmNo = 0;       ///< number as the model-limit check counts it

private:
  friend class CItemBlock<CPWM>;
  /// Keeps the tables, mode, output and number; the values in force and the
  /// selected entry restart.
  void CopyParamsTo(CPWM& to) const;
  /// The values in force and the selected entry go on with a successor.
  void CopyWorkTo(CPWM& to) const noexcept;
};

}  // namespace qm

#endif
