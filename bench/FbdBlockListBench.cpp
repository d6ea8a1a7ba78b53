// The FBD block list of a 500-block program: the block order (every kind
// looked up by name, High blocks sorted) and the fill of its rows and texts.
#include <support/TestPaths.h>
#include "FbdChainProgram.h"

#include <core/model/CModelType.h>
#include <core/tools/BlockListModel.h>

#include <benchmark/benchmark.h>

namespace qm {
namespace {

/// 12 inputs, 8 outputs, 30 High blocks and 450 function blocks of every
/// parameterised kind, placed in no particular order.
struct ListedProgram {
  CFBDProgram program{qm::tests::ShippedCatalogueDir()};
  CModelType model;
  ListedProgram() {
    model.m_nInputs = 12;
    model.m_nOutputs = 8;
    model.m_nJ = model.m_nK = 63;
    model.m_nNi = 31;
    model.m_nNq = model.m_nLg = 15;
    model.m_nMv = 31;
    constexpr int kFunctions[] = {20, 21, 22, 23, 11, 50, 51, 52, 53, 54, 57, 58, 66, 24, 28};
    int at = 0;
    const auto add = [&](int type, const std::string& name) {
      tests::AddFbdBlock(program, type, name, {(at * 97) % 8000, (at * 61) % 5000});
      ++at;
    };
    for (int n = 450; n >= 1; --n) add(kFunctions[n % std::size(kFunctions)], Numbered("B%.3d", n));
    for (int n = 1; n <= 12; ++n) add(2, Numbered("I%.2X", n));
    for (int n = 1; n <= 8; ++n) add(5, Numbered("Q%.2X", n));
    for (int n = 30; n >= 1; --n) add(14, Numbered("High%.3d", n));
  }
};

void BM_BlockOrderAndFill500(benchmark::State& state) {
  const ListedProgram listed;
  std::size_t rows = 0;
  for (auto _ : state) {
    BlockListModel list(listed.program, listed.model, nullptr);
    list.BuildBlockOrder();
    list.FillBlockList();
    rows = list.Rows().size();
    benchmark::DoNotOptimize(rows);
  }
  state.counters["blocks"] = static_cast<double>(listed.program.m_Blocks.GetCount());
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_BlockOrderAndFill500)->Unit(benchmark::kMillisecond);

void BM_ParameterPanes500(benchmark::State& state) {
  const ListedProgram listed;
  BlockListModel list(listed.program, listed.model, nullptr);
  list.BuildBlockOrder();
  list.FillBlockList();
  const int rows = static_cast<int>(list.Rows().size());
  for (auto _ : state) {
    std::size_t length = 0;
    for (int r = 0; r < rows; ++r) length += list.FillParameterList(r).size();
    benchmark::DoNotOptimize(length);
  }
}
BENCHMARK(BM_ParameterPanes500)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qm
