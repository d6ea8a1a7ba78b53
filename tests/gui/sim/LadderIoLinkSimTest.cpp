// I/O-link elements of a simulated ladder program, with their records as the
// instruction editor and a new program leave them (the first point's number a
// plain number, not a digit character): a sending element publishes its
// points into its station's link bits and a receiving one copies link bits
// into its points. Through the main window, the ladder frame's simulator, its
// input status tool and its I/O link tool, painted between the clicks.

#include "../app/LadderStationWindow.h"
#include "../ladder/LadderViewProbe.h"

#include <core/app/ShellCommandIds.h>
#include <core/model/ElementTypes.h>
#include <core/model/LadderCell.h>
#include <gui/sim/CIOLinkToolDlg.h>
#include <gui/sim/CInputStatusToolDlg.h>
#include <gui/sim/CSimToolSet.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

class LadderIoLinkSimTest : public ::testing::Test, public LadderStationWindow {
};

TEST_F(LadderIoLinkSimTest, testLinkElementsSendAndReceiveThePointsTheEditorStores) {
  program->m_nModelCode = 0x30;  // a model with I/O links
  program->m_nStationNo = 3;     // sends into W25..W32
  // Line 1: I01 drives L01, left as a new program has it: send one point from I01.
  PlaceRung(*program, 0, ContactCell('I', 1, false, kConnectorNext), CoilCell(CoilPrefix::Normal, 'L', 1));
  // Line 2: M7F (never set, normally closed) drives L02: receive four points into M01..M04 from W41.
  PlaceRung(*program, 1, ContactCell('M', 0x7F, true, kConnectorNext), CoilCell(CoilPrefix::Normal, 'L', 2));
  const auto l2 = program->m_linkParams.Record(2);
  l2[1] = 0x42;  // four points, receiving
  l2[2] = 'M';
  l2[3] = 1;     // the first point, M01
  l2[4] = 0x41;  // from W41 (BCD)

  RunCommand(cmd::kSimulator);
  ASSERT_EQ(program->m_bSimulating, 1);
  for (const int tool : {cmd::kInputStatusTool, cmd::kIoLinkTool}) {
    if (!ladder->Tools().IsToolWindowVisible(tool)) RunCommand(tool);
  }
  gui::CInputStatusToolDlg& inputs = ladder->Tools().InputTool();
  gui::CIOLinkToolDlg& links = ladder->Tools().IoLinkTool();
  ASSERT_TRUE(inputs.isVisible());
  ASSERT_TRUE(links.isVisible());

  QTest::mouseClick(inputs.Button(gui::CInputStatusToolDlg::Row::I, 0), Qt::LeftButton);
  ASSERT_EQ(program->m_elemStates.anI[0], 1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return links.BitButton(24)->text() == QStringLiteral("1"); }, 3000))
      << "W25 shows I01 sent by station 3";
  links.grab();
  EXPECT_EQ(links.BitButton(0)->text(), QStringLiteral("0"));

  QTest::mouseClick(links.BitButton(41), Qt::LeftButton);  // W42
  links.grab();
  EXPECT_EQ(links.BitButton(41)->text(), QStringLiteral("1"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return program->m_elemStates.anM[1] == 1; }, 3000)) << "M02 takes W42";
  inputs.grab();
  EXPECT_EQ(inputs.Button(gui::CInputStatusToolDlg::Row::M, 2)->property("state").toInt(), 1);
  EXPECT_EQ(program->m_elemStates.anM[0], 0);
  EXPECT_EQ(program->m_elemStates.anM[2], 0);
}

TEST_F(LadderIoLinkSimTest, testNMarkersTheEditorOffersAreSentAndReceived) {
  program->m_nModelCode = 0x30;
  program->m_nStationNo = 1;  // sends into W09..W16
  // Both driven by M7F, never set, normally closed. The records as the link
  // page writes them: count and direction, letter, first number, first link bit (BCD).
  PlaceRung(*program, 0, ContactCell('M', 0x7F, true, kConnectorNext), CoilCell(CoilPrefix::Normal, 'L', 1));
  PlaceRung(*program, 1, ContactCell('M', 0x7F, true, kConnectorNext), CoilCell(CoilPrefix::Normal, 'L', 2));
  const std::uint8_t sendN10[] = {0x21, 'N', 0x10, 0x09};     // N10, N11 into W09, W10
  const std::uint8_t receiveN20[] = {0x22, 'N', 0x20, 0x09};  // W09, W10 into N20, N21
  std::copy(std::begin(sendN10), std::end(sendN10), program->m_linkParams.Record(1).begin() + 1);
  std::copy(std::begin(receiveN20), std::end(receiveN20), program->m_linkParams.Record(2).begin() + 1);

  RunCommand(cmd::kSimulator);
  ASSERT_EQ(program->m_bSimulating, 1);
  for (const int tool : {cmd::kInputStatusTool, cmd::kIoLinkTool}) {
    frame->UpdateCommandUi();
    if (!ladder->Tools().IsToolWindowVisible(tool)) RunCommand(tool);
  }
  gui::CInputStatusToolDlg& inputs = ladder->Tools().InputTool();
  gui::CIOLinkToolDlg& links = ladder->Tools().IoLinkTool();
  ASSERT_TRUE(inputs.isVisible());
  ASSERT_TRUE(links.isVisible());
  auto* nGroups = inputs.findChild<QComboBox*>(QStringLiteral("cbxN"));
  ASSERT_NE(nGroups, nullptr);
  nGroups->setCurrentIndex(1);  // N1x
  ASSERT_NO_FATAL_FAILURE(ScanAndPaint());

  QTest::mouseClick(inputs.Button(gui::CInputStatusToolDlg::Row::N, 0), Qt::LeftButton);  // N10
  ASSERT_EQ(program->m_elemStates.anN[0x10 - 1], 1);
  ASSERT_NO_FATAL_FAILURE(ScanAndPaint());
  EXPECT_EQ(links.BitButton(8)->text(), QStringLiteral("1")) << "W09 shows N10";
  EXPECT_EQ(links.BitButton(9)->text(), QStringLiteral("0")) << "W10 shows N11";
  EXPECT_EQ(program->m_elemStates.anN[0x20 - 1], 1) << "N20 takes W09 on the line after";
  EXPECT_EQ(program->m_elemStates.anN[0x21 - 1], 0);
  nGroups->setCurrentIndex(2);  // N2x
  ASSERT_NO_FATAL_FAILURE(ScanAndPaint());
  EXPECT_EQ(inputs.Button(gui::CInputStatusToolDlg::Row::N, 0)->property("state").toInt(), 1) << "N20 shown";
  RunCommand(cmd::kSimulator);
}

}  // namespace
}  // namespace qm::tests
