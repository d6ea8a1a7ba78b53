/*
 * Checks two parts of CFBDProgram that work on the same block list: the count of numbers, memory
 * and blocks in use, and the undo history. The tests place blocks and set fields directly, then
 * call RebuildNumberPools or PushUndo, since a plain field change updates neither. Results are
 * read from the symbol table, the totals and the undo stacks, which run in parallel, one for each
 * list or page setting. PushUndo comes after an edit, so the entry at the current position equals
 * the live diagram and Undo restores the one below it.
 */
#include <core/model/CAS.h>
#include <core/model/CCounter.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CTimer.h>
#include <core/platform/AppGlobals.h>
#include <core/platform/Archive.h>
#include <support/FbdTestDiagram.h>
#include <support/FilledFbdProgram.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qm::tests {
namespace {

using T = CSymbolTable;

/// A program of a catalogue model with 12 inputs, 4 analog inputs, 8 outputs
/// and 31 timers and counters.
class CFBDProgramUndoTest : public ::testing::Test {
protected:
  CFBDProgramUndoTest() {
    g_pFontFile = nullptr;
    prog = std::make_unique<CFBDProgram>(ShippedCatalogueDir());
    // The model number goes in before the load, because the load sizes the number pools from it.
    prog->m_nModelNumber = 7;
    prog->LoadModelCatalogue();
  }
  // The cast to a reference throws std::bad_cast when the helper made a block of another class
  // than B. The block belongs to the program, so the reference must not be used once the block
  // list is cleared or an undo has replaced its blocks.
  template <class B>
  B& Add(const std::string& name, int x = 0) {
    return dynamic_cast<B&>(AddFbdBlock(*prog, B::kType, name, {x, 100}));
  }
  CItemBase& AddOperand(int type, const std::string& name) { return AddFbdBlock(*prog, type, name, {0, 0}); }
  const T& Table() const { return *prog->m_pSymbolTable; }
  /// Names of the blocks in list order.
  std::vector<std::string> BlockNames() const {
    std::vector<std::string> names;
    for (const auto& block : prog->m_Blocks.m_aItems) names.push_back(block->m_strName);
    return names;
  }

  std::unique_ptr<CFBDProgram> prog;
};

TEST_F(CFBDProgramUndoTest, testTimerOfMode6TakesTwoNumbers) {
  ASSERT_EQ(Table().Count(T::kTimers), 31);
  auto& pair = Add<CTimer>("B001");
  pair.m_nMode = 6;
  pair.m_nTimerNo = 3;
  pair.m_nTimerNo2 = 4;
  prog->RebuildNumberPools();
  EXPECT_TRUE(Table().IsUsed(T::kTimers, 3));
  EXPECT_TRUE(Table().IsUsed(T::kTimers, 4));
  EXPECT_EQ(Table().FreeCount(T::kTimers), 29);
  EXPECT_EQ(prog->m_nMemoryUse, 12);

  // Without a second number the pair still occupies two places.
  pair.m_nTimerNo2 = 0;
  prog->RebuildNumberPools();
  EXPECT_TRUE(Table().IsUsed(T::kTimers, 3));
  EXPECT_FALSE(Table().IsUsed(T::kTimers, 4));
  // Number 4 is free again but the count stays at 31 - 2 = 29, so FreeCount goes by places taken,
  // not by numbers marked.
  EXPECT_EQ(Table().FreeCount(T::kTimers), 29);

  // Other modes take one.
  pair.m_nMode = 2;
  prog->RebuildNumberPools();
  EXPECT_EQ(Table().FreeCount(T::kTimers), 30);
}

TEST_F(CFBDProgramUndoTest, testRebuildCountsAsTheCapacityMeasuresDo) {
  auto& fast = Add<CCounter>("B001");
  fast.m_nMode = 9;
  fast.m_nCounterNo = 2;
  Add<CCounter>("B002").m_nMode = 7;
  Add<CCounter>("B003").m_nMode = 3;
  AddFbdBlock(*prog, 59, "B004", {0, 0});  // a filter
  AddFbdBlock(*prog, 64, "LG01", {0, 0});  // a log block
  prog->RebuildNumberPools();
  EXPECT_EQ(prog->m_nHighSpeedCounters, 3);  // mode 9 takes both 1 kHz inputs, mode 7 one
  EXPECT_TRUE(Table().IsUsed(T::kCounters, 2));
  // B002 and B003 are given no counter number here, yet each takes a place: 31 - 3 = 28.
  EXPECT_EQ(Table().FreeCount(T::kCounters), 28);
  // Mode 9 costs what the memory measure charges it; filters and logs count.
  EXPECT_EQ(prog->m_nMemoryUse, prog->GetMemoryUse());
  EXPECT_EQ(prog->m_nMemoryUse, 12 + 16 + 14 + 10);  // a new filter is in the filter mode
  EXPECT_EQ(prog->m_nFunctionBlockCount, prog->CountFunctionBlocks());
  EXPECT_EQ(prog->m_nFunctionBlockCount, 5);
}

TEST_F(CFBDProgramUndoTest, testOperandNamesNumberTheirPools) {
  // The digits are hexadecimal: 0A is input 10, and one of 12 inputs taken leaves 11.
  AddOperand(2, "I0A");
  AddOperand(5, "Q08");
  AddOperand(5, "QFF");  // beyond the model's eight outputs
  AddOperand(5, "Qxx");  // no number
  AddOperand(33, "V02");
  AddOperand(4, "HS-I01");
  Add<CAS>("B001").m_nNumber = 300;  // beyond any pool
  prog->RebuildNumberPools();
  EXPECT_TRUE(Table().IsUsed(T::kInputs, 10));
  EXPECT_EQ(Table().FreeCount(T::kInputs), 11);
  EXPECT_TRUE(Table().IsUsed(T::kOutputs, 8));
  // Q08, QFF and Qxx take one place each, so 8 - 3 = 5 are left, though of the three just Q08
  // names a number the pool has.
  EXPECT_EQ(Table().FreeCount(T::kOutputs), 5);  // every output block takes a place
  EXPECT_TRUE(Table().IsUsed(T::kV, 2));
  // V02 marks number 2 in the V pool and leaves the analog input pool alone.
  EXPECT_FALSE(Table().IsUsed(T::kAnalogInputs, 2));
  EXPECT_EQ(Table().FreeCount(T::kFastInputs), Table().Count(T::kFastInputs) - 1);
  EXPECT_EQ(Table().FreeCount(T::kAs), Table().Count(T::kAs) - 1);
}

TEST_F(CFBDProgramUndoTest, testPoolsFollowAModelChange) {
  AddOperand(2, "I0C");
  prog->RebuildNumberPools();
  ASSERT_TRUE(Table().IsUsed(T::kInputs, 12));
  // Reloading the catalogue keeps the pools in step with the blocks.
  prog->LoadModelCatalogue();
  // The test makes no rebuild call after the load, so the load itself has to number the pools
  // again from the blocks.
  EXPECT_TRUE(Table().IsUsed(T::kInputs, 12));
  EXPECT_EQ(Table().FreeCount(T::kInputs), 11);
  prog->m_nModelNumber = 0;  // eight inputs, no analog inputs
  prog->LoadModelCatalogue();
  EXPECT_EQ(Table().Count(T::kInputs), 8);
  EXPECT_EQ(Table().Count(T::kV), 0);
  EXPECT_FALSE(Table().IsUsed(T::kInputs, 12));
  // Number 12 does not exist in a pool of eight, but its block still takes a place: 8 - 1 = 7.
  EXPECT_EQ(Table().FreeCount(T::kInputs), 7);
}

TEST_F(CFBDProgramUndoTest, testThreeEditsTwoUndosAndOneEdit) {
  for (const char* name : {"B001", "B002", "B003"}) {
    Add<CTimer>(name);
    prog->PushUndo();
  }
  // Entry 0 is the empty program from before the first push, so three pushes put the top at 3.
  EXPECT_EQ(prog->m_nBlockUndoTop, 3);
  ASSERT_TRUE(prog->Undo());
  ASSERT_TRUE(prog->Undo());
  EXPECT_EQ(BlockNames(), std::vector<std::string>{"B001"});
  EXPECT_TRUE(prog->CanRedo());

  Add<CCounter>("B004");
  // The position is 1 after two undos. The push writes entry 2 and discards the old entries 2 and
  // 3, which is why nothing is left to redo.
  prog->PushUndo();
  EXPECT_FALSE(prog->CanRedo());
  EXPECT_FALSE(prog->Redo());
  EXPECT_EQ(prog->m_nBlockUndoTop, 2);
  EXPECT_EQ(prog->m_nBlockUndoPos, 2);
  for (const auto* stack : {&prog->m_nPinUndoTop, &prog->m_nNoteUndoTop, &prog->m_nWireUndoTop, &prog->m_nSettingUndoTop})
    EXPECT_EQ(*stack, 2);
  EXPECT_EQ(prog->m_aBlockUndo.size(), 3u);
  EXPECT_EQ(prog->m_aRowsUndo.size(), 3u);
  EXPECT_EQ(BlockNames(), (std::vector<std::string>{"B001", "B004"}));
  ASSERT_TRUE(prog->Undo());
  ASSERT_TRUE(prog->Undo());
  EXPECT_TRUE(BlockNames().empty());
  EXPECT_FALSE(prog->Undo());
}

TEST_F(CFBDProgramUndoTest, testUndoAndRedoRestoreEveryList) {
  AddOperand(2, "I01");
  auto& timer = Add<CTimer>("B001", 200);
  timer.m_nTimerNo = 5;
  prog->ConnectPins(FbdPin(*prog, "I01", "0", 1), FbdPin(*prog, "B001", "1", 0), 1);
  CFBDNote note;
  note.m_strText = "pump";
  prog->m_Notes.Append(note);
  prog->m_nPageRows = 2;
  prog->m_nPageColumns = 3;
  prog->PushUndo();
  const int pins = prog->m_Pins.m_nCount;
  // With no pins or wires at this point, the checks after the undo could pass on empty lists.
  ASSERT_GT(pins, 0);
  ASSERT_EQ(prog->m_Wires.m_nCount, 1);

  // An edit that touches every list.
  prog->m_Blocks.m_aItems.clear();
  prog->m_Pins.Clear();
  prog->m_Wires = CWireList();
  prog->m_Notes = CFBDNoteList();
  prog->m_nPageRows = 1;
  prog->m_nPageColumns = 1;
  prog->PushUndo();

  ASSERT_TRUE(prog->Undo());
  EXPECT_EQ(BlockNames(), (std::vector<std::string>{"I01", "B001"}));
  EXPECT_EQ(dynamic_cast<CTimer&>(*prog->m_Blocks.At(1)).m_nTimerNo, 5);
  // The restored block is a clone: changing it leaves the entry's block as it was.
  dynamic_cast<CTimer&>(*prog->m_Blocks.At(1)).m_nTimerNo = 9;
  // Going forward and back copies the entry again. If the list and the entry shared the block, the
  // 9 would come back instead of the 5.
  ASSERT_TRUE(prog->Redo());
  ASSERT_TRUE(prog->Undo());
  EXPECT_EQ(dynamic_cast<CTimer&>(*prog->m_Blocks.At(1)).m_nTimerNo, 5);
  // Undo numbers the pools by itself, with no rebuild call in the test.
  EXPECT_TRUE(Table().IsUsed(T::kTimers, 5));
  EXPECT_TRUE(Table().IsUsed(T::kInputs, 1));
  EXPECT_EQ(prog->m_Pins.m_nCount, pins);
  EXPECT_GE(prog->m_Pins.FindPin("B001", "1", 0), 0);
  ASSERT_EQ(prog->m_Wires.m_nCount, 1);
  EXPECT_EQ(prog->m_Wires.m_aWires[0].m_strTarget, "B001");
  ASSERT_EQ(prog->m_Notes.m_nCount, 1);
  EXPECT_EQ(prog->m_Notes.m_aNotes[0].m_strText, "pump");
  EXPECT_EQ(prog->m_nPageRows, 2);
  EXPECT_EQ(prog->m_nPageColumns, 3);
  // I01 is an operand and is not counted, which leaves the timer.
  EXPECT_EQ(prog->m_nFunctionBlockCount, 1);

  ASSERT_TRUE(prog->Redo());
  EXPECT_TRUE(BlockNames().empty());
  EXPECT_EQ(prog->m_Pins.m_nCount, 0);
  EXPECT_EQ(prog->m_Wires.m_nCount, 0);
  EXPECT_EQ(prog->m_Notes.m_nCount, 0);
  EXPECT_EQ(prog->m_nPageRows, 1);
  EXPECT_FALSE(Table().IsUsed(T::kTimers, 5));
  EXPECT_EQ(prog->m_nFunctionBlockCount, 0);
}

TEST_F(CFBDProgramUndoTest, testHistoryKeepsItsCapacityAndTellsTheFreeBlocks) {
  std::vector<std::string> told;
  prog->SetCapacityListener([&told](const std::string& text) { told.push_back(text); });
  const int pushes = CFBDProgram::kUndoCapacity + 20;
  for (int i = 0; i < pushes; ++i) {
    // The row count labels each entry, so the entries that survive can be told apart.
    prog->m_nPageRows = i + 1;
    prog->PushUndo();
  }
  EXPECT_EQ(prog->m_aBlockUndo.size(), static_cast<std::size_t>(CFBDProgram::kUndoCapacity));
  EXPECT_EQ(prog->m_aPinUndo.size(), prog->m_aBlockUndo.size());
  EXPECT_EQ(prog->m_aColumnsUndo.size(), prog->m_aBlockUndo.size());
  EXPECT_EQ(prog->m_nBlockUndoPos, CFBDProgram::kUndoCapacity - 1);
  int undone = 0;
  while (prog->Undo()) ++undone;
  EXPECT_EQ(undone, CFBDProgram::kUndoCapacity - 1);
  // The pushes store rows 1 to capacity + 20. With the initial entry that makes capacity + 21
  // entries, so the initial one and rows 1 to 20 fall off and row 21 is the lowest left.
  EXPECT_EQ(prog->m_nPageRows, pushes - CFBDProgram::kUndoCapacity + 1);  // the oldest kept
  // One message came for each push, and the undos above sent none.
  ASSERT_EQ(told.size(), static_cast<std::size_t>(pushes));
  EXPECT_EQ(told.back(), "500");

  Add<CTimer>("B001");
  prog->PushUndo();
  EXPECT_EQ(told.back(), "499");
}

TEST_F(CFBDProgramUndoTest, testResetLeavesOneEntryOfTheCurrentState) {
  Add<CTimer>("B001");
  prog->PushUndo();
  prog->m_nPageRows = 4;
  prog->PushUndo();
  prog->ResetUndoHistory();
  EXPECT_FALSE(prog->CanUndo());
  EXPECT_FALSE(prog->CanRedo());
  EXPECT_EQ(prog->m_aBlockUndo.size(), 1u);
  // The entry left holds the live state, one block and four rows, so an undo cannot go back to a
  // state from before the reset.
  EXPECT_EQ(prog->m_aBlockUndo.front().GetCount(), 1);
  EXPECT_EQ(prog->m_aRowsUndo, std::deque<int>{4});
  EXPECT_EQ(prog->m_nSettingUndoTop, 0);
}

TEST_F(CFBDProgramUndoTest, testStacksOutOfStepRestoreNothing) {
  Add<CTimer>("B001");
  prog->PushUndo();
  prog->m_aWireUndo.clear();
  // Undo has to notice the missing wire entries before it changes a list, or the diagram would be
  // half restored. Blocks and position stay as they were.
  EXPECT_FALSE(prog->Undo());
  EXPECT_EQ(BlockNames(), std::vector<std::string>{"B001"});
  EXPECT_EQ(prog->m_nBlockUndoPos, 1);
}

TEST_F(CFBDProgramUndoTest, testLoadingABodyNumbersThePoolsAndStartsTheHistory) {
  const std::unique_ptr<CFBDProgram> filled = MakeFilledFbdProgram(ShippedCatalogueDir(), true);
  Archive::Writer writer;
  filled->SaveToFile(writer);
  const std::vector<std::uint8_t> bytes = writer.release();
  Archive::Reader reader(bytes);
  auto loaded = std::make_unique<CFBDProgram>(ShippedCatalogueDir());
  ASSERT_TRUE(loaded->LoadFromFile(reader).ok());
  ASSERT_GT(loaded->m_Blocks.GetCount(), 0);
  EXPECT_EQ(loaded->m_nFunctionBlockCount, loaded->CountFunctionBlocks());
  EXPECT_EQ(loaded->m_nMemoryUse, loaded->GetMemoryUse());
  // Summed over the families, so the test does not depend on which pools the filled program uses.
  int taken = 0;
  for (int family = 0; family < T::kFamilyCount; ++family) {
    taken += loaded->m_pSymbolTable->Count(family) - loaded->m_pSymbolTable->FreeCount(family);
  }
  EXPECT_GT(taken, 0);
  // The history starts at the loaded program, not at the empty one it was read into.
  EXPECT_FALSE(loaded->CanUndo());
  ASSERT_EQ(loaded->m_aBlockUndo.size(), 1u);
  EXPECT_EQ(loaded->m_aBlockUndo.front().GetCount(), loaded->m_Blocks.GetCount());
  EXPECT_EQ(loaded->m_aWireUndo.front().m_nCount, loaded->m_Wires.m_nCount);
}

}  // namespace
}  // namespace qm::tests
