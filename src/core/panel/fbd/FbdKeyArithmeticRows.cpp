// Up and Down on the values of the data-register and arithmetic block
// screens (DR, AS, MD, PID, MX, AR, MU, CV) while a field is edited: one row
// per field, operands first, then the signed five-digit layouts, each a row
// of its cells.

#include "FbdKeySteps.h"
#include "FbdPanel.h"
#include "FbdPanelKeypad.h"
#include "FbdValueSteppers.h"

#include <core/model/CFBDProgram.h>
#include <core/panel/CharToGlyph.h>
#include <core/panel/PanelCellRules.h>
#include <core/panel/PanelGlyphs.h>

#include <algorithm>
#include <array>

namespace qm {

namespace {

using namespace FbdKeySteps;
using Row = FbdKeyRow;

constexpr int kBlankCell = -1;  ///< a blank sign in front of a shorter value
constexpr int kZeroCell = -2;   ///< a leading '0' in front of a shorter value

enum class Range { Unsigned, Signed, ByRegisterSetting };

/// The cells of one signed five-digit field: [sign][d1..d5], some of them
/// fixed; the cursor's place among them is the stepped position.
struct SignedCells {
  std::array<int, 6> cells;
  Range range;
};

constexpr int kMagnitude = 32767;  ///< AS and MD values

bool Operand(FbdKeyPress& k) {
  FbdValueSteppers::StepOperandField(k.lcd(), k.Cursor(), k.forward, k.p.m_aPanelBlockNames);
  return true;
}

template <const SignedCells& L>
bool StepSigned(FbdKeyPress& k) {
  const auto at = std::find(L.cells.begin(), L.cells.end(), k.Cursor());
  if (at == L.cells.end()) return true;
  std::array<int, 6> glyphs{};
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const int cell = L.cells[i];
    glyphs[i] = cell == kBlankCell ? PanelGlyph::kBlank : cell == kZeroCell ? PanelGlyph::kDigit0 : k.Glyph(cell);
  }
  FbdValueSteppers::SignedField field;
  const CItemBase* block = k.Block();
  field.rampBlock = block != nullptr && block->m_nType == 54;
  field.rampMode = block != nullptr ? FbdBlockMode(*block) : 0;
  field.page = k.Page();
  field.cursorCell = k.Cursor();
  field.signedRange = L.range == Range::Signed || (L.range == Range::ByRegisterSetting && k.p.m_nDrSigned != 0);
  FbdValueSteppers::StepSignedDigit(glyphs, static_cast<int>(at - L.cells.begin()), k.forward, field);
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    if (L.cells[i] >= 0) k.lcd().Set(L.cells[i], glyphs[i]);
  }
  return true;
}

/// The AS and MD sign cells: blank and the minus of a signed value in turn.
bool ToggleSign(FbdKeyPress& k) {
  k.lcd().Set(k.Cursor(), PanelCellRules::ToggleSignGlyph(k.Glyph(k.Cursor())));
  return true;
}

/// An AS or MD digit: the magnitude stays within 32767 whatever the sign.
bool MagnitudeDigit(FbdKeyPress& k) {
  const int first = k.Cursor() / 16 * 16 + 5;
  std::array<int, 5> glyphs{};
  for (int i = 0; i < 5; ++i) glyphs[static_cast<std::size_t>(i)] = k.Glyph(first + i);
  PanelCellRules::StepBoundedMagnitude(glyphs, k.Cursor() - first, kMagnitude, k.forward);
  for (int i = 0; i < 5; ++i) k.lcd().Set(first + i, glyphs[static_cast<std::size_t>(i)]);
  return true;
}

template <int Top>
bool BoundedDigit(FbdKeyPress& k) {
  k.lcd().Set(k.Cursor(), PanelCellRules::StepBoundedDigitGlyph(k.Glyph(k.Cursor()), Top, k.forward));
  return true;
}
bool HexDigit(FbdKeyPress& k) {
  k.lcd().Set(k.Cursor(), PanelCellRules::StepHexDigitGlyph(k.Glyph(k.Cursor()), k.forward));
  return true;
}

template <int Cell>
bool Blank(const FbdKeyPress& k) noexcept {
  return k.Glyph(Cell) == PanelGlyph::kBlank;
}
/// A PID operand row: no 'L' at its end and no number from its value column
/// (a number there, such as Ti's 0001.5, is stepped digit by digit).
template <int Cell>
bool PidOperand(const FbdKeyPress& k) noexcept {
  return !k.Is(Cell, 'L') && !IsDigit(k.Glyph(Cell - 4));
}
bool RegisterOperand(const FbdKeyPress& k) noexcept { return k.Is(36, 'D'); }

constexpr SignedCells Six(int first, Range range) { return {{first, first + 1, first + 2, first + 3, first + 4, first + 5}, range}; }

constexpr SignedCells kRegister = Six(38, Range::ByRegisterSetting);
constexpr SignedCells kRow0 = Six(4, Range::Signed);
constexpr SignedCells kRow1 = Six(20, Range::Signed);
constexpr SignedCells kRow2 = Six(36, Range::Signed);
constexpr SignedCells kRow3 = Six(52, Range::Signed);
constexpr SignedCells kRow1Unsigned = Six(20, Range::Unsigned);
/// A PID time in hundredths on either page (Ts, Td): three digits, the point (56), two.
constexpr SignedCells kPidHundredths{{52, 53, 54, 55, 57, 58}, Range::Unsigned};
/// Ti in tenths on page 2, "dddd.d" as the screen draws it: the point is cell 41.
constexpr SignedCells kPidTi{{36, 37, 38, 39, 40, 42}, Range::Unsigned};
/// The ramp's gain in mode 1, "dd.dd": a value in hundredths.
constexpr SignedCells kRampRow2Split{{kBlankCell, kZeroCell, 37, 38, 40, 41}, Range::Signed};
/// Ta in the other modes, "dddd.d": a value in tenths.
constexpr SignedCells kRampRow3Point{{kBlankCell, 53, 54, 55, 56, 58}, Range::Signed};

constexpr FbdCellSet kValueDigits = CellRange(21, 25) | CellRange(37, 41) | CellRange(53, 57);

/// The operand rows of the MX, AR and CV screens: two cells while the third is blank.
#define QM_FOUR_OPERANDS(t)                                            \
  Row{.type = t, .from = Cells({7, 8}), .when = &Blank<9>, .then = &Operand},    \
      Row{.type = t, .from = Cells({23, 24}), .when = &Blank<25>, .then = &Operand}, \
      Row{.type = t, .from = Cells({39, 40}), .when = &Blank<41>, .then = &Operand}, \
      Row{.type = t, .from = Cells({55, 56}), .when = &Blank<57>, .then = &Operand}
#define QM_SUM_ROWS(t)                                                                     \
  Row{.type = t, .from = Cells({23, 24}), .when = &Blank<25>, .then = &Operand},          \
      Row{.type = t, .from = Cells({39, 40}), .when = &Blank<41>, .then = &Operand},      \
      Row{.type = t, .from = Cells({55, 56}), .when = &Blank<57>, .then = &Operand},      \
      Row{.type = t, .from = Cells({20, 36, 52}), .then = &ToggleSign},                   \
      Row{.type = t, .from = kValueDigits, .then = &MagnitudeDigit}
#define QM_SIGNED_ROWS(t)                                                      \
  Row{.type = t, .from = CellRange(4, 9), .then = &StepSigned<kRow0>},        \
      Row{.type = t, .from = CellRange(20, 25), .then = &StepSigned<kRow1>},  \
      Row{.type = t, .from = CellRange(36, 41), .then = &StepSigned<kRow2>},  \
      Row{.type = t, .from = CellRange(52, 57), .then = &StepSigned<kRow3>},  \
      Row{.type = t, .from = Cells({31}), .then = &BoundedDigit<3>}

const std::array kArithmeticRows{
    Row{.type = 39, .from = Cells({40, 41, 42}), .when = &Blank<43>, .then = &Operand},
    Row{.type = 39, .from = CellRange(38, 43), .then = &StepSigned<kRegister>},
    QM_SUM_ROWS(50),
    QM_SUM_ROWS(51),
    Row{.type = 52, .from = Cells({23, 24}), .when = &PidOperand<25>, .then = &Operand},
    Row{.type = 52, .from = Cells({39, 40}), .when = &PidOperand<41>, .then = &Operand},
    Row{.type = 52, .from = Cells({55, 56}), .when = &Blank<57>, .then = &Operand},
    Row{.type = 52, .from = Cells({29, 30}), .then = &Operand},
    Row{.type = 52, .from = Cells({31}), .then = &BoundedDigit<3>},
    Row{.type = 52, .from = Cells({53, 54, 55, 57, 58}), .then = &StepSigned<kPidHundredths>},
    Row{.type = 52, .page = 1, .from = CellRange(20, 25), .then = &StepSigned<kRow1>},
    Row{.type = 52, .page = 1, .from = CellRange(36, 41), .then = &StepSigned<kRow2>},
    Row{.type = 52, .page = 2, .from = CellRange(20, 25), .then = &StepSigned<kRow1Unsigned>},
    Row{.type = 52, .page = 2, .from = CellRange(36, 42), .then = &StepSigned<kPidTi>},
    QM_FOUR_OPERANDS(53),
    QM_SIGNED_ROWS(53),
    QM_FOUR_OPERANDS(66),
    QM_SIGNED_ROWS(66),
    QM_FOUR_OPERANDS(54),
    Row{.type = 54, .modes = Modes({1}), .page = 2, .from = CellRange(36, 41), .then = &StepSigned<kRampRow2Split>},
    // Mode 1's offset shows five plain digits with a sign: both keys step those cells.
    Row{.type = 54, .modes = Modes({1}), .page = 2, .from = CellRange(52, 58), .then = &StepSigned<kRow3>},
    Row{.type = 54, .page = 2, .from = CellRange(52, 58), .then = &StepSigned<kRampRow3Point>},
    QM_SIGNED_ROWS(54),
    Row{.type = 57, .from = Cells({20}), .then = &BoundedDigit<7>},
    Row{.type = 57, .from = Cells({38, 39}), .when = &RegisterOperand, .then = &Operand},
    Row{.type = 57, .from = Cells({54, 55}), .then = &Operand},
    Row{.type = 57, .from = CellRange(36, 39) | Cells({21}), .then = &HexDigit},
};

#undef QM_FOUR_OPERANDS
#undef QM_SUM_ROWS
#undef QM_SIGNED_ROWS

}  // namespace

namespace FbdKeyRows {
std::span<const FbdKeyRow> ArithmeticValues() noexcept { return kArithmeticRows; }
}  // namespace FbdKeyRows

}  // namespace qm
