// The FBD panel's HMI page and block entry: the program's HMI page renderer
// seen from the panel, and OK on a field of the block shown.

#include "FbdPanel.h"

#include <core/hmi/HmiPage.h>
#include <core/hmi/HmiPageWalker.h>
#include <core/hmi/RenderHmiPage.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CHMI.h>
#include <core/model/CRTC.h>
#include <core/panel/PanelProgramInputs.h>

namespace qm {

namespace {

constexpr int kPageCells = HmiPage::kCells;
constexpr int kHmiLineCells = HmiPage::kLineCells;
constexpr int kDateMode = 2;
constexpr int kInstantMode = 3;

/// The clock edit values the panel keys step (the clock screen's and the HMI rows').
enum ClockEdit : std::size_t { kWeekday, kHour, kMinute, kMonth, kDay };

}  // namespace

void FbdPanel::RenderLcdHmiScreen(CFBDProgram& program, int page) {
  auto& cells = program.m_anHmiCells;
  // During a field edit the renderer keeps its cells: they are the LCD's, which the keys changed.
  if (program.m_bHmiFieldEdit != 0) {
    for (int c = 0; c < kPageCells; ++c) cells[static_cast<std::size_t>(c)] = m_lcdCells.Get(c);
  }
  RenderHmiPage(program, page, m_clock);
  for (int c = 0; c < kPageCells; ++c) m_lcdCells.Set(c, cells[static_cast<std::size_t>(c)]);
  LoadHmiClockRows(program, page);
  m_nGlyphUnderCursor = m_lcdCells.Get(program.m_nCursorCell);
}

void FbdPanel::LoadHmiClockRows(CFBDProgram& program, int page) {
  const std::string name = HmiPageName(page);
  const bool live = program.m_bShowRunValues != 0;
  const bool editing = program.m_bHmiFieldEdit != 0;
  const int cursorRow = program.m_nCursorCell / kHmiLineCells;
  for (const auto& item : program.m_Blocks.m_aItems) {
    if (item->m_nType != CHMI::kType || item->m_strName != name) continue;
    const HmiPage text = HmiPage::FromText(static_cast<const CHMI&>(*item).m_szText);
    for (int row = 0; row < kPageCells / kHmiLineCells; ++row) {
      const int first = row * kHmiLineCells;
      const std::uint8_t code = text.At(first);
      if ((code != HmiCode::kParameterLine && code != HmiCode::kCurrentLine) || text.At(first + 1) != 'R') continue;
      // The row that holds the cursor keeps what is being edited there.
      if (editing && row == cursorRow) continue;
      const int number = HmiPageWalker::ElementNumber(text.At(first + 2), text.At(first + 3));
      const int selector = text.At(first + 5) - '0';
      for (const auto& b : program.m_Blocks.m_aItems) {
        const auto* rtc = dynamic_cast<const CRTC*>(b.get());
        if (rtc == nullptr || rtc->m_nRtcNo != number) continue;
        if (code == HmiCode::kCurrentLine) {
          if (rtc->m_nMode == kDateMode || !live) continue;
          int weekday = 0;
          if (program.m_bSimulating != 0) weekday = m_clock.LocalNow().weekday;
          else if (program.m_bMonitoring.load() != 0) weekday = ModuleClockNow().weekday;
          WriteLocalizedLabel(m_lcdCells, program.m_nLcdLanguage, weekday, first + 5, first + 6);
        } else if (rtc->m_nMode == kInstantMode) {
          if (selector == 1) WriteLocalizedLabel(m_lcdCells, program.m_nLcdLanguage, rtc->m_nOnWeekday, first + 8, first + 9);
        } else if (rtc->m_nMode != kDateMode && selector == 1) {
          WriteLocalizedLabel(m_lcdCells, program.m_nLcdLanguage, rtc->m_nOnWeekday, first + 5, first + 6);
          WriteLocalizedLabel(m_lcdCells, program.m_nLcdLanguage, rtc->m_nOffWeekday, first + 8, first + 9);
        }
      }
    }
  }
  if (!editing) LoadHmiClockEdit(program, page);
}

void FbdPanel::LoadHmiClockEdit(CFBDProgram& program, int page) {
  // One set of edit values serves every clock row: only the row under the
  // cursor may fill it, or another clock's row on the page would overwrite it.
  const auto* hmi = dynamic_cast<const CHMI*>(program.BlockNamed(HmiPageName(page)));
  const int cursor = program.m_nCursorCell;
  if (hmi == nullptr || cursor < 0 || cursor >= kPageCells) return;
  const HmiPage text = HmiPage::FromText(hmi->m_szText);
  const int first = cursor / kHmiLineCells * kHmiLineCells;
  if (text.At(first) != HmiCode::kParameterLine || text.At(first + 1) != 'R') return;
  const int number = HmiPageWalker::ElementNumber(text.At(first + 2), text.At(first + 3));
  const int selector = text.At(first + 5) - '0';
  auto& edit = program.m_anPanelEditValues;
  for (const auto& b : program.m_Blocks.m_aItems) {
    const auto* rtc = dynamic_cast<const CRTC*>(b.get());
    if (rtc == nullptr || rtc->m_nRtcNo != number) continue;
    if (rtc->m_nMode == kDateMode) {
      if (selector == 2) {
        edit[kMonth] = rtc->m_nOnMonth;
        edit[kDay] = rtc->m_nOnDay;
      } else if (selector == 3) {
        m_hmiWork.offMonth = rtc->m_nOffMonth;
        m_hmiWork.offDay = rtc->m_nOffDay;
      }
    } else if (rtc->m_nMode == kInstantMode) {
      if (selector == 1) {
        m_hmiWork.toWeekday = rtc->m_nOnWeekday;
      } else if (selector == 2) {
        edit[kHour] = rtc->m_nOnHour;
        edit[kMinute] = rtc->m_nOnMinute;
      } else if (selector == 3) {
        m_hmiWork.offMinute = rtc->m_nOffMinute;  // the instant's second
      }
    } else if (selector == 1) {
      edit[kWeekday] = rtc->m_nOnWeekday;
      m_hmiWork.toWeekday = rtc->m_nOffWeekday;
    } else if (selector == 2) {
      edit[kHour] = rtc->m_nOnHour;
      edit[kMinute] = rtc->m_nOnMinute;
    } else if (selector == 3) {
      m_hmiWork.offHour = rtc->m_nOffHour;
      m_hmiWork.offMinute = rtc->m_nOffMinute;
    }
  }
}

FbdEntryResult FbdPanel::CommitBlockParameterField(CFBDProgram& program) {
  return qm::CommitBlockParameterField(m_lcdCells, program, m_clock, m_nGlyphUnderCursor);
}

FbdEntryResult FbdPanel::CommitDataRegisterLine(CFBDProgram& program) {
  return qm::CommitDataRegisterLine(m_lcdCells, program, m_clock, m_nGlyphUnderCursor);
}

}  // namespace qm
