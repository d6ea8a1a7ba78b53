// The FBD panel's menu screens: the program's settings handed to the renderers.

#include "FbdPanel.h"

#include "FbdBlockLinkScreen.h"
#include "FbdBlockPage.h"
#include "FbdDataRegisterList.h"
#include "FbdMainMenu.h"
#include "FbdParamScreen.h"

#include <core/model/CFBDProgram.h>
#include <core/model/CModelType.h>
#include <core/panel/LcdBuffer.h>
#include <core/panel/LcdSettingScreens.h>
#include <core/panel/PanelGlyphs.h>
#include <core/panel/PanelProgramInputs.h>

#include <cstddef>
#include <cstdlib>

namespace qm {

namespace {

/// The first channel of the pair the pair flags choose: 3, 5 or 7, else 1.
int FirstAnalogChannel(const CFBDProgram& p) noexcept {
  for (std::size_t i = 0; i < p.m_anAnalogPair.size(); ++i) {
    if (p.m_anAnalogPair[i] != 0) return 3 + 2 * static_cast<int>(i);
  }
  return 1;
}

bool IsClockPage(const LcdBuffer& lcd) noexcept { return lcd.Get(kFbdClockMarkCell) == PanelGlyph::kLetterA + ('V' - 'A'); }

constexpr int kClockColonCell = 41;
constexpr int kMaxBlockPageType = 13;

}  // namespace

int FbdPanel::HexDigitGlyph(int value) noexcept { return PanelGlyph::HexDigit(value); }

void FbdPanel::BuildMainMenuScreen(const CFBDProgram& p) {
  BuildFbdMainMenuScreen(m_lcdCells, p.IsQM3Family(), p.m_bShowRunValues != 0, p.m_nLcdLanguage);
}

void FbdPanel::RenderPasswordScreen(const CFBDProgram& p) {
  qm::RenderPasswordScreen(m_lcdCells, p.m_nLcdLanguage, p.m_nPassword, p.m_nPanelSubState, p.m_anPanelDigits);
}

void FbdPanel::RenderRtcScreen(const CFBDProgram& p) {
  qm::RenderRtcScreen(m_lcdCells, PanelRtcScreenOf(p, RtcScreenLayout::Fbd, m_clock.LocalNow()));
}

void FbdPanel::RenderLabelFormScreen(const CFBDProgram& p) {
  DstScreenSource s;
  s.subState = p.m_nPanelSubState;
  s.mode = p.m_nDstMode;
  s.rules = p.m_anDstRules;
  s.editDigits = p.m_anPanelDigits;
  qm::RenderLabelFormScreen(m_lcdCells, s);
}

void FbdPanel::RenderDataRegisterList(const CFBDProgram& p) { qm::RenderDataRegisterList(m_lcdCells, p); }

void FbdPanel::RefreshDataRegisterValues(const CFBDProgram& p) {
  // The line whose value SEL opened shows what the keys type, not the run's value.
  constexpr int kRegisterLineOpen = 1;
  const int typedLine = p.m_nPanelSubState == kRegisterLineOpen ? p.m_nCursorCell / LcdBuffer::kLineCells : -1;
  qm::RefreshDataRegisterValues(m_lcdCells, p, m_nDrTopLine, typedLine);
}

void FbdPanel::RenderSystemSettingScreen(const CFBDProgram& p) {
  qm::RenderSystemSettingScreen(m_lcdCells, PanelSystemSettingsOf(p, m_nSystemPage));
}

void FbdPanel::RenderAnalogSettingScreen(const CFBDProgram& p) {
  AnalogSettingSource s;
  s.language = p.m_nLcdLanguage;
  s.subState = p.m_nPanelSubState;
  s.firstInput = FirstAnalogChannel(p);
  for (std::size_t c = 0; c < s.channels.size(); ++c) {
    // The FBD program keeps a plus flag and a signed offset.
    s.channels[c] = {p.m_anAnalogGain[c], p.m_anAnalogSign[c] == 0, std::abs(p.m_anAnalogOffset[c])};
  }
  s.editDigits = p.m_anPanelDigits;
  qm::RenderAnalogSettingScreen(m_lcdCells, s);
}

void FbdPanel::RenderLanguageScreen(const CFBDProgram& p) {
  qm::RenderLanguageScreen(m_lcdCells);
  WriteLanguageMarks(m_lcdCells, p.m_nLcdLanguage, p.m_nLanguageVariant);
}

void FbdPanel::RenderBlockLinkScreen(const CFBDProgram& p, const CItemBase& block) {
  BlockLinkContext c;
  if (!m_blockPath.empty()) c.downstream = p.BlockNamed(m_blockPath.back());
  // The models with a second 1 kHz input count it on I02.
  const CModelType* model = p.m_pCurrentModelType.get();
  c.secondFastInputI02 = model != nullptr && model->m_nFastInputs > 1;
  qm::RenderBlockLinkScreen(m_lcdCells, p, block, c);
}

void FbdPanel::RenderBlockPage(const CFBDProgram& p, const CItemBase& block, int cursorCell, int editValue) {
  qm::RenderBlockPage(m_lcdCells, p, block, cursorCell, editValue);
}

void FbdPanel::RenderBlockParameterScreen(CFBDProgram& p, const CItemBase* block, int cursorCell, int pendingTimeBase) {
  qm::RenderBlockParameterScreen(m_lcdCells, p, block, cursorCell, pendingTimeBase, m_clock);
}

void FbdPanel::RenderPanelBlock(CFBDProgram& p) {
  if (p.m_nPanelLevel != 2 || p.m_nMenuItem != 2 || p.m_pPanelBlock == nullptr) return;
  if (p.m_pPanelBlock->m_nType <= kMaxBlockPageType) RenderBlockPage(p, *p.m_pPanelBlock, -1, -1);
  else RenderBlockParameterScreen(p, p.m_pPanelBlock, -1, -1);
}

// --- the painter's share ------------------------------------------------------------

void FbdPanel::PrepareMenuScreen(CFBDProgram& p) {
  if (p.m_nPanelLevel != 2) return;
  switch (p.m_nMenuItem) {
    case 2:
      // Not while a field is edited, whose cells hold the keys' value.
      if (p.m_nPanelSubState == 0) RenderPanelBlockWithCursor(p);
      break;
    case 4:
      if (PanelRunning(p)) RefreshDataRegisterValues(p);
      break;
    case 6:
      if (p.m_bShowRunValues != 0) RefreshClockPage(p);
      break;
    case 9:
      RefreshClockPage(p);
      break;
    default: break;
  }
}

void FbdPanel::RenderPanelBlockWithCursor(CFBDProgram& p) {
  const int cursor = p.m_nCursorCell;
  // Composed again only while the simulator or the monitor runs, so that the
  // values follow them. Stopped, the screen is the one the keys drew: composed
  // anew it would also put back the cursor that a wired source's field places.
  if (PanelRunning(p)) {
    RenderPanelBlock(p);
    m_nGlyphUnderCursor = m_lcdCells.Get(cursor);
  } else if (m_lcdCells.Get(cursor) != PanelGlyph::kBlockCursor) {
    m_nGlyphUnderCursor = m_lcdCells.Get(cursor);
  }
  // The cursor of this blink phase goes over the screen, so it shows before SEL opens a field.
  m_lcdCells.Set(cursor, m_bBlinkPhase != 0 ? PanelGlyph::kBlockCursor : m_nGlyphUnderCursor);
}

void FbdPanel::RefreshClockPage(CFBDProgram& p) {
  const bool clockPage = IsClockPage(m_lcdCells);
  if (p.m_nPanelSubState == kPanelEditSubState) {
    // Only the clock page: on the daylight-saving form the cell is the summer month's tens digit.
    if (clockPage) m_lcdCells.Set(kClockColonCell, PanelGlyph::kColon);
    return;
  }
  if (!clockPage) {
    // The running menu's clock item keeps its daylight-saving page current too.
    if (p.m_nMenuItem == 6) RenderLabelFormScreen(p);
    return;
  }
  RenderRtcScreen(p);
  m_nGlyphUnderCursor = m_lcdCells.Get(p.m_nCursorCell);
  m_lcdCells.Set(kClockColonCell, m_bBlinkPhase != 0 ? PanelGlyph::kColon : PanelGlyph::kBlank);
}

}  // namespace qm
