// The extended analog tool's current column: its button shows it, each
// current field with its unit "mA", and a current typed there sets the
// voltage of A5..A8 (a quarter of the milliamperes, at most 39.96 mA); the
// mode is the program's and comes back when the tool opens again; an FBD
// program keeps each input's 12-bit count and current too. Through the
// main window's Simulation menu, the simulator of the ladder and the FBD frame
// and the real tool window.

#include "../app/FbdStationWindow.h"

#include <core/app/ShellCommandIds.h>
#include <core/model/CAinput.h>
#include <core/model/CFBDProgram.h>
#include <core/sim/SimRegisters.h>
#include <gui/sim/CExtAnalogInputToolDlg.h>
#include <gui/sim/CSimChannelBox.h>
#include <gui/sim/CSimToolSet.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

class CExtAnalogInputToolDlgTest : public ::testing::Test, public FbdStationWindow {
protected:
  /// The tool of the frame's set, opened with its command while simulating.
  gui::CExtAnalogInputToolDlg* Open(gui::CSimToolSet& tools) {
    frame->UpdateCommandUi();
    EXPECT_TRUE(frame->Action(cmd::kExtAnalogTool)->isEnabled());
    if (!tools.IsToolWindowVisible(cmd::kExtAnalogTool)) RunCommand(cmd::kExtAnalogTool);
    EXPECT_TRUE(tools.IsToolWindowVisible(cmd::kExtAnalogTool));
    return &tools.ExtAnalogTool();
  }
  static void Type(QLineEdit* field, const char* text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
  }
  /// The unit shown beside the current field of a channel; empty without one.
  static QString CurrentUnit(const gui::CExtAnalogInputToolDlg& tool, int ch) {
    const auto* frameOfField = qobject_cast<const QGroupBox*>(tool.CurrentField(ch)->parentWidget());
    const auto* unit = frameOfField != nullptr ? frameOfField->findChild<QLabel*>() : nullptr;
    return unit != nullptr && unit->isVisible() ? unit->text() : QString();
  }
};

TEST_F(CExtAnalogInputToolDlgTest, testTheCurrentColumnShowsMilliamperesAndSetsTheVoltage) {
  program->m_nModelCode = 0x30;
  RunCommand(cmd::kSimulator);
  ASSERT_EQ(program->m_bSimulating, 1);
  gui::CExtAnalogInputToolDlg* tool = Open(ladder->Tools());
  ASSERT_TRUE(tool->isVisible());
  EXPECT_FALSE(tool->CurrentField(0)->isVisible()) << "voltage mode";
  QTest::mouseClick(tool->CurrentButton(), Qt::LeftButton);
  EXPECT_EQ(program->m_nExtAnalogToolValue, 1);
  for (int ch = 0; ch < 4; ++ch) {
    EXPECT_TRUE(tool->CurrentField(ch)->isVisible()) << ch;
    EXPECT_EQ(CurrentUnit(*tool, ch), QStringLiteral("mA")) << ch;
  }
  EXPECT_FALSE(tool->Channel(0)->Field()->isEnabled()) << "the currents are the inputs";

  Type(tool->CurrentField(0), "1000");
  EXPECT_FLOAT_EQ(program->m_afSimAnalog[4], 2.5f);
  EXPECT_EQ(tool->Channel(0)->Field()->text(), QStringLiteral("2.50"));
  EXPECT_EQ(tool->Channel(0)->Slider()->value(), 250);
  EXPECT_EQ(SimRegister::Get(*program, 0xEC), 1024);  // DREC: the 12-bit count
  EXPECT_EQ(SimRegister::Get(*program, 0xE4), 1000);  // DRE4: hundredths of a milliampere
  Type(tool->CurrentField(1), "4500");
  EXPECT_EQ(tool->CurrentField(1)->text(), QStringLiteral("39.96"));
  EXPECT_FLOAT_EQ(program->m_afSimAnalog[5], 9.99f);

  // The mode is the program's: the tool opens again in it, every current at 00.00.
  RunCommand(cmd::kExtAnalogTool);
  ASSERT_FALSE(tool->isVisible());
  tool = Open(ladder->Tools());
  EXPECT_EQ(CurrentUnit(*tool, 0), QStringLiteral("mA"));
  EXPECT_EQ(tool->CurrentField(0)->text(), QStringLiteral("00.00"));
  EXPECT_FLOAT_EQ(program->m_afSimAnalog[4], 0.0f);
  QTest::mouseClick(tool->CurrentButton(), Qt::LeftButton);
  EXPECT_FALSE(tool->CurrentField(0)->isVisible());
  EXPECT_TRUE(CurrentUnit(*tool, 0).isEmpty());
  RunCommand(cmd::kSimulator);
}

TEST_F(CExtAnalogInputToolDlgTest, testACurrentTypedInTheFbdStationSetsItsVoltageCountAndCurrent) {
  OpenEmptyFbdStation(AnalogTestModel());
  fbdProgram->m_nModelCode = 0x30;
  auto& a8 = dynamic_cast<CAinput&>(Add(3, "Ai08", {100, 100}));
  frame->UpdateCommandUi();
  EXPECT_FALSE(frame->Action(cmd::kExtAnalogTool)->isEnabled()) << "only while simulating";
  RunCommand(cmd::kSimulator);
  ASSERT_EQ(fbdProgram->m_bSimulating, 1);
  gui::CExtAnalogInputToolDlg* tool = Open(fbd->Tools());
  if (!tool->CurrentField(0)->isVisible()) QTest::mouseClick(tool->CurrentButton(), Qt::LeftButton);
  EXPECT_EQ(CurrentUnit(*tool, 3), QStringLiteral("mA"));
  Type(tool->CurrentField(3), "0400");
  EXPECT_FLOAT_EQ(fbdProgram->m_afSimAnalog[7], 1.0f);
  EXPECT_EQ(tool->Channel(3)->Field()->text(), QStringLiteral("1.00"));
  EXPECT_FLOAT_EQ(a8.m_fValue, 1.0f) << "the block shows it before the next scan";
  EXPECT_EQ(fbdProgram->m_anExtAnalogCount[3], 410);  // 1.00 V x 4096 / 10 = 409.6, rounded
  EXPECT_EQ(fbdProgram->m_anExtAnalogCurrent[3], 400);
  // No block Ai06: the program still takes A6; an FBD program keeps currents above 20 mA.
  Type(tool->CurrentField(1), "4500");
  EXPECT_FLOAT_EQ(fbdProgram->m_afSimAnalog[5], 9.99f);
  EXPECT_EQ(fbdProgram->m_anExtAnalogCount[1], 4092);  // 4091.9, rounded
  EXPECT_EQ(fbdProgram->m_anExtAnalogCurrent[1], 3996);
  RunCommand(cmd::kSimulator);
}

}  // namespace
}  // namespace qm::tests
