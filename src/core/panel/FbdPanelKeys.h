#ifndef QM_CORE_PANEL_FBDPANELKEYS_H
#define QM_CORE_PANEL_FBDPANELKEYS_H

#include <string>
#include <vector>

namespace qm {

class CFBDProgram;
class CItemBase;
class FbdPanel;
class FbdPanelHost;

/**
 * @brief The ESC and OK keys of the FBD view's simulated relay: one
 *        dispatcher over transition tables keyed by panel level, menu item,
 *        screen and a condition; each row runs the recurring steps of its
 *        transition and draws its screen. OK inside an item commits through
 *        the confirm actions (the block field entry, the settings screens, the
 *        HMI field entry).
 *
 * The block shown and the parameter list are looked up again at every key
 * (by pointer among the program's blocks, by name in the list), so an edit
 * that removed a block sends the panel back to its menu line instead of
 * reaching a freed block.
 */
class FbdPanelKeys final {
public:
  FbdPanelKeys(FbdPanel& panel, FbdPanelHost& host) noexcept : m_panel(panel), m_host(host) {}
  FbdPanelKeys(const FbdPanelKeys&) = delete;
  FbdPanelKeys& operator=(const FbdPanelKeys&) = delete;

  void OnPanelKeyEsc(CFBDProgram& program);
  void OnPanelKeyOk(CFBDProgram& program);

  // Confirm actions
  void OpenFbdLinkItem(CFBDProgram& program);
  void OpenParameterList(CFBDProgram& program);
  void RenderRunStopScreen(CFBDProgram& program);
  void RenderInitialScreen(CFBDProgram& program);
  void CommitHmiPageField(CFBDProgram& program);

  /// The day limited to the month (mode 1) or wrapped (any other mode:
  /// above the last day 1, below 1 the last day); never 0 when clamped.
  static int LimitDayOfMonth(int year, int month, int day, int mode) noexcept;
  /// The cursor onto the nearest digit-like cell of its row (rightwards in
  /// columns 0..7, leftwards from 8); at most one row's cells are passed.
  static int SkipCursorToDigit(const FbdPanel& panel, int cursor) noexcept;

  // Data: the keys' own state
  int m_bClockQuickSet = 0;  ///< the clock page was opened by the alternate OK on the main screen
  int m_bParamFromLink = 0;  ///< item 2's screen was opened from the link screen
  int m_bInitialFirst = 1;   ///< the initial item's first choice
  std::vector<std::string> m_ParamBlocks;  ///< item 2's blocks, by name
  int m_nParamIndex = 0;

private:
  friend struct FbdKeyContext;

  FbdPanel& m_panel;
  FbdPanelHost& m_host;
};

}  // namespace qm

#endif
