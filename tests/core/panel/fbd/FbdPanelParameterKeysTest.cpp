// The PARAMETER item of the FBD panel walked with its keys: a field chosen,
// its value changed and confirmed, in the simulator's RUN and STOP.

#include <core/model/CFBDProgram.h>
#include <core/model/CTimer.h>

#include <support/FbdPanelScript.h>

#include <gtest/gtest.h>

#include <cmath>

namespace qm::tests {
namespace {

constexpr int kFieldOpen = 2;

TEST(FbdPanelParameterKeysTest, testTheSimulatorsPresetsChangeInRunAndAfterStop) {
  for (const bool running : {true, false}) {
    SCOPED_TRACE(running ? "RUN" : "STOP");
    FbdPanelScript s;
    auto& timer = s.Add<CTimer>("B001");
    timer.m_nTimerNo = 1;
    timer.m_fPreset = 1.5;  // base 0: hundredths, "01.50"
    s.p().m_bSimulating = 1;
    s.p().m_bShowRunValues = running ? 1 : 0;
    s.Press("ESC Down OK");
    ASSERT_EQ(s.p().m_nMenuItem, 2);
    ASSERT_EQ(s.p().m_pPanelBlock, &timer);
    ASSERT_EQ(s.p().m_nCursorCell, 0);
    // Down onto the preset's first digit, SEL opens it, Up on the tens of seconds.
    s.Press("Down");
    EXPECT_EQ(s.p().m_nCursorCell, 36);
    s.Press("SEL");
    EXPECT_EQ(s.p().m_nPanelSubState, kFieldOpen);
    s.Press("Up OK");
    EXPECT_EQ(s.p().m_nPanelSubState, 0);
    EXPECT_NEAR(timer.m_fPreset, 11.5, 1e-6);
    EXPECT_NE(s.Line(2).find("11.50"), std::string::npos) << s.Line(2);
  }
}

}  // namespace
}  // namespace qm::tests
