#include "TemperatureToolModel.h"

#include "SimRegisters.h"
#include "SimToolScale.h"

#include <core/model/CLADProgram.h>

#include <algorithm>

namespace qm {

namespace {
constexpr int kFahrenheitRegister = 0xCA;  ///< DRCA..DRCD
}

float TemperatureToolModel::Value(int channel) const noexcept {
  return Valid(channel) ? m_values[static_cast<std::size_t>(channel)] : 0.0f;
}

bool TemperatureToolModel::ChangeText(int channel, std::string_view text) {
  if (!Valid(channel)) return false;
  const float value = SimToolScale::ParseDecimal(text);
  if (!SimToolScale::CelsiusInRange(value)) {
    NotifyChanged();  // the field shows the old value again
    return false;
  }
  m_values[static_cast<std::size_t>(channel)] = value;
  WriteChannel(channel);
  NotifyChanged();
  return true;
}

bool TemperatureToolModel::SetChannelValue(int channel, float celsius) {
  return ChangeText(channel, SimToolScale::Fixed(celsius, 4, 1));
}

void TemperatureToolModel::StepChannel(int channel, int direction) {
  const float value = Value(channel) + (direction > 0 ? 1.0f : -1.0f);
  SetChannelValue(channel, std::clamp(value, SimToolScale::kMinCelsius, SimToolScale::kMaxCelsius));
}

void TemperatureToolModel::SetPosition(int channel, int position) {
  SetChannelValue(channel, SimToolScale::CelsiusAtPosition(std::clamp(position, 0, SimToolScale::kMaxAtPosition)));
}

void TemperatureToolModel::WriteChannel(int channel) {
  CProgramBase* base = Program();
  if (base == nullptr) return;
  const auto ch = static_cast<std::size_t>(channel);
  base->m_afAtValues[ch] = m_values[ch];
  // An FBD program's AT blocks take the value from the frame (OnStatesChanged).
  if (auto* p = dynamic_cast<CLADProgram*>(base)) {
    const int tenths = SimToolScale::CelsiusTenths(m_values[ch]);
    p->m_runState.aAT[ch][0] = tenths;
    const int fahrenheit = SimToolScale::LadderFahrenheit(tenths);
    // Signed registers keep the sign, as the FBD program's Fahrenheit values do.
    SimRegister::Set(*p, kFahrenheitRegister + channel, p->m_nDrSigned != 0 ? fahrenheit : std::max(fahrenheit, 0));
  }
  NotifyStatesChanged();
}

}  // namespace qm
