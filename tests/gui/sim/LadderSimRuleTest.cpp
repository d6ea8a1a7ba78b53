// A simulation rule of a ladder program, run by the ladder frame's own
// timers: an output that switches on starts the rule's delay, and when it has
// passed the rule's input takes its state, also after the simulator was
// stopped; the open input status tool shows it. Through the main window, the
// ladder frame's simulator and its real input status tool.

#include "../app/LadderStationWindow.h"
#include "../ladder/LadderViewProbe.h"

#include <core/app/ShellCommandIds.h>
#include <core/model/ElementTypes.h>
#include <core/model/LadderCell.h>
#include <core/model/SimRule.h>
#include <gui/sim/CInputStatusToolDlg.h>
#include <gui/sim/CSimToolSet.h>

#include <gui/app/CNewStationDlg.h>
#include <gui/platform/QtTimerHost.h>

#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

class LadderSimRuleTest : public ::testing::Test, public LadderStationWindow {};

TEST_F(LadderSimRuleTest, testARuleSetsItsInputOneDelayAfterItsOutputSwitchesOnEvenAfterTheStop) {
  // I02 drives Q01; when Q01 comes on, I01 goes on 300 ms later.
  PlaceRung(*program, 0, ContactCell('I', 2, false, kConnectorNext), CoilCell(CoilPrefix::Normal, 'Q', 1));
  SimRule rule;
  rule.output1 = 0;
  rule.delayMs = 300;
  rule.input = 0;
  program->m_simRules = {rule};
  RunCommand(cmd::kSimulator);
  ASSERT_EQ(program->m_bSimulating, 1);
  frame->UpdateCommandUi();
  if (!ladder->Tools().IsToolWindowVisible(cmd::kInputStatusTool)) RunCommand(cmd::kInputStatusTool);
  gui::CInputStatusToolDlg& tool = ladder->Tools().InputTool();
  ASSERT_TRUE(tool.isVisible());
  QPushButton* i01 = tool.Button(gui::CInputStatusToolDlg::Row::I, 0);

  QTest::mouseClick(tool.Button(gui::CInputStatusToolDlg::Row::I, 1), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return program->m_elemStates.anQ[0] == 1; }, 3000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return program->m_elemStates.anI[0] == 1; }, 3000));
  EXPECT_EQ(i01->property("state").toInt(), 1) << "the open tool shows the rule's input";

  // Off and on again: the rule fires once more; stopped meanwhile, it still sets its input.
  QTest::mouseClick(i01, Qt::LeftButton);
  QTest::mouseClick(tool.Button(gui::CInputStatusToolDlg::Row::I, 1), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return program->m_elemStates.anQ[0] == 0; }, 3000));
  QTest::mouseClick(tool.Button(gui::CInputStatusToolDlg::Row::I, 1), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return program->m_elemStates.anQ[0] == 1; }, 3000));
  RunCommand(cmd::kSimulator);
  ASSERT_EQ(program->m_bSimulating, 0);
  ASSERT_EQ(program->m_elemStates.anI[0], 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return program->m_elemStates.anI[0] == 1; }, 3000));
}

TEST_F(LadderSimRuleTest, testARuleWaitingWhenItsStationIsLeftActsOnNoOtherStation) {
  // Station 1: I02 drives Q01; when Q01 comes on, X05 goes on a second later.
  // Station 2: its rule 1 would set I03.
  CLADProgram* first = program;
  PlaceRung(*first, 0, ContactCell('I', 2, false, kConnectorNext), CoilCell(CoilPrefix::Normal, 'Q', 1));
  SimRule setX05;
  setX05.delayMs = 1000;
  setX05.input = 12 + 4;
  first->m_simRules = {setX05};
  prompts.dialogs.push_back([](QDialog& dialog) {
    return static_cast<gui::CNewStationDlg&>(dialog).findChild<QComboBox*>(QStringLiteral("cbxModel"))->count() > 0;
  });
  RunCommand(cmd::kNewStation);
  ASSERT_NO_FATAL_FAILURE(Bind());
  CLADProgram* second = program;
  ASSERT_NE(second, first);
  SimRule setI03 = setX05;
  setI03.input = 2;
  second->m_simRules = {setI03};
  ASSERT_TRUE(frame->SelectStation(0));
  ASSERT_NO_FATAL_FAILURE(Bind());
  ASSERT_EQ(program, first);

  auto* timers = ladder->findChild<gui::QtTimerHost*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_NE(timers, nullptr);
  for (const int id : {1, 2}) timers->OverridePeriod(id, 3600 * 1000);
  RunCommand(cmd::kSimulator);
  frame->UpdateCommandUi();
  if (!ladder->Tools().IsToolWindowVisible(cmd::kInputStatusTool)) RunCommand(cmd::kInputStatusTool);
  QTest::mouseClick(ladder->Tools().InputTool().Button(gui::CInputStatusToolDlg::Row::I, 1), Qt::LeftButton);
  ASSERT_NO_FATAL_FAILURE(ScanAndPaint({1}));
  ASSERT_EQ(first->m_elemStates.anQ[0], 1);
  ASSERT_TRUE(timers->IsTimerRunning(1000)) << "the rule waits for its delay";
  RunCommand(cmd::kSimulator);

  // The user goes to the other station before the second has passed.
  ASSERT_TRUE(frame->SelectStation(1));
  ASSERT_NO_FATAL_FAILURE(Bind());
  ASSERT_EQ(program, second);
  (void)timers->TickNow(1000);
  ASSERT_NO_FATAL_FAILURE(ScanAndPaint({}));
  EXPECT_EQ(second->m_elemStates.anI[2], 0) << "station 2's rule never fired";
  EXPECT_EQ(second->m_elemStates.anX[4], 0);
  EXPECT_FALSE(timers->IsTimerRunning(1000));
}

}  // namespace
}  // namespace qm::tests
