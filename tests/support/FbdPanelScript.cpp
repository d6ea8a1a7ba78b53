/*
 * Sets up a simulated panel around an FBD program and lets a test press keys, write LCD cells and
 * jump to a panel state. Key names become key codes for the keypad, which works on the program and
 * the panel; the results are read back from the LCD, the counters and the recorded messages.
 */
#include "FbdPanelScript.h"

#include "FbdTestDiagram.h"
#include "PanelScript.h"
#include "TestPaths.h"

#include "../core/panel/LcdText.h"

#include <core/model/CFBDProgram.h>
#include <core/panel/CharToGlyph.h>

#include <algorithm>

namespace qm::tests {

FbdPanelScript::FbdPanelScript() : program(std::make_unique<CFBDProgram>(ShippedCatalogueDir())) {
  panel.SetViewTimers(&viewTimers);
  panel.SetFrameTimers(&frameTimers);
  // The handlers capture this, so the object must stay in place while they can be called.
  viewTimers.SetTickHandler([this](int id) { panel.OnTimer(program.get(), id); });
  host.showMessage = [this](int id) { messages.push_back(id); };
  program->m_nPanelMode = 1;
  panel.SetScreenSize(1024, 768);
  panel.LayoutSimulatorPanel(*program);
  panel.RenderLcdMainScreen(*program);
}

void FbdPanelScript::Press(std::string_view names) {
  ForEachPanelKey(names, [this](int key) {
    // Counts a repaint asked for by the return value; those asked through Repaint are added there.
    if (keypad.PressKey(*program, key)) ++repaints;
  });
}

CItemBase& FbdPanelScript::Add(int type, const std::string& name) { return AddFbdBlock(*program, type, name, {100, 100}); }

void FbdPanelScript::Type(int cell, std::string_view text) {
  // Each character takes one cell: three from cell 20 fill 20, 21 and 22.
  for (std::size_t i = 0; i < text.size(); ++i) panel.m_lcdCells.Set(cell + static_cast<int>(i), CharToGlyph(text[i]));
}

Point FbdPanelScript::KeyPoint(int key) const {
  const auto slot = static_cast<std::size_t>(PanelGeometry::kSlotOfKey[static_cast<std::size_t>(key)]);
  const auto& polygon = panel.m_geometry.keyRegions[slot];
  int x = 0;
  int y = 0;
  for (const Point q : polygon) {
    x += q.x;
    y += q.y;
  }
  // The point is the mean of the corners: x values 10, 30, 30 and 10 give 20. The minimum of 1
  // avoids dividing by zero for a region without corners.
  const int n = std::max(1, static_cast<int>(polygon.size()));
  return {x / n, y / n};
}

std::string FbdPanelScript::Line(int line) const { return LcdLines(panel.m_lcdCells).at(static_cast<std::size_t>(line)); }

void FbdPanelScript::State(int level, int item, int screen, int cursor) {
  program->m_nPanelLevel = level;
  program->m_nMenuItem = item;
  program->m_nPanelSubState = screen;
  program->m_nCursorCell = cursor;
  // Read from the LCD as it stands, so the screen must be drawn before State is called, as
  // ShowBlock does.
  panel.m_nGlyphUnderCursor = panel.m_lcdCells.Get(cursor);
}

void FbdPanelScript::ShowBlock(CItemBase& block, int cursor, int screen) {
  program->m_pPanelBlock = &block;
  if (block.m_nType <= 13) panel.RenderBlockPage(*program, block, -1, -1);
  else panel.RenderBlockParameterScreen(*program, &block, -1, -1);
  State(2, 2, screen, cursor);
}

}  // namespace qm::tests
