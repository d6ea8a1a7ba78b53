// Fuzz target of the ladder program body reader alone: any bytes are read into
// a fresh program without a crash, and a refused body says why. The last byte
// chooses how the body is opened; the rest is the body.

#include "ReadOnlyFuzz.h"

#include <core/model/CLADProgram.h>
#include <core/model/LadProgramBody.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qm::g_pFontFile = nullptr;
  qm::CLADProgram program(QM_SOURCE_DIR "/data/catalogue");
  qm::LadBodyLoadOptions options;
  options.bOpeningProject = size == 0 || (data[size - 1] & 1) != 0;
  qm::Archive::Reader ar(std::span<const std::uint8_t>(data, size == 0 ? 0 : size - 1));
  const qm::LadBodyResult read = qm::LadProgramBody::Read(program, ar, options);
  qm::fuzz::CheckReadOutcome(read.ok(), read.strError);
  return 0;
}
