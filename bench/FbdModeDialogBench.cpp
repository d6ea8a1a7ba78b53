// A timer's mode change at 500 blocks: OK of its dialog moving it between
// modes 0 and 6 (pins added and dropped by its pin script, links re-routed,
// the pair's second number and the pools rebuilt) with the undo entry; and
// the pin script with the pools alone.
#include "FbdChainProgram.h"

#include <core/fbd/FbdEditController.h>
#include <core/fbd/FbdEditHost.h>
#include <core/fbd/PinScript.h>
#include <core/fbd/TimerDialogModel.h>
#include <core/fbd/FbdBlockPlacer.h>
#include <core/fbd/FbdUploadDecoder.h>
#include <core/model/CTimer.h>
#include <core/model/FbdBlockTypes.h>

#include <benchmark/benchmark.h>

namespace qm {
namespace {

/// 495 blocks of chains, a timer fed on both inputs, an output it drives.
std::unique_ptr<CFBDProgram> Program() {
  auto program = ChainProgram(45, 9);
  CModelType model;
  model.m_nTimers = 250;
  model.m_nInputs = 64;
  model.m_nOutputs = 64;
  program->SetModelType(std::make_unique<CModelType>(model));
  program->RebuildNumberPools();
  std::unique_ptr<CItemBase> made = FbdBlockTypes::CreateForEditor(CTimer::kType);
  made->m_nPinCount = FbdUploadDecoder::PinCountOf(*made);
  FbdBlockPlacer::Place(*program, std::move(made), {400, 400});
  const std::string timer = program->m_Blocks.At(program->m_Blocks.GetCount() - 1)->m_strName;
  program->ConnectPins(tests::FbdPin(*program, "I00", "0", 1), tests::FbdPin(*program, timer, "1", 0), 1);
  program->ConnectPins(tests::FbdPin(*program, "I01", "0", 1), tests::FbdPin(*program, timer, "2", 0), 1);
  tests::AddFbdBlock(*program, 5, "Q40", {600, 400});
  program->ConnectPins(tests::FbdPin(*program, timer, "1", 1), tests::FbdPin(*program, "Q40", "1", 0), 1);
  program->RebuildNumberPools();
  program->ResetUndoHistory();
  return program;
}

/// OK with the other of modes 0 and 6 each time.
class ModeHost final : public FbdEditHost {
public:
  bool RunBlockDialog(BlockDialogModel& model, int /*form*/) override {
    auto& timer = dynamic_cast<TimerDialogModel&>(model);
    BlockDialogField& mode = model.Fields()[static_cast<std::size_t>(timer.ModeField())];
    mode.value = timer.Mode() == 0 ? "7" : "1";
    model.Changed(timer.ModeField());
    return !model.Check().has_value();
  }
};

void BM_TimerModeChangeOk(benchmark::State& state) {
  auto program = Program();
  ModeHost host;
  FbdEditController edit([&program] { return program.get(); }, host);
  const int index = program->m_Blocks.GetCount() - 2;
  for (auto _ : state) {
    if (!edit.EditBlockProperties(index)) state.SkipWithError("no change");
  }
  state.counters["blocks"] = program->m_Blocks.GetCount();
}
BENCHMARK(BM_TimerModeChangeOk)->Unit(benchmark::kMicrosecond);

void BM_TimerPinScriptAndPools(benchmark::State& state) {
  auto program = Program();
  auto& timer = dynamic_cast<CTimer&>(*program->m_Blocks.At(program->m_Blocks.GetCount() - 2));
  const std::vector<PinStep> into = TimerDialogModel::PinChanges(0, 6);
  const std::vector<PinStep> back = TimerDialogModel::PinChanges(6, 0);
  for (auto _ : state) {
    const bool pair = timer.m_nMode != 6;
    timer.m_nMode = pair ? 6 : 0;
    timer.m_nPinCount = FbdUploadDecoder::PinCountOf(timer);
    PinScript::Run(*program, timer.m_strName, pair ? into : back);
    program->RebuildNumberPools();
  }
  state.counters["blocks"] = program->m_Blocks.GetCount();
}
BENCHMARK(BM_TimerPinScriptAndPools)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qm
