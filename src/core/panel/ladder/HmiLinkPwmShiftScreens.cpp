/*
 * Draws four kinds of function block screen into fixed LCD cells, straight from the parameter
 * bytes of a block. Each screen method fetches its record by number, decodes the mode and other
 * fields from it, hands text, digits and pin glyphs to the shared writer, and places the cursor
 * last. Run state adds just two live details: the chosen pulse set and the current shift point.
 * PWM values go through a free function that fills five cells in the writer's output directly.
 */
#include "HmiLinkPwmShiftScreens.h"

#include "BlockScreenWriter.h"

#include <core/model/CLADProgram.h>
#include <core/model/ParamText.h>
#include <core/model/ViewDigits.h>
#include <core/panel/LcdFieldWriter.h>
#include <core/panel/PanelGlyphs.h>

namespace qm {

namespace {

using W = BlockScreenWriter;

constexpr int kLinkWords = 8;
constexpr int kPwmOutputByte = 56;
constexpr int kNoPulseSet = -1;

std::size_t PwmIndexAt(int n) { return static_cast<std::size_t>(n - 1); }

}  // namespace

void HmiLinkPwmShiftScreens::Hmi(int n) {
  const BlockRecord r(m_w.Program().m_hmiParams.Record(n));
  m_w.Name(' ', 'H', n);
  m_w.ModeDigit(4, r.Mode());
  m_w.Glyph(35, W::kEdge);
  m_w.CursorFixed(4);
}

void HmiLinkPwmShiftScreens::Link(int n) {
  const BlockRecord r(m_w.Program().m_linkParams.Record(n));
  const int mode = r.LowNibble();
  const int count = r.Mode();
  m_w.Name(' ', 'L', n);
  m_w.ModeDigit(4, mode);
  m_w.Glyph(19, W::kInputPin);
  m_w.Glyph(35, W::kEdge);
  m_w.Char(18, static_cast<char>('0' + count));
  // The linked points: letter, first and last number.
  const std::string points = std::string(1, static_cast<char>(r[2])) + Hex2(r[3]) + Hex2(r[3] + count - 1);
  m_w.Pattern(20, points, "ddd");
  m_w.Glyph(23, W::kRangeLine);
  m_w.Pattern(24, Tail(points, 3), "dd");
  // The link words: from the station number in mode 1, else from byte 4.
  int first = 0;
  int last = 0;
  if (mode == 1) {
    // Each slot owns eight link words and the remainder picks the slot: station 2 with a count of
    // 4 gives slot 2, words 17 to 20. Station 8 wraps to slot 0 and starts at word 1.
    const int slot = m_w.Program().m_nStationNo % kLinkWords;
    first = kLinkWords * slot + 1;
    last = kLinkWords * slot + count;
  } else {
    first = BcdToDecimal(r[4]);
    last = first + count - 1;
  }
  const std::string words = "W" + DecimalText(first, 2) + DecimalText(last, 2);
  m_w.Pattern(52, words, "ddd");
  m_w.Glyph(55, W::kRangeLine);
  m_w.Pattern(56, Tail(words, 3), "dd");
  const int arrow = mode % 2 != 0 ? W::kArrowDown : W::kArrowUp;
  m_w.Glyphs({37, 40}, arrow);
  m_w.CursorFixed(20);
}

void HmiLinkPwmShiftScreens::Pwm(int n) {
  const BlockRecord r(m_w.Program().m_pwmParams.Record(n));
  const int mode = r.Mode();
  const int set = r.LowNibble();
  if (m_w.Live()) {
    // Run state counts blocks from 0, the screen from 1. With no set chosen, cell 21 gets no
    // digit.
    const int chosen = m_w.Program().m_runState.aPwm[PwmIndexAt(n)][4];
    if (chosen != kNoPulseSet) m_w.Pattern(21, DecimalText(chosen, 1), "d");
  }
  m_w.Name(' ', 'P', n);
  m_w.Glyph(28, W::kOutputPin);
  m_w.Char(29, 'Q');
  m_w.ModeDigit(30, 0);
  m_w.ModeDigit(31, r[kPwmOutputByte]);
  m_w.ModeDigit(4, mode);
  if (mode == 1) {
    m_w.ModeDigit(11, set);
    m_w.Glyphs({19, 35}, W::kInputPin);
    m_w.Glyph(51, W::kBottomInputPin);
    m_w.Operand(16, r[50], r[51]);
    m_w.Operand(32, r[52], r[53]);
    m_w.Operand(48, r[54], r[55]);
    // Pulse set k holds two codes from byte 6k - 4 on.
    WritePwmValue(m_w.Out(), 53, r.Code(6 * set - 4));
    // Set 1 reads its codes at bytes 2 and 5, set 2 at 8 and 11. At three bytes a code, a set 8
    // would end at byte 49, just below the operands read from 50 on.
    WritePwmValue(m_w.Out(), 37, r.Code(6 * set - 1));
  } else {
    m_w.Glyphs({19, 35}, W::kEdge);
    m_w.Glyph(51, W::kBottomLeft);
    WritePwmValue(m_w.Out(), 53, r.Code(5));
    WritePwmValue(m_w.Out(), 37, r.Code(2));
  }
  m_w.CursorFirstDigit(37);
}

void WritePwmValue(LcdFieldWriter& out, int cell, const std::array<std::uint8_t, 3>& code) {
  std::string t = FormatParamText(ParamBytes(code), 5, kParamOlder);
  if (t.size() == 3) t.insert(t.begin(), ' ');
  // A name is shorter than the digits it may replace.
  for (int i = 0; i < 5; ++i) out.Glyph(cell + i, PanelGlyph::kBlank);
  out.Pattern(cell, t, "dddddd");
}

void HmiLinkPwmShiftScreens::Shift(int n) {
  const BlockRecord r(m_w.Program().m_shiftParams.Record(n));
  const char letter = static_cast<char>(r[2]);
  m_w.Name(' ', 'S', n);
  m_w.Glyphs({19, 35}, W::kInputPin);
  m_w.ModeDigit(18, r[1]);
  m_w.Operand(32, r[4], r[5]);
  const LadRunState& run = m_w.Program().m_runState;
  // Position 1 stands for the first point itself, so a first point of 1 at position 3 shows 03.
  // Without an active output no current point is drawn.
  if (m_w.Live() && run.bShiftOutput != 0) {
    m_w.Char(20, letter);
    m_w.Text(21, Hex2(r[3] + run.nShiftPosition - 1), 2);
  }
  m_w.Char(36, letter);
  m_w.Text(37, Hex2(r[3]), 2);
  m_w.Glyph(39, W::kShortDash);
  m_w.Char(40, letter);
  // The end of the range is inclusive: first point 1 and length 8 end at 08.
  m_w.Text(41, Hex2(r[3] + r[1] - 1), 2);
  m_w.CursorFixed(18);
}

}  // namespace qm
