// Fuzz target of the FBD HMI/Text editor's model (the run: HmiEditorFuzzRun.h).

#include "HmiEditorFuzzRun.h"

#include <cstdio>
#include <cstdlib>

namespace {

const char* const kCatalogue = QM_SOURCE_DIR "/data/catalogue";

void Check(bool ok, int line) {
  if (ok) return;
  std::fprintf(stderr, "check failed at line %d\n", line);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static qm::CFBDProgram program(kCatalogue);
  qm::fuzz::RunHmiEditorInput(program, {data, size}, Check);
  return 0;
}
