// The FBD model at capacity: the filled program (every block kind, notes, rules,
// titles) grown to 500 function blocks, each gate fed by the three before it.
// Recording an undo entry with a full history, the history's memory, writing
// and reading the program body, and a project of 32 such stations.
#include <core/app/CQM3Doc.h>
#include <core/app/ProgramEntry.h>
#include <core/model/CFBDProgram.h>
#include <core/platform/AppGlobals.h>
#include <core/platform/Archive.h>
#include <support/FbdTestDiagram.h>
#include <support/FilledFbdProgram.h>

#include <support/TestPaths.h>
#include "ScratchFolder.h"

#include "Numbered.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <malloc.h>
#include <stdlib.h>

namespace qm {
namespace {

// Shared by the program builder, the body reader and both project documents, so that each of them
// works from the same catalogue folder.
const std::string kCatalogue = qm::tests::ShippedCatalogueDir();
constexpr int kStations = 32;
constexpr int kNotes = 40;

// Gate 3 is B203. CapacityProgram finds a gate's pins by this name, so adding a gate and wiring it
// must both go through here.
std::string GateName(int i) { return Numbered("B%03d", 200 + i); }

// Tops the filled program up with gates to the function-block capacity and adds a row of notes.
// Each call builds a separate program that the caller owns, and clears the global font file
// pointer on the way.
std::unique_ptr<CFBDProgram> CapacityProgram() {
  g_pFontFile = nullptr;
  std::unique_ptr<CFBDProgram> p = tests::MakeFilledFbdProgram(kCatalogue, true);
  p->m_nPageRows = 8;
  p->m_nPageColumns = 8;
  // Taken once before the loop, because every gate added raises the count. If the filled program
  // held 60 function blocks and the capacity were 500, 440 gates would follow.
  const int gates = CFBDProgram::kFunctionBlockCapacity - p->CountFunctionBlocks();
  for (int i = 0; i < gates; ++i) {
    // Columns of 25 gates: gate 27 is the third of the second column, at (320, 1200).
    tests::AddFbdBlock(*p, 28, GateName(i), {40 + (i / 25) * 280, 800 + (i % 25) * 200});
    // Input k is fed by the gate k places earlier, so input 2 of gate 5 comes from gate 3. The
    // test i >= k keeps the first gates from naming a gate before B200: gate 0 gets no wire, gate
    // 1 one, gate 2 two.
    for (int k = 1; k <= 3 && i >= k; ++k) {
      p->ConnectPins(tests::FbdPin(*p, GateName(i - k), "0", 1), tests::FbdPin(*p, GateName(i), std::to_string(k), 0), 1);
    }
  }
  // One row at y 6000, below the last gate row at 5600. Notes start 200 apart and are 180 wide, so
  // their rectangles do not overlap.
  for (int i = 0; i < kNotes; ++i) {
    CFBDNote note;
    note.m_ptPos = {100 + i * 200, 6000};
    note.m_strText = "Note " + std::to_string(i) + ": what this part of the diagram does";
    note.m_rcText = Rect(note.m_ptPos.x, 6000, note.m_ptPos.x + 180, 6040);
    p->m_Notes.Append(note);
  }
  // Both come after the last block and note, so the pools cover the whole diagram and the pushes
  // of a benchmark start from the finished program.
  p->RebuildNumberPools();
  p->ResetUndoHistory();
  return p;
}

void SetProgramCounters(benchmark::State& state, const CFBDProgram& p) {
  state.counters["function_blocks"] = p.CountFunctionBlocks();
  state.counters["blocks"] = p.m_Blocks.GetCount();
  state.counters["pins"] = p.m_Pins.m_nCount;
  state.counters["wires"] = p.m_Wires.m_nCount;
}

// Serialises into memory, which keeps disk access out of the write and read timings.
std::vector<std::uint8_t> BodyBytes(CFBDProgram& p) {
  Archive::Writer writer;
  p.SaveToFile(writer);
  return writer.release();
}

void BM_PushUndoWithAFullHistory(benchmark::State& state) {
  std::unique_ptr<CFBDProgram> p = CapacityProgram();
  // Fills the history before timing starts, so the loop measures the steady cost of a push and not
  // that of a growing history.
  for (int i = 0; i < CFBDProgram::kUndoCapacity; ++i) p->PushUndo();
  for (auto _ : state) p->PushUndo();  // drops the oldest entry each time
  SetProgramCounters(state, *p);
  state.counters["entries"] = static_cast<double>(p->m_aBlockUndo.size());
}
BENCHMARK(BM_PushUndoWithAFullHistory)->Unit(benchmark::kMicrosecond);

void BM_UndoHistoryMemory(benchmark::State& state) {
  for (auto _ : state) {
    std::unique_ptr<CFBDProgram> p = CapacityProgram();
    const std::size_t before = mallinfo2().uordblks;
    // Starting at 1 gives kUndoCapacity - 1 pushes, the number the heap growth is divided by. With
    // a capacity of 10, nine pushes are averaged and history_MiB scales that average back to ten.
    for (int i = 1; i < CFBDProgram::kUndoCapacity; ++i) p->PushUndo();
    const std::size_t after = mallinfo2().uordblks;
    const double perEntry = static_cast<double>(after - before) / (CFBDProgram::kUndoCapacity - 1);
    state.counters["entry_KiB"] = perEntry / 1024.0;
    state.counters["history_MiB"] = perEntry * CFBDProgram::kUndoCapacity / (1024.0 * 1024.0);
    state.counters["entries"] = static_cast<double>(p->m_aBlockUndo.size());
  }
}
// The result is in the counters, not the time, which also includes building the program; one pass
// is enough.
BENCHMARK(BM_UndoHistoryMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_WriteBody(benchmark::State& state) {
  std::unique_ptr<CFBDProgram> p = CapacityProgram();
  std::size_t bytes = 0;
  for (auto _ : state) bytes = BodyBytes(*p).size();
  SetProgramCounters(state, *p);
  state.counters["body_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteBody)->Unit(benchmark::kMillisecond);

void BM_ReadBody(benchmark::State& state) {
  std::unique_ptr<CFBDProgram> source = CapacityProgram();
  const std::vector<std::uint8_t> bytes = BodyBytes(*source);
  for (auto _ : state) {
    state.PauseTiming();
    auto p = std::make_unique<CFBDProgram>(kCatalogue);  // reads the catalogue: not the body's time
    state.ResumeTiming();
    // A new reader each round starts again at the first byte of the same buffer.
    Archive::Reader reader(bytes);
    const FbdBodyResult r = p->LoadFromFile(reader);  // with the pool rebuild
    // The count comparison also catches a body that reads without an error but yields a different
    // number of blocks.
    if (!r.ok() || p->m_Blocks.GetCount() != source->m_Blocks.GetCount()) state.SkipWithError(r.strError.c_str());
    // Destroying a program of this size is kept out of the read time.
    state.PauseTiming();
    p.reset();
    state.ResumeTiming();
  }
  SetProgramCounters(state, *source);
}
BENCHMARK(BM_ReadBody)->Unit(benchmark::kMillisecond);

void BM_ProjectOf32FbdStations(benchmark::State& state) {
  bench::ScratchFolder folder;
  const std::string path = folder.path + "/fbd.kxp";
  auto doc = std::make_unique<CQM3Doc>(kCatalogue);
  for (int i = 0; i < kStations; ++i) {
    ProgramEntry e;
    e.nKind = kProgramFbd;
    e.strName = "station" + std::to_string(i);
    // Every station owns a full program of its own, so the file holds 32 complete bodies.
    e.pProgram = CapacityProgram();
    doc->InsertProgram(i, std::move(e));
  }
  doc->RenumberPrograms();
  doc->SelectProgram(0);
  double saveMs = 0;
  double loadMs = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    const ProjectResult saved = doc->SaveProject(path);
    auto mid = std::chrono::steady_clock::now();
    // Created after mid is taken, so load_ms includes constructing the document as well as reading
    // the file.
    auto loaded = std::make_unique<CQM3Doc>(kCatalogue);
    const ProjectResult read = loaded->LoadProject(path);
    auto end = std::chrono::steady_clock::now();
    if (!saved.bOk || !read.bOk || loaded->m_Programs.size() != kStations) {
      state.SkipWithError((saved.strError + read.strError).c_str());
    }
    // Assigned, not summed: the counters show the last of the three iterations.
    saveMs = std::chrono::duration<double, std::milli>(mid - start).count();
    loadMs = std::chrono::duration<double, std::milli>(end - mid).count();
  }
  state.counters["save_ms"] = saveMs;
  state.counters["load_ms"] = loadMs;
  state.counters["file_KiB"] = static_cast<double>(std::filesystem::file_size(path)) / 1024.0;
}
BENCHMARK(BM_ProjectOf32FbdStations)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qm
