/*
 * Draws the confirmation and network pages on the panel's LCD and turns the OK key into requests
 * to PanelDeviceActions. The state lives outside the class: cursor cell, menu item and sub-state
 * in the program, cursor glyph and window lines behind PanelScreenRefs. A confirmation is drawn
 * first; a later Start call reads the cursor cell to learn the answer and only then moves the
 * cursor. On the network item the sub-state selects the branch, from the list to a page, and from
 * an edit back to its page.
 */
#include "PanelDeviceScreens.h"

#include "LcdBuffer.h"
#include "NetworkPanelPages.h"
#include "PanelDeviceActions.h"
#include "PanelGlyphs.h"

#include <core/device/SettingsExchange.h>
#include <core/model/CProgramBase.h>
#include <core/model/MessageText.h>
#include <core/model/PanelValues.h>
#include <core/platform/StringTable.h>

#include <cstring>
#include <string>

namespace qm {

namespace {

constexpr int kAffirmativeCell = 32;
constexpr int kNegativeCell = 48;
constexpr int kConfirmLines = 12;
constexpr int kListSubState = 0;
constexpr int kIapSubState = 7;
constexpr int kRoleSubState = 8;
constexpr int kRoleEditSubState = 18;
// Sub-states 13 to 16 are the edits of address pages 0 to 3.
constexpr int kFirstAddressEdit = 13;
constexpr int kAddressDigits = 16;
constexpr int kReadFailedText = 65476;  ///< "Read failed: %s!" with the command that failed
constexpr int kIapLine = 4;

void WriteTableYesNo(LcdBuffer& lcd, int language) {
  WriteLcdLabel(lcd, LcdLabel::Yes, language, kAffirmativeCell + 1);
  WriteLcdLabel(lcd, LcdLabel::No, language, kNegativeCell + 1);
}

}  // namespace

PanelDeviceScreens::PanelDeviceScreens(PanelScreenRefs screen, CProgramBase& program, PanelDeviceActions& actions,
                                       std::function<void()> buildMainMenu)
    : m_screen(screen),
      m_program(program),
      m_actions(actions),
      m_buildMainMenu(std::move(buildMainMenu)),
      m_yesNo(WriteTableYesNo) {}

// --- confirmations -----------------------------------------------------------------

void PanelDeviceScreens::Confirm(LcdLabel title) {
  LcdBuffer& lcd = m_screen.lcd;
  lcd.ClearLines(0, kConfirmLines);
  WriteLcdLabel(lcd, title, m_program.m_nLcdLanguage, 0);
  m_yesNo(lcd, m_program.m_nLcdLanguage);
}

void PanelDeviceScreens::ConfirmPlcToSd() { Confirm(LcdLabel::PlcToSd); }
void PanelDeviceScreens::ConfirmSdToPlc() { Confirm(LcdLabel::SdToPlc); }
void PanelDeviceScreens::ConfirmOutputRecord() { Confirm(LcdLabel::OutputRecord); }
void PanelDeviceScreens::ConfirmFormatCard() { Confirm(LcdLabel::FormatCard); }
void PanelDeviceScreens::ConfirmIapEnter() { Confirm(LcdLabel::NetIapSet); }

// --- actions ----------------------------------------------------------------------------

bool PanelDeviceScreens::Affirmed() const noexcept { return m_program.m_nCursorCell == kAffirmativeCell; }

// The link is checked only after the affirmative choice, so declining without a relay shows no
// message.
void PanelDeviceScreens::RunConfirmed(const std::function<void()>& action) {
  if (!Affirmed()) return;
  if (m_program.m_bLinked.load() != 0) {
    action();
  } else {
    m_actions.ShowMessage(LoadString(kNotLinkedText));
  }
}

void PanelDeviceScreens::ReturnToMenu() {
  const int line = std::max(m_program.m_nMenuItem - 1, 0);
  m_program.m_nCursorCell = line * 16;
  m_program.m_nMenuItem = 0;
  // The window follows the pointer, as the Up and Down keys keep it.
  int& top = m_screen.menuTopLine;
  if (line < top) top = line;
  if (line > top + 3) top = line - 3;
  if (m_buildMainMenu) m_buildMainMenu();
  m_screen.cursorGlyph = PanelGlyph::kPointer;
}

void PanelDeviceScreens::StartSdWrite() {
  // The action has to come first, because ReturnToMenu overwrites the cursor cell that holds the
  // answer.
  RunConfirmed([this] { m_actions.OnWriteToSD(); });
  ReturnToMenu();
}

void PanelDeviceScreens::StartSdRead() {
  RunConfirmed([this] { m_actions.OnReadFromSD(); });
  ReturnToMenu();
}

void PanelDeviceScreens::StartOutputRecord() {
  RunConfirmed([this] { m_actions.SendSDCommand('O'); });
  ReturnToMenu();
}

void PanelDeviceScreens::StartFormatCard() {
  RunConfirmed([this] { m_actions.OnFormatSD(); });
  ReturnToMenu();
}

void PanelDeviceScreens::StartIapEnter() {
  RunConfirmed([this] { m_actions.OnApiEnter(); });
  m_program.m_nPanelSubState = 0;
  NetworkPanelPages(m_screen.lcd, m_program, m_screen.cursorGlyph).RenderNetConfigMenu();
  m_program.m_nCursorCell = kIapLine * 16;
  m_screen.listTopLine = 1;
  m_screen.cursorGlyph = PanelGlyph::kPointer;
}

// --- NETCONFIG ---------------------------------------------------------------------------

bool PanelDeviceScreens::ReadRelayNetwork() {
  // Cleared first, so that neither a failed read nor an unlinked program keeps the mark of an
  // earlier read. Unlinked still returns true, and the list opens on the program's own values.
  m_actions.m_bNetBlockFromRelay = false;
  if (m_program.m_bLinked.load() == 0) return true;
  const char* failed = nullptr;
  if (!m_actions.ReadNetAddress()) {
    failed = "SRI";
  } else if (m_program.HasExtendedFeatures() && !m_actions.ReadNetRole()) {
    failed = "SRS";
  }
  // The mark needs every read to pass: an address block that arrived before a failed role read
  // does not count.
  if (failed == nullptr) {
    m_actions.m_bNetBlockFromRelay = true;
    return true;
  }
  m_actions.ShowMessage(FormatMessageText(LoadString(kReadFailedText), {std::string(failed)}));
  return false;
}

void PanelDeviceScreens::OpenNetConfig() {
  // Every address line written goes with the whole 16-byte block, the role
  // alone: without the relay's own values the list would write the
  // program's over them. The menu stays, the item unopened.
  if (!ReadRelayNetwork()) {
    m_program.m_nMenuItem = 0;
    return;
  }
  m_program.m_nPanelSubState = 0;
  NetworkPanelPages(m_screen.lcd, m_program, m_screen.cursorGlyph).RenderNetConfigMenu();
  m_screen.listTopLine = 0;
  m_program.m_nCursorCell = 0;
  m_screen.cursorGlyph = PanelGlyph::kPointer;
}

void PanelDeviceScreens::OpenNetConfigPage(int cursorCell) {
  NetworkPanelPages pages(m_screen.lcd, m_program, m_screen.cursorGlyph);
  const int line = cursorCell / 16;
  m_screen.listTopLine = 0;
  if (line == kIapLine) {
    m_program.m_nPanelSubState = kIapSubState;
    ConfirmIapEnter();
    // The pointer starts on the negative choice, so pressing OK again without moving it sends
    // nothing.
    m_program.m_nCursorCell = kNegativeCell;
    m_screen.cursorGlyph = PanelGlyph::kPointer;
    return;
  }
  if (line == kIapLine + 1) {
    m_program.m_nPanelSubState = kRoleSubState;
    pages.RenderMasterSlavePage();
    m_program.m_nCursorCell = 15;
  } else {
    m_program.m_nPanelSubState = NetworkPanelPages::kFirstAddressPage + line;
    pages.RenderAddressPage(line);
    m_program.m_nCursorCell = 30;
  }
  // Read after the page is drawn, so that the kept glyph is the one now in the cursor's cell.
  m_screen.cursorGlyph = m_screen.lcd.Get(m_program.m_nCursorCell);
}

void PanelDeviceScreens::WriteNetworkSettings() {
  NetworkPanelPages pages(m_screen.lcd, m_program, m_screen.cursorGlyph);
  int& sub = m_program.m_nPanelSubState;
  const int cursor = m_program.m_nCursorCell;
  const bool linked = m_program.m_bLinked.load() != 0;
  if (sub == kIapSubState) {
    StartIapEnter();
    return;
  }
  if (sub >= kFirstAddressEdit && sub < kFirstAddressEdit + 4) {
    const int page = sub - kFirstAddressEdit;
    const bool write = cursor >= 16 && cursor <= 31 && linked;
    if (!linked) m_actions.m_bNetBlockFromRelay = false;  // an unlinked edit mixes the program's values in
    // The item opened before the link holds the program's block: the relay's
    // own is read first, so that only the edited address goes over it.
    const bool readable = !write || m_actions.m_bNetBlockFromRelay || ReadRelayNetwork();
    std::array<std::uint8_t, 4> octets{};
    DigitsToIp(m_program.m_anPanelDigits, kAddressDigits, octets);
    // This must follow the read above, which would otherwise replace the edit with the relay's
    // address. Copying bytes keeps the octets in order whatever the host's byte order. After a
    // failed read the edit is still stored; only the write is skipped.
    std::memcpy(&pages.Address(page), octets.data(), octets.size());
    // A failed write says so; a good one shows nothing.
    if (write && readable && !m_actions.WriteNetAddress()) {
      m_actions.ShowMessage(WriteReport{false, "SWI"}.Text());
    }
    sub = NetworkPanelPages::kFirstAddressPage + page;
    pages.RenderAddressPage(page);
  } else if (sub == kRoleEditSubState) {
    // Stored before the write, since WriteNetRole is passed no value. Any nonzero digit counts as
    // 1.
    m_program.m_nNetRole = m_program.m_anPanelDigits[15] != 0 ? 1 : 0;
    // "Write OK!" only when the relay acknowledged the role.
    if (cursor >= 0 && cursor <= 15 && linked) {
      const bool written = m_actions.WriteNetRole();
      if (written) m_actions.ShowNotice(WriteReport{}.Text());
      else m_actions.ShowMessage(WriteReport{false, "SWS"}.Text());
    }
    sub = kRoleSubState;
    pages.RenderMasterSlavePage();
  } else {
    // Only the list opens pages: a page committed from its first digit keeps
    // its cursor in cell 16, which is no line of the list.
    if (sub != kListSubState || cursor % 16 != 0 || cursor / 16 > kIapLine + 1) return;
    OpenNetConfigPage(cursor);
    return;
  }
  m_screen.cursorGlyph = m_screen.lcd.Get(m_program.m_nCursorCell);
}

}  // namespace qm
