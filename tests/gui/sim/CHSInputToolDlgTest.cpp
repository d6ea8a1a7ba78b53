// The high-speed input tool: Enter in either field applies both values as the
// Set button does, Escape leaves the window open; in an FBD program each
// high-speed input block takes the value of its input (HS-I02's unless its
// name ends in 1). Through the main window's Simulation menu, the simulator
// of the ladder and the FBD frame and the real tool window.

#include "../app/FbdStationWindow.h"

#include <core/app/ShellCommandIds.h>
#include <core/model/CHSInput.h>
#include <gui/sim/CHSInputToolDlg.h>
#include <gui/sim/CSimToolSet.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

class CHSInputToolDlgTest : public ::testing::Test, public FbdStationWindow {
protected:
  /// The tool of the frame's set, opened with its command and made the active window.
  gui::CHSInputToolDlg* Open(gui::CSimToolSet& tools) {
    frame->UpdateCommandUi();
    EXPECT_TRUE(frame->Action(cmd::kHsInputTool)->isEnabled());
    if (!tools.IsToolWindowVisible(cmd::kHsInputTool)) RunCommand(cmd::kHsInputTool);
    gui::CHSInputToolDlg* tool = &tools.HsInputTool();
    tool->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([tool] { return QApplication::activeWindow() == tool; }));
    return tool;
  }
  /// Types both values, the last one followed by a key.
  static void TypeBoth(gui::CHSInputToolDlg& tool, const char* first, const char* second, Qt::Key key) {
    for (QLineEdit* field : {tool.Field(0), tool.Field(1)}) {
      field->setFocus();
      field->selectAll();
      QTest::keyClicks(field, field == tool.Field(0) ? first : second);
    }
    QTest::keyClick(tool.Field(1), key);
  }
};

TEST_F(CHSInputToolDlgTest, testEnterAppliesBothValuesAndEscapeLeavesTheToolOpen) {
  program->m_nModelCode = 0x30;
  RunCommand(cmd::kSimulator);
  ASSERT_EQ(program->m_bSimulating, 1);
  gui::CHSInputToolDlg* tool = Open(ladder->Tools());
  EXPECT_EQ(tool->Field(0)->text(), QStringLiteral("1"));
  EXPECT_EQ(tool->Field(1)->text(), QStringLiteral("1"));
  TypeBoth(*tool, "1000", "0", Qt::Key_Escape);
  EXPECT_TRUE(tool->isVisible());
  EXPECT_EQ(program->m_anSimHsInput[0], 1) << "Escape applies nothing";
  QTest::keyClick(tool->Field(0), Qt::Key_Return);
  EXPECT_EQ(program->m_anSimHsInput[0], 1000);
  EXPECT_EQ(program->m_anSimHsInput[1], 0);
  EXPECT_TRUE(tool->isVisible());
  RunCommand(cmd::kSimulator);
}

TEST_F(CHSInputToolDlgTest, testEachHighSpeedInputBlockOfAnFbdProgramTakesItsInputsValue) {
  OpenEmptyFbdStation(AnalogTestModel());
  fbdProgram->m_nModelCode = 0x30;
  auto& first = static_cast<CHSInput&>(Add(4, "HS-I01", {100, 100}));
  auto& second = static_cast<CHSInput&>(Add(4, "HS-I02", {100, 200}));
  // Any other name takes HS-I02's value.
  auto& third = static_cast<CHSInput&>(Add(4, "HS-I03", {100, 300}));
  auto& zeroth = static_cast<CHSInput&>(Add(4, "HS-I00", {100, 400}));
  RunCommand(cmd::kSimulator);
  ASSERT_EQ(fbdProgram->m_bSimulating, 1);
  gui::CHSInputToolDlg* tool = Open(fbd->Tools());
  TypeBoth(*tool, "500", "7", Qt::Key_Enter);
  EXPECT_EQ(fbdProgram->m_anSimHsInput[0], 500);
  EXPECT_EQ(fbdProgram->m_anSimHsInput[1], 7);
  EXPECT_EQ(first.m_nSetValue, 500);
  EXPECT_EQ(second.m_nSetValue, 7);
  EXPECT_EQ(third.m_nSetValue, 7);
  EXPECT_EQ(zeroth.m_nSetValue, 7);
  RunCommand(cmd::kSimulator);
}

}  // namespace
}  // namespace qm::tests
