// FBD mouse editing at 500 gates, 3 inputs each fed by the gates before: a hover
// (the block and pin under the pointer), one drag step of 50 selected blocks
// with their links reshaped, one drag step of a link's segment, and placing a
// block with its undo entry.
#include <core/fbd/FbdEditController.h>
#include <core/fbd/FbdEditHost.h>
#include <core/model/CFBDProgram.h>
#include <support/FbdTestDiagram.h>

#include <support/TestPaths.h>
#include "Numbered.h"

#include <benchmark/benchmark.h>


namespace qm {
namespace {

constexpr int kBlocks = 500;

// Index 0 is B001 and index 499 is B500.
std::string Name(int i) { return Numbered("B%03d", i + 1); }

// Adds all blocks before wiring, since pins are looked up by block name. The 500 blocks fill 20
// columns of 25, with origins from (40, 40) to (5360, 4840).
std::unique_ptr<CFBDProgram> Program() {
  auto program = std::make_unique<CFBDProgram>(qm::tests::ShippedCatalogueDir());
  program->LoadModelCatalogue();
  program->m_nPageRows = 8;
  program->m_nPageColumns = 8;
  for (int i = 0; i < kBlocks; ++i) {
    tests::AddFbdBlock(*program, 28, Name(i), {40 + (i / 25) * 280, 40 + (i % 25) * 200});
  }
  // Starts at 3 so that every block wired has three predecessors; the first three blocks stay
  // unfed. That makes 497 x 3 = 1,491 connections.
  for (int i = 3; i < kBlocks; ++i) {
    for (int k = 1; k <= 3; ++k) {
      program->ConnectPins(tests::FbdPin(*program, Name(i - k), "0", 1),
                           tests::FbdPin(*program, Name(i), std::to_string(k), 0), 1);
    }
  }
  program->RebuildNumberPools();
  program->ResetUndoHistory();
  return program;
}

// Every event uses the same view, with the 8 by 8 pages set in Program, so only the point and the
// button differ between calls.
FbdPointer At(Point p, bool left) { return {p, FbdViewGeometry(1.0f, 8, 8, {1200, 800}, {0, 0}), left}; }

void BM_HitTestAndHover(benchmark::State& state) {
  auto program = Program();
  FbdEditHost host;
  FbdEditController edit([&program] { return program.get(); }, host);
  int i = 0;
  for (auto _ : state) {
    // A point 30 in from a block's origin: round 27 takes column 7, row 2, at (2030, 470). Column
    // and row advance together, so the points repeat after 100 rounds.
    const Point p{40 + (i % 20) * 280 + 30, 40 + (i % 25) * 200 + 30};
    benchmark::DoNotOptimize(edit.OnMouseMove(At(p, false)));
    ++i;
  }
}
BENCHMARK(BM_HitTestAndHover)->Unit(benchmark::kMicrosecond);

void BM_DragStepOf50Blocks(benchmark::State& state) {
  auto program = Program();
  FbdEditHost host;
  FbdEditController edit([&program] { return program.get(); }, host);
  // Every tenth block, 0 to 490. Block 0 must be among them, because the press at (70, 70) lands
  // on it to drag the selection.
  for (int i = 0; i < 50; ++i) edit.SelectBlock(i * 10);
  edit.OnLButtonDown(At({70, 70}, true));
  int step = 0;
  for (auto _ : state) {
    // Swings between x 70 and 71, so each step after the first is a real move and the blocks never
    // drift away, however many iterations run.
    edit.OnMouseMove(At({70 + step % 2, 70}, true));
    ++step;
  }
}
BENCHMARK(BM_DragStepOf50Blocks)->Unit(benchmark::kMicrosecond);

void BM_SegmentDragStep(benchmark::State& state) {
  auto program = Program();
  FbdEditHost host;
  FbdEditController edit([&program] { return program.get(); }, host);
  // The middle lane of a link that turns twice.
  int link = 0;
  while (link < program->m_Wires.m_nCount) {
    const auto& p = program->m_Wires.m_aWires[static_cast<std::size_t>(link)].m_aPath;
    // The path (0,0), (50,0), (50,80), (100,80) qualifies: its second and third points share an x
    // and differ in y.
    if (p.size() >= 4 && p[1].x == p[2].x && p[1].y != p[2].y) break;
    ++link;
  }
  if (link == program->m_Wires.m_nCount) {
    state.SkipWithError("no link with a vertical middle lane");
    return;
  }
  const auto& p = program->m_Wires.m_aWires[static_cast<std::size_t>(link)].m_aPath;
  // Halfway down the lane, clear of its corners: (50, 40) for a lane from (50,0) to (50,80). The
  // point is a copy, so the loop does not depend on the path that the drag reshapes.
  const Point press{p[1].x, (p[1].y + p[2].y) / 2};
  edit.OnLButtonDown(At(press, true));
  // Without a grabbed segment the loop would time plain pointer moves.
  if (edit.m_bLinkSegmentDrag == 0) {
    state.SkipWithError("the press grabbed no segment");
    return;
  }
  int step = 0;
  for (auto _ : state) {
    // Only x changes, since a vertical lane is dragged sideways.
    benchmark::DoNotOptimize(edit.OnMouseMove(At({press.x + step % 2, press.y}, true)));
    ++step;
  }
}
BENCHMARK(BM_SegmentDragStep)->Unit(benchmark::kMicrosecond);

void BM_PlaceABlockWithItsUndoEntry(benchmark::State& state) {
  auto program = Program();
  FbdEditHost host;
  FbdEditController edit([&program] { return program.get(); }, host);
  for (auto _ : state) {
    edit.OnBlockTool(2);
    // The point lies below the last row of blocks, whose origins are at y 4840.
    edit.OnMouseMove(At({5000, 5000}, false));
    edit.OnLButtonDown(At({5000, 5000}, false));
    state.PauseTiming();
    // Also takes the placed block out, so the program does not grow from round to round.
    program->Undo();  // the input's number back for the next round
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PlaceABlockWithItsUndoEntry)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qm
