#ifndef QM_CORE_FBD_VDIALOGMODEL_H
#define QM_CORE_FBD_VDIALOGMODEL_H

#include "OperandDialogModel.h"

#include <array>

namespace qm {

/**
 * @brief The V input's dialog: the analog channel of the chosen number with
 *        its value, gain (1..999) and signed offset (-50..50), and the scaled
 *        value gain x value + offset. Gain, offset and value belong to the
 *        channel, shared with the analog settings and the Ai block of the same
 *        number: OK changes them through the block change.
 */
class VDialogModel final : public OperandDialogModel {
public:
  static constexpr int kChannels = 8;

  bool Accept(int field, const std::string& text) const override;
  int AnalogNameField() const noexcept { return m_nAnalogName; }
  int ComputedField() const noexcept { return m_nComputed; }
  int ValueField() const noexcept { return m_nValue; }
  int GainField() const noexcept { return m_nGain; }
  int OffsetField() const noexcept { return m_nOffset; }

  /// Whether an offset text has a shape and value the field takes.
  static bool IsOffsetText(const std::string& text) noexcept;

protected:
  void LoadExtras(const CItemBase& block, const CFBDProgram& program) override;
  bool ChoiceChanged() override;
  void StoreExtras(BlockChange& change) const override;

private:
  int m_nAnalogName = -1;
  int m_nComputed = -1;
  int m_nValue = -1;
  int m_nGain = -1;
  int m_nOffset = -1;
  std::array<float, kChannels> m_afValue{};
  std::array<int, kChannels> m_anGain{};
  std::array<int, kChannels> m_anOffset{};
  std::array<int, kChannels> m_anSign{};
};

}  // namespace qm

#endif
