// Fuzz target of the FBD program body reader alone: any bytes are read into a
// fresh program without a crash; a refused body says why, and a read one holds
// no more blocks, wires and notes than the body had bytes for.

#include "ReadOnlyFuzz.h"

#include <core/model/CFBDProgram.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qm::g_pFontFile = nullptr;
  qm::CFBDProgram program(QM_SOURCE_DIR "/data/catalogue");
  qm::Archive::Reader ar(std::span<const std::uint8_t>(data, size));
  const qm::FbdBodyResult read = program.LoadFromFile(ar);
  qm::fuzz::CheckReadOutcome(read.ok(), read.strError);
  if (read.ok()) {
    qm::fuzz::CheckBoundedBy(program.m_Blocks.m_aItems.size() + static_cast<std::size_t>(program.m_Wires.m_nCount) +
                                 static_cast<std::size_t>(program.m_Notes.m_nCount),
                             size);
  }
  return 0;
}
