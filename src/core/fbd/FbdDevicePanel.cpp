#include "FbdDevicePanel.h"

#include <core/model/CFBDProgram.h>
#include <core/panel/LcdSettingScreens.h>
#include <core/panel/PanelGlyphs.h>

namespace qm {

FbdDevicePanel::FbdDevicePanel(ProgramSource source, const Clock& clock, TimerHost& viewTimers, TimerHost* frameTimers,
                               FbdPanelHost& host)
    : m_source(std::move(source)), m_panel(clock), m_host(host) {
  m_panel.SetViewTimers(&viewTimers);
  m_panel.SetFrameTimers(frameTimers);
}

namespace {

constexpr int kDevicePanelMenuLevel = 2;

/// An edit under way: on a menu item's screen the link editor's states, a
/// parameter field or register line and a setting's typed digits, on the main
/// screen an HMI page's field.
bool DevicePanelEditOpen(const CFBDProgram& p) noexcept {
  if (p.m_nPanelLevel != kDevicePanelMenuLevel) return p.m_bHmiFieldEdit != 0;
  return p.m_nPanelSubState == 1 || p.m_nPanelSubState == 2 || p.m_nPanelSubState == kPanelEditSubState;
}

}  // namespace

void FbdDevicePanel::ShowPanel(bool shown) {
  CFBDProgram* p = m_source();
  if (p != nullptr && !shown) EndVisit();
  if (p != nullptr) m_panel.ShowPanel(*p, shown);
  Repaint();
}

void FbdDevicePanel::EndVisit() {
  CFBDProgram* p = m_source();
  if (p == nullptr) return;
  EscapeOpenEdit();
  // The next time the panel is shown it starts on the main screen.
  p->m_nPanelLevel = 1;
  p->m_nPanelSubState = -1;
  p->m_nMenuItem = 0;
  p->ClosePasswordPrompt();
  // The clock quick-set, the password shortcut and the alternate mouse mode
  // belong to this visit: kept, the next one's first ESC would do nothing visible.
  p->m_bPanelEditing = 0;
  p->m_nFbdPanelWord = 0;
  LetGoOfHmiPage(*p);
  m_keys.m_bClockQuickSet = 0;
  // So do the keypad's HMI page choice and Ctrl's hold of the key inputs,
  // which lets them go as Ctrl's release does.
  m_keypad.m_bHmiPageByKey = 0;
  m_keypad.OnPanelControlKey(*p, false);
}

void FbdDevicePanel::LetGoOfHmiPage(CFBDProgram& program) noexcept {
  program.m_bHmiEditMode = 0;
  program.m_bHmiFieldSelected = 0;
}

void FbdDevicePanel::EscapeOpenEdit() {
  CFBDProgram* p = m_source();
  if (p == nullptr || p->m_nPanelMode == 0 || !DevicePanelEditOpen(*p)) return;
  m_keys.OnPanelKeyEsc(*p);
  Repaint();
}

void FbdDevicePanel::Refresh() {
  CFBDProgram* p = m_source();
  if (p == nullptr || p->m_nPanelMode == 0) return;
  // At rest no HMI coil is on: the main screen is the relay's own again.
  if (p->m_bSimulating == 0 && p->m_bMonitoring == 0) p->m_nHmiCount = 0;
  // A page chosen with Up or Down belongs to the run that ends or begins here:
  // the next run shows its highest enabled HMI page again.
  m_keypad.m_bHmiPageByKey = 0;
  LetGoOfHmiPage(*p);
  m_panel.LayoutSimulatorPanel(*p);
  if (p->m_nPanelLevel == 1 && p->m_nPasswordEntry == 0) m_panel.RenderLcdMainScreen(*p);
  const bool blockItem = p->m_nMenuItem == 1 || p->m_nMenuItem == 2;
  if (p->m_nPanelLevel == kDevicePanelMenuLevel && (!blockItem || p->m_nPanelSubState < 0)) {
    // The running and the stopped menu differ from line 4 on: a line or an
    // item screen of the other state would run another line's action.
    p->m_nMenuItem = 0;
    p->m_nPanelSubState = 0;
    p->m_nCursorCell = 0;
    m_keys.m_bClockQuickSet = 0;  // its clock page is gone with the item
    m_panel.m_nMenuTopLine = 0;
    m_panel.BuildMainMenuScreen(*p);
    m_panel.m_nGlyphUnderCursor = PanelGlyph::kPointer;
  }
  m_panel.RenderPanelBlock(*p);  // its live values appear or go with the run
  Repaint();
}

void FbdDevicePanel::RefreshMainScreen() {
  if (CFBDProgram* p = m_source()) m_panel.RefreshMainScreen(*p);
}

void FbdDevicePanel::OnSimulationTick() {
  CFBDProgram* p = m_source();
  if (p == nullptr) return;
  if (p->m_nPanelMode != 0 && p->m_nPanelLevel == 1 && p->m_nPasswordEntry == 0) m_keypad.SelectActiveHmiPage(*p);
  m_panel.RefreshMainScreen(*p);
}

void FbdDevicePanel::ShowFirstHmiPage() {
  CFBDProgram* p = m_source();
  if (p == nullptr || p->m_nPanelMode == 0) return;
  p->m_bHmiEditMode = 1;
  m_keypad.ShowNextHmiPage(*p, 1, 1);
  p->m_nPanelSubState = 0;
}

void FbdDevicePanel::OnPanelControlKey(bool down) {
  if (CFBDProgram* p = m_source()) m_keypad.OnPanelControlKey(*p, down);
}

void FbdDevicePanel::OnTimer(int id) {
  m_panel.OnTimer(m_source(), id);
  Repaint();
}

void FbdDevicePanel::DrawSimulatorView(DrawContext& dc, Size /*client*/) {
  if (CFBDProgram* p = m_source()) m_panel.DrawSimulatorView(dc, *p);
}

void FbdDevicePanel::OnPanelButtonDown(Point point, bool onlyLeft) {
  CFBDProgram* p = m_source();
  if (p == nullptr) return;
  const int cursor = m_panel.OnPanelButtonDown(*p, point, onlyLeft);
  if (m_setCursor) m_setCursor(cursor);
  Repaint();
}

void FbdDevicePanel::OnPanelButtonUp(Point point) {
  CFBDProgram* p = m_source();
  if (p == nullptr) return;
  m_keypad.OnPanelButtonUp(*p, point);
}

void FbdDevicePanel::OnPanelRButtonDown(Point /*point*/) {
  CFBDProgram* p = m_source();
  if (p == nullptr) return;
  m_panel.OnPanelRButtonDown(*p);
  if (m_setCursor) m_setCursor(p->m_nFbdPanelWord != 0 ? FbdPanelCursor::kAltMode : FbdPanelCursor::kNone);
}

void FbdDevicePanel::OnPanelMouseMove(Point point, bool leftHeld) {
  CFBDProgram* p = m_source();
  if (p == nullptr) return;
  const int cursor = m_panel.OnPanelMouseMove(*p, point, leftHeld);
  if (m_setCursor) m_setCursor(cursor);
  if (leftHeld) Repaint();  // the key under the held button looks pressed
}

void FbdDevicePanel::Repaint() {
  if (m_repaint) m_repaint();
}

void FbdDevicePanel::SetCursor(int cursorId) {
  if (m_setCursor) m_setCursor(cursorId);
}

}  // namespace qm
