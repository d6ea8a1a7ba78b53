// Fuzz target of the FBD program body reader: any bytes are read into a fresh
// program without a crash; a body that reads is written again, and reading and
// writing that body once more gives the same bytes.

#include "RoundTripFuzz.h"

#include <core/model/CFBDProgram.h>
#include <core/platform/AppGlobals.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

const char* const kCatalogue = QM_SOURCE_DIR "/data/catalogue";

using qm::fuzz::Outcome;

Outcome ReadAndWrite(std::span<const std::uint8_t> bytes) {
  qm::CFBDProgram program(kCatalogue);
  qm::Archive::Reader ar(bytes);
  Outcome outcome;
  outcome.ok = program.LoadFromFile(ar).ok();
  if (outcome.ok) {
    qm::Archive::Writer w;
    program.SaveToFile(w);
    outcome.written = w.release();
  }
  return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return qm::fuzz::CheckRoundTrip(data, size, ReadAndWrite);
}
