#ifndef QM_CORE_PANEL_LADDER_LADDERPANELKEYOPS_H
#define QM_CORE_PANEL_LADDER_LADDERPANELKEYOPS_H

#include "LadderPanelKeypad.h"

namespace qm {

class LcdBuffer;
class PanelDeviceScreens;

/**
 * @brief Steps that several rows of the keypad's tables share: cursor glyph
 *        bookkeeping, the main menu and the way back to it, the screens the
 *        keys draw again, and the device items' question screens and confirms.
 *
 * Each takes the key's context; none repaints (the key does, as its row says).
 */
namespace PanelKeyOps {

LcdBuffer& Lcd(PanelKeyContext& c) noexcept;
/// The program is simulated or monitored.
bool Running(const PanelKeyContext& c) noexcept;
/// The clock screen the main screen's shortcut opened is shown: its keys are
/// the clock's, whatever the menu item it stands on opens otherwise.
bool OnClockShortcut(const PanelKeyContext& c) noexcept;
/// The cursor cell's own glyph back over a drawn cursor.
void PutBackCursorGlyph(PanelKeyContext& c);
/// The glyph now in the cursor cell becomes the cursor's glyph.
void KeepCursorGlyph(PanelKeyContext& c);
/// A key changed a parameter record: the ladder editor's undo snapshot and
/// the modified flag.
void RecordEdited(PanelKeyContext& c);
/// A key changed the program: the ladder editor's undo snapshot (with its
/// cursor marks), the usage recount, the HMI field purge, the modified flag.
void EndProgramEdit(PanelKeyContext& c);
/// Level 2, item 0, cursor and window on line 0.
void OpenMainMenu(PanelKeyContext& c);
/// The main menu list with the pointer on a line, the window following it.
void BackToList(PanelKeyContext& c, int line);
void RenderMainScreen(PanelKeyContext& c);
/// The password screen from the program's password, sub-state and digits.
void RenderPasswordScreen(PanelKeyContext& c);
/// The glyph of the password screen's first digit: a set password shows masked.
int PasswordDigitGlyph(const PanelKeyContext& c) noexcept;
void RenderLabelFormScreen(PanelKeyContext& c);
void RenderAnalogSettingScreen(PanelKeyContext& c);
void RenderLanguageScreen(PanelKeyContext& c);
/// First cell of the block screen shown: 0 from FUN.BLOCK, else the ladder's window.
int BlockPageBase(const PanelKeyContext& c) noexcept;
/// The block screen named by its own cells drawn again from the program; an
/// AR or PI screen keeps its page.
void RedrawBlockScreen(PanelKeyContext& c);

/// The confirm screens' choices in the LCD language: yes from cell 33, no from 49.
void WriteYesNoLabels(LcdBuffer& lcd, int language);
void WriteYesNoLabels2(LcdBuffer& lcd, int language);

// The device items (run/stop, clear, write, read) and the card items.
void ShowRunStopConfirm(PanelKeyContext& c);
bool OnRunStopOk(PanelKeyContext& c);
void ShowClearProgramConfirm(PanelKeyContext& c);
bool OnClearProgramOk(PanelKeyContext& c);
bool OnWriteItemOk(PanelKeyContext& c);
bool OnReadItemOk(PanelKeyContext& c);
/// The card and network items through the display's PanelDeviceScreens:
/// a question (which opens on "no") or a confirm.
using DeviceScreenStep = void (PanelDeviceScreens::*)();
void AskDeviceQuestion(PanelKeyContext& c, DeviceScreenStep question);
bool ConfirmDeviceItem(PanelKeyContext& c, DeviceScreenStep confirm);

}  // namespace PanelKeyOps

}  // namespace qm

#endif
