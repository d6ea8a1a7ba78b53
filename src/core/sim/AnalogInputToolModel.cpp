/*
 * Keeps four voltages with their input states and pushes changes into the active program. Typed
 * values, steps and button presses meet in SetChannelValue, which holds the voltage to hundredths,
 * derives the new state from it and the previous state, and lets ApplyChannel write both with the
 * raw count. LoadFromProgram goes the other way and writes nothing back.
 */
#include "AnalogInputToolModel.h"

#include "SimRegisters.h"
#include "SimToolScale.h"

#include <core/device/AnalogInputStep.h>
#include <core/model/CProgramBase.h>

#include <algorithm>

namespace qm {

namespace {
constexpr int kFirstInput = 8;      ///< I09
}  // namespace

float AnalogInputToolModel::Volts(int channel) const noexcept {
  return Valid(channel) ? m_volts[static_cast<std::size_t>(channel)] : 0.0f;
}

int AnalogInputToolModel::State(int channel) const noexcept {
  return Valid(channel) ? m_states[static_cast<std::size_t>(channel)] : 0;
}

void AnalogInputToolModel::LoadFromProgram() {
  CProgramBase* p = Program();
  if (p == nullptr) return;
  for (std::size_t ch = 0; ch < kChannels; ++ch) {
    m_volts[ch] = p->m_afSimAnalog[ch];
    m_states[ch] = p->m_elemStates.anI[kFirstInput + ch] != 0 ? 1 : 0;
  }
  NotifyChanged();
}

void AnalogInputToolModel::SetChannelValue(int channel, float volts) {
  if (!Valid(channel)) return;
  // A position counts hundredths of a volt, so 3.27 V is position 327 and is stored as 327 / 100.
  const int position = std::clamp(SimToolScale::VoltsPosition(volts), 0, SimToolScale::kMaxPosition);
  const auto ch = static_cast<std::size_t>(channel);
  m_volts[ch] = static_cast<float>(position) / 100.0f;
  // The panel's analog buttons go through the same level: both switch the
  // input alike. The tool's count is the converter's rounded one, as the
  // extended tool's, where the panel's boxes truncate.
  const AnalogInputLevel level = AnalogInputStep::Level(m_volts[ch], m_states[ch]);
  m_states[ch] = level.inputOn;
  // ApplyChannel copies m_volts and m_states, so both must be set before this call.
  ApplyChannel(channel, SimToolScale::RawCount(m_volts[ch]));
  NotifyChanged();
}

void AnalogInputToolModel::StepChannel(int channel, int direction) {
  if (!Valid(channel)) return;
  const float volts = Volts(channel) + (direction > 0 ? 1.0f : -1.0f);
  // From 9.50 V a step up gives 10.50 and is held at 9.99.
  SetChannelValue(channel, std::clamp(volts, 0.0f, 9.99f));
}

void AnalogInputToolModel::Drive(int channel, bool on) {
  if (!Valid(channel)) return;
  // SetChannelValue hands this state to the hysteresis as the previous one, so it is set before
  // the button's voltage is applied.
  m_states[static_cast<std::size_t>(channel)] = on ? 1 : 0;
  if (on) {
    PressOn(channel);
  } else {
    PressOff(channel);
  }
}

void AnalogInputToolModel::ApplyChannel(int channel, int rawCount) {
  CProgramBase* p = Program();
  if (p == nullptr) return;
  const auto ch = static_cast<std::size_t>(channel);
  p->m_afSimAnalog[ch] = m_volts[ch];
  SimRegister::Set(*p, SimRegister::kAnalogRaw + channel, rawCount);
  p->m_elemStates.anI[kFirstInput + ch] = m_states[ch];
  NotifyStatesChanged();
}

}  // namespace qm
