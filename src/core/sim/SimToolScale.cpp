/*
 * Stateless conversions between volts, currents, temperatures, slider positions and field texts.
 * Their rounding differs from one to the next, so they are not interchangeable.
 */
#include "SimToolScale.h"

#include <core/platform/NumberText.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace qm {

int SimToolScale::VoltsPosition(float volts) noexcept {
  // The cast drops decimals, so a product just under 499 would give 498 without the small
  // addition.
  return static_cast<int>(volts * 100.0f + 0.1f);
}

int SimToolScale::RawCount(float volts) noexcept {
  return static_cast<int>(static_cast<double>(volts) * 4096.0 / 10.0 + 0.5);
}

int SimToolScale::ExtVoltsPosition(float volts) noexcept {
  return static_cast<int>(volts * 100.0f + 0.0001f);
}

// One volt stands for 4 mA: 2.50 V is position 250 and gives 1000, or 10.00 mA.
int SimToolScale::Current(float volts) noexcept { return 4 * ExtVoltsPosition(volts); }

int SimToolScale::LadderCurrent(float volts) noexcept { return std::min(Current(volts), 2000); }

float SimToolScale::VoltsFromCurrent(float milliamperes) noexcept {
  // The cap of 39.96 mA gives 9.99 V.
  return std::min(milliamperes, kMaxCurrentMa) * 0.25f;
}

std::string SimToolScale::CurrentText(float volts) {
  const std::string text = Fixed(volts / 0.25f, 4, 2);
  // 2.00 V gives "8.00", four characters, and becomes "08.00".
  return text.size() < 5 ? "0" + text : text;
}

int SimToolScale::CelsiusPosition(float celsius) noexcept {
  return static_cast<int>(std::lround(celsius * 10.0f + 1000.0f));
}

float SimToolScale::CelsiusAtPosition(int position) noexcept {
  return static_cast<float>(position - 1000) / 10.0f;
}

int SimToolScale::CelsiusTenths(float celsius) noexcept {
  // The nudge points away from zero because the cast truncates towards it.
  return static_cast<int>(celsius >= 0.0f ? celsius * 10.0f + 0.1f : celsius * 10.0f - 0.1f);
}

int SimToolScale::LadderFahrenheit(int celsiusTenths) noexcept {
  // 25.0 degrees: (250 - 100) * 9 / 5 + 500 = 770, or 77.0 Fahrenheit.
  return (celsiusTenths - 100) * 9 / 5 + 500;
}

bool SimToolScale::CelsiusInRange(float celsius) noexcept {
  return celsius + 0.001f >= kMinCelsius && celsius - 0.001f <= kMaxCelsius;
}

std::string SimToolScale::Fixed(float value, int width, int decimals) {
  return FixedText(static_cast<double>(value), width, decimals);
}

float SimToolScale::ParseDecimal(std::string_view text) noexcept {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return 0.0f;
  text.remove_prefix(first);
  // from_chars does not accept a leading plus sign.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  float value = 0.0f;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  return result.ec == std::errc() ? value : 0.0f;
}

}  // namespace qm
