// Fuzz target of the project file reader: any bytes are read without a crash;
// a project that reads is written again, and that file reads and writes back
// to the same bytes.

#include "RoundTripFuzz.h"

#include <core/app/ProjectFile.h>
#include <core/platform/AppGlobals.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

const char* const kCatalogue = QM_SOURCE_DIR "/data/catalogue";

using qm::fuzz::Outcome;

Outcome ReadAndWrite(std::span<const std::uint8_t> bytes) {
  qm::ProjectFile::ReadResult read = qm::ProjectFile::Read(bytes, kCatalogue);
  Outcome outcome;
  outcome.ok = read.bOk;
  if (outcome.ok) outcome.written = qm::ProjectFile::Write(read.programs, "HALM").bytes;
  return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return qm::fuzz::CheckRoundTrip(data, size, ReadAndWrite);
}
