#ifndef QM_CORE_PANEL_FBDKEYCONTEXT_H
#define QM_CORE_PANEL_FBDKEYCONTEXT_H

#include "FbdPanel.h"
#include "FbdPanelHost.h"
#include "FbdPanelKeys.h"
#include "PanelGlyphs.h"

#include <core/model/CFBDProgram.h>

namespace qm {

inline constexpr int kNotLinkedText = 62631;      ///< "QM3 not link with PC!!!"
inline constexpr int kRelaySilentText = 64580;    ///< the relay did not answer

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
  void PasswordPlaceholder() const { panel.m_nGlyphUnderCursor = p.m_nPassword > 0 ? kPasswordSet : kPasswordNone; }

  static constexpr int kPasswordSet = 289;
  static constexpr int kPasswordNone = 295;
};

// The OK key's halves outside the list (FbdPanelCommits.cpp).
void OkOnMainScreen(FbdKeyContext& c);
void OkInsideItem(FbdKeyContext& c);
void CommitClockQuickSet(FbdKeyContext& c);

}  // namespace qm

#endif
