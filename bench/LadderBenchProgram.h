/*
 * Builds a filled ladder program in memory and supplies what the benchmarks need to paint, edit or
 * search it. MakeLadderBenchSetup writes the display rows, grid cells, links and notes straight
 * into the program and then has the usage recounted. BenchEditHost stands in for the window of an
 * edit controller, and BenchInput turns the same setup into a paint input. Both work on the
 * caller's setup, which has to outlive the host because the host keeps a reference to its extras.
 */
#ifndef QM_BENCH_LADDERBENCHPROGRAM_H
#define QM_BENCH_LADDERBENCHPROGRAM_H

// A full ladder program of 1,500 display rows for the paint benchmarks: every
// program line used (contacts of changing kinds, links, coils and function
// elements), comment rows between them, operand symbols and a function box
// pinned on every tenth program line.

#include <core/ladder/LadderEditHost.h>
#include <core/ladder/LadderGeometry.h>
#include <core/ladder/LadderPaintInput.h>
#include <core/model/LadderProgramExtras.h>
#include <core/ladder/LadderViewState.h>
#include <core/model/CLADProgram.h>
#include <core/model/ElementTypes.h>
#include <core/model/LadderCell.h>
#include <core/platform/AppGlobals.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <memory>
#include <support/TestPaths.h>

namespace qm::bench {

struct LadderBenchSetup {
  std::unique_ptr<CLADProgram> program;
  LadderViewState view;
  LadderProgramExtras extras;
};

inline constexpr int kBenchViewWidth = 1200;
inline constexpr int kBenchViewHeight = 800;

inline std::unique_ptr<LadderBenchSetup> MakeLadderBenchSetup(bool fiveContact) {
  g_pFontFile = nullptr;
  auto s = std::make_unique<LadderBenchSetup>();
  s->program = std::make_unique<CLADProgram>(qm::tests::ShippedCatalogueDir());
  CLADProgram& p = *s->program;
  if (fiveContact) {
    p.m_bFiveContact = 1;
    p.SetupDimensions();
  }
  // Read only after SetupDimensions, since the five-contact layout changes the line size and line
  // count that everything below is computed from.
  const int bpl = p.m_bytesPerLine;
  // Four bytes a cell, the last cell being the coil: a 16-byte line would give 3 contacts.
  const int contacts = bpl / 4 - 1;
  const int lines = p.m_lineCount;  // 600 or 400 program lines
  const int rows = kMaxDisplayRows;
  // Spread the comment rows evenly between the program lines.
  int line = 0;
  for (int row = 0; row < rows; ++row) {
    const bool program = line < lines && row * lines / rows >= line;
    if (!program) {
      p.m_rowKind[static_cast<std::size_t>(row)] = kRowComment;
      std::strcpy(p.m_commentText[static_cast<std::size_t>(row)][0].data(), "Comment row of the benchmark");
      std::strcpy(p.m_commentText[static_cast<std::size_t>(row)][1].data(), "second line");
      continue;
    }
    if (line % 10 == 0) s->extras.m_anPinned[static_cast<std::size_t>(row)] = 1;
    ++line;
  }
  static constexpr char kContacts[] = "IXZQYMNTCRGLixzqymntcrg";
  static constexpr char kCoils[] = "QYMTCRGHLF";
  for (int k = 0; k < lines; ++k) {
    const int base = k * bpl;
    for (int c = 0; c < contacts; ++c) {
      const char letter = kContacts[(k * 3 + c) % (sizeof kContacts - 1)];
      const LadderCell cell = ContactCell(letter, 1 + (k + c) % 15, false);
      std::copy(cell.begin(), cell.end(), p.m_grid.begin() + base + 4 * c);
      // The link area uses the same byte offsets as the grid, so this marks the third byte of the
      // contact's own cell.
      if ((k + c) % 4 == 0) p.m_linkArea[static_cast<std::size_t>(base + 4 * c + 2)] = 3;
    }
    const LadderCell coil = k % 7 == 0 ? TwoLetterCoilCell("AS", 1 + k % 31)
                                       : CoilCell(CoilPrefix::Normal, kCoils[k % (sizeof kCoils - 1)], 1 + k % 15);
    std::copy(coil.begin(), coil.end(), p.m_grid.begin() + base + bpl - 4);
  }
  // The find benchmark searches for the text "Input symbol", so the two must change together.
  for (int n = 0; n < 15; ++n) {
    p.m_pElemNote->AddList(NoteKind::I).Set(n, "Input symbol");
    p.m_pElemNote->AddList(NoteKind::Q).Set(n, "Output");
  }
  p.m_rowsInUse = rows;
  // The cells were copied in as raw bytes, so the usage figures have to be brought up to date
  // here.
  p.RecountUsage();
  s->view.m_rcView = Rect(0, 0, kBenchViewWidth, kBenchViewHeight);
  return s;
}

/// A window that answers Yes and keeps its scroll position.
class BenchEditHost final : public LadderEditHost {
public:
  explicit BenchEditHost(LadderProgramExtras& extras) : m_extras(extras) {}
  bool AskYesNo(const std::string&, const std::string&) override { return true; }
  void ShowMessage(const std::string&, const std::string&) override {}
  void SetCursor(int) override {}
  Point PointerPosition() const override { return {}; }
  void InvalidateLadder() override {}
  void InvalidateAnnotations() override {}
  void Relayout() override {}
  int ScrollY() const override { return m_scrollY; }
  void SetScrollY(int y) override { m_scrollY = y; }
  int ClientHeight() const override { return bench::kBenchViewHeight; }
  void MarkModified() override {}
  LadderProgramExtras& Extras() override { return m_extras; }

private:
  LadderProgramExtras& m_extras;
  int m_scrollY = 0;
};

/// The paint input of a window scrolled to `scrollY`, or of the whole document.
inline LadderPaintInput BenchInput(const LadderBenchSetup& s, int scrollY, bool wholeDocument) {
  const Rect window(0, scrollY, kBenchViewWidth, scrollY + kBenchViewHeight);
  const Rect all(0, 0, kBenchViewWidth, LadderGeometry::rowTop(s.program->m_rowsInUse) + 20);
  // Scroll offset and rectangle are chosen together: scrollY = 43400 goes with a window from 43400
  // to 44200, the whole document with offset 0.
  return {*s.program, s.view, s.extras, {0, wholeDocument ? 0 : scrollY}, wholeDocument ? all : window,
          ModuleClock{}, ClockReading{}};
}

}  // namespace qm::bench

#endif
