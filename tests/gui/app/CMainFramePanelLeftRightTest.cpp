#include "LadderStationWindow.h"

#include "../ladder/LadderViewProbe.h"

#include <core/ladder/LadderCommands.h>
#include <core/ladder/LadderFrameTimers.h>
#include <core/ladder/LadderPanelSwitch.h>
#include <core/model/CLADProgram.h>
#include <core/model/ElementTypes.h>
#include <core/model/LadderCell.h>
#include <core/panel/ladder/LadderPanel.h>
#include <core/panel/ladder/LadderPanelKeypad.h>
#include <core/panel/LcdMainScreen.h>
#include <core/panel/LcdSettingScreens.h>
#include <gui/ladder/CLADView.h>

#include <QEvent>
#include <QObject>
#include <QTest>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

/// Counts the paints of a widget.
class PaintCounter final : public QObject {
public:
  int paints = 0;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return QObject::eventFilter(watched, event);
  }
};

/// The main window's ladder station with its panel shown, stopped.
class CMainFramePanelLeftRightTest : public ::testing::Test, public LadderStationWindow {
protected:
  CMainFramePanelLeftRightTest() {
    RunCommand(LadderPanelSwitch::kShowPanel);
    program->m_nLcdLanguage = 1;
    view->viewport()->installEventFilter(&counter);
  }
  /// Paints that the events so far have caused.
  int PaintsAfterEvents() {
    QCoreApplication::processEvents();
    return counter.paints;
  }

  PaintCounter counter;
};

}  // namespace

TEST_F(CMainFramePanelLeftRightTest, testRightByClickAndKeypadMovesTheClockCursor) {
  if (program->m_nPanelLevel == 1) ClickPanelKey(PanelKey::Esc);
  ASSERT_EQ(program->m_nPanelLevel, 2);
  for (int i = 1; i < 10; ++i) ClickPanelKey(PanelKey::Down);
  ClickPanelKey(PanelKey::Ok);
  ASSERT_EQ(program->m_nMenuItem, 10);
  ASSERT_EQ(view->Panel().m_lcdCells.Get(0), 329);  // the clock's date page
  // The clock is edited (SEL opens the edit only while linked).
  program->m_nPanelSubState = kPanelEditSubState;
  program->m_nCursorCell = 20;
  view->Panel().m_nCursorGlyph = view->Panel().m_lcdCells.Get(20);

  int paints = PaintsAfterEvents();
  ClickPanelKey(PanelKey::Right);
  EXPECT_EQ(program->m_nCursorCell, 21);
  EXPECT_GT(PaintsAfterEvents(), paints);

  paints = PaintsAfterEvents();
  QTest::keyClick(view, Qt::Key_6, Qt::KeypadModifier);
  EXPECT_EQ(program->m_nCursorCell, 24);
  EXPECT_GT(PaintsAfterEvents(), paints);

  QTest::keyClick(view, Qt::Key_4, Qt::KeypadModifier);
  EXPECT_EQ(program->m_nCursorCell, 21);
  ClickPanelKey(PanelKey::Left);
  ClickPanelKey(PanelKey::Left);
  EXPECT_EQ(program->m_nCursorCell, 43);  // round the cycle
}

TEST_F(CMainFramePanelLeftRightTest, testLeftAndRightUnderThePasswordPromptLeaveTheUnitsOfTheStatusPageBehind) {
  qm::tests::PlaceRung(*program, 0, ContactCell('I', 1, false, kConnectorNext), CoilCell(CoilPrefix::Normal, 'H', 1));
  program->m_nPassword = 0x1234;
  RunCommand(LadderCmd::Simulator);
  ClickPanelKey(PanelKey::Esc);  // the run opened the menu: back to the main screen
  // Down to the page of the current inputs, whose units Left and Right switch.
  for (int i = 0; i < 20 && MainScreenPage(program->m_nStatusPage, program->IsQM3Family()) != 15; ++i) {
    ClickPanelKey(PanelKey::Down);
  }
  ASSERT_EQ(MainScreenPage(program->m_nStatusPage, program->IsQM3Family()), 15);
  const int units = program->m_bAnalogCurrentMode;
  ClickPanelKey(PanelKey::Left);
  ASSERT_NE(program->m_bAnalogCurrentMode, units);  // on the page itself they switch
  ClickPanelKey(PanelKey::Left);
  program->m_elemStates.anI[0] = 1;
  ladder->Controller().OnTimer(FrameTimer::kScan);
  ladder->Controller().OnTimer(FrameTimer::kScan);
  ladder->Controller().OnTimer(FrameTimer::kSimTick);
  ASSERT_EQ(program->m_nHmiCount, 1);
  ClickPanelKey(PanelKey::Esc);
  ASSERT_EQ(program->m_nPasswordEntry, 1);
  ClickPanelKey(PanelKey::Sel);
  ClickPanelKey(PanelKey::Left);
  ClickPanelKey(PanelKey::Right);
  ClickPanelKey(PanelKey::Left);
  EXPECT_EQ(program->m_nCursorCell, 38);
  EXPECT_EQ(program->m_bAnalogCurrentMode, units);
  RunCommand(LadderCmd::Simulator);
}


}  // namespace qm::tests
