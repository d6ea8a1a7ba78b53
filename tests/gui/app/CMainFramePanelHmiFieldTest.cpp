#include "LadderStationWindow.h"

#include <core/app/ShellCommandIds.h>
#include <core/app/ShellDocument.h>
#include <core/ladder/LadderPanelSwitch.h>
#include <core/model/CLADProgram.h>
#include <core/model/ElementTypes.h>
#include <core/model/LadderCell.h>
#include <core/panel/ladder/LadderPanel.h>
#include <core/panel/ladder/LadderPanelKeypad.h>
#include <core/panel/LcdBuffer.h>
#include <core/panel/CharToGlyph.h>
#include <gui/ladder/CLADView.h>

#include <QDir>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

namespace qm::tests {
namespace {

/// The main window's ladder station with its panel shown: I01 drives the HMI
/// coil H01, whose page 1 shows timer T01's preset.
class CMainFramePanelHmiFieldTest : public ::testing::Test, public LadderStationWindow {
protected:
  CMainFramePanelHmiFieldTest() {
    RunCommand(LadderPanelSwitch::kShowPanel);
    program->m_nLcdLanguage = 1;
    const LadderCell contact = ContactCell('I', 1, false, '-');
    const LadderCell line = {'-', ' ', ' ', '-'};
    const LadderCell coil = CoilCell(CoilPrefix::Normal, 'H', 1);
    auto at = program->m_grid.begin() + program->LineOffset(0);
    at = std::copy(contact.begin(), contact.end(), at);
    at = std::copy(line.begin(), line.end(), at);
    at = std::copy(line.begin(), line.end(), at);
    std::copy(coil.begin(), coil.end(), at);
    auto& screen = program->m_hmiScreens[1];
    std::fill(screen.begin(), screen.begin() + 64, static_cast<std::uint8_t>(' '));
    const std::string field = "\xF0T01 1";
    std::copy(field.begin(), field.end(), screen.begin() + 16);
    const std::span<std::uint8_t> timer = program->m_timerParams.Record(1);
    timer[0] = 0x81;
    timer[1] = 0x11;
    timer[2] = 0x12;
    timer[3] = 0x34;
    program->RecountUsage();
  }
  std::string WindowLine(int line) const {
    std::string text;
    const LcdBuffer& lcd = view->Panel().m_lcdCells;
    for (int column = 0; column < 16; ++column) {
      const int glyph = lcd.At(line, column);
      char c = ' ';
      for (int ch = 33; ch < 127; ++ch) {
        if (CharToGlyph(static_cast<char>(ch)) == glyph) c = static_cast<char>(ch);
      }
      text += c;
    }
    return text;
  }
  /// A click where the user would click, then a paint.
  void ClickAt(const Rect& r) {
    const QPoint at = view->ToViewport(QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    view->viewport()->repaint();
  }
  /// Waits for the simulation's scans (400 ms each) until a condition holds.
  template <class Condition>
  bool WaitFor(Condition done) {
    for (int i = 0; i < 40 && !done(); ++i) QTest::qWait(50);
    return done();
  }

  MessageBoxAnswerer boxes;
};

}  // namespace

TEST_F(CMainFramePanelHmiFieldTest, testAnInputClickShowsOnTheStatusPageAndAnHmiFieldEditChangesTheTimer) {
  RunCommand(cmd::kRun);
  ASSERT_EQ(program->m_bSimulating, 1);
  ASSERT_FALSE(view->Panel().m_geometry.switchRects.empty());
  if (program->m_nPanelLevel != 1) ClickPanelKey(PanelKey::Esc);  // the simulator opened the menu
  ASSERT_EQ(program->m_nPanelLevel, 1);
  ASSERT_EQ(program->m_nStatusPage, 0);
  view->viewport()->repaint();
  const std::string before = WindowLine(0);
  ClickAt(view->Panel().m_geometry.switchRects[0]);
  EXPECT_EQ(program->m_elemStates.anI[0], 1);
  // Status page 0's first line shows the inputs after the next scan: only I01's cell changed.
  EXPECT_TRUE(WaitFor([&] {
    view->viewport()->repaint();
    return WindowLine(0) != before;
  }));
  const std::string shown = WindowLine(0);
  int changed = 0;
  for (std::size_t i = 0; i < shown.size(); ++i) changed += shown[i] != before[i] ? 1 : 0;
  EXPECT_EQ(changed, 1) << before << " -> " << shown;

  // The scan switches H01 on: its page shows; SEL selects the preset, SEL edits it, Up, OK.
  ASSERT_TRUE(WaitFor([this] { return program->m_nHmiCount == 1; }));
  frame->GetDocument()->SetModifiedFlag(false);
  ClickPanelKey(PanelKey::Sel);
  ASSERT_EQ(program->m_bHmiFieldSelected, 1);
  ClickPanelKey(PanelKey::Sel);
  ASSERT_EQ(program->m_bHmiFieldEdit, 1);
  const std::array<std::uint8_t, 2> preset = {program->m_timerParams.Record(1)[2], program->m_timerParams.Record(1)[3]};
  ClickPanelKey(PanelKey::Up);
  ClickPanelKey(PanelKey::Ok);
  EXPECT_EQ(program->m_bHmiFieldEdit, 0);
  const std::array<std::uint8_t, 2> after = {program->m_timerParams.Record(1)[2], program->m_timerParams.Record(1)[3]};
  EXPECT_NE(after, preset);
  EXPECT_TRUE(frame->GetDocument()->IsModified());
  if (const QByteArray dir = qgetenv("QM_SCREENSHOT_DIR"); !dir.isEmpty()) {
    ASSERT_TRUE(QDir().mkpath(QString::fromLocal8Bit(dir)));
    ASSERT_TRUE(view->viewport()->grab().toImage().save(QDir(QString::fromLocal8Bit(dir)).filePath("ladder-panel-hmi-field.png")));
  }
  RunCommand(cmd::kRun);
}

TEST_F(CMainFramePanelHmiFieldTest, testSelOpensTheHmiDisplayOnTheFramesTimerAndSelectsTheField) {
  program->m_hmiParams.Record(1)[1] = 0x10;  // page 1 is displayed
  ClickPanelKey(PanelKey::Sel);
  ASSERT_TRUE(WaitFor([this] { return program->m_bHmiEditMode == 1; }));
  EXPECT_EQ(program->m_nHmiPage, 1);
  EXPECT_EQ(program->m_nPanelSubState, 0);
  view->viewport()->repaint();
  EXPECT_EQ(WindowLine(1).substr(1, 3), "T01");
  ClickPanelKey(PanelKey::Sel);
  EXPECT_EQ(program->m_bHmiFieldSelected, 1);
  EXPECT_EQ(program->m_nCursorCell, 16 + 5);
}

// A preset read from a damaged record, a BCD digit above 9 in each byte,
// shows each digit as its number on the HMI page: 9, 15, 15, 15, cut to the
// field's four cells.
TEST_F(CMainFramePanelHmiFieldTest, testAPresetsDamagedDigitsShowAsTheirNumbersOnThePage) {
  program->m_timerParams.Record(1)[2] = 0x9F;
  program->m_timerParams.Record(1)[3] = 0xFF;
  program->m_hmiParams.Record(1)[1] = 0x10;  // page 1 is displayed
  ClickPanelKey(PanelKey::Sel);
  ASSERT_TRUE(WaitFor([this] { return program->m_bHmiEditMode == 1; }));
  view->viewport()->repaint();
  EXPECT_EQ(WindowLine(1).substr(1, 12), "T01 91.51Sec");
}

}  // namespace qm::tests
