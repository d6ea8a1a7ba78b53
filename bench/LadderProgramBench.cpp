// The bookkeeping a ladder edit triggers: the undo snapshot push, the usage
// recount and the HMI purge, each on a full 600-line program.

#include <core/platform/AppGlobals.h>
#include <core/model/CLADProgram.h>
#include <core/model/ElementTypes.h>
#include <core/model/LadderCell.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <support/TestPaths.h>

namespace {

using namespace qm;

/// A 3-contact program with every line used: three contacts of changing kinds
/// and a coil, and a comment row every 20 lines.
std::unique_ptr<CLADProgram> FullProgram() {
  g_pFontFile = nullptr;
  auto prog = std::make_unique<CLADProgram>(qm::tests::ShippedCatalogueDir());
  static constexpr char kContacts[] = "IXZQYMNTCRGHLDixzqymntcrg";
  static constexpr char kCoils[] = "QMTCRGHLSF";
  for (int line = 0; line < prog->m_lineCount; ++line) {
    const int base = line * prog->m_bytesPerLine;
    for (int c = 0; c < 3; ++c) {
      const char letter = kContacts[(line * 3 + c) % (sizeof kContacts - 1)];
      const LadderCell cell = ContactCell(letter, 1 + (line + c) % 15, false, kConnectorNext);
      std::copy(cell.begin(), cell.end(), prog->m_grid.begin() + base + 4 * c);
    }
    const LadderCell coil =
        line % 7 == 0 ? TwoLetterCoilCell("AS", 1 + line % 31)
                      : CoilCell(CoilPrefix::Normal, kCoils[line % (sizeof kCoils - 1)], 1 + line % 15);
    std::copy(coil.begin(), coil.end(), prog->m_grid.begin() + base + 12);
  }
  for (int row = 0; row < prog->m_lineLimit; row += 20) {
    prog->m_rowKind[static_cast<std::size_t>(row)] = kRowComment;
    std::strcpy(prog->m_commentText[static_cast<std::size_t>(row)][0].data(), "a comment row");
  }
  return prog;
}

void BM_PushUndoSnapshot(benchmark::State& state) {
  auto prog = FullProgram();
  for (auto _ : state) {
    prog->PushUndoSnapshot();
    benchmark::DoNotOptimize(prog->m_undoSlot);
  }
}
BENCHMARK(BM_PushUndoSnapshot);

void BM_RecountUsage(benchmark::State& state) {
  auto prog = FullProgram();
  for (auto _ : state) {
    prog->RecountUsage();
    benchmark::DoNotOptimize(prog->m_freeCells);
  }
}
BENCHMARK(BM_RecountUsage);

void BM_PurgeHmiFieldsOfUnusedBlocks(benchmark::State& state) {
  auto prog = FullProgram();
  for (auto _ : state) {
    prog->PurgeHmiFieldsOfUnusedBlocks();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PurgeHmiFieldsOfUnusedBlocks);

}  // namespace
