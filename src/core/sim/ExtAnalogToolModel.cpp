/*
 * Sets the voltages of four further analog channels, entered as voltage or as current, and writes
 * them into the active program. Sliders, steps and typed currents are turned into a voltage text
 * and end in ChangeVolts, which stores the clamped value in m_volts and calls WriteChannel.
 * Reading goes to the program first; m_volts serves when there is none. In current mode the
 * current text is left as entered, in voltage mode it is derived from the voltage.
 */
#include "ExtAnalogToolModel.h"

#include "SimRegisters.h"
#include "SimToolScale.h"

#include <core/model/CAinput.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CProgramBase.h>

#include <algorithm>
#include <string>

namespace qm {

namespace {
constexpr std::size_t kFirstVoltage = 4;  ///< A5 among the analog voltages
constexpr int kCountRegister = 0xEC;      ///< DREC..DREF
constexpr int kCurrentRegister = 0xE4;    ///< DRE4..DRE7
const std::string kNoText;

/// The name of channel n's analog input block: Ai05..Ai08.
std::string InputName(int channel) { return "Ai0" + std::to_string(channel + 5); }
}  // namespace

float ExtAnalogToolModel::Volts(int channel) const {
  if (!Valid(channel)) return 0.0f;
  // The program's voltage is what the tool shows: the monitor fills it from the relay.
  if (const CProgramBase* p = Program()) return p->m_afSimAnalog[kFirstVoltage + static_cast<std::size_t>(channel)];
  return m_volts[static_cast<std::size_t>(channel)];
}

const std::string& ExtAnalogToolModel::CurrentText(int channel) const noexcept {
  return Valid(channel) ? m_currentTexts[static_cast<std::size_t>(channel)] : kNoText;
}

bool ExtAnalogToolModel::InputsEnabled() const {
  const CProgramBase* p = Program();
  return p == nullptr || p->m_bMonitoring == 0;
}

void ExtAnalogToolModel::Open() {
  CProgramBase* p = Program();
  m_currentMode = p != nullptr && p->m_nExtAnalogToolValue != 0;
  for (int ch = 0; ch < kChannels; ++ch) {
    m_currentTexts[static_cast<std::size_t>(ch)] = "00.00";
    if (m_currentMode) ChangeCurrent(ch, "00.00");
  }
  // In voltage mode the program's values are still intact here, and a non-zero one also fills its
  // current text. In current mode the loop above has already written 0 V, so 0 is read back.
  for (int ch = 0; ch < kChannels; ++ch) {
    SetChannelValue(ch, p != nullptr ? p->m_afSimAnalog[kFirstVoltage + static_cast<std::size_t>(ch)] : Volts(ch));
  }
}

void ExtAnalogToolModel::ToggleCurrent() {
  CProgramBase* p = Program();
  if (p != nullptr) {
    p->m_nExtAnalogToolValue = p->m_nExtAnalogToolValue != 0 ? 0 : 1;
    m_currentMode = p->m_nExtAnalogToolValue != 0;
  } else {
    m_currentMode = !m_currentMode;
  }
  NotifyChanged();
}

void ExtAnalogToolModel::ChangeVolts(int channel, std::string_view text) {
  if (!Valid(channel)) return;
  const auto ch = static_cast<std::size_t>(channel);
  m_volts[ch] = std::clamp(SimToolScale::ParseDecimal(text), 0.0f, 9.99f);
  // In voltage mode the current column keeps its last non-zero reading.
  if (!m_currentMode && SimToolScale::ExtVoltsPosition(m_volts[ch]) != 0) {
    m_currentTexts[ch] = SimToolScale::CurrentText(m_volts[ch]);
  }
  WriteChannel(channel);
  NotifyChanged();
}

void ExtAnalogToolModel::ChangeCurrent(int channel, std::string_view text) {
  if (!Valid(channel) || !m_currentMode) return;
  const auto ch = static_cast<std::size_t>(channel);
  float current = SimToolScale::ParseDecimal(text);
  // An entry of 50 mA is cut to 39.96 mA, which is 9.99 V, the top of the voltage range, and the
  // shown text is rewritten to match.
  if (current > SimToolScale::kMaxCurrentMa) {
    current = SimToolScale::kMaxCurrentMa;
    m_currentTexts[ch] = SimToolScale::Fixed(current, 4, 2);
  } else {
    m_currentTexts[ch] = std::string(text);
  }
  // 12 mA becomes 3.00 V. ChangeVolts leaves the current text alone in current mode, so the text
  // set above stays.
  ChangeVolts(channel, SimToolScale::Fixed(SimToolScale::VoltsFromCurrent(current), 4, 2));
}

void ExtAnalogToolModel::SetChannelValue(int channel, float volts) {
  // Going through a text with two decimals holds a computed voltage to hundredths before it is
  // stored.
  ChangeVolts(channel, SimToolScale::Fixed(volts, 4, 2));
}

void ExtAnalogToolModel::StepChannel(int channel, int direction) {
  // Volts reads the program, so a step starts from a voltage the monitor may have changed since
  // the last entry.
  SetChannelValue(channel, std::clamp(Volts(channel) + (direction > 0 ? 1.0f : -1.0f), 0.0f, 9.99f));
}

void ExtAnalogToolModel::SetPosition(int channel, int position) {
  SetChannelValue(channel, static_cast<float>(std::clamp(position, 0, SimToolScale::kMaxPosition)) / 100.0f);
}

void ExtAnalogToolModel::WriteChannel(int channel) {
  CProgramBase* p = Program();
  if (p == nullptr) return;
  // ChangeVolts has to check the channel and store the voltage first; m_volts is read unchecked
  // here.
  const float volts = m_volts[static_cast<std::size_t>(channel)];
  p->m_afSimAnalog[kFirstVoltage + static_cast<std::size_t>(channel)] = volts;
  if (auto* fbd = dynamic_cast<CFBDProgram*>(p)) {
    // The first block of the channel's name shows the voltage before the next scan.
    if (auto* block = dynamic_cast<CAinput*>(fbd->BlockNamed(InputName(channel)))) block->m_fValue = volts;
    fbd->m_anExtAnalogCount[static_cast<std::size_t>(channel)] = SimToolScale::RawCount(volts);
    fbd->m_anExtAnalogCurrent[static_cast<std::size_t>(channel)] = SimToolScale::Current(volts);
  } else {
    // Channel 2, which is A7, has its count in register 0xEE and its current in 0xE6.
    SimRegister::Set(*p, kCountRegister + channel, SimToolScale::RawCount(volts));
    SimRegister::Set(*p, kCurrentRegister + channel, SimToolScale::LadderCurrent(volts));
  }
  NotifyStatesChanged();
}

}  // namespace qm
