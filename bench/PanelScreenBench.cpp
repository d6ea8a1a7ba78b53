// The panel's PARAMETER screen of every block kind, with filled records and
// while simulating, and the whole data register list; a key press redraws
// one of them, each must take well under a millisecond.

#include <core/model/CLADProgram.h>
#include <core/panel/LcdBuffer.h>
#include <core/panel/LcdDataRegisterScreen.h>
#include <core/panel/LcdParameterScreen.h>
#include <core/platform/AppGlobals.h>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace qm;

const char* const kCatalogue = QM_SOURCE_DIR "/data/catalogue";

template <class Table>
void Fill(Table& table) {
  for (int n = 1; n <= Table::kRecords; ++n) {
    auto record = table.Record(n);
    for (std::size_t i = 1; i < record.size(); ++i) record[i] = static_cast<std::uint8_t>(0x11 * i + n);
    record[1] = 0x11;
  }
}

std::unique_ptr<CLADProgram> FilledProgram(bool live) {
  g_pFontFile = nullptr;
  auto program = std::make_unique<CLADProgram>(kCatalogue);
  Fill(program->m_timerParams);
  Fill(program->m_counterParams);
  Fill(program->m_rtcParams);
  Fill(program->m_compareParams);
  Fill(program->m_asParams);
  Fill(program->m_mdParams);
  Fill(program->m_pidParams);
  Fill(program->m_mxParams);
  Fill(program->m_arParams);
  Fill(program->m_muParams);
  Fill(program->m_drParams);
  program->m_bSimulating = live ? 1 : 0;
  return program;
}

void BM_RenderRunParameterScreen(benchmark::State& state) {
  const auto program = FilledProgram(state.range(1) != 0);
  const ParameterKind kind = kParameterKinds[static_cast<std::size_t>(state.range(0))];
  LcdBuffer lcd;
  const LocalDateTime now{2026, 12, 14, 9, 41, 7, 1};
  for (auto _ : state) {
    RenderRunParameterScreen(lcd, *program, now, kind.prefix, kind.letter, kind.blocks);
    benchmark::DoNotOptimize(lcd.Cells().data());
  }
  state.SetLabel(std::string(1, kind.prefix) + kind.letter + (state.range(1) != 0 ? " running" : " parameters"));
}
BENCHMARK(BM_RenderRunParameterScreen)->ArgsProduct({benchmark::CreateDenseRange(0, 9, 1), {0, 1}});

void BM_RenderDataRegisterScreen(benchmark::State& state) {
  const auto program = FilledProgram(false);
  LcdBuffer lcd;
  for (auto _ : state) {
    RenderDataRegisterScreen(lcd, *program);
    benchmark::DoNotOptimize(lcd.Cells().data());
  }
}
BENCHMARK(BM_RenderDataRegisterScreen);

}  // namespace
