// Enter and Escape put the analog, temperature and extended analog tools away
// as a dialog's keys do (their command shows them again, at their place), but
// not while a tool names the range of a field left emptied; the input status
// and I/O link tools stay open on them. Only the analog and temperature tools
// have a close box; the window manager's close leaves the others open, and
// every one comes and goes with its command. Through the main window's
// Simulation menu, the ladder frame's simulator and its real tool windows.

#include "../app/LadderStationWindow.h"

#include <core/app/ShellCommandIds.h>
#include <gui/sim/CSimChannelBox.h>
#include <gui/sim/CSimToolSet.h>
#include <gui/sim/CSimToolWindow.h>

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <utility>

namespace qm::tests {
namespace {

class SimToolEnterEscapeTest : public ::testing::Test, public LadderStationWindow {
protected:
  /// The tool shown by its command and made the active window.
  gui::CSimToolWindow* Show(int id) {
    frame->UpdateCommandUi();
    EXPECT_TRUE(frame->Action(id)->isEnabled()) << id;
    if (!ladder->Tools().IsToolWindowVisible(id)) RunCommand(id);
    gui::CSimToolWindow* tool = ladder->Tools().Window(id);
    EXPECT_TRUE(tool->isVisible()) << id;
    tool->activateWindow();
    QApplication::setActiveWindow(tool);
    EXPECT_TRUE(QTest::qWaitFor([tool] { return QApplication::activeWindow() == tool; })) << id;
    return tool;
  }
};

TEST_F(SimToolEnterEscapeTest, testEnterAndEscapePutAwayTheValueToolsOnly) {
  program->m_nModelCode = 0x30;  // analog inputs A1..A4 and the I/O link
  RunCommand(cmd::kSimulator);
  ASSERT_EQ(program->m_bSimulating, 1);
  for (const int id : {cmd::kAnalogTool, cmd::kAtTool, cmd::kExtAnalogTool}) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
      gui::CSimToolWindow* tool = Show(id);
      QLineEdit* field = tool->findChild<gui::CSimChannelBox*>()->Field();
      field->setFocus();
      QTest::keyClick(field, key);
      EXPECT_FALSE(tool->isVisible()) << id << " key " << key;
      frame->UpdateCommandUi();
      EXPECT_FALSE(frame->Action(id)->isChecked()) << id;
    }
  }
  for (const int id : {cmd::kInputStatusTool, cmd::kIoLinkTool}) {
    gui::CSimToolWindow* tool = Show(id);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) QTest::keyClick(tool, key);
    EXPECT_TRUE(tool->isVisible()) << id;
  }
  // A field left emptied names its range: the tool stays to show it.
  gui::CSimToolWindow* tool = Show(cmd::kAtTool);
  QLineEdit* field = tool->findChild<gui::CSimChannelBox*>()->Field();
  field->setFocus();
  field->selectAll();
  QTest::keyClick(field, Qt::Key_Backspace);
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_TRUE(tool->isVisible());
  EXPECT_EQ(tool->findChildren<QMessageBox*>().size(), 1);
  RunCommand(cmd::kSimulator);
}

TEST_F(SimToolEnterEscapeTest, testOnlyTheAnalogAndTemperatureToolsHaveACloseBox) {
  program->m_nModelCode = 0x30;  // analog and high-speed inputs, the I/O link
  RunCommand(cmd::kSimulator);
  ASSERT_EQ(program->m_bSimulating, 1);
  const std::pair<int, bool> tools[] = {{cmd::kAnalogTool, true},       {cmd::kAtTool, true},
                                        {cmd::kInputStatusTool, false}, {cmd::kExtAnalogTool, false},
                                        {cmd::kHsInputTool, false},     {cmd::kIoLinkTool, false}};
  for (const auto& [id, closeBox] : tools) {
    gui::CSimToolWindow* tool = Show(id);
    const Qt::WindowFlags flags = tool->windowFlags();
    EXPECT_EQ(!flags.testFlag(Qt::CustomizeWindowHint) || flags.testFlag(Qt::WindowCloseButtonHint), closeBox) << id;
    // The window manager's close request (Alt+F4) reaches the window as the
    // platform delivers it.
    ASSERT_NE(tool->windowHandle(), nullptr);
    QCloseEvent request;
    QCoreApplication::sendEvent(tool->windowHandle(), &request);
    QCoreApplication::processEvents();
    EXPECT_EQ(tool->isVisible(), !closeBox) << id;
    // The command still puts the window away and brings it back.
    if (tool->isVisible()) RunCommand(id);
    EXPECT_FALSE(tool->isVisible()) << id;
    RunCommand(id);
    EXPECT_TRUE(tool->isVisible()) << id;
    frame->UpdateCommandUi();
    EXPECT_TRUE(frame->Action(id)->isChecked()) << id;
  }
  RunCommand(cmd::kSimulator);
}

}  // namespace
}  // namespace qm::tests
