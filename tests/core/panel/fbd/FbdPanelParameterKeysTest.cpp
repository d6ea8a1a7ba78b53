// The PARAMETER item of the FBD panel walked with its keys: a field chosen,
// its value changed and confirmed, in the simulator's RUN and STOP.

#include <core/model/CAR.h>
#include <core/model/CAS.h>
#include <core/model/CAnalogCompare.h>
#include <core/model/CCV.h>
#include <core/model/CCounter.h>
#include <core/model/CDR.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CHMI.h>
#include <core/model/CMD.h>
#include <core/model/CMX.h>
#include <core/model/CPID.h>
#include <core/model/CTimer.h>
#include <core/panel/PanelGlyphs.h>

#include <support/FbdPanelScript.h>
#include <support/FbdTestDiagram.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace qm::tests {
namespace {

// Checks that a parameter field can be opened with SEL, changed and confirmed with OK, and that
// the value ends up in its block. SourceFields lists fields by block type, mode, time base and
// page; one test walks that table with a fresh script and block per field, pressing SEL until a
// constant is back and then confirming it. The other tests reach a timer's preset through the menu
// and through an HMI text row, and open a clock, whose times SEL does not touch.
constexpr int kFieldOpen = 2;

TEST(FbdPanelParameterKeysTest, testTheSimulatorsPresetsChangeInRunAndAfterStop) {
  for (const bool running : {true, false}) {
    SCOPED_TRACE(running ? "RUN" : "STOP");
    FbdPanelScript s;
    auto& timer = s.Add<CTimer>("B001");
    timer.m_nTimerNo = 1;
    timer.m_fPreset = 1.5;  // base 0: hundredths, "01.50"
    s.p().m_bSimulating = 1;
    // The simulation stays on in both passes; this flag alone tells RUN from STOP.
    s.p().m_bShowRunValues = running ? 1 : 0;
    s.Press("ESC Down OK");
    ASSERT_EQ(s.p().m_nMenuItem, 2);
    ASSERT_EQ(s.p().m_pPanelBlock, &timer);
    ASSERT_EQ(s.p().m_nCursorCell, 0);
    // Down onto the preset's first digit, SEL opens it, Up on the tens of seconds.
    s.Press("Down");
    // Cell 36 is row 2, column 4, the tens digit of 01.50, so one Up adds 10 and gives 11.50.
    EXPECT_EQ(s.p().m_nCursorCell, 36);
    s.Press("SEL");
    EXPECT_EQ(s.p().m_nPanelSubState, kFieldOpen);
    s.Press("Up OK");
    EXPECT_EQ(s.p().m_nPanelSubState, 0);
    EXPECT_NEAR(timer.m_fPreset, 11.5, 1e-6);
    EXPECT_NE(s.Line(2).find("11.50"), std::string::npos) << s.Line(2);
  }
}

/// A field whose value may come from a wire: its block, mode, time base, page and row.
struct SourceField {
  int type;
  int mode;
  int base;
  int page;
  int row;
  int first;  ///< the first cell of the constant SEL offers
  int width;
};

// Relies on the ten digit glyphs having consecutive codes. The SEL loops end on it: a digit in a
// field's first cell means that a constant is shown and not a source's name.
bool IsParameterDigit(int glyph) { return glyph >= PanelGlyph::kDigit0 && glyph <= PanelGlyph::kDigit0 + 9; }

// Only the column is taken from f.first, the row comes from f.row: cell 36 with width 5 reads
// columns 4 to 8 of row 2.
std::string ParameterFieldText(FbdPanelScript& s, const SourceField& f) { return s.Line(f.row).substr(static_cast<std::size_t>(f.first % 16), static_cast<std::size_t>(f.width)); }

// Block types without a branch here stay as they were built, so their table entries carry mode 0.
// A timer gets the same value in both of its time bases.
void SetParameterMode(CItemBase& block, int mode, int base) {
  if (auto* t = dynamic_cast<CTimer*>(&block)) {
    t->m_nMode = mode;
    t->m_nTimeBase = base;
    t->m_nTimeBase2 = base;
  } else if (auto* c = dynamic_cast<CCounter*>(&block)) {
    c->m_nMode = mode;
  } else if (auto* g = dynamic_cast<CAnalogCompare*>(&block)) {
    g->m_nMode = mode;
  } else if (auto* a = dynamic_cast<CAR*>(&block)) {
    a->m_nMode = mode;
  }
}

// Yields 97 fields: 32 of timers, 17 of counters, 13 of comparators, 13 of CAR and 22 of the other
// types. The first cell is 16 times the row plus the column. The width has to span the whole
// value, since that text is compared before and after OK. A new field or mode is covered only once
// it has an entry here.
std::vector<SourceField> SourceFields() {
  std::vector<SourceField> out;
  for (int mode = 0; mode <= 6; ++mode) {
    for (int base = 0; base <= 3; ++base) {
      out.push_back({CTimer::kType, mode, base, 1, 2, 36, 5});
      // Mode 6 has a second field on row 3, so it adds two entries per time base.
      if (mode == 6) out.push_back({CTimer::kType, mode, base, 1, 3, 52, 5});
    }
  }
  for (const int mode : {0, 1, 2, 3, 4, 5, 6, 8}) out.push_back({CCounter::kType, mode, 0, 1, 2, 36, 6});
  for (const int mode : {7, 9, 10}) {
    out.push_back({CCounter::kType, mode, 0, 1, 1, 20, 5});
    out.push_back({CCounter::kType, mode, 0, 1, 2, 36, 6});
    out.push_back({CCounter::kType, mode, 0, 1, 3, 52, 6});
  }
  for (int mode = 0; mode <= 4; ++mode) {
    for (const int row : {1, 2, 3}) {
      // Modes 3 and 4 have no such field on row 2.
      if (mode > 2 && row == 2) continue;
      out.push_back({CAnalogCompare::kType, mode, 0, 1, row, 16 * row + 4, 5});
    }
  }
  out.push_back({CDR::kType, 0, 0, 1, 2, 39, 5});
  for (const int type : {CAS::kType, CMD::kType}) {
    for (const int row : {1, 2, 3}) out.push_back({type, 0, 0, 1, row, 16 * row + 5, 5});
  }
  for (const int page : {1, 2}) {
    for (const int row : {1, 2, 3}) out.push_back({CPID::kType, 0, 0, page, row, 16 * row + 5, page == 1 && row < 3 ? 5 : 6});
    for (const int row : {1, 2}) out.push_back({CMX::kType, 0, 0, page, row, 16 * row + 5, 5});
    for (const int row : {1, 2, 3}) {
      if (page == 2 && row == 3) continue;
      out.push_back({CCV::kType, 0, 0, page, row, 16 * row + 5, 5});
    }
  }
  for (const int mode : {1, 2}) {
    for (const int row : {1, 2, 3}) out.push_back({CAR::kType, mode, 0, 1, row, 16 * row + 5, 5});
    for (const int row : {0, 1, 2, 3}) {
      if (mode == 2 && row == 0) continue;
      out.push_back({CAR::kType, mode, 0, 2, row, 16 * row + 5, mode == 2 && row == 3 ? 6 : 5});
    }
  }
  return out;
}

TEST(FbdPanelParameterKeysTest, testEveryConstantSelOffersIsTakenByOkUnchanged) {
  for (const SourceField& f : SourceFields()) {
    SCOPED_TRACE("type " + std::to_string(f.type) + " mode " + std::to_string(f.mode) + " base " +
                 std::to_string(f.base) + " page " + std::to_string(f.page) + " row " + std::to_string(f.row));
    FbdPanelScript s;
    CItemBase& block = s.Add(f.type, "B001");
    SetParameterMode(block, f.mode, f.base);
    s.ShowBlock(block, f.first, kFieldOpen);
    if (f.page == 2) {
      // Cell 63, the last of row 3, holds the page digit. The block is drawn once to get it there,
      // the digit is set to 2, and drawing again brings up the second page.
      s.lcd().Set(63, PanelGlyph::kDigit0 + 2);
      s.ShowBlock(block, f.first, kFieldOpen);
    }
    // SEL goes round the sources of the field to the constant again.
    int presses = 0;
    do {
      s.Press("SEL");
    } while (++presses < 8 && !IsParameterDigit(s.lcd().Get(f.first)));
    const std::string offered = ParameterFieldText(s, f);
    // A single press would mean that SEL had left a constant standing; another source must have
    // been shown in between. The limit of 8 keeps the loop from running on if no constant returns.
    ASSERT_GT(presses, 1) << s.Line(f.row);
    ASSERT_NE(offered.find('0'), std::string::npos) << s.Line(f.row);
    // Cleared after the SEL presses, so that the flag checked below can only come from OK.
    s.p().m_bPanelChanged = 0;
    s.Press("OK");
    EXPECT_EQ(s.p().m_nPanelSubState, 0) << offered << " refused: " << s.Line(f.row);
    EXPECT_EQ(s.p().m_bPanelChanged, 1) << offered;
    // Redraws the field from the block, so the comparison covers the stored value and not digits
    // left on the LCD.
    s.panel.RenderPanelBlock(s.p());
    EXPECT_EQ(ParameterFieldText(s, f), offered) << s.Line(f.row);
  }
}

TEST(FbdPanelParameterKeysTest, testAnHmiTimerRowsConstantIsTakenByOkInEveryBaseAndRow) {
  for (int base = 0; base <= 3; ++base) {
    for (int line = 0; line <= 3; ++line) {
      SCOPED_TRACE("base " + std::to_string(base) + " line " + std::to_string(line));
      FbdPanelScript s;
      auto& timer = s.Add<CTimer>("B001");
      timer.m_nTimerNo = 1;
      timer.m_nTimeBase = base;
      // Not zero, so that the 0.0 at the end shows that OK stored the constant SEL offered.
      timer.m_fPreset = 3;
      auto& hmi = s.Add<CHMI>("H01");
      hmi.m_szText.fill(' ');
      // The row names timer 01, which has to match m_nTimerNo above. Its value begins at column 5,
      // the cell the loop below watches.
      const std::string row{static_cast<char>(240), 'T', '0', '1', ' ', '1'};
      std::copy(row.begin(), row.end(), hmi.m_szText.begin() + 16 * line);
      hmi.m_nState = 1;
      s.p().m_nHmiCount = 1;
      s.p().m_nHmiPage = 1;
      s.panel.RenderLcdHmiScreen(s.p(), 1);
      // SEL pressed on the drawn key: the field, its edit, then the sources round to a constant.
      const auto sel = [&s] {
        s.panel.OnPanelButtonDown(s.p(), s.KeyPoint(FbdPanelKey::kSel), true);
        s.keypad.OnPanelButtonUp(s.p(), s.KeyPoint(FbdPanelKey::kSel));
      };
      sel();
      sel();
      ASSERT_EQ(s.p().m_bHmiFieldEdit, 1);
      int presses = 0;
      do {
        sel();
      } while (++presses < 8 && !IsParameterDigit(s.lcd().Get(16 * line + 5)));
      ASSERT_GT(presses, 1) << s.Line(line);
      s.Press("OK");
      EXPECT_EQ(s.p().m_bHmiFieldEdit, 0) << s.Line(line);
      EXPECT_EQ(timer.m_fPreset, 0.0f);
    }
  }
}

TEST(FbdPanelParameterKeysTest, testSelLeavesAClocksTimesAlone) {
  FbdPanelScript s;
  CItemBase& clock = s.Add(22, "B001");
  // Cell 37 is row 2, column 5, inside the line of times compared below.
  s.ShowBlock(clock, 37, kFieldOpen);
  const std::string times = s.Line(2);
  s.Press("SEL SEL");
  EXPECT_EQ(s.Line(2), times);
  s.Press("OK");
  EXPECT_EQ(s.p().m_nPanelSubState, 0) << "OK takes the times shown";
}

}  // namespace
}  // namespace qm::tests
