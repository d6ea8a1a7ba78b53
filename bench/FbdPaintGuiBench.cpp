// Painting a capacity-sized FBD program (500 function blocks, each with an
// operand block) through QtDrawContext into an image of one page cell: the
// blocks of one page cell, and the whole diagram as the editor paints it (every
// block drawn, the image clipping what lies outside). A second program holds 500
// parameterised blocks (timers to Modbus), each drawing its parameter text.

#include <support/TestPaths.h>
#include "GuiBenchMain.h"

#include <core/fbd/FbdBlockPainter.h>
#include <core/model/CAQ.h>
#include <core/model/CAR.h>
#include <core/model/CAS.h>
#include <core/model/CAT.h>
#include <core/model/CAinput.h>
#include <core/model/CAnalogCompare.h>
#include <core/model/CAnd.h>
#include <core/model/CCV.h>
#include <core/model/CCounter.h>
#include <core/model/CDR.h>
#include <core/model/CFilterBlock.h>
#include <core/model/CMD.h>
#include <core/model/CMU.h>
#include <core/model/CMX.h>
#include <core/model/CPID.h>
#include <core/model/CPWM.h>
#include <core/model/CRTC.h>
#include <core/model/CTimer.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CInput.h>
#include <core/model/CLG.h>
#include <core/model/COR.h>
#include <core/model/COutput.h>
#include <core/model/CV.h>
#include <core/platform/AppGlobals.h>
#include <gui/platform/PictureFactory.h>
#include <gui/platform/QtDrawContext.h>

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace qm;

constexpr int kColumnsPerCell = 8;
constexpr int kRowsPerCell = 5;
constexpr int kPerCell = kColumnsPerCell * kRowsPerCell;
constexpr int kCellColumnsRows = 5;  // 5 x 5 page cells hold 1,000 blocks

std::unique_ptr<CItemBase> FunctionBlock(int n) {
  switch (n % 6) {
    case 0: return std::make_unique<CAnd>();
    case 1: return std::make_unique<COR>();
    case 2: return std::make_unique<CDR>();
    case 3: return std::make_unique<CCV>();
    case 4: return std::make_unique<CLG>();
    default: return std::make_unique<CAnd>();
  }
}

/// The parameterised blocks in turn, in modes that show their longest texts.
std::unique_ptr<CItemBase> ParamBlock(int n) {
  switch (n % 12) {
    case 0: {
      auto timer = std::make_unique<CTimer>();
      timer->m_nMode = 6;
      return timer;
    }
    case 1: {
      auto counter = std::make_unique<CCounter>();
      counter->m_nMode = 7;
      return counter;
    }
    case 2: return std::make_unique<CRTC>();
    case 3: return std::make_unique<CAnalogCompare>();
    case 4: return std::make_unique<CPWM>();
    case 5: {
      auto filter = std::make_unique<CFilterBlock>();
      filter->m_nMode = 2;
      return filter;
    }
    case 6: return std::make_unique<CAR>();
    case 7: return std::make_unique<CAS>();
    case 8: return std::make_unique<CMD>();
    case 9: return std::make_unique<CPID>();
    case 10: return std::make_unique<CMX>();
    default: return std::make_unique<CMU>();
  }
}

std::unique_ptr<CItemBase> OperandBlock(int n) {
  switch (n % 6) {
    case 0: return std::make_unique<CInput>();
    case 1: return std::make_unique<COutput>();
    case 2: return std::make_unique<CAQ>();
    case 3: return std::make_unique<CAT>();
    case 4: return std::make_unique<CV>();
    default: return std::make_unique<CAinput>();
  }
}

std::string TwoHex(int n) {
  static const char* const digits = "0123456789ABCDEF";
  return {digits[(n / 16) % 16], digits[n % 16]};
}

/// Block i at its place: 40 to a page cell, the cells down each column first.
void Place(CItemBase& block, int i) {
  const int cell = i / kPerCell;
  const int inCell = i % kPerCell;
  block.m_ptPos = {(cell / kCellColumnsRows) * g_nPageCellWidth + 40 + (inCell % kColumnsPerCell) * 130,
                   (cell % kCellColumnsRows) * g_nPageCellHeight + 40 + (inCell / kColumnsPerCell) * 125};
}

using FunctionMaker = std::unique_ptr<CItemBase> (*)(int);

std::unique_ptr<CFBDProgram> MakeProgram(FunctionMaker makeFunction) {
  g_pFontFile = nullptr;
  auto program = std::make_unique<CFBDProgram>(qm::tests::ShippedCatalogueDir());
  program->m_nPageRows = kCellColumnsRows;
  program->m_nPageColumns = kCellColumnsRows;
  program->m_bShowRunValues = 1;
  for (int n = 0; n < CFBDProgram::kFunctionBlockCapacity; ++n) {
    for (int kind = 0; kind < 2; ++kind) {
      std::unique_ptr<CItemBase> block = kind == 0 ? OperandBlock(n) : makeFunction(n);
      const int i = program->m_Blocks.GetCount();
      const bool function = kind == 1;
      block->m_strName = function ? "B" : "X";  // an operand's channel: 1 to 8
      block->m_strName += function ? std::to_string(n + 1) : TwoHex(n % 8 + 1);
      block->m_nState = i % 2;
      block->m_bSimulate = 1;
      Place(*block, i);
      program->m_Blocks.Add(std::move(block));
    }
  }
  // The PWM block (type 11) is no function block by the model's count: the pairs
  // are what make the program capacity-sized.
  if (program->m_Blocks.GetCount() != 2 * CFBDProgram::kFunctionBlockCapacity) std::abort();
  return program;
}

void Paint(benchmark::State& state, int page, FunctionMaker makeFunction = &FunctionBlock) {
  const auto program = MakeProgram(makeFunction);
  const FbdPaintInput input =
      FbdPaintInput::ForProgram(*program, FbdPaintTarget::Screen, {0, 0}, {0, 0}, 1.0f);
  // The page cells are known after a first paint, as in the editor.
  QImage image(g_nPageCellWidth, g_nPageCellHeight, QImage::Format_ARGB32_Premultiplied);
  const auto paintOnce = [&](int which) {
    image.fill(Qt::white);
    QPainter painter(&image);
    gui::QtDrawContext dc(painter, gui::PictureFactory::FbdPictures());
    FbdBlockPainter(dc, input).PaintAll(program->m_Blocks, which);
  };
  paintOnce(-1);
  int onPage = 0;
  for (const auto& block : program->m_Blocks.m_aItems) onPage += block->m_nPage == page;
  for (auto _ : state) {
    paintOnce(page);
    benchmark::DoNotOptimize(image.constBits());
  }
  state.counters["blocks"] = page == -1 ? program->m_Blocks.GetCount() : onPage;
}

void BM_FbdPageCell_QImage(benchmark::State& s) { Paint(s, 1); }
void BM_FbdWholeDiagram_QImage(benchmark::State& s) { Paint(s, -1); }
void BM_FbdParamPageCell_QImage(benchmark::State& s) { Paint(s, 1, &ParamBlock); }
void BM_FbdParamWholeDiagram_QImage(benchmark::State& s) { Paint(s, -1, &ParamBlock); }

BENCHMARK(BM_FbdPageCell_QImage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FbdWholeDiagram_QImage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FbdParamPageCell_QImage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FbdParamWholeDiagram_QImage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return qm::bench::RunGuiBenchmarks(argc, argv); }
