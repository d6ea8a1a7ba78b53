#ifndef QM_CORE_PANEL_LADDER_LADDERHMISCREEN_H
#define QM_CORE_PANEL_LADDER_LADDERHMISCREEN_H

#include <core/platform/Clock.h>

#include <array>
#include <span>

namespace qm {

class CLADProgram;
class LcdBuffer;
struct HmiGlyphGrid;

/**
 * A live value as LCD digit glyphs by kind: 7 a timer and 10 a comparator
 * value (rounded up by 0.1), 28 volts as hundredths: four digits; 8 a counter
 * (sub other than 8) and 27 a scaled analog input's magnitude: six digits; 29
 * a temperature and 31 a data register: a sign (minus or blank) and five
 * digits; 30 and 8 with sub 8: four digits. Any other kind shows zeros. A value
 * too large for its digits shows the largest they hold (a negative one 0 where
 * there is no sign), so every glyph is a digit. A current value (current 1)
 * while the relay is not online (neither simulated nor monitored) shows six
 * placeholders.
 */
void FormatLiveValueGlyphs(bool online, int kind, int sub, int current, std::span<int, 6> out, double value) noexcept;

/// Where a live HMI/Text page goes: the LCD buffer, the HMI glyph grid its
/// clock fields are drawn in, and per cell of the page the digit being edited
/// and 1 where a switchable marker field (M, N) starts, which the value keys read.
struct LcdHmiTarget {
  LcdBuffer& lcd;
  HmiGlyphGrid& grid;
  std::span<int, 64> editDigits;
  std::span<int, 64> fieldCells;
};

/**
 * Composes HMI/Text page n (1..31) with live values into rows 0 to 3 of the
 * LCD buffer, as the relay's main screen shows it: row items and fields
 * walked with the ladder extents (a counter's by its current mode), run-time
 * values while the relay runs, parameter values and placeholders while it is
 * stopped. A clock parameter field is rendered into the HMI glyph grid and
 * its rows copied from there. While a field of the page is edited
 * (m_bHmiFieldEdit) the screen keeps its glyphs and the edited row (the
 * cursor's) keeps its values. Every write stays inside the page's 64 cells.
 * clockNow is what a clock's current-value row shows.
 */
void RenderLcdHmiScreen(const LcdHmiTarget& target, CLADProgram& program, const LocalDateTime& clockNow, int page);

}  // namespace qm

#endif
