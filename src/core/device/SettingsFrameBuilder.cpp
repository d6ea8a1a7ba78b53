/*
 * Turns module settings into a numbered list of request frames, one for each call of an Add
 * method. These methods check their values where a check applies and then let Add size a zeroed
 * buffer by the command index, have the protocol builder fill it and append it. After a refusal
 * frames are still built, so the caller need not stop; Take drops them all at the end. The
 * settings are held by reference and must outlive the builder, and Take moves the result out, so
 * it belongs last.
 */
#include "SettingsFrameBuilder.h"

#include "CommandTable.h"

namespace qm {

std::array<int, 16> SwnValues(const ModuleSettings& s) noexcept {
  std::array<int, 16> values{};
  values[0] = s.dstMode;
  for (std::size_t rule = 0; rule < 3; ++rule) {
    // Rule r fills indexes 1 + 5r to 5 + 5r, so the user rule, r = 2, takes 11 to 15.
    for (std::size_t k = 0; k < 5; ++k) values[1 + 5 * rule + k] = s.dstRules[rule][k];
  }
  return values;
}

void RaiseZeroUserRule(ModuleSettings& s) noexcept {
  // Settings 12, 14 and 15 are the user rule's summer month, hour and winter month.
  for (const std::size_t k : {0u, 2u, 3u}) {
    // Settings are numbered from one: dstRules[2][0] lands at index 11 and is setting 12, while k
    // = 2 and 3 are settings 14 and 15.
    if (s.dstRules[2][k] == 0) s.dstRules[2][k] = 1;
  }
}

SettingsFrameBuilder::SettingsFrameBuilder(const ModuleSettings& settings, const SettingsContext& context)
    : m_settings(settings), m_context(context) {
  m_protocol.m_nStation = context.station;
}

int SettingsFrameBuilder::RuledLanguage(bool finalSw) const noexcept {
  const ModuleSettings& s = m_settings;
  if (m_context.qm3) return s.lcdLanguage;
  const int v = m_context.version;
  // Language 8 at version 3150 becomes 0 unless the edition is "OSV". Language 9 at 3150 is kept,
  // but at 3050 it becomes 0 in the last "SW".
  if (v < 3200 && m_context.relayEdition != "OSV" && s.lcdLanguage == 8) return 0;
  if (finalSw && v < 3100 && s.lcdLanguage > 8) return 0;
  return s.lcdLanguage;
}

void SettingsFrameBuilder::Check(std::string_view field, int value, int max) {
  // Only the first bad value is kept, so the refusal names the earliest one in sending order.
  if (!m_out.refusal && (value < 0 || value > max)) {
    // Checks run before their frame is appended, hence the plus one: with two frames in the list,
    // the refusal names step 3, the number Add gives the frame next.
    const int step = static_cast<int>(m_out.frames.size()) + 1;
    m_out.refusal = ImageRefusal{ImageGroup::Settings, step, {std::string(field), value}};
  }
}

template <class Build>
void SettingsFrameBuilder::Add(int index, Build build, bool optional) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(requestLength(index)), 0);
  build(m_protocol, bytes.data());
  const int step = static_cast<int>(m_out.frames.size()) + 1;
  m_out.frames.push_back(ImageFrame{ImageGroup::Settings, step, index, std::move(bytes), {}, optional});
}

void SettingsFrameBuilder::AddSw(int language, int programKind, bool optional) {
  const ModuleSettings& s = m_settings;
  const std::array<int, 6> values{language, programKind, s.mKeepOff, s.remoteIo, s.backlight, s.cKeep};
  for (const int v : values) Check("module setting", v, 15);
  Add(m_context.indexes.sw, [values](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildSWFrame(f, values); }, optional);
}

void SettingsFrameBuilder::AddSwu(int language, int languageVariant) {
  const ModuleSettings& s = m_settings;
  // Multiplying by 16 puts the panel option in the upper hex digit: 3 becomes 48. The limit of 255
  // thus lets options up to 15 through, as 16 would give 256.
  const std::array<int, 6> swu{language, languageVariant, s.panelOption * 16, s.keepCode, 0, 0};
  for (const int v : swu) Check("language setting", v, 255);
  Add(m_context.indexes.swu, [swu](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildSWValueFrame(f, 'U', swu); });
}

void SettingsFrameBuilder::AddSwm(int fiveContact) {
  const ModuleSettings& s = m_settings;
  const std::array<int, 6> swm{s.rs485Mode, s.baudIndex, s.watchdog, fiveContact, s.scanTime, s.drSigned};
  for (const std::size_t i : {0u, 1u, 2u, 3u, 5u}) Check("system setting", swm[i], 15);
  Add(m_context.indexes.swm, [swm](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildSWMFrame(f, swm); });
}

void SettingsFrameBuilder::AddSwn() {
  const std::array<int, 16> swn = SwnValues(m_settings);
  for (const int v : swn) Check("summer-time setting", v, 99);
  Add(m_context.indexes.swn, [swn](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildSWNFrame(f, swn); });
}

void SettingsFrameBuilder::AddSwr() {
  const ModuleSettings& s = m_settings;
  Check("time-zone setting", s.utcSign, 15);
  Check("time-zone setting", s.utcEnable, 15);
  Check("time-zone offset", s.utcHours, 99);
  // Capturing the settings by reference is fine because Add calls the builder before it returns
  // and does not store it.
  Add(m_context.indexes.swr, [&s](const CDeviceProtocol& p, std::uint8_t* f) {
    p.BuildSWRFrame(f, s.utcSign, s.utcEnable, s.utcHours);
  });
}

void SettingsFrameBuilder::AddCl() {
  Add(m_context.indexes.cl, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildCLFrame(f); });
}

void SettingsFrameBuilder::AddXw(bool optional) {
  const ModuleSettings& s = m_settings;
  // The flags add up as bits: alarm off alone gives 1, Z set alone 2, both 3. Any nonzero setting
  // counts as on.
  const int flags = (s.ioAlarmOff != 0 ? 1 : 0) + (s.zSet != 0 ? 2 : 0);
  Check("expansion setting", s.ioCountIndex, 15);
  Add(
      m_context.indexes.xw, [&s, flags](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildXWFrame(f, s.ioCountIndex, flags); },
      optional);
}

SettingsFrames SettingsFrameBuilder::Take() {
  // The refusal stays in the result while the frames go, so a caller cannot send part of a refused
  // set.
  if (m_out.refusal) m_out.frames.clear();
  return std::move(m_out);
}

}  // namespace qm
