// Find all over a full ladder program: 600 program lines, every cell filled,
// comment rows between them, through the find window's model.

#include "LadderBenchProgram.h"

#include <core/ladder/LadderEditController.h>
#include <core/tools/LadderFindModel.h>

#include <benchmark/benchmark.h>

namespace {

using namespace qm;

// Measures how long the find model takes to collect every match of an operand or a symbol text.
// FindAll builds the program, the edit controller and the model once, then repeats the same search
// on them, with this host answering the model without any window. The number of places found in
// the last pass is reported as a counter.
class QuietSearchHost final : public LadderSearchHost {
public:
  void ShowMessage(const std::string&, const std::string&) override {}
  bool AskYesNo(const std::string&) override { return true; }
  void RedrawView() override {}
  void MarkModified() override {}
};

void FindAll(benchmark::State& state, int kind, const char* text) {
  auto setup = bench::MakeLadderBenchSetup(false);
  bench::BenchEditHost editHost(setup->extras);
  LadderEditController editor([&setup] { return setup->program.get(); }, setup->view, editHost);
  QuietSearchHost host;
  LadderFindModel model(host);
  // The kind also decides which of the two text fields is filled next, so both have to agree.
  model.m_nSearchKind = kind;
  (kind == LadderFindModel::kSymbol ? model.m_strSymbol : model.m_strOperand) = text;
  const LadderSearchTarget target{*setup->program, setup->view, editor};
  for (auto _ : state) {
    model.OnFindAll(target);
    benchmark::DoNotOptimize(model.FoundPlaces().data());
  }
  state.counters["places"] = static_cast<double>(model.FoundPlaces().size());
}

void BM_FindAllOperand(benchmark::State& state) { FindAll(state, LadderFindModel::kOperand, "I1"); }
void BM_FindAllSymbol(benchmark::State& state) { FindAll(state, LadderFindModel::kSymbol, "Input symbol"); }

BENCHMARK(BM_FindAllOperand)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindAllSymbol)->Unit(benchmark::kMicrosecond);

}  // namespace
