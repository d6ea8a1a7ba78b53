/*
 * Holds a working copy of a ladder program's AQ settings: the source table, the modes and the
 * presets. Load takes them over and brings modes and presets into range, the setters change the
 * copy, and Store writes it back. A constant exists twice, as a raw preset and as scaled
 * hundredths in the table, so the setters that change one adjust the other as well.
 */
#include "AqOutputModel.h"

#include <core/model/CLADProgram.h>
#include <core/platform/StringTable.h>

#include <algorithm>
#include <cstdio>

namespace qm {

namespace {
constexpr int kCurrentLargest = 2047;
constexpr int kFullScale = 4096;
constexpr int kHundredthsOf10V = 1000;
}  // namespace

NqOutputRecord AqOutputModel::Record(int channel) noexcept {
  // The record works on the table's own bytes, so setting a constant through it changes what Store
  // writes. Records start after the table's first byte.
  return NqOutputRecord(std::span(table).subspan(1 + NqOutputRecord::kBytes * Index(channel), NqOutputRecord::kBytes));
}

void AqOutputModel::Load(const CLADProgram& p) {
  table = p.m_aqParams.bytes;
  for (int ch = 1; ch <= kChannels; ++ch) {
    const std::size_t u = Index(ch);
    int& preset = m_presets[u];
    preset = p.m_dataRegisterValues[static_cast<std::size_t>(kFirstPresetRegister) + u][0];
    const NqOutputRecord r = Record(ch);
    // A preset register left at 0 takes the stored constant (500 is 0x05 0x00: one zero byte counts too).
    if (preset == 0 && r.IsConstant() && r.Constant() != 0) preset = r.Constant() * kFullScale / kHundredthsOf10V;
    const int mode = p.m_dataRegisterValues[static_cast<std::size_t>(kFirstModeRegister) + u][0];
    m_modes[u] = mode >= 0 && mode <= 3 ? mode : 0;
    // The limit depends on the mode, so the mode has to be set first. A constant of 1000 scales to
    // 4096 and is cut to 4095 here.
    preset = std::clamp(preset, 0, LargestPreset(ch));
  }
}

void AqOutputModel::Store(CLADProgram& p) const {
  p.m_aqParams.bytes = table;
  for (std::size_t u = 0; u < static_cast<std::size_t>(kChannels); ++u) {
    p.m_dataRegisterValues[static_cast<std::size_t>(kFirstModeRegister) + u][0] = m_modes[u];
    p.m_dataRegisterValues[static_cast<std::size_t>(kFirstPresetRegister) + u][0] = m_presets[u];
  }
}

bool AqOutputModel::StoredIn(const CLADProgram& p) const noexcept {
  if (p.m_aqParams.bytes != table) return false;
  for (std::size_t u = 0; u < static_cast<std::size_t>(kChannels); ++u) {
    if (p.m_dataRegisterValues[static_cast<std::size_t>(kFirstModeRegister) + u][0] != m_modes[u]) return false;
    if (p.m_dataRegisterValues[static_cast<std::size_t>(kFirstPresetRegister) + u][0] != m_presets[u]) return false;
  }
  return true;
}

bool AqOutputModel::ChooseKind(int channel, int index) noexcept {
  if (!Record(channel).ChooseKind(index)) return false;
  // Reached only when the kind really changed; choosing the same kind again keeps the preset.
  m_presets[Index(channel)] = 0;
  return true;
}

void AqOutputModel::SetMode(int channel, int mode) noexcept {
  m_modes[Index(channel)] = std::clamp(mode, 0, 3);
  if (Record(channel).IsConstant() && IsCurrentMode(mode) && Preset(channel) > kCurrentLargest) {
    // 500 is what 2047 scales to, so record and preset still agree.
    Record(channel).SetConstant(500);
    m_presets[Index(channel)] = kCurrentLargest;
  }
}

bool AqOutputModel::SetPresetText(int channel, std::string_view text) noexcept {
  // An empty text passes and sets the preset to 0.
  if (text.size() > 4 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
  int u = 0;
  for (const char c : text) u = u * 10 + (c - '0');
  if (u > LargestPreset(channel)) return false;
  // Rounded to the nearest hundredth: 4095 gives 1000. Since 2047 and 2048 both give 500, the
  // exact preset is kept separately.
  Record(channel).SetConstant(static_cast<int>(u * kHundredthsOf10V / static_cast<double>(kFullScale) + 0.5));
  m_presets[Index(channel)] = u;
  return true;
}

std::string AqOutputModel::PresetText(int channel) const {
  char text[8];
  std::snprintf(text, sizeof text, "%.4d", Preset(channel));
  return text;
}

std::string AqOutputModel::Description(int channel) const {
  const int mode = Mode(channel);
  std::string out = LoadString(kModeTexts[mode >= 0 && mode <= 3 ? mode : 0]);
  auto& self = const_cast<AqOutputModel&>(*this);
  const NqOutputRecord r = self.Record(channel);
  if (!r.IsConstant()) return out;
  const bool current = IsCurrentMode(mode);
  char value[16];
  std::snprintf(value, sizeof value, current ? "%.4d mA" : "%.4d V", current ? 4 * r.Constant() : r.Constant());
  std::string text = "  DRD" + std::to_string(3 + channel) + LoadString(kAqOutputText) + value;
  // The point goes after the two digits that follow the colon: "0500 V" becomes "05.00 V". In a
  // current mode the same constant 500 is first multiplied by 4 and reads "20.00 mA". A text
  // without a colon gets no point.
  if (const std::size_t colon = text.find(':'); colon != std::string::npos && colon + 3 <= text.size()) {
    text.insert(colon + 3, ".");
  }
  return out + text;
}

}  // namespace qm
