/*
 * Places blocks through the editor's placer and compares programs after a save and reload. A test
 * can place a timer with the pump delay settings, reopen the program and expect the same settings
 * in the timer read back.
 */
#include "FbdProgramChecks.h"

#include "TestPaths.h"

#include <core/fbd/FbdBlockPlacer.h>
#include <core/model/FbdBlockTypes.h>
#include <core/platform/Archive.h>

#include <gtest/gtest.h>

namespace qm::tests {

CItemBase& PlaceFbdBlock(CFBDProgram& program, int type, Point at, const std::function<void(CItemBase&)>& dialog) {
  const auto result = FbdBlockPlacer::Place(program, FbdBlockTypes::CreateForEditor(type), at, [&](const CItemBase& b) {
    // The placer passes a const block, so the dialog edits a clone, which is returned as the block
    // to place.
    std::unique_ptr<CItemBase> set = b.Clone();
    dialog(*set);
    return set;
  });
  EXPECT_EQ(result, FbdBlockPlacer::Result::Placed);
  // Relies on the placer putting the new block at the end of the list.
  return *program.m_Blocks.m_aItems.back();
}

void SetUpPumpDelay(CItemBase& timer) {
  auto& t = static_cast<CTimer&>(timer);
  t.m_nTimerNo = 5;
  t.m_fPreset = 12.5f;
  t.m_nTimeBase = 1;
  t.m_strLabel2 = "Pump delay";
}

// The mode is a parameter because SetUpPumpDelay does not set it.
void ExpectPumpDelay(const CTimer& timer, int mode) {
  EXPECT_EQ(timer.m_nMode, mode);
  EXPECT_EQ(timer.m_nTimerNo, 5);
  EXPECT_FLOAT_EQ(timer.m_fPreset, 12.5f);
  EXPECT_EQ(timer.m_nTimeBase, 1);
  EXPECT_EQ(timer.m_strLabel2, "Pump delay");
}

std::vector<std::uint8_t> FbdProgramBytes(CFBDProgram& program) {
  Archive::Writer writer;
  program.SaveToFile(writer);
  return writer.release();
}

std::unique_ptr<CFBDProgram> ReopenFbdProgram(CFBDProgram& program) {
  const std::vector<std::uint8_t> bytes = FbdProgramBytes(program);
  // Reading into a new program ensures that what is found there came from the saved bytes.
  auto read = std::make_unique<CFBDProgram>(ShippedCatalogueDir());
  Archive::Reader reader(bytes);
  read->LoadFromFile(reader);
  return read;
}

}  // namespace qm::tests
