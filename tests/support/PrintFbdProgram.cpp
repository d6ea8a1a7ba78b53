/*
 * Builds function block programs with known layouts for printing, and checks a recorded print for
 * drawing outside the diagram area. The Make functions start from TwoByTwo, add blocks at fixed or
 * computed positions, then connect them by name, so a block has to be added before a wire refers
 * to it. FbdDrawnOutsideTheDiagramArea works on the recording alone and returns one text for each
 * offending call.
 */
#include "PrintFbdProgram.h"

#include "FbdTestDiagram.h"

#include <core/model/CHMI.h>
#include <core/model/CModelType.h>
#include <core/model/CTimer.h>
#include <core/print/FbdPageGeometry.h>

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace qm::tests {

namespace {

// The number formats set a minimum width: "I%.2X" with 10 gives I0A, and "B%.3d" with 7 gives
// B007. Text beyond 15 characters is cut by snprintf.
std::string Name(const char* format, int n) {
  char text[16];
  std::snprintf(text, sizeof text, format, n);
  return text;
}

void Wire(CFBDProgram& p, const std::string& from, const std::string& to, const std::string& pin) {
  p.ConnectPins(FbdPin(p, from, "0", 1), FbdPin(p, to, pin, 0), 1);
}

void PutScreen(CFBDProgram& p, const std::string& name, Point at, std::string_view line0, std::string_view line1) {
  // The reference cast throws std::bad_cast if the added block is not a CHMI.
  auto& hmi = dynamic_cast<CHMI&>(AddFbdBlock(p, CHMI::kType, name, at));
  hmi.m_szText.fill(' ');
  std::copy(line0.begin(), line0.end(), hmi.m_szText.begin());
  std::copy(line1.begin(), line1.end(), hmi.m_szText.begin() + 16);
}

/// A program on a 2 x 2 page grid whose model has that many inputs and outputs.
std::unique_ptr<CFBDProgram> TwoByTwo(const std::string& catalogueFolder, int inputs, int outputs) {
  auto p = std::make_unique<CFBDProgram>(catalogueFolder);
  p->m_nPageRows = 2;
  p->m_nPageColumns = 2;
  // The counts are overwritten in the program's current model type, which must be set once the
  // constructor returns.
  p->m_pCurrentModelType->m_nInputs = inputs;
  p->m_pCurrentModelType->m_nOutputs = outputs;
  return p;
}

}  // namespace

std::vector<std::string> FbdDrawnOutsideTheDiagramArea(const RecordingDrawContext& dc, const Rect& drawing) {
  using Kind = RecordingDrawContext::Kind;
  const Rect area = FbdPageGeometry::Of(drawing).diagramArea;
  // Points exactly on the frame count as inside.
  const auto inside = [&area](Point p) {
    return p.x >= area.left && p.x <= area.right && p.y >= area.top && p.y <= area.bottom;
  };
  std::vector<std::string> outside;
  for (const RecordingDrawContext::Entry& e : dc.entries()) {
    if (e.kind == Kind::FillRect && e.color == 0xFFFFFFu) break;  // the title block begins
    std::vector<Point> corners = e.points;
    Rect r = e.rect;
    if (e.kind == Kind::Text) {
      // The recording's metric with the entry's own font: ASCII half its size wide.
      const int px = e.state.font.pixelSize;
      int width = 0;
      // Widths are counted per UTF-8 character: an ASCII byte adds half the size, a lead byte the
      // full size and a continuation byte nothing. At 20 pixels, one ASCII letter and one
      // three-byte character make 10 + 20 = 30.
      for (const char c : e.text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) width += px / 2;
        else if (byte >= 0xC0) width += px;
      }
      r = Rect::fromSize(e.points[0].x, e.points[0].y, width, px);
    }
    // Two opposite corners suffice, because the area is itself an upright rectangle.
    if (!r.isEmpty()) corners.insert(corners.end(), {Point{r.left, r.top}, Point{r.right, r.bottom}});
    if (corners.empty()) continue;
    if (e.state.clip) {
      // Only what the clip lets through reaches the paper: a block over the
      // frame is cut there.
      Rect box(corners.front().x, corners.front().y, corners.front().x, corners.front().y);
      // The box grows from the first corner to enclose them all, so a slanted line is judged by
      // its bounding box.
      for (const Point& c : corners) {
        box = Rect(std::min(box.left, c.x), std::min(box.top, c.y), std::max(box.right, c.x), std::max(box.bottom, c.y));
      }
      const Rect& clip = *e.state.clip;
      const Rect shown(std::max(box.left, clip.left), std::max(box.top, clip.top), std::min(box.right, clip.right),
                       std::min(box.bottom, clip.bottom));
      // A box that only touches the clip's edge still counts as shown, since the comparisons are
      // strict.
      if (shown.right < shown.left || shown.bottom < shown.top) continue;  // nothing of it shows
      corners = {Point{shown.left, shown.top}, Point{shown.right, shown.bottom}};
    }
    if (std::all_of(corners.begin(), corners.end(), inside)) continue;
    // Each entry reads kind:text@x,y with the first corner; for a clipped call that is the top
    // left of the visible part.
    outside.push_back(std::to_string(static_cast<int>(e.kind)) + ":" + e.text + "@" + std::to_string(corners.front().x) +
                      "," + std::to_string(corners.front().y));
  }
  return outside;
}

std::unique_ptr<CFBDProgram> MakeCrossingFbdProgram(const std::string& catalogueFolder) {
  auto p = TwoByTwo(catalogueFolder, 8, 8);
  p->m_pCurrentModelType->m_nH = 4;
  AddFbdBlock(*p, 2, "I05", {200, 300});
  AddFbdBlock(*p, 2, "I06", {200, 620});
  AddFbdBlock(*p, 5, "Q05", {1400, 600});
  AddFbdBlock(*p, 5, "Q06", {1400, 300});
  PutScreen(*p, "H01", {800, 630}, "LEVEL", "");
  // The heights are swapped: I05 at 300 runs to Q05 at 600, while I06 at 620 runs to Q06 at 300,
  // so the two nets have to cross.
  Wire(*p, "I05", "Q05", "1");
  Wire(*p, "I06", "Q06", "1");
  return p;
}

std::unique_ptr<CFBDProgram> MakePrintFbdProgram(const std::string& catalogueFolder) {
  auto p = TwoByTwo(catalogueFolder, 8, 4);
  p->m_pCurrentModelType->m_nH = 4;
  // Cell 1 (column 0, row 0): inputs and gates; cell 2 below; cells 3 and 4 to the right.
  for (int n = 1; n <= 6; ++n) AddFbdBlock(*p, 2, Name("I%.2X", n), {60, 60 + 90 * n});
  for (int n = 1; n <= 4; ++n) AddFbdBlock(*p, 5, Name("Q%.2X", n), {1300, 100 + 120 * n});
  for (int n = 1; n <= 14; ++n) {
    // The first seven gates cycle through three columns, the rest through four, lower down: B004
    // lands at (380, 320) and B010 at (430, 820).
    const Point at = n <= 7 ? Point{300 + 80 * (n % 3), 80 * n} : Point{250 + 90 * (n % 4), 700 + 60 * (n - 8)};
    AddFbdBlock(*p, 24, Name("B%.3d", n), at);
  }
  // B015 lies across the edge of cells 1 and 3.
  AddFbdBlock(*p, 24, "B015", {1060, 300});
  auto& timer = dynamic_cast<CTimer&>(AddFbdBlock(*p, CTimer::kType, "B016", {1400, 800}));
  timer.m_fPreset = 5.5f;
  AddFbdBlock(*p, 21, "B017", {1500, 900});
  AddFbdBlock(*p, 28, "B018", {700, 1000});
  PutScreen(*p, "H01", {1700, 200}, "PUMP\xFE\x05 RUNNING", "LEVEL OK");
  PutScreen(*p, "H03", {1700, 400}, "ALARM", "");
  // Each glyph row takes two bytes. Rows 0 and 15 set all 16 bits; the others set only the
  // outermost two, 0x80 and 0x01, which leaves a hollow square.
  for (int row = 0; row < 16; ++row) {
    const bool edge = row == 0 || row == 15;
    p->m_aUserGlyphs[0][static_cast<std::size_t>(2 * row)] = edge ? 0xFF : 0x80;
    p->m_aUserGlyphs[0][static_cast<std::size_t>(2 * row + 1)] = edge ? 0xFF : 0x01;
  }
  // I01 feeds two gates: a junction dot.
  Wire(*p, "I01", "B001", "1");
  Wire(*p, "I01", "B002", "1");
  Wire(*p, "B001", "B003", "1");
  Wire(*p, "B015", "Q01", "1");
  CFBDNote first;
  first.m_ptPos = {100, 30};
  first.m_strText = "Inlet valves";
  CFBDNote last;
  last.m_ptPos = {1200, 1200};
  last.m_strText = "Alarm lamps";
  p->m_Notes.Append(first);
  p->m_Notes.Append(last);
  p->m_astrTitle = {"Pump station", "Water works", "A. Smith", "Second pump", "1.2", "2026-12-15"};
  // One block, one note and one wire are marked selected, so the print meets the selected state in
  // each of these kinds.
  p->BlockNamed("B001")->m_bSelected = 1;
  p->m_Notes.m_aNotes[0].m_bSelected = 1;
  p->m_Wires.m_aWires[0].m_bSelected = 1;
  return p;
}

std::unique_ptr<CFBDProgram> MakeLargePrintFbdProgram(const std::string& catalogueFolder, int blocks) {
  auto p = TwoByTwo(catalogueFolder, 12, 8);
  for (int n = 1; n <= 12; ++n) AddFbdBlock(*p, 2, Name("I%.2X", n), {20, 60 * n});
  for (int n = 1; n <= 8; ++n) AddFbdBlock(*p, 5, Name("Q%.2X", n), {2100, 80 * n});
  for (int n = 1; n <= blocks; ++n) {
    const std::string name = Name("B%.3d", n);
    // The factors share no divisor with the moduli 2000 and 1300, so a position recurs only after
    // 26000 gates. Gate 25 gets x = 100 + 2075 % 2000 = 175 and y = 40 + 1175 = 1215.
    CItemBase& gate = AddFbdBlock(*p, 24, name, {100 + (n * 83) % 2000, 40 + (n * 47) % 1300});
    if (n % 10 == 0) gate.m_strLabel2 = std::string(70, 'L');
    // Gate n - 1 was added in the previous pass, so the wire finds its source; the first gate
    // starts the chain from I01.
    Wire(*p, n == 1 ? "I01" : Name("B%.3d", n - 1), name, "1");
  }
  return p;
}

}  // namespace qm::tests
