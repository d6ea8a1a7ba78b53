/*
 * Paints the function-block boxes and their texts beside the coils of a ladder program. Paint
 * walks the display rows, converts each to a program line by subtracting the comment rows above
 * it, and passes the visible ones to PaintRow. PaintRow reads the element from the last four bytes
 * of that line in the grid, draws the frame and name, then picks the text painter by element kind.
 * Whether a box shows depends on hover, pin and hidden-box state, and the two static queries
 * answer the same question for a single row.
 */
#include "LadderAnnotationPainter.h"

#include "AnnotationCanvas.h"
#include "ElementAnnotations.h"
#include "ElementLetters.h"
#include "FunctionAnnotations.h"
#include "LadderPaintStyle.h"
#include <core/model/LadderProgramExtras.h>
#include "LadderRows.h"
#include "LadderText.h"

#include <core/model/CLADProgram.h>
#include <core/model/Digits.h>
#include <core/model/ElementTypes.h>

#include <algorithm>

namespace qm {

namespace {

using namespace ladderstyle;

/// Elements of the kind and how many the kind's table holds.
struct KindPainter {
  int kind;
  // Exclusive upper bound for the zero-based element number; DrawTexts checks it before calling
  // draw.
  int records;
  void (*draw)(AnnotationContext&);
};

using P = CLADProgram;
// The table serves two purposes: DrawTexts dispatches through it, and LineBoxKey gives a key only
// to kinds listed here. The search stops at the first match, so a second entry for a kind would
// not be reached.
constexpr KindPainter kKindPainters[] = {
    {ElemType::T, P::TimerTable::kRecords, DrawTimerTexts},
    {ElemType::C, P::CounterTable::kRecords, DrawCounterTexts},
    {ElemType::R, P::RtcTable::kRecords, DrawClockTexts},
    {ElemType::G, P::CompareTable::kRecords, DrawComparatorTexts},
    {ElemType::F, P::FilterTable::kRecords, DrawFilterTexts},
    {ElemType::L, P::LinkTable::kRecords, DrawLinkTexts},
    {ElemType::H, P::HmiTable::kRecords, DrawHmiTexts},
    {ElemType::P, P::PwmTable::kRecords, DrawPwmTexts},
    {ElemType::S, P::ShiftTable::kRecords, DrawShiftTexts},
    {ElemType::AS, P::AsTable::kRecords, DrawAddSubTexts},
    {ElemType::MD, P::MdTable::kRecords, DrawMulDivTexts},
    {ElemType::PI, P::PidTable::kRecords, DrawPidTexts},
    {ElemType::MX, P::MxTable::kRecords, DrawMultiplexerTexts},
    {ElemType::AR, P::ArTable::kRecords, DrawRampTexts},
    {ElemType::DR, P::DrTable::kRecords, DrawDataRegisterTexts},
    {ElemType::LG, P::LgTable::kRecords, DrawLogicTexts},
    {ElemType::MU, P::MuTable::kRecords, DrawModbusTexts},
    {ElemType::MV, P::MvTable::kRecords, DrawMoveTexts},
    {ElemType::CV, P::CvTable::kRecords, DrawConversionTexts},
};

/// Two-letter elements, named with both letters in the box.
bool IsTwoLetterName(std::uint8_t prefix, std::uint8_t letter) noexcept {
  // Both letters must match, so a G counts as two-letter only after an L.
  static constexpr const char* kPairs[] = {"AS", "MD", "PI", "MX", "AR", "DR", "MU", "MV", "CV", "LG"};
  return std::any_of(std::begin(kPairs), std::end(kPairs), [&](const char* pair) {
    return prefix == static_cast<std::uint8_t>(pair[0]) && letter == static_cast<std::uint8_t>(pair[1]);
  });
}

/// Outputs and markers (and an empty coil) get no box.
bool HasBox(std::uint8_t letter) noexcept {
  return letter != ' ' && letter != 0 && letter != 'Y' && letter != 'Q' && letter != 'M' && letter != 'N';
}

/// kind × 256 + number of the function element on program line `line`, or -1.
int LineBoxKey(const CLADProgram& p, int line) noexcept {
  const int bpl = p.m_bytesPerLine;
  const int at = line * bpl + bpl - 4;
  if (line < 0 || at < 0 || at + 4 > static_cast<int>(kGridBytes)) return -1;
  const std::uint8_t* coil = p.m_grid.data() + at;
  if (!HasBox(coil[1])) return -1;
  const int kind = ElementTypeFromLetters(static_cast<char>(coil[0]), static_cast<char>(coil[1]));
  const bool texts = std::any_of(std::begin(kKindPainters), std::end(kKindPainters),
                                 [kind](const KindPainter& k) { return k.kind == kind; });
  if (!texts) return -1;
  // The digits stay one-based here. Kind 7 with digits "12" gives 7 * 256 + 18 = 1810, and two
  // lines with the same element share one key.
  return kind * 256 + HexDigitValue(static_cast<char>(coil[2])) * 16 + HexDigitValue(static_cast<char>(coil[3]));
}

/// A function element shows its box unless a click hid it; any row while hovered or pinned.
bool ShowsLineBox(const CLADProgram& p, const LadderProgramExtras& flags, int row, int line) noexcept {
  const auto r = static_cast<std::size_t>(row);
  // Hover comes first, so it shows even a box that was hidden by its key.
  if (flags.m_anHover[r] == 1) return true;
  const int key = LineBoxKey(p, line);
  // Without a key there is nothing to look up in the hidden set, so the pin flag decides; with a
  // key the pin is not consulted.
  if (key < 0) return flags.m_anPinned[r] == 1;
  return !flags.m_hiddenBoxes.contains(key);
}

/// x of the opening bracket, of its serifs' left end and of the closing bracket.
struct Brackets {
  int open;
  int openSerif;
  int close;
};
constexpr Brackets kBrackets{450, 450, 507};
constexpr Brackets kComparatorBrackets{456, 455, 512};

}  // namespace

LadderAnnotationPainter::LadderAnnotationPainter(DrawContext& dc, const LadderPaintInput& input,
                                                 const LadderGeometry& geometry, const LadderFonts& fonts) noexcept
  : mDc(dc), mIn(input), mGeo(geometry), mFonts(fonts) {}

void LadderAnnotationPainter::Paint() {
  mDc.save();
  mDc.setFont(mFonts.small);
  mDc.setTextColor(kBlack);
  const CLADProgram& p = mIn.program;
  const LadderProgramExtras& flags = mIn.extras;
  const int rows = std::clamp(p.m_lineLimit, 0, kMaxDisplayRows);
  int comments = 0;
  for (int row = 0; row < rows; ++row) {
    const bool comment = IsCommentRow(p, row);
    const auto r = static_cast<std::size_t>(row);
    const bool flagged = flags.m_anHover[r] == 1 || flags.m_anPinned[r] == 1;
    // A flagged comment row ends the pass: the mouse flags program rows only.
    if (comment && flagged) break;
    if (!comment && ShowsLineBox(p, flags, row, row - comments)) {
      const int top = LadderGeometry::kRowPitch * row;
      // The frame reaches 82 units below the row's top, so a row is skipped only when that whole
      // extent lies outside the visible area.
      if (top + 83 > mIn.visible.top && top < mIn.visible.bottom) PaintRow(row, row - comments);
    }
    if (comment) ++comments;
  }
  // The loop leaves with break, not return, so the saved font and text colour are restored on that
  // path too.
  mDc.restore();
}

int LadderAnnotationPainter::FunctionBoxKey(const CLADProgram& program, int row) noexcept {
  if (row < 0 || row >= kMaxDisplayRows || IsCommentRow(program, row)) return -1;
  // Comment rows take no space in the grid, so the display row is reduced to its program line
  // before the lookup.
  return LineBoxKey(program, row - CommentRowsAbove(program, row));
}

bool LadderAnnotationPainter::ShowsBox(const CLADProgram& program, const LadderProgramExtras& extras,
                                       int row) noexcept {
  if (row < 0 || row >= kMaxDisplayRows || IsCommentRow(program, row)) return false;
  return ShowsLineBox(program, extras, row, row - CommentRowsAbove(program, row));
}

void LadderAnnotationPainter::PaintRow(int row, int line) {
  const CLADProgram& p = mIn.program;
  const int bpl = mGeo.bytesPerLine();
  const int at = line * bpl + bpl - 4;
  // Checked again because a hovered or pinned row gets here without LineBoxKey having accepted its
  // position.
  if (at < 0 || at + 4 > static_cast<int>(kGridBytes)) return;
  const std::uint8_t* coil = p.m_grid.data() + at;
  const std::uint8_t prefix = coil[0];
  const std::uint8_t letter = coil[1];

  AnnotationCanvas canvas(mDc, mGeo.originX() + mGeo.annotationShift(), LadderGeometry::kRowPitch * row);
  if (HasBox(letter)) DrawBox(canvas, prefix, letter, coil + 2);

  // Zero-based table index: digits "01" give 0, and "00" gives -1, which DrawTexts rejects.
  const int n = HexDigitValue(static_cast<char>(coil[2])) * 16 + HexDigitValue(static_cast<char>(coil[3])) - 1;
  const bool live = p.m_bMonitoring.load() != 0 || p.m_bSimulating != 0;
  AnnotationContext cx{canvas, mIn, p, mGeo.isFiveContact(), live, n};
  DrawTexts(cx, ElementTypeFromLetters(static_cast<char>(prefix), static_cast<char>(letter)));
}

void LadderAnnotationPainter::DrawBox(AnnotationCanvas& c, std::uint8_t prefix, std::uint8_t letter,
                                      const std::uint8_t* digits) {
  c.Thin(414, 51, 424, 51);
  c.Thin(424, 20, 424, 82);
  c.Thin(424, 20, 540, 20);
  c.Thin(424, 82, 540, 82);
  c.Thin(540, 20, 540, 82);
  // A plain comparator's brackets stand a little further right.
  const bool plainG = letter == 'G' && prefix != 'L';
  // The comparator set shifts the brackets right to suit its shorter name, which is drawn from 515
  // instead of 512.
  const Brackets& b = plainG ? kComparatorBrackets : kBrackets;
  c.Thick(b.open, 30, b.open, 72);
  c.Thick(b.openSerif, 30, b.openSerif + 5, 30);
  c.Thick(b.openSerif, 72, b.openSerif + 5, 72);
  c.Thick(b.close, 30, b.close, 72);
  c.Thick(b.close - 6, 30, b.close, 30);
  c.Thick(b.close - 6, 72, b.close, 72);
  c.Thick(b.close, 51, b.close + 4, 51);
  // Two-letter elements show both letters; the others one blank and the letter.
  const char first = IsTwoLetterName(prefix, letter) ? static_cast<char>(prefix) : ' ';
  const std::string name{first, static_cast<char>(letter), static_cast<char>(digits[0]),
                         static_cast<char>(digits[1])};
  if (plainG) {
    // For a plain comparator the first character is the blank, so dropping it leaves, for example,
    // "G05".
    c.Text(515, 43, DisplayBytes(std::string_view(name).substr(1)));
  } else {
    c.Text(512, 43, DisplayBytes(name));
  }
}

void LadderAnnotationPainter::DrawTexts(AnnotationContext& cx, int kind) {
  for (const KindPainter& painter : kKindPainters) {
    if (painter.kind != kind) continue;
    if (cx.n >= 0 && cx.n < painter.records) painter.draw(cx);
    return;
  }
}

}  // namespace qm
