/*
 * Derives from the panel state which screen the LCD shows, the first visible line and how the
 * cursor is drawn. MapPanelScreen is the entry and asks one helper for each; level 2 is the menu
 * tree, and any other level is treated as level one. Nothing is stored, so the same state gives
 * the same answer, and the blink phase has to be part of that state.
 */
#include "PanelScreen.h"

#include "LcdBuffer.h"
#include "LcdMainScreen.h"

namespace qm {

namespace {

PanelScreen LevelOneScreen(const PanelStateView& s) noexcept {
  // Password entry comes first and hides an HMI page that would otherwise show.
  if (s.passwordEntry) return PanelScreen::PasswordPrompt;
  if (MainScreenShowsHmiPage(s.hmiCount, s.hmiPage)) return PanelScreen::HmiPage;
  return PanelScreen::MainScreen;
}

/// Items 6, 7 and 8 change meaning with the run mode and the generation.
PanelScreen ModeItemScreen(const PanelStateView& s) noexcept {
  const bool current = s.currentGeneration;
  switch (s.menuItem) {
    case 6:
      if (!s.panelRun) return PanelScreen::ClearProgram;
      return current ? PanelScreen::PlcToSd : PanelScreen::RunRefusal;
    case 7:
      if (s.panelRun) return PanelScreen::ClockScreen;
      return current ? PanelScreen::PlcToSd : PanelScreen::WriteProgram;
    // Only items 6 to 8 are sent here, so this case is item 8.
    default:
      if (s.panelRun) return PanelScreen::PasswordScreen;
      return current ? PanelScreen::SdToPlc : PanelScreen::ReadProgram;
  }
}

PanelScreen LevelTwoScreen(const PanelStateView& s) noexcept {
  switch (s.menuItem) {
    // A timed message replaces only the main menu; other items keep their screen and just lose the
    // cursor.
    case 0: return s.timedMessage ? PanelScreen::TimedNotice : PanelScreen::MainMenu;
    case 1: return PanelScreen::LcdLadder;
    case 2: return PanelScreen::FunBlock;
    case 3: return PanelScreen::Parameter;
    case 4: return PanelScreen::RunStopConfirm;
    case 5: return PanelScreen::DataRegisters;
    case 6:
    case 7:
    case 8: return ModeItemScreen(s);
    case 9: return s.panelRun ? PanelScreen::LanguageList : PanelScreen::SystemSetting;
    // The clock, password and language screens have two items each: 7, 8 and 9 while panelRun is
    // set, and 10, 12 and 13 regardless of it.
    case 10: return PanelScreen::ClockScreen;
    case 11: return PanelScreen::AnalogSetting;
    case 12: return PanelScreen::PasswordScreen;
    case 13: return PanelScreen::LanguageList;
    case 14: return PanelScreen::InitialSetting;
    case 15: return PanelScreen::OutputRecord;
    case 16: return PanelScreen::FormatCard;
    case 17: return PanelScreen::NetConfig;
    case 18: return PanelScreen::NetIoSet;
    case 19: return PanelScreen::ModbusSet;
    case 20: return PanelScreen::SmtpData;
    default: return PanelScreen::Unknown;
  }
}

int TopLine(const PanelStateView& s) noexcept {
  if (s.level != 2) return 0;
  switch (s.menuItem) {
    case 0:
    case 1: return s.menuTopLine;
    case 5: return s.drTopLine;
    // Item 9 scrolls only as the language list; as the system settings it stays at the top.
    case 9: return s.panelRun ? s.pageTopLine : 0;
    case 13:
    case 17:
    case 20: return s.pageTopLine;
    default: return 0;
  }
}

CursorDraw MenuCursor(const PanelStateView& s) noexcept {
  // The off phase is decided before any sub-state, so it shows the cell's glyph even for 88, 89
  // and 1111.
  if (!s.blinkOn) return CursorDraw::CellGlyph;
  const int sub = s.subState;
  // Sub-state 4 gives a block only for items 17 to 19; with item 3, for example, it falls through
  // to the underline.
  const bool blockSub = sub == 0 || sub == 3 || sub == 5 || sub == 6 || sub == 7 || sub == 8 ||
                        (sub == 4 && s.menuItem >= 17 && s.menuItem <= 19);
  if (blockSub) {
    const bool hidden = (s.menuItem == 8 && !s.currentGeneration) || (s.menuItem == 5 && s.simulateOrMonitor);
    return hidden ? CursorDraw::CellGlyph : CursorDraw::Block;
  }
  if (sub == 1111) return s.menuItem == 2 ? CursorDraw::BlankCell : CursorDraw::None;
  if (sub == 88 || sub == 89) return CursorDraw::None;
  return CursorDraw::Underline;
}

CursorDraw LevelOneCursor(const PanelStateView& s) noexcept {
  CursorDraw cursor = CursorDraw::None;
  // A selected field blinks as a block and an edited one as an underline; editing wins when both
  // flags are set, and password entry overrides both.
  if (s.hmiFieldSelected && !s.hmiFieldEdit) cursor = s.blinkOn ? CursorDraw::Block : CursorDraw::CellGlyph;
  if (s.hmiFieldEdit) cursor = s.blinkOn ? CursorDraw::Underline : CursorDraw::CellGlyph;
  if (s.passwordEntry) {
    if (!s.blinkOn) return CursorDraw::CellGlyph;
    return s.subState == 10 ? CursorDraw::Underline : CursorDraw::Block;
  }
  return cursor;
}

}  // namespace

PanelScreenInfo MapPanelScreen(const PanelStateView& s) noexcept {
  PanelScreenInfo info;
  info.screen = s.level == 2 ? LevelTwoScreen(s) : LevelOneScreen(s);
  // The line is clamped because the painter multiplies it by the cells per line to find its first
  // cell in the buffer.
  info.topLine = LcdBuffer::ClampTop(TopLine(s));
  // Editing on level one follows the menu's cursor rules, though the screen is still chosen by
  // LevelOneScreen.
  if (s.level == 2 || s.panelEditing) {
    info.cursor = s.timedMessage ? CursorDraw::None : MenuCursor(s);
  } else {
    info.cursor = LevelOneCursor(s);
  }
  return info;
}

}  // namespace qm
