#include "LadderStationWindow.h"

#include <core/ladder/LadderCommands.h>
#include <core/ladder/LadderPanelSwitch.h>
#include <core/model/CLADProgram.h>
#include <core/panel/ladder/LadderPanel.h>
#include <core/panel/ladder/LadderPanelKeypad.h>
#include <gui/ladder/CLADView.h>

#include <gtest/gtest.h>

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

}  // namespace qm::tests
