// The panel's PARAMETER and FUN.BLOCK screens of every block kind, with
// filled records and while simulating, the whole data register list, and the
// LCD ladder of a full 300-line program with its power-flow update; a key
// press or a simulation scan redraws one of them, each must take well under a
// millisecond.

#include <string>
#include <core/model/CLADProgram.h>
#include <core/panel/ladder/LcdBlockScreen.h>
#include <core/panel/LcdBuffer.h>
#include <core/panel/ladder/LcdLadderScreen.h>
#include <core/panel/ladder/LcdDataRegisterScreen.h>
#include <core/panel/ladder/LcdParameterScreen.h>
#include <core/platform/AppGlobals.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <support/TestPaths.h>

namespace {

using namespace qm;

// Times the functions that write a panel screen into the cells of an LcdBuffer, with no window or
// painter involved. Each benchmark builds its own program and buffer before the timed loop, so the
// measured part is the screen function, working on a buffer that is reused from pass to pass.
// FilledProgram supplies patterned block records and the simulating flag; FullLadder starts from
// it and adds the ladder rows, links and power states.
const std::string kCatalogue = qm::tests::ShippedCatalogueDir();

// Gives each byte a value that depends on its position and its record, wrapping at 256: byte 2 of
// record 3 gets 0x22 + 3 = 0x25, byte 15 of record 1 gets 0xFF + 1 = 0x00. Records count from 1,
// and byte 0 keeps what the program's constructor left there.
template <class Table>
void Fill(Table& table) {
  for (int n = 1; n <= Table::kRecords; ++n) {
    auto record = table.Record(n);
    for (std::size_t i = 1; i < record.size(); ++i) record[i] = static_cast<std::uint8_t>(0x11 * i + n);
    // The loop left 0x11 + n here, which differs per record; one fixed value keeps this byte the
    // same in all of them.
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
  Fill(program->m_filterParams);
  Fill(program->m_hmiParams);
  Fill(program->m_linkParams);
  Fill(program->m_pwmParams);
  Fill(program->m_shiftParams);
  Fill(program->m_mvParams);
  Fill(program->m_cvParams);
  Fill(program->m_lgParams);
  // Only the flag is set and no scan runs, so the "running" screens show the run state of a newly
  // built program.
  program->m_bSimulating = live ? 1 : 0;
  return program;
}

void BM_RenderRunParameterScreen(benchmark::State& state) {
  const auto program = FilledProgram(state.range(1) != 0);
  const ParameterKind kind = kParameterKinds[static_cast<std::size_t>(state.range(0))];
  LcdBuffer lcd;
  // A fixed time keeps the rendered text the same in every pass and every run.
  const LocalDateTime now{2026, 12, 14, 9, 41, 7, 1};
  for (auto _ : state) {
    RenderRunParameterScreen(lcd, *program, now, kind.prefix, kind.letter, kind.blocks);
    benchmark::DoNotOptimize(lcd.Cells().data());
  }
  // Starting from a one-character string makes + append the letter; two plain chars would be added
  // as integers.
  state.SetLabel(std::string(1, kind.prefix) + kind.letter + (state.range(1) != 0 ? " running" : " parameters"));
}
// The dense range includes both ends, so kParameterKinds needs at least ten entries; the index is
// not checked.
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

void BM_RenderBlockParameterScreen(benchmark::State& state) {
  const auto program = FilledProgram(state.range(1) != 0);
  const auto kind = static_cast<BlockKind>(state.range(0));
  const BlockKindInfo info = BlockKindOf(kind);
  LcdBuffer lcd;
  const LocalDateTime now{2026, 12, 14, 9, 41, 7, 1};
  for (auto _ : state) {
    RenderBlockParameterScreen(lcd, *program, 0, now, info.first, info.second, info.records);
    benchmark::DoNotOptimize(lcd.Cells().data());
  }
  state.SetLabel(std::string(1, info.first) + info.second + (state.range(1) != 0 ? " running" : " parameters"));
}
// The range steps through the enumerators as integers, so those from T to DR must follow each
// other without gaps.
BENCHMARK(BM_RenderBlockParameterScreen)
    ->ArgsProduct({benchmark::CreateDenseRange(static_cast<int>(BlockKind::T), static_cast<int>(BlockKind::DR), 1),
                   {0, 1}});

/// 300 lines of three contacts, wires, links and a coil, all powered.
std::unique_ptr<CLADProgram> FullLadder() {
  auto program = FilledProgram(true);
  program->m_lineCount = 300;
  const char* contacts[] = {"I01-", "-   ", "m0A-"};
  for (int line = 0; line < 300; ++line) {
    // A row is 16 bytes: three 4-byte cells, then the coil at byte 12. Copying 4 characters leaves
    // out each string's terminating zero.
    auto* row = program->m_grid.data() + 16 * line;
    for (int j = 0; j < 3; ++j) std::copy(contacts[j], contacts[j] + 4, row + 4 * j);
    const std::uint8_t coil[4] = {7, 'Q', '0', '1'};
    std::copy(coil, coil + 4, row + 12);
    if (line % 2 == 1) program->m_linkArea[static_cast<std::size_t>(16 * line + 4 + 2)] = 3;
    for (auto& pair : program->m_cellPower[static_cast<std::size_t>(line)]) pair[0] = line % 3 == 0 ? -1 : 1;
  }
  return program;
}

void BM_RenderLcdLadderProgram(benchmark::State& state) {
  const auto program = FullLadder();
  LcdBuffer lcd;
  for (auto _ : state) {
    WriteLcdLadderLines(lcd, *program);
    benchmark::DoNotOptimize(lcd.Cells().data());
  }
}
BENCHMARK(BM_RenderLcdLadderProgram)->Unit(benchmark::kMicrosecond);

void BM_UpdateLcdLadderStatus(benchmark::State& state) {
  const auto program = FullLadder();
  LcdBuffer lcd;
  // The update works on a ladder already in the buffer, so it is written once, outside the timing.
  WriteLcdLadderLines(lcd, *program);
  int scan = 0;
  for (auto _ : state) {
    // Every other scan the simulator stops: all thick, then all thin again.
    program->m_bSimulating = ++scan % 2;
    UpdateLcdLadderStatus(lcd, *program);
    benchmark::DoNotOptimize(lcd.Cells().data());
  }
}
BENCHMARK(BM_UpdateLcdLadderStatus)->Unit(benchmark::kMicrosecond);

}  // namespace
