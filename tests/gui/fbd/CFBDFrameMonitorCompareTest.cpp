// An analog comparator on the diagram of a monitored relay: what it shows as
// its current Ax and Ay while the relay runs, and after the monitor ends;
// through the main frame and the simulated relay.

#include "../app/FbdStationWindow.h"

#include <core/app/ShellCommandIds.h>
#include <core/model/CAnalogCompare.h>
#include <core/model/CFBDProgram.h>

#include <support/FbdTestDiagram.h>
#include <support/RecordingUiHost.h>
#include <support/SimulatedFbdImage.h>
#include <support/SimulatedRelay.h>

#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace qm::tests {
namespace {

class CFBDFrameMonitorCompareTest : public ::testing::Test, public FbdStationWindow {
protected:
  /// I01 -> Q01, and Ai01 into Ax of a band comparator B001 whose Ay has no wire.
  static std::unique_ptr<CFBDProgram> MakeProgram(const std::string& folder) {
    auto program = MakeWritableProgram(folder);
    AddFbdBlock(*program, 3, "Ai01", {40, 200});
    AddFbdComparator(*program, "B001", {240, 200}, {.mode = 0, .number = 1, .ax = 1.25f, .ay = 3.5f, .reference = 0.5f});
    program->ConnectPins(FbdPin(*program, "Ai01", "0", 1), FbdPin(*program, "B001", "2", 0), 1);
    program->RebuildNumberPools();
    return program;
  }
  CAnalogCompare& Compare() { return dynamic_cast<CAnalogCompare&>(*fbdProgram->BlockNamed("B001")); }

  RecordingUiHost host;  // no reading first
  SimulatedRelay relay{PeerKind::kPty};
  SimulatedFbdImage image{relay};
};

TEST_F(CFBDFrameMonitorCompareTest, testTheMonitoredComparatorShowsItsConstantAyAndRestsWhenTheMonitorEnds) {
  OpenFbdProject(&MakeProgram);
  relay.Update([](RelayState& s) {
    s.running = true;
    s.values["A1"] = 800;  // 8.00 V on the first analog input
  });
  LinkTo(relay);
  ASSERT_EQ(fbdProgram->m_bMonitoring, 1);
  const bool applied = QTest::qWaitFor(
      [&] {
        fbd->grab();  // the diagram paints between the cycles
        return Compare().m_fCurAx > 7.99f;
      },
      15000);
  ASSERT_TRUE(applied) << Compare().m_fCurAx;
  EXPECT_FLOAT_EQ(Compare().m_fCurAx, 8.0f) << "from the wire";
  EXPECT_FLOAT_EQ(Compare().m_fCurAy, 3.5f) << "no wire: the relay compares the constant, as the simulator shows";

  RunCommand(cmd::kMonitor);
  fbd->grab();
  ASSERT_EQ(fbdProgram->m_bMonitoring, 0);
  EXPECT_FLOAT_EQ(Compare().m_fCurAx, 0.0f) << "the relay's value is not left on the edited diagram";
  EXPECT_FLOAT_EQ(Compare().m_fCurAy, 0.0f);
  EXPECT_FLOAT_EQ(Compare().m_fPresetAy, 3.5f) << "the constant itself stays";
}

}  // namespace
}  // namespace qm::tests
