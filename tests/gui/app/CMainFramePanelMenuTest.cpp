#include "LadderStationWindow.h"

#include "../../core/panel/LcdText.h"

#include <core/ladder/LadderCommands.h>
#include <core/ladder/LadderPanelSwitch.h>
#include <core/model/CLADProgram.h>
#include <core/model/MenuGlyphs.h>
#include <core/panel/ladder/LadderPanel.h>
#include <core/panel/ladder/LadderPanelKeypad.h>
#include <core/panel/PanelGlyphs.h>
#include <core/platform/LcdFontFile.h>
#include <core/panel/CharToGlyph.h>
#include <core/panel/GlyphToChar.h>
#include <core/panel/LcdMainScreen.h>
#include <core/panel/PanelScreen.h>
#include <gui/ladder/CLADView.h>

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qm::tests {
namespace {

using Lines = std::array<std::string, 4>;

/// The main window with the panel of its new ladder station shown.
class CMainFramePanelMenuTest : public ::testing::Test, public LadderStationWindow {
protected:
  /// The station chosen in the main window, its frame and panel bound.
  void ShowStation(int station) {
    ASSERT_TRUE(frame->SelectStation(station));
    Bind();
  }
  /// A second ladder station, its panel shown too.
  void AddSecondStationOnItsPanel() {
  prompts.dialogs.push_back([](QDialog& dialog) {
    return static_cast<gui::CNewStationDlg&>(dialog).findChild<QComboBox*>(QStringLiteral("cbxModel"))->count() > 0;
  });
  RunCommand(cmd::kNewStation);
  ASSERT_EQ(frame->GetDocument()->StationCount(), 2);
  Bind();
  RunCommand(LadderPanelSwitch::kShowPanel);
  }
  CMainFramePanelMenuTest() {
    RunCommand(LadderPanelSwitch::kShowPanel);
    program->m_nLcdLanguage = 1;
  }
  LadderPanel& Panel() { return view->Panel(); }
  /// Record bytes from byte 1 (after the number byte).
  template <class Table>
  void SetParamBytes(Table& table, int number, std::initializer_list<std::uint8_t> bytes) {
    auto record = table.Record(number);
    std::copy(bytes.begin(), bytes.end(), record.begin() + 1);
  }
  /// The LCD window as the relay shows it, the pointer drawn over its cell.
  Lines Lcd() {
    LcdBuffer shown = Panel().m_lcdCells;
    shown.Set(program->m_nCursorCell, Panel().m_nCursorGlyph);
    return LcdLines(shown, Panel().m_nMenuTopLine);
  }
  /// Saves the panel under docs/ when QM_SCREENSHOT_DIR names a folder.
  void SaveScreenshot(const char* name) {
    const QByteArray dir = qgetenv("QM_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    ASSERT_TRUE(QDir().mkpath(QString::fromLocal8Bit(dir)));
    view->Panel().ToggleBlink();  // the pointer's own glyph, not the block cursor
    if (view->Panel().m_bBlinkOn != 0) view->Panel().ToggleBlink();
    const QImage image = view->viewport()->grab().toImage();
    ASSERT_TRUE(image.save(QDir(QString::fromLocal8Bit(dir)).filePath(QString::fromLatin1(name))));
  }
};

}  // namespace

TEST_F(CMainFramePanelMenuTest, testStartingAndStoppingTheSimulatorShowsTheMainMenu) {
  ASSERT_EQ(program->m_nPanelMode, 1);
  ASSERT_EQ(program->m_nPanelLevel, 1);  // the panel opens on the main screen
  RunCommand(LadderCmd::Simulator);
  ASSERT_EQ(program->m_bSimulating, 1);
  EXPECT_EQ(program->m_nPanelLevel, 2);
  EXPECT_EQ(program->m_nMenuItem, 0);
  EXPECT_EQ(program->m_nCursorCell, 0);
  EXPECT_EQ(Panel().m_nCursorGlyph, PanelGlyph::kPointer);
  EXPECT_EQ(Panel().m_nMenuTopLine, 0);
  // The simulated relay runs with the simulation: the run-mode menu.
  const Lines runMenu = {">LADDER         ", " FUN.BLOCK      ", " PARAMETER      ", " STOP           "};
  EXPECT_EQ(Lcd(), runMenu);

  RunCommand(LadderCmd::Simulator);
  ASSERT_EQ(program->m_bSimulating, 0);
  EXPECT_EQ(program->m_nPanelLevel, 2);
  const Lines stopMenu = {">LADDER         ", " FUN.BLOCK      ", " PARAMETER      ", " RUN            "};
  EXPECT_EQ(Lcd(), stopMenu);
  SaveScreenshot("ladder-panel-menu-english.png");

  // The menu is rebuilt in the LCD language at every switch; the wide
  // characters come from the font file the application opens.
  program->m_nLcdLanguage = 7;
  LcdFontFile font;
  ASSERT_TRUE(font.Open(DataDir() + "/" + LcdFontFile::kFileName));
  ASSERT_TRUE(FillMenuGlyphs(font));
  g_pFontFile = &font;
  RunCommand(LadderCmd::Simulator);
  RunCommand(LadderCmd::Simulator);
  EXPECT_EQ(Panel().m_lcdCells.At(0, 1), PanelGlyph::kWideBuiltIn);
  EXPECT_EQ(Panel().m_lcdCells.At(7, 1), CharToGlyph('S'));  // "SD", the card, "->PLC"
  SaveScreenshot("ladder-panel-menu-chinese.png");
  g_pFontFile = nullptr;
}

TEST_F(CMainFramePanelMenuTest, testAnOpenPidScreenKeepsItsPageWhenTheSimulatorIsSwitched) {
  // FUN.BLOCK showing PID 1 on its second page.
  SetParamBytes(program->m_pidParams, 1, {0x11, 0x00, 0x01, 0x00, 0x00, 0x02, 0x00, 0x00, 0x01, 0x50, 0x00, 0x00,
                                          0x40, 0x00, 0x01, 0x25, 0x00, 0x00, 0x75});
  // PARAMETER: the PID's second page.
  program->m_nPanelLevel = 2;
  program->m_nMenuItem = 3;
  program->m_nPanelSubState = 3;
  program->m_nCursorCell = 13;
  Panel().m_lcdCells.Set(63, 279);
  Panel().RenderRunParameterScreen(*program, 'P', 'I', 1);
  Panel().RenderRunParameterScreen(*program, 'P', 'I', 1);
  Panel().m_nCursorGlyph = Panel().m_lcdCells.Get(13);
  EXPECT_EQ(Lcd(), (Lines{"            PI01", " KP= 00040      ", " TI= 0012.5Sec  ", " TD= 000.75Sec 2"}));
  SaveScreenshot("ladder-panel-pid-page-2.png");

  program->m_nMenuItem = 2;
  program->m_bTwoPageBlock = 1;
  Panel().m_bBlockScreenOpen = 1;
  Panel().m_lcdCells.ClearLines(0, 4);
  Panel().m_lcdCells.Set(63, 279);
  Panel().RenderRunParameterScreen(*program, 'P', 'I', 1);
  for (int i = 0; i < 4; ++i) Panel().m_lcdCells.Set(44 + i, CharToGlyph("PI01"[i]));
  Panel().RenderLcdLiveBlockValues(*program, 22);
  ASSERT_EQ(Panel().m_lcdCells.Get(63), 297);
  Panel().m_nCursorGlyph = Panel().m_lcdCells.Get(program->m_nCursorCell);
  const std::string integral = LcdLines(Panel().m_lcdCells)[2];
  EXPECT_EQ(integral.substr(5, 6), "0012.5");

  RunCommand(LadderCmd::Simulator);
  ASSERT_EQ(program->m_bSimulating, 1);
  EXPECT_EQ(program->m_nMenuItem, 2);  // no main menu: the block screen stays
  EXPECT_EQ(Panel().m_lcdCells.Get(63), 297);
  RunCommand(LadderCmd::Simulator);
  EXPECT_EQ(Panel().m_lcdCells.Get(63), 297);
  EXPECT_EQ(LcdLines(Panel().m_lcdCells)[2], integral);
}

TEST_F(CMainFramePanelMenuTest, testDataRegisterListShowsTheRegisters) {
  SetParamBytes(program->m_drParams, 1, {0x00, 0x01, 0x23});
  SetParamBytes(program->m_drParams, 2, {0x10, 0x00, 0x45});
  program->m_nPanelLevel = 2;
  program->m_nMenuItem = 5;
  program->m_nPanelSubState = 0;
  program->m_nCursorCell = 3;
  Panel().m_nDrTopLine = 0;
  Panel().RenderDataRegisterScreen(*program);
  Panel().m_nCursorGlyph = Panel().m_lcdCells.Get(3);
  EXPECT_EQ(Lcd(), (Lines{"DR01= 00123     ", "DR02=-00045     ", "DR03= 00000     ", "DR04= 00000     "}));
  SaveScreenshot("ladder-panel-data-registers.png");
}


TEST_F(CMainFramePanelMenuTest, testARegisterEditedWhileSimulatingKeepsItsTypedDigitsAndStoresThem) {
  SetParamBytes(program->m_drParams, 1, {0x00, 0x01, 0x23});
  RunCommand(LadderCmd::Simulator);
  ASSERT_EQ(program->m_bSimulating, 1);
  // The list as painted while DR01 runs at 42 (the scan may have set it meanwhile).
  const auto Registers = [this] {
    program->m_dataRegisterValues[0][0] = 42;
    view->viewport()->grab();  // a paint
    return LcdLines(Panel().m_lcdCells, Panel().m_nDrTopLine);
  };
  for (int i = 0; i < 4; ++i) ClickPanelKey(PanelKey::Down);
  ClickPanelKey(PanelKey::Ok);
  ASSERT_EQ(program->m_nMenuItem, 5);
  EXPECT_EQ(Registers()[0].substr(5, 6), " 00042");  // the running value

  for (int i = 0; i < 16 && program->m_nCursorCell != 10; ++i) ClickPanelKey(PanelKey::Right);
  ASSERT_EQ(program->m_nCursorCell, 10);
  ClickPanelKey(PanelKey::Sel);
  ASSERT_EQ(program->m_nPanelSubState, 1);
  EXPECT_EQ(Registers()[0].substr(5, 6), " 00123");  // the stored value is what is edited
  ClickPanelKey(PanelKey::Up);
  EXPECT_EQ(Registers()[0].substr(5, 6), " 00124");
  EXPECT_EQ(Registers()[1].substr(0, 5), "DR02=");

  ClickPanelKey(PanelKey::Ok);
  const auto record = program->m_drParams.Record(1);
  EXPECT_EQ((std::array<int, 3>{record[1], record[2], record[3]}), (std::array<int, 3>{0x00, 0x01, 0x24}));
  EXPECT_EQ(Registers()[0].substr(5, 6), " 00042");
  RunCommand(LadderCmd::Simulator);
}

TEST_F(CMainFramePanelMenuTest, testAStationShownAgainInPanelModeStartsOnItsMainScreenWithoutTheOthersModes) {
  ASSERT_NO_FATAL_FAILURE(AddSecondStationOnItsPanel());
  ASSERT_EQ(program->m_nPanelMode, 1);
  // The first station's relay has a password: ESC opens its password screen,
  // which the user leaves open.
  ASSERT_NO_FATAL_FAILURE(ShowStation(0));
  ASSERT_EQ(program->m_nPanelMode, 1);
  program->m_nPassword = 0xA123;
  ClickPanelKey(PanelKey::Esc);
  ASSERT_EQ(program->m_bPanelEditing, 1);

  // The other station's ESC opens its menu.
  ASSERT_NO_FATAL_FAILURE(ShowStation(1));
  ClickPanelKey(PanelKey::Esc);
  EXPECT_EQ(program->m_nPanelLevel, 2);

  // Back on the first: its main screen, and the first ESC opens the password screen anew.
  ASSERT_NO_FATAL_FAILURE(ShowStation(0));
  EXPECT_EQ(program->m_nPanelLevel, 1);
  EXPECT_EQ(program->m_bPanelEditing, 0);
  ClickPanelKey(PanelKey::Esc);
  EXPECT_EQ(program->m_bPanelEditing, 1);
  EXPECT_EQ(program->m_nPanelLevel, 2);
}

TEST_F(CMainFramePanelMenuTest, testClockSwitchScreensShowTwoGlyphWeekdaysThatUpAndDownKeep) {
  // R01: mode 1, Monday to Friday, on at 08:30, off at 17:45.
  SetParamBytes(program->m_rtcParams, 1, {0x10, 1, 5, 0x08, 0x30, 0x17, 0x45});
  // Both LCD languages write these days with the same two glyphs.
  const Lines funBlock = {"   ? MO-FR  ?   ", "  1?        ?   ", "   ? 08:30  ?R01", "   ? 17:45  ?   "};
  const Lines parameter = {"             R01", "                ", "ON  MO 08:30    ", "OFF FR 17:45    "};
  struct Case {
    int item;          ///< FUN.BLOCK 2, PARAMETER 3
    int language;      ///< 1 English, 7 Chinese
    const Lines& shown;
    int line;          ///< the line of the Monday
    int mondayCell;    ///< where Up steps the Monday
    const char* afterUp;
  };
  const Case cases[] = {
      {2, 1, funBlock, 0, 6, "   ? TU-FR  ?   "},
      {2, 7, funBlock, 0, 6, "   ? TU-FR  ?   "},
      {3, 1, parameter, 2, 37, "ON  TU 08:30    "},
      {3, 7, parameter, 2, 37, "ON  TU 08:30    "},
  };
  const auto lines = [this] { return LcdLines(Panel().m_lcdCells); };
  const auto showsR01 = [&] {
    const Lines l = lines();
    return l[0].substr(13, 3) == "R01" || l[2].substr(13, 3) == "R01";
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("item " + std::to_string(c.item) + ", language " + std::to_string(c.language));
    program->m_nLcdLanguage = c.language;
    // The menu's item, then SEL on the block's kind until the clock switches show.
    for (int i = 0; i < 6 && program->m_nPanelLevel != 1; ++i) ClickPanelKey(PanelKey::Esc);
    ClickPanelKey(PanelKey::Esc);
    for (int i = 1; i < c.item; ++i) ClickPanelKey(PanelKey::Down);
    ClickPanelKey(PanelKey::Ok);
    ASSERT_EQ(program->m_nMenuItem, c.item);
    for (int i = 0; i < 12 && !showsR01(); ++i) ClickPanelKey(PanelKey::Sel);
    ASSERT_TRUE(showsR01()) << lines()[0] << "|" << lines()[2];
    ClickPanelKey(PanelKey::Ok);
    ASSERT_EQ(program->m_nPanelSubState, 3);
    const Lines before = lines();
    EXPECT_EQ(before, c.shown);

    // Down to the Monday, SEL opens it, Up makes it Tuesday in the same form.
    for (int i = 0; i < 8 && program->m_nCursorCell != c.mondayCell; ++i) {
      const int from = program->m_nCursorCell;
      ClickPanelKey(PanelKey::Down);
      if (program->m_nCursorCell == from) ClickPanelKey(PanelKey::Left);  // off the block's name first
    }
    ASSERT_EQ(program->m_nCursorCell, c.mondayCell);
    ClickPanelKey(PanelKey::Sel);
    ClickPanelKey(PanelKey::Up);
    Lines after = lines();
    EXPECT_EQ(after[static_cast<std::size_t>(c.line)], c.afterUp);
    after[static_cast<std::size_t>(c.line)] = before[static_cast<std::size_t>(c.line)];
    EXPECT_EQ(after, before) << "only the weekday's line changes";
    ClickPanelKey(PanelKey::Esc);
  }
}

TEST_F(CMainFramePanelMenuTest, testTheClockShortcutStaysWithTheStationWhosePanelStartedIt) {
  ASSERT_NO_FATAL_FAILURE(AddSecondStationOnItsPanel());
  ASSERT_NO_FATAL_FAILURE(ShowStation(0));
  ASSERT_EQ(program->m_nPanelMode, 1);
  // Right button, OK on the main screen: the clock shortcut.
  ClickPanelKey(PanelKey::Ok, Qt::RightButton);
  ClickPanelKey(PanelKey::Ok);
  ASSERT_EQ(view->Keypad().m_bClockShortcut, 1);

  // The other station's panel starts without it: its ESC opens its menu.
  ASSERT_NO_FATAL_FAILURE(ShowStation(1));
  ASSERT_EQ(program->m_nPanelMode, 1);
  EXPECT_EQ(view->Keypad().m_bClockShortcut, 0);
  EXPECT_EQ(view->Keypad().m_bAltKeyMode, 0);
  ClickPanelKey(PanelKey::Esc);
  EXPECT_EQ(program->m_nPanelLevel, 2);
}

}  // namespace qm::tests

namespace qm::tests {

TEST_F(CMainFramePanelMenuTest, testOkOnTheParameterItemRefusesAValueOutsideWhatItsKeysKeep) {
  struct Case {
    char first;
    char letter;
    const char* typed;  // sign and five digits in cells 20..25
    bool taken;
  };
  const Case cases[] = {
      {'P', 'I', " 40000", false}, {'P', 'I', "-32769", false}, {'P', 'I', "-32768", true}, {'P', 'I', " 32767", true},
      {'M', 'X', " 99999", false}, {'M', 'X', "-01234", true},
  };
  for (const Case& c : cases) {
    const std::string name = std::string{c.first, c.letter} + c.typed;
    // PARAMETER showing block 1 of the kind, its first line's value being edited.
    program->m_nPanelLevel = 2;
    program->m_nMenuItem = 3;
    program->m_bTwoPageBlock = 1;
    Panel().m_lcdCells.Set(63, PanelGlyph::kBlank);
    Panel().RenderRunParameterScreen(*program, c.first, c.letter, 1);
    for (int i = 0; i < 6; ++i) Panel().m_lcdCells.Set(20 + i, CharToGlyph(c.typed[i]));
    program->m_nPanelSubState = 4;
    program->m_nCursorCell = 25;
    Panel().m_nCursorGlyph = Panel().m_lcdCells.Get(25);
    const std::span<const std::uint8_t> table =
        c.first == 'P' ? std::span<const std::uint8_t>(program->m_pidParams.bytes) : program->m_mxParams.bytes;
    const std::vector<std::uint8_t> before(table.begin(), table.end());

    ClickPanelKey(PanelKey::Ok);
    const bool changed = !std::equal(before.begin(), before.end(), table.begin(), table.end());
    EXPECT_EQ(changed, c.taken) << name;
    EXPECT_EQ(program->m_nPanelSubState, c.taken ? 3 : 4) << name;
    // Refused, the field stays open with what was typed in it.
    EXPECT_EQ(Lcd()[1].substr(4, 6), c.typed) << name;
  }
}

TEST_F(CMainFramePanelMenuTest, testThePasswordNoticeOfFunBlockShowsInAMenuWindowScrolledDown) {
  program->m_nPassword = 0x1234;
  ClickPanelKey(PanelKey::Esc);
  ASSERT_EQ(program->m_nPanelLevel, 2);
  // Down to DATA REGISTER scrolls the list a line; Up back to FUN.BLOCK keeps it.
  for (int i = 0; i < 4; ++i) ClickPanelKey(PanelKey::Down);
  for (int i = 0; i < 3; ++i) ClickPanelKey(PanelKey::Up);
  ASSERT_EQ(program->m_nCursorCell, 16);
  ASSERT_EQ(Panel().m_nMenuTopLine, 1);
  // The window as the painter shows it, from the top line it takes.
  const auto shown = [this] {
    return LcdLines(Panel().m_lcdCells, MapPanelScreen(Panel().StateView(*program)).topLine);
  };

  ClickPanelKey(PanelKey::Ok);
  EXPECT_EQ(program->m_nMenuItem, 0);  // the block screen stays shut
  const Lines notice = {"PASSWORD   v    ", "                ", "                ", "                "};
  EXPECT_EQ(shown(), notice);

  // The next key ends the notice: the list again, the pointer on FUN.BLOCK.
  ClickPanelKey(PanelKey::Down);
  EXPECT_EQ(program->m_nCursorCell, 16);
  EXPECT_EQ(shown()[0], " FUN.BLOCK      ");
  EXPECT_EQ(Lcd()[0], ">FUN.BLOCK      ");
}

}  // namespace qm::tests
