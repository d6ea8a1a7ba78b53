/*
 * Moves a cursor through a list of 240 data-register lines, 16 cells each, and writes the cursor's
 * line back to its register record. The panel's sub-state picks what Up and Down do: 0 moves by
 * line or page, other values step the field under the cursor. The movers change the cursor cell
 * and the top line together to keep the line inside the four-line window. Both key handlers put
 * the cursor's glyph back first and keep the new one last.
 */
#include "DataRegisterKeys.h"

#include "BlockFieldCodecs.h"
#include "LadderPanel.h"
#include "LadderPanelKeyOps.h"
#include "PanelCellRules.h"
#include "PanelGlyphs.h"

#include <core/model/CLADProgram.h>

namespace qm {

namespace {

using namespace PanelKeyOps;
constexpr int kLastLineCell = 16 * 239;      ///< register F0's line
constexpr int kFirstNumberCell = 3;          ///< register 01's number
constexpr int kLastNumberCell = kLastLineCell + 3;
constexpr int kListSignColumn = 5;
constexpr int kReferenceNumberColumn = 9;
constexpr int kPage = 4;

bool IsDigit(int glyph) noexcept { return glyph >= PanelGlyph::kDigit0 && glyph <= PanelGlyph::kDigit0 + 9; }

/// On a value column of a line that shows a reference, the cursor goes to the
/// reference's number.
void KeepOnValue(PanelKeyContext& c) {
  int& cursor = c.program.m_nCursorCell;
  // The sign column is tested too: a cursor on cell 21 over a blank sign lands on cell 25.
  if (cursor % 16 >= kListSignColumn && !IsDigit(Lcd(c).Get(cursor))) cursor = cursor / 16 * 16 + kReferenceNumberColumn;
}

void LineDown(PanelKeyContext& c) {
  int& cursor = c.program.m_nCursorCell;
  int& top = c.panel.m_nDrTopLine;
  if (cursor >= kLastLineCell) return;
  cursor += 16;
  KeepOnValue(c);
  const int line = cursor / 16;
  if (line >= kPage && line - top > kPage - 1) top = line - (kPage - 1);
}

void LineUp(PanelKeyContext& c) {
  int& cursor = c.program.m_nCursorCell;
  int& top = c.panel.m_nDrTopLine;
  cursor -= 16;
  if (cursor < 0) cursor = kFirstNumberCell;
  KeepOnValue(c);
  if (cursor / 16 < top) --top;
}

void PageDown(PanelKeyContext& c) {
  int& cursor = c.program.m_nCursorCell;
  int& top = c.panel.m_nDrTopLine;
  cursor += 16 * kPage;
  if (cursor > 16 * 240) cursor = kLastNumberCell;
  const int line = cursor / 16;
  top = line - top < kPage ? line : top + kPage;
  if (top > DataRegisterKeys::kLastTopLine) {
    top = DataRegisterKeys::kLastTopLine;
    cursor = kLastNumberCell;
  }
}

void PageUp(PanelKeyContext& c) {
  int& cursor = c.program.m_nCursorCell;
  int& top = c.panel.m_nDrTopLine;
  cursor -= 16 * kPage;
  if (cursor < 0) cursor = kFirstNumberCell;
  KeepOnValue(c);
  const int line = cursor / 16;
  top = top - line < kPage ? line : top - kPage;
}

}  // namespace

bool DataRegisterKeys::UpDown(PanelKeyContext& c) {
  CLADProgram& p = c.program;
  PutBackCursorGlyph(c);
  if (p.m_nPanelSubState != 0) {
    PanelCellRules::StepRegisterField(Lcd(c), p.m_nCursorCell, c.up, p.m_nDrSigned != 0, p.IsQM3Family(),
                                      kListSignColumn);
  } else if (c.keypad.m_bAltKeyMode != 0) {
    c.up ? PageUp(c) : PageDown(c);
  } else {
    c.up ? LineUp(c) : LineDown(c);
  }
  KeepCursorGlyph(c);
  return true;
}

bool DataRegisterKeys::StoreRegisterLine(PanelKeyContext& c, int line, int valueColumn) {
  using namespace BlockFieldCodecs;
  const FieldCells cells(Lcd(c), 16 * line);
  const int number = HexPair(cells, valueColumn - 4);
  const std::span<std::uint8_t> r = c.program.m_drParams.Record(number);
  if (r.size() < 4) return false;
  if (cells.IsDigit(valueColumn)) {
    const bool negative = c.program.m_nDrSigned != 0 && cells.Glyph(valueColumn - 1) != PanelGlyph::kBlank;
    // For -12345 this byte is 0x11, the leading 1 plus 0x10 for the sign; the pairs 23 and 45
    // follow.
    r[1] = static_cast<std::uint8_t>(cells.Digit(valueColumn) + (negative ? 0x10 : 0));
    r[2] = BcdPair(cells, valueColumn + 1, valueColumn + 2);
    r[3] = BcdPair(cells, valueColumn + 3, valueColumn + 4);
    return true;
  }
  const std::optional<BytePair> reference = RegisterReference(cells, valueColumn);
  if (!reference) return false;
  r[1] = (*reference)[0];
  r[2] = (*reference)[1];
  r[3] = 0;
  return true;
}

bool DataRegisterKeys::Ok(PanelKeyContext& c) {
  CLADProgram& p = c.program;
  PutBackCursorGlyph(c);
  if (StoreRegisterLine(c, p.m_nCursorCell / 16, kListSignColumn + 1)) {
    // A confirmed register changes the program as an HMI field does.
    RecordEdited(c);
  }
  // Editing ends even when the line could not be stored; only the recording depends on success.
  p.m_nPanelSubState = 0;
  KeepCursorGlyph(c);
  return true;
}

}  // namespace qm
