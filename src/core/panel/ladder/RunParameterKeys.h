#ifndef QM_CORE_PANEL_LADDER_RUNPARAMETERKEYS_H
#define QM_CORE_PANEL_LADDER_RUNPARAMETERKEYS_H

#include "LadderPanelKeypad.h"

namespace qm {

class CLADProgram;
class LcdBuffer;

/// The blocks the PARAMETER item shows, by the letters of cells 12 and 13
/// (MV and CV only reach OK: no screen of the item draws them).
enum class RunKind { None, T, C, R, G, AS, MD, PI, MX, AR, MU, MV, CV };

/**
 * @brief The PARAMETER item's screen (cells 0..63, always from cell 0): the
 *        block's name in cells 12..15 and the page digit of a two-page block
 *        in cell 63. Every cell the item's keys read goes through it.
 */
class RunParameterPage final {
public:
  static constexpr int kLetterCell = 13;
  static constexpr int kNumberCell = 15;
  static constexpr int kPageCell = 63;

  explicit RunParameterPage(LcdBuffer& lcd) noexcept : m_lcd(lcd) {}

  int Cell(int k) const noexcept;
  void Set(int k, int glyph) noexcept;
  char Char(int k) const noexcept;
  bool IsDigit(int k) const noexcept;
  bool IsBlank(int k) const noexcept;
  /// A digit's value, 0 for a cell showing none.
  int Digit(int k) const noexcept;
  char First() const noexcept { return Char(12); }
  char Letter() const noexcept { return Char(kLetterCell); }
  RunKind Kind() const noexcept;
  /// The hex number of cells 14 and 15; -1 when they show none.
  int Number() const noexcept;
  /// 2 while cell 63 shows the digit 2, else 1.
  int PageShown() const noexcept;
  LcdBuffer& Lcd() noexcept { return m_lcd; }

private:
  LcdBuffer& m_lcd;
};

/// The kind of a block name's two letters.
RunKind RunKindOf(char first, char letter) noexcept;
/// The mode (high nibble of byte 1) of block n for the kinds that have one
/// (T, C, R, G, AR); 0 for the others and for a number without a record.
int RunBlockMode(const CLADProgram& program, RunKind kind, int n) noexcept;

/**
 * @brief Up, Down and OK on the PARAMETER item (menu item 3): the alternate
 *        mode steps the block shown, sub-state 3 walks its fields, 4 steps the
 *        field under the cursor, 5 chooses the block's kind or number; OK
 *        stores the edited field into the block's record. Handlers for the
 *        key tables.
 */
namespace RunParameterKeys {

bool UpDown(PanelKeyContext& c);
bool Ok(PanelKeyContext& c);

/// The cell a field's walk settles on: from cell toward the middle of its line
/// (right in columns 0..7, left in 8..15) onto the first cell that is neither
/// blank nor a letter or sign; cell itself in column 13 (the name) or when none
/// is within reach.
int SettleOnValueCell(const LcdBuffer& lcd, int cell) noexcept;
/// The field editing of sub-state 4 at the cursor cell (no cursor glyph bookkeeping).
void EditField(PanelKeyContext& c);
/// Whether the value field under the cursor holds a value its keys keep it
/// to: an operand, or a constant within the field's range (or 0).
bool FieldValueInRange(PanelKeyContext& c);
/// The store of sub-state 4: the field at cell t into its block's record;
/// true when a record changed.
bool StoreField(CLADProgram& program, RunParameterPage& page, int t);

}  // namespace RunParameterKeys

}  // namespace qm

#endif
