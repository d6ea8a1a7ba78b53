// The FBD view's simulated relay: one paint of the whole panel (wide model in
// simulation, two expansion modules, the main screen on the LCD) into an image
// through QtDrawContext (under 5 ms), and one composition of the main screen
// into the LCD buffer (under 1 ms) on its I/O, analog and AQ pages.

#include <core/model/CAQ.h>
#include <core/model/CFBDProgram.h>
#include <core/panel/fbd/FbdPanel.h>
#include <core/platform/SystemClock.h>
#include <gui/platform/PictureFactory.h>
#include <gui/platform/QtDrawContext.h>

#include <support/TestPaths.h>
#include "GuiBenchMain.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace qm;

struct FbdPanelSetup {
  SystemClock clock;
  FbdPanel panel{clock};
  std::unique_ptr<CFBDProgram> program = std::make_unique<CFBDProgram>(qm::tests::ShippedCatalogueDir());

  FbdPanelSetup(int statusPage, bool simulate) {
    CFBDProgram& p = *program;
    p.m_nPanelMode = 1;
    p.m_bSimulating = simulate ? 1 : 0;
    p.m_nModelCode = 16;
    p.m_nIoCountIndex = 2;
    p.m_nStatusPage = statusPage;
    for (std::size_t i = 0; i < 12; i += 2) p.m_elemStates.anI[i] = 1;
    for (int n = 1; n <= 4; ++n) {
      auto& aq = static_cast<CAQ&>(p.m_Blocks.Add(CFBDProgram::CreateBlock(CAQ::kType)));
      aq.SetName("AQ0" + std::to_string(n));
      aq.m_nPreset = 125 * n;
    }
    panel.SetScreenSize(1024, 768);
    panel.LayoutSimulatorPanel(p);
    panel.RenderLcdMainScreen(p);
  }
};

void BM_FbdPanelPaint_QImage(benchmark::State& state) {
  FbdPanelSetup setup(0, true);
  QImage image(setup.panel.m_nCanvasWidth + 1, setup.panel.m_nCanvasHeight + 38, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter painter(&image);
    gui::QtDrawContext dc(painter, [](int id) { return gui::PictureFactory::PanelPicture(id); });
    setup.panel.m_bBlinkPhase ^= 1;
    setup.panel.DrawSimulatorView(dc, *setup.program);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}

void BM_FbdRenderLcdMainScreen(benchmark::State& state) {
  FbdPanelSetup setup(static_cast<int>(state.range(0)), false);
  for (auto _ : state) {
    setup.panel.RenderLcdMainScreen(*setup.program);
    benchmark::DoNotOptimize(setup.panel.m_lcdCells.Cells().data());
  }
  state.SetLabel("status page " + std::to_string(state.range(0)));
}

BENCHMARK(BM_FbdPanelPaint_QImage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FbdRenderLcdMainScreen)->Arg(0)->Arg(2)->Arg(8)->Arg(9)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return qm::bench::RunGuiBenchmarks(argc, argv); }
