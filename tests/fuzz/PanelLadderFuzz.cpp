// Fuzz target of the panel's LCD ladder, FUN.BLOCK screens and live refresh:
// any grid, link area, parameter records, run-time values, power flow and
// LCD cells are drawn through the LCD ladder, every block screen by every
// kind and number, and the refresh before a paint in any panel state. Nothing
// may read or write outside the tables, the run-time records or the buffer.

#include "PanelFuzzInput.h"

#include <core/model/CLADProgram.h>
#include <core/panel/ladder/LadderPanel.h>
#include <core/panel/ladder/LcdBlockScreen.h>
#include <core/panel/LcdBuffer.h>
#include <core/platform/AppGlobals.h>
#include <core/platform/Clock.h>

#include <cstddef>
#include <cstdint>
#include <span>

namespace {

using qm::fuzz::CyclingInput;
using qm::fuzz::FixedClock;

const char* const kCatalogue = QM_SOURCE_DIR "/data/catalogue";

void FillGrid(qm::CLADProgram& p, CyclingInput& in) {
  const int lines = in.Small(0, 255) * 2;  // up to 510 lines, past the LCD's 300
  p.m_lineCount = lines;
  for (std::size_t i = 0; i < static_cast<std::size_t>(lines) * 16 && i < p.m_grid.size(); ++i) {
    p.m_grid[i] = in.Byte();
    p.m_linkArea[i] = in.Byte() & 3;
  }
  for (int line = 0; line < lines && line < qm::kMaxDisplayRows; ++line) {
    for (auto& pair : p.m_cellPower[static_cast<std::size_t>(line)]) pair[0] = (in.Byte() & 1) != 0 ? 1 : -1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qm::g_pFontFile = nullptr;
  static qm::CLADProgram program(kCatalogue);
  static FixedClock clock;
  static qm::LadderPanel panel(clock);
  CyclingInput in({data, size});
  const std::uint8_t flags = in.Byte();
  program.m_bSimulating = flags & 1;
  program.m_bFiveContact = (flags >> 1) & 1;
  program.m_nLcdLanguage = (flags >> 2) & 0x0F;
  program.m_nModelCode = in.Byte();
  qm::fuzz::FillPanelTables(program, in);
  FillGrid(program, in);

  for (int cell = 0; cell < 128; ++cell) panel.m_lcdCells.Set(cell, in.Byte() * 4 + (in.Byte() & 3));
  panel.m_nMenuTopLine = in.Small(0, 310);
  panel.m_bBlockScreenOpen = in.Byte() & 1;
  panel.m_nLadderNoticeLine = in.Int();
  program.m_nCursorCell = in.Small(0, 4999);
  program.m_nPanelRunState = in.Byte() & 1;

  // The LCD ladder: open, notice, power flow on and off.
  panel.OpenLcdLadderScreen(program, in.Small(0, 3));
  panel.ShowLineNumberNotice(program);
  panel.UpdateLcdLadderStatus(program);
  program.m_bSimulating = 0;
  panel.UpdateLcdLadderStatus(program);
  program.m_bSimulating = flags & 1;

  // Every block screen, by letters of every kind and a few others, with any number.
  const char letters[][2] = {{' ', 'T'}, {' ', 'C'}, {' ', 'R'}, {' ', 'G'}, {' ', 'F'}, {' ', 'H'},
                             {' ', 'L'}, {' ', 'P'}, {' ', 'S'}, {'A', 'S'}, {'M', 'D'}, {'P', 'I'},
                             {'M', 'X'}, {'A', 'R'}, {'M', 'V'}, {'C', 'V'}, {'L', 'G'}, {'M', 'U'},
                             {'D', 'R'}, {' ', 'E'}, {static_cast<char>(in.Byte()), static_cast<char>(in.Byte())}};
  for (const auto& pair : letters) {
    const int number = static_cast<int>(in.Byte()) - 8;
    const int base = in.Small(0, 296) * 16;
    qm::RenderBlockParameterScreen(panel.m_lcdCells, program, base, clock.LocalNow(), pair[0], pair[1], number);
    panel.RenderBlockParameterScreen(program, pair[0], pair[1], in.Small(0, 255));
  }

  // The refresh before a paint in any state of the panel.
  for (int round = 0; round < 4; ++round) {
    program.m_nPanelLevel = in.Small(0, 2);
    program.m_nMenuItem = in.Small(0, 21);
    program.m_nPanelSubState = in.Small(0, 3) == 3 ? 3 : in.Small(0, 11) - 1;
    program.m_bTwoPageBlock = in.Byte() & 1;
    program.m_nStatusPage = in.Small(0, 14);
    program.m_nHmiCount = in.Byte() & 1;
    program.m_nPasswordEntry = in.Byte() & 1;
    program.m_nCursorCell = in.Small(0, 4999);
    panel.m_nMenuTopLine = in.Small(0, 296);
    panel.m_nDrTopLine = in.Small(0, 239);
    panel.m_bBlockScreenOpen = in.Byte() & 1;
    for (int i = 0; i < 8; ++i) panel.m_lcdCells.Set(in.Small(0, 4999), in.Small(240, 370));
    panel.PrepareFrame(program);
  }
  return 0;
}
