// One edit of a full ladder program through the edit controller, with all the
// bookkeeping every edit ends with: the tool applied, the undo snapshot, the
// usage recount, the HMI purge and the relayout. The program holds 1,500
// display rows (600 or 400 program lines, every one used, comment rows between).

#include "LadderBenchProgram.h"

#include <core/ladder/LadderCommands.h>
#include <core/ladder/LadderEditController.h>
#include <core/ladder/LadderElementEditor.h>

#include <benchmark/benchmark.h>

namespace {

using namespace qm;

/// The contact editor's OK with the preset it was given.
class AcceptingEditor final : public LadderElementEditor {
public:
  bool EditContact(CLADProgram&, ContactEditRequest&) override { return true; }
};

struct EditBench {
  explicit EditBench(bool fiveContact)
    : setup(bench::MakeLadderBenchSetup(fiveContact)),
      host(setup->extras),
      controller([this] { return setup->program.get(); }, setup->view, host) {
    controller.SetElementEditor(&editor);
  }
  /// The point of a display column in the row of program line 300.
  Point At(int column) const {
    const int x0 = LadderGeometry::ForProgram(*setup->program, setup->view.m_rcView).originX();
    int row = 0;
    for (int line = -1; line < 300; ++row) {
      if (setup->program->m_rowKind[static_cast<std::size_t>(row)] == kRowProgram) ++line;
    }
    return {x0 + 62 * column - 10, 62 * (row - 1) + 30};
  }

  std::unique_ptr<bench::LadderBenchSetup> setup;
  bench::BenchEditHost host;
  AcceptingEditor editor;
  LadderEditController controller;
};

/// A vertical link added or taken away (every iteration one edit).
void BM_EditVerticalLink(benchmark::State& state) {
  EditBench b(state.range(0) != 0);
  b.controller.ArmTool(LadderTool::VLink);
  const Point link = b.At(3);
  for (auto _ : state) {
    b.controller.ApplyToolAtPoint(link);
    benchmark::DoNotOptimize(b.setup->program->m_undoSlot);
  }
}
BENCHMARK(BM_EditVerticalLink)->Arg(0)->Arg(1)->ArgName("five")->Unit(benchmark::kMicrosecond);

/// A contact placed through the contact editor (its note written too).
void BM_EditPlaceContact(benchmark::State& state) {
  EditBench b(state.range(0) != 0);
  b.controller.ArmTool(ElemType::X);
  const Point cell = b.At(2);
  for (auto _ : state) {
    b.controller.ApplyToolAtPoint(cell);
    benchmark::DoNotOptimize(b.setup->program->m_freeCells);
  }
}
BENCHMARK(BM_EditPlaceContact)->Arg(0)->Arg(1)->ArgName("five")->Unit(benchmark::kMicrosecond);

/// A horizontal line placed, then the cell cleared with the delete tool: two edits.
void BM_EditLineAndDelete(benchmark::State& state) {
  EditBench b(false);
  const Point cell = b.At(2);
  for (auto _ : state) {
    b.controller.ArmTool(LadderTool::HLine);
    b.controller.ApplyToolAtPoint(cell);
    b.controller.ArmTool(LadderTool::Delete);
    b.controller.ApplyToolAtPoint(cell);
    benchmark::DoNotOptimize(b.setup->program->m_freeCells);
  }
}
BENCHMARK(BM_EditLineAndDelete)->Unit(benchmark::kMicrosecond);

/// Three rows cut and pasted back: two edits that move every line after them.
void BM_EditCutAndPaste(benchmark::State& state) {
  EditBench b(false);
  LadderViewState& view = b.setup->view;
  for (auto _ : state) {
    view.m_bMarkStartSet = view.m_bMarkEndSet = 1;
    view.m_nMarkStart = 400;
    view.m_nMarkEnd = 402;
    view.SetSingleMark({0, 400});
    b.controller.OnCut();
    b.controller.OnPaste();
    benchmark::DoNotOptimize(b.setup->program->m_rowsInUse);
  }
}
BENCHMARK(BM_EditCutAndPaste)->Unit(benchmark::kMicrosecond);

}  // namespace
