// Fuzz target of the ladder HMI/Text pages: random pages, parameter records,
// run-time values and panel states go through the ladder walk, the writer
// rules, the printed glyph grid (RenderHmiPages) and the panel's live page
// (RenderLcdHmiScreen, ShowNextHmiPage). Nothing may read or write outside a
// page, the grid, the tables or the LCD buffer; every item stays in its row
// (a clock field in the page) and a live value is digits only.

#include "PanelFuzzInput.h"

#include <core/hmi/LadderHmiPage.h>
#include <core/hmi/LadderHmiWriter.h>
#include <core/hmi/RenderHmiPages.h>
#include <core/model/CLADProgram.h>
#include <core/panel/ladder/LadderHmiScreen.h>
#include <core/panel/ladder/LadderPanel.h>
#include <core/panel/PanelGlyphs.h>
#include <core/platform/AppGlobals.h>
#include <core/platform/Clock.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using qm::fuzz::CyclingInput;
using qm::fuzz::FixedClock;

const char* const kCatalogue = QM_SOURCE_DIR "/data/catalogue";

void Check(bool ok) {
  if (!ok) std::abort();
}

/// Page bytes biased to markers, letters and digits, so fields are frequent.
std::uint8_t PageByte(CyclingInput& in) {
  static constexpr std::uint8_t kInteresting[] = {240, 241, 242, 243, 244, 254, 255, 'T', 'C', 'R', 'G', 'D', 'O',
                                                  'A', 'W', 'I', 'M', 'X', 'Z', 'N', '0', '1', '2', '3', 'F', '#', ' '};
  const std::uint8_t b = in.Byte();
  return (b & 1) != 0 ? kInteresting[(b >> 1) % sizeof kInteresting] : in.Byte();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qm::g_pFontFile = nullptr;
  static qm::CLADProgram program(kCatalogue);
  static FixedClock clock;
  static qm::LadderPanel panel(clock);
  CyclingInput in({data, size});
  const std::uint8_t flags = in.Byte();
  program.m_bSimulating = flags & 1;
  program.m_bMonitoring = (flags >> 1) & 1;
  program.m_nPanelRunState = (flags >> 2) & 1;
  program.m_bHmiFieldEdit = (flags >> 3) & 1;
  program.m_nLcdLanguage = in.Small(0, 11);
  program.m_nCursorCell = in.Small(-2, 70);
  qm::fuzz::FillPanelTables(program, in);
  for (auto& record : program.m_aqParams.bytes) record = in.Byte();
  for (auto& v : program.m_runState.anV) v = in.Int();
  for (auto& v : program.m_runState.afAq) v = static_cast<float>(in.Int()) / 7.0f;
  for (auto& r : program.m_runState.aAT) r[0] = in.Int();
  for (auto& v : program.m_afSimAnalog) v = static_cast<float>(in.Int()) / 3.0f;
  for (auto& s : program.m_elemStates.anH) s = in.Byte() & 1;
  for (int n = 1; n < qm::kHmiSlots; ++n) {
    for (int k = 0; k < qm::kHmiCellBytes; ++k) program.m_hmiScreens[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)] = PageByte(in);
  }

  // The walk: in order, every item in its row, a clock field in the page.
  const qm::HmiPageWalker::WidthHook hook = qm::LadderHmiWidthHook(program);
  for (int n = 1; n <= qm::HmiPage::kPageCount; ++n) {
    const qm::HmiPage page = qm::LadderHmiPageOf(program, n);
    qm::HmiPageWalker walker(page, qm::kLadderHmiPage, hook);
    int next = 0;
    while (const auto item = walker.Next()) {
      Check(item->cell == next && item->width >= 1 && item->cell + item->width <= qm::HmiPage::kCells);
      Check(item->width <= qm::HmiPage::kLineCells || item->letter == 'R');
      next = item->cell + item->width;
    }
    Check(next == qm::HmiPage::kCells);
  }

  // The writer rules on one page.
  qm::HmiPage edited = qm::LadderHmiPageOf(program, in.Small(1, 31));
  const char letters[] = "TCRGDOAWIMXZNQ";
  for (int round = 0; round < 4; ++round) {
    const char letter = letters[in.Byte() % (sizeof letters - 1)];
    const std::uint8_t code = static_cast<std::uint8_t>(in.Small(240, 244));
    const int next = (in.Byte() & 1) != 0
                         ? qm::WriteLadderRowField(edited, in.Small(-1, 4), code, letter, in.Byte(), in.Small(0, 12))
                         : qm::WriteLadderInlineField(edited, program, in.Small(-2, 66), code, letter, in.Byte(), in.Small(0, 4));
    Check(next >= -1 && next < qm::HmiPage::kCells);
  }

  // The printed grid, and single fields at any cell of any page.
  static qm::HmiGlyphGrid grid;
  grid.Clear();
  qm::RenderHmiPages(program, grid);
  for (int k = 0; k < 4; ++k) {
    qm::RenderHmiPageGlyphs(program, grid, static_cast<char>(in.Byte()), in.Int(), in.Int(), in.Small(-3, 67), in.Small(-2, 32));
  }

  // The live page and the cycle.
  for (int k = 0; k < 4; ++k) {
    program.m_nPanelMode = 1;
    program.m_nPanelLevel = 1;
    program.m_nPasswordEntry = 0;
    qm::RenderLcdHmiScreen({panel.m_lcdCells, panel.m_hmiGlyphs, panel.m_hmiEditDigits, panel.m_hmiFieldCells}, program,
                           clock.LocalNow(), in.Small(-1, 33));
    panel.ShowNextHmiPage(program, in.Small(-2, 50), in.Byte() & 1);
    panel.FollowHmiCoils(program);
    program.m_nHmiPage = in.Small(-5, 60);
    for (auto& s : program.m_elemStates.anH) s = in.Byte() & 1;
  }
  for (int k = 0; k < qm::HmiPage::kCells; ++k) {
    Check(panel.m_hmiFieldCells[static_cast<std::size_t>(k)] == 0 || panel.m_hmiFieldCells[static_cast<std::size_t>(k)] == 1);
  }
  Check(program.m_nStatusPage >= 0 && program.m_nStatusPage <= 13);

  // Live values are digits, a sign or placeholders.
  std::array<int, 6> out{};
  qm::FormatLiveValueGlyphs(in.Byte() & 1, in.Small(0, 40), in.Small(0, 9), in.Byte() & 1, out,
                            static_cast<double>(in.Int()) * (in.Byte() + 1));
  for (const int g : out) {
    Check((g >= qm::PanelGlyph::kDigit0 && g <= qm::PanelGlyph::kDigit0 + 9) || g == qm::PanelGlyph::kMinus ||
          g == qm::PanelGlyph::kBlank || g == 282 || g == 0);
  }
  return 0;
}
