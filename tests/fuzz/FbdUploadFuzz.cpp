// Fuzz target of the FBD upload: every exchange of a whole upload is answered
// from the input (a result byte, a length byte, then that many reply bytes
// after the envelope), decoded into a scratch program, and a completed upload
// is rebuilt into a wired diagram and arranged. Nothing may be read outside a
// reply, no pool may be indexed outside its family, and the rebuilt program
// must keep its pins and wires consistent.

#include "ReplyInputLink.h"

#include <core/device/CDeviceProtocol.h>
#include <core/device/TransferProgress.h>
#include <core/fbd/FbdUpload.h>
#include <core/model/CFBDProgram.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>

namespace {

const char* const kCatalogue = QM_SOURCE_DIR "/data/catalogue";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qm::CFBDProgram scratch(kCatalogue);
  scratch.m_nProgramKind = 1;
  scratch.LoadModelCatalogue();
  scratch.ResetNumberPools();
  qm::FbdUploadRebuild rebuild(scratch);
  qm::fuzz::ReplyInputLink link(data, size, {3, 3, 1, 11});
  qm::NoTransferProgress progress;
  const std::atomic<bool> cancel{false};
  qm::FbdUploadContext ctx;
  ctx.version = 3.15f;
  const qm::FbdUploadOutcome out = qm::FbdUpload::Run(scratch, rebuild, ctx, link, progress, cancel);
  qm::FbdUpload::Finish(rebuild);
  for (const qm::CWire& wire : scratch.m_Wires.m_aWires) {
    if (scratch.m_Pins.PinById(wire.m_nSourcePinId) == nullptr || scratch.m_Pins.PinById(wire.m_nTargetPinId) == nullptr) {
      __builtin_trap();
    }
  }
  if (out.Ok()) {
    scratch.ResetUndoHistory();
    (void)scratch.AutoArrange();
  }
  return 0;
}
