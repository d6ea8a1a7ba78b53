// The sliders of the analog, temperature and extended analog tools: a page
// step towards the end (a click right of the thumb, or Page Down) raises the
// value by one unit and one towards the start (Page Up) lowers it; the arrow
// keys, Home, End and the wheel leave the value, and the slider goes back to
// it. Through the main window's Simulation menu, the simulator of the ladder
// and of the FBD frame and their real tool windows.

#include "../app/FbdStationWindow.h"

#include <core/app/ShellCommandIds.h>
#include <gui/sim/CATInputToolDlg.h>
#include <gui/sim/CAnalogInputSimDlg.h>
#include <gui/sim/CExtAnalogInputToolDlg.h>
#include <gui/sim/CSimChannelBox.h>
#include <gui/sim/CSimToolSet.h>
#include <gui/sim/CSimToolWindow.h>

#include <QApplication>
#include <QLineEdit>
#include <QPoint>
#include <QSlider>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>

namespace qm::tests {
namespace {

/// The first channel of one tool, and the simulated value it drives.
struct SliderCase {
  const char* name;
  int tool;
  const char* typed;  ///< the value typed first, in the field's own form
  float value;        ///< what it sets
  float unit;         ///< one page step
  std::function<float(const CProgramBase&)> input;
};

const SliderCase kCases[] = {
    {"analog A1", cmd::kAnalogTool, "500", 5.0f, 1.0f, [](const CProgramBase& p) { return p.m_afSimAnalog[0]; }},
    {"temperature AT1", cmd::kAtTool, "25.5", 25.5f, 1.0f, [](const CProgramBase& p) { return p.m_afAtValues[0]; }},
    {"extended analog A5", cmd::kExtAnalogTool, "500", 5.0f, 1.0f, [](const CProgramBase& p) { return p.m_afSimAnalog[4]; }},
};

class SimToolSliderKeysTest : public ::testing::Test, public FbdStationWindow {
protected:
  /// Opens the tool with its command and types the case's value into its first channel.
  static gui::CSimChannelBox* OpenAndType(gui::CSimToolSet& tools, gui::CMainFrame& main, const SliderCase& c) {
    main.UpdateCommandUi();
    EXPECT_TRUE(main.Action(c.tool)->isEnabled()) << c.name;
    if (!tools.IsToolWindowVisible(c.tool)) main.Action(c.tool)->trigger();
    EXPECT_TRUE(tools.IsToolWindowVisible(c.tool)) << c.name;
    // The user's keys go to the tool window once it is the active one.
    gui::CSimToolWindow* tool = tools.Window(c.tool);
    tool->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([tool] { return QApplication::activeWindow() == tool; })) << c.name;
    auto* channel = tool->findChildren<gui::CSimChannelBox*>().value(0);
    if (channel == nullptr) return nullptr;
    channel->Field()->setFocus();
    channel->Field()->selectAll();
    QTest::keyClicks(channel->Field(), c.typed);
    return channel;
  }

  /// The keys and the wheel on the slider, checked on the program's value.
  static void CheckSlider(gui::CSimChannelBox& channel, const SliderCase& c, const CProgramBase& program) {
    QSlider* slider = channel.Slider();
    const int shown = slider->value();
    ASSERT_FLOAT_EQ(c.input(program), c.value) << c.name;
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_PageDown);
    EXPECT_FLOAT_EQ(c.input(program), c.value + c.unit) << c.name << ": Page Down goes towards the end";
    QTest::keyClick(slider, Qt::Key_PageUp);
    EXPECT_FLOAT_EQ(c.input(program), c.value) << c.name << ": Page Up goes towards the start";
    EXPECT_EQ(slider->value(), shown) << c.name;

    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Up, Qt::Key_Home, Qt::Key_End}) {
      QTest::keyClick(slider, key);
      EXPECT_FLOAT_EQ(c.input(program), c.value) << c.name << " key " << key;
      EXPECT_EQ(slider->value(), shown) << c.name << " key " << key << ": the slider shows the value";
    }
    const QPoint centre = slider->rect().center();
    QWheelEvent wheel(centre, slider->mapToGlobal(centre), {}, {0, 120}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(slider, &wheel);
    EXPECT_FLOAT_EQ(c.input(program), c.value) << c.name << ": wheel";
    EXPECT_EQ(slider->value(), shown) << c.name << ": wheel";

    // A click right of the thumb is a page step towards the end.
    QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->width() - 2, slider->height() / 2));
    EXPECT_FLOAT_EQ(c.input(program), c.value + c.unit) << c.name << ": click right of the thumb";
  }
};

TEST_F(SimToolSliderKeysTest, testPageKeysStepTheValueAndOtherKeysLeaveItInTheLadderStation) {
  program->m_nModelCode = 0x30;
  RunCommand(cmd::kSimulator);
  ASSERT_EQ(program->m_bSimulating, 1);
  for (const SliderCase& c : kCases) {
    gui::CSimChannelBox* channel = OpenAndType(ladder->Tools(), *frame, c);
    ASSERT_NE(channel, nullptr) << c.name;
    CheckSlider(*channel, c, *program);
  }
  RunCommand(cmd::kSimulator);
}

TEST_F(SimToolSliderKeysTest, testPageKeysStepTheValueAndOtherKeysLeaveItInTheFbdStation) {
  OpenEmptyFbdStation(AnalogTestModel());
  fbdProgram->m_nModelCode = 0x30;
  RunCommand(cmd::kSimulator);
  ASSERT_EQ(fbdProgram->m_bSimulating, 1);
  for (const SliderCase& c : kCases) {
    gui::CSimChannelBox* channel = OpenAndType(fbd->Tools(), *frame, c);
    ASSERT_NE(channel, nullptr) << c.name;
    CheckSlider(*channel, c, *fbdProgram);
  }
  RunCommand(cmd::kSimulator);
}

}  // namespace
}  // namespace qm::tests
