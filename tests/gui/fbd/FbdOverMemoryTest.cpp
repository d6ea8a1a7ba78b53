// A program that already needs more than its 6000 bytes (a file or a Read can
// bring one): the blocks that take no memory are still offered, placed and
// pasted; through the main window, the FBD frame's tool bars and the view.

#include "../app/FbdStationWindow.h"

#include <core/app/ShellCommandIds.h>
#include <core/fbd/FbdCommandPolicy.h>
#include <core/fbd/FbdCopyBuffer.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CModelType.h>

#include <support/FbdTestDiagram.h>

#include <QAction>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace qm::tests {
namespace {

class FbdOverMemoryTest : public ::testing::Test, public FbdStationWindow {
protected:
  void SetUp() override {
    FbdCopyBuffer::Instance().copyHasContent = 0;
    CModelType model = TwelveInEightOutModel();
    OpenEmptyFbdStation(model);
    fbdProgram->m_fViewZoom = 1.0f;
    // 499 BL blocks of 12 bytes and a CV of 17: 6005 bytes, below the 500 function blocks.
    for (int i = 0; i < 499; ++i) {
      AddFbdBlock(*fbdProgram, 58, "B" + std::to_string(100 + i), {100 + i % 20 * 80, 600 + i / 20 * 80});
    }
    Add(66, "CV01", {600, 100});
    Add(2, "I01", {100, 100});
    fbdProgram->ResetUndoHistory();
  }
  ~FbdOverMemoryTest() override { FbdCopyBuffer::Instance().copyHasContent = 0; }

  QAction* Tool(int id) {
    frame->UpdateCommandUi();
    return ToolAction(id);
  }
};

TEST_F(FbdOverMemoryTest, testBlocksThatTakeNoMemoryAreStillOfferedPlacedAndPasted) {
  ASSERT_GT(fbdProgram->GetMemoryUse(), CFBDProgram::kMemoryCapacity);
  ASSERT_LT(fbdProgram->CountFunctionBlocks(), 500);
  // The tools of blocks that take memory are off, the I/O, High and Low tools on.
  for (const int id : {32888, fbdcmd::kTimerTool}) EXPECT_FALSE(Tool(id)->isEnabled()) << id;
  for (const int id : {fbdcmd::kInputTool, 32880, 32977, 32978}) EXPECT_TRUE(Tool(id)->isEnabled()) << id;

  const int blocks = fbdProgram->m_Blocks.GetCount();
  for (const auto& [tool, at] : {std::pair{fbdcmd::kInputTool, Point{300, 100}}, {32977, Point{300, 300}}}) {
    Tool(tool)->trigger();
    PressAt(at);
  }
  ASSERT_EQ(fbdProgram->m_Blocks.GetCount(), blocks + 2);
  EXPECT_NE(fbdProgram->BlockNamed("I02"), nullptr);
  EXPECT_EQ(fbdProgram->m_Blocks.At(blocks + 1)->m_nType, 14);

  // A copied input is pasted as well.
  Tool(fbdcmd::kArrow)->trigger();
  fbdView->Controller().ClearSelection();
  fbdView->Controller().SelectBlock(blocks - 1);
  ASSERT_EQ(fbdProgram->m_Blocks.At(blocks - 1)->m_strName, "I01");
  RunCommand(cmd::kCopy);
  RunCommand(cmd::kPaste);
  EXPECT_EQ(fbdProgram->m_Blocks.GetCount(), blocks + 3);
}

}  // namespace
}  // namespace qm::tests
