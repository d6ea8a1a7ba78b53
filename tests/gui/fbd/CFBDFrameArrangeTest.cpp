#include "../app/FbdStationWindow.h"

#include <core/app/ShellCommandIds.h>
#include <core/fbd/FbdFrameEditCommands.h>
#include <core/fbd/FbdUpload.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CTimer.h>
#include <core/print/FbdPrintPlan.h>
#include <gui/fbd/CFBDFrame.h>
#include <support/FbdTestDiagram.h>
#include <support/RecordingUiHost.h>
#include <support/SimulatedFbdImage.h>
#include <support/SimulatedRelay.h>
#include <support/TransferableFbdProgram.h>

#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace qm::tests {
namespace {

class CFBDFrameArrangeTest : public ::testing::Test, public FbdStationWindow {
protected:
  /// A program of the largest model holding `pairs` timers fed each by a timer
  /// and `marked` blocks feeding a marker each, timers and AND gates in turn,
  /// all on one spot.
  static std::unique_ptr<CFBDProgram> Timers(const std::string& folder, int pairs, int marked) {
    auto p = std::make_unique<CFBDProgram>(folder);
    p->m_nProgramKind = 1;
    UseLargestModel(*p);
    int number = 0;
    // Function blocks are numbered B001 on, as the relay keeps them.
    int timers = 0;
    const auto block = [&](int type) {
      const int n = ++number;
      const std::string name = (n < 10 ? "B00" : "B0") + std::to_string(n);
      const int timerNo = type == CTimer::kType ? ++timers : 0;
      AddFbdBlockSetUp(*p, type, name, {10, 10}, [timerNo](CItemBase& b) {
        if (timerNo > 0) dynamic_cast<CTimer&>(b).m_nTimerNo = timerNo;
      });
      return name;
    };
    const auto timer = [&] { return block(CTimer::kType); };
    for (int i = 1; i <= pairs; ++i) {
      const std::string fed = timer();
      const std::string feeding = timer();
      p->ConnectPins(FbdPin(*p, feeding, "0", 1), FbdPin(*p, fed, "1", 0), 1);
    }
    for (int i = 1; i <= marked; ++i) {
      const std::string name = block(i % 2 == 1 ? CTimer::kType : 24);
      const std::string marker = FbdPrintPlan::OperandBlockName(8, i);
      AddFbdBlock(*p, 8, marker, {10, 10});
      p->ConnectPins(FbdPin(*p, name, "0", 1), FbdPin(*p, marker, "1", 0), 1);
    }
    p->RebuildNumberPools();
    return p;
  }
};

TEST_F(CFBDFrameArrangeTest, testSixtyTimersTooTallForTheirTextRowsAreArrangedWithoutOverlap) {
  RecordingUiHost host;
  OpenFbdProject([](const std::string& folder) { return Timers(folder, 30, 0); });
  ASSERT_NE(FbdOverlappingBlocks(*fbdProgram), "");
  ASSERT_TRUE(fbd->ExecuteCommand(fbdframecmd::kAlignAuto));
  EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(FbdOverlappingBlocks(*fbdProgram), "");
  EXPECT_LE(fbdProgram->m_nPageRows, 8);
  EXPECT_EQ(fbdProgram->m_Wires.m_nCount, 30);
  EXPECT_TRUE(frame->GetDocument()->IsModified());
}

TEST_F(CFBDFrameArrangeTest, testAReadProgramTooBigToArrangeStillLeavesNoBlockOnAnother) {
  RecordingUiHost host;  // questions answer No: no save, no reading first
  SimulatedRelay relay(PeerKind::kPty);
  OpenFbdProject(nullptr);
  LinkTo(relay);
  ASSERT_EQ(fbdProgram->m_bLinked, 1);
  // Sixty blocks each feeding a marker: more than a column of the arrangement takes.
  SimulatedFbdImage image(relay);
  const auto relays = Timers(appDir.path(), 0, 60);
  AnswerWithProgram(image, *relays);
  ASSERT_TRUE(ReadFromRelay());
  ASSERT_TRUE(fbd->ReadCommand().LastOutcome().Ok()) << FbdUpload::Describe(fbd->ReadCommand().LastOutcome());
  int timers = 0;
  for (const auto& block : fbdProgram->m_Blocks.m_aItems) timers += block->m_nType == CTimer::kType ? 1 : 0;
  EXPECT_EQ(timers, 30);
  EXPECT_EQ(fbdProgram->m_Blocks.GetCount(), 120);
  EXPECT_EQ(FbdOverlappingBlocks(*fbdProgram), "");
  EXPECT_LE(fbdProgram->m_nPageRows, 8);
  EXPECT_LE(fbdProgram->m_nPageColumns, 8);
}

}  // namespace
}  // namespace qm::tests
