#include "TemperatureToolModel.h"

#include "SimRegisters.h"
#include "SimToolScale.h"

#include <core/model/CAT.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CLADProgram.h>

#include <algorithm>
#include <string>

namespace qm {

namespace {
constexpr int kFahrenheitRegister = 0xCA;  ///< DRCA..DRCD

/// "AT01".."AT04".
std::string AtName(int channel) { return std::string("AT0") + static_cast<char>('1' + channel); }
}

float TemperatureToolModel::Value(int channel) const {
  if (!Valid(channel)) return 0.0f;
  const auto ch = static_cast<std::size_t>(channel);
  // The program's store is what the tool shows: a run's end or the monitor
  // changes it without the tool.
  if (const CProgramBase* p = Program()) {
    if (const auto* fbd = dynamic_cast<const CFBDProgram*>(p)) return static_cast<float>(fbd->m_anAtValue[ch]) / 10.0f;
    return p->m_afAtValues[ch];
  }
  return m_values[ch];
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
  const int tenths = SimToolScale::CelsiusTenths(m_values[ch]);
  if (auto* fbd = dynamic_cast<CFBDProgram*>(base)) {
    // The AT blocks read the store, DRCA..DRCD the Fahrenheit value; the first
    // block of the channel's name keeps the value too, for the file.
    fbd->SetAtTenths(channel, tenths);
    if (auto* block = dynamic_cast<CAT*>(fbd->BlockNamed(AtName(channel)))) block->m_nValue = tenths;
  } else if (auto* p = dynamic_cast<CLADProgram*>(base)) {
    p->m_runState.aAT[ch][0] = tenths;
    const int fahrenheit = SimToolScale::LadderFahrenheit(tenths);
    // Signed registers keep the sign, as the FBD program's Fahrenheit values do.
    SimRegister::Set(*p, kFahrenheitRegister + channel, p->m_nDrSigned != 0 ? fahrenheit : std::max(fahrenheit, 0));
  }
  NotifyStatesChanged();
}

}  // namespace qm
