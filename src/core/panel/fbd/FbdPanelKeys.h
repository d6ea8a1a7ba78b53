#ifndef QM_CORE_PANEL_FBD_FBDPANELKEYS_H
#define QM_CORE_PANEL_FBD_FBDPANELKEYS_H

#include <string>
#include <string_view>
#include <vector>

namespace qm {

class CFBDProgram;
class CItemBase;
class FbdPanel;
class FbdPanelHost;
class PanelDeviceActions;

/// What the link screens' keys leave for OK: how the chosen input is edited
/// and the source being chosen (the Up and Down keys cycle them).
struct FbdLinkEdit {
  int nMode = 0;          ///< 0 "Co" connect, 1 "Nr" AND in front, 2 "Fn" new block, 3 "Bn" a listed block
  int nSourceKind = 8;    ///< 0 I, 1 X, 2 Q, 3 Y, 4 M, 5 N, 6 H, 7 L, 8 none, 100 a listed block
  int nSourceNumber = 1;  ///< operand number 1..15 (a fast input 1..2, an analog input 1..8)
  int nListIndex = 0;     ///< into candidates
  int nStep = 0;
  std::vector<std::string> candidates;  ///< blocks that may feed the chosen input
  std::string strPin;     ///< pin number text of the chosen input
  std::string strSource;  ///< its source before the change
};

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
  /// The frame's exchanges for the other keys; none: nothing reaches a relay.
  PanelDeviceActions* DeviceActions();

  // Confirm actions
  void OpenFbdLinkItem(CFBDProgram& program);
  void OpenParameterList(CFBDProgram& program);
  void RenderRunStopScreen(CFBDProgram& program);
  void RenderInitialScreen(CFBDProgram& program);
  void CommitHmiPageField(CFBDProgram& program);
  /// The edit form of the source of the input at field cell k (its line's first cell).
  void BeginSourceEdit(CFBDProgram& program, const CItemBase& block, int k);
  /// Input pin of the named block takes the source; a block the program does
  /// not hold changes no pin and is logged. False then.
  bool SettoItemlabel(CFBDProgram& program, const std::string& name, const std::string& pin, const std::string& source);

  /// The cells of an input's source field, from its line's column 0.
  static constexpr int kSourceFieldCells = 4;
  /// What the source screen shows of a source: a name of more than three
  /// characters by its first two.
  static std::string_view ShownSourceText(std::string_view source) noexcept {
    return source.size() > 3 ? source.substr(0, 2) : source;
  }
  /// The day limited to the month (mode 1) or wrapped (any other mode:
  /// above the last day 1, below 1 the last day); never 0 when clamped.
  static int LimitDayOfMonth(int year, int month, int day, int mode) noexcept;
  /// The cursor onto the nearest digit-like cell of its row (rightwards in
  /// columns 0..lastRightward, leftwards after); at most one row's cells are passed.
  static int SkipCursorToDigit(const FbdPanel& panel, int cursor, int lastRightward = 7) noexcept;

  // Data: the keys' own state
  int m_bClockQuickSet = 0;  ///< the clock page was opened by the alternate OK on the main screen
  int m_bParamFromLink = 0;  ///< item 2's screen was opened from the link screen
  int m_bInitialFirst = 1;   ///< the initial item's first choice
  std::vector<std::string> m_ParamBlocks;  ///< item 2's blocks, by name
  int m_nParamIndex = 0;
  FbdLinkEdit m_link;

private:
  friend struct FbdKeyContext;

  /// Back from the clock shortcut's page to the main screen, no menu item open.
  void CloseClockQuickSet(CFBDProgram& program);

  FbdPanel& m_panel;
  FbdPanelHost& m_host;
};

}  // namespace qm

#endif
