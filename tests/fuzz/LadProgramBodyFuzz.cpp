// Fuzz target of the ladder program body reader: any bytes are read into a
// fresh program without a crash; a body that reads is written again, and
// reading and writing that body once more gives the same bytes.

#include "RoundTripFuzz.h"

#include <core/model/CLADProgram.h>
#include <core/model/LadProgramBody.h>
#include <core/platform/AppGlobals.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

const char* const kCatalogue = QM_SOURCE_DIR "/data/catalogue";

using qm::fuzz::Outcome;

Outcome ReadAndWrite(std::span<const std::uint8_t> bytes, bool openingProject) {
  qm::CLADProgram program(kCatalogue);
  qm::Archive::Reader ar(bytes);
  qm::LadBodyLoadOptions options;
  options.bOpeningProject = openingProject;
  Outcome outcome;
  outcome.ok = qm::LadProgramBody::Read(program, ar, options).ok();
  if (outcome.ok) {
    qm::Archive::Writer w;
    qm::LadProgramBody::Write(program, w);
    outcome.written = w.release();
  }
  return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The last byte chooses how the body is opened; the rest is the body.
  const bool openingProject = size == 0 || (data[size - 1] & 1) != 0;
  const auto readAndWrite = [openingProject](std::span<const std::uint8_t> bytes) {
    return ReadAndWrite(bytes, openingProject);
  };
  return qm::fuzz::CheckRoundTrip(data, size == 0 ? 0 : size - 1, readAndWrite);
}
