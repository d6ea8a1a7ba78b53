#ifndef QM_TESTS_CORE_LADDER_LADDERPAINTFIXTURE_H
#define QM_TESTS_CORE_LADDER_LADDERPAINTFIXTURE_H

// A ladder program, view state and recording context for the painter tests,
// with helpers to place cells and to find what was drawn where.

#include <core/ladder/LadderGeometry.h>
#include <support/TestPaths.h>
#include <core/ladder/LadderGridPainter.h>
#include <core/ladder/LadderPaintInput.h>
#include <core/model/LadderProgramExtras.h>
#include <core/ladder/LadderViewState.h>
#include <core/model/CLADProgram.h>
#include <core/model/LadderCell.h>
#include <core/platform/AppGlobals.h>
#include <support/RecordingDrawContext.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qm::tests {

class LadderPaintFixture {
public:
  static constexpr int kWidth = 1200;

  LadderPaintFixture() {
    g_pFontFile = nullptr;
    prog = std::make_unique<CLADProgram>(::qm::tests::ShippedCatalogueDir());
    view.m_rcView = Rect(0, 0, kWidth, 800);
    SetRows(6);
  }

  void UseFiveContact() {
    prog->m_bFiveContact = 1;
    prog->SetupDimensions();
  }
  bool Five() const { return prog->m_bFiveContact != 0; }
  LadderGeometry Geometry() const { return LadderGeometry::ForProgram(*prog, view.m_rcView); }
  int X0() const { return Geometry().originX(); }
  int Bpl() const { return Five() ? 24 : 16; }

  void SetRows(int rows) { prog->m_rowsInUse = rows; }
  /// Writes a contact cell of a program line.
  void PutContact(int line, int j, const LadderCell& cell) {
    std::copy(cell.begin(), cell.end(), prog->m_grid.begin() + line * Bpl() + 4 * j);
  }
  void PutCoil(int line, const LadderCell& cell) {
    std::copy(cell.begin(), cell.end(), prog->m_grid.begin() + line * Bpl() + Bpl() - 4);
  }
  void MakeComment(int row, const char* first) {
    prog->m_rowKind[static_cast<std::size_t>(row)] = kRowComment;
    std::strcpy(prog->m_commentText[static_cast<std::size_t>(row)][0].data(), first);
  }
  /// Entry of element n (from 0) of a parameter table, E[k] as the annotations read it.
  template <class Table>
  std::uint8_t* Entry(Table& table, int n) {
    return table.bytes.data() + Table::kRecordBytes * static_cast<std::size_t>(n);
  }

  /// Paints the whole document (or a window of it) into a fresh recording.
  const RecordingDrawContext& Paint(Point scroll = {0, 0}, std::optional<Rect> visible = std::nullopt) {
    dc.clear();
    const Rect all(0, 0, kWidth, LadderGeometry::rowTop(std::max(prog->m_rowsInUse, 12)) + 100);
    const LadderPaintInput input{*prog, view, extras, scroll, visible.value_or(all), relayClock, pcClock};
    result = LadderGridPainter(dc, input).Paint();
    return dc;
  }

  /// Text entries drawn exactly at a point.
  std::vector<std::string> TextsAt(Point at) const {
    std::vector<std::string> found;
    for (const auto& e : dc.entries()) {
      if (e.kind == RecordingDrawContext::Kind::Text && e.points[0] == at) found.push_back(e.text);
    }
    return found;
  }
  /// The one text at a point; empty when none, "<n texts>" when several.
  std::string TextAt(Point at) const {
    const auto texts = TextsAt(at);
    if (texts.size() == 1) return texts[0];
    return texts.empty() ? std::string() : "<" + std::to_string(texts.size()) + " texts>";
  }
  const RecordingDrawContext::Entry* LineFromTo(Point a, Point b) const {
    for (const auto& e : dc.entries()) {
      if (e.kind == RecordingDrawContext::Kind::Line && e.points[0] == a && e.points[1] == b) return &e;
    }
    return nullptr;
  }
  /// Characters drawn one by one with the side table's 9-pixel advance on one
  /// line, as a string (blanks where nothing was drawn).
  std::string FixedPitchLine(int x, int y, Color* color = nullptr) const {
    std::map<int, std::string> cells;
    for (const auto& e : dc.entries()) {
      if (e.kind != RecordingDrawContext::Kind::Text || e.points[0].y != y || e.points[0].x < x) continue;
      if ((e.points[0].x - x) % 9 != 0 || e.text.size() != 1) continue;
      cells[(e.points[0].x - x) / 9] = e.text;
      if (color != nullptr) *color = e.state.textColor;
    }
    std::string line;
    for (const auto& [index, text] : cells) {
      line.resize(static_cast<std::size_t>(index), ' ');
      line += text;
    }
    return line;
  }

  std::unique_ptr<CLADProgram> prog;
  LadderViewState view;
  LadderProgramExtras extras;
  ModuleClock relayClock;
  ClockReading pcClock;
  RecordingDrawContext dc;
  LadderPaintResult result;
};

}  // namespace qm::tests

#endif
