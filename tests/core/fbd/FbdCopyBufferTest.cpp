// The FBD copy buffer: copy, cut and paste with the resource check.
#include <core/fbd/FbdCopyBuffer.h>
#include <core/model/CCounter.h>
#include <core/model/CDR.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CSplitBlock.h>
#include <core/model/CTimer.h>
#include <core/platform/Archive.h>

#include <support/FbdTestDiagram.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <vector>

namespace qm::tests {
namespace {

using T = CSymbolTable;
using Bytes = std::vector<std::uint8_t>;

// Two equal bodies mean that everything SaveToFile writes is equal. What it does not write goes
// unseen by these comparisons.
Bytes Body(CFBDProgram& p) {
  Archive::Writer w;
  p.SaveToFile(w);
  return w.release();
}

// The names come in list order, so comparing them also checks that pasted blocks are appended
// after the ones already there.
std::vector<std::string> Names(const CFBDProgram& p) {
  std::vector<std::string> names;
  for (const auto& b : p.m_Blocks.m_aItems) names.push_back(b->m_strName);
  return names;
}

// A test fills source, copies from it and pastes into target or a local program. The receiving
// program gets its blocks first and SizePools after them, because the pools are charged for the
// blocks present at that moment.
class FbdCopyBufferTest : public ::testing::Test {
protected:
  /// The target's pools: the family sizes given, everything else 10.
  void SizePools(CFBDProgram& p, std::initializer_list<std::pair<int, int>> sizes) {
    T::Counts counts{};
    counts.fill(10);
    for (const auto& [family, size] : sizes) counts[static_cast<std::size_t>(family)] = size;
    // The new table replaces the old one and forgets every number taken so far. The loop below
    // therefore takes the numbers of the existing blocks again, or a paste could hand out a name
    // already in use.
    p.m_pSymbolTable = std::make_unique<T>(counts);
    for (const auto& b : p.m_Blocks.m_aItems) {
      const int family = CFBDProgram::PoolFamilyOfType(b->m_nType);
      // A negative family marks a type without a pool, which would be no valid index for the
      // table.
      if (family >= 0) p.m_pSymbolTable->Take(family, CFBDProgram::PoolNumberOf(*b));
    }
  }
  void CopyAll(const CFBDProgram& p) {
    // A selection holds positions in the three lists of the program, not names or ids.
    FbdCopyBuffer::Selection all;
    for (int i = 0; i < p.m_Blocks.GetCount(); ++i) all.blocks.push_back(i);
    for (int i = 0; i < p.m_Notes.m_nCount; ++i) all.notes.push_back(i);
    for (int i = 0; i < p.m_Wires.m_nCount; ++i) all.links.push_back(i);
    buffer.Copy(p, all);
  }

  FbdCopyBuffer buffer;
  CFBDProgram source{ShippedCatalogueDir()};
  CFBDProgram target{ShippedCatalogueDir()};
};

TEST_F(FbdCopyBufferTest, testPastedInputsTakeTheFreeNamesOrAreRefusedAltogether) {
  AddFbdBlock(source, 2, "I01", {100, 100});
  AddFbdBlock(source, 2, "I02", {100, 200});
  CopyAll(source);
  struct Case {
    int inputs;
    FbdCopyBuffer::PasteResult result;
    std::vector<std::string> names;
  };
  // clang-format off
  const Case cases[] = {
      {4, FbdCopyBuffer::PasteResult::Pasted,  {"I01", "I02", "I03"}},
      {2, FbdCopyBuffer::PasteResult::Refused, {"I01"}},
  };
  // clang-format on
  for (const Case& c : cases) {
    CFBDProgram into(ShippedCatalogueDir());
    // I01 already uses one input. With a pool of 4, three are free and the pasted pair becomes I02
    // and I03. With a pool of 2, only I02 is free for two blocks, so neither is pasted.
    AddFbdBlock(into, 2, "I01", {300, 100});
    CFBDNote note;
    note.m_strText = "kept out";
    buffer.copyNotes.Append(note);  // a refused paste takes the notes neither
    SizePools(into, {{T::kInputs, c.inputs}});
    // Taken after I01 was added, so its own pins are counted and a difference can only come from
    // the paste.
    const int pins = into.m_Pins.m_nCount;
    EXPECT_EQ(buffer.Paste(into, 0, 0), c.result) << c.inputs;
    EXPECT_EQ(Names(into), c.names) << c.inputs;
    if (c.result == FbdCopyBuffer::PasteResult::Refused) {
      EXPECT_EQ(into.m_Notes.m_nCount, 0);
      EXPECT_EQ(into.m_Pins.m_nCount, pins);
    }
    // The buffer outlives the loop pass. Without this the next case would start with the note of
    // this one as well.
    buffer.copyNotes = CFBDNoteList();
  }
}

// Each row narrows one limit while the other pools keep ten entries. The two timer rows show that
// a timer in mode 6 needs two numbers: it fits a pool of 2 but not a pool of 1.
TEST_F(FbdCopyBufferTest, testEveryPooledFamilyAndLimitIsCheckedBeforeAnyChange) {
  struct Case {
    const char* what;
    int type;
    int mode;
    int family;
    int size;
    int modelCode;
    bool pasted;
  };
  // clang-format off
  const Case cases[] = {
      {"timer mode 6, two free",   20, 6, T::kTimers, 2, 0, true},
      {"timer mode 6, one free",   20, 6, T::kTimers, 1, 0, false},
      {"DR full",                  39, 0, T::kDr,     0, 0, false},
      {"V full",                   33, 0, T::kAnalogInputs, 0, 0, false},
      {"CV full",                  66, 0, T::kCv,     0, 0, false},
      {"MV full",                  65, 0, T::kMv,     0, 0, false},
      {"fast counter",             21, 6, T::kCounters, 4, 0, true},
      {"fast counter, no HS code", 21, 6, T::kCounters, 4, 8, false},
  };
  // clang-format on
  for (const Case& c : cases) {
    CFBDProgram from(ShippedCatalogueDir());
    CItemBase& block = AddFbdBlock(from, c.type, c.type == 33 ? "V01" : c.type == 65 ? "MV01" : "B001", {100, 100});
    // The pointer casts give null for the other block types, so their mode column has no effect.
    if (auto* timer = dynamic_cast<CTimer*>(&block)) timer->m_nMode = c.mode;
    if (auto* counter = dynamic_cast<CCounter*>(&block)) counter->m_nMode = c.mode;
    buffer.Copy(from, {{0}, {}, {}});
    CFBDProgram into(ShippedCatalogueDir());
    SizePools(into, {{c.family, c.size}});
    into.m_nModelCode = c.modelCode;
    // Taken once the pools and the model code are set, so that the comparison after a refusal sees
    // nothing but what Paste did.
    const Bytes before = Body(into);
    const bool pasted = buffer.Paste(into, 0, 0) == FbdCopyBuffer::PasteResult::Pasted;
    EXPECT_EQ(pasted, c.pasted) << c.what;
    if (!pasted) {
      EXPECT_EQ(Body(into), before) << c.what;
    }
  }
  // A third high-speed counter is one too many.
  CFBDProgram from(ShippedCatalogueDir());
  for (const char* name : {"B001", "B002", "B003"}) {
    // The reference form of the cast throws std::bad_cast if type 21 is not a counter, so the test
    // cannot go on with ordinary counters unnoticed.
    dynamic_cast<CCounter&>(AddFbdBlock(from, 21, name, {100, 100})).m_nMode = 6;
  }
  buffer.Copy(from, {{0, 1, 2}, {}, {}});
  CFBDProgram into(ShippedCatalogueDir());
  // An empty list leaves all pools at ten, so it is the number of fast counters that causes the
  // refusal, not a full pool.
  SizePools(into, {});
  EXPECT_EQ(buffer.Paste(into, 0, 0), FbdCopyBuffer::PasteResult::Refused);
}

TEST_F(FbdCopyBufferTest, testTheTallyCountsMuAndBlAsTheProgramDoes) {
  AddFbdBlock(source, 57, "B001", {100, 100});
  AddFbdBlock(source, 58, "B002", {100, 200});
  // The target has no blocks, so the tally has to match what the source program reports for the
  // same two blocks.
  const FbdPasteTally t = FbdCopyBuffer::Tally(target, source.m_Blocks);
  EXPECT_EQ(t.functionBlocks, 2);
  EXPECT_EQ(t.memoryUse, source.GetMemoryUse());
  // The equality above would also hold if both sides were 0.
  EXPECT_GT(t.memoryUse, 0);
}

TEST_F(FbdCopyBufferTest, testRepeatedPastesStepByFiftyAndStayWithinThePages) {
  AddFbdBlock(source, 16, "B001", {100, 100});
  buffer.Copy(source, {{0}, {}, {}});
  SizePools(target, {});
  ASSERT_EQ(buffer.Paste(target, FbdCopyBuffer::kFrameStep, FbdCopyBuffer::kFrameStep),
            FbdCopyBuffer::PasteResult::Pasted);
  ASSERT_EQ(buffer.Paste(target, FbdCopyBuffer::kFrameStep, FbdCopyBuffer::kFrameStep),
            FbdCopyBuffer::PasteResult::Pasted);
  EXPECT_EQ(Names(target), (std::vector<std::string>{"B001", "B002"}));
  EXPECT_EQ(target.m_Blocks.At(0)->m_ptPos, (Point{150, 150}));
  // Paste moves the blocks in the buffer itself, so the offsets add up: 100 + 50 = 150 for the
  // first paste and 150 + 50 = 200 for the second.
  EXPECT_EQ(target.m_Blocks.At(1)->m_ptPos, (Point{200, 200}));
  // The grid covers what was pasted: one page here.
  EXPECT_EQ(target.m_nPageRows, 1);
  EXPECT_EQ(target.m_nPageColumns, 1);
  // Far moves stop at the eighth page and at 0.
  buffer.OffsetCopyBuffer(100000, 100000);
  EXPECT_EQ(buffer.copyBlocks.At(0)->m_ptPos, (Point{8 * g_nPageCellWidth - 64, 8 * g_nPageCellHeight - 64}));
  buffer.OffsetCopyBuffer(-100000, -100000);
  EXPECT_EQ(buffer.copyBlocks.At(0)->m_ptPos, (Point{0, 0}));
  // The clamp above left the block at 0, so three page widths put it at the start of the fourth
  // column and the grid has to grow to 4.
  buffer.OffsetCopyBuffer(3 * g_nPageCellWidth, 0);
  ASSERT_EQ(buffer.Paste(target, 0, 0), FbdCopyBuffer::PasteResult::Pasted);
  EXPECT_EQ(target.m_nPageColumns, 4);
}

TEST_F(FbdCopyBufferTest, testALinkBetweenCopiedBlocksJoinsThePastedOnesAndALooseOneIsLeft) {
  AddFbdBlock(source, 2, "I01", {100, 100});
  AddFbdBlock(source, 16, "B001", {300, 100});
  AddFbdBlock(source, 5, "Q01", {500, 100});
  source.ConnectPins(FbdPin(source, "I01", "0", 1), FbdPin(source, "B001", "1", 0), 1);
  source.ConnectPins(FbdPin(source, "B001", "0", 1), FbdPin(source, "Q01", "1", 0), 1);
  // Q01 stays behind: its link has one end only.
  buffer.Copy(source, {{0, 1}, {}, {0, 1}});
  ASSERT_EQ(buffer.copyPasteLinks, (std::deque<int>{0}));
  // The target holds the same two names, which forces the pasted pair to become I02 and B002. A
  // link still carrying the old names would join the wrong blocks.
  AddFbdBlock(target, 2, "I01", {100, 100});
  AddFbdBlock(target, 16, "B001", {300, 100});
  SizePools(target, {});
  // Links refer to pins by id. The pasted pins need ids above the highest one in use, or the new
  // link could point at a pin of an old block.
  const int topId = target.m_Pins.GetMaxPinId();
  FbdCopyBuffer::Pasted pasted;
  ASSERT_EQ(buffer.Paste(target, 0, 300, &pasted), FbdCopyBuffer::PasteResult::Pasted);
  EXPECT_EQ(Names(target), (std::vector<std::string>{"I01", "B001", "I02", "B002"}));
  // These are positions in the target's list, where the two earlier blocks hold 0 and 1.
  EXPECT_EQ(pasted.blocks, (std::vector<int>{2, 3}));
  ASSERT_EQ(target.m_Wires.m_nCount, 1);
  const CWire& link = target.m_Wires.m_aWires[0];
  EXPECT_EQ(link.m_strSource, "I02");
  EXPECT_EQ(link.m_strTarget, "B002");
  EXPECT_GT(link.m_nSourcePinId, topId);
  // A link is recorded in three places: the wire, the source name in the input pin and the link
  // count of the output pin. All three must follow the new names.
  const CPinRecord& in = FbdPin(target, "B002", "1", 0);
  EXPECT_EQ(in.m_nId, link.m_nTargetPinId);
  EXPECT_EQ(in.m_strSource, "I02");
  EXPECT_EQ(FbdPin(target, "I02", "0", 1).m_nLinkCount, 1);
}

TEST_F(FbdCopyBufferTest, testCutTakesTheGlyphTableAsCopyDoes) {
  AddFbdBlock(source, 10, "H01", {100, 100});
  source.m_aUserGlyphs[3].fill(0x5A);
  buffer.Cut(source, {{0}, {}, {}});
  EXPECT_EQ(buffer.copyGlyphs[3][0], 0x5A);
  // Glyph 4 differs on the two sides, so the values checked after the paste tell which one won.
  // Glyph 3 was not set in the target and is taken from the buffer.
  target.m_aUserGlyphs[4].fill(0x11);  // a glyph in use stays as it is
  buffer.copyGlyphs[4].fill(0x22);
  SizePools(target, {});
  ASSERT_EQ(buffer.Paste(target, 0, 0), FbdCopyBuffer::PasteResult::Pasted);
  EXPECT_EQ(target.m_aUserGlyphs[3][31], 0x5A);
  EXPECT_EQ(target.m_aUserGlyphs[4][0], 0x11);
}

TEST_F(FbdCopyBufferTest, testUndoAfterAPasteGivesTheBodyBeforeAndRedoTheBodyAfter) {
  AddFbdBlock(source, 2, "I01", {100, 100});
  AddFbdBlock(source, 20, "B001", {300, 100});
  source.ConnectPins(FbdPin(source, "I01", "0", 1), FbdPin(source, "B001", "1", 0), 1);
  buffer.Copy(source, {{0, 1}, {}, {0}});
  AddFbdBlock(target, 5, "Q01", {100, 900});
  SizePools(target, {});
  // The history starts from the finished setup, so a single Undo has to take back the whole paste
  // and nothing before it.
  target.ResetUndoHistory();
  const Bytes before = Body(target);
  ASSERT_EQ(buffer.Paste(target, 0, 0), FbdCopyBuffer::PasteResult::Pasted);
  const Bytes after = Body(target);
  // If the paste changed nothing, the undo and redo checks below would pass without proving
  // anything.
  ASSERT_NE(after, before);
  ASSERT_TRUE(target.Undo());
  EXPECT_EQ(Body(target), before);
  ASSERT_TRUE(target.Redo());
  EXPECT_EQ(Body(target), after);
}

TEST_F(FbdCopyBufferTest, testASplitChainIsPastedOnlyWithBothItsEnds) {
  AddFbdBlock(source, 2, "I01", {100, 100});
  AddFbdBlock(source, 5, "Q01", {600, 100});
  source.ConnectPins(FbdPin(source, "I01", "0", 1), FbdPin(source, "Q01", "1", 0), 1);
  CItemBase& first = AddFbdBlock(source, 36, "1001", {300, 100});
  // Each point names the far end of the chain: the first the input pin at Q01, the second the
  // source I01.
  first.m_strLabel2 = "Q01/1";
  CItemBase& second = AddFbdBlock(source, 36, "1002", {400, 100});
  second.m_strLabel2 = "I01";
  dynamic_cast<CSplitBlock&>(second).m_nDirection = 1;
  // The stubs: I01 into the first point, the second point into Q01.
  source.m_Wires = CWireList();
  CWire in;
  in.m_strSource = "I01";
  in.m_strTarget = "1001";
  CWire out;
  out.m_strSource = "1002";
  out.m_strTarget = "Q01";
  source.m_Wires.Append(in);
  source.m_Wires.Append(out);
  buffer.Copy(source, {{0, 1, 2, 3}, {}, {0, 1}});
  EXPECT_EQ(buffer.copyChainPoints, (std::deque<int>{2, 3}));
  EXPECT_EQ(buffer.copyPasteLinks, (std::deque<int>{0, 1}));
  // Without its source block neither point nor stub goes.
  buffer.Copy(source, {{1, 2, 3}, {}, {0, 1}});
  EXPECT_TRUE(buffer.copyChainPoints.empty());
  EXPECT_TRUE(buffer.copyPasteLinks.empty());
}

}  // namespace
}  // namespace qm::tests
