// One scan of the ladder simulator over a full 600-line program whose coil
// column holds every element family, and one tick of its simulated timers.
// The frame scans every 400 ms.

#include <core/model/CLADProgram.h>
#include <core/model/ElementTypes.h>
#include <core/model/LadderCell.h>
#include <core/platform/AppGlobals.h>
#include <core/platform/SystemClock.h>
#include <core/sim/LadderSimulator.h>
#include <support/QuietSimHosts.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <support/TestPaths.h>

namespace {

using namespace qm;

/// A coil of the cycle: prefix (0 = the letters are a two-letter element),
/// letters, and the family's element count.
struct CoilKind {
  std::uint8_t prefix;
  std::string_view letters;
  int count;
};

// clang-format off
constexpr CoilKind kCoils[] = {
    {CoilPrefix::Normal, "Q", 8},  {CoilPrefix::Set, "Y", 12},   {CoilPrefix::Reset, "Y", 12},
    {CoilPrefix::Pulse, "M", 60},  {CoilPrefix::Normal, "N", 60}, {CoilPrefix::Normal, "K", 60},
    {CoilPrefix::Normal, "H", 31}, {CoilPrefix::Normal, "T", 30}, {CoilPrefix::Normal, "C", 31},
    {CoilPrefix::Normal, "R", 31}, {CoilPrefix::Normal, "G", 31}, {CoilPrefix::Normal, "L", 8},
    {CoilPrefix::Normal, "P", 2},  {CoilPrefix::Normal, "S", 1},  {CoilPrefix::Normal, "F", 31},
    {0, "LG", 15}, {0, "AS", 31}, {0, "MD", 31}, {0, "PI", 15}, {0, "MX", 15}, {0, "AR", 15},
    {0, "DR", 240}, {0, "MU", 15}, {0, "MV", 31}, {0, "CV", 15},
};
// clang-format on

constexpr std::string_view kContacts = "IXQYMNTCRGixqymntcrg";

void Put(CLADProgram& p, int line, int column, const LadderCell& cell) {
  std::copy(cell.begin(), cell.end(), p.m_grid.begin() + line * p.m_bytesPerLine + column * kCellBytes);
}

template <class Table>
void Fill(Table& table, int firstByte, std::initializer_list<std::uint8_t> bytes, int modes = 1) {
  for (int n = 1; n <= Table::kRecords; ++n) {
    auto record = table.Record(n);
    std::copy(bytes.begin(), bytes.end(), record.begin() + (firstByte - 1));
    // Spread the modes over the records.
    if (modes > 1) record[1] = static_cast<std::uint8_t>((1 + (n - 1) % modes) << 4 | (record[1] & 0x0F));
  }
}

/// Parameters that keep every family busy: presets, operands, modes 1 to 5 of
/// the clocks, the comparators' modes, the filters' three stages.
void SetParameters(CLADProgram& p) {
  Fill(p.m_timerParams, 2, {0x12, 0x00, 0x20}, 6);
  Fill(p.m_counterParams, 2, {0x10, 0x00, 0x00, 'I', 3, 'I', 4, 0x50}, 6);
  Fill(p.m_rtcParams, 2, {0x10, 1, 0x05, 0x08, 0x00, 0x17, 0x30}, 5);
  Fill(p.m_compareParams, 2, {0x10, 0x00, 0x10, 0x01, 0x02, 0xF3, 0xF3, 0x00}, 7);
  Fill(p.m_linkParams, 2, {0x41, 'Q', '1', 0x01});
  Fill(p.m_pwmParams, 2, {0x10, 0x00, 0x10, 0x00, 0x00, 0x04, 0x00});
  Fill(p.m_shiftParams, 2, {8, 'M', 0x60, 'M', 0x32});
  Fill(p.m_filterParams, 2, {0x12, 0xA0, 0x03, 0x01, 0x00, 0x80, 0x00}, 4);
  Fill(p.m_lgParams, 2, {0x00, 0x12, 0x34});
  Fill(p.m_asParams, 2, {0x40, 0x01, 0x00, 0x80, 0x02, 0x00, 0x00, 0x00, 0x07, 1, 0x70});
  Fill(p.m_mdParams, 2, {0x80, 0x01, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x02, 2, 0x70});
  Fill(p.m_pidParams, 3, {0x00, 0x10, 0x00, 0x80, 0x01, 0x00, 0x00, 0x00, 0x10, 0x00, 0x01, 0x00,
                          0x00, 0x00, 0x10, 0x00, 0x00, 0x01, 1, 0x71});
  Fill(p.m_mxParams, 3, {0x00, 0x00, 0x11, 0x00, 0x00, 0x22, 0x00, 0x00, 0x33, 0x00, 0x00, 0x44, 'M', 0x32, 'I', 2});
  Fill(p.m_arParams, 2, {0x10, 0x00, 0x10, 0x00, 0x00, 0x20, 0x00, 0x00, 0x50, 0x00, 0x00, 0x01, 0x00, 0x00, 0x10,
                         0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 'I', 2, 'I', 3, 1, 0x72});
  Fill(p.m_drParams, 2, {0x40, 0x01, 0x00});
  Fill(p.m_mvParams, 3, {0x80, 0x01, 0x00, 0x80, 0x10, 0x00});
  Fill(p.m_cvParams, 3, {0x80, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00});
  Fill(p.m_aqParams, 2, {0x80, 0x05, 0x00});
}

/// Every one of the 600 lines used: three contacts (edges and links among
/// them) and a coil of the next family in the cycle.
std::unique_ptr<CLADProgram> FullProgram() {
  g_pFontFile = nullptr;
  auto p = std::make_unique<CLADProgram>(qm::tests::ShippedCatalogueDir());
  for (int line = 0; line < p->m_lineCount; ++line) {
    for (int c = 0; c < 3; ++c) {
      const char letter = kContacts[static_cast<std::size_t>(line * 3 + c) % kContacts.size()];
      LadderCell cell = ContactCell(letter, 1 + (line + c) % 8, letter >= 'a', kConnectorNext);
      if (c == 1 && line % 9 == 0) cell = ContactCell('D', 0, line % 18 == 0, kConnectorNext);
      if (c == 2 && line % 5 == 0) cell = {'-', ' ', ' ', 0};
      Put(*p, line, c, cell);
    }
    // Every fourth line joins the one above it after its first contact.
    if (line % 4 == 1) p->m_linkArea[static_cast<std::size_t>(line * p->m_bytesPerLine + 2)] = 3;
    const CoilKind& kind = kCoils[static_cast<std::size_t>(line) % std::size(kCoils)];
    const int number = 1 + (line / static_cast<int>(std::size(kCoils))) % kind.count;
    Put(*p, line, 3, kind.prefix == 0 ? TwoLetterCoilCell(kind.letters, number)
                                      : CoilCell(kind.prefix, kind.letters[0], number));
  }
  SetParameters(*p);
  for (int a = 0; a < 8; ++a) p->m_afSimAnalog[static_cast<std::size_t>(a)] = 1.5f + 0.5f * a;
  return p;
}

/// The program running: started and scanned until its first-scan effects are past.
struct Running {
  std::unique_ptr<CLADProgram> program = FullProgram();
  SystemClock clock;
  tests::QuietLadSimHost host;
  LadderSimulator sim{*program, clock, host};

  Running() {
    sim.Start();
    for (int k = 0; k < 10; ++k) {
      SetInputs(k);
      sim.Scan();
      sim.TimerTick();
    }
  }
  /// Inputs change every scan, so edges, counters and timers keep working.
  void SetInputs(int k) {
    auto& inputs = program->m_elemStates.anI;
    for (std::size_t i = 0; i < inputs.size(); ++i) inputs[i] = ((k >> (i % 4)) & 1) != 0 ? 1 : 0;
  }
};

void BM_LadderScan600Lines(benchmark::State& state) {
  Running run;
  int k = 0;
  for (auto _ : state) {
    run.SetInputs(k);
    run.sim.Scan();
    ++k;
    benchmark::DoNotOptimize(run.program->m_elemStates.anQ[0]);
  }
}
BENCHMARK(BM_LadderScan600Lines)->Unit(benchmark::kMicrosecond);

void BM_LadderTimerTick600Lines(benchmark::State& state) {
  Running run;
  for (auto _ : state) {
    run.sim.TimerTick();
    benchmark::DoNotOptimize(run.sim.Image().timers[0].elapsed);
  }
}
BENCHMARK(BM_LadderTimerTick600Lines)->Unit(benchmark::kMicrosecond);

}  // namespace
