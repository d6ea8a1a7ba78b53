// The FBD panel's block pages (HMI, PWM, shift, link) and block link pages.

#include "../LcdText.h"

#include <core/model/CCounter.h>
#include <core/model/CDR.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CHMI.h>
#include <core/model/CLink.h>
#include <core/model/CModelType.h>
#include <core/model/CPWM.h>
#include <core/model/CShift.h>
#include <core/model/CTimer.h>
#include <core/panel/fbd/FbdBlockLinkScreen.h>
#include <core/panel/fbd/FbdBlockPage.h>
#include <core/panel/fbd/FbdPanel.h>
#include <core/panel/PanelGlyphs.h>
#include <core/panel/CharToGlyph.h>

#include <support/FbdTestDiagram.h>
#include <support/ManualClock.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <memory>

namespace qm::tests {
namespace {

using namespace PanelGlyph;
using Lines = std::array<std::string, 4>;

class FbdBlockScreensTest : public ::testing::Test {
protected:
  void SetUp() override { program = std::make_unique<CFBDProgram>(ShippedCatalogueDir()); }

  CFBDProgram& p() { return *program; }
  LcdBuffer& lcd() { return panel.m_lcdCells; }
  template <typename T>
  T& Add(const std::string& name) {
    return static_cast<T&>(AddFbdBlock(p(), T::kType, name, {100, 100}));
  }
  CItemBase& Add(int type, const std::string& name) { return AddFbdBlock(p(), type, name, {100, 100}); }
  void Wire(const std::string& from, const std::string& to, const std::string& pin) {
    p().ConnectPins(FbdPin(p(), from, "0", 1), FbdPin(p(), to, pin, 0), 1);
  }
  // Draws a block page and returns its four lines. editValue is a pending value that the page
  // shows without storing it, and cursorCell says which field it belongs to where a page has
  // several; -1 stands for none. The page is cells 0..63, so the 300 in cell 70 must survive.
  Lines Page(CItemBase& block, int cursorCell = -1, int editValue = -1) {
    lcd().Set(70, 300);  // past the page: never touched
    panel.RenderBlockPage(p(), block, cursorCell, editValue);
    EXPECT_EQ(lcd().Get(70), 300);
    return LcdLines(lcd());
  }
  Lines LinkPage(const CItemBase& block) {
    panel.RenderBlockLinkScreen(p(), block);
    return LcdLines(lcd());
  }

  ManualClock clock;
  FbdPanel panel{clock};
  std::unique_ptr<CFBDProgram> program;
};

// --- block pages ------------------------------------------------------------------------

TEST_F(FbdBlockScreensTest, testHmiPageByMode) {
  auto& hmi = Add<CHMI>("H01");
  // Stored and pending modes are numbered differently: a stored 1 prints as mode 2, while a
  // pending 1 prints as 1 and a pending 0 as 2.
  hmi.m_nMode = 1;
  const Lines noDisplay{"HMI01           ", " Mode:2         ", "No Display      ", "                "};
  EXPECT_EQ(Page(hmi), noDisplay);
  EXPECT_EQ(Page(hmi, 99, 0), noDisplay);  // every mode other than 1 reads "No"
  EXPECT_EQ(Page(hmi, 99, 1), (Lines{"HMI01           ", " Mode:1         ", "   Display      ", "                "}));
}

TEST_F(FbdBlockScreensTest, testPwmPages) {
  auto& pwm = Add<CPWM>("P01");
  pwm.m_nMode = 1;
  pwm.m_nOutput = 2;
  pwm.m_anWidth[0] = 500;
  pwm.m_anPeriod[0] = 2;
  pwm.m_anPeriodType[0] = CPWM::kAT;
  // Index 2 holds step 3, and m_nEntry = 2 points at it. The page shows step 1 until the program
  // simulates, so the same line goes from TP1=00500 to TP3=B007.
  pwm.m_anWidth[2] = 7;
  pwm.m_anWidthType[2] = CPWM::kB;
  pwm.m_nEntry = 2;
  EXPECT_EQ(Page(pwm), (Lines{"PWM01   Mode:1  ", " SET 1  Out:Q02 ", " TP1=00500      ", " TT1=AT02       "}));
  p().m_bSimulating = 1;  // the step in force
  EXPECT_EQ(Page(pwm)[2], " TP3=B007       ");
  EXPECT_EQ(Page(pwm, -1, 9)[2], " TP9=           ");  // no ninth step

  // Mode 2 shows index 0 although m_nEntry is still 2 and the program still simulates. A width of
  // type V prints in hex, 0x1A as V1A.
  pwm.m_nMode = 2;
  pwm.m_anWidthType[0] = CPWM::kV;
  pwm.m_anWidth[0] = 0x1A;
  EXPECT_EQ(Page(pwm), (Lines{"PWM01   Mode:2  ", "                ", " PF = V1A       ", " PN =AT02       "}));
}

TEST_F(FbdBlockScreensTest, testShiftPageKeepsTheLastPointWhileTheCountChanges) {
  auto& shift = Add<CShift>("S01");
  shift.m_nCoilKind = 2;
  shift.m_nFirstCoil = 0x0F;
  shift.m_nBits = 3;
  // The last point is first + count - 1 in hex: 0x0F + 3 - 1 = 0x11, hence M11.
  EXPECT_EQ(Page(shift), (Lines{"Shift01         ", "                ", " Type:M0F?M11   ", "  Num:3         "}));
  EXPECT_EQ(Page(shift, FbdBlockPageCell::kShiftCount, 5)[3], "  Num:5         ");
  // Worked out from the pending 5, the last point would read M13; it keeps to the stored 3.
  EXPECT_EQ(Page(shift, FbdBlockPageCell::kShiftCount, 5)[2], " Type:M0F?M11   ");
  // A pending kind 2 reads Y where the stored kind 2 reads M, so the two numberings must not be
  // mixed.
  EXPECT_EQ(Page(shift, FbdBlockPageCell::kShiftKind, 2)[2], " Type:Y0F?Y11   ");
  EXPECT_EQ(Page(shift, FbdBlockPageCell::kShiftCount, 0)[3], "  Num:3         ");  // 0 is no pending value
}

TEST_F(FbdBlockScreensTest, testLinkPages) {
  auto& link = Add<CLink>("L01");
  link.m_nCoilKind = 1;
  link.m_nStartCoil = 9;
  link.m_nPoints = 4;
  link.m_nDirection = 1;
  // Both ranges end at start + points - 1, here in decimal: coils 9 + 4 - 1 = 12, words 17 + 4 - 1
  // = 20. Direction 1 receives and prints as mode 2.
  link.m_nTableStart = 17;
  const Lines page = Page(link);
  EXPECT_EQ(page[0], "I/O Link01      ");
  EXPECT_EQ(page[1], " Mode:2 Num:4   ");
  EXPECT_EQ(lcd().Get(35), CharToGlyph('X'));
  EXPECT_EQ(page[2].substr(4, 2), "09");
  EXPECT_EQ(lcd().Get(38), 507);
  EXPECT_EQ(page[2].substr(7, 3), "W17");
  EXPECT_EQ(page[3].substr(3, 3), "X12");
  EXPECT_EQ(lcd().Get(54), 507);
  EXPECT_EQ(page[3].substr(7, 3), "W20");
  EXPECT_EQ(link.m_nTableStart, 17);  // receiving: the words stay

  // Sending: station 10 sends into group 2, words 17 on. A send only stepped
  // to and a block that sends both show them; showing leaves the block alone.
  p().m_nStationNo = 10;
  // With 49 stored in the block, the W17 on the page can only come from the station number.
  link.m_nTableStart = 49;
  EXPECT_EQ(Page(link, FbdBlockPageCell::kLinkMode, 1)[2].substr(7, 3), "W17");
  EXPECT_EQ(lcd().Get(38), 509);
  EXPECT_EQ(link.m_nTableStart, 49);
  link.m_nDirection = 0;
  EXPECT_EQ(Page(link)[3].substr(7, 3), "W20");
  EXPECT_EQ(lcd().Get(38), 509);
  EXPECT_EQ(link.m_nTableStart, 49);
  // A pending kind outside 1..6 blanks the kind cells.
  Page(link, FbdBlockPageCell::kLinkKind, 7);
  EXPECT_EQ(lcd().Get(35), kBlank);
  EXPECT_EQ(lcd().Get(51), kBlank);
}

TEST_F(FbdBlockScreensTest, testOtherTypesLeaveThePageBlank) {
  auto& timer = Add<CTimer>("B001");
  // The stray glyph proves that the page is cleared even for a type it draws nothing for.
  lcd().Set(5, 300);
  EXPECT_EQ(Page(timer), (Lines{"                ", "                ", "                ", "                "}));
}

// --- block link pages -------------------------------------------------------------------

TEST_F(FbdBlockScreensTest, testSourceNamesByRule) {
  // The rules differ in where a name starts and where it is cut. I01 starts at column 1 under
  // rules 1 and 2 and at column 0 under rule 3. HSI012 keeps three letters from column 1, four
  // from column 0 or two from column 0. An empty name reads Nop.
  struct Case {
    const char* name;
    SourceNameRule rule;
    const char* cells;  // columns 0..3
  };
  // clang-format off
  const Case cases[] = {
      {"",      SourceNameRule::Rule1, " Nop"}, {"",      SourceNameRule::Rule2, " Nop"}, {"",      SourceNameRule::Rule3, "Nop "},
      {"I",     SourceNameRule::Rule1, "I   "}, {"I",     SourceNameRule::Rule2, " I  "}, {"I",     SourceNameRule::Rule3, "I   "},
      {"I01",   SourceNameRule::Rule1, " I01"}, {"I01",   SourceNameRule::Rule2, " I01"}, {"I01",   SourceNameRule::Rule3, "I01 "},
      {"B001",  SourceNameRule::Rule1, "B001"}, {"B001",  SourceNameRule::Rule2, "B001"}, {"B001",  SourceNameRule::Rule3, "B001"},
      {"HSI012", SourceNameRule::Rule1, " HSI"}, {"HSI012", SourceNameRule::Rule2, "HSI0"}, {"HSI012", SourceNameRule::Rule3, "HS  "},
  };
  // clang-format on
  for (const Case& c : cases) {
    lcd().Clear();
    WriteSourceName(lcd(), 2, c.name, c.rule);
    EXPECT_EQ(LcdLines(lcd())[2].substr(0, 4), c.cells) << c.name << " rule " << static_cast<int>(c.rule);
    EXPECT_EQ(lcd().At(2, 4), kBlank);
  }
}

TEST_F(FbdBlockScreensTest, testOutputAndGateLinkPages) {
  auto& q = Add(5, "Q01");
  Add(24, "B001");
  Add(2, "I01");
  Wire("B001", "Q01", "1");
  Wire("I01", "B001", "2");
  panel.RenderBlockLinkScreen(p(), q);
  EXPECT_EQ(lcd().Get(4), 477);
  EXPECT_EQ(lcd().Get(36), 407);
  EXPECT_EQ(lcd().Get(58), 474);
  EXPECT_EQ(LcdLines(lcd())[2].substr(0, 4), "B001");
  EXPECT_EQ(LcdLines(lcd())[2].substr(6, 3), "Q01");

  const CItemBase* gate = p().BlockNamed("B001");
  panel.m_blockPath = {q.m_strName};
  const Lines page = LinkPage(*gate);
  EXPECT_EQ(page[0].substr(12, 4), "B001");
  EXPECT_EQ(page[1].substr(0, 4), " Nop");
  EXPECT_EQ(page[2].substr(0, 4), " I01");
  EXPECT_EQ(page[3].substr(0, 4), " Nop");
  EXPECT_EQ(page[1].substr(7, 3), "AND");
  EXPECT_EQ(page[2].substr(12, 4), "Q01 ");
  EXPECT_EQ(lcd().Get(43), 374);
  EXPECT_EQ(lcd().Get(52), 372);
}

TEST_F(FbdBlockScreensTest, testHighSpeedCounterInputAndATypeWithoutPicture) {
  auto& counter = Add<CCounter>("B002");
  counter.m_nMode = 6;
  for (const int fast : {1, 2}) {
    if (p().m_pCurrentModelType != nullptr) p().m_pCurrentModelType->m_nFastInputs = fast;
    const Lines page = LinkPage(counter);
    // An unwired counter in mode 6 names a fast input by itself: I02 if the model has more than
    // one, otherwise I01. Wiring I03 below replaces that name.
    const bool i02 = p().m_pCurrentModelType != nullptr && fast > 1;
    EXPECT_EQ(page[0].substr(0, 4), i02 ? " I02" : " I01") << fast;
    EXPECT_EQ(page[3].substr(6, 4), "1/HZ");
    EXPECT_EQ(page[3].substr(1, 3), "Par");
  }
  Add(2, "I03");
  Wire("I03", "B002", "1");
  EXPECT_EQ(LinkPage(counter)[0].substr(0, 4), " I03");

  panel.m_blockPath.clear();
  auto& high = Add(14, "High");
  // Only the name and the box's right edge (glyphs that read "?").
  EXPECT_EQ(LinkPage(high), (Lines{"           ?High", "           ?    ", "           ?    ", "           ?    "}));
  EXPECT_EQ(lcd().Get(11), 476);
  EXPECT_EQ(lcd().Get(27), 371);
  EXPECT_EQ(lcd().Get(4), kBlank);
}

TEST_F(FbdBlockScreensTest, testTimerModesAndDataRegister) {
  auto& timer = Add<CTimer>("B003");
  timer.m_nMode = 1;
  Add(2, "I01");
  Wire("I01", "B003", "1");
  LinkPage(timer);
  EXPECT_EQ(lcd().Get(36), 407);  // mode 1 takes a second input
  EXPECT_EQ(LcdLines(lcd())[1].substr(0, 4), " I01");
  EXPECT_EQ(LcdLines(lcd())[2].substr(0, 4), " Nop");
  EXPECT_EQ(lcd().Get(56), 266);
  timer.m_nMode = 7;
  const Lines interval = LinkPage(timer);
  EXPECT_EQ(interval[3].substr(1, 3), "   ");
  EXPECT_EQ(lcd().Get(54), CharToGlyph('T'));
  EXPECT_EQ(lcd().Get(52), 472);

  auto& dr = Add<CDR>("B004");
  LinkPage(dr);
  EXPECT_EQ(LcdLines(lcd())[3].substr(1, 3), "Par");
  EXPECT_EQ(lcd().Get(40), 509);
  EXPECT_EQ(lcd().Get(55), 329);
}

}  // namespace
}  // namespace qm::tests
