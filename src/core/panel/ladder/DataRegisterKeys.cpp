#include "DataRegisterKeys.h"

#include "BlockFieldCodecs.h"
#include "LadderPanel.h"
#include "LadderPanelKeyOps.h"

#include <core/model/CLADProgram.h>
#include <core/model/ParamDecode.h>
#include <core/panel/PanelCellRules.h>
#include <core/panel/PanelGlyphs.h>
#include <core/panel/RegisterListCursor.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

namespace qm {

namespace {

using namespace PanelKeyOps;
constexpr int kListSignColumn = 5;
constexpr int kListDigits = 6;

/// The digits of a constant before its last four: one, or two (10..15) when
/// a sixth digit follows the five and may be read.
int LeadingDigits(const FieldCells& cells, int first, int maxDigits) {
  if (maxDigits >= 6 && cells.IsDigit(first + 1) && cells.IsDigit(first + 5)) {
    const int two = 10 * cells.Digit(first) + cells.Digit(first + 1);
    if (two <= 0x0F) return two;
  }
  return cells.Digit(first);
}

/// A constant confirmed while the program runs is the register's value from
/// now on, as on the relay: the list and the fields show it, the scan reads it,
/// until the program writes the register again. A reference waits for the scan.
void TakeConstantAsRunningValue(PanelKeyContext& c, int number, std::span<const std::uint8_t> record) {
  if (!Running(c) || number < 1 || number > CLADProgram::kDrValueRecords) return;
  const std::array<std::uint8_t, 3> code = {record[1], record[2], record[3]};
  int value = 0;
  const int kind = DecodeParamWithKind(ParamBytes(code), value, kParamNewer);
  if (kind != 0 && kind != -1) return;
  value = c.program.m_nDrSigned != 0 ? std::clamp(value, -32768, 32767) : std::clamp(value, 0, 65535);
  c.program.m_dataRegisterValues[static_cast<std::size_t>(number - 1)][0] = value;
}

}  // namespace

bool DataRegisterKeys::UpDown(PanelKeyContext& c) {
  CLADProgram& p = c.program;
  PutBackCursorGlyph(c);
  if (p.m_nPanelSubState != 0) {
    PanelCellRules::StepRegisterField(Lcd(c), p.m_nCursorCell, c.up, p.m_nDrSigned != 0, p.IsQM3Family(),
                                      kListSignColumn);
  } else {
    RegisterListCursor::Move(Lcd(c), p.m_nCursorCell, c.panel.m_nDrTopLine, c.up, c.keypad.m_bAltKeyMode != 0);
  }
  KeepCursorGlyph(c);
  return true;
}

bool DataRegisterKeys::StoreRegisterLine(PanelKeyContext& c, int line, int valueColumn, int maxDigits) {
  using namespace BlockFieldCodecs;
  const FieldCells cells(Lcd(c), 16 * line);
  const int number = HexPair(cells, valueColumn - 4);
  const std::span<std::uint8_t> r = c.program.m_drParams.Record(number);
  if (r.size() < 4) return false;
  if (cells.IsDigit(valueColumn)) {
    const bool negative = c.program.m_nDrSigned != 0 && cells.Glyph(valueColumn - 1) != PanelGlyph::kBlank;
    const int lead = LeadingDigits(cells, valueColumn, maxDigits);
    const int rest = valueColumn + (lead > 9 ? 2 : 1);
    r[1] = static_cast<std::uint8_t>(lead + (negative ? 0x10 : 0));
    r[2] = BcdPair(cells, rest, rest + 1);
    r[3] = BcdPair(cells, rest + 2, rest + 3);
    TakeConstantAsRunningValue(c, number, r);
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
  if (StoreRegisterLine(c, p.m_nCursorCell / 16, kListSignColumn + 1, kListDigits)) {
    // A confirmed register changes the program as an HMI field does.
    RecordEdited(c);
  }
  p.m_nPanelSubState = 0;
  KeepCursorGlyph(c);
  return true;
}

}  // namespace qm
