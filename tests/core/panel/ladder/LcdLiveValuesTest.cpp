/*
 * Checks how live block values and data registers are drawn into an LCD buffer. A case paints a
 * hand-made block screen or fills parameter bytes and run-state values, calls a renderer, then
 * compares text rows, glyph codes and the cursor cell. Values come from the parameters while the
 * simulation flag is off and from the run state while it is on. The page digit stays in the buffer
 * between calls, so the order of renders matters.
 */
#include "../LcdText.h"

#include "../../sim/LadSimFixture.h"

#include <core/model/CLADProgram.h>
#include <core/panel/ladder/LcdDataRegisterScreen.h>
#include <core/panel/ladder/LcdLiveBlockValues.h>
#include <core/panel/CharToGlyph.h>

#include <gtest/gtest.h>

namespace qm::tests {

namespace {

using Lines = std::array<std::string, 4>;

class LcdLiveValuesTest : public ::testing::Test, protected LadSimFixture {
protected:
  /// A block screen whose line 2 carries the kind and the number from column 12.
  void BlockScreen(int base, std::string_view kind) {
    for (int i = 0; i < 4; ++i) lcd.Set(base + 44 + i, CharToGlyph(kind[static_cast<std::size_t>(i)]));
    for (int line = 0; line < 4; ++line) {
      lcd.Set(base + 16 * line + 1, CharToGlyph('X'));
      lcd.Set(base + 16 * line + 11, CharToGlyph('|'));
    }
  }
  void Live(bool on) { prog->m_bSimulating = on ? 1 : 0; }

  LcdBuffer lcd;
};

}  // namespace

TEST_F(LcdLiveValuesTest, PidBlockScreenTurnsPagesAndKeepsItsFrame) {
  BlockScreen(0, "PI01");
  // Packed decimal digits: 00 01 50 reads 00150 and shows as 001.50 on page 1, 00 01 25 shows as
  // 0012.5 on page 2.
  SetBytes(prog->m_pidParams, 1, 9, {0x00, 0x01, 0x50, 0, 0, 0, 0x00, 0x01, 0x25});
  RenderLcdLiveBlockValues(lcd, *prog, 0, kPidElementType);
  // The X in column 1 survives and the bar in column 11 is blanked, which marks the limits of the
  // value field.
  EXPECT_EQ(LcdLines(lcd)[3].substr(0, 12), " X   001.50 ");
  EXPECT_EQ(lcd.Get(63), 296);
  EXPECT_EQ(prog->m_nCursorCell, 53);
  RenderLcdLiveBlockValues(lcd, *prog, 0, kPidElementType);
  EXPECT_EQ(LcdLines(lcd)[2], " X   0012.5 PI01");
  EXPECT_EQ(lcd.Get(63), 297);
  // A refresh keeps the page and shows the running values.
  Live(true);
  prog->m_runState.aPI[0][7] = 250;
  RefreshLcdLiveBlockValues(lcd, *prog, 0, kPidElementType);
  EXPECT_EQ(lcd.Get(63), 297);
  EXPECT_EQ(LcdLines(lcd)[2].substr(0, 12), " X   0025.0 ");
}

TEST_F(LcdLiveValuesTest, SignedValuesAndCursorFromTheLadderWindow) {
  const int base = 16 * 5;  // the LCD ladder window from line 5
  BlockScreen(base, "AR02");
  SetBytes(prog->m_arParams, 2, 2, {0x10});
  Live(true);
  // Index 1 is block 2. The minus sign is glyph 138, which the text form shows as a question mark.
  prog->m_runState.aAR[1][0] = -42;
  prog->m_runState.aAR[1][3] = -1234;
  RenderLcdLiveBlockValues(lcd, *prog, base, kRampElementType);
  EXPECT_EQ(lcd.Get(base + 2), 296);  // the ramp's mode digit
  EXPECT_EQ(LcdLines(lcd, 5)[0].substr(4, 6), "?00042");
  EXPECT_EQ(lcd.Get(base + 4), 138);
  EXPECT_EQ(LcdLines(lcd, 5)[3].substr(4, 6), "?01234");
  EXPECT_EQ(prog->m_nCursorCell, base + 52);
  // In parameter mode the cursor passes the blank sign cell and the letters
  // of an operand name to its first digit.
  Live(false);
  SetBytes(prog->m_arParams, 2, 9, {0x80, 0x05, 0x00});
  // With page 2 marked, the next render turns back to page 1, whose row 3 is checked here.
  lcd.Set(base + 63, 297);
  RenderLcdLiveBlockValues(lcd, *prog, base, kRampElementType);
  EXPECT_EQ(LcdLines(lcd, 5)[3].substr(4, 6), " DR05 ");
  EXPECT_EQ(prog->m_nCursorCell, base + 55);
}

TEST_F(LcdLiveValuesTest, RefusesWhatIsNotABlockOnTheScreen) {
  BlockScreen(0, "PI1X");
  RenderLcdLiveBlockValues(lcd, *prog, 0, kPidElementType);
  EXPECT_EQ(lcd.Get(63), 279);
  BlockScreen(0, "PI10");  // 16: beyond the 15 blocks
  RenderLcdLiveBlockValues(lcd, *prog, 0, kPidElementType);
  EXPECT_EQ(lcd.Get(63), 279);
  BlockScreen(0, "PI01");
  // The screen text is valid again, so the refusal comes from the type argument alone.
  RenderLcdLiveBlockValues(lcd, *prog, 0, 23);
  EXPECT_EQ(lcd.Get(63), 279);
}

TEST_F(LcdLiveValuesTest, RegisterListShowsNamesAndValues) {
  // The first byte's high nibble picks the form: 0 positive, 1 negative, 4 a timer name. Its low
  // nibble is the leading digit, so 01 23 45 reads 12345.
  SetBytes(prog->m_drParams, 1, 2, {0x00, 0x01, 0x23});
  SetBytes(prog->m_drParams, 2, 2, {0x10, 0x00, 0x45});
  SetBytes(prog->m_drParams, 3, 2, {0x40, 0x07, 0x00});
  SetBytes(prog->m_drParams, 240, 2, {0x01, 0x23, 0x45});
  // Cell 4000 is in row 250, past the 240 register rows, and must be blanked too.
  lcd.Set(4000, 300);
  RenderDataRegisterScreen(lcd, *prog);
  EXPECT_EQ(LcdLines(lcd, 0), (Lines{"DR01= 00123     ", "DR02=-00045     ", "DR03=  T07      ", "DR04= 00000     "}));
  EXPECT_EQ(lcd.Get(4), 308);
  EXPECT_EQ(LcdLines(lcd, 236)[3], "DRF0= 12345     ");
  EXPECT_EQ(lcd.Get(4000), 279);
}

TEST_F(LcdLiveValuesTest, RegisterLiveValuesOnlyWhileRunning) {
  RenderDataRegisterScreen(lcd, *prog);
  DR(1) = 42;
  DR(2) = -7;
  DR(3) = 1234567;
  RenderDrLiveValues(lcd, *prog, 0);
  EXPECT_EQ(LcdLines(lcd)[0], "DR01= 00000     ");
  Live(true);
  RenderDrLiveValues(lcd, *prog, 0);
  EXPECT_EQ(LcdLines(lcd), (Lines{"DR01= 00042     ", "DR02=-00007     ", "DR03= 99999     ", "DR04= 00000     "}));
  // The last window reads registers 237..240 and none beyond.
  DR(240) = -5;
  // Start row 400 is beyond the last window, so the values land in rows 236 to 239.
  RenderDrLiveValues(lcd, *prog, 400);
  EXPECT_EQ(LcdLines(lcd, 236)[3], "DRF0=-00005     ");
}

}  // namespace qm::tests
