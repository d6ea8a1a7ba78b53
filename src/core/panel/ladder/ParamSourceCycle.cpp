#include "ParamSourceCycle.h"

#include <core/panel/CharToGlyph.h>
#include <core/panel/GlyphToChar.h>
#include <core/panel/LcdBuffer.h>
#include <core/panel/PanelGlyphs.h>

#include <array>
#include <string_view>

namespace qm {

namespace {

constexpr char kDigit = '#';  ///< the first cell shows a digit
constexpr char kAny = '*';
constexpr int kBothGenerations = -1;

/// One row: what the field's first two cells show, for which generation
/// (-1 both, 0 previous, 1 current), the next content ("0": the constant 0,
/// else the four cells of a reference) and the cursor's cell in the field.
struct SourceStep {
  char first;
  char second;
  int generation;
  std::string_view next;
  int cursor;
};

// clang-format off
constexpr std::array<SourceStep, 17> kSteps = {{
    {kDigit, kAny, kBothGenerations, " V01", 3},
    {kAny,   'V',  kBothGenerations, " A01", 3},
    {kAny,   'A',  kBothGenerations, " T01", 3},
    {' ',    'T',  kBothGenerations, " C01", 3},
    {kAny,   'C',  kBothGenerations, "AT01", 3},
    {'A',    'T',  kBothGenerations, "AQ01", 3},
    {'A',    'Q',  kBothGenerations, "DR01", 3},
    {'D',    'R',  kBothGenerations, "AS01", 3},
    {'A',    'S',  kBothGenerations, "MD01", 3},
    {'M',    'D',  kBothGenerations, "PI01", 3},
    {'P',    'I',  kBothGenerations, "MX01", 3},
    {'M',    'X',  kBothGenerations, "AR01", 3},
    {'A',    'R',  0,                "0",    0},
    {'A',    'R',  1,                "NI01", 3},
    {'N',    'I',  kBothGenerations, "NQ01", 3},
    {'N',    'Q',  kBothGenerations, " F01", 3},
    {kAny,   'F',  kBothGenerations, "0",    0},
}};
// clang-format on

bool Shows(char pattern, char shown) noexcept {
  if (pattern == kAny) return true;
  if (pattern == kDigit) return shown >= '0' && shown <= '9';
  return pattern == shown;
}

}  // namespace

int CycleParamSource(LcdBuffer& lcd, int first, int width, bool currentGeneration) {
  const char a = GlyphToChar(lcd.Get(first));
  const char b = GlyphToChar(lcd.Get(first + 1));
  for (const SourceStep& step : kSteps) {
    if (!Shows(step.first, a) || !Shows(step.second, b)) continue;
    if (step.generation >= 0 && (step.generation == 1) != currentGeneration) continue;
    for (int i = 0; i < width; ++i) {
      int glyph = PanelGlyph::kBlank;
      if (step.next == "0") {
        glyph = PanelGlyph::kDigit0;
      } else if (i < static_cast<int>(step.next.size())) {
        glyph = CharToGlyph(step.next[static_cast<std::size_t>(i)]);
      }
      lcd.Set(first + i, glyph);
    }
    return first + step.cursor;
  }
  for (int i = 0; i < width; ++i) lcd.Set(first + i, PanelGlyph::kBlank);
  return -1;
}

}  // namespace qm
