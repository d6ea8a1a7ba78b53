// The HMI/Text page cycle of the ladder panel's main screen.
#include "LadderPanel.h"

#include "LadderHmiScreen.h"

#include <core/hmi/HmiPage.h>
#include <core/model/CLADProgram.h>
#include <core/panel/PanelProgramInputs.h>

#include <algorithm>

namespace qm {

namespace {

/// Cycle numbers above the HMI pages: 32 is status page 13, 45 status page 0.
constexpr int kFirstStatus = 32;
constexpr int kLastStatus = 45;
constexpr int kTopStatusPage = 13;
/// The display mode of a page that the relay shows.
constexpr int kDisplayMode = 1;

// Cycle number 35 gives 13 - (35 - 32) = 10; the clamp keeps numbers outside 32..45 on a valid
// status page.
int StatusPageOf(int cycleNumber) noexcept {
  return std::clamp(kTopStatusPage - (cycleNumber - kFirstStatus), 0, kTopStatusPage);
}

}  // namespace

// Simulation takes precedence over monitoring when both flags are set.
LocalDateTime LadderPanel::HmiClock(const CLADProgram& program) const {
  if (program.m_bSimulating != 0) return m_clock.LocalNow();
  if (program.m_bMonitoring.load() != 0) return ModuleClockNow();
  return {0, 0, 0, 0, 0, 0, 0};
}

void LadderPanel::RenderLcdHmiScreen(CLADProgram& program, int page) {
  qm::RenderLcdHmiScreen({m_lcdCells, m_hmiGlyphs, m_hmiEditDigits, m_hmiFieldCells}, program, HmiClock(program), page);
}

void LadderPanel::ShowStatusPage(CLADProgram& program, int statusPage) {
  program.m_nStatusPage = statusPage;
  RenderLcdMainScreen(program);
}

void LadderPanel::ShowNextHmiPage(CLADProgram& program, int from, int direction) {
  const auto show = [&](int page) {
    program.m_nHmiPage = page;
    RenderLcdHmiScreen(program, page);
  };
  // Indexed by page number, so entry 0 stays unused and callers must keep the page within 1..31.
  const auto active = [&](int page) { return m_hmiActive[static_cast<std::size_t>(page)] != 0; };
  if (m_nHmiLastActive <= 0) {
    // Browse mode: upward first, whatever the direction.
    if (from > HmiPage::kPageCount) return;
    const auto displayed = [&](int page) { return program.m_hmiParams.Mode(page) == kDisplayMode; };
    // The search includes the starting page itself: with pages 3 and 7 set to display, from 5
    // shows 7 and from 7 shows 7 again.
    for (int k = std::max(from, 1); k <= HmiPage::kPageCount; ++k) {
      if (!displayed(k)) continue;
      show(k);
      // Drawing the page replaced the glyph under the cursor, so the kept copy is taken again;
      // otherwise putting it back would write a glyph of the previous screen.
      m_nCursorGlyph = m_lcdCells.Get(program.m_nCursorCell);
      return;
    }
    for (int k = std::min(from - 1, HmiPage::kPageCount); k >= 1; --k) {
      if (displayed(k)) {
        program.m_nHmiPage = k;
        return;
      }
    }
    return;
  }
  if (direction == 1) {
    if (from > m_nHmiLastActive) {
      // The page number is stored before the status page is drawn, because RenderLcdMainScreen
      // reads it from the program. A number from 32 up is left as the program has it.
      if (from < kFirstStatus) program.m_nHmiPage = kFirstStatus;
      return ShowStatusPage(program, from < kFirstStatus ? kTopStatusPage : StatusPageOf(from));
    }
    for (int k = std::max(from, 1); k <= HmiPage::kPageCount; ++k) {
      if (active(k)) return show(k);
    }
    program.m_nHmiPage = kFirstStatus;
    return ShowStatusPage(program, kTopStatusPage);
  }
  // Below the lowest active page the cycle wraps to its far end: with pages 4 and 9 on, from 8
  // goes back to 4, and from 3 goes to status page 0.
  if (from < m_nHmiFirstActive) {
    program.m_nHmiPage = kLastStatus;
    return ShowStatusPage(program, 0);
  }
  if (from > HmiPage::kPageCount) return ShowStatusPage(program, StatusPageOf(from));
  for (int k = from; k >= 1; --k) {
    if (active(k)) return show(k);
  }
  program.m_nHmiPage = kLastStatus;
  ShowStatusPage(program, 0);
}

void LadderPanel::FollowHmiCoils(CLADProgram& program) {
  if (program.m_nPanelMode == 0 || program.m_nPanelLevel != 1 || program.m_nPasswordEntry != 0) return;
  std::array<int, 32> active{};
  int count = 0, first = 0, last = 0;
  for (int k = 1; k <= HmiPage::kPageCount; ++k) {
    // Coil k is at index k - 1 here, while m_hmiActive is indexed by k itself.
    if (program.m_elemStates.anH[static_cast<std::size_t>(k - 1)] == 0) continue;
    active[static_cast<std::size_t>(k)] = 1;
    ++count;
    if (first == 0) first = k;
    last = k;
  }
  // How many coils are on decides, not which: one going off as another comes
  // on keeps the page shown.
  const bool changed = count != program.m_nHmiCount;
  // The new set must be stored before ShowNextHmiPage runs, which searches these members.
  m_hmiActive = active;
  program.m_nHmiCount = count;
  m_nHmiFirstActive = first;
  m_nHmiLastActive = last;
  if (changed && count == 0) {
    program.m_nHmiPage = kFirstStatus;
    return ShowStatusPage(program, kTopStatusPage);
  }
  // Starting at the highest active page, the forward search stops there at once.
  if (changed) return ShowNextHmiPage(program, last, 1);
  // With no coil on the main screen keeps its own refresh.
  if (count == 0) return;
  const int page = program.m_nHmiPage;
  // A page whose coil is still on is found first and redrawn. The minimum keeps a page above the
  // highest active one from running on into the status pages: page 12 with last 9 shows 9, while
  // 40 stays on status page 5.
  ShowNextHmiPage(program, page < kFirstStatus ? std::min(page, last) : page, 1);
}

}  // namespace qm
