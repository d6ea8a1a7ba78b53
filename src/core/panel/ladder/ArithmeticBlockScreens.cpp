/*
 * Draws the ladder screens of blocks that work on signed values, handing each record's fields to
 * the shared writer m_w. Each public method draws symbol, name and pins first, then the values:
 * run-time ones through LiveRows when the writer is live, else the stored codes. The cursor is
 * placed last, and no state is kept here between calls.
 */
#include "ArithmeticBlockScreens.h"

#include "BlockScreenWriter.h"

#include <core/model/CLADProgram.h>
#include <core/model/ParamText.h>
#include <core/panel/LcdFieldWriter.h>
#include <core/panel/PanelGlyphs.h>

namespace qm {

namespace {

using W = BlockScreenWriter;

// Column 4 of rows 0..3, 16 cells a row; LiveRows pairs its slots with these by index.
constexpr std::array<int, 4> kSignCells = {4, 20, 36, 52};

// Block numbers start at 1, the run-time arrays at 0; n = 0 would wrap to a huge index.
std::size_t At(int n) { return static_cast<std::size_t>(n - 1); }

}  // namespace

template <class Values>
void ArithmeticBlockScreens::LiveRows(const Values& values, const std::array<int, 4>& slots) {
  for (std::size_t row = 0; row < kSignCells.size(); ++row) {
    // The slot picks the value for the row: Pid's {0, 3, 4, 5} puts value 3 at cell 20.
    m_w.SignedRun(kSignCells[row], values[static_cast<std::size_t>(slots[row])]);
  }
}

void ArithmeticBlockScreens::AddSubtract(int n, bool multiply) {
  CLADProgram& p = m_w.Program();
  const BlockRecord r(multiply ? p.m_mdParams.Record(n) : p.m_asParams.Record(n));
  m_w.NarrowSymbol();
  m_w.Name(multiply ? 'M' : 'A', multiply ? 'D' : 'S', n);
  m_w.Glyph(35, W::kEdge);
  m_w.Glyph(27, W::kOutputPin);
  m_w.ErrorCoil(r[10], r[11]);
  if (m_w.Live()) {
    LiveRows(multiply ? p.m_runState.aMD[At(n)] : p.m_runState.aAS[At(n)], {0, 1, 2, 3});
  } else {
    // Codes are three bytes long, hence the starts 1, 4 and 7. Row 0 gets a value only in the live
    // branch.
    m_w.SignedParam(20, r.Code(1));
    m_w.SignedParam(36, r.Code(4));
    m_w.SignedParam(52, r.Code(7));
  }
  m_w.CursorFixed(56);
}

void ArithmeticBlockScreens::Pid(int n) {
  const BlockRecord r(m_w.Program().m_pidParams.Record(n));
  m_w.NarrowSymbol();
  m_w.Name('P', 'I', n);
  m_w.Glyph(35, W::kEdge);
  m_w.Glyph(27, W::kOutputPin);
  m_w.ErrorCoil(r[20], r[21]);
  DisplayFormat(r);
  m_w.MarkTwoPages();
  if (m_w.Live()) {
    LiveRows(m_w.Program().m_runState.aPI[At(n)], {0, 3, 4, 5});
  } else {
    m_w.SignedParam(20, r.Code(2), true);
    m_w.SignedParam(36, r.Code(5), true);
    SamplingTime(r);
  }
  m_w.CursorFirstDigit(52);
}

void ArithmeticBlockScreens::SamplingTime(const BlockRecord& r) {
  const std::string t = FormatParamText(ParamBytes(r.Code(8)), 5, kParamNewer);
  // A six-character number has its sign position in front: that goes to cell 52, so the digits
  // start at 53 with or without it.
  if (t.size() == 6 && IsNumberText(t)) {
    m_w.Glyph(52, t[0] == '-' ? LcdFieldWriter::kSignedMinus : PanelGlyph::kBlank);
    m_w.Pattern(53, Tail(t, 1), "ddd.dd");
  } else if (t.size() == 5) {
    m_w.Pattern(53, t, "ddd.dd");
  } else {
    m_w.Pattern(53, t, "dddd");
  }
}

void ArithmeticBlockScreens::DisplayFormat(const BlockRecord& r) {
  // The keys edit and OK stores this digit in its cell: shown, a confirm keeps it.
  constexpr int kFormatCell = 2;
  // A nibble of 10..15 is no decimal digit; the cell is then left untouched.
  if (r.LowNibble() <= 9) m_w.ModeDigit(kFormatCell, r.LowNibble());
}

void ArithmeticBlockScreens::Multiplexer(int n) {
  const BlockRecord r(m_w.Program().m_mxParams.Record(n));
  m_w.NarrowSymbol();
  m_w.Name('M', 'X', n);
  m_w.Glyphs({19, 35}, W::kInputPin);
  m_w.Operand(16, r[14], r[15]);
  m_w.Operand(32, r[16], r[17]);
  DisplayFormat(r);
  if (m_w.Live()) {
    LiveRows(m_w.Program().m_runState.aMX[At(n)], {4, 5, 6, 7});
  } else {
    for (std::size_t row = 0; row < kSignCells.size(); ++row) {
      // Rows 0..3 take the codes at bytes 2, 5, 8 and 11; the last ends at byte 13, just before
      // the operands.
      m_w.SignedParam(kSignCells[row], r.Code(2 + 3 * static_cast<int>(row)), true);
    }
  }
  m_w.CursorFirstDigit(52);
}

void ArithmeticBlockScreens::Ramp(int n) {
  const BlockRecord r(m_w.Program().m_arParams.Record(n));
  m_w.NarrowSymbol();
  m_w.Name('A', 'R', n);
  m_w.Glyph(3, W::kTopInputPin);
  m_w.Glyphs({19, 35}, W::kInputPin);
  m_w.Glyph(27, W::kOutputPin);
  // On the second page SEL reads this cell again to tell mode 1's field layout from the others.
  m_w.ModeDigit(2, r.Mode());
  m_w.Operand(16, r[23], r[24]);
  m_w.Operand(32, r[25], r[26]);
  m_w.ErrorCoil(r[27], r[28]);
  m_w.MarkTwoPages();
  if (m_w.Live()) {
    LiveRows(m_w.Program().m_runState.aAR[At(n)], {0, 1, 2, 3});
  } else {
    m_w.SignedParam(20, r.Code(2), true);
    m_w.SignedParam(36, r.Code(5), true);
    m_w.SignedParam(52, r.Code(8));
  }
  m_w.CursorFirstDigit(52);
}

}  // namespace qm
