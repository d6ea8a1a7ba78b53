// Wires left without the pins that agree with them go at every save (of the
// project or of the program file) and at
// every start and stop of the simulator, in diagram mode as in panel mode;
// through the main window and the FBD frame.

#include "../app/FbdStationWindow.h"

#include <core/app/CQM3Doc.h>
#include <core/app/FbdProgramFile.h>
#include <core/app/ShellCommandIds.h>
#include <core/model/CFBDProgram.h>

#include <support/FbdTestDiagram.h>

#include <gtest/gtest.h>

#include <functional>

namespace qm::tests {
namespace {

class FbdStaleWiresTest : public ::testing::Test, public FbdStationWindow {
protected:
  void SetUp() override {
    OpenEmptyFbdStation(AnalogTestModel());
    Add(2, "I01", {100, 100});
    Add(5, "Q01", {300, 100});
  }
  /// I01 wired to Q01, then Q01's input forgets its source: the wire is stale.
  void StaleWire() {
    Wire("I01", "Q01", "1");
    CPinRecord& input = FbdPin(*fbdProgram, "Q01", "1", 0);
    input.m_strSource.clear();
    input.m_bConnected = 0;
    ASSERT_EQ(fbdProgram->m_Wires.m_nCount, 1);
  }
  int Wires() const { return fbdProgram->m_Wires.m_nCount; }
};

TEST_F(FbdStaleWiresTest, testSaveAndEverySwitchOfTheSimulatorDropAStaleWire) {
  ASSERT_EQ(fbdProgram->m_nPanelMode, 0);
  StaleWire();
  frame->SaveProjectFile();
  EXPECT_EQ(Wires(), 0) << "save";
  CQM3Doc saved(appDir.path());
  ASSERT_TRUE(saved.LoadProject(appDir.file("fbd.kxp")).bOk);
  const auto* stored = dynamic_cast<const CFBDProgram*>(saved.m_Programs.at(0).pProgram.get());
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->m_Wires.m_nCount, 0);

  StaleWire();
  prompts.paths.push_back(QString::fromStdString(appDir.file("out.vrf")));
  RunCommand(cmd::kExportProgram);
  EXPECT_EQ(Wires(), 0) << "export";
  CFBDProgram exported(appDir.path());
  ASSERT_TRUE(FbdProgramFile::Load(appDir.file("out.vrf"), exported).bOk);
  EXPECT_EQ(exported.m_Wires.m_nCount, 0);

  StaleWire();
  RunCommand(cmd::kSimulator);
  ASSERT_EQ(fbdProgram->m_bSimulating, 1);
  EXPECT_EQ(Wires(), 0) << "start";
  StaleWire();
  RunCommand(cmd::kSimulator);
  ASSERT_EQ(fbdProgram->m_bSimulating, 0);
  EXPECT_EQ(Wires(), 0) << "stop";
}

}  // namespace
}  // namespace qm::tests
