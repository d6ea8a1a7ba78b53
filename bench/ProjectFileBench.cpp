// Saving and loading a project of 32 full QM3 ladder stations: every program
// line used, comment rows, every parameter table, notes and settings. The
// file round trips (write to disk with flush and rename; read and rebuild
// every program) and the in-memory format alone.

#include <core/app/CQM3Doc.h>
#include <core/app/ProjectFile.h>
#include <core/platform/AppGlobals.h>
#include <support/FilledLadProgram.h>

#include <support/TestPaths.h>
#include "ScratchFolder.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <stdlib.h>

namespace {

using namespace qm;

const std::string kCatalogue = qm::tests::ShippedCatalogueDir();
constexpr int kStations = 32;

using bench::ScratchFolder;

// The folder is made on the first call and removed with its contents at program exit, so files
// written by one benchmark stay available to the later ones.
ScratchFolder& Scratch() {
  static ScratchFolder folder;
  return folder;
}

// Each i equals the list's size at that moment, so InsertProgram finds no entry there and appends.
// The entries' nIndex is not set in the loop; RenumberPrograms fills it in afterwards.
std::unique_ptr<CQM3Doc> FullProject() {
  g_pFontFile = nullptr;
  auto doc = std::make_unique<CQM3Doc>(kCatalogue);
  for (int i = 0; i < kStations; ++i) {
    ProgramEntry e;
    e.nKind = kProgramLadder;
    e.strName = "station" + std::to_string(i);
    e.pProgram = tests::MakeFilledLadProgram(kCatalogue, true, false, i + 1);
    doc->InsertProgram(i, std::move(e));
  }
  doc->RenumberPrograms();
  doc->SelectProgram(0);
  return doc;
}

// Built on first use and shared by the save, write and read benchmarks and by SavedProjectPath, so
// the cost of filling the stations is paid once.
CQM3Doc& Project() {
  static std::unique_ptr<CQM3Doc> doc = FullProject();
  return *doc;
}

// The lambda runs on the first call only, so the file is saved once however often the load
// benchmark is started. Without that file there is nothing to load, hence the abort.
std::string SavedProjectPath() {
  static const std::string path = [] {
    const std::string p = Scratch().path + "/full.kxp";
    if (!Project().SaveProject(p).bOk) std::abort();
    return p;
  }();
  return path;
}

void BM_SaveProject(benchmark::State& state) {
  CQM3Doc& doc = Project();
  const std::string path = Scratch().path + "/saved.kxp";
  std::size_t bytes = 0;
  for (auto _ : state) {
    const ProjectResult r = doc.SaveProject(path);
    if (!r.bOk) state.SkipWithError(r.strError.c_str());
    bytes = std::filesystem::file_size(path);
  }
  state.counters["file_bytes"] = static_cast<double>(bytes);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void BM_LoadProject(benchmark::State& state) {
  const std::string path = SavedProjectPath();
  for (auto _ : state) {
    // LoadProject appends to the list, so a fresh document is needed each time for the count to
    // come out at exactly kStations.
    auto doc = std::make_unique<CQM3Doc>(kCatalogue);
    const ProjectResult r = doc->LoadProject(path);
    if (!r.bOk || doc->m_Programs.size() != kStations) state.SkipWithError(r.strError.c_str());
    state.PauseTiming();
    // The programs are destroyed while the timer is stopped, so the figure covers reading and
    // rebuilding but not freeing them.
    doc.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(path)));
}

void BM_WriteProjectBytes(benchmark::State& state) {
  CQM3Doc& doc = Project();
  for (auto _ : state) {
    ProjectFile::WriteResult w = ProjectFile::Write(doc.m_Programs, "HALM");
    benchmark::DoNotOptimize(w.bytes.data());
  }
}

void BM_ReadProjectBytes(benchmark::State& state) {
  std::vector<ProgramEntry>& programs = Project().m_Programs;
  // The bytes are produced once before the loop, which leaves only ProjectFile::Read inside the
  // measurement.
  const std::vector<std::uint8_t> bytes = ProjectFile::Write(programs, "HALM").bytes;
  for (auto _ : state) {
    ProjectFile::ReadResult r = ProjectFile::Read(bytes, kCatalogue);
    if (!r.bOk) state.SkipWithError(r.strError.c_str());
    state.PauseTiming();
    r.programs.clear();
    state.ResumeTiming();
  }
}

BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadProject)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteProjectBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadProjectBytes)->Unit(benchmark::kMillisecond);

}  // namespace
