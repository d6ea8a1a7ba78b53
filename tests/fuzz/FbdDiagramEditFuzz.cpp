// Fuzz target of the FBD editor on read bodies: any bytes that read as an FBD
// body are painted at a zoom and scroll the input chooses, hovered, partly or
// wholly selected, split and deleted, and painted again, without a crash; a
// whole selection leaves no block, link or note behind.
//
// Input: byte 0 the choices (bit 0 select all, bit 1 split a link first),
// byte 1 the zoom step, byte 2 the pick, then the body.

#include <core/fbd/FbdDiagramPainter.h>
#include <core/fbd/FbdEditController.h>
#include <core/fbd/FbdEditHost.h>
#include <core/model/CFBDProgram.h>
#include <core/platform/AppGlobals.h>
#include <support/RecordingDrawContext.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

const char* const kCatalogue = QM_SOURCE_DIR "/data/catalogue";
constexpr float kZooms[] = {0.209715f, 0.262144f, 0.32768f, 0.4096f, 0.512f, 0.64f, 0.8f, 1.0f,
                            1.25f,     1.5625f,   1.953125f, 2.441406f, 3.051758f, 3.814697f, 4.768372f};

void Paint(qm::CFBDProgram& program, const qm::FbdEditController& edit, int pick) {
  qm::RecordingDrawContext dc;
  const qm::FbdViewGeometry geometry =
      qm::FbdViewGeometry::ForProgram(program, {800, 600}, {pick * 7, pick * 5});
  qm::FbdDiagramPainter painter(dc, program, geometry);
  painter.Paint(edit.PaintState(), qm::Rect(0, 0, 800, 600), pick % 2 != 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  qm::g_pFontFile = nullptr;
  const int choices = data[0];
  const int pick = data[2];
  qm::CFBDProgram program(kCatalogue);
  qm::Archive::Reader ar(std::span<const std::uint8_t>(data + 3, size - 3));
  if (!program.LoadFromFile(ar).ok()) return 0;
  program.m_fViewZoom = kZooms[data[1] % std::size(kZooms)];

  qm::FbdEditHost host;
  qm::FbdEditController edit([&program] { return &program; }, host);
  edit.m_nTool = 35;
  edit.m_nHotBlock = program.m_Blocks.GetCount() > 0 ? pick % program.m_Blocks.GetCount() : -1;
  if (program.m_Pins.m_nCount > 0)
    edit.m_nHotPin = program.m_Pins.m_aPins[static_cast<std::size_t>(pick % program.m_Pins.m_nCount)].m_nId;
  Paint(program, edit, pick);
  edit.OnHover({pick * 3, pick * 2});

  if ((choices & 2) != 0 && program.m_Wires.m_nCount > 0) edit.SplitWire(pick % program.m_Wires.m_nCount, 0, 0);
  if ((choices & 1) != 0) {
    edit.OnEditSelectAll();
  } else {
    const int step = pick % 5 + 1;
    for (int i = 0; i < program.m_Blocks.GetCount(); i += step) edit.SelectBlock(i);
    for (int i = 0; i < program.m_Wires.m_nCount; i += step + 1) edit.SelectLink(i);
    edit.m_bHasSelection = 1;
  }
  edit.DeleteSelection();
  Paint(program, edit, pick);
  if ((choices & 1) != 0 &&
      (program.m_Blocks.GetCount() != 0 || program.m_Wires.m_nCount != 0 || program.m_Notes.m_nCount != 0))
    std::abort();
  return 0;
}
