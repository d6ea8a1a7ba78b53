#ifndef QM_CORE_DEVICE_AQOUTPUTMODEL_H
#define QM_CORE_DEVICE_AQOUTPUTMODEL_H

#include <core/ui/NqOutputRecord.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qm {

class CLADProgram;

/**
 * @brief The AQ output settings of a ladder program: for AQ1..AQ4 the mode
 *        (DRD0..DRD3), the source record of the AQ table and, for a constant,
 *        the preset (DRD4..DRD7, the raw output value 0..4095, 0..2047 in the
 *        current modes) the record's constant is scaled from (hundredths of
 *        10 V: 4095 is 1000).
 */
class AqOutputModel final {
public:
  static constexpr int kChannels = 4;
  static constexpr int kModeTexts[4] = {62409, 62410, 62411, 62412};
  static constexpr int kAqOutputText = 62429;
  static constexpr int kFirstModeRegister = 207;    // DRD0
  static constexpr int kFirstPresetRegister = 211;  // DRD4

  /// Copies the table, the modes and the presets of the program.
  void Load(const CLADProgram& program);
  /// Writes them back.
  void Store(CLADProgram& program) const;

  NqOutputRecord Record(int channel) noexcept;
  int Mode(int channel) const noexcept { return m_modes[Index(channel)]; }
  int Preset(int channel) const noexcept { return m_presets[Index(channel)]; }
  static bool IsCurrentMode(int mode) noexcept { return mode == 1 || mode == 3; }
  int LargestPreset(int channel) const noexcept { return IsCurrentMode(Mode(channel)) ? 2047 : 4095; }

  /// A new kind: the record is reset and the preset becomes 0; false when unchanged.
  bool ChooseKind(int channel, int index) noexcept;
  /// The preset after the record took a new kind.
  void ResetPreset(int channel) noexcept { m_presets[Index(channel)] = 0; }
  /// A new mode; a constant preset above a current mode's range becomes 2047.
  void SetMode(int channel, int mode) noexcept;
  /// A preset typed into the constant edit: at most four digits within the
  /// mode's range; the record takes the constant it scales to.
  bool SetPresetText(int channel, std::string_view text) noexcept;
  std::string PresetText(int channel) const;
  /// The mode's text and, for a constant, the register, "--AQ output:" and the value ("05.00 V").
  std::string Description(int channel) const;

  /// Whether the program already holds the table, the modes and the presets
  /// byte for byte (a mode register above 3 or a preset derived from the
  /// constant on loading is not yet stored).
  bool StoredIn(const CLADProgram& program) const noexcept;

  std::array<std::uint8_t, 50> table{};

private:
  static std::size_t Index(int channel) noexcept { return static_cast<std::size_t>(channel - 1); }
  std::array<int, kChannels> m_modes{};
  std::array<int, kChannels> m_presets{};
};

}  // namespace qm

#endif
