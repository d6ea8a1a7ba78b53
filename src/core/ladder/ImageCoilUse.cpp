#include "ImageCoilUse.h"

#include "LadderImage.h"

#include <core/model/Digits.h>

namespace qm {

namespace {

/// One coil pattern: the first rule a coil matches decides.
struct CoilRule {
  char prefix;  ///< 0 = any prefix
  char letter;
  UsedKind kind;
  bool pulseTimer = false;  ///< a pulse timer also occupies the next timer
  bool shift = false;       ///< the shift register's single flag
};

// Two-letter elements before the single letters whose letter they end with
// ("AS" before 'S', "LG" before 'G', "CV" before 'C' is not needed: 'V').
constexpr CoilRule kCoilRules[] = {
    {'D', 'R', UsedKind::DR},      {'A', 'S', UsedKind::AS},
    {'M', 'D', UsedKind::MD},      {'M', 'U', UsedKind::MU},
    {'P', 'I', UsedKind::PI},      {'M', 'X', UsedKind::MX},
    {'M', 'V', UsedKind::MV},      {'C', 'V', UsedKind::CV},
    {'A', 'R', UsedKind::AR},      {'L', 'G', UsedKind::LG},
    {'P', 'T', UsedKind::T, true}, {0, 'T', UsedKind::T},
    {0, 'H', UsedKind::H},         {0, 'P', UsedKind::P},
    {0, 'L', UsedKind::L},         {0, 'S', UsedKind::T, false, true},
    {0, 'C', UsedKind::C},         {0, 'R', UsedKind::R},
    {0, 'G', UsedKind::G},         {0, 'F', UsedKind::F},
};

void MarkCoil(LadUsedFlags& flags, std::uint8_t prefix, std::uint8_t letter, int number) noexcept {
  for (const CoilRule& rule : kCoilRules) {
    if (letter != static_cast<std::uint8_t>(rule.letter)) continue;
    if (rule.prefix != 0 && prefix != static_cast<std::uint8_t>(rule.prefix)) continue;
    if (rule.shift) {
      flags.MarkShift();
    } else {
      flags.Mark(rule.kind, number);
      if (rule.pulseTimer) flags.Mark(rule.kind, number + 1);
    }
    return;
  }
}

}  // namespace

LadUsedFlags CollectImageCoilUse(const LadderImage& image, bool qm3) noexcept {
  LadUsedFlags flags;
  const int width = image.BytesPerLine();
  const int lines = image.Lines(qm3);
  for (int line = 0; line < lines; ++line) {
    const std::size_t at = static_cast<std::size_t>(line * width + width - 4);
    if (at + 4 > image.grid.size()) break;
    const std::uint8_t letter = image.grid[at + 1];
    if (letter == ' ' || letter == 0) continue;
    const int high = HexDigitValue(static_cast<char>(image.grid[at + 2]));
    const int low = HexDigitValue(static_cast<char>(image.grid[at + 3]));
    if (high < 0 || low < 0) continue;  // a malformed number names no block
    MarkCoil(flags, image.grid[at], letter, high * 16 + low);
  }
  return flags;
}

}  // namespace qm
