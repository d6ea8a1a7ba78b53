/*
 * Checks the state of a freshly constructed program and the count of function blocks against its
 * capacity. Blocks are put straight into the block list without names or pins, which is enough
 * because counting looks at their types. CountFunctionBlocks returns the number and leaves the
 * stored m_nFunctionBlockCount to its caller.
 */
#include <core/model/CAQ.h>
#include <core/model/CAnd.h>
#include <core/model/CCV.h>
#include <core/model/CDR.h>
#include <core/model/CDif.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CInput.h>
#include <core/model/CLG.h>
#include <core/model/CMV.h>
#include <core/model/CPulse.h>
#include <core/platform/AppGlobals.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace qm::tests {
namespace {

class CFBDProgramTest : public ::testing::Test {
protected:
  CFBDProgramTest() {
    g_pFontFile = nullptr;
    prog = std::make_unique<CFBDProgram>(ShippedCatalogueDir());
  }
  std::unique_ptr<CFBDProgram> prog;
};

// These values are what the rest of the program starts from, such as -1 for no simulated block and
// a gain of 10 with offset 0 on each analog channel.
TEST_F(CFBDProgramTest, testNewProgramDefaults) {
  EXPECT_EQ(prog->m_nProgramKind, 1);
  EXPECT_EQ(prog->m_bMonitoring.load(), 0);
  EXPECT_EQ(prog->m_bSimulating, 0);
  EXPECT_EQ(prog->m_nPageRows, 1);
  EXPECT_EQ(prog->m_nPageColumns, 1);
  EXPECT_FLOAT_EQ(prog->m_fViewZoom, 0.8f);
  EXPECT_TRUE(std::all_of(prog->m_anAnalogGain.begin(), prog->m_anAnalogGain.end(),
                          [](int g) { return g == 10; }));
  EXPECT_TRUE(std::all_of(prog->m_anAnalogOffset.begin(), prog->m_anAnalogOffset.end(),
                          [](int o) { return o == 0; }));
  EXPECT_EQ(prog->m_Blocks.GetCount(), 0);
  EXPECT_EQ(prog->m_bDiagramMode, 1);
  EXPECT_EQ(prog->m_anPanelRegisters[4], -1);
  EXPECT_EQ(prog->m_anPanelRegisters[5], 1);
  EXPECT_EQ(prog->m_anPanelRegisters[11], 8);
  EXPECT_EQ(prog->m_nTransferStep, 1);
  EXPECT_EQ(prog->m_nSimBlock, -1);
  EXPECT_EQ(prog->m_nErrorMessage, 0);
  // One undo snapshot of the blocks and of the page grid.
  ASSERT_EQ(prog->m_aBlockUndo.size(), 1u);
  // The snapshot of the empty diagram exists before the first edit, so that edit can be undone.
  // Blocks, rows and columns have separate histories that start with one entry each, and top and
  // position are indexes, hence 0.
  EXPECT_EQ(prog->m_aBlockUndo.front().GetCount(), 0);
  EXPECT_EQ(prog->m_aRowsUndo, std::deque<int>{1});
  EXPECT_EQ(prog->m_aColumnsUndo, std::deque<int>{1});
  EXPECT_EQ(prog->m_nBlockUndoTop, 0);
  EXPECT_EQ(prog->m_nBlockUndoPos, 0);
  for (const UserGlyph& glyph : prog->m_aUserGlyphs)
    EXPECT_TRUE(std::all_of(glyph.begin(), glyph.end(), [](auto b) { return b == 0; }));
}

// Of the nine blocks added, five count: CAnd, CPulse, CDR, CLG and CMV.
TEST_F(CFBDProgramTest, testCountFunctionBlocksCountsFunctionTypesOnly) {
  prog->m_Blocks.Add(std::make_unique<CInput>());
  prog->m_Blocks.Add(std::make_unique<CAQ>());
  EXPECT_EQ(prog->CountFunctionBlocks(), 0);  // operands only
  prog->m_Blocks.Add(std::make_unique<CAnd>());
  prog->m_Blocks.Add(std::make_unique<CPulse>());
  prog->m_Blocks.Add(std::make_unique<CDR>());
  prog->m_Blocks.Add(std::make_unique<CLG>());
  prog->m_Blocks.Add(std::make_unique<CMV>());
  prog->m_Blocks.Add(std::make_unique<CCV>());  // counted apart, by its own pool
  prog->m_Blocks.Add(std::make_unique<CDif>());  // edge blocks do not count
  EXPECT_EQ(prog->CountFunctionBlocks(), 5);
  EXPECT_EQ(prog->m_nFunctionBlockCount, 0);  // the caller keeps the count
}

// Scans the codes 0 to 70 instead of testing only the expected ones, so a type that wrongly starts
// to count fails as well. Type 66 is absent because CCV has its own pool.
TEST_F(CFBDProgramTest, testFunctionBlockTypes) {
  std::vector<int> counted;
  for (int type = 0; type <= 70; ++type)
    if (CFBDProgram::IsFunctionBlockType(type)) counted.push_back(type);
  const std::vector<int> expected{16, 17, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 39,
                                  50, 51, 52, 53, 54, 57, 58, 59, 64, 65};
  EXPECT_EQ(counted, expected);
}

// A full program has to leave exactly 0 free, with the count neither capped below the capacity nor
// running past it.
TEST_F(CFBDProgramTest, testCapacityOfFullProgramIsZero) {
  for (int i = 0; i < CFBDProgram::kFunctionBlockCapacity; ++i)
    prog->m_Blocks.Add(std::make_unique<CAnd>());
  EXPECT_EQ(CFBDProgram::kFunctionBlockCapacity - prog->CountFunctionBlocks(), 0);
}

}  // namespace
}  // namespace qm::tests
