// Fuzz target of the ladder HMI/Text editor's model: stored pages of any
// bytes, parameter records and coil lines of any values, then any run of list
// picks, palette picks, keys, clicks, page, palette and phone changes. Nothing
// may crash; an edit changes only the page on screen (bytes and preview); a
// field an edit places is whole inside its row and the only inline field of
// it; what OK copies out is exactly the editor's pages, modes and glyphs.

#include "PanelFuzzInput.h"

#include <core/hmi/HmiPageWriter.h>
#include <core/hmi/LadHmiEditorModel.h>
#include <core/hmi/LadderHmiPage.h>
#include <core/model/CLADProgram.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using namespace qm;
using Model = LadHmiEditorModel;

const char* const kCatalogue = QM_SOURCE_DIR "/data/catalogue";
const char* const kEditions[] = {"HALM", "YRE", "FENTIS"};

void Check(bool ok, int line) {
  if (ok) return;
  std::fprintf(stderr, "check failed at line %d\n", line);
  std::abort();
}
#define CHECK(x) Check((x), __LINE__)

/// The field at a cell is whole, and the only inline field of its row when inline.
bool FieldSound(const Model& model, const CLADProgram& program, int cell) {
  HmiPageWalker walker(model.CurrentCells(), kLadderHmiPage, LadderHmiWidthHook(program));
  bool found = false;
  int inlineFields = 0;
  while (const auto item = walker.Next()) {
    const bool inlineField = item->kind == HmiItemKind::ValueField || item->kind == HmiItemKind::PresetField;
    if (inlineField && item->cell / 16 == cell / 16) ++inlineFields;
    if (item->cell != cell) continue;
    found = inlineField || item->kind == HmiItemKind::LineItem;
    if (item->Cut()) return false;
  }
  return found && inlineFields <= 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static CLADProgram program(kCatalogue);
  fuzz::CyclingInput in({data, size});
  program.m_nGeneration = in.Small(0, 1);
  program.m_bLinked = in.Small(0, 1);
  program.m_nLanguageVariant = in.Small(0, 1);
  fuzz::Fill(program.m_timerParams, in);
  fuzz::Fill(program.m_counterParams, in);
  fuzz::Fill(program.m_rtcParams, in);
  fuzz::Fill(program.m_compareParams, in);
  fuzz::Fill(program.m_hmiParams, in);
  for (auto& screen : program.m_hmiScreens) {
    for (auto& b : screen) b = in.Byte();
  }
  for (int line = 0; line < program.m_lineCount; ++line) {
    const int at = program.LineOffset(line) + program.m_bytesPerLine - kCellBytes;
    static constexpr char kCoils[] = "TCRGQ";
    program.m_grid[static_cast<std::size_t>(at)] = in.Byte() % 3 == 0 ? 'P' : 7;
    program.m_grid[static_cast<std::size_t>(at + 1)] = static_cast<std::uint8_t>(kCoils[in.Small(0, 4)]);
    program.m_grid[static_cast<std::size_t>(at + 2)] = "0123456789ABCDEF"[in.Small(0, 1)];
    program.m_grid[static_cast<std::size_t>(at + 3)] = "0123456789ABCDEFx"[in.Small(0, 16)];
  }
  const auto stored = program.m_hmiScreens;

  Model model(program, kEditions[in.Small(0, 2)]);
  LadHmiOpenRequest request;
  for (bool& shown : request.shown) shown = (in.Byte() & 3) == 0;
  request.firstPage = in.Small(-5, 40);
  model.Open(request);
  CHECK(model.PageIndex() >= 0 && model.PageIndex() < HmiPage::kPageCount);

  const std::size_t actions = std::min<std::size_t>(size, 300);
  for (std::size_t a = 0; a < actions; ++a) {
    const int page = model.PageIndex();
    std::array<Model::PageGlyphs, HmiPage::kPageCount> glyphs;
    std::array<HmiPage, HmiPage::kPageCount> cells;
    for (int p = 0; p < HmiPage::kPageCount; ++p) {
      glyphs[static_cast<std::size_t>(p)] = model.Glyphs(p);
      cells[static_cast<std::size_t>(p)] = model.Cells(p);
    }
    bool pageEdit = true;
    switch (in.Small(0, 11)) {
      case 0: {
        const auto list = static_cast<Model::List>(in.Small(0, Model::kListCount - 1));
        const int entry = in.Small(-1, 300);
        const LadHmiFieldPick pick = model.PickOf(list, entry);
        const int cursor = model.Cursor();
        const HmiPage before = model.CurrentCells();
        if (model.ChooseEntry(list, entry) && model.CurrentCells() != before &&
            (pick.kind == LadHmiFieldPick::RowField || pick.kind == LadHmiFieldPick::InlineField ||
             pick.kind == LadHmiFieldPick::ClockRows)) {
          const int at = pick.kind == LadHmiFieldPick::InlineField ? cursor : cursor / 16 * 16;
          CHECK(FieldSound(model, program, at));
        }
        break;
      }
      case 1: model.PickPaletteEntry(in.Small(-1, 215)); break;
      case 2: model.TypeCharacter(static_cast<char>(in.Byte())); break;
      case 3: model.PlaceCursor(in.Small(-1, 64)); break;
      case 4: model.SelectPage(in.Small(-2, 33)); pageEdit = false; break;
      case 5: model.SetPaletteMode(in.Small(-1, 3)); break;
      case 6: model.SetShown(in.Byte() & 1); break;
      case 7: model.ClearPage(); break;
      case 8: {
        std::string number;
        const int n = in.Small(0, 17);
        for (int k = 0; k < n; ++k) number += static_cast<char>(in.Byte());
        model.AddPhoneNumber(number);
        break;
      }
      case 9: model.SelectAnalogKind(in.Small(-1, 3)); break;
      case 10: model.SelectDrNumber(in.Small(-1, 241)); break;
      default: model.CheckPhonePages(); pageEdit = false; break;
    }
    CHECK(model.Cursor() >= 0 && model.Cursor() < HmiPage::kCells);
    CHECK(model.PageIndex() >= 0 && model.PageIndex() < HmiPage::kPageCount);
    if (!pageEdit) continue;
    // Nothing but the page on screen changes.
    for (int p = 0; p < HmiPage::kPageCount; ++p) {
      if (p == page) continue;
      CHECK(model.Glyphs(p) == glyphs[static_cast<std::size_t>(p)]);
      CHECK(model.Cells(p) == cells[static_cast<std::size_t>(p)]);
    }
  }

  // OK copies the pages, modes and glyphs and nothing else of the records.
  if (model.CheckPhonePages() < 0) {
    model.Apply(program);
    for (int n = 1; n <= HmiPage::kPageCount; ++n) {
      CHECK(LadderHmiPageOf(program, n) == model.Cells(n - 1));
      const auto& record = program.m_hmiScreens[static_cast<std::size_t>(n)];
      CHECK(std::equal(record.begin() + HmiPage::kCells, record.end(),
                       stored[static_cast<std::size_t>(n)].begin() + HmiPage::kCells));
      CHECK(program.m_hmiParams.Record(n)[1] == (model.Shown(n - 1) ? 16 : 32));
    }
    CHECK(program.m_hmiScreens[0] == stored[0]);
    CHECK(program.m_aUserGlyphs == model.WorkGlyphs());
    for (int p = 0; p < HmiPage::kLastPhonePage; ++p) CHECK(HmiPhonePageTextValid(model.Cells(p)));
  }
  return 0;
}
