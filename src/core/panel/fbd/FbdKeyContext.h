#ifndef QM_CORE_PANEL_FBD_FBDKEYCONTEXT_H
#define QM_CORE_PANEL_FBD_FBDKEYCONTEXT_H

#include "FbdPanel.h"
#include "FbdPanelHost.h"
#include "FbdPanelKeys.h"

#include <core/model/CFBDProgram.h>
#include <core/panel/LcdSettingScreens.h>
#include <core/panel/PanelGlyphs.h>

#include <functional>

namespace qm {

class PanelDeviceScreens;

inline constexpr int kNotLinkedText = 62631;      ///< "QM3 not link with PC!!!"
inline constexpr int kRelaySilentText = 64580;    ///< the relay did not answer

/// Blocks with a parameter screen (the others above 13 are plain function blocks).
constexpr bool IsFbdParameterType(int type) noexcept {
  return (type >= 20 && type <= 23) || type == 39 || (type >= 50 && type <= 54) || type == 57 || type == 66;
}

/// One key press of the FBD panel: the keys, the panel, the host and the program.
struct FbdKeyContext {
  FbdPanelKeys& keys;
  FbdPanel& panel;
  FbdPanelHost& host;
  CFBDProgram& p;

  LcdBuffer& lcd() const noexcept { return panel.m_lcdCells; }
  int Cursor() const noexcept { return p.m_nCursorCell; }
  int Screen() const noexcept { return p.m_nPanelSubState; }
  bool Running() const noexcept { return p.m_bShowRunValues != 0; }
  bool Linked() const noexcept { return p.m_bLinked.load() != 0; }

  // The recurring steps of the transitions
  void CopyGlyph() const { panel.m_nGlyphUnderCursor = lcd().Get(p.m_nCursorCell); }
  void Marker() const { panel.m_nGlyphUnderCursor = PanelGlyph::kPointer; }
  void OpenMenu() const {
    p.m_nPanelLevel = 2;
    p.m_nMenuItem = 0;
    p.m_nCursorCell = 0;
    panel.m_nMenuTopLine = 0;
    p.m_nPanelSubState = 0;
    Marker();
    panel.BuildMainMenuScreen(p);
  }
  void BackToLine(int line) const {
    p.m_nMenuItem = 0;
    p.m_nCursorCell = 16 * line;
    panel.BuildMainMenuScreen(p);
    Marker();
  }
  /// A settings run with the linked relay; a frame that failed is shown.
  void RunOnRelay(const FbdPanelHost::SettingsRun& run) const {
    const WriteReport report = host.RunSettings(run);
    if (!report.bOk) host.ShowText(report.Text());
  }
  void PasswordPlaceholder() const { panel.m_nGlyphUnderCursor = p.m_nPassword > 0 ? kPasswordSet : kPasswordNone; }

  static constexpr int kPasswordSet = 289;
  static constexpr int kPasswordNone = 295;
};

// Conditions several key and commit tables ask of a context.
inline bool FbdContextRunning(const FbdKeyContext& c) noexcept { return c.Running(); }
inline bool FbdContextStoppedOlder(const FbdKeyContext& c) noexcept { return !c.Running() && !c.p.IsQM3Family(); }
inline bool FbdContextOnClockPage(const FbdKeyContext& c) noexcept {
  return c.lcd().Get(kFbdClockMarkCell) == kFbdClockPageMark;
}

// The OK key's halves outside the list (FbdPanelCommits.cpp).
void OkOnMainScreen(FbdKeyContext& c);
void OkInsideItem(FbdKeyContext& c);
void CommitClockQuickSet(FbdKeyContext& c);
/// The read-program item, on its menu line or inside it: the frame's Read while
/// linked, else the link message; the menu again on the item's line.
void ReadProgramFromMenu(FbdKeyContext& c);
// OK on a link screen of item 1 (FbdLinkEditing.cpp).
void OkOnLinkScreen(FbdKeyContext& c);
/// A block's link page with the cursor on its first field (28 for a page
/// block, 9 for a function block) and the glyph under it.
void ShowLinkScreen(FbdKeyContext& c, const CItemBase& block);
// The relay items of the stopped current generation's menu (FbdKeyNetworkRows.cpp):
// OUTPUT RECORD and FORMAT CARD (14, 15) and the network items 16..19. OK on
// their menu line and OK inside them; ESC inside the network items.
bool InFbdDeviceItem(const FbdKeyContext& c) noexcept;
bool InFbdNetworkItem(const FbdKeyContext& c) noexcept;
void OpenFbdDeviceItem(FbdKeyContext& c);
void OkInFbdDeviceItem(FbdKeyContext& c);
void EscInFbdNetworkItem(FbdKeyContext& c);
/// OUTPUT RECORD, also item 9 of the running menu: its question and its start.
void OpenOutputRecordQuestion(FbdKeyContext& c);
void StartFbdOutputRecord(FbdKeyContext& c);
/// Item 10 of the running menu: the network I/O entries shown (the keys change nothing there).
void ShowNetIoStatus(FbdKeyContext& c);
/// The confirmations and relay actions both panels share (PanelDeviceScreens)
/// on this panel, with the frame's device actions (or none: nothing is sent).
void WithFbdDeviceScreens(FbdKeyContext& c, const std::function<void(PanelDeviceScreens&)>& step);

}  // namespace qm

#endif
