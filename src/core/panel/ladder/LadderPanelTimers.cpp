// LadderPanel's share of the view's timers 8, 16, 17 and 18: timed notices and
// one-second temporary screens, each ended by its first tick.

#include "LadderPanel.h"

#include "PanelTimers.h"

#include <core/model/CLADProgram.h>
#include <core/platform/TimerHost.h>

#include <cstddef>

namespace qm {

void LadderPanel::StartPanelTimer(int id) {
  if (m_pTimers != nullptr) m_pTimers->StartTimer(id, PanelTimer::PeriodOf(id));
}

void LadderPanel::StopPanelTimer(int id) {
  if (m_pTimers != nullptr) m_pTimers->StopTimer(id);
}

void LadderPanel::SetBlink(int periodMs) {
  if (m_blinkControl) m_blinkControl(periodMs);
}

void LadderPanel::OnTimer(CLADProgram& program, int id) {
  // The timer fires again a second later, when the key has finished.
  if (m_bKeyJobRunning != 0) return;
  switch (id) {
    case PanelTimer::kTimedNotice:
      if (++program.m_nTimedPanelTicks >= 1) CancelTimedNotice(program);
      break;
    case PanelTimer::kLineNotice: EndLineNotice(program); break;
    case PanelTimer::kCellNotice: EndCellNotice(program); break;
    case PanelTimer::kTempScreen: EndTemporaryScreen(program); break;
    default: break;
  }
}

void LadderPanel::StartTimedNotice(CLADProgram& program, const std::function<void(LcdBuffer&)>& writeNotice) {
  program.m_nTimedPanelFlag = 1;
  program.m_nTimedPanelTicks = 0;
  program.m_nMenuItem = 0;
  StartPanelTimer(PanelTimer::kTimedNotice);
  if (writeNotice) writeNotice(m_lcdCells);
}

void LadderPanel::CancelTimedNotice(CLADProgram& program) {
  StopPanelTimer(PanelTimer::kTimedNotice);
  if (program.m_nTimedPanelFlag == 0) return;
  program.m_nPanelSubState = 0;
  program.m_nTimedPanelFlag = 0;
  program.m_nTimedPanelTicks = 0;
  BuildMainMenuScreen(program);
}

bool LadderPanel::LineNoticeShown() const {
  return m_pTimers != nullptr && m_pTimers->IsTimerRunning(PanelTimer::kLineNotice);
}

void LadderPanel::EndLineNotice(CLADProgram& program) {
  StopPanelTimer(PanelTimer::kLineNotice);
  // The buffer kept is the LCD ladder's: over the menu it would blank it.
  if (!ShowsLcdLadder(program)) return;
  PutBackCursorGlyph(program);
  m_lcdCells.Restore();
  program.m_nPanelSubState = 0;
  program.m_nCursorCell = 0;
  TakeCursorGlyph(program);
}

void LadderPanel::StartCellNotice(CLADProgram& program, const std::function<void(LcdBuffer&)>& writeNotice) {
  PutBackCursorGlyph(program);
  const int first = program.m_nCursorCell / 4 * 4;
  for (std::size_t i = 0; i < program.m_anLadOkValues.size(); ++i) {
    program.m_anLadOkValues[i] = m_lcdCells.Get(first + static_cast<int>(i));
  }
  StartPanelTimer(PanelTimer::kCellNotice);
  if (writeNotice) writeNotice(m_lcdCells);
  TakeCursorGlyph(program);
}

bool LadderPanel::CellNoticeShown() const {
  return m_pTimers != nullptr && m_pTimers->IsTimerRunning(PanelTimer::kCellNotice);
}

void LadderPanel::EndCellNotice(CLADProgram& program) {
  StopPanelTimer(PanelTimer::kCellNotice);
  // ESC may have left the LCD ladder during the notice: the menu stays.
  if (!ShowsLcdLadder(program)) return;
  OpenLcdLadderScreen(program, 2);
  const int first = program.m_nCursorCell / 4 * 4;
  for (std::size_t i = 0; i < program.m_anLadOkValues.size(); ++i) {
    m_lcdCells.Set(first + static_cast<int>(i), program.m_anLadOkValues[i]);
  }
  TakeCursorGlyph(program);
}

void LadderPanel::StartTemporaryScreen(CLADProgram& program, const std::function<void(LcdBuffer&)>& writeNotice) {
  PutBackCursorGlyph(program);
  if (m_bTempScreen != 0) {
    StopPanelTimer(PanelTimer::kTempScreen);
    m_lcdCells.Restore();
    m_bTempScreen = 0;
  }
  m_lcdCells.Save();
  SetBlink(0);
  m_bBlinkOn = 0;
  StartPanelTimer(PanelTimer::kTempScreen);
  m_bTempScreen = 1;
  if (writeNotice) writeNotice(m_lcdCells);
  TakeCursorGlyph(program);
}

void LadderPanel::EndTemporaryScreen(CLADProgram& program) {
  StopPanelTimer(PanelTimer::kTempScreen);
  m_bTempScreen = 0;
  // The screen kept is the LCD ladder's: a key may have left it meanwhile.
  if (ShowsLcdLadder(program)) {
    m_lcdCells.Restore();
    TakeCursorGlyph(program);
  }
  // The cursor shows again only after a full blink period.
  m_bBlinkOn = 0;
  SetBlink(PanelTimer::kBlinkRestartMs);
}

void LadderPanel::StopPanelTimers(CLADProgram* program) {
  for (const PanelTimer::Entry& e : PanelTimer::kTable) StopPanelTimer(e.id);
  m_bTempScreen = 0;
  if (program == nullptr) return;
  program->m_nTimedPanelFlag = 0;
  program->m_nTimedPanelTicks = 0;
}

}  // namespace qm
