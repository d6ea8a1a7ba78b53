// A monitored relay whose block replies are typed by hand from the reply
// layouts: the timer's four digits at 11 to 14 and the counter's six at 10 to
// 15 reach the diagram's blocks and the HMI page on the station window's
// device panel, scaled by the timer's time base.

#include "../app/FbdStationWindow.h"
#include "../../core/panel/LcdText.h"

#include <core/fbd/FbdDevicePanel.h>
#include <core/model/CCounter.h>
#include <core/model/CHMI.h>
#include <core/model/CTimer.h>

#include <support/FbdTestDiagram.h>
#include <support/RecordingUiHost.h>
#include <support/SimulatedFbdImage.h>
#include <support/SimulatedRelay.h>

#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

namespace qm::tests {
namespace {

class CFBDFrameTypedMonitorTest : public ::testing::Test, public FbdStationWindow {
protected:
  /// I01 -> Q01; I01 feeds timer T01 (B001, hundredths) and counter C02 (B002);
  /// page H01 shows T01's and C02's current-value lines and a T01 field.
  static std::unique_ptr<CFBDProgram> MakeProgram(const std::string& folder) {
    auto program = MakeWritableProgram(folder);
    AddFbdTimer(*program, "B001", {240, 200}, {.mode = 0, .number = 1, .timeBase = 0, .preset = 50.0f});
    AddFbdCounter(*program, "B002", {240, 320}, {.mode = 0, .number = 2, .preset = 9000});
    program->ConnectPins(FbdPin(*program, "I01", "0", 1), FbdPin(*program, "B001", "1", 0), 1);
    program->ConnectPins(FbdPin(*program, "I01", "0", 1), FbdPin(*program, "B002", "1", 0), 1);
    auto& page = static_cast<CHMI&>(AddFbdBlock(*program, CHMI::kType, "H01", {440, 100}));
    const std::string text = std::string("Tank level      ") + "\xF1" "T01 1" + std::string(10, ' ') + "\xF1" "C02 1" +
                             std::string(10, ' ') + "\xF2" "T01#" + std::string(11, ' ');
    std::copy(text.begin(), text.end(), page.m_szText.begin());
    program->RebuildNumberPools();
    return program;
  }

  RecordingUiHost host;  // no reading first
  SimulatedRelay relay{PeerKind::kPty};
  SimulatedFbdImage image{relay};
};

TEST_F(CFBDFrameTypedMonitorTest, testTypedBlockRepliesShowOnTheDiagramAndTheHmiPage) {
  OpenFbdProject(&MakeProgram);
  // Letters and data from reply position 5: "BRT01", '0', the value's four
  // digits; "BRC02" and six digits (the 19-byte form).
  relay.SetCommand("BRT", [](const RelayRequest&, RelayState&) { return RelayAnswer::Data("BRT01" "0" "1234"); });
  relay.SetCommand("BRC", [](const RelayRequest&, RelayState&) { return RelayAnswer::Data("BRC02" "001500"); });
  relay.Update([](RelayState& s) { s.running = true; });
  LinkTo(relay);
  ASSERT_EQ(fbdProgram->m_bMonitoring, 1);

  FbdPanel& panel = ShowFbdPanelMaximized();
  fbdProgram->m_bHmiEditMode = 1;
  fbdProgram->m_nHmiPage = 1;

  auto& timer = dynamic_cast<CTimer&>(*fbdProgram->BlockNamed("B001"));
  auto& counter = dynamic_cast<CCounter&>(*fbdProgram->BlockNamed("B002"));
  const bool shown = QTest::qWaitFor(
      [&] {
        fbd->grab();  // the window paints between the cycles
        return LcdLines(panel.m_lcdCells)[1] == " T01=12.34Sec   " && LcdLines(panel.m_lcdCells)[2].substr(0, 11) == " C02=001500";
      },
      15000);
  const std::array<std::string, 4> lines = LcdLines(panel.m_lcdCells);
  EXPECT_TRUE(shown) << lines[0] << "|" << lines[1] << "|" << lines[2] << "|" << lines[3];
  EXPECT_EQ(lines[3].substr(0, 5), "12.34");
  EXPECT_FLOAT_EQ(timer.m_fCurValue, 12.34f);
  EXPECT_EQ(counter.m_nCurValue, 1500);

  fbdProgram->m_nPanelMode = 0;
  fbd->ShowDevicePanel(false);
}

}  // namespace
}  // namespace qm::tests
