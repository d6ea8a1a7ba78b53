// Editing an FBD program on the device panel of the station window the main
// window opens: what the panel commits keeps every block and wire the user did
// not touch, and the panel's commands do what their lines say.

#include "../app/FbdStationWindow.h"
#include "../../core/panel/LcdText.h"

#include <core/app/CQM3Doc.h>
#include <core/app/ShellCommandIds.h>
#include <core/fbd/FbdCommandPolicy.h>
#include <core/fbd/FbdDevicePanel.h>
#include <core/fbd/FbdFrameTimers.h>
#include <core/fbd/FbdFrameEditCommands.h>
#include <core/model/CAR.h>
#include <core/model/CAnalogCompare.h>
#include <core/model/CCounter.h>
#include <core/model/CHMI.h>
#include <core/model/CModelType.h>
#include <core/model/CPID.h>
#include <core/model/CPWM.h>
#include <core/model/CRTC.h>
#include <core/model/CTimer.h>
#include <core/panel/LcdSettingScreens.h>
#include <core/panel/LcdWindowFrame.h>
#include <core/panel/PanelGeometry.h>
#include <core/panel/PanelGlyphs.h>
#include <core/panel/fbd/FbdPanel.h>
#include <core/platform/StringTable.h>
#include <core/platform/TimerHost.h>
#include <gui/app/CCJTreeCtrl.h>

#include <support/FbdProgramChecks.h>
#include <support/FbdTestDiagram.h>
#include <support/RecordingUiHost.h>
#include <support/TransferableFbdProgram.h>

#include <QCoreApplication>
#include <QImage>
#include <QMessageBox>
#include <QRect>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qm::tests {
namespace {

/// The blocks of a program as "name:type", sorted.
std::vector<std::string> PanelEditBlockTexts(const CFBDProgram& program) {
  std::vector<std::string> out;
  for (const auto& block : program.m_Blocks.m_aItems) out.push_back(block->m_strName + ":" + std::to_string(block->m_nType));
  std::sort(out.begin(), out.end());
  return out;
}

/// The mode word of a timer, counter or comparator; -1 for another block.
int PanelEditStoredMode(const CItemBase& block) {
  if (const auto* t = dynamic_cast<const CTimer*>(&block)) return t->m_nMode;
  if (const auto* c = dynamic_cast<const CCounter*>(&block)) return c->m_nMode;
  if (const auto* g = dynamic_cast<const CAnalogCompare*>(&block)) return g->m_nMode;
  return -1;
}

class CFBDPanelEditTest : public ::testing::Test, public FbdStationWindow {
protected:
  /// An empty diagram in the opened project, the relay without a password.
  void OpenEmptyStation() {
    OpenFbdProject(nullptr);
    ClearDiagram();
    fbdProgram->m_nPassword = 0;
  }
  CItemBase& Add(int type, const std::string& name) { return AddFbdBlock(*fbdProgram, type, name, {100, 100}); }
  /// A wire from the block's output "0" to the target's first input.
  void Wire(const std::string& from, const std::string& to) {
    for (const int i : fbdProgram->m_Pins.IndexesOfOwner(to)) {
      const CPinRecord& input = fbdProgram->m_Pins.m_aPins[static_cast<std::size_t>(i)];
      if (input.m_bOutput != 0) continue;
      fbdProgram->ConnectPins(FbdPin(*fbdProgram, from, "0", 1), input, 1);
      return;
    }
    FAIL() << to << " has no input";
  }
  /// Block B001 of the type between I01 and Q01.
  CItemBase& AddChain(int type) {
    CItemBase& block = Add(type, "B001");
    Add(2, "I01");
    Add(5, "Q01");
    Wire("I01", "B001");
    Wire("B001", "Q01");
    fbdProgram->RebuildNumberPools();
    return block;
  }
  /// Timer 1 (B001) between I01 and Q01.
  CTimer& AddTimerChain() {
    auto& timer = static_cast<CTimer&>(AddChain(20));
    timer.m_nTimerNo = 1;
    return timer;
  }
  /// The panel shown through the frame's own command, on its main screen.
  void EnterPanel() {
    fbd->showMaximized();
    QCoreApplication::processEvents();
    RunCommand(fbdframecmd::kEnterPanel);
    ASSERT_EQ(fbdProgram->m_nPanelMode, 1) << prompts.messages.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(fbdProgram->m_nPanelLevel, 1);
  }
  /// An empty station holding only the timer chain, its panel shown.
  void OpenTimerChainOnThePanel() {
    OpenEmptyStation();
    AddTimerChain();
    EnterPanel();
  }
  /// SEL opens the field under the cursor; Right moves the cursor onto `cell` of it.
  void EditFieldFromCell(int cell) {
    ClickFbdPanelKey(FbdPanelKey::kSel);
    ASSERT_EQ(fbdProgram->m_nPanelSubState, 2) << "SEL opens the field";
    for (int i = 0; i < 4 && fbdProgram->m_nCursorCell != cell; ++i) ClickFbdPanelKey(FbdPanelKey::kRight);
    ASSERT_EQ(fbdProgram->m_nCursorCell, cell);
  }
  /// PID B001 between I01 and Q01 with an integral time in tenths, shown by
  /// PARAMETER on the panel.
  CPID& OpenPidOnThePanel(int integralTime) {
    OpenEmptyStation();
    auto& pid = static_cast<CPID&>(AddChain(CPID::kType));
    pid.m_nTi = integralTime;
    EnterPanel();
    ClickFbdPanelKeys({FbdPanelKey::kEsc, FbdPanelKey::kDown, FbdPanelKey::kOk});
    EXPECT_EQ(fbdProgram->m_pPanelBlock, &pid);
    return pid;
  }
  /// AR B001 of a mode between I01 and Q01, shown by PARAMETER on the panel
  /// and the cursor walked down onto a row of its second page.
  CAR& OpenRampRowOnThePanel(int mode, int row, const std::function<void(CAR&)>& set) {
    OpenEmptyStation();
    auto& ramp = static_cast<CAR&>(AddChain(CAR::kType));
    ramp.m_nMode = mode;
    set(ramp);
    EnterPanel();
    ClickFbdPanelKeys({FbdPanelKey::kEsc, FbdPanelKey::kDown, FbdPanelKey::kOk});
    EXPECT_EQ(fbdProgram->m_pPanelBlock, &ramp);
    constexpr int kSecondPage = 297;
    for (int i = 0; i < 12 && !(Panel().m_lcdCells.Get(63) == kSecondPage && fbdProgram->m_nCursorCell / 16 == row); ++i) {
      ClickFbdPanelKey(FbdPanelKey::kDown);
    }
    EXPECT_EQ(Panel().m_lcdCells.Get(63), kSecondPage);
    EXPECT_EQ(fbdProgram->m_nCursorCell / 16, row);
    return ramp;
  }
  /// The frame's command again leaves the panel (the arrangement question answered No).
  void LeavePanel() {
    RecordingUiHost ui;
    ui.SetAnswer(false);
    RunCommand(fbdframecmd::kEnterPanel);
    ASSERT_EQ(fbdProgram->m_nPanelMode, 0);
  }
  FbdPanel& Panel() { return fbd->DevicePanel().Panel(); }
  std::string Line(int line) { return LcdLines(Panel().m_lcdCells)[static_cast<std::size_t>(line)]; }
  /// The cursor put on a cell, its glyph saved as the keys save it.
  void PutCursor(int screen, int cell) {
    fbdProgram->m_nPanelSubState = screen;
    fbdProgram->m_nCursorCell = cell;
    Panel().m_nGlyphUnderCursor = Panel().m_lcdCells.Get(cell);
  }
  /// The project saved under a name and read back by a document of its own.
  std::unique_ptr<CQM3Doc> SaveAndRead(const char* name) {
    const QString path = QString::fromStdString(appDir.file(name));
    prompts.paths.push_back(path);
    RunCommand(cmd::kSaveAs);
    auto doc = std::make_unique<CQM3Doc>(appDir.path());
    const ProjectResult loaded = doc->LoadProject(path.toStdString());
    EXPECT_TRUE(loaded.bOk) << loaded.strError;
    return doc;
  }
};

TEST_F(CFBDPanelEditTest, testPanelEditsKeepEveryOutputAndWhatFeedsIt) {
  OpenEmptyStation();
  // Every kind of output fed through a gate from an input; the network AQ
  // output has no input pin and stands alone. A timer feeds Q01.
  const std::vector<std::pair<int, std::string>> sinks{{38, "AQ01"}, {61, "K01"}, {64, "LG01"}, {65, "MV01"}};
  int n = 0;
  for (const auto& [type, name] : sinks) {
    ++n;
    const std::string input = "I0" + std::to_string(n);
    const std::string gate = "B00" + std::to_string(n);
    Add(2, input);
    Add(n % 2 == 0 ? 28 : 24, gate);
    Add(type, name);
    Wire(input, gate);
    Wire(gate, name);
  }
  Add(63, "NQ01");
  Add(2, "I06");
  Add(20, "B006");
  Add(5, "Q01");
  Wire("I06", "B006");
  Wire("B006", "Q01");
  fbdProgram->RebuildNumberPools();
  std::vector<std::string> blocks = PanelEditBlockTexts(*fbdProgram);
  std::vector<std::string> wires = WireTexts(*fbdProgram);
  ASSERT_EQ(wires.size(), 10U);

  EnterPanel();
  // Item 1 on Q01, its input, the timer that feeds it, the timer's input.
  ClickFbdPanelKeys({FbdPanelKey::kEsc, FbdPanelKey::kOk, FbdPanelKey::kLeft, FbdPanelKey::kLeft});
  ASSERT_NE(fbdProgram->m_pPanelBlock, nullptr);
  ASSERT_EQ(fbdProgram->m_pPanelBlock->m_strName, "B006");
  ClickFbdPanelKey(FbdPanelKey::kLeft);
  // A link edit with OK: the timer's input goes from I06 to I07.
  ClickFbdPanelKeys({FbdPanelKey::kSel, FbdPanelKey::kOk, FbdPanelKey::kRight, FbdPanelKey::kUp, FbdPanelKey::kOk});
  EXPECT_EQ(fbdProgram->InputSourceOfPin(fbdProgram->BlockNamed("B006"), 1), "I07");
  std::replace(blocks.begin(), blocks.end(), std::string("I06:2"), std::string("I07:2"));
  std::replace(wires.begin(), wires.end(), std::string("I06/0>B006/1"), std::string("I07/0>B006/1"));
  std::sort(blocks.begin(), blocks.end());
  std::sort(wires.begin(), wires.end());
  EXPECT_EQ(PanelEditBlockTexts(*fbdProgram), blocks);

  // The timer's mode on its type field (the field the keys leave a new block
  // on), confirmed with OK: the block gets new pins.
  PutCursor(1, 9);
  ClickFbdPanelKeys({FbdPanelKey::kUp, FbdPanelKey::kOk});
  const auto* timer = dynamic_cast<const CTimer*>(fbdProgram->BlockNamed("B006"));
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->m_nMode, 1);
  EXPECT_EQ(fbdProgram->InputSourceOfPin(fbdProgram->BlockNamed("Q01"), 1), "B006");
  ClickFbdPanelKeys({FbdPanelKey::kEsc, FbdPanelKey::kEsc});
  LeavePanel();

  EXPECT_EQ(PanelEditBlockTexts(*fbdProgram), blocks);
  EXPECT_EQ(WireTexts(*fbdProgram), wires);
  EXPECT_EQ(fbdProgram->m_Wires.m_nCount, static_cast<int>(wires.size())) << "no wire without its pins";
  const std::unique_ptr<CQM3Doc> saved = SaveAndRead("panel-edits.kxp");
  const auto* read = dynamic_cast<const CFBDProgram*>(saved->GetCurrentProgram());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(PanelEditBlockTexts(*read), blocks);
  EXPECT_EQ(WireTexts(*read), wires);
}

TEST_F(CFBDPanelEditTest, testAModeChangeOnThePanelKeepsTheTimerAndIsOneUndoStep) {
  OpenEmptyStation();
  fbdProgram->m_pCurrentModelType->m_nTimers = 16;
  fbdProgram->m_pCurrentModelType->m_nComparators = 16;
  fbdProgram->RebuildNumberPools();
  Add(2, "I01");
  Add(3, "Ai01");
  Add(5, "Q01");
  Add(5, "Q02");
  // Timer 5 and a comparator as the editor places them, with their value pins.
  const std::string timer = PlaceFbdBlock(*fbdProgram, CTimer::kType, {200, 100}, SetUpPumpDelay).m_strName;
  const std::string compare = PlaceFbdBlock(*fbdProgram, 23, {400, 100}, [](CItemBase&) {}).m_strName;
  const auto wire = [this](const std::string& from, const char* out, const std::string& to, const char* in) {
    fbdProgram->ConnectPins(FbdPin(*fbdProgram, from, out, 1), FbdPin(*fbdProgram, to, in, 0), 1);
  };
  wire("I01", "0", timer, "1");
  wire(timer, "0", "Q01", "1");
  wire(timer, "1", compare, "2");
  wire("Ai01", "0", compare, "3");
  wire(compare, "0", "Q02", "1");
  fbdProgram->RebuildNumberPools();
  fbdProgram->PushUndo();  // the editor's last step
  const std::vector<std::uint8_t> before = FbdProgramBytes(*fbdProgram);
  const std::vector<std::string> wires = WireTexts(*fbdProgram);

  EnterPanel();
  // Item 1 on Q01, its input, the timer that feeds it; its mode up, confirmed.
  ClickFbdPanelKeys({FbdPanelKey::kEsc, FbdPanelKey::kOk, FbdPanelKey::kLeft, FbdPanelKey::kLeft});
  ASSERT_NE(fbdProgram->m_pPanelBlock, nullptr);
  ASSERT_EQ(fbdProgram->m_pPanelBlock->m_strName, timer);
  PutCursor(1, 9);
  ClickFbdPanelKeys({FbdPanelKey::kUp, FbdPanelKey::kOk, FbdPanelKey::kEsc, FbdPanelKey::kEsc});
  LeavePanel();

  const auto* changed = dynamic_cast<const CTimer*>(fbdProgram->BlockNamed(timer));
  ASSERT_NE(changed, nullptr);
  ExpectPumpDelay(*changed, 1);
  EXPECT_EQ(WireTexts(*fbdProgram), wires) << "the value output still feeds the comparator";
  const std::vector<std::uint8_t> after = FbdProgramBytes(*fbdProgram);

  RunCommand(cmd::kUndo);
  EXPECT_EQ(FbdProgramBytes(*fbdProgram), before) << "one step back: the program before the panel";
  RunCommand(cmd::kRedo);
  EXPECT_EQ(FbdProgramBytes(*fbdProgram), after);
  const std::unique_ptr<CQM3Doc> saved = SaveAndRead("panel-mode.kxp");
  auto* read = dynamic_cast<CFBDProgram*>(saved->GetCurrentProgram());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(WireTexts(*read), wires);
  const auto* readTimer = dynamic_cast<const CTimer*>(read->BlockNamed(timer));
  ASSERT_NE(readTimer, nullptr);
  EXPECT_EQ(readTimer->m_nMode, 1);
  EXPECT_EQ(readTimer->m_nTimerNo, 5);
}

TEST_F(CFBDPanelEditTest, testAModeWithoutTheValueAnHmiLineShowsBlanksThatLineOnThePanelToo) {
  struct Case {
    const char* name;
    int type;
    std::function<void(CItemBase&)> setUp;
    int newMode;
    const char* kept;     ///< H01's first line, which stays
    const char* blanked;  ///< its second line, a value the new mode lacks
  };
  // Whole-line items: byte 0 the item code 0xF0, 1 the kind, 2 and 3 the
  // number, 5 the variant (a comparator's Ay and a counter's On value are 2).
  const Case cases[] = {
      {"comparator 2 to 3, no Ay", CAnalogCompare::kType,
       [](CItemBase& b) { auto& g = static_cast<CAnalogCompare&>(b); g.m_nCompareNo = 1; g.m_nMode = 2; }, 3,
       "\xF0" "G01 1", "\xF0" "G01 2"},
      {"counter 7 to 6, no On value", CCounter::kType,
       [](CItemBase& b) { auto& c = static_cast<CCounter&>(b); c.m_nCounterNo = 1; c.m_nMode = 7; }, 6,
       "\xF0" "C01 0", "\xF0" "C01 2"},
      {"timer pair 6 to 0, no second timer", CTimer::kType,
       [](CItemBase& b) { auto& t = static_cast<CTimer&>(b); t.m_nTimerNo = 1; t.m_nTimerNo2 = 2; t.m_nMode = 6; }, 0,
       "\xF0" "T01 0", "\xF0" "T02 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenEmptyStation();
    AddFbdBlockSetUp(*fbdProgram, c.type, "B001", {200, 100}, c.setUp);
    Add(2, "I01");
    Add(5, "Q01");
    Wire("I01", "B001");
    Wire("B001", "Q01");
    auto& page = dynamic_cast<CHMI&>(AddFbdBlock(*fbdProgram, CHMI::kType, "H01", {500, 100}));
    page.m_szText.fill(' ');
    std::copy_n(c.kept, 6, page.m_szText.begin());
    std::copy_n(c.blanked, 6, page.m_szText.begin() + 16);
    Wire("I01", "H01");  // the page shown while I01 is on
    fbdProgram->RebuildNumberPools();

    EnterPanel();
    // Item 1 on Q01, its input, the block that feeds it; its mode stepped, confirmed.
    ClickFbdPanelKeys({FbdPanelKey::kEsc, FbdPanelKey::kOk, FbdPanelKey::kLeft, FbdPanelKey::kLeft});
    ASSERT_NE(fbdProgram->m_pPanelBlock, nullptr);
    ASSERT_EQ(fbdProgram->m_pPanelBlock->m_strName, "B001");
    PutCursor(1, 9);
    ClickFbdPanelKeys({FbdPanelKey::kUp, FbdPanelKey::kOk, FbdPanelKey::kEsc, FbdPanelKey::kEsc});
    LeavePanel();

    const CItemBase* block = fbdProgram->BlockNamed("B001");
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(PanelEditStoredMode(*block), c.newMode) << "the mode was not taken";
    const auto* shown = dynamic_cast<const CHMI*>(fbdProgram->BlockNamed("H01"));
    ASSERT_NE(shown, nullptr);
    const std::string expected = std::string(c.kept) + std::string(58, ' ');
    EXPECT_EQ(std::string(shown->m_szText.begin(), shown->m_szText.end()), expected);
  }
}

TEST_F(CFBDPanelEditTest, testClearProgramEmptiesTheDiagram) {
  OpenEmptyStation();
  Add(2, "I01");
  Add(5, "Q01");
  Wire("I01", "Q01");
  fbdProgram->m_nPassword = 0;
  EnterPanel();
  frame->GetDocument()->SetModifiedFlag(false);
  // The menu, down to line 4 (clear program), OK, the yes line, OK.
  ClickFbdPanelKeys({FbdPanelKey::kEsc, FbdPanelKey::kDown, FbdPanelKey::kDown, FbdPanelKey::kDown, FbdPanelKey::kDown, FbdPanelKey::kOk});
  ASSERT_EQ(fbdProgram->m_nMenuItem, 5);
  ASSERT_EQ(fbdProgram->m_nCursorCell, 32);
  ClickFbdPanelKey(FbdPanelKey::kOk);
  EXPECT_EQ(fbdProgram->m_Blocks.GetCount(), 0);
  EXPECT_EQ(fbdProgram->m_Wires.m_nCount, 0);
  EXPECT_EQ(fbdProgram->m_Pins.m_nCount, 0);
  EXPECT_EQ(fbdProgram->m_pPanelBlock, nullptr);
  EXPECT_TRUE(frame->GetDocument()->IsModified());
  EXPECT_EQ(fbdProgram->m_nMenuItem, 0);
  LeavePanel();
  EXPECT_EQ(fbdProgram->m_Blocks.GetCount(), 0);
}

TEST_F(CFBDPanelEditTest, testTheRunningMenusCardLineAsksForTheCardCopy) {
  RecordingUiHost host;
  OpenEmptyStation();
  Add(2, "I01");
  Add(5, "Q01");
  Wire("I01", "Q01");
  EnterPanel();
  RunCommand(cmd::kSimulator);
  ASSERT_EQ(fbdProgram->m_bSimulating, 1);
  // The running menu (French LCD) from line 1, as the window follows the pointer
  // and the painted marker shows it.
  const std::array<std::string, 4> menuOnCardLine{" PARAMETRE      ", " STOP           ", " DATA REGISTER  ",
                                                  ">QM3->CARD      "};
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes ? "Yes" : "No");
    const std::size_t told = host.Messages().size();
    ClickFbdPanelKeys({FbdPanelKey::kEsc, FbdPanelKey::kDown, FbdPanelKey::kDown, FbdPanelKey::kDown, FbdPanelKey::kDown});
    ASSERT_EQ(fbdProgram->m_nCursorCell, 64);
    // Line 4 of the running menu is the module-to-card copy: OK asks for it, on No.
    ClickFbdPanelKey(FbdPanelKey::kOk);
    EXPECT_EQ(fbdProgram->m_nMenuItem, 5);
    EXPECT_EQ(LcdLines(Panel().m_lcdCells),
              (std::array<std::string, 4>{"QM3->CARD       ", "                ", " OUI            ", ">NON            "}));
    EXPECT_EQ(fbdProgram->m_nCursorCell, 48);
    ClickFbdPanelKey(yes ? FbdPanelKey::kUp : FbdPanelKey::kDown);
    ASSERT_EQ(fbdProgram->m_nCursorCell, yes ? 32 : 48);
    ClickFbdPanelKey(FbdPanelKey::kOk);
    // Either answer goes back to the menu on the card line; the simulated relay
    // is not linked, so Yes names that and copies nothing.
    EXPECT_EQ(fbdProgram->m_nMenuItem, 0);
    EXPECT_EQ(fbdProgram->m_nCursorCell, 64);
    EXPECT_EQ(LcdLines(Panel().m_lcdCells, Panel().m_nMenuTopLine), menuOnCardLine);
    const std::vector<std::string> all = host.Messages();
    const std::vector<std::string> said(all.begin() + static_cast<std::ptrdiff_t>(told), all.end());
    EXPECT_EQ(said, yes ? std::vector<std::string>{"QM3 not link with PC!!!"} : std::vector<std::string>{});
    EXPECT_EQ(fbdProgram->m_Blocks.GetCount(), 2) << "nothing cleared";
    ClickFbdPanelKey(FbdPanelKey::kEsc);
  }
  RunCommand(cmd::kSimulator);
  LeavePanel();
}

TEST_F(CFBDPanelEditTest, testSelOpensNoOtherItemsSettingsOverTheScreenShown) {
  OpenEmptyStation();
  Add(2, "I01");
  Add(5, "Q01");
  Wire("I01", "Q01");
  EnterPanel();
  // The window of the item as shown, the blinking cursor cell left out.
  const auto shown = [this] {
    const int top = fbdProgram->m_nMenuItem == 8 ? Panel().m_nListTopLine : 0;
    std::array<std::string, 4> lines = LcdLines(Panel().m_lcdCells, top);
    const int cursor = fbdProgram->m_nCursorCell - 16 * top;
    if (cursor >= 0 && cursor < 64) lines[static_cast<std::size_t>(cursor / 16)][static_cast<std::size_t>(cursor % 16)] = '?';
    return lines;
  };
  // Lines whose item numbers the other menu gives to the clock, the system or
  // the analog settings: stopped, the card copy question; running, the
  // language list and the network I/O status.
  struct Case {
    bool running;
    int line;
  };
  for (const Case c : {Case{false, 5}, Case{true, 7}, Case{true, 9}}) {
    SCOPED_TRACE(c.line);
    if (c.running && fbdProgram->m_bSimulating == 0) RunCommand(cmd::kSimulator);
    ASSERT_EQ(fbdProgram->m_bSimulating, c.running ? 1 : 0);
    ClickFbdPanelKey(FbdPanelKey::kEsc);
    for (int down = 0; down < c.line; ++down) ClickFbdPanelKey(FbdPanelKey::kDown);
    ClickFbdPanelKey(FbdPanelKey::kOk);
    ASSERT_EQ(fbdProgram->m_nMenuItem, c.line + 1);
    const std::array<std::string, 4> before = shown();
    frame->GetDocument()->SetModifiedFlag(false);
    ClickFbdPanelKey(FbdPanelKey::kSel);
    EXPECT_EQ(shown(), before) << "SEL opens no other item's settings over the screen";
    if (c.line == 9) {
      ClickFbdPanelKey(FbdPanelKey::kOk);
      EXPECT_EQ(shown(), before);
      EXPECT_FALSE(frame->GetDocument()->IsModified()) << "no analog settings stored";
    }
    ClickFbdPanelKeys({FbdPanelKey::kEsc, FbdPanelKey::kEsc});
    ASSERT_EQ(fbdProgram->m_nPanelLevel, 1);
  }
  RunCommand(cmd::kSimulator);
  LeavePanel();
}

TEST_F(CFBDPanelEditTest, testASimulatorSwitchRebuildsTheMenuItsLinesChange) {
  OpenEmptyStation();
  Add(2, "I01");
  Add(5, "Q01");
  Wire("I01", "Q01");
  EnterPanel();
  // The stopped menu on line 4 (clear program), then the simulator starts.
  ClickFbdPanelKeys({FbdPanelKey::kEsc, FbdPanelKey::kDown, FbdPanelKey::kDown, FbdPanelKey::kDown, FbdPanelKey::kDown});
  ASSERT_EQ(fbdProgram->m_nCursorCell, 64);
  RunCommand(cmd::kSimulator);
  ASSERT_EQ(fbdProgram->m_bSimulating, 1);
  EXPECT_EQ(fbdProgram->m_nMenuItem, 0);
  EXPECT_EQ(fbdProgram->m_nCursorCell, 0);
  EXPECT_EQ(LcdLines(Panel().m_lcdCells),
            (std::array<std::string, 4>{" FBD            ", " PARAMETRE      ", " STOP           ", " DATA REGISTER  "}))
      << "the running menu: its run line offers STOP";
  // An item's screen of the stopped menu gives way to the menu as well.
  RunCommand(cmd::kSimulator);
  ClickFbdPanelKeys({FbdPanelKey::kDown, FbdPanelKey::kDown, FbdPanelKey::kDown, FbdPanelKey::kDown, FbdPanelKey::kOk});
  ASSERT_EQ(fbdProgram->m_nMenuItem, 5);
  RunCommand(cmd::kSimulator);
  EXPECT_EQ(fbdProgram->m_nMenuItem, 0);
  ClickFbdPanelKey(FbdPanelKey::kOk);  // line 0 now: the programming item, nothing cleared
  EXPECT_EQ(fbdProgram->m_Blocks.GetCount(), 2);
  RunCommand(cmd::kSimulator);
  LeavePanel();
}

TEST_F(CFBDPanelEditTest, testTheSimulatorRestartedShowsTheMainScreen) {
  OpenEmptyStation();
  AddTimerChain();
  RunCommand(cmd::kSimulator);
  EnterPanel();
  // The parameter item on the timer, then out of the panel and the simulator.
  ClickFbdPanelKeys({FbdPanelKey::kEsc, FbdPanelKey::kDown, FbdPanelKey::kOk});
  ASSERT_EQ(fbdProgram->m_nMenuItem, 2);
  LeavePanel();
  RunCommand(cmd::kSimulator);
  RunCommand(cmd::kSimulator);
  ASSERT_EQ(fbdProgram->m_bSimulating, 1);
  EnterPanel();
  EXPECT_EQ(fbdProgram->m_nPanelLevel, 1);
  EXPECT_EQ(Line(0).substr(0, 2), "I.") << "the main screen's inputs";
  RunCommand(cmd::kSimulator);
  LeavePanel();
}

TEST_F(CFBDPanelEditTest, testATimersPresetIsEditedByClicks) {
  OpenEmptyStation();
  CTimer& timer = AddTimerChain();
  timer.m_nTimeBase = 1;
  timer.m_fPreset = 5.0f;
  EnterPanel();
  // PARAMETER, its first block; Down to the preset, SEL opens it, Up steps
  // the digit under the cursor, OK stores it.
  ClickFbdPanelKeys({FbdPanelKey::kEsc, FbdPanelKey::kDown, FbdPanelKey::kOk});
  ASSERT_EQ(fbdProgram->m_nMenuItem, 2);
  ASSERT_EQ(fbdProgram->m_pPanelBlock, &timer);
  ClickFbdPanelKeys({FbdPanelKey::kDown, FbdPanelKey::kSel});
  ASSERT_EQ(fbdProgram->m_nPanelSubState, 2) << "SEL opens the field";
  const int cell = fbdProgram->m_nCursorCell;
  ClickFbdPanelKey(FbdPanelKey::kUp);
  // In seconds the preset shows three digits and a tenth; SEL leaves the
  // cursor on the hundreds: 005.0 becomes 105.0.
  EXPECT_EQ(Line(cell / 16), " T =105.0Sec    ");
  ClickFbdPanelKey(FbdPanelKey::kOk);
  EXPECT_EQ(fbdProgram->m_nPanelSubState, 0);
  EXPECT_FLOAT_EQ(timer.m_fPreset, 105.0f);
  LeavePanel();
}

TEST_F(CFBDPanelEditTest, testClicksChangeAGatesKindMakeATimerAndChangeItsPresetInTheSimulator) {
  OpenEmptyStation();
  Add(2, "I01");
  Add(24, "B001");
  Add(5, "Q01");
  Wire("I01", "B001");
  Wire("B001", "Q01");
  fbdProgram->RebuildNumberPools();
  EnterPanel();
  // The programming item on Q01, its input, the gate; SEL on the gate's name
  // opens its kind, Up makes the AND a NAND over two steps, OK confirms.
  ClickFbdPanelKeys({FbdPanelKey::kEsc, FbdPanelKey::kOk, FbdPanelKey::kLeft, FbdPanelKey::kLeft, FbdPanelKey::kSel});
  ASSERT_EQ(fbdProgram->m_pPanelBlock, fbdProgram->BlockNamed("B001"));
  ASSERT_EQ(fbdProgram->m_nCursorCell, 9);
  ClickFbdPanelKeys({FbdPanelKey::kUp, FbdPanelKey::kUp, FbdPanelKey::kOk});
  const CItemBase* gate = fbdProgram->BlockNamed("B001");
  ASSERT_NE(gate, nullptr);
  EXPECT_EQ(gate->m_nType, 26);
  EXPECT_EQ(Line(1).substr(6, 4), "NAND");
  EXPECT_EQ(fbdProgram->InputSourceOfPin(fbdProgram->BlockNamed("Q01"), 1), "B001");
  EXPECT_EQ(FbdDeadSourceIds(*fbdProgram), "") << "two kinds on: the gate's input still names I01's output";

  // The gate's second input ("Nop"): Fn makes a block, its kind and mode on the LCD.
  ClickFbdPanelKeys({FbdPanelKey::kDown, FbdPanelKey::kDown, FbdPanelKey::kSel, FbdPanelKey::kUp, FbdPanelKey::kUp});
  ASSERT_EQ(Line(2).substr(0, 2), "Fn");
  ClickFbdPanelKey(FbdPanelKey::kOk);
  // The mode as the timer's dialog and the help number it: mode 1 is the first.
  EXPECT_EQ(Line(0).substr(5, 5), "TIM 1") << "the new block is a timer in its first mode";
  ClickFbdPanelKeys({FbdPanelKey::kUp, FbdPanelKey::kOk});
  EXPECT_EQ(Line(0).substr(5, 5), "TIM 2");
  const std::string made = fbdProgram->InputSourceOfPin(fbdProgram->BlockNamed("B001"), 2);
  const auto* timer = dynamic_cast<const CTimer*>(fbdProgram->BlockNamed(made));
  ASSERT_NE(timer, nullptr) << made;
  EXPECT_EQ(timer->m_nMode, 1);
  ClickFbdPanelKeys({FbdPanelKey::kEsc, FbdPanelKey::kEsc, FbdPanelKey::kEsc, FbdPanelKey::kEsc});
  ASSERT_EQ(fbdProgram->m_nPanelLevel, 1);

  // In the simulator's RUN: PARAMETER on the timer, Down to its preset, SEL, Up, OK.
  RunCommand(cmd::kSimulator);
  ASSERT_EQ(fbdProgram->m_bSimulating, 1);
  ClickFbdPanelKeys({FbdPanelKey::kEsc, FbdPanelKey::kDown, FbdPanelKey::kOk});
  ASSERT_EQ(fbdProgram->m_nMenuItem, 2);
  ASSERT_EQ(fbdProgram->m_pPanelBlock, timer);
  const float before = timer->m_fPreset;
  ClickFbdPanelKeys({FbdPanelKey::kDown, FbdPanelKey::kSel, FbdPanelKey::kUp, FbdPanelKey::kOk});
  EXPECT_EQ(fbdProgram->m_nPanelSubState, 0);
  EXPECT_FLOAT_EQ(timer->m_fPreset, before + 10.0f) << "the tens of seconds went up by one";
  RunCommand(cmd::kSimulator);
  LeavePanel();
}

TEST_F(CFBDPanelEditTest, testOkOnALineThatOpensNothingLeavesTheListBrowsed) {
  OpenFbdProject(MakeOlderWritableProgram);
  fbdProgram->m_nPassword = 0;
  EnterPanel();
  // An older relay's menu: stopped, lines 13 to 18 are blank; running, the
  // output record and network I/O status lines open nothing.
  struct Case {
    bool running;
    int line;
  };
  for (const Case c : {Case{false, 13}, Case{false, 18}, Case{true, 8}, Case{true, 9}}) {
    SCOPED_TRACE(c.line);
    if (c.running && fbdProgram->m_bSimulating == 0) RunCommand(cmd::kSimulator);
    ASSERT_EQ(fbdProgram->m_bSimulating, c.running ? 1 : 0);
    ClickFbdPanelKey(FbdPanelKey::kEsc);
    ASSERT_EQ(fbdProgram->m_nPanelLevel, 2);
    for (int down = 0; down < c.line; ++down) ClickFbdPanelKey(FbdPanelKey::kDown);
    ASSERT_EQ(fbdProgram->m_nCursorCell, 16 * c.line);
    const std::array<std::string, 4> list = LcdLines(Panel().m_lcdCells, Panel().m_nMenuTopLine);
    ClickFbdPanelKey(FbdPanelKey::kOk);
    EXPECT_EQ(LcdLines(Panel().m_lcdCells, Panel().m_nMenuTopLine), list);
    // The pointer goes on moving over the list.
    ClickFbdPanelKey(FbdPanelKey::kUp);
    EXPECT_EQ(fbdProgram->m_nCursorCell, 16 * (c.line - 1));
    ClickFbdPanelKey(FbdPanelKey::kEsc);
    EXPECT_EQ(fbdProgram->m_nPanelLevel, 1) << "ESC leaves the list for the main screen";
    if (fbdProgram->m_nPanelLevel != 1) ClickFbdPanelKey(FbdPanelKey::kEsc);
  }
  RunCommand(cmd::kSimulator);
  LeavePanel();
}

TEST_F(CFBDPanelEditTest, testAPasswordLocksTheRunningMenusCardLineButNotItsClockOrPassword) {
  OpenEmptyStation();
  Add(2, "I01");
  Add(5, "Q01");
  Wire("I01", "Q01");
  fbdProgram->m_nPassword = 0x0001;
  EnterPanel();
  RunCommand(cmd::kSimulator);
  ASSERT_EQ(fbdProgram->m_bSimulating, 1);
  // Lines 4, 5 and 6 of the running menu: module to card, clock, password.
  struct Case {
    int line;
    bool opens;
  };
  for (const Case c : {Case{4, false}, Case{5, true}, Case{6, true}}) {
    SCOPED_TRACE(c.line);
    // No HMI page is shown: ESC opens the menu without asking.
    ClickFbdPanelKey(FbdPanelKey::kEsc);
    ASSERT_EQ(fbdProgram->m_nPasswordEntry, 0);
    ASSERT_EQ(fbdProgram->m_nPanelLevel, 2);
    for (int down = 0; down < c.line; ++down) ClickFbdPanelKey(FbdPanelKey::kDown);
    ClickFbdPanelKey(FbdPanelKey::kOk);
    EXPECT_EQ(fbdProgram->m_nMenuItem, c.opens ? c.line + 1 : 0);
    EXPECT_EQ(fbdProgram->m_nTimedPanelFlag, c.opens ? 0 : 1) << "the lock notice";
    // ESC leaves the item (or only ends the notice), then the list.
    ClickFbdPanelKeys({FbdPanelKey::kEsc, FbdPanelKey::kEsc});
    ASSERT_EQ(fbdProgram->m_nPanelLevel, 1);
  }
  RunCommand(cmd::kSimulator);
  LeavePanel();
}

TEST_F(CFBDPanelEditTest, testTheRunStopQuestionNamesTheModeItAsksFor) {
  ASSERT_NO_FATAL_FAILURE(OpenTimerChainOnThePanel());
  // The menu's third line, stopped: RUN (French: MAR), then the mode it asks for.
  ClickFbdPanelKeys({FbdPanelKey::kEsc, FbdPanelKey::kDown, FbdPanelKey::kDown, FbdPanelKey::kOk});
  ASSERT_EQ(fbdProgram->m_nMenuItem, 3);
  EXPECT_EQ(Line(0).substr(4, 4), "MODE") << Line(0);
  ClickFbdPanelKey(FbdPanelKey::kEsc);
  RunCommand(cmd::kSimulator);
  ASSERT_EQ(fbdProgram->m_bSimulating, 1);
  if (fbdProgram->m_nPanelLevel != 2) ClickFbdPanelKey(FbdPanelKey::kEsc);
  fbdProgram->m_nCursorCell = 0;
  ClickFbdPanelKeys({FbdPanelKey::kDown, FbdPanelKey::kDown, FbdPanelKey::kOk});
  ASSERT_EQ(fbdProgram->m_nMenuItem, 3);
  EXPECT_EQ(Line(0).substr(0, 9), "STOP MODE") << Line(0);
  ClickFbdPanelKey(FbdPanelKey::kEsc);
  RunCommand(cmd::kSimulator);
  LeavePanel();
}

TEST_F(CFBDPanelEditTest, testLeavingThePanelGivesTheDiagramTheKeys) {
  ASSERT_NO_FATAL_FAILURE(OpenTimerChainOnThePanel());
  frame->Tree()->setFocus();  // the user was elsewhere in the window
  LeavePanel();
  EXPECT_TRUE(fbdView->hasFocus());
}

TEST_F(CFBDPanelEditTest, testTheParameterCursorIsDrawnBeforeSelOpensAField) {
  ASSERT_NO_FATAL_FAILURE(OpenTimerChainOnThePanel());
  ClickFbdPanelKeys({FbdPanelKey::kEsc, FbdPanelKey::kDown, FbdPanelKey::kOk, FbdPanelKey::kDown});
  ASSERT_EQ(fbdProgram->m_nMenuItem, 2);
  ASSERT_EQ(fbdProgram->m_nPanelSubState, 0);
  const int cursor = fbdProgram->m_nCursorCell;
  ASSERT_GE(cursor, 0);
  ASSERT_LT(cursor, 64);
  // The paint's two blink phases: the block cursor, then the cell's own glyph.
  Panel().m_bBlinkPhase = 1;
  EXPECT_EQ(Panel().DrawLcd(*fbdProgram).glyphs[static_cast<std::size_t>(cursor)], PanelGlyph::kBlockCursor);
  Panel().m_bBlinkPhase = 0;
  EXPECT_NE(Panel().DrawLcd(*fbdProgram).glyphs[static_cast<std::size_t>(cursor)], PanelGlyph::kBlockCursor);
  LeavePanel();
}

TEST_F(CFBDPanelEditTest, testTheParameterCursorBlinksOnThePaintedPanelWhileSimulating) {
  ASSERT_NO_FATAL_FAILURE(OpenTimerChainOnThePanel());
  // Simulating, the screen is composed again at every paint: the cursor must survive it.
  RunCommand(cmd::kSimulator);
  ASSERT_EQ(fbdProgram->m_bSimulating, 1);
  if (fbdProgram->m_nPanelLevel != 2) ClickFbdPanelKey(FbdPanelKey::kEsc);
  fbdProgram->m_nCursorCell = 0;
  ClickFbdPanelKeys({FbdPanelKey::kDown, FbdPanelKey::kOk});
  ASSERT_EQ(fbdProgram->m_nMenuItem, 2);
  for (const int key : {-1, FbdPanelKey::kDown}) {
    if (key >= 0) ClickFbdPanelKey(key);
    ASSERT_EQ(fbdProgram->m_nPanelSubState, 0) << "no field is open before SEL";
    const int cursor = fbdProgram->m_nCursorCell;
    const Rect cell = Panel().m_geometry.lcdCellRects[static_cast<std::size_t>(cursor)];
    const QRect shown(fbdView->PanelToViewport({cell.left, cell.top}), fbdView->PanelToViewport({cell.right, cell.bottom}));
    std::array<QImage, 2> phase;
    for (const int visible : {1, 0}) {
      Panel().m_bBlinkPhase = visible;
      phase[static_cast<std::size_t>(visible)] = fbdView->viewport()->grab(shown).toImage();
    }
    EXPECT_NE(phase[1], phase[0]) << "the cursor on cell " << cursor << " is drawn in one blink phase and not the other";
  }
  RunCommand(cmd::kSimulator);
  LeavePanel();
}

TEST_F(CFBDPanelEditTest, testFnWithEveryTimerNumberTakenSaysSoAndLeavesTheWalkOnTheInput) {
  // A relay of two timers, both placed: no number is free for the timer Fn makes.
  OpenFbdProject(nullptr);
  ClearDiagram();
  UseFbdModel(*fbdProgram, AnalogTestModel(2));
  fbdProgram->m_nPassword = 0;
  Add(2, "I01");
  Add(24, "B001");
  Add(5, "Q01");
  for (const int number : {1, 2}) {
    const std::string timer = "B10" + std::to_string(number);
    const std::string output = "Q0" + std::to_string(number + 1);
    static_cast<CTimer&>(Add(20, timer)).m_nTimerNo = number;
    Add(5, output);
    Wire("I01", timer);
    Wire(timer, output);
  }
  Wire("I01", "B001");
  Wire("B001", "Q01");
  fbdProgram->RebuildNumberPools();
  EnterPanel();
  // The walk as a user takes it: Q01, its input, the gate, the gate's second input, Fn.
  ClickFbdPanelKeys({FbdPanelKey::kEsc, FbdPanelKey::kOk, FbdPanelKey::kLeft, FbdPanelKey::kLeft, FbdPanelKey::kSel});
  ASSERT_EQ(fbdProgram->m_pPanelBlock, fbdProgram->BlockNamed("B001"));
  ClickFbdPanelKey(FbdPanelKey::kOk);
  ClickFbdPanelKeys({FbdPanelKey::kDown, FbdPanelKey::kDown, FbdPanelKey::kSel, FbdPanelKey::kUp, FbdPanelKey::kUp});
  ASSERT_EQ(Line(2).substr(0, 2), "Fn");
  const std::vector<std::string> walk = Panel().m_blockPath;
  const std::vector<std::string> blocks = PanelEditBlockTexts(*fbdProgram);
  const std::array<std::string, 4> shown = LcdLines(Panel().m_lcdCells);

  RecordingUiHost ui;
  ClickFbdPanelKey(FbdPanelKey::kOk);
  EXPECT_EQ(ui.Messages(), std::vector<std::string>{LoadString(64510)});
  EXPECT_EQ(Panel().m_blockPath, walk) << "no step for a block that was not made";
  EXPECT_EQ(fbdProgram->m_pPanelBlock, fbdProgram->BlockNamed("B001"));
  EXPECT_EQ(PanelEditBlockTexts(*fbdProgram), blocks);
  EXPECT_EQ(LcdLines(Panel().m_lcdCells), shown) << "the input's choice stays on the LCD";
  LeavePanel();
}

TEST_F(CFBDPanelEditTest, testOnlyAPlainHeldSelStepsIntoTheHmiPages) {
  OpenEmptyStation();
  AddTimerChain();
  auto& page = dynamic_cast<CHMI&>(Add(CHMI::kType, "H01"));
  page.m_szText.fill(' ');
  const std::string text = "PAGE ONE";
  std::copy(text.begin(), text.end(), page.m_szText.begin());
  Add(14, "High001");
  Wire("High001", "H01");
  EnterPanel();
  ASSERT_EQ(fbdProgram->m_bHmiEditMode, 0);
  const std::string status = Line(0);
  struct Case {
    Qt::KeyboardModifiers modifiers;
    bool steps;
  };
  // The plain press last: it leaves the status screen.
  for (const Case& c : {Case{Qt::ShiftModifier, false}, Case{Qt::ControlModifier, false}, Case{Qt::NoModifier, true}}) {
    SCOPED_TRACE(static_cast<int>(c.modifiers));
    // SEL held past the frame's page delay, then let go.
    const QPoint sel = FbdPanelKeyCentre(Panel(), FbdPanelKey::kSel);
    QTest::mousePress(fbdView->viewport(), Qt::LeftButton, c.modifiers, sel);
    if (fbd->FrameTimers().IsTimerRunning(FbdFrameTimer::kHmiPage)) fbd->Controller().OnTimer(FbdFrameTimer::kHmiPage);
    QTest::mouseRelease(fbdView->viewport(), Qt::LeftButton, c.modifiers, sel);
    EXPECT_EQ(fbdProgram->m_bHmiEditMode, c.steps ? 1 : 0);
    EXPECT_EQ(Line(0), c.steps ? text + std::string(8, ' ') : status);
  }
  LeavePanel();
}

TEST_F(CFBDPanelEditTest, testUpAndDownStepTheMiddleDigitsOfThePidsSetValue) {
  CPID& pid = OpenPidOnThePanel(1);
  ClickFbdPanelKey(FbdPanelKey::kDown);
  ASSERT_NO_FATAL_FAILURE(EditFieldFromCell(23)) << "the hundreds";
  ClickFbdPanelKey(FbdPanelKey::kUp);
  EXPECT_EQ(Line(1), " SP= 00100      ");
  ClickFbdPanelKey(FbdPanelKey::kOk);
  EXPECT_EQ(pid.m_nSV, 100);
  LeavePanel();
}

TEST_F(CFBDPanelEditTest, testUpAndDownStepTheUnitsOfThePidsIntegralTime) {
  CPID& pid = OpenPidOnThePanel(15);
  // Down past page 1 to Ti on page 2, SEL opens it.
  for (int i = 0; i < 6; ++i) ClickFbdPanelKey(FbdPanelKey::kDown);
  ASSERT_EQ(Line(2), " Ti= 0001.5Sec  ");
  ASSERT_NO_FATAL_FAILURE(EditFieldFromCell(40)) << "the units of the seconds";
  ClickFbdPanelKey(FbdPanelKey::kUp);
  EXPECT_EQ(Line(2), " Ti= 0002.5Sec  ");
  ClickFbdPanelKeys({FbdPanelKey::kDown, FbdPanelKey::kDown});
  EXPECT_EQ(Line(2), " Ti= 0000.5Sec  ");
  ClickFbdPanelKey(FbdPanelKey::kRight);
  ASSERT_EQ(fbdProgram->m_nCursorCell, 42) << "the point is passed over";
  ClickFbdPanelKey(FbdPanelKey::kUp);
  EXPECT_EQ(Line(2), " Ti= 0000.6Sec  ");
  ClickFbdPanelKey(FbdPanelKey::kOk);
  EXPECT_EQ(pid.m_nTi, 6);
  LeavePanel();
}

// The ramp's offset (mode 1, page 2) shows five plain digits with a sign, and
// both keys step those digits within -10000..10000.
TEST_F(CFBDPanelEditTest, testUpAndDownStepTheRampsOffsetDigitsAsTheScreenShowsThem) {
  CAR& ramp = OpenRampRowOnThePanel(1, 3, [](CAR& r) { r.m_nOffset = 123; });
  ASSERT_EQ(Line(3).substr(5, 5), "00123");
  ASSERT_NO_FATAL_FAILURE(EditFieldFromCell(53)) << "the ten-thousands";
  ClickFbdPanelKey(FbdPanelKey::kDown);
  QCoreApplication::processEvents();
  EXPECT_EQ(Line(3).substr(5, 5), "00123") << "90123 lies outside the range";
  for (int i = 0; i < 2; ++i) ClickFbdPanelKey(FbdPanelKey::kRight);
  ASSERT_EQ(fbdProgram->m_nCursorCell, 55) << "the hundreds";
  ClickFbdPanelKey(FbdPanelKey::kDown);
  QCoreApplication::processEvents();
  EXPECT_EQ(Line(3).substr(5, 5), "00023");
  ClickFbdPanelKey(FbdPanelKey::kDown);
  EXPECT_EQ(Line(3).substr(5, 5), "00923");
  ClickFbdPanelKey(FbdPanelKey::kUp);
  EXPECT_EQ(Line(3).substr(5, 5), "00023");
  ClickFbdPanelKey(FbdPanelKey::kOk);
  EXPECT_EQ(ramp.m_nOffset, 23);
  LeavePanel();
}

// OK takes no number outside the range the keys keep the row in: the field
// stays open with the refusal mark and the block keeps its value.
TEST_F(CFBDPanelEditTest, testOkRefusesARampValueOutsideItsRange) {
  struct Case {
    int mode, row;
    std::function<void(CAR&)> set;
    std::function<bool(const CAR&)> kept;
  };
  const Case cases[] = {
      {1, 0, [](CAR& r) { r.m_nStSp = 30000; }, [](const CAR& r) { return r.m_nStSp == 30000; }},   // 0..20000
      {1, 3, [](CAR& r) { r.m_nOffset = -12000; }, [](const CAR& r) { return r.m_nOffset == -12000; }},  // -10000..10000
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " row " << c.row);
    CAR& ramp = OpenRampRowOnThePanel(c.mode, c.row, c.set);
    ClickFbdPanelKey(FbdPanelKey::kSel);
    ASSERT_EQ(fbdProgram->m_nPanelSubState, 2);
    fbdProgram->m_bPanelChanged = 0;
    ClickFbdPanelKey(FbdPanelKey::kOk);
    QCoreApplication::processEvents();
    EXPECT_EQ(fbdProgram->m_nPanelSubState, 2) << "the field stays open";
    EXPECT_EQ(Line(c.row)[6], 'x') << Line(c.row);
    EXPECT_EQ(fbdProgram->m_bPanelChanged, 0);
    EXPECT_TRUE(c.kept(ramp));
    LeavePanel();
  }
}

// Td counts hundredths of a second on the panel, as Ts does and as the ladder
// panel shows it: three digits, the point, two.
TEST_F(CFBDPanelEditTest, testThePidsDerivativeTimeIsShownAndTypedInHundredths) {
  CPID& pid = OpenPidOnThePanel(15);
  pid.m_nTd = 5;
  // Down through page 1 and onto Td, the last row of page 2.
  for (int i = 0; i < 7; ++i) ClickFbdPanelKey(FbdPanelKey::kDown);
  QCoreApplication::processEvents();
  ASSERT_EQ(Line(3), " Td= 000.05Sec 2");
  ASSERT_NO_FATAL_FAILURE(EditFieldFromCell(58)) << "the hundredths";
  ClickFbdPanelKey(FbdPanelKey::kUp);
  EXPECT_EQ(Line(3), " Td= 000.06Sec 2");
  ClickFbdPanelKey(FbdPanelKey::kOk);
  EXPECT_EQ(pid.m_nTd, 6);
  LeavePanel();
}

// Ts, Ti and Td fill six cells (000.00, 0000.0): SEL making one of them an
// operand clears all six, with no digit of the number left in column 10.
TEST_F(CFBDPanelEditTest, testSelOnAPidTimeRowClearsEverySixthCellOfTheNumber) {
  struct Case {
    const char* name;
    int downs, row, pin;
  };
  for (const Case& c : {Case{"Ts", 3, 3, 4}, Case{"Ti", 6, 2, 6}, Case{"Td", 7, 3, 7}}) {
    SCOPED_TRACE(c.name);
    CPID& pid = OpenPidOnThePanel(15);
    pid.m_nTs = 123;
    pid.m_nTd = 456;
    for (int i = 0; i < c.downs; ++i) ClickFbdPanelKey(FbdPanelKey::kDown);
    QCoreApplication::processEvents();
    ASSERT_EQ(Line(c.row).substr(1, 2), c.name);
    ASSERT_NE(Line(c.row)[10], ' ');
    ClickFbdPanelKey(FbdPanelKey::kSel);
    fbdView->viewport()->repaint();
    ClickFbdPanelKey(FbdPanelKey::kSel);
    fbdView->viewport()->repaint();
    EXPECT_EQ(Line(c.row).substr(5, 9), " V01  Sec");
    ClickFbdPanelKey(FbdPanelKey::kOk);
    EXPECT_EQ(fbdProgram->InputSourceOfPin(&pid, c.pin), "V01");
    LeavePanel();
  }
}

TEST_F(CFBDPanelEditTest, testTheKindLetterStepsFromTheOutputShownWhenTheItemOpensAgain) {
  ASSERT_NO_FATAL_FAILURE(OpenTimerChainOnThePanel());
  const auto shownName = [this] { return Line(2).substr(6, 3); };
  // The programming item opens on Q01 with the cursor on its kind letter.
  ClickFbdPanelKeys({FbdPanelKey::kEsc, FbdPanelKey::kOk});
  ASSERT_EQ(fbdProgram->m_nCursorCell, 38);
  ClickFbdPanelKey(FbdPanelKey::kUp);
  ASSERT_EQ(shownName(), "Y01");
  // Out to the menu and in again: Q01 is shown, and the keys step from Q.
  ClickFbdPanelKeys({FbdPanelKey::kEsc, FbdPanelKey::kOk});
  ASSERT_EQ(shownName(), "Q01");
  ClickFbdPanelKey(FbdPanelKey::kUp);
  EXPECT_EQ(shownName(), "Y01");
  ClickFbdPanelKeys({FbdPanelKey::kEsc, FbdPanelKey::kOk, FbdPanelKey::kRight, FbdPanelKey::kRight});
  ASSERT_EQ(fbdProgram->m_nCursorCell, 40);
  ClickFbdPanelKey(FbdPanelKey::kUp);
  EXPECT_EQ(shownName(), "Q02") << "the number steps within the output shown";
  LeavePanel();
}

TEST_F(CFBDPanelEditTest, testTheSourceScreenKeepsAndStepsAnOperandNumberedAboveF) {
  OpenEmptyFbdStation(AnalogTestModel());
  fbdProgram->m_nPassword = 0;
  Add(8, "M15");
  Add(5, "Q01");
  Wire("M15", "Q01");
  fbdProgram->RebuildNumberPools();
  EnterPanel();
  // Q01's input, its source list ("Co"), the source screen: OK as it stands.
  ClickFbdPanelKeys({FbdPanelKey::kEsc, FbdPanelKey::kOk, FbdPanelKey::kLeft, FbdPanelKey::kSel, FbdPanelKey::kOk});
  ASSERT_EQ(fbdProgram->m_nPanelSubState, 2);
  ASSERT_EQ(Line(2).substr(0, 3), "M15");
  const CItemBase* q01 = fbdProgram->BlockNamed("Q01");
  ClickFbdPanelKey(FbdPanelKey::kOk);
  EXPECT_EQ(fbdProgram->InputSourceOfPin(q01, 1), "M15");
  // Again, Up on the number: the marker after M15.
  ClickFbdPanelKeys({FbdPanelKey::kSel, FbdPanelKey::kOk, FbdPanelKey::kRight, FbdPanelKey::kUp});
  EXPECT_EQ(Line(2).substr(0, 3), "M16");
  ClickFbdPanelKey(FbdPanelKey::kOk);
  EXPECT_EQ(fbdProgram->InputSourceOfPin(q01, 1), "M16");
  LeavePanel();
}

TEST_F(CFBDPanelEditTest, testUpAndDownWalkThePwmAndShiftBlocksInputs) {
  CModelType model = AnalogTestModel();
  model.m_nPwm = 2;
  model.m_nShift = 1;
  OpenEmptyFbdStation(model);
  fbdProgram->m_nPassword = 0;
  dynamic_cast<CPWM&>(Add(CPWM::kType, "P01")).m_nMode = 1;  // four inputs
  Add(12, "S01");
  Add(2, "I01");
  for (const char* pin : {"1", "2", "3", "4"}) {
    fbdProgram->ConnectPins(FbdPin(*fbdProgram, "I01", "0", 1), FbdPin(*fbdProgram, "P01", pin, 0), 1);
  }
  for (const char* pin : {"1", "2"}) {
    fbdProgram->ConnectPins(FbdPin(*fbdProgram, "I01", "0", 1), FbdPin(*fbdProgram, "S01", pin, 0), 1);
  }
  fbdProgram->RebuildNumberPools();
  EnterPanel();
  // The programming item on Q01; Up on the kind letter reaches P01, then S01.
  ClickFbdPanelKeys({FbdPanelKey::kEsc, FbdPanelKey::kOk});
  struct Case {
    const char* name;
    std::vector<int> key;  ///< after Left onto the first input
    std::vector<int> lines;  ///< the cursor's line after each key
  };
  const int up = FbdPanelKey::kUp;
  const int down = FbdPanelKey::kDown;
  for (const Case& c : {Case{"P01", {down, down, down, down, up}, {1, 2, 3, 0, 3}},
                        Case{"S01", {down, down, up}, {2, 1, 2}}}) {
    SCOPED_TRACE(c.name);
    for (int i = 0; i < 10 && Line(2).substr(6, 3) != c.name; ++i) ClickFbdPanelKey(FbdPanelKey::kUp);
    ASSERT_EQ(Line(2).substr(6, 3), c.name);
    ClickFbdPanelKey(FbdPanelKey::kLeft);
    for (std::size_t i = 0; i < c.key.size(); ++i) {
      ClickFbdPanelKey(c.key[i]);
      EXPECT_EQ(fbdProgram->m_nCursorCell / 16, c.lines[i]) << "key " << i;
      EXPECT_EQ(Line(c.lines[i]).substr(1, 3), "I01") << "the cursor on the input's name";
    }
    // SEL on the line reached opens that input's source list; ESC leaves it
    // with the cursor on the name, where the kind letter steps on.
    ClickFbdPanelKey(FbdPanelKey::kSel);
    EXPECT_EQ(fbdProgram->m_nPanelSubState, 1);
    ClickFbdPanelKey(FbdPanelKey::kEsc);
    ASSERT_EQ(fbdProgram->m_nCursorCell, 38);
  }
  LeavePanel();
}

TEST_F(CFBDPanelEditTest, testTheNextRunShowsItsHighestHmiPageWhateverTheLastRunsKeysChose) {
  OpenEmptyStation();
  AddTimerChain();
  Add(14, "High001");
  for (const char* name : {"H01", "H02"}) {
    auto& page = dynamic_cast<CHMI&>(Add(CHMI::kType, name));
    page.m_szText.fill(' ');
    const std::string text = std::string("PAGE ") + name;
    std::copy(text.begin(), text.end(), page.m_szText.begin());
    Wire("High001", name);
  }
  EnterPanel();
  const auto runScans = [this] {
    for (int i = 0; i < 3; ++i) fbd->Controller().OnTimer(FbdFrameTimer::kScan);
  };
  RunCommand(cmd::kSimulator);
  runScans();
  ASSERT_EQ(Line(0), "PAGE H02        ") << "the highest enabled page";
  // Up and Down choose another page (Down past H1F: a status page), and the scans keep it.
  for (const int key : {FbdPanelKey::kUp, FbdPanelKey::kDown, FbdPanelKey::kDown}) {
    ClickFbdPanelKey(key);
    runScans();
  }
  ASSERT_NE(Line(0).substr(0, 4), "PAGE") << Line(0);
  // Stopped and run again: the new run starts on its highest page.
  RunCommand(cmd::kSimulator);
  RunCommand(cmd::kSimulator);
  runScans();
  EXPECT_EQ(Line(0), "PAGE H02        ");
  ClickFbdPanelKey(FbdPanelKey::kUp);
  runScans();
  EXPECT_EQ(Line(0), "PAGE H01        ") << "Up still chooses a page";
  RunCommand(cmd::kSimulator);
  LeavePanel();
}

TEST_F(CFBDPanelEditTest, testEscEndsAClockRuleOrPasswordEditOnTheStoredValuesInEitherMenu) {
  ASSERT_NO_FATAL_FAILURE(OpenTimerChainOnThePanel());
  // The LCD as the paint shows it in the phase where the cursor cell shows its own glyph.
  const auto drawn = [this] {
    Panel().m_bBlinkPhase = 0;
    const LcdWindowFrame frame = Panel().DrawLcd(*fbdProgram);
    std::array<std::string, 4> lines;
    for (std::size_t i = 0; i < frame.glyphs.size(); ++i) lines[i / 16] += LcdChar(frame.glyphs[i]);
    return lines;
  };
  // The menu line of the item, the keys that open its page, then SEL and a change:
  // the clock's daylight-saving page takes the next rule, the password a digit.
  struct Case {
    bool running;
    int line;
    std::vector<int> toPage;
    int change;
  };
  const Case cases[] = {
      {false, 8, {FbdPanelKey::kUp}, FbdPanelKey::kSel},  {false, 10, {}, FbdPanelKey::kUp},
      {true, 5, {FbdPanelKey::kUp}, FbdPanelKey::kSel},   {true, 6, {}, FbdPanelKey::kUp},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.running ? "running, line " : "stopped, line ") + std::to_string(c.line));
    if (c.running && fbdProgram->m_bSimulating == 0) RunCommand(cmd::kSimulator);
    ASSERT_EQ(fbdProgram->m_bSimulating, c.running ? 1 : 0);
    ClickFbdPanelKey(FbdPanelKey::kEsc);
    for (int down = 0; down < c.line; ++down) ClickFbdPanelKey(FbdPanelKey::kDown);
    ClickFbdPanelKey(FbdPanelKey::kOk);
    ASSERT_EQ(fbdProgram->m_nMenuItem, c.line + 1);
    for (const int key : c.toPage) ClickFbdPanelKey(key);
    const std::array<std::string, 4> stored = drawn();
    const int mode = fbdProgram->m_nDstMode;
    const int password = fbdProgram->m_nPassword;
    ClickFbdPanelKeys({FbdPanelKey::kSel, c.change});
    ASSERT_EQ(fbdProgram->m_nPanelSubState, kPanelEditSubState);
    ASSERT_NE(drawn(), stored) << "the value under edit shows";
    ClickFbdPanelKey(FbdPanelKey::kEsc);
    EXPECT_EQ(fbdProgram->m_nPanelSubState, 0);
    EXPECT_EQ(drawn(), stored) << "ESC drops the edit: the stored values show again";
    EXPECT_EQ(fbdProgram->m_nDstMode, mode);
    EXPECT_EQ(fbdProgram->m_nPassword, password);
    ClickFbdPanelKeys({FbdPanelKey::kEsc, FbdPanelKey::kEsc});
    ASSERT_EQ(fbdProgram->m_nPanelLevel, 1);
  }
  RunCommand(cmd::kSimulator);
  LeavePanel();
}

TEST_F(CFBDPanelEditTest, testTheRunningPanelsPasswordPromptTakesAPasswordWithALetterDigit) {
  OpenEmptyStation();
  AddTimerChain();
  Add(14, "High001");
  auto& page = dynamic_cast<CHMI&>(Add(CHMI::kType, "H01"));
  page.m_szText.fill(' ');
  Wire("High001", "H01");
  fbdProgram->m_nPassword = 0x000A;
  EnterPanel();
  RunCommand(cmd::kSimulator);
  for (int i = 0; i < 3; ++i) fbd->Controller().OnTimer(FbdFrameTimer::kScan);
  ASSERT_EQ(fbdProgram->m_nHmiCount, 1);
  // ESC over the enabled page asks for the password; SEL starts the digits.
  ClickFbdPanelKeys({FbdPanelKey::kEsc, FbdPanelKey::kSel});
  ASSERT_EQ(fbdProgram->m_nPasswordEntry, 1);
  ASSERT_EQ(fbdProgram->m_nCursorCell, 39) << "on the last digit drawn";
  for (int i = 0; i < 10; ++i) ClickFbdPanelKey(FbdPanelKey::kUp);
  EXPECT_EQ(Line(2).substr(4, 4), "000A");
  // Left reaches the first digit, and Up steps the digit under the cursor.
  ClickFbdPanelKeys({FbdPanelKey::kLeft, FbdPanelKey::kLeft, FbdPanelKey::kLeft, FbdPanelKey::kLeft});
  ASSERT_EQ(fbdProgram->m_nCursorCell, 36);
  ClickFbdPanelKey(FbdPanelKey::kUp);
  EXPECT_EQ(Line(2).substr(4, 4), "100A");
  ClickFbdPanelKey(FbdPanelKey::kDown);
  ClickFbdPanelKey(FbdPanelKey::kOk);
  EXPECT_EQ(fbdProgram->m_nPanelLevel, 2) << "the password opens the menu";
  EXPECT_EQ(fbdProgram->m_nPasswordEntry, 0);
  RunCommand(cmd::kSimulator);
  LeavePanel();
}

TEST_F(CFBDPanelEditTest, testTheKindKeysPassTheKindsTheModelHasNone) {
  CModelType model = AnalogTestModel();  // 8 Q, 63 M and N, 8 L; no Y, H, P
  model.m_nShift = 1;
  OpenEmptyFbdStation(model);
  fbdProgram->m_nPassword = 0;
  Add(2, "I01");
  Add(5, "Q01");
  Wire("I01", "Q01");
  fbdProgram->RebuildNumberPools();
  EnterPanel();
  ClickFbdPanelKeys({FbdPanelKey::kEsc, FbdPanelKey::kOk});
  ASSERT_EQ(fbdProgram->m_nCursorCell, 38);
  std::vector<std::string> shown;
  for (int i = 0; i < 4; ++i) {
    ClickFbdPanelKey(FbdPanelKey::kUp);
    shown.push_back(Line(2).substr(6, 3));
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"M01", "N01", "L01", "S01"}));
  for (int i = 0; i < 4; ++i) ClickFbdPanelKey(FbdPanelKey::kDown);
  EXPECT_EQ(Line(2).substr(6, 3), "Q01");
  // Q01's source, the same for its operand kinds: no X or Y either.
  ClickFbdPanelKeys({FbdPanelKey::kLeft, FbdPanelKey::kSel, FbdPanelKey::kOk});
  ASSERT_EQ(fbdProgram->m_nPanelSubState, 2);
  ASSERT_EQ(Line(2).substr(0, 3), "I01");
  shown.clear();
  for (int i = 0; i < 7; ++i) {
    ClickFbdPanelKey(FbdPanelKey::kUp);
    shown.push_back(Line(2).substr(0, 3));
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"Q01", "M01", "N01", "Hi ", "Lo ", "Nop", "I01"}));
  ClickFbdPanelKey(FbdPanelKey::kDown);
  EXPECT_EQ(Line(2).substr(0, 3), "Nop");
  LeavePanel();
}

// OK on a data register's parameter field puts the cursor on the set value's
// first digit: of the number, or of the operand wired to it.
TEST_F(CFBDPanelEditTest, testParOfADataRegisterPutsTheCursorOnItsSetValue) {
  struct Case {
    bool wired;
    const char* shown;  ///< columns 7 to 11 of the set value's row
    int cursor;
  };
  for (const Case c : {Case{false, "00000", 39}, Case{true, " V01 ", 41}}) {
    SCOPED_TRACE(c.wired ? "wired to V01" : "a number");
    OpenEmptyStation();
    AddChain(39);
    if (c.wired) {
      Add(33, "V01");
      fbdProgram->ConnectPins(FbdPin(*fbdProgram, "V01", "0", 1), FbdPin(*fbdProgram, "B001", "2", 0), 1);
    }
    EnterPanel();
    // The programming item on Q01, Left to its input's block, Down to its parameters.
    ClickFbdPanelKeys({FbdPanelKey::kEsc, FbdPanelKey::kOk, FbdPanelKey::kLeft, FbdPanelKey::kLeft});
    ASSERT_EQ(fbdProgram->m_pPanelBlock, fbdProgram->BlockNamed("B001"));
    for (int i = 0; i < 6 && fbdProgram->m_nCursorCell < 48; ++i) ClickFbdPanelKey(FbdPanelKey::kDown);
    ASSERT_GE(fbdProgram->m_nCursorCell, 48);
    ClickFbdPanelKey(FbdPanelKey::kOk);
    ASSERT_EQ(fbdProgram->m_nMenuItem, 2);
    EXPECT_EQ(Line(2).substr(7, 5), c.shown);
    EXPECT_EQ(fbdProgram->m_nCursorCell, c.cursor);
    LeavePanel();
  }
}

// The link page of a counter names its kind and mode only where its picture
// leaves the box's top line free: the counting box keeps its top row.
TEST_F(CFBDPanelEditTest, testACountersLinkPageKeepsItsPictureWhole) {
  OpenEmptyStation();
  AddChain(21);
  EnterPanel();
  // The programming item on Q01, Left to its input's block.
  ClickFbdPanelKeys({FbdPanelKey::kEsc, FbdPanelKey::kOk, FbdPanelKey::kLeft, FbdPanelKey::kLeft});
  ASSERT_EQ(fbdProgram->m_pPanelBlock, fbdProgram->BlockNamed("B001"));
  const LcdBuffer& lcd = fbd->DevicePanel().Panel().m_lcdCells;
  // The box's top line as its picture draws it: 342, then 408 up to the type field.
  EXPECT_EQ((std::vector<int>{lcd.Get(6), lcd.Get(7), lcd.Get(8)}), (std::vector<int>{342, 408, 408}));
  EXPECT_EQ(Line(0).substr(5, 3).find("CNT"), std::string::npos) << Line(0);
  LeavePanel();
}

// A date clock's switching date is typed on its parameter screen from the
// year's first digit, where Down puts the cursor: OK stores what the row shows.
TEST_F(CFBDPanelEditTest, testOkStoresTheDateClocksYearFromItsFirstDigit) {
  OpenEmptyStation();
  auto& clock = static_cast<CRTC&>(AddChain(CRTC::kType));
  clock.m_nMode = 2;  // date switching
  clock.m_strOnYear = "03";
  clock.m_strOffYear = "05";
  EnterPanel();
  ClickFbdPanelKeys({FbdPanelKey::kEsc, FbdPanelKey::kDown, FbdPanelKey::kOk});
  ASSERT_EQ(fbdProgram->m_pPanelBlock, &clock);
  struct Row {
    int downs;
    std::string shown;
  };
  // The ON row's year tens, then (Down again) the OFF row's.
  for (const Row& row : {Row{1, "ON  13.01.01    "}, Row{1, "OFF 15.01.01    "}}) {
    for (int i = 0; i < row.downs; ++i) ClickFbdPanelKey(FbdPanelKey::kDown);
    const int cell = fbdProgram->m_nCursorCell;
    ASSERT_EQ(cell % 16, 4) << "the year's first digit";
    ClickFbdPanelKeys({FbdPanelKey::kSel, FbdPanelKey::kUp});
    EXPECT_EQ(Line(cell / 16), row.shown);
    ClickFbdPanelKey(FbdPanelKey::kOk);
    EXPECT_EQ(fbdProgram->m_nPanelSubState, 0);
  }
  EXPECT_EQ(clock.m_strOnYear, "13");
  EXPECT_EQ(clock.m_strOffYear, "15");
  // Opened again, the screen is drawn from the clock.
  ClickFbdPanelKeys({FbdPanelKey::kEsc, FbdPanelKey::kOk});
  ASSERT_EQ(fbdProgram->m_pPanelBlock, &clock);
  EXPECT_EQ(Line(2), "ON  13.01.01    ");
  EXPECT_EQ(Line(3), "OFF 15.01.01    ");
  LeavePanel();
}

// Right past the last digit of a ramp's first level reaches the one-digit
// setting in column 15: the screen shows it, Up and Down step it 0..3 and OK stores it.
TEST_F(CFBDPanelEditTest, testTheRampsOneDigitSettingIsShownWhereTheKeysEditIt) {
  OpenEmptyStation();
  auto& ramp = static_cast<CAR&>(AddChain(CAR::kType));
  ramp.m_nMode = 2;
  ramp.m_nDecimals = 2;
  EnterPanel();
  ClickFbdPanelKeys({FbdPanelKey::kEsc, FbdPanelKey::kDown, FbdPanelKey::kOk});
  ASSERT_EQ(fbdProgram->m_pPanelBlock, &ramp);
  ClickFbdPanelKey(FbdPanelKey::kDown);
  ASSERT_EQ(fbdProgram->m_nCursorCell / 16, 1);
  constexpr int kSettingCell = 31;
  for (int i = 0; i < 8 && fbdProgram->m_nCursorCell != kSettingCell; ++i) ClickFbdPanelKey(FbdPanelKey::kRight);
  ASSERT_EQ(fbdProgram->m_nCursorCell, kSettingCell);
  EXPECT_EQ(Line(1), " L0= 00000     2");
  struct Step {
    int key;
    char shown;
  };
  for (const Step step : {Step{FbdPanelKey::kUp, '3'}, Step{FbdPanelKey::kUp, '0'}, Step{FbdPanelKey::kDown, '3'}}) {
    ClickFbdPanelKeys({FbdPanelKey::kSel, step.key});
    EXPECT_EQ(Line(1)[15], step.shown);
    ClickFbdPanelKey(FbdPanelKey::kOk);
    EXPECT_EQ(fbdProgram->m_nPanelSubState, 0);
    EXPECT_EQ(ramp.m_nDecimals, step.shown - '0');
  }
  // Opened again, the screen shows the stored digit.
  ClickFbdPanelKeys({FbdPanelKey::kEsc, FbdPanelKey::kOk});
  EXPECT_EQ(Line(1), " L0= 00000     3");
  LeavePanel();
}

// A comparator's Ax on an HMI page that nothing feeds opens as analog input
// A01, in the cells where the keys step an operand and OK reads it back.
TEST_F(CFBDPanelEditTest, testAComparatorsUnfedInputOnAnHmiPageOpensAsAnalogInputOne) {
  OpenEmptyStation();
  auto& compare = static_cast<CAnalogCompare&>(AddChain(CAnalogCompare::kType));
  compare.m_nCompareNo = 1;
  compare.m_nMode = 0;
  auto& page = dynamic_cast<CHMI&>(Add(CHMI::kType, "H01"));
  page.m_szText.fill(' ');
  const std::string row = "\xF0G01 1";  // Ax of comparator 1
  std::copy(row.begin(), row.end(), page.m_szText.begin() + 16);
  Add(14, "High001");
  Wire("High001", "H01");
  EnterPanel();
  // SEL held past the frame's page delay shows page 1.
  const QPoint sel = FbdPanelKeyCentre(Panel(), FbdPanelKey::kSel);
  QTest::mousePress(fbdView->viewport(), Qt::LeftButton, {}, sel);
  if (fbd->FrameTimers().IsTimerRunning(FbdFrameTimer::kHmiPage)) fbd->Controller().OnTimer(FbdFrameTimer::kHmiPage);
  QTest::mouseRelease(fbdView->viewport(), Qt::LeftButton, {}, sel);
  ASSERT_EQ(fbdProgram->m_bHmiEditMode, 1);
  EXPECT_EQ(Line(1), " G01=00.00V x   ");
  ClickFbdPanelKeys({FbdPanelKey::kSel, FbdPanelKey::kSel});
  ASSERT_EQ(fbdProgram->m_bHmiFieldEdit, 1);
  EXPECT_EQ(Line(1), " G01= A01 V x   ");
  ClickFbdPanelKey(FbdPanelKey::kUp);
  EXPECT_EQ(Line(1), " G01= A02 V x   ");
  ClickFbdPanelKey(FbdPanelKey::kOk);
  EXPECT_EQ(fbdProgram->m_bHmiFieldEdit, 0) << "OK takes the operand";
  EXPECT_EQ(Line(1), " G01= A02 V x   ");
  EXPECT_EQ(fbdProgram->InputSourceText(&compare, 2), " A02");
  LeavePanel();
}

}  // namespace
}  // namespace qm::tests
