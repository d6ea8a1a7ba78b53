#ifndef QM_CORE_PANEL_NETWORKPANELKEYS_H
#define QM_CORE_PANEL_NETWORKPANELKEYS_H

#include "NetworkPanelPages.h"

namespace qm {

class CProgramBase;
class LcdBuffer;

/// One key on a network item of either panel: the LCD cells, the program's
/// panel state (sub-state, cursor, edit digits), the glyph kept under the
/// blinking cursor and the top line of the list window.
struct NetworkKeyPress {
  LcdBuffer& lcd;
  CProgramBase& program;
  int& cursorGlyph;
  int& listTopLine;
  bool up = false;
  /// The lowest entry number Down gives on the NAQ line (Up always starts at
  /// 1): 1 on the ladder panel, 0 on the FBD panel, whose Down reaches 0.
  int naqDownFloor = 1;

  NetworkPanelPages Pages() const noexcept { return {lcd, program, cursorGlyph}; }
};

/**
 * @brief The Up, Down and ESC rules of the network items that both panels
 *        share: the NETCONFIG list with its address, IAP and role pages, the
 *        network I/O entry numbers and slave pages, the Modbus pages and the
 *        e-mail page. Values change in the edit digits only; OK takes them.
 */
namespace NetworkPanelKeys {

/// OK on the menu line of the network I/O, Modbus or e-mail item: its first
/// screen from the window's top, the cursor on its first field (the network
/// configuration item opens through PanelDeviceScreens::OpenNetConfig).
void OpenPage(NetworkItem item, NetworkKeyPress& k);
/// Up or Down on a network item's screen.
void UpDown(NetworkItem item, NetworkKeyPress& k);

/// What ESC left for the panel's own keys to do.
enum class EscResult {
  Done,    ///< a page or an edit was left inside the item
  ToMenu,  ///< the item's first screen: back to the main menu on the item's line
  Nothing  ///< a state ESC does not leave
};
EscResult Esc(NetworkItem item, NetworkKeyPress& k);

/// Whether OK, taking the panel from one sub-state to the next, ended an
/// edit and so stored its value in the program (a change the project saves).
constexpr bool OkStoredEdit(int subStateBefore, int subStateAfter) noexcept {
  return subStateBefore > NetworkPanelPages::kEditOffset && subStateAfter != subStateBefore;
}

}  // namespace NetworkPanelKeys

}  // namespace qm

#endif
