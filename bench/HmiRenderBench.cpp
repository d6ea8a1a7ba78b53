// HMI/Text page rendering on a program of 500 function blocks: one page full
// of line items and value fields, and all 31 pages, while values are live.
// The bound is 1 ms a page. The FBD HMI/Text editor's opening on the same
// program (palettes, block lists, all 31 pages rendered as placeholders) and
// a field placed from its lists: bound 10 ms.

#include <core/hmi/FbdHmiItemLists.h>
#include <core/hmi/HmiPageWriter.h>
#include <core/hmi/RenderHmiPage.h>
#include <core/model/CCounter.h>
#include <core/model/CDR.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CHMI.h>
#include <core/model/CModelType.h>
#include <core/model/CTimer.h>

#include <support/HmiFieldBytes.h>
#include <support/ManualClock.h>

#include <support/TestPaths.h>
#include "Numbered.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace qm;

constexpr int kFunctionBlocks = 500;

/// 500 timers, counters and registers numbered 1..31 over and over (the
/// index keeps every one), and 31 pages: two line items, then two lines of
/// value fields, each page a different mix of numbers.
std::unique_ptr<CFBDProgram> MakeProgram() {
  auto p = std::make_unique<CFBDProgram>(qm::tests::ShippedCatalogueDir());
  for (int n = 0; n < kFunctionBlocks; ++n) {
    const int number = n % 31 + 1;
    std::unique_ptr<CItemBase> block;
    if (n % 3 == 0) {
      auto t = std::make_unique<CTimer>();
      t->m_nTimerNo = number, t->m_nTimeBase = n % 4, t->m_fCurValue = 12.3f;
      block = std::move(t);
    } else if (n % 3 == 1) {
      auto c = std::make_unique<CCounter>();
      c->m_nCounterNo = number, c->m_nCurValue = 123456;
      block = std::move(c);
    } else {
      auto d = std::make_unique<CDR>();
      d->m_nRegister = number, d->m_nCurrent = -42;
      block = std::move(d);
    }
    block->m_strName = Numbered("B%03d", n);
    p->m_Blocks.Add(std::move(block));
  }
  for (int page = 1; page <= HmiPage::kPageCount; ++page) {
    HmiPage text;
    const int a = page, b = page % 31 + 1;
    WriteHmiLineItem(text, 0, HmiCode::kCurrentLine, 'T', a, 1);
    WriteHmiLineItem(text, 1, HmiCode::kParameterLine, 'C', b, 1);
    tests::PutHmiField(text, 32, HmiCode::kValueField, 'T', a, 5);
    tests::PutHmiField(text, 37, HmiCode::kValueField, 'T', b, 5);
    tests::PutHmiField(text, 42, HmiCode::kValueField, 'D', a, 6);
    tests::PutHmiField(text, 48, HmiCode::kValueField, 'C', a, 6);
    tests::PutHmiField(text, 54, HmiCode::kValueField, 'C', b, 6);
    auto hmi = std::make_unique<CHMI>();
    hmi->m_strName = HmiPageName(page);
    hmi->m_szText = text.ToText();
    p->m_Blocks.Add(std::move(hmi));
  }
  p->m_bSimulating = 1;
  p->m_bShowRunValues = 1;
  return p;
}

void BM_HmiRenderFullPage(benchmark::State& state) {
  auto program = MakeProgram();
  tests::ManualClock clock;
  for (auto _ : state) {
    RenderHmiPage(*program, 1, clock);
    benchmark::DoNotOptimize(program->m_anHmiCells.data());
  }
}
BENCHMARK(BM_HmiRenderFullPage)->Unit(benchmark::kMicrosecond);

void BM_HmiRenderAllPages(benchmark::State& state) {
  auto program = MakeProgram();
  tests::ManualClock clock;
  for (auto _ : state) {
    for (int page = 1; page <= HmiPage::kPageCount; ++page) {
      RenderHmiPage(*program, page, clock);
      benchmark::DoNotOptimize(program->m_anHmiCells.data());
    }
  }
}
BENCHMARK(BM_HmiRenderAllPages)->Unit(benchmark::kMicrosecond);

CModelType EditorModel() {
  CModelType model;
  model.m_nInputs = 24;
  model.m_nX = 16;
  model.m_nZ = 4;
  model.m_nMarkers = 63;
  model.m_nNMarkers = 63;
  model.m_nAq = 4;
  model.m_nAt = 4;
  return model;
}

void BM_HmiEditorOpen(benchmark::State& state) {
  auto program = MakeProgram();
  const CModelType model = EditorModel();
  tests::ManualClock clock;
  for (auto _ : state) {
    HmiEditorModel editor(FbdHmiItemLists::Palettes(*program));
    FbdHmiItemLists lists(*program, model, editor, clock);
    lists.BuildBlockIndexList();
    lists.FillBlockList();
    lists.LoadPages();
    benchmark::DoNotOptimize(editor.Current().glyph.data());
  }
}
BENCHMARK(BM_HmiEditorOpen)->Unit(benchmark::kMillisecond);

void BM_HmiEditorPlaceField(benchmark::State& state) {
  auto program = MakeProgram();
  const CModelType model = EditorModel();
  tests::ManualClock clock;
  HmiEditorModel editor(FbdHmiItemLists::Palettes(*program));
  FbdHmiItemLists lists(*program, model, editor, clock);
  lists.BuildBlockIndexList();
  lists.FillBlockList();
  lists.LoadPages();
  lists.SelectBlock(0);
  for (auto _ : state) {
    editor.PlaceCursor(34);
    lists.SelectBlock(0);
    benchmark::DoNotOptimize(lists.ClickParameter(0));
  }
}
BENCHMARK(BM_HmiEditorPlaceField)->Unit(benchmark::kMicrosecond);

}  // namespace
