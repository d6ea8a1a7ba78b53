#ifndef QM_CORE_DEVICE_ANALOGSETMODEL_H
#define QM_CORE_DEVICE_ANALOGSETMODEL_H

#include <core/device/SettingsExchange.h>
#include <core/model/AnalogSetting.h>

#include <array>
#include <string>
#include <string_view>

namespace qm {

class CFBDProgram;
class CLADProgram;
class CProgramBase;
class DeviceJob;

/// The two fields of an analog input channel.
enum class AnalogField { kGain, kOffset };

/**
 * @brief The analog input settings of a program: gain (1..999) and offset
 *        (-50..+50) of A1..A8, loaded from and stored into the ladder
 *        program's analog records or the FBD program's gains, offsets and
 *        signs, and sent to a linked relay, one "AW" per channel.
 *
 * The ladder mode keeps the records' packed BCD bytes; a channel is sent when
 * its record differs from the default (gain 10, +0) or when this run changed
 * it, 8 channels to a relay above version 1.60 and 4 to older ones. The FBD
 * mode sends all 8 channels whatever the version. Both send to the program's
 * own station; the first failed channel ends the run and names it ("AW3").
 */
class AnalogSetModel final {
public:
  static constexpr int kChannels = 8;
  static constexpr int kMinGain = AnalogSetting::kMinGain;
  static constexpr int kMaxGain = AnalogSetting::kMaxGain;
  static constexpr int kMaxOffset = AnalogSetting::kMaxOffset;
  static constexpr int kDefaultGain = 10;

  struct Channel {
    int gain = kDefaultGain;
    std::string offsetText;  ///< as typed: "", "+", "-", "7", "+5", "-15", "50" ...
    bool operator==(const Channel&) const = default;
  };

  /// The mode follows the program's kind: ladder records or FBD arrays.
  explicit AnalogSetModel(CProgramBase& program);

  bool IsLadderMode() const noexcept { return m_pLadder != nullptr; }
  CProgramBase& Program() noexcept { return m_program; }

  /// Fills the channels from the program.
  void Load();
  /// Writes the channels into the program and notes which ones changed.
  void Store();
  /// Sends the stored channels when the program is linked (a device job).
  WriteReport SendToRelay(DeviceJob* job = nullptr) const;

  /// The one rule of both fields: a text the field may hold while typing
  /// (an empty text too; gains only digits within 1..999, offsets a sign or
  /// digits within -50..+50, "0" alone refused, at most two digits).
  static bool Accepts(AnalogField field, std::string_view text);
  /// The value of an offset text: optional sign, then digits; "" and a lone sign are 0.
  static int OffsetValue(std::string_view text) noexcept;
  /// The channels a relay of this version text takes from a ladder program: 8 above 1.60, else 4.
  static int ChannelCount(std::string_view versionText) noexcept;
  /// The seven data characters of an "AW" frame: channel, three gain digits,
  /// sign, two offset digits ("3125-07").
  static std::string FrameData(int channel, int gain, bool minus, int offset);

  std::array<Channel, kChannels> channels{};

private:
  /// The frame data of channel n (1..8) from the stored program values.
  std::string StoredFrameData(int n) const;
  bool IsSentChannel(int n) const;

  CProgramBase& m_program;
  CLADProgram* m_pLadder;
  CFBDProgram* m_pFbd;
  std::array<Channel, kChannels> m_loaded{};
  std::array<bool, kChannels> m_changed{};
};

}  // namespace qm

#endif
