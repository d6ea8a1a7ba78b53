/*
 * Moves the LCD language between a program, a pair of dialog positions and a linked relay. Load
 * turns the program's code into radio and combo positions, and Store turns them back and rebuilds
 * the glyph map. WriteToRelay sends what the program holds, not the positions, so Store has to run
 * first for a new choice to reach the relay.
 */
#include "LanguageSetModel.h"

#include <core/device/DeviceCommandIndex.h>
#include <core/model/CProgramBase.h>
#include <core/model/LcdGlyphs.h>

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

constexpr std::size_t kFirstSettingPos = 8;
constexpr int kSettingCount = 5;
constexpr int kPolishCode = 8;

/// A version in thousandths, so that comparisons are exact.
long Thousandths(float version) noexcept { return std::lround(static_cast<double>(version) * 1000.0); }

}  // namespace

bool LanguageSetModel::IsLinked() const noexcept {
  return m_pProgram != nullptr && m_pProgram->m_bLinked != 0;
}

void LanguageSetModel::Load() {
  if (m_pProgram == nullptr) return;
  // Codes from 9 up share radio 8 and differ only in the combo: code 10 gives 9, clamped to 8.
  m_nLanguageRadio = std::clamp(m_pProgram->m_nLcdLanguage - 1, 0, kOtherRadio);
  m_nLanguageCombo = m_pProgram->m_nLanguageVariant;
}

void LanguageSetModel::Store() {
  if (m_pProgram == nullptr) return;
  CProgramBase& p = *m_pProgram;
  p.m_nLcdLanguage = m_nLanguageRadio == kOtherRadio ? m_nLanguageRadio + m_nLanguageCombo + 1
                                                     : m_nLanguageRadio + 1;
  p.m_nLanguageVariant = m_nLanguageCombo;
  BuildLcdGlyphMap(p.m_anCharGlyph, p.m_nLanguageVariant);
}

int LanguageSetModel::ExtendedLanguageField(const CProgramBase& p) noexcept {
  const bool older = !p.IsQM3Family() && Thousandths(p.m_fModuleVersion) < 3200 &&
                     p.m_strModuleVariant != "OSV" && p.m_nLcdLanguage == kPolishCode;
  return older ? 0 : p.m_nLcdLanguage;
}

WriteReport LanguageSetModel::WriteToRelay() {
  if (!IsLinked()) return {};
  CProgramBase& p = *m_pProgram;
  SettingsExchange exchange(p);
  SettingsExchange::Frame frame{};
  exchange.Protocol().BuildSRFrame(frame.data());
  // A failed read ends the exchange, because the SW frame is built from the digits of this reply.
  if (!exchange.Send("SR", frame, devcmd::kSR)) return exchange.Report();
  std::array<int, 6> values{p.m_nLcdLanguage};
  for (int i = 0; i < kSettingCount; ++i) {
    // The five settings at reply positions 8 to 12 go back as read, behind the new language in
    // slot 0.
    values[static_cast<std::size_t>(i + 1)] = exchange.ReplyDigit(kFirstSettingPos + static_cast<std::size_t>(i));
  }
  exchange.Protocol().BuildSWFrame(frame.data(), values);
  if (!exchange.Send("SW", frame, devcmd::kSW)) return exchange.Report();
  // Version 3.1 counts as 3100 and passes; 3.099 counts as 3099 and does not.
  if (p.IsQM3Family() || Thousandths(p.m_fModuleVersion) > 3099) {
    exchange.Protocol().BuildSWValueFrame(
        frame.data(), 'U',
        {ExtendedLanguageField(p), p.m_nLanguageVariant, p.m_nPanelOption * 16, p.m_nKeepCode, 0, 0});
    exchange.Send("SWU", frame, devcmd::kSWValue);
  }
  return exchange.Report();
}

}  // namespace qm
