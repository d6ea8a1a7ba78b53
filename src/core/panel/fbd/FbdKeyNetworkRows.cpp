// The FBD panel's relay items of the stopped current generation: the network
// items 16..19 (NETCONFIG, NET IO SET, MODBUS SET, SMTP DATA) with their rows
// of the Up/Down, SEL and Left/Right tables and OK and ESC on and in them, and
// the questions of OUTPUT RECORD and FORMAT CARD (14, 15), over the network
// rules, pages and device screens both panels share.

#include "FbdKeyContext.h"
#include "FbdKeySteps.h"
#include "FbdPanelKeypad.h"

#include <core/model/CFBDProgram.h>
#include <core/panel/CursorRules.h>
#include <core/panel/LeftRightRules.h>
#include <core/panel/NetworkPanelKeys.h>
#include <core/panel/PanelDeviceActions.h>
#include <core/panel/PanelDeviceScreens.h>

#include <array>

namespace qm {

namespace {

using Row = FbdKeyRow;

constexpr int kOutputRecordItem = 14;
constexpr int kFormatCardItem = 15;
constexpr int kNetConfigItem = kFbdFirstNetworkItem;
constexpr int kSmtpItem = kFbdFirstNetworkItem + 3;
constexpr int kNoCell = 48;

NetworkItem ItemOf(const CFBDProgram& p) noexcept { return NetworkItemOf(p.m_nMenuItem, kFbdFirstNetworkItem); }

/// Items 14..19 exist on the stopped current generation's menu only; on
/// another menu their numbers name no item.
bool OnRelayItems(const CFBDProgram& p) noexcept {
  return p.m_nPanelLevel == 2 && p.IsQM3Family() && p.m_bShowRunValues == 0;
}
bool NetworkItemOpen(const CFBDProgram& p) noexcept { return OnRelayItems(p) && ItemOf(p) != NetworkItem::None; }

/// The shared rules on the FBD panel's cells; Down takes the NAQ entry number down to 0.
NetworkKeyPress PressOf(FbdPanel& panel, CFBDProgram& p, bool up) noexcept {
  return {panel.m_lcdCells, p, panel.m_nGlyphUnderCursor, panel.m_nListTopLine, up, 0};
}

// --- Up and Down, SEL, Left and Right ------------------------------------------------------

bool SelHeld(const FbdKeyPress& k) noexcept { return k.p.m_nFbdPanelWord != 0; }

bool UpDown(FbdKeyPress& k) {
  NetworkKeyPress press = PressOf(k.panel, k.p, k.forward);
  NetworkPanelKeys::UpDown(ItemOf(k.p), press);
  return true;
}

bool Sel(FbdKeyPress& k) {
  PressOf(k.panel, k.p, true).Pages().OnSel(ItemOf(k.p));
  return true;
}

bool Cursor(FbdKeyPress& k) {
  const CFBDProgram& p = k.p;
  const LeftRightRules::Rules rules = LeftRightRules::Network(ItemOf(p), p.m_nPanelSubState, k.forward ? 1 : -1);
  const CursorRules::Screen screen{k.lcd(), 0, 64, p.m_nCursorCell, k.forward ? 1 : -1, false, p.m_nMenuItem, {}};
  k.p.m_nCursorCell = CursorRules::Step(rules, screen);
  return true;
}

const std::array kUpDownRows{
    // The latched SEL holds NETCONFIG's keys without a repaint; Up on SMTP DATA only repaints.
    Row{.item = kNetConfigItem, .when = &SelHeld, .then = &FbdKeySteps::Nothing},
    Row{.item = kSmtpItem, .when = &FbdForwardKey, .then = &FbdKeySteps::Repaint},
    Row{.then = &UpDown},
};

const std::array kSelRows{
    Row{.item = kSmtpItem, .then = &FbdKeySteps::Repaint},
    Row{.then = &Sel},
};

const std::array kCursorRows{
    Row{.then = &Cursor},
};

}  // namespace

namespace FbdKeyRows {

std::span<const FbdKeyRow> Network() noexcept { return kUpDownRows; }
std::span<const FbdKeyRow> NetworkSel() noexcept { return kSelRows; }
std::span<const FbdKeyRow> NetworkCursor() noexcept { return kCursorRows; }

bool InNetworkItem(const FbdKeyPress& press) noexcept { return NetworkItemOpen(press.p); }
bool RunNetwork(FbdKeyPress& press) { return RunFirstRow(Network(), press); }
bool RunNetworkSel(FbdKeyPress& press) { return RunFirstRow(NetworkSel(), press); }
bool RunNetworkCursor(FbdKeyPress& press) { return RunFirstRow(NetworkCursor(), press); }

}  // namespace FbdKeyRows

bool InFbdDeviceItem(const FbdKeyContext& c) noexcept {
  return OnRelayItems(c.p) && c.p.m_nMenuItem >= kOutputRecordItem && c.p.m_nMenuItem <= kSmtpItem;
}
bool InFbdNetworkItem(const FbdKeyContext& c) noexcept { return NetworkItemOpen(c.p); }

// --- OK and ESC -------------------------------------------------------------------------

void WithFbdDeviceScreens(FbdKeyContext& c, const std::function<void(PanelDeviceScreens&)>& step) {
  // Without the frame's exchanges the panel still says what it says; nothing reaches a relay.
  NoRelayActions quiet([&c](const std::string& text) { c.host.ShowText(text); });
  PanelDeviceActions* actions = c.host.DeviceActions();
  FbdPanel& panel = c.panel;
  const PanelScreenRefs screen{panel.m_lcdCells, panel.m_nGlyphUnderCursor, panel.m_nListTopLine, panel.m_nMenuTopLine};
  PanelDeviceScreens screens(screen, c.p, actions != nullptr ? *actions : quiet,
                             [&c] { c.panel.BuildMainMenuScreen(c.p); });
  step(screens);
}

namespace {

/// A relay action's question; it opens on "no".
void AskOnNo(FbdKeyContext& c, void (PanelDeviceScreens::*ask)()) {
  WithFbdDeviceScreens(c, [ask](PanelDeviceScreens& s) { (s.*ask)(); });
  c.p.m_nCursorCell = kNoCell;
  c.Marker();
}

}  // namespace

void OpenOutputRecordQuestion(FbdKeyContext& c) { AskOnNo(c, &PanelDeviceScreens::ConfirmOutputRecord); }

void StartFbdOutputRecord(FbdKeyContext& c) {
  WithFbdDeviceScreens(c, [](PanelDeviceScreens& s) { s.StartOutputRecord(); });
}

void ShowNetIoStatus(FbdKeyContext& c) {
  constexpr int kFirstEntryCell = 14;
  c.panel.m_nListTopLine = 0;
  c.p.m_nCursorCell = kFirstEntryCell;
  PressOf(c.panel, c.p, false).Pages().RenderNetIoSetScreen();
  c.CopyGlyph();
}

void OpenFbdDeviceItem(FbdKeyContext& c) {
  const int item = c.p.m_nMenuItem;
  if (item == kOutputRecordItem || item == kFormatCardItem) {
    AskOnNo(c, item == kOutputRecordItem ? &PanelDeviceScreens::ConfirmOutputRecord
                                         : &PanelDeviceScreens::ConfirmFormatCard);
    return;
  }
  if (ItemOf(c.p) == NetworkItem::NetConfig) {
    WithFbdDeviceScreens(c, [](PanelDeviceScreens& s) { s.OpenNetConfig(); });
    return;
  }
  NetworkKeyPress press = PressOf(c.panel, c.p, false);
  NetworkPanelKeys::OpenPage(ItemOf(c.p), press);
}

void OkInFbdDeviceItem(FbdKeyContext& c) {
  const int before = c.Screen();
  NetworkKeyPress press = PressOf(c.panel, c.p, false);
  switch (c.p.m_nMenuItem) {
    case kOutputRecordItem: StartFbdOutputRecord(c); return;
    case kFormatCardItem: WithFbdDeviceScreens(c, [](PanelDeviceScreens& s) { s.StartFormatCard(); }); return;
    default: break;
  }
  switch (ItemOf(c.p)) {
    case NetworkItem::NetConfig: WithFbdDeviceScreens(c, [](PanelDeviceScreens& s) { s.WriteNetworkSettings(); }); break;
    case NetworkItem::NetIo: press.Pages().OnNetIoSetOk(); break;
    case NetworkItem::Modbus: press.Pages().OnModbusSetOk(); break;
    default: return;  // OK does nothing on SMTP DATA
  }
  // An edit that OK ended stored its value in the program.
  if (NetworkPanelKeys::OkStoredEdit(before, c.Screen())) c.host.SetModified();
}

void EscInFbdNetworkItem(FbdKeyContext& c) {
  NetworkKeyPress press = PressOf(c.panel, c.p, false);
  if (NetworkPanelKeys::Esc(ItemOf(c.p), press) != NetworkPanelKeys::EscResult::ToMenu) return;
  c.p.m_nPanelSubState = 0;
  c.BackToLine(c.p.m_nMenuItem - 1);
}

}  // namespace qm
