// The simulation tools act on a number as it is typed; an emptied field is no
// number: it never drives the simulated input with 0, and leaving it names the
// range and shows the kept value again. A rule's emptied delay is not lost by
// turning to another rule. Through the main window's Simulation menu, the
// ladder frame's simulator and its real tool windows.

#include "../app/LadderStationWindow.h"

#include <core/model/SimRule.h>
#include <core/ui/EntryMessages.h>
#include <core/sim/HsInputToolModel.h>
#include <gui/sim/CExtAnalogInputToolDlg.h>
#include <gui/sim/CHSInputToolDlg.h>
#include <gui/sim/CSimChannelBox.h>
#include <gui/sim/CSimRuleDlg.h>
#include <gui/sim/CSimulateControlDlg.h>
#include <gui/sim/CSimToolSet.h>
#include <gui/sim/CSimToolWindow.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <vector>
#include <string>

namespace qm::tests {
namespace {

/// One typed field of a tool window.
struct LiveFieldCase {
  const char* name;
  int tool;
  std::function<QLineEdit*(QWidget&)> field;  ///< brings the field up as a user would
  const char* good;                           ///< a value typed first
  // Reads the value straight from the program, so a check does not depend on what the tool
  // displays.
  std::function<float(const CLADProgram&)> input;
  // The range message expected on leaving the field, without the newline TakeMessages adds.
  const char* message;
};

// Finds a channel by the object name of its box; a missing box gives null, which the test asserts
// on before it types.
QLineEdit* ChannelField(QWidget& tool, const char* box) {
  auto* channel = tool.findChild<gui::CSimChannelBox*>(QString::fromLatin1(box));
  return channel != nullptr ? channel->Field() : nullptr;
}

// The current field can be hidden, and keys need a visible field, so the button is clicked first,
// but only if the field is not already up. The cast throws if the tool is another one.
QLineEdit* CurrentField(QWidget& tool) {
  auto& ext = dynamic_cast<gui::CExtAnalogInputToolDlg&>(tool);
  if (!ext.CurrentField(0)->isVisible()) ext.CurrentButton()->click();
  return ext.CurrentField(0);
}

class SimToolTypedNumbersTest : public ::testing::Test, public LadderStationWindow {
protected:
  /// The texts of the tool's open message boxes, one a line; the boxes are closed.
  static std::string TakeMessages(QWidget& tool) {
    std::string texts;
    for (QMessageBox* box : tool.findChildren<QMessageBox*>()) {
      if (!box->isVisible()) continue;  // closed, its deletion pending
      texts += box->text().toStdString() + '\n';
      // Closing each box as it is read makes the next call report only messages raised since this
      // one.
      box->close();
    }
    return texts;
  }
};

// Each case runs one field through three states: a good value typed, the field emptied while it
// keeps the focus, and the field left. The simulated value must be the same in all three.
TEST_F(SimToolTypedNumbersTest, testAnEmptiedFieldDrivesNothingAndLeavingItNamesTheRange) {
  // Digits fill a fixed number of decimals, so 250 in an analog field means 2.50. Both A5 cases
  // drive the same element, m_afSimAnalog[4]; the current's upper limit, 39.96, is four times the
  // 9.99 of the other field.
  const LiveFieldCase cases[] = {
      {"analog A1", cmd::kAnalogTool, [](QWidget& t) { return ChannelField(t, "grpAnalog1"); }, "250",
       [](const CLADProgram& p) { return p.m_afSimAnalog[0]; }, "Out of range: enter a number from 0.00 to 9.99."},
      {"temperature AT1", cmd::kAtTool, [](QWidget& t) { return ChannelField(t, "grpAT1"); }, "25.5",
       [](const CLADProgram& p) { return p.m_afAtValues[0]; }, "Out of range: enter a number from -100.0 to 600.0."},
      {"expansion A5", cmd::kExtAnalogTool, [](QWidget& t) { return ChannelField(t, "grpAnalog5"); }, "250",
       [](const CLADProgram& p) { return p.m_afSimAnalog[4]; }, "Out of range: enter a number from 0.00 to 9.99."},
      {"expansion A5 current", cmd::kExtAnalogTool, CurrentField, "1000",
       [](const CLADProgram& p) { return p.m_afSimAnalog[4]; }, "Out of range: enter a number from 00.00 to 39.96."},
  };
  program->m_nModelCode = 0x30;  // a model with analog inputs A1..A4
  RunCommand(cmd::kSimulator);
  ASSERT_EQ(program->m_bSimulating, 1);
  for (const LiveFieldCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (!ladder->IsToolWindowVisible(c.tool)) RunCommand(c.tool);
    QWidget& tool = *ladder->Tools().Window(c.tool);
    ASSERT_TRUE(tool.isVisible());
    // The window must be active before the field can take the focus, and the Tab further down only
    // counts as leaving a field that had it.
    tool.activateWindow();
    QApplication::setActiveWindow(&tool);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tool));
    QLineEdit* field = c.field(tool);
    ASSERT_NE(field, nullptr);
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, c.good);
    // Value and text are kept as the program and the field hold them, so the later checks compare
    // with exactly what was accepted.
    const float good = c.input(*program);
    const QString shown = field->text();
    // A zero here would make the later checks meaningless, as an emptied field read as 0 would
    // look like a kept value.
    ASSERT_NE(good, 0.0f) << "the typed value drives the input";

    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    // Looks for digits instead of an empty text, because the field may keep its decimal point when
    // emptied.
    EXPECT_FALSE(field->text().contains(QRegularExpression(QStringLiteral("[0-9]")))) << "emptied";
    EXPECT_EQ(c.input(*program), good);
    EXPECT_EQ(TakeMessages(tool), "") << "no message while typing";

    QTest::keyClick(field, Qt::Key_Tab);  // the user leaves the field
    EXPECT_FALSE(field->hasFocus());
    EXPECT_EQ(c.input(*program), good);
    EXPECT_EQ(field->text(), shown);
    // The exact comparison also proves a single message: a second box would add another line.
    EXPECT_EQ(TakeMessages(tool), std::string(c.message) + '\n');
  }
  // Ending the simulation with a field emptied asks nothing.
  QWidget& temperature = *ladder->Tools().Window(cmd::kAtTool);
  temperature.activateWindow();
  QApplication::setActiveWindow(&temperature);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&temperature));
  QLineEdit* at1 = ChannelField(temperature, "grpAT1");
  at1->setFocus();
  at1->selectAll();
  QTest::keyClick(at1, Qt::Key_Backspace);
  // The focus must still be in the emptied field; had it left, the range message would have come
  // before the simulation ended.
  ASSERT_TRUE(at1->hasFocus());
  RunCommand(cmd::kQuit);
  ASSERT_EQ(program->m_bSimulating, 0);
  EXPECT_FALSE(temperature.isVisible());
  EXPECT_EQ(TakeMessages(temperature), "");
}

// This tool takes its values when Set is clicked, so a refusal must leave the last accepted 250 in
// the program and name the range.
TEST_F(SimToolTypedNumbersTest, testTheHighSpeedInputRefusesAnEmptiedOrTooHighFrequencyAtSet) {
  program->m_nModelCode = 0x30;
  RunCommand(cmd::kSimulator);
  ASSERT_EQ(program->m_bSimulating, 1);
  if (!ladder->IsToolWindowVisible(cmd::kHsInputTool)) RunCommand(cmd::kHsInputTool);
  auto& tool = dynamic_cast<gui::CHSInputToolDlg&>(*ladder->Tools().Window(cmd::kHsInputTool));
  ASSERT_TRUE(tool.isVisible());
  const std::string message = EntryMessages::IntegerRange(0, HsInputToolModel::kMaxValue) + '\n';
  tool.Field(0)->setText(QStringLiteral("250"));
  tool.findChild<QPushButton*>(QStringLiteral("btnSet"))->click();
  ASSERT_EQ(program->m_anSimHsInput[0], 250);
  // With the empty string keyClicks types nothing, so the field stays as Backspace left it; 1001
  // is the entry above the limit.
  for (const char* typed : {"", "1001"}) {
    SCOPED_TRACE(typed);
    tool.Field(0)->selectAll();
    QTest::keyClick(tool.Field(0), Qt::Key_Backspace);
    QTest::keyClicks(tool.Field(0), typed);
    tool.findChild<QPushButton*>(QStringLiteral("btnSet"))->click();
    EXPECT_EQ(program->m_anSimHsInput[0], 250);
    EXPECT_EQ(TakeMessages(tool), message);
  }
  RunCommand(cmd::kQuit);
}

// The delay of rule 1 is emptied in the rule dialog, and then selecting another rule, adding one
// and accepting the dialog are each tried; all must be refused.
TEST_F(SimToolTypedNumbersTest, testARuleWithAnEmptiedDelayStaysInViewNamingTheRange) {
  std::vector<SimRule> rules(2);
  rules[0].delayMs = 40;
  program->m_simRules = rules;
  // Starts false, so the test also fails if the dialog never opens and the handler does not run.
  bool stayed = false;
  // Queued before the command is run, because the dialog is handled while RunCommand is still
  // under way.
  prompts.dialogs.push_back([&](QDialog& dialog) {
    auto& control = dynamic_cast<gui::CSimulateControlDlg&>(dialog);
    QTreeWidgetItem* rule1 = control.m_tree->topLevelItem(0)->child(0);
    QTreeWidgetItem* rule2 = control.m_tree->topLevelItem(0)->child(1);
    EXPECT_EQ(control.m_tree->currentItem(), rule1);
    control.m_page->m_edtDelay->selectAll();
    QTest::keyClick(control.m_page->m_edtDelay, Qt::Key_Backspace);
    const std::string message = EntryMessages::IntegerRange(0, SimRule::kMaxDelayMs);
    for (const auto& leave : std::initializer_list<std::function<void()>>{
             [&] { control.m_tree->setCurrentItem(rule2); }, [&] { control.OnAdd(); }}) {
      // Cleared before each attempt, so the message checked below must come from this attempt and
      // not the one before.
      control.m_lblMessage->clear();
      leave();
      EXPECT_EQ(control.m_tree->currentItem(), rule1);
      EXPECT_EQ(control.m_page->m_grpCondition->title(), "Rule1 Condition");
      EXPECT_EQ(control.m_page->m_edtDelay->text(), "") << "what the user typed stays";
      EXPECT_EQ(control.m_lblMessage->text().toStdString(), message);
    }
    // Still two rules, so the refused Add appended nothing, and rule 1 keeps its 40 ms instead of
    // taking the emptied field as 0.
    EXPECT_EQ(control.Rules().size(), 2u);
    EXPECT_EQ(control.Rules()[0].delayMs, 40);
    control.accept();
    // Read inside the handler, while the dialog is still there: a refused accept leaves it visible
    // and without the Accepted result.
    stayed = control.isVisible() && control.result() != QDialog::Accepted;
    return false;
  });
  RunCommand(cmd::kSimulatorControl);
  EXPECT_TRUE(stayed);
  // The program's rules equal the ones set at the start, so nothing of the refused edit reached
  // them.
  EXPECT_EQ(program->m_simRules, rules);
}

}  // namespace
}  // namespace qm::tests
