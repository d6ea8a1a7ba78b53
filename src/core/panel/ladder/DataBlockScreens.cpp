/*
 * Draws the screens of the MV, CV, LG, MU and DR blocks. Each method takes its setup values from
 * the block's record, or the values in the run-time arrays when the view is live, and ends by
 * placing the cursor. The block screens draw the narrow symbol before their two-letter name, which
 * needs cell 44; the register screen clears all cells and has no symbol.
 */
#include "DataBlockScreens.h"

#include "BlockScreenWriter.h"

#include <core/model/CLADProgram.h>
#include <core/model/ParamText.h>
#include <core/model/ViewDigits.h>
#include <core/panel/LcdFieldWriter.h>
#include <core/panel/PanelGlyphs.h>
#include <core/platform/NumberText.h>

namespace qm {

namespace {

using W = BlockScreenWriter;
using PanelGlyph::kBlank;

constexpr std::uint8_t kRegisterAddress = 0x80;
/// The register's coil input was on in the last scan.
constexpr std::size_t kCoilState = 2;

// Turns a block number, counted from 1, into an array index; 0 would wrap to a huge one.
std::size_t DataBlockAt(int n) { return static_cast<std::size_t>(n - 1); }

}  // namespace

void DataBlockScreens::Move(int n, char first) {
  CLADProgram& p = m_w.Program();
  const bool move = first == 'M';
  const BlockRecord r(move ? p.m_mvParams.Record(n) : p.m_cvParams.Record(n));
  m_w.NarrowSymbol();
  m_w.Glyphs({19, 35}, W::kInputPin);
  m_w.Name(move ? 'M' : 'C', 'V', n);
  if (m_w.Live()) {
    // The slots the simulator and the monitor fill, as the view's annotations read them:
    // an MV's From and To, a CV's result and source. Only the block's own family is
    // read: there are 31 MVs but 15 CVs.
    if (move) {
      const auto& mv = p.m_runState.aMV[DataBlockAt(n)];
      m_w.SignedRun(20, mv[LadRunState::kMoveFromSlot]);
      m_w.SignedRun(36, mv[LadRunState::kMoveFromSlot + 1]);
    } else {
      const auto& cv = p.m_runState.aCV[DataBlockAt(n)];
      m_w.SignedRun(20, cv[0]);
      m_w.SignedRun(36, cv[LadRunState::kConvertSourceSlot]);
    }
  } else {
    m_w.SignedParam(20, r.Code(2), true);
    m_w.SignedParam(36, r.Code(5), true);
  }
  // The values are on rows 1 and 2: the cursor starts on the last of them.
  m_w.CursorFirstDigit(36);
}

void DataBlockScreens::Logic(int n) {
  const CLADProgram& p = m_w.Program();
  const BlockRecord r(p.m_lgParams.Record(n));
  m_w.NarrowSymbol();
  m_w.Glyphs({19, 35}, W::kEdge);
  m_w.Name('L', 'G', n);
  if (m_w.Live()) {
    // LG values lie in the same array as the DR values, behind them: LG 1 is the record at
    // kDrValueRecords.
    const auto& values = p.m_dataRegisterValues[static_cast<std::size_t>(CLADProgram::kDrValueRecords) + DataBlockAt(n)];
    m_w.Pattern(21, DecimalText(values[0], 5), "ddddd");
    m_w.Pattern(37, DecimalText(values[1], 5), "ddddd");
    m_w.CursorFixed(37);
    return;
  }
  // Must come before the field: cell 41 is the fifth place of the text starting at 37, and
  // blanking it later would erase a digit.
  m_w.Glyph(41, kBlank);
  m_w.Pattern(37, FormatParamText(ParamBytes(r.Code(2)), 5, kParamNewer), "dddddd");
  m_w.CursorFixed(40);
}

void DataBlockScreens::Modbus(int n) {
  const CLADProgram& p = m_w.Program();
  const BlockRecord r(p.m_muParams.Record(n));
  m_w.NarrowSymbol();
  m_w.Glyph(35, W::kEdge);
  m_w.Name('M', 'U', n);
  m_w.Glyphs({36, 52}, kBlank);
  if (m_w.Live()) {
    const auto& values = p.m_runState.aMU[DataBlockAt(n)];
    m_w.Pattern(23, HexText(values[0], 2), "dd");
    m_w.Pattern(37, HexText(values[1], 4), "dddd");
    m_w.Pattern(53, HexText(values[2], 4), "dddd");
  } else {
    m_w.ModeDigit(4, r.Mode());
    // Byte 8 holds the hundreds, byte 9 the tens and ones as BCD: 1 and 0x23 make 123, shown in
    // hex as 7B.
    const int slave = r[8] * 100 + (r[9] >> 4) * 10 + (r[9] & 0x0F);
    m_w.Pattern(23, HexText(slave, 2), "dd");
    // This marker in byte 2 means the address is a data register, whose number is in byte 3.
    if (r[2] == kRegisterAddress) {
      m_w.Pattern(37, "DR" + Hex2(r[3]), "dddd");
    } else {
      // Five decimal digits over three bytes: 1, 0x23 and 0x45 make 12345, shown as hex 3039.
      const int address = r[2] * 10000 + BcdToDecimal(r[3]) * 100 + BcdToDecimal(r[4]);
      m_w.Pattern(37, HexText(address, 4), "dddd");
    }
    m_w.Pattern(53, "DR" + Hex2(r[6]), "dddd");
  }
  m_w.CursorFixed(56);
}

void DataBlockScreens::Register(int n) {
  const CLADProgram& p = m_w.Program();
  const BlockRecord r(p.m_drParams.Record(n));
  m_w.BlankScreen();
  m_w.Text(32, "DR");
  m_w.Text(34, Hex2(n), 2);
  m_w.Glyph(36, PanelGlyph::kEquals);
  if (m_w.Live()) {
    const auto& values = p.m_dataRegisterValues[DataBlockAt(n)];
    m_w.SignedRun(37, values[0]);
    if (values[kCoilState] != 0) {
      // Copies the glyphs just drawn, sign included, into the row above, so the value at 37 has to
      // be written first.
      for (int i = 0; i < 6; ++i) m_w.Glyph(22 + i, m_w.At(37 + i));
    } else {
      // With the coil input off, the upper row shows five zeros and its sign cell 22 stays blank.
      for (int i = 0; i < 5; ++i) m_w.Glyph(23 + i, PanelGlyph::kDigit0);
    }
  } else {
    m_w.SignedParam(37, r.Code(1));
  }
  // Starts one past the sign cell at 37, so the cursor lands on the value itself.
  m_w.CursorFirstDigit(38);
}

}  // namespace qm
