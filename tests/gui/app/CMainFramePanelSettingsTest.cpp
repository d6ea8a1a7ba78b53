#include "LadderStationWindow.h"

#include <core/ladder/LadderCommands.h>
#include <core/ladder/LadderPanelSwitch.h>
#include <core/model/CLADProgram.h>
#include <core/panel/ladder/LadderPanel.h>
#include <core/panel/ladder/LadderPanelKeypad.h>
#include <core/panel/GlyphAtlas.h>
#include <core/app/ModelSelection.h>
#include <core/app/ShellCommandIds.h>
#include <core/model/CModelType.h>
#include <gui/ladder/CLADView.h>

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace qm::tests {
namespace {

/// The main window's ladder station, its panel shown and the simulation running.
class CMainFramePanelSettingsTest : public ::testing::Test, public LadderStationWindow {
protected:
  CMainFramePanelSettingsTest() {
    RunCommand(LadderPanelSwitch::kShowPanel);
    program->m_nLcdLanguage = 1;
    program->m_nLanguageVariant = 0;
    RunCommand(LadderCmd::Simulator);
  }
  std::vector<int> MenuWindow() const {
    std::vector<int> glyphs;
    for (int cell = 0; cell < 64; ++cell) glyphs.push_back(view->Panel().m_lcdCells.Get(cell));
    return glyphs;
  }
  /// The panel's menu item (1 the first line) opened with the keys, the relay stopped.
  void OpenMenuItem(int item) {
    for (int i = 0; i < 6 && program->m_nPanelLevel != 1; ++i) ClickPanelKey(PanelKey::Esc);
    ClickPanelKey(PanelKey::Esc);
    for (int i = 1; i < item; ++i) ClickPanelKey(PanelKey::Down);
    ClickPanelKey(PanelKey::Ok);
  }
};

}  // namespace

TEST_F(CMainFramePanelSettingsTest, testTheLanguageChosenOnThePanelNamesTheMenu) {
  ASSERT_EQ(program->m_bSimulating, 1);
  ClickPanelKey(PanelKey::Esc);
  ClickPanelKey(PanelKey::Esc);
  ASSERT_EQ(program->m_nPanelLevel, 2);
  const std::vector<int> before = MenuWindow();
  for (int i = 0; i < 8; ++i) ClickPanelKey(PanelKey::Down);
  ClickPanelKey(PanelKey::Ok);
  ASSERT_EQ(program->m_nMenuItem, 9);
  ClickPanelKey(PanelKey::Down);
  ClickPanelKey(PanelKey::Ok);
  EXPECT_EQ(program->m_nLcdLanguage, 2);
  ClickPanelKey(PanelKey::Esc);
  EXPECT_EQ(program->m_nMenuItem, 0);
  EXPECT_NE(MenuWindow(), before);
}

// The system settings show a setting that is on with the check mark: the
// panel paints that glyph's picture from the atlas into its LCD cell.
TEST_F(CMainFramePanelSettingsTest, testASettingThatIsOnShowsTheCheckMark) {
  RunCommand(LadderCmd::Simulator);  // stopped: the settings are open to the keys
  ASSERT_EQ(program->m_bSimulating, 0);
  constexpr int kCheckMark = 498;
  int cell = -1;
  for (int item = 0; item < 16 && cell < 0; ++item) {
    for (int i = 0; i < 6 && program->m_nPanelLevel != 1; ++i) ClickPanelKey(PanelKey::Esc);
    ClickPanelKey(PanelKey::Esc);
    for (int i = 0; i < item; ++i) ClickPanelKey(PanelKey::Down);
    ClickPanelKey(PanelKey::Ok);
    const std::vector<int> shown = MenuWindow();
    for (int c = 0; c < 64 && cell < 0; ++c) {
      if (shown[static_cast<std::size_t>(c)] == kCheckMark && c != program->m_nCursorCell) cell = c;
    }
  }
  ASSERT_GE(cell, 0) << "a screen shows a setting switched on";
  const QImage image = view->viewport()->grab().toImage();
  const Rect& rect = view->Panel().m_geometry.lcdCellRects[static_cast<std::size_t>(cell)];
  const GlyphRows* rows = GlyphAtlas::Find(kCheckMark);
  ASSERT_NE(rows, nullptr);
  std::string drawn, atlas;
  for (int y = 0; y < GlyphAtlas::kHeight; ++y) {
    for (int x = 0; x < GlyphAtlas::kWidth; ++x) {
      const QPoint at = view->ToViewport(QPoint(rect.left + x, rect.top + y));
      drawn += qGray(image.pixel(at)) < 100 ? '#' : '.';
      atlas += ((*rows)[static_cast<std::size_t>(y)] >> (7 - x) & 1) != 0 ? '#' : '.';
    }
    drawn += '\n';
    atlas += '\n';
  }
  EXPECT_EQ(drawn, atlas);
  // A tick: its stroke starts top right and ends bottom left.
  const std::size_t top = drawn.find('#');
  const std::size_t bottom = drawn.rfind('#');
  ASSERT_NE(top, std::string::npos) << drawn;
  const std::size_t line = GlyphAtlas::kWidth + 1;
  const std::string topRow = drawn.substr(top / line * line, GlyphAtlas::kWidth);
  const std::string bottomRow = drawn.substr(bottom / line * line, GlyphAtlas::kWidth);
  EXPECT_EQ(topRow.substr(0, 4), "....") << drawn;
  EXPECT_EQ(bottomRow.substr(4), "....") << drawn;
}

// View > Capacity is one switch for the ladder grid and the panel's status
// line: turned off, the panel paints no "Capacity: N free space." either.
TEST_F(CMainFramePanelSettingsTest, testCapacityTurnedOffLeavesThePanelsStatusLineWithoutIt) {
  // The capacity texts' own colours, painted only by them in the top line.
  const auto capacityPixels = [this] {
    QCoreApplication::processEvents();
    const QImage image = view->viewport()->grab().toImage();
    int n = 0;
    for (int y = 0; y < std::min(image.height(), 20); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QRgb c = image.pixel(x, y);
        if ((qRed(c) == 80 || qRed(c) == 50) && qGreen(c) == 150 && qBlue(c) == 56) ++n;
      }
    }
    return n;
  };
  ASSERT_GT(capacityPixels(), 0) << "the status line shows the capacity";
  RunCommand(cmd::kViewCapacity);
  ASSERT_FALSE(view->IsShowingCapacity());
  EXPECT_EQ(capacityPixels(), 0);
  RunCommand(cmd::kViewCapacity);
  EXPECT_GT(capacityPixels(), 0);
}

// A station of a two-input model, saved and opened again, keeps its model's
// record: Analog Set on its panel pages no further than A1 and A2, as on a
// new station of that model.
TEST_F(CMainFramePanelSettingsTest, testAReopenedTwoInputStationPagesOnlyItsAnalogInputs) {
  RunCommand(LadderCmd::Simulator);
  ASSERT_EQ(program->m_bSimulating, 0);
  const auto& records = program->m_pModelTypes;
  const auto twoInputs = std::find_if(records.begin(), records.end(),
                                      [](const CModelType& m) { return m.m_nAnalogInputs == 2; });
  ASSERT_NE(twoInputs, records.end());
  ASSERT_NE(records[0].m_nAnalogInputs, 2) << "entry 0 must page otherwise for the fault to show";
  const QString name = QString::fromStdString(twoInputs->m_strName);
  // The station takes the model as Select Model gives it.
  ModelChoice choice;
  choice.nModel = static_cast<int>(twoInputs - records.begin());
  choice.nGeneration = program->m_nGeneration;
  ASSERT_EQ(ModelSelection::ApplyLadder(*program, choice), ModelSelection::Result::kApplied);
  ASSERT_EQ(program->m_pCurrentModelType->m_nAnalogInputs, 2);
  ASSERT_NO_FATAL_FAILURE(SaveCloseOpen("two-inputs.kxp"));
  ASSERT_NO_FATAL_FAILURE(Bind());
  EXPECT_EQ(program->m_pCurrentModelType->m_strName, name.toStdString());

  RunCommand(LadderPanelSwitch::kShowPanel);
  constexpr int kAnalogSet = 11;
  OpenMenuItem(kAnalogSet);
  ASSERT_EQ(program->m_nMenuItem, kAnalogSet);
  const LadderPanelKeypad& keys = view->Keypad();
  for (int press = 0; press < 16; ++press) {
    ClickPanelKey(PanelKey::Down);
    QCoreApplication::processEvents();
    EXPECT_EQ(keys.m_bAnalogPage34 + keys.m_bAnalogPage56 + keys.m_bAnalogPage78, 0) << "after Down " << press + 1;
  }
}

}  // namespace qm::tests
