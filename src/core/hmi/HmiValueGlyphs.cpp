#include "HmiValueGlyphs.h"

#include "HmiValueSource.h"

#include <core/model/CFBDProgram.h>
#include <core/panel/PanelGlyphs.h>

#include <algorithm>
#include <cmath>

namespace qm {
namespace {

constexpr int kChannels = 8;

/// trunc of a value, bounded so that no float reaches an int it cannot be.
long long Trunc(double value) noexcept {
  if (!std::isfinite(value)) return 0;
  return static_cast<long long>(std::clamp(value, -1e15, 1e15));
}

int Digit(long long value) noexcept { return PanelGlyph::kDigit0 + static_cast<int>((value < 0 ? -value : value) % 10); }

/// count digits of the magnitude from out[first], the highest place first.
void PutDigits(std::span<int, 6> out, int first, int count, long long value) noexcept {
  long long magnitude = value < 0 ? -value : value;
  for (int k = first + count - 1; k >= first; --k) {
    out[static_cast<std::size_t>(k)] = Digit(magnitude);
    magnitude /= 10;
  }
}

long long ScaledValue(int type, int sub, int current, double value) noexcept {
  switch (type) {
    case 20: return sub == 0 ? Trunc(value * 100 + 0.1) : sub == 1 ? Trunc(value * 10 + 0.1) : Trunc(value);
    case 21: return sub == 8 && current == 0 ? Trunc(value * 100 + 0.1) : Trunc(value);
    case 23: return Trunc(value * 100 + 0.1);
    case 37:
    case 38:
    case 63: return Trunc(value);
    case 39: return value >= 0 ? Trunc(value + 0.1) : Trunc(value - 0.1);
    default: return 0;
  }
}

/// Four glyphs: a digit pattern ('d' the next of k's digits from the thousands,
/// '.' the point, '0' a zero, '-' the minus) over k.
void PutForm(std::span<int, 4> out, std::string_view form, long long k) noexcept {
  long long place = 1000;
  for (std::size_t i = 0; i < out.size() && i < form.size(); ++i) {
    switch (form[i]) {
      case 'd': out[i] = Digit(k / place % 10); place /= 10; break;
      case '.': out[i] = PanelGlyph::kDot; break;
      case '-': out[i] = PanelGlyph::kMinus; break;
      default: out[i] = PanelGlyph::kDigit0; break;
    }
  }
}

/// The analog value in the widest form that holds it once rounded: a rounding
/// that carries into a further digit takes the next form, never a digit of ten.
void FormatAnalogValue(double value, std::span<int, 4> out) noexcept {
  if (!std::isfinite(value)) value = 0;
  if (value > 9999.9) value = 9999;
  if (value >= 0) {
    // k's digits from the thousands are the shown ones; 10000 and more carried.
    if (long long k = Trunc(value * 1000 + 5); value < 10 && k < 10000) return PutForm(out, "d.dd", k);
    if (long long k = Trunc(value * 100 + 5); value < 100 && k < 10000) return PutForm(out, "dd.d", k);
    if (long long k = Trunc(value * 10 + 5); value < 1000 && k < 10000) return PutForm(out, "0ddd", k);
    return PutForm(out, "dddd", std::min(Trunc(value + 0.5), 9999LL));
  }
  // f's hundreds and tens are the shown digits; 1000 and more carried.
  const long long whole = Trunc(value);
  if (long long f = -Trunc(value * 100) + 5; whole > -10 && f < 1000) return PutForm(out, "-d.d", f * 10);
  if (long long f = -Trunc(value * 10) + 5; whole >= -99 && f < 1000) return PutForm(out, "-0dd", f * 10);
  PutForm(out, "-000", 0);
}

}  // namespace

void FormatBlockValueGlyphs(const CFBDProgram& program, int type, int sub, int current, std::span<int, 6> out,
                            double value) {
  const long long ms = ScaledValue(type, sub, current, value);
  if (type == 21 && sub != 8) {
    PutDigits(out, 0, 6, ms);
  } else if (type == 37 || type == 39) {
    out[0] = ms < 0 ? PanelGlyph::kMinus : PanelGlyph::kBlank;
    PutDigits(out, 1, 5, ms);
  } else {
    PutDigits(out, 0, 4, ms);
  }
  if (current == 1 && program.m_bSimulating == 0 && program.m_bMonitoring == 0)
    std::fill(out.begin(), out.end(), kHiddenGlyph);
}

bool FormatAnalogGlyphs(const CFBDProgram& program, const HmiValueSource& values, std::string_view name,
                        int channel, std::span<int, 4> out) {
  if (name == "A") {
    if (channel < 1 || channel > kChannels) return false;
    const auto k = static_cast<std::size_t>(channel - 1);
    const double v = program.m_anAnalogGain[k] * static_cast<double>(values.AnalogInput(channel)) +
                     program.m_anAnalogOffset[k];
    std::fill(out.begin(), out.end(), PanelGlyph::kDigit0);
    FormatAnalogValue(v, out);
    return true;
  }
  bool found = false;
  for (const auto& block : program.m_Blocks.m_aItems) {
    if (block->m_strName != name) continue;
    out[0] = values.OutputOn(*block) ? 1 : 0;
    found = true;
  }
  return found;
}

bool FormatAnalogGlyphs(const CFBDProgram& program, std::string_view name, int channel, std::span<int, 4> out) {
  return FormatAnalogGlyphs(program, HmiBlockValues(program), name, channel, out);
}

char DigitToHexChar(int value) noexcept {
  if (value < 0) return 0;
  if (value <= 9) return static_cast<char>('0' + value);
  return static_cast<char>(static_cast<unsigned char>(std::min(value, 200) + 55));
}

}  // namespace qm
