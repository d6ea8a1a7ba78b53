// Fuzz target of the project file reader alone: any bytes are read without a
// crash; a refused file says why, and a read one holds each station's program
// under its own kind, no more stations than the file had bytes for.

#include "ReadOnlyFuzz.h"

#include <core/app/ProjectFile.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CLADProgram.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qm::g_pFontFile = nullptr;
  const qm::ProjectFile::ReadResult read =
      qm::ProjectFile::Read(std::span<const std::uint8_t>(data, size), QM_SOURCE_DIR "/data/catalogue");
  qm::fuzz::CheckReadOutcome(read.bOk, read.strError);
  qm::fuzz::CheckBoundedBy(read.programs.size(), size);
  for (const qm::ProgramEntry& entry : read.programs) {
    if (entry.pProgram == nullptr) continue;
    const bool fbd = dynamic_cast<const qm::CFBDProgram*>(entry.pProgram.get()) != nullptr;
    const bool ladder = dynamic_cast<const qm::CLADProgram*>(entry.pProgram.get()) != nullptr;
    if (fbd != (entry.nKind == qm::kProgramFbd) || ladder != (entry.nKind == qm::kProgramLadder)) __builtin_trap();
  }
  return 0;
}
