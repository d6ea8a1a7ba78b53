// The simulated relay panel: one paint of the whole panel (wide model in
// simulation, two expansion modules, the main screen on the LCD) into an image
// through QtDrawContext, the same with the live refresh of a FUN.BLOCK timer
// and of the LCD ladder (under 5 ms), and one rendering of the main screen into the LCD
// buffer, and one build of the main menu.

#include <core/model/CLADProgram.h>
#include <core/panel/ladder/LadderPanel.h>
#include <core/platform/SystemClock.h>
#include <gui/platform/PictureFactory.h>
#include <gui/platform/QtDrawContext.h>

#include <support/TestPaths.h>
#include "GuiBenchMain.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace qm;

struct PanelSetup {
  SystemClock clock;
  LadderPanel panel{clock};
  std::unique_ptr<CLADProgram> program = std::make_unique<CLADProgram>(qm::tests::ShippedCatalogueDir());

  explicit PanelSetup(int statusPage) {
    program->m_nPanelMode = 1;
    program->m_bSimulating = 1;
    program->m_nIoCountIndex = 2;
    program->m_nStatusPage = statusPage;
    for (std::size_t i = 0; i < 12; i += 2) program->m_elemStates.anI[i] = 1;
    panel.SetScreenSize(1024, 768);
    panel.LayoutSimulatorPanel(*program);
    panel.RenderLcdMainScreen(*program);
  }
};

void BM_PanelPaint_QImage(benchmark::State& state) {
  PanelSetup setup(0);
  QImage image(setup.panel.m_nPanelWidth + 1, setup.panel.m_nPanelHeight + 38, QImage::Format_RGB32);
  const Rect client{0, 0, image.width(), image.height()};
  for (auto _ : state) {
    QPainter painter(&image);
    gui::QtDrawContext dc(painter, [](int id) { return gui::PictureFactory::PanelPicture(id); });
    setup.panel.PrepareFrame(*setup.program);
    setup.panel.DrawSimulatorView(dc, *setup.program, client);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}

// The paint while the simulator runs with the FUN.BLOCK screen of a timer or
// the LCD ladder shown: the live refresh, then the painter.
void BM_PanelPaintLive_QImage(benchmark::State& state) {
  PanelSetup setup(0);
  CLADProgram& p = *setup.program;
  p.m_nPanelLevel = 2;
  if (state.range(0) == 0) {
    p.m_nMenuItem = 2;
    p.m_nPanelSubState = 3;
    p.m_timerParams.Record(5)[1] = 0x11;
    p.m_runState.aTimers[4] = {1234, 4321};
    setup.panel.m_bBlockScreenOpen = 1;
    setup.panel.RenderBlockParameterScreen(p, ' ', 'T', 5);
    state.SetLabel("FUN.BLOCK T05");
  } else {
    p.m_nMenuItem = 1;
    p.m_nPanelSubState = 0;
    setup.panel.RenderLcdLadderProgram(p);
    state.SetLabel("LCD ladder");
  }
  QImage image(setup.panel.m_nPanelWidth + 1, setup.panel.m_nPanelHeight + 38, QImage::Format_RGB32);
  const Rect client{0, 0, image.width(), image.height()};
  for (auto _ : state) {
    QPainter painter(&image);
    gui::QtDrawContext dc(painter, [](int id) { return gui::PictureFactory::PanelPicture(id); });
    setup.panel.PrepareFrame(p);
    setup.panel.DrawSimulatorView(dc, p, client);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}

void BM_RenderLcdMainScreen(benchmark::State& state) {
  PanelSetup setup(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    setup.panel.RenderLcdMainScreen(*setup.program);
    benchmark::DoNotOptimize(setup.panel.m_lcdCells.Cells().data());
  }
  state.SetLabel("status page " + std::to_string(state.range(0)));
}

// The whole 20-line menu in a language with wide characters (should stay
// well under 1 ms: every menu key rebuilds it).
void BM_BuildMainMenuScreen(benchmark::State& state) {
  PanelSetup setup(0);
  setup.program->m_nLcdLanguage = static_cast<int>(state.range(0));
  for (auto _ : state) {
    setup.panel.BuildMainMenuScreen(*setup.program);
    benchmark::DoNotOptimize(setup.panel.m_lcdCells.Cells().data());
  }
  state.SetLabel("language " + std::to_string(state.range(0)));
}

BENCHMARK(BM_PanelPaint_QImage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PanelPaintLive_QImage)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderLcdMainScreen)->Arg(0)->Arg(2)->Arg(16)->Arg(17)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildMainMenuScreen)->Arg(1)->Arg(7)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return qm::bench::RunGuiBenchmarks(argc, argv); }
