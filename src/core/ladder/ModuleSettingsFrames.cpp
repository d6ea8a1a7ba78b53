#include "ModuleSettingsFrames.h"

#include "ImageCommands.h"
#include "LadderImage.h"

#include <core/device/CDeviceProtocol.h>
#include <core/device/CommandTable.h>

namespace qm {

namespace {

using namespace ImageCommand;

/// Builds settings frames through the protocol's builders, after checking
/// that every value fits the digits it gets.
class SettingsBuilder final {
 public:
  explicit SettingsBuilder(const ImageContext& context) { m_protocol.m_nStation = context.station; }

  /// A value of a setting that must lie in 0..max.
  void Check(std::string_view field, int value, int max) {
    if (!m_out.refusal && (value < 0 || value > max)) {
      m_out.refusal = ImageRefusal{ImageGroup::Settings, Step(), {std::string(field), value}};
    }
  }

  template <class Build>
  void Add(int index, Build build, bool optional = false) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(requestLength(index)), 0);
    build(m_protocol, bytes.data());
    m_out.frames.push_back(ImageFrame{ImageGroup::Settings, Step(), index, std::move(bytes), {}, optional});
  }

  SettingsFrames Take() {
    if (m_out.refusal) m_out.frames.clear();
    return std::move(m_out);
  }

 private:
  int Step() const noexcept { return static_cast<int>(m_out.frames.size()) + 1; }

  CDeviceProtocol m_protocol;
  SettingsFrames m_out;
};

/// The language the final "SW" and every "SW" + 'U' send: older relays of the
/// previous generation do not know languages 8 (and, below 3.1, above 8).
int RuledLanguage(const ModuleSettings& s, const ImageContext& c, bool finalSw) noexcept {
  if (c.qm3) return s.lcdLanguage;
  const int v = c.VersionThousandths();
  if (v < 3200 && c.relayEdition != "OSV" && s.lcdLanguage == 8) return 0;
  if (finalSw && v < 3100 && s.lcdLanguage > 8) return 0;
  return s.lcdLanguage;
}

void AddSw(SettingsBuilder& b, const ModuleSettings& s, int language, bool optional) {
  const std::array<int, 6> values{language, 0, s.mKeepOff, s.remoteIo, s.backlight, s.cKeep};
  for (const int v : values) b.Check("module setting", v, 15);
  b.Add(
      kSW, [values](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildSWFrame(f, values); }, optional);
}

void AddCommonSettings(SettingsBuilder& b, const LadderImage& img, const ImageContext& c,
                       bool finalSequence) {
  const ModuleSettings& s = img.settings;
  AddSw(b, s, finalSequence ? RuledLanguage(s, c, true) : s.lcdLanguage, finalSequence);

  const std::array<int, 6> swm{s.rs485Mode, s.baudIndex, s.watchdog, img.fiveContact, s.scanTime, s.drSigned};
  for (const std::size_t i : {0u, 1u, 2u, 3u, 5u}) b.Check("system setting", swm[i], 15);
  b.Add(kSWM, [swm](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildSWMFrame(f, swm); });

  const std::array<int, 16> swn = SwnValues(s);
  for (const int v : swn) b.Check("summer-time setting", v, 99);
  b.Add(kSWN, [swn](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildSWNFrame(f, swn); });

  if (c.qm3) {
    b.Check("time-zone setting", s.utcSign, 15);
    b.Check("time-zone setting", s.utcEnable, 15);
    b.Check("time-zone offset", s.utcHours, 99);
    b.Add(kSWR, [&s](const CDeviceProtocol& p, std::uint8_t* f) {
      p.BuildSWRFrame(f, s.utcSign, s.utcEnable, s.utcHours);
    });
  }
  if (c.qm3 || c.VersionThousandths() > 3099) {
    const std::array<int, 6> swu{
        RuledLanguage(s, c, false), s.languageVariant, s.extraSetting * 16, s.keepCode, 0, 0};
    for (const int v : swu) b.Check("language setting", v, 255);
    b.Add(kSWU, [swu](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildSWValueFrame(f, 'U', swu); });
  }
}

}  // namespace

std::array<int, 16> SwnValues(const ModuleSettings& s) noexcept {
  std::array<int, 16> values{};
  values[0] = s.dstMode;
  for (std::size_t rule = 0; rule < 3; ++rule) {
    for (std::size_t k = 0; k < 5; ++k) values[1 + 5 * rule + k] = s.dstRules[rule][k];
  }
  return values;
}

void RaiseZeroUserRule(ModuleSettings& s) noexcept {
  // Settings 12, 14 and 15 are the user rule's summer month, hour and winter month.
  for (const std::size_t k : {0u, 2u, 3u}) {
    if (s.dstRules[2][k] == 0) s.dstRules[2][k] = 1;
  }
}

SettingsFrames BuildWriteSettingsFrames(const LadderImage& image, const ImageContext& context) {
  SettingsBuilder b(context);
  AddCommonSettings(b, image, context, true);
  b.Add(kCL, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildCLFrame(f); });
  const ModuleSettings& s = image.settings;
  const int flags = (s.ioAlarmOff != 0 ? 1 : 0) + (s.zSet != 0 ? 2 : 0);
  b.Check("expansion setting", s.ioCountIndex, 15);
  b.Add(
      kXW,
      [&s, flags](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildXWFrame(f, s.ioCountIndex, flags); },
      true);
  return b.Take();
}

SettingsFrames BuildSwitchToLadderFrames(const LadderImage& image, const ImageContext& context) {
  SettingsBuilder b(context);
  AddCommonSettings(b, image, context, false);
  return b.Take();
}

}  // namespace qm
