#ifndef QM_CORE_PANEL_PANELDEVICESCREENS_H
#define QM_CORE_PANEL_PANELDEVICESCREENS_H

#include "LcdLabels.h"

#include <functional>

namespace qm {

class CProgramBase;
class LcdBuffer;
class PanelDeviceActions;

/// What the device screens draw on and move, as both panels hold it.
struct PanelScreenRefs {
  LcdBuffer& lcd;
  int& cursorGlyph;   ///< the glyph kept under the blinking cursor
  int& listTopLine;   ///< top line of the network list's window
  int& menuTopLine;   ///< top line of the main menu's window
};

/**
 * @brief The simulated panel's items that act on the linked relay: the
 *        yes/no confirmations of the card, output-record, format and
 *        update-mode items, their actions, and the OK key of NETCONFIG,
 *        which opens its pages, stores what was edited and writes it.
 *
 * Nothing here talks to the relay: a linked program asks the frame (through
 * PanelDeviceActions), an unlinked one is told so once and sends nothing.
 * Edited network values are stored whether linked or not.
 */
class PanelDeviceScreens final {
public:
  static constexpr int kNotLinkedText = 62631;
  /// Writes the affirmative choice from line 2, column 1 and the negative one
  /// from line 3, column 1 in an LCD language.
  using YesNoWriter = std::function<void(LcdBuffer& lcd, int language)>;

  /// buildMainMenu rebuilds the main menu for the program's generation, run
  /// state and language.
  PanelDeviceScreens(PanelScreenRefs screen, CProgramBase& program, PanelDeviceActions& actions,
                     std::function<void()> buildMainMenu);

  /// The choices' writer until the keypad brings its own.
  void SetYesNoWriter(YesNoWriter writer) { m_yesNo = std::move(writer); }

  // Confirmations: title on line 0, the choices on lines 2 and 3.
  void ConfirmPlcToSd();
  void ConfirmSdToPlc();
  void ConfirmOutputRecord();
  void ConfirmFormatCard();
  void ConfirmIapEnter();

  // OK on the confirmations.
  void StartSdWrite();
  void StartSdRead();
  void StartOutputRecord();
  void StartFormatCard();
  void StartIapEnter();

  /// OK on the network configuration item in every sub-state.
  void WriteNetworkSettings();
  /// Opening the network configuration item: a linked relay's addresses and,
  /// where the relay has the extended features, its role are read first;
  /// then the list from its top. A failed read is told, keeps the stored
  /// values and leaves the main menu as it was (nothing can be written).
  void OpenNetConfig();

private:
  void Confirm(LcdLabel title);
  /// Runs an action when the affirmative choice is selected (asking the
  /// frame, or saying there is no link), then shows the menu again with the
  /// pointer on the item's line.
  void RunConfirmed(const std::function<void()>& action);
  bool Affirmed() const noexcept;
  void ReturnToMenu();
  void OpenNetConfigPage(int cursorCell);
  /// A linked relay's address block and, where it has one, its role into the
  /// program; false, told, when a read failed. Unlinked: nothing to read.
  bool ReadRelayNetwork();

  PanelScreenRefs m_screen;
  CProgramBase& m_program;
  PanelDeviceActions& m_actions;
  std::function<void()> m_buildMainMenu;
  YesNoWriter m_yesNo;
};

}  // namespace qm

#endif
