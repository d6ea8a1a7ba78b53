// An operand dialog's OK that renumbers the block, at 500 blocks: the
// dispatcher's checks, the pins, links and branch points renamed, the pools,
// the HMI pages repaired on their item walk, and the undo entry.
#include <core/fbd/FbdEditController.h>
#include <core/fbd/FbdEditHost.h>
#include <core/fbd/OperandDialogModel.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CHMI.h>
#include <support/FbdTestDiagram.h>

#include <support/TestPaths.h>
#include "Numbered.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace qm {
namespace {

constexpr int kInputs = 12;
constexpr int kPages = 31;
constexpr int kBlocks = 500;

std::string Named(const char* prefix, int n) {
  char text[8];
  std::snprintf(text, sizeof text, "%s%.2X", prefix, n);
  return text;
}

std::unique_ptr<CFBDProgram> Program() {
  auto program = std::make_unique<CFBDProgram>(qm::tests::ShippedCatalogueDir());
  CModelType model;
  model.m_nInputs = 16;
  model.m_nH = kPages;
  program->SetModelType(std::make_unique<CModelType>(model));
  program->m_nPageRows = 8;
  program->m_nPageColumns = 8;
  int placed = 0;
  const auto at = [&placed] {
    const Point p{40 + (placed / 25) * 280, 40 + (placed % 25) * 200};
    ++placed;
    return p;
  };
  for (int n = 1; n <= kInputs; ++n) tests::AddFbdBlock(*program, 2, Named("I", n), at());
  for (int n = 1; n <= kPages; ++n) {
    auto& page = dynamic_cast<CHMI&>(tests::AddFbdBlock(*program, 10, Named("H", n), at()));
    // Every line shows an input.
    for (int line = 0; line < 4; ++line) {
      page.m_szText[static_cast<std::size_t>(line * 16)] = static_cast<char>(0xF2);
      const std::string shown = Named("I", 1 + (n + line) % kInputs);
      std::copy(shown.begin(), shown.end(), page.m_szText.begin() + line * 16 + 1);
    }
  }
  for (int i = 0; placed < kBlocks; ++i) {
    const std::string name = Numbered("B%03d", i + 1);
    tests::AddFbdBlock(*program, 28, name, at());
    program->ConnectPins(tests::FbdPin(*program, Named("I", 1 + i % kInputs), "0", 1),
                         tests::FbdPin(*program, name, "1", 0), 1);
  }
  program->RebuildNumberPools();
  program->ResetUndoHistory();
  return program;
}

/// OK with the other free number each time: I01 goes to I0D and back.
class RenumberHost final : public FbdEditHost {
public:
  bool RunBlockDialog(BlockDialogModel& model, int /*form*/) override {
    auto& operand = dynamic_cast<OperandDialogModel&>(model);
    BlockDialogField& number = model.Fields()[static_cast<std::size_t>(operand.NumberField())];
    number.value = operand.OwnName() == "I01" ? "I0D" : "I01";
    return true;
  }
};

void BM_OperandOkThatRenumbers(benchmark::State& state) {
  auto program = Program();
  RenumberHost host;
  FbdEditController edit([&program] { return program.get(); }, host);
  for (auto _ : state) {
    if (!edit.EditBlockProperties(0)) state.SkipWithError("nothing renumbered");
  }
  state.counters["blocks"] = program->m_Blocks.GetCount();
}
BENCHMARK(BM_OperandOkThatRenumbers)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qm
