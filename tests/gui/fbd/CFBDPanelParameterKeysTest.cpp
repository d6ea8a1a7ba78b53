// The FBD station window's panel keys on the block parameters and on the
// main screen: clicks where the keys are drawn, what the LCD then shows and
// what reaches the blocks.

#include "../app/FbdStationWindow.h"
#include "../../core/panel/LcdText.h"

#include <core/fbd/FbdDevicePanel.h>
#include <core/fbd/FbdFrameEditCommands.h>
#include <core/model/CAR.h>
#include <core/model/CCounter.h>
#include <core/model/CDR.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CLink.h>
#include <core/model/CModelType.h>
#include <core/model/CPID.h>
#include <core/model/CPWM.h>
#include <core/model/CTimer.h>
#include <core/model/CZ.h>
#include <core/panel/PanelGlyphs.h>
#include <core/panel/fbd/FbdBlockPage.h>
#include <core/panel/fbd/FbdPanel.h>

#include <support/FbdTestDiagram.h>
#include <support/RecordingUiHost.h>

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace qm::tests {
namespace {

bool HasInput(const CFBDProgram& p, const std::string& name) {
  for (const int i : p.m_Pins.IndexesOfOwner(name)) {
    if (p.m_Pins.m_aPins[static_cast<std::size_t>(i)].m_bOutput == 0) return true;
  }
  return false;
}

/// A wire from the source's output to the target's first free input; false when it has none.
bool FeedFirstFreeInput(CFBDProgram& p, const std::string& from, const std::string& to) {
  for (const int i : p.m_Pins.IndexesOfOwner(to)) {
    const CPinRecord& input = p.m_Pins.m_aPins[static_cast<std::size_t>(i)];
    if (input.m_bOutput != 0 || input.m_bConnected == 1) continue;
    p.ConnectPins(FbdPin(p, from, "0", 1), input, 1);
    return true;
  }
  return false;
}

class CFBDPanelParameterKeysTest : public ::testing::Test, public FbdStationWindow {
protected:
  /// An empty station given the blocks `add` makes, the first input of each
  /// fed by I01 and each function block driving an output of its own (so the
  /// panel opens), shown as the panel on its main screen.
  void OpenPanelWith(const std::function<void(CFBDProgram&)>& add) {
    OpenFbdProject(nullptr);
    ShowPanelWith(add);
  }
  /// The same for the station shown.
  void ShowPanelWith(const std::function<void(CFBDProgram&)>& add) {
    ClearDiagram();
    fbdProgram->m_nPassword = 0;
    // The output walk offers only the kinds the model has: room for the PWM and link pages.
    CModelType model = *fbdProgram->m_pCurrentModelType;
    model.m_nPwm = std::max(model.m_nPwm, 2);
    model.m_nL = std::max(model.m_nL, 8);
    UseFbdModel(*fbdProgram, model);
    add(*fbdProgram);
    std::vector<std::string> fed;
    for (const auto& block : fbdProgram->m_Blocks.m_aItems) fed.push_back(block->m_strName);
    int outputs = 0;
    for (const std::string& name : fed) {
      if (HasInput(*fbdProgram, name)) {
        if (fbdProgram->BlockNamed("I01") == nullptr) AddFbdBlock(*fbdProgram, 2, "I01", {20, 20});
        ASSERT_TRUE(FeedFirstFreeInput(*fbdProgram, "I01", name));
      }
      if (fbdProgram->BlockNamed(name)->m_nType < 14) continue;
      std::array<char, 8> output{};
      std::snprintf(output.data(), output.size(), "Q%.2d", ++outputs);
      AddFbdBlock(*fbdProgram, 5, output.data(), {400, 40 * outputs});
      ASSERT_TRUE(FeedFirstFreeInput(*fbdProgram, name, output.data()));
    }
    fbdProgram->RebuildNumberPools();
    fbd->showMaximized();
    QCoreApplication::processEvents();
    RunCommand(fbdframecmd::kEnterPanel);
    ASSERT_EQ(fbdProgram->m_nPanelMode, 1);
    ASSERT_EQ(fbdProgram->m_nPanelLevel, 1);
  }
  FbdPanel& Panel() { return fbd->DevicePanel().Panel(); }
  std::string Line(int line) { return LcdLines(Panel().m_lcdCells)[static_cast<std::size_t>(line)]; }
  /// The name of the block the parameter screen shows.
  std::string ShownName() { return Line(0).substr(0, 4); }
  /// A right click on the panel: the SEL modifier latched or let go.
  void RightClickPanel() {
    QTest::mouseClick(fbdView->viewport(), Qt::RightButton, {}, FbdPanelKeyCentre(Panel(), FbdPanelKey::kDel));
  }
  /// The block programming item's output kinds down to the block named; OK opens its page.
  void OpenOutputPage(const std::string& name) {
    ClickFbdPanelKeys({FbdPanelKey::kEsc, FbdPanelKey::kOk});
    for (int i = 0; i < 10 && Line(2).substr(6, 3) != name; ++i) ClickFbdPanelKey(FbdPanelKey::kDown);
    ASSERT_EQ(Line(2).substr(6, 3), name) << "the model offers the block's kind";
    ClickFbdPanelKey(FbdPanelKey::kOk);
    ASSERT_EQ(fbdProgram->m_nMenuItem, 2);
  }
  /// PARAMETER from the main menu, on its first block.
  void OpenParameterItem() {
    ClickFbdPanelKeys({FbdPanelKey::kEsc, FbdPanelKey::kDown, FbdPanelKey::kOk});
    ASSERT_EQ(fbdProgram->m_nMenuItem, 2);
  }
  /// A panel whose one block is counter 1 in mode 7 (interval 1.5 s and the
  /// thresholds given), its parameter page opened from the menu's PARAMETER line.
  CCounter* OpenIntervalCounter(int upper = 0, int lower = 0) {
    CCounter* counter = nullptr;
    OpenPanelWith([&](CFBDProgram& p) {
      counter = &static_cast<CCounter&>(AddFbdBlock(p, CCounter::kType, "B001", {100, 100}));
      counter->m_nCounterNo = 1;
      counter->m_nMode = 7;
      counter->m_fFixedTime = 1.5f;
      counter->m_nUpper = upper;
      counter->m_nLower = lower;
    });
    ClickFbdPanelKeys({FbdPanelKey::kEsc, FbdPanelKey::kDown, FbdPanelKey::kOk});
    return counter;
  }
};

}  // namespace

TEST_F(CFBDPanelParameterKeysTest, testSelHeldPagesTheBlocksFromTheNameWithWrap) {
  OpenPanelWith([](CFBDProgram& p) {
    AddFbdBlock(p, 20, "B001", {200, 100});
    AddFbdBlock(p, 21, "B002", {200, 200});
    AddFbdBlock(p, CPID::kType, "B003", {200, 300});
  });
  OpenParameterItem();
  ASSERT_EQ(ShownName(), "B001");
  RightClickPanel();
  ASSERT_NE(fbdProgram->m_nFbdPanelWord, 0) << "SEL latched on the block's name";
  struct Step {
    int key;
    const char* shown;
  };
  // Down from the first block goes to the last, Up from the last to the first.
  for (const Step& s : {Step{FbdPanelKey::kDown, "B003"}, Step{FbdPanelKey::kDown, "B002"},
                        Step{FbdPanelKey::kUp, "B003"}, Step{FbdPanelKey::kUp, "B001"}}) {
    ClickFbdPanelKey(s.key);
    EXPECT_EQ(ShownName(), s.shown);
    EXPECT_EQ(fbdProgram->m_pPanelBlock, fbdProgram->BlockNamed(s.shown));
    EXPECT_EQ(fbdProgram->m_nCursorCell, 0);
  }
  // Back to the PID, let go, down to its first value row: its two pages let
  // SEL latch there again, but only the name pages the blocks.
  ClickFbdPanelKey(FbdPanelKey::kDown);
  ASSERT_EQ(ShownName(), "B003");
  RightClickPanel();
  ASSERT_EQ(fbdProgram->m_nFbdPanelWord, 0);
  ClickFbdPanelKey(FbdPanelKey::kDown);
  RightClickPanel();
  const int cursor = fbdProgram->m_nCursorCell;
  ASSERT_NE(cursor, 0);
  ASSERT_NE(fbdProgram->m_nFbdPanelWord, 0);
  for (const int key : {FbdPanelKey::kDown, FbdPanelKey::kUp}) {
    ClickFbdPanelKey(key);
    EXPECT_EQ(ShownName(), "B003");
    EXPECT_EQ(fbdProgram->m_nCursorCell, cursor);
  }
}

TEST_F(CFBDPanelParameterKeysTest, testEachStationPagesItsOwnParameterBlocks) {
  OpenFbdStations({nullptr, nullptr});
  ShowPanelWith([](CFBDProgram& p) {
    AddFbdBlock(p, 20, "B001", {200, 100});
    AddFbdBlock(p, 21, "B002", {200, 200});
    AddFbdBlock(p, 23, "B003", {200, 300});
  });
  OpenParameterItem();
  ASSERT_TRUE(frame->SelectStation(1));
  BindFbd();
  ShowPanelWith([](CFBDProgram& p) {
    AddFbdBlock(p, 20, "B005", {200, 100});
    AddFbdBlock(p, 21, "B006", {200, 200});
  });
  OpenParameterItem();
  ASSERT_EQ(ShownName(), "B005");
  // Back on the first station: a new visit of its panel, on the main screen;
  // PARAMETER there pages its own three blocks.
  ASSERT_TRUE(frame->SelectStation(0));
  BindFbd();
  EXPECT_EQ(fbdProgram->m_nPanelLevel, 1);
  EXPECT_EQ(Line(0).substr(0, 2), "I.") << "the main screen's inputs";
  OpenParameterItem();
  ASSERT_EQ(ShownName(), "B001");
  RightClickPanel();
  ASSERT_NE(fbdProgram->m_nFbdPanelWord, 0);
  ClickFbdPanelKey(FbdPanelKey::kDown);
  EXPECT_EQ(ShownName(), "B003");
  EXPECT_EQ(fbdProgram->m_pPanelBlock, fbdProgram->BlockNamed("B003"));
}

TEST_F(CFBDPanelParameterKeysTest, testDownFromATimersTimeBaseGoesOnlyToARowThatIsShown) {
  struct Case {
    int mode;
    std::vector<int> cells;  ///< the cursor after each Down from the first time base
  };
  for (const Case& c : {Case{0, {0, 36}}, Case{6, {57, 0, 36}}}) {
    OpenPanelWith([&c](CFBDProgram& p) {
      auto& timer = static_cast<CTimer&>(AddFbdBlock(p, CTimer::kType, "B001", {100, 100}));
      timer.m_nMode = c.mode;
      timer.m_nTimerNo = 1;
      timer.m_nTimerNo2 = 2;
    });
    OpenParameterItem();
    // The preset's row, then right along it onto its time base.
    ClickFbdPanelKey(FbdPanelKey::kDown);
    for (int i = 0; i < 6 && fbdProgram->m_nCursorCell != 41; ++i) ClickFbdPanelKey(FbdPanelKey::kRight);
    ASSERT_EQ(fbdProgram->m_nCursorCell, 41) << "mode " << c.mode;
    for (const int cell : c.cells) {
      ClickFbdPanelKey(FbdPanelKey::kDown);
      EXPECT_EQ(fbdProgram->m_nCursorCell, cell) << "mode " << c.mode;
      EXPECT_NE(Panel().m_nGlyphUnderCursor, PanelGlyph::kBlank) << "mode " << c.mode << ", cell " << cell;
    }
  }
}

// The stopwatch (mode 8) takes its preset from input 4; its input 3 holds
// it. The preset row shows input 4's source, and OK on it keeps both wires.
TEST_F(CFBDPanelParameterKeysTest, testAStopwatchsPresetRowIsItsInputFour) {
  CTimer* timer = nullptr;
  OpenPanelWith([&timer](CFBDProgram& p) {
    timer = &static_cast<CTimer&>(AddFbdBlockSetUp(p, CTimer::kType, "B001", {200, 100}, [](CItemBase& b) {
      static_cast<CTimer&>(b).m_nMode = 8;
      static_cast<CTimer&>(b).m_nTimerNo = 1;
    }));
    AddFbdBlock(p, 3, "Ai01", {20, 200});
    AddFbdBlock(p, 2, "I02", {20, 300});
    p.ConnectPins(FbdPin(p, "Ai01", "0", 1), FbdPin(p, "B001", "4", 0), 1);
    p.ConnectPins(FbdPin(p, "I02", "0", 1), FbdPin(p, "B001", "3", 0), 1);
  });
  OpenParameterItem();
  ASSERT_EQ(ShownName(), "B001");
  EXPECT_EQ(Line(2).substr(4, 5), " A01 ") << Line(2);
  ClickFbdPanelKeys({FbdPanelKey::kDown, FbdPanelKey::kSel, FbdPanelKey::kOk});
  EXPECT_EQ(fbdProgram->InputSourceOfPin(timer, 4), "Ai01");
  EXPECT_EQ(fbdProgram->InputSourceOfPin(timer, 3), "I02");
}

TEST_F(CFBDPanelParameterKeysTest, testUpOnThePwmPageLeavesTheLettersOfASourceForItsNumber) {
  OpenPanelWith([](CFBDProgram& p) {
    auto& pwm = static_cast<CPWM&>(AddFbdBlock(p, CPWM::kType, "P01", {100, 100}));
    pwm.m_anWidthType[0] = CPWM::kNumber;
    pwm.m_anWidth[0] = 100;
    pwm.m_anPeriodType[0] = CPWM::kAT;
    pwm.m_anPeriod[0] = 1;
  });
  OpenOutputPage("P01");
  ASSERT_EQ(Line(2), " TP1=00100      ");
  ASSERT_EQ(Line(3), " TT1=AT01       ");
  // Up: the pulse number, then the period's number past "AT", then the width.
  for (const int cell : {21, 55, 39}) {
    ClickFbdPanelKey(FbdPanelKey::kUp);
    EXPECT_EQ(fbdProgram->m_nCursorCell, cell);
    EXPECT_EQ(Panel().m_nGlyphUnderCursor, Panel().m_lcdCells.Get(cell)) << "the blink shows the cell's own glyph";
  }
}

TEST_F(CFBDPanelParameterKeysTest, testAReceivingLinkBlocksFirstWordIsSteppedByEightsAndStored) {
  OpenPanelWith([](CFBDProgram& p) {
    auto& link = static_cast<CLink&>(AddFbdBlock(p, CLink::kType, "L01", {100, 100}));
    link.m_nDirection = 1;
    link.m_nTableStart = 9;
  });
  OpenOutputPage("L01");
  ASSERT_EQ(Line(2).substr(3, 3), "I01");
  ASSERT_EQ(Line(2).substr(7, 3), "W09");
  // The kind, the first point, the first word; SEL opens it at its value.
  ClickFbdPanelKeys({FbdPanelKey::kDown, FbdPanelKey::kRight, FbdPanelKey::kRight, FbdPanelKey::kSel});
  ASSERT_EQ(fbdProgram->m_nPanelSubState, 2);
  ASSERT_EQ(fbdProgram->m_nPanelField, 9) << "the word shown";
  struct Step {
    int key;
    const char* first;
    const char* last;
  };
  for (const Step& s : {Step{FbdPanelKey::kDown, "W01", "W08"}, Step{FbdPanelKey::kDown, "W57", "W64"},
                        Step{FbdPanelKey::kUp, "W01", "W08"}, Step{FbdPanelKey::kUp, "W09", "W16"},
                        Step{FbdPanelKey::kUp, "W17", "W24"}}) {
    ClickFbdPanelKey(s.key);
    EXPECT_EQ(Line(2).substr(7, 3), s.first);
    EXPECT_EQ(Line(3).substr(7, 3), s.last);
  }
  ClickFbdPanelKey(FbdPanelKey::kOk);
  EXPECT_EQ(fbdProgram->m_nPanelSubState, 0);
  EXPECT_EQ(static_cast<const CLink&>(*fbdProgram->BlockNamed("L01")).m_nTableStart, 17);
}

TEST_F(CFBDPanelParameterKeysTest, testASendingLinkBlocksWordsAreNoField) {
  OpenPanelWith([](CFBDProgram& p) { AddFbdBlock(p, CLink::kType, "L01", {100, 100}); });
  OpenOutputPage("L01");
  ClickFbdPanelKeys({FbdPanelKey::kDown, FbdPanelKey::kRight});
  ASSERT_EQ(fbdProgram->m_nCursorCell, FbdBlockPageCell::kLinkFirst);
  ClickFbdPanelKey(FbdPanelKey::kRight);
  EXPECT_EQ(fbdProgram->m_nCursorCell, FbdBlockPageCell::kLinkFirst) << "the first point is the last field";
}

TEST_F(CFBDPanelParameterKeysTest, testCtrlHeldKeepsAZKeyInputOnUntilCtrlIsReleased) {
  OpenPanelWith([](CFBDProgram& p) { AddFbdBlock(p, CZ::kType, "Z01", {100, 100}); });
  fbdProgram->m_nZSet = 1;
  const CItemBase& z01 = *fbdProgram->BlockNamed("Z01");
  // A plain click on Up is a press and a release of Z01.
  ClickFbdPanelKey(FbdPanelKey::kUp);
  EXPECT_EQ(z01.m_nState, 0);
  EXPECT_EQ(fbdProgram->m_elemStates.anZ[0], 0);
  QTest::keyPress(fbdView, Qt::Key_Control);
  ClickFbdPanelKey(FbdPanelKey::kUp);
  EXPECT_EQ(z01.m_nState, 1) << "Ctrl holds the key input after the release";
  EXPECT_EQ(fbdProgram->m_elemStates.anZ[0], 1);
  QTest::keyRelease(fbdView, Qt::Key_Control);
  EXPECT_EQ(z01.m_nState, 0);
  EXPECT_EQ(fbdProgram->m_elemStates.anZ[0], 0);
  // Held again, the panel left with Ctrl still down: the key input goes with the visit.
  QTest::keyPress(fbdView, Qt::Key_Control);
  ClickFbdPanelKey(FbdPanelKey::kUp);
  ASSERT_EQ(z01.m_nState, 1);
  RecordingUiHost ui;
  ui.SetAnswer(false);  // no arrangement of the diagram
  RunCommand(fbdframecmd::kEnterPanel);
  ASSERT_EQ(fbdProgram->m_nPanelMode, 0);
  EXPECT_EQ(z01.m_nState, 0);
  EXPECT_EQ(fbdProgram->m_elemStates.anZ[0], 0);
  QTest::keyRelease(fbdView, Qt::Key_Control);
}

// Stopped, the screen the keys draw stays between paints: on page 2 of a
// ramp in mode 2 whose Ta is wired, Up and Down reach L3 and ML.
TEST_F(CFBDPanelParameterKeysTest, testUpAndDownReachEveryRowOfARampsPageTwoWithItsTaWired) {
  OpenPanelWith([](CFBDProgram& p) {
    AddFbdBlockSetUp(p, CAR::kType, "B001", {200, 100}, [](CItemBase& b) { static_cast<CAR&>(b).m_nMode = 2; });
    AddFbdBlock(p, 50, "B002", {100, 300});
    p.ConnectPins(FbdPin(p, "B002", "0", 1), FbdPin(p, "B001", "9", 0), 1);
  });
  OpenParameterItem();
  for (int i = 0; i < 8 && ShownName() != "B001"; ++i) ClickFbdPanelKey(FbdPanelKey::kDown);
  ASSERT_EQ(ShownName(), "B001");
  // Each key is followed by a paint, as the window paints after a click.
  const auto press = [this](int key) {
    ClickFbdPanelKey(key);
    fbdView->viewport()->repaint();
    return fbdProgram->m_nCursorCell / 16;
  };
  for (int i = 0; i < 8 && Line(3).back() != '2'; ++i) press(FbdPanelKey::kDown);
  ASSERT_EQ(Line(1).substr(0, 4), " L3=");
  std::string rows;
  for (int i = 0; i < 3; ++i) rows += std::to_string(press(FbdPanelKey::kDown));
  EXPECT_EQ(rows, "123") << "Down from the page's first row: L3, ML, Ta";
  EXPECT_EQ(press(FbdPanelKey::kUp), 2) << "Up from Ta: ML";
  EXPECT_EQ(press(FbdPanelKey::kUp), 1) << "Up from ML: L3";
  EXPECT_EQ(Line(3).back(), '2');
}

// Left and Right walk a data register's digits (and, signed, its sign), so
// every digit of its value can be set, not only the one the cursor lands on.
TEST_F(CFBDPanelParameterKeysTest, testLeftAndRightReachEveryDigitOfADataRegistersValue) {
  struct Case {
    int drSigned;
    std::vector<int> keys;
    const char* shown;  ///< line 2 before OK (the sign glyph reads as ?)
    int stored;
  };
  using K = std::vector<int>;
  constexpr int kL = FbdPanelKey::kLeft, kR = FbdPanelKey::kRight, kU = FbdPanelKey::kUp;
  for (const Case& c : {Case{0, K{kL, kL, kL, kL, kU, kR, kR, kR, kR, kR, kU}, " DR01= 11235    ", 11235},
                        Case{1, K{kL, kL, kL, kL, kL, kU, kR, kR, kR, kR, kR, kU}, " DR01=?01235    ", -1235}}) {
    OpenPanelWith([&c](CFBDProgram& p) {
      p.m_nDrSigned = c.drSigned;
      auto& dr = static_cast<CDR&>(AddFbdBlock(p, CDR::kType, "B001", {200, 100}));
      dr.m_nRegister = 1;
      dr.m_nPreset = 1234;
    });
    OpenParameterItem();
    ClickFbdPanelKeys({FbdPanelKey::kDown, FbdPanelKey::kSel});
    ASSERT_EQ(fbdProgram->m_nPanelSubState, 2);
    for (const int key : c.keys) ClickFbdPanelKey(key);
    EXPECT_EQ(fbdProgram->m_nCursorCell, 43) << c.drSigned;
    EXPECT_EQ(Line(2), c.shown) << c.drSigned;
    ClickFbdPanelKey(FbdPanelKey::kOk);
    EXPECT_EQ(static_cast<CDR*>(fbdProgram->BlockNamed("B001"))->m_nPreset, c.stored) << c.drSigned;
  }
}

TEST_F(CFBDPanelParameterKeysTest, testUpAndDownReachEachSettingOfAnIntervalCounter) {
  CCounter* counter = OpenIntervalCounter(120, 30);
  ASSERT_EQ(fbdProgram->m_pPanelBlock, counter);
  // Down walks the interval, the upper and the lower threshold, then back to the name.
  std::vector<int> rows;
  for (int i = 0; i < 4; ++i) {
    ClickFbdPanelKey(FbdPanelKey::kDown);
    rows.push_back(fbdProgram->m_nCursorCell / 16);
  }
  EXPECT_EQ(rows, (std::vector<int>{1, 2, 3, 0}));
  // Up from the name starts at the lower threshold and climbs.
  rows.clear();
  for (int i = 0; i < 4; ++i) {
    ClickFbdPanelKey(FbdPanelKey::kUp);
    rows.push_back(fbdProgram->m_nCursorCell / 16);
  }
  EXPECT_EQ(rows, (std::vector<int>{3, 2, 1, 0}));
  // The lower threshold typed and confirmed: its leading digit 0 down to 9.
  ClickFbdPanelKey(FbdPanelKey::kUp);
  ASSERT_EQ(fbdProgram->m_nCursorCell, 52);
  ClickFbdPanelKeys({FbdPanelKey::kSel, FbdPanelKey::kDown, FbdPanelKey::kOk});
  EXPECT_EQ(Line(3).substr(4, 6), "900030");
  EXPECT_EQ(counter->m_nLower, 900030);
  EXPECT_EQ(counter->m_nUpper, 120);
  EXPECT_FLOAT_EQ(counter->m_fFixedTime, 1.5f);
}


TEST_F(CFBDPanelParameterKeysTest, testASourceTypedForACountersIntervalKeepsItsUnit) {
  CCounter* counter = OpenIntervalCounter();
  ClickFbdPanelKey(FbdPanelKey::kDown);
  ASSERT_EQ(Line(1), " T =01.50Sec    ");
  // SEL opens the interval, SEL again makes it a source: the five cells of the value only.
  ClickFbdPanelKeys({FbdPanelKey::kSel, FbdPanelKey::kSel});
  EXPECT_EQ(Line(1), " T = V01 Sec    ");
  ClickFbdPanelKey(FbdPanelKey::kOk);
  EXPECT_EQ(fbdProgram->InputSourceOfPin(counter, 3), "V01");
  EXPECT_EQ(Line(1).substr(9, 3), "Sec");
  // The thresholds keep their six cells.
  ClickFbdPanelKeys({FbdPanelKey::kDown, FbdPanelKey::kSel, FbdPanelKey::kSel});
  EXPECT_EQ(Line(2).substr(4, 6), " V01  ");
}

}  // namespace qm::tests
