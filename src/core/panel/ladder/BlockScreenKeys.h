#ifndef QM_CORE_PANEL_LADDER_BLOCKSCREENKEYS_H
#define QM_CORE_PANEL_LADDER_BLOCKSCREENKEYS_H

#include "LadderPanelKeypad.h"
#include "LcdBlockScreen.h"

namespace qm {

class CLADProgram;
class LcdBuffer;

/**
 * @brief The 64 cells of a block screen at its page base (0 from FUN.BLOCK,
 *        16 x the top line from the LCD ladder): cell r, the block's name,
 *        number and mode digit. Every cell the keys read goes through it.
 */
class BlockPage final {
public:
  BlockPage(LcdBuffer& lcd, int base) noexcept : m_lcd(lcd), m_base(base) {}

  int Base() const noexcept { return m_base; }
  LcdBuffer& Lcd() const noexcept { return m_lcd; }
  int Cell(int r) const noexcept;
  void Set(int r, int glyph) noexcept;
  char Char(int r) const noexcept;
  bool IsDigit(int r) const noexcept;
  /// Letters of cells 44 and 45 (a glyph that is no letter reads as a blank).
  char First() const noexcept { return Char(44); }
  char Letter() const noexcept { return Char(45); }
  BlockKind Kind() const noexcept { return DispatchBlockKind(First(), Letter()); }
  /// The hex number of cells 46 and 47; -1 when they show no number.
  int Number() const noexcept;
  /// The mode digit of cell 4 (0 when it shows no digit).
  int Mode() const noexcept;
  /// The cursor's page cell from a buffer cell.
  int PlaceOf(int cell) const noexcept { return cell - m_base; }

private:
  LcdBuffer& m_lcd;
  int m_base;
};

/**
 * @brief The keys of the block screens of FUN.BLOCK (item 2) and of a
 *        function coil opened from the LCD ladder (item 1): sub-state 3
 *        walks the fields, SEL starts a field's edit (4) or the kind choice
 *        (5, FUN.BLOCK), Up and Down step what the field shows, OK stores
 *        it into the block's record. Handlers for the key tables.
 */
namespace BlockScreenKeys {

bool Sel(PanelKeyContext& c);
bool UpDown(PanelKeyContext& c);
/// Item 2 in the alternate mode: the next or previous block of the kind.
bool StepBlock(PanelKeyContext& c);
bool Ok(PanelKeyContext& c);
/// OK on the block-reset question (sub-state 89): the shown block's record
/// back to its defaults (C, G, R, T; a pulse timer stays one), its screen again.
bool ResetBlock(PanelKeyContext& c);

/// The default bytes of block n's record for a new mode, by kind letter
/// ('A' AR, 'C', 'G', 'L', 'P', 'R', 'T'); other kinds keep theirs.
void ResetBlockRecord(CLADProgram& program, char kind, int mode, int n);

}  // namespace BlockScreenKeys

}  // namespace qm

#endif
