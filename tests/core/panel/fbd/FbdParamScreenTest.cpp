// The FBD panel's block parameter screens: the frame, the layouts of every
// block type, the page marker and the clipping of long values.

#include "../LcdText.h"

#include <core/device/CDeviceProtocol.h>
#include <core/model/CAR.h>
#include <core/model/CAS.h>
#include <core/model/CAnalogCompare.h>
#include <core/model/CCV.h>
#include <core/model/CCounter.h>
#include <core/model/CDR.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CMD.h>
#include <core/model/CMU.h>
#include <core/model/CMX.h>
#include <core/model/CPID.h>
#include <core/model/CRTC.h>
#include <core/model/CSplitBlock.h>
#include <core/model/CTimer.h>
#include <core/panel/fbd/FbdPanel.h>
#include <core/panel/fbd/FbdParamScreen.h>

#include <support/FbdTestDiagram.h>
#include <support/ManualClock.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <memory>

namespace qm::tests {
namespace {

using Lines = std::array<std::string, 4>;
const std::string kBlankRow(16, ' ');

// Each test fills a fresh program with blocks, renders one and compares the four 16-column rows as
// text. The panel outlives the single rendering, so cells left by one Screen call, cell 63 above
// all, are still there for the next.
class FbdParamScreenTest : public ::testing::Test {
protected:
  void SetUp() override { program = std::make_unique<CFBDProgram>(ShippedCatalogueDir()); }
  // The module clock is a global that the clock test writes, so it goes back to its defaults here,
  // or its values would leak into later tests.
  void TearDown() override { g_ModuleClock = ModuleClock{}; }

  CFBDProgram& p() { return *program; }
  LcdBuffer& lcd() { return panel.m_lcdCells; }
  template <typename T>
  T& Add(const std::string& name) {
    return static_cast<T&>(AddFbdBlock(p(), T::kType, name, {100, 100}));
  }
  /// A block whose output brings a four-character operand name.
  void Source(const std::string& name) { AddFbdBlock(p(), CAS::kType, name, {300, 100}); }
  /// A wire to an input pin; a pin the block's picture of this mode lacks is added.
  void Wire(const std::string& from, const std::string& to, int pin) {
    const std::string number = std::to_string(pin);
    if (p().m_Pins.FindPin(to, number, 0) < 0) AddFbdPin(p(), to, number, 0);
    p().ConnectPins(FbdPin(p(), from, "0", 1), FbdPin(p(), to, number, 0), 1);
  }
  /// The screen with the page marker the previous screen left; cells past it never change.
  Lines Screen(const CItemBase* block, int cursorCell = -1, int pendingBase = -1) {
    // Cells 64 to 95 get a marker code before the rendering and are checked after it, so each call
    // also proves that nothing runs past the fourth row.
    for (int cell = 64; cell < 96; ++cell) lcd().Set(cell, 300);
    panel.RenderBlockParameterScreen(p(), block, cursorCell, pendingBase);
    for (int cell = 64; cell < 96; ++cell) EXPECT_EQ(lcd().Get(cell), 300) << cell;
    return LcdLines(lcd());
  }
  // Cell 63 is both input and output: the two-page blocks read it to choose the page and leave
  // their own page mark in it. With 297 they draw the second page, with 296 and the other codes
  // tried here the first.
  Lines Page(const CItemBase& block, int marker) {
    lcd().Set(63, marker);
    return Screen(&block);
  }
  void Simulate(bool on) { p().m_bSimulating = on ? 1 : 0; }

  ManualClock clock;
  FbdPanel panel{clock};
  std::unique_ptr<CFBDProgram> program;
};

// --- frame -------------------------------------------------------------------------------

TEST_F(FbdParamScreenTest, testFrameBlankScreenNameOnlyAndShortName) {
  // All 64 cells start with a foreign code, so blank rows after a null block prove that the screen
  // was cleared and not merely left alone.
  for (int cell = 0; cell < 64; ++cell) lcd().Set(cell, 300);
  EXPECT_EQ(Screen(nullptr), (Lines{kBlankRow, kBlankRow, kBlankRow, kBlankRow}));

  CItemBase& split = AddFbdBlock(p(), CSplitBlock::kType, "1001", {100, 100});
  EXPECT_EQ(Screen(&split), (Lines{"1001            ", kBlankRow, kBlankRow, kBlankRow}));

  auto& dr = Add<CDR>("D12");
  dr.m_nRegister = 0x1A;
  EXPECT_EQ(Screen(&dr)[0], "D12         DR1A");
}

TEST_F(FbdParamScreenTest, testFormatTimerValueAndWeekdays) {
  struct Case {
    float value;
    int stored, shown;
    const char* text;
  };
  // The digits stay and only the point moves; time is not converted. Base 0 has two decimals, base
  // 1 one, bases 2 and 3 none. So 12.34 stored in base 0 is 1234 steps and reads 123.4 in base 1,
  // and 0.5 stored in base 1 is 5 steps and reads 0005 in base 2.
  for (const Case& c : {Case{12.34f, 0, 0, "12.34"}, Case{12.34f, 0, 1, "123.4"}, Case{12.34f, 0, 3, "1234"},
                        Case{1234.0f, 3, 0, "12.34"}, Case{25.0f, 2, 2, "0025"}, Case{0.5f, 1, 2, "0005"}}) {
    EXPECT_EQ(FormatTimerValue(c.value, c.stored, c.shown), c.text) << c.value << " " << c.stored << "->" << c.shown;
  }
  // Going from base 0 to base 2 multiplies by 100, which takes 3e38 past the largest float, about
  // 3.4e38.
  EXPECT_EQ(FormatTimerValue(3e38f, 0, 2), FormatTimerValue(FLT_MAX, 2, 2));  // held to the float range
  EXPECT_EQ(WeekdayAbbreviation(0), "SU");
  EXPECT_EQ(WeekdayAbbreviation(5), "FR");
  EXPECT_EQ(WeekdayAbbreviation(7), "");
  EXPECT_EQ(WeekdayAbbreviation(-1), "");
}

// --- timer and counter ---------------------------------------------------------------------

TEST_F(FbdParamScreenTest, testTimerPresetAndPendingTimeBase) {
  auto& t = Add<CTimer>("B001");
  t.m_nTimerNo = 1;
  t.m_fPreset = 12.34f;
  EXPECT_EQ(Screen(&t), (Lines{"B001         T01", kBlankRow, " T =12.34Sec    ", kBlankRow}));
  // Cell 41 is row 2, column 9, the S of the unit. A pending base counts only while the cursor is
  // there: base 1 redraws 12.34 as 123.4, base 3 as 1234 with Min.
  EXPECT_EQ(Screen(&t, 41, 1)[2], " T =123.4Sec    ");
  EXPECT_EQ(Screen(&t, 41, 3)[2], " T =1234 Min    ");
  EXPECT_EQ(Screen(&t, 40, 3)[2], " T =12.34Sec    ");  // not the unit's cell
  EXPECT_EQ(Screen(&t, 41, -1)[2], " T =12.34Sec    ");
  EXPECT_EQ(t.m_nTimeBase, 0);
}

TEST_F(FbdParamScreenTest, testTimerModeSixShowsTheTimerOfTheOutputState) {
  // Mode 6 holds two timers, so the heading carries both numbers and each preset has its own row
  // and base: 1.5 in base 0 gives 01.50Sec, 12 in base 3 gives 0012 Min.
  auto& t = Add<CTimer>("B001");
  t.m_nMode = 6;
  t.m_nTimerNo = 1;
  t.m_nTimerNo2 = 2;
  t.m_fPreset = 1.5f;
  t.m_nTimeBase2 = 3;
  t.m_fPreset2 = 12;
  t.m_fCurValue = 0.25f;
  t.m_fCurValue2 = 7;
  // The backslash keeps two question marks and an equals sign from forming a trigraph. The
  // question marks stand for glyphs that have no character, which is why one cell of each row is
  // compared by its code below.
  EXPECT_EQ(Screen(&t), (Lines{"B001      T01T02", kBlankRow, " ?\?=01.50Sec    ", " ?\?=0012 Min    "}));
  EXPECT_EQ(lcd().Get(33), 269);
  EXPECT_EQ(lcd().Get(50), 266);
  EXPECT_EQ(Screen(&t, 57, 2)[3], " ?\?=0012 Sec    ");  // pending base of the second preset
  Simulate(true);
  // Row 1 shows the timer that the output state selects: before the state is set the second one, 7
  // in base 3 as 0007, and with state 1 the first, 0.25 in base 0 as 00.25.
  EXPECT_EQ(Screen(&t)[1], "    0007        ");
  t.m_nState = 1;
  EXPECT_EQ(Screen(&t, 41, 1)[1], "    00.25       ");  // always in its stored base
}

TEST_F(FbdParamScreenTest, testTimerPresetWiredShowsTheOperandUntilLive) {
  // In mode 1 pin 3 feeds the preset. A wire there replaces the number by the source's operand,
  // Ai01 shortened to A01, until the simulation runs.
  auto& t = Add<CTimer>("B001");
  t.m_nMode = 1;
  t.m_fPreset = 12.34f;
  AddFbdBlock(p(), 3, "Ai01", {10, 10});
  Wire("Ai01", "B001", 3);
  EXPECT_EQ(Screen(&t)[2], " T = A01 Sec    ");
  Simulate(true);
  EXPECT_EQ(Screen(&t)[2], " T =12.34Sec    ");
  t.m_nMode = 0;  // the preset comes from pin 2 in mode 0
  // The simulation is switched off first, because a live screen shows the number in either case
  // and would hide which pin is read.
  Simulate(false);
  EXPECT_EQ(Screen(&t)[2], " T =12.34Sec    ");
}

TEST_F(FbdParamScreenTest, testCounterLayoutsByMode) {
  // Mode 8 has a single preset of six digits. Modes 7 and 9 give row 1 to the fixed time and rows
  // 2 and 3 to the upper and lower limit, which leaves no row for the current value even when
  // live.
  auto& c = Add<CCounter>("B002");
  c.m_nCounterNo = 1;
  c.m_nMode = 8;
  c.m_nPreset = 500;
  c.m_nCurValue = 42;
  c.m_fFixedTime = 5;
  c.m_nUpper = 100;
  c.m_nLower = 20;
  EXPECT_EQ(Screen(&c), (Lines{"B002         C01", kBlankRow, " C =000500      ", kBlankRow}));
  Simulate(true);
  EXPECT_EQ(Screen(&c)[1], "    000042      ");
  for (const int mode : {7, 9}) {
    c.m_nMode = mode;
    EXPECT_EQ(Screen(&c), (Lines{"B002         C01", " T =05.00Sec    ", " C?=000100      ", " C?=000020      "}));
  }
  EXPECT_EQ(lcd().Get(34), 496);
  EXPECT_EQ(lcd().Get(50), 497);
  Simulate(false);
  Source("B020");
  Wire("B020", "B002", 5);
  EXPECT_EQ(Screen(&c)[3], " C?=B020        ");
}

// --- clock ---------------------------------------------------------------------------------

TEST_F(FbdParamScreenTest, testClockLayoutsAndLiveRow) {
  auto& r = Add<CRTC>("B003");
  r.m_nRtcNo = 1;
  r.m_nMode = 1;
  r.m_nOnWeekday = 1, r.m_nOnHour = 7, r.m_nOnMinute = 5;
  r.m_nOffWeekday = 5, r.m_nOffHour = 18, r.m_nOffMinute = 30;
  EXPECT_EQ(Screen(&r), (Lines{"B003         R01", kBlankRow, "ON  MO 07:05    ", "OFF FR 18:30    "}));
  Simulate(true);  // the PC's clock: Friday 12:00, its day name in the C locale
  EXPECT_EQ(Screen(&r)[1], "    Fr 12:00    ");

  r.m_nMode = 3;
  // In mode 3 the live row gains seconds and there is one switching time. Its seconds come from
  // the off minute, the only 30 this test stores.
  EXPECT_EQ(Screen(&r), (Lines{"B003         R01", " Fr 12:00:00    ", "ON              ", " MO 07:05:30    "}));
  p().m_bSimulating = 0;
  p().m_bMonitoring = 1;  // the relay's clock
  g_ModuleClock.nWeekday = 2, g_ModuleClock.nHour = 9, g_ModuleClock.nMinute = 8, g_ModuleClock.nSecond = 7;
  EXPECT_EQ(Screen(&r)[1], " TU 09:08:07    ");

  r.m_nMode = 2;
  // The years are texts and are padded to two digits, so "5" shows as 05. The live row writes the
  // year, then month and day with a colon: 26, 1 and 2 give 26 01:02.
  r.m_strOnYear = "5", r.m_nOnMonth = 3, r.m_nOnDay = 4;
  r.m_strOffYear = "25", r.m_nOffMonth = 12, r.m_nOffDay = 31;
  g_ModuleClock.nYear = 26, g_ModuleClock.nMonth = 1, g_ModuleClock.nDay = 2;
  EXPECT_EQ(Screen(&r), (Lines{"B003         R01", "    26 01:02    ", "ON  05.03.04    ", "OFF 25.12.31    "}));
  p().m_bMonitoring = 0;
  for (const int mode : {4, 5}) {
    r.m_nMode = mode;
    EXPECT_EQ(Screen(&r)[2], "ON  05.03.04    ") << mode;
    EXPECT_EQ(Screen(&r)[1], kBlankRow);
  }
}

// --- comparator, DR, AS, MD, Modbus -------------------------------------------------------

TEST_F(FbdParamScreenTest, testComparatorRowsAndReferenceSourceByMode) {
  auto& g = Add<CAnalogCompare>("B004");
  g.m_nCompareNo = 1;
  g.m_nMode = 3;
  g.m_fPresetAx = 1.5f;
  g.m_fRefValue = 2.25f;
  EXPECT_EQ(Screen(&g), (Lines{"B004         G01", " Ax=01.50V      ", kBlankRow, " G =02.25V      "}));
  AddFbdBlock(p(), 3, "Ai02", {10, 10});
  Wire("Ai02", "B004", 3);
  EXPECT_EQ(Screen(&g)[3], " G = A02 V      ");
  g.m_nMode = 1;  // Ay is shown and pin 3 feeds it; the reference moves to pin 4
  EXPECT_EQ(Screen(&g), (Lines{"B004         G01", " Ax=01.50V      ", " Ay= A02 V      ", " G =02.25V      "}));
  Simulate(true);
  g.m_fCurAx = 3;
  g.m_fRunRef = 4.5f;
  EXPECT_EQ(Screen(&g)[1], " Ax=03.00V      ");
  EXPECT_EQ(Screen(&g)[3], " G =04.50V      ");
}

TEST_F(FbdParamScreenTest, testDataRegisterValuesAndOperand) {
  auto& dr = Add<CDR>("B005");
  dr.m_nRegister = 1;
  dr.m_nPreset = 42;
  EXPECT_EQ(Screen(&dr), (Lines{"B005        DR01", kBlankRow, " DR01= 00042    ", kBlankRow}));
  dr.m_nPreset = -42;
  EXPECT_EQ(Screen(&dr)[2], " DR01=-00042    ");
  Source("B020");
  Wire("B020", "B005", 2);
  EXPECT_EQ(Screen(&dr)[2], " DR01= B020     ");
  Simulate(true);
  dr.m_nCurrent = 7;
  EXPECT_EQ(Screen(&dr), (Lines{"B005        DR01", "       00007    ", " DR01=-00042    ", kBlankRow}));
}

TEST_F(FbdParamScreenTest, testArithmeticValuesAreRightAlignedBySign) {
  auto& md = Add<CMD>("B006");
  md.m_nNumber = 2;
  md.m_nV1 = -5;
  md.m_nV2 = 3;
  md.m_nV3 = 7;
  EXPECT_EQ(Screen(&md), (Lines{"B006        MD02", " V1=-00005      ", " V2= 00003      ", " V3= 00007      "}));
  auto& as = Add<CAS>("B007");
  as.m_nNumber = 1;
  as.m_nV1 = 1, as.m_nV2 = 2, as.m_nV3 = 3;
  as.m_nCurValue = -1;
  Source("B020");
  Wire("B020", "B007", 3);
  EXPECT_EQ(Screen(&as), (Lines{"B007        AS01", " V1= 00001      ", " V2= B020       ", " V3= 00003      "}));
  Simulate(true);
  // AS has no free row, so its live value goes into the heading after the name: the sign in cell 4
  // and five digits in cells 5 to 9.
  EXPECT_EQ(Screen(&as), (Lines{"B007-00001  AS01", " V1= 00001      ", " V2= 00002      ", " V3= 00003      "}));
}

TEST_F(FbdParamScreenTest, testModbusHexDigits) {
  auto& mu = Add<CMU>("B008");
  mu.m_nNumber = 1;
  // The id and the address show in hexadecimal: 31 is 1F and 2620 is 0A3C. With m_nAddrDr at 0 the
  // plain address is shown; 0x1B there puts DR1B in its place.
  mu.m_nSlaveId = 31;
  mu.m_nAddrDr = 0;
  mu.m_nAddress = 2620;
  mu.m_nDataDr = 5;
  EXPECT_EQ(Screen(&mu), (Lines{"B008        MU01", " ID=1F          ", " V1=0A3C        ", " V2=DR05        "}));
  mu.m_nAddrDr = 0x1B;
  EXPECT_EQ(Screen(&mu)[2], " V1=DR1B        ");
}

// --- two pages -----------------------------------------------------------------------------

TEST_F(FbdParamScreenTest, testPidPagesAndTimes) {
  auto& pid = Add<CPID>("B009");
  pid.m_nNumber = 1;
  // The times are whole numbers with an implied point: Ts 50 and Td 5 are hundredths, 000.50 and
  // 000.05, while Ti 123 is tenths, 0012.3.
  pid.m_nSV = 100, pid.m_nPV = 50, pid.m_nTs = 50;
  pid.m_nKp = 3, pid.m_nTi = 123, pid.m_nTd = 5;
  pid.m_nCurValue = 77;
  const Lines first{"B009        PI01", " SP= 00100      ", " PV= 00050      ", " Ts= 000.50Sec 1"};
  EXPECT_EQ(Page(pid, 279), first);
  EXPECT_EQ(lcd().Get(63), 296);
  EXPECT_EQ(Page(pid, 297), (Lines{"B009        PI01", " Kp= 00003      ", " Ti= 0012.3Sec  ", " Td= 000.05Sec 2"}));
  EXPECT_EQ(Screen(&pid), (Lines{"B009        PI01", " Kp= 00003      ", " Ti= 0012.3Sec  ", " Td= 000.05Sec 2"}));
  Simulate(true);
  EXPECT_EQ(Page(pid, 296)[0], "B009 00077  PI01");
  EXPECT_EQ(Page(pid, 297)[0], "B009        PI01");  // the second page has no live value
}

TEST_F(FbdParamScreenTest, testMxPagesAndWiredValues) {
  auto& mx = Add<CMX>("B010");
  mx.m_nNumber = 1;
  mx.m_nV0 = 1, mx.m_nV1 = 2, mx.m_nV2 = 3, mx.m_nV3 = 4;
  Source("B020");
  Wire("B020", "B010", 5);
  EXPECT_EQ(Page(mx, 279), (Lines{"B010        MX01", " V0= 00001      ", " V1= B020       ", "               1"}));
  EXPECT_EQ(Page(mx, 297), (Lines{"B010        MX01", " V2= 00003      ", " V3= 00004      ", "               2"}));
}

TEST_F(FbdParamScreenTest, testArSecondPageByMode) {
  auto& ar = Add<CAR>("B011");
  ar.m_nNumber = 1;
  ar.m_nMode = 1;
  ar.m_nLevel1 = 1, ar.m_nLevel2 = 2, ar.m_nMaxL = 3;
  ar.m_nStSp = 4, ar.m_nRate = 5, ar.m_fGain = 1.5f, ar.m_nOffset = -6;
  ar.m_nDecimals = 2;  // the one-digit setting, in column 15 of the first page
  // Two digits stand in column 15: the 2 of row 1 is m_nDecimals, the 1 of row 3 is the page mark.
  // On the second page of mode 1 the S row takes the place of the block's name.
  EXPECT_EQ(Page(ar, 296), (Lines{"B011        AR01", " L1= 00001     2", " L2= 00002      ", " ML= 00003     1"}));
  EXPECT_EQ(Page(ar, 297), (Lines{" S = 00004  AR01", " R = 00005      ", " A = 01.50      ", " B =-00006     2"}));

  ar.m_nMode = 2;
  ar.m_fGain = 2.5f;
  const Lines second{"B011        AR01", " L3= 00004      ", " ML= 00005      ", " Ta= 0002.5    2"};
  EXPECT_EQ(Page(ar, 296), (Lines{"B011        AR01", " L0= 00001     2", " L1= 00002      ", " L2= 00003     1"}));
  EXPECT_EQ(Page(ar, 297), second);
  ar.m_nMode = 0;  // any other mode is laid out as mode 2
  EXPECT_EQ(Page(ar, 297), second);

  ar.m_nMode = 2;
  Source("B020");
  Wire("B020", "B011", 9);
  p().m_nCursorCell = 0;
  EXPECT_EQ(Page(ar, 297)[3], " Ta=  020      2");
  // Drawing the wired Ta also moves the program's cursor to cell 56. The cursor is set to 0 before
  // each of the two calls so that this side effect shows, and so that the live screen can be seen
  // to leave it alone.
  EXPECT_EQ(p().m_nCursorCell, 56);
  p().m_nCursorCell = 0;
  Simulate(true);
  EXPECT_EQ(Page(ar, 297)[3], " Ta= 0002.5    2");
  EXPECT_EQ(p().m_nCursorCell, 0);
}

TEST_F(FbdParamScreenTest, testCvValuesAndTheSettingPins) {
  auto& cv = Add<CCV>("B012");
  cv.m_nNumber = 1;
  cv.m_nSource = 10, cv.m_nMin1 = -100, cv.m_nMax1 = 100, cv.m_nMin2 = 0, cv.m_nMax2 = 1000;
  EXPECT_EQ(Page(cv, 279), (Lines{"B012        CV01", " S0= 00010      ", " V0=-00100      ", " V1= 00100     1"}));
  EXPECT_EQ(Page(cv, 297), (Lines{"B012        CV01", " V2= 00000      ", " V3= 01000      ", "               2"}));
  // Each setting shows the wire of its own pin (2..6), as the simulator reads it.
  const std::array<std::string, 5> sources{"B020", "B021", "B022", "B023", "B024"};
  for (std::size_t k = 0; k < sources.size(); ++k) {
    Source(sources[k]);
    // The pin table runs in the order S0, V0, V1, V2, V3, so source k must appear at the k-th
    // setting across both pages. Two swapped pins would put two operands in each other's rows.
    Wire(sources[k], "B012", kCvSettingPins[k].pin);
  }
  EXPECT_EQ(Page(cv, 296), (Lines{"B012        CV01", " S0= B020       ", " V0= B021       ", " V1= B022      1"}));
  EXPECT_EQ(Page(cv, 297), (Lines{"B012        CV01", " V2= B023       ", " V3= B024       ", "               2"}));
}

TEST_F(FbdParamScreenTest, testAStaleLastCellOpensEveryTwoPageBlockOnItsFirstPage) {
  auto& pid = Add<CPID>("B013");
  auto& mx = Add<CMX>("B014");
  auto& ar = Add<CAR>("B015");
  auto& cv = Add<CCV>("B016");
  for (CItemBase* block : std::initializer_list<CItemBase*>{&pid, &mx, &ar, &cv}) {
    for (const int stale : {279, 300, 309}) {
      const Lines shown = Page(*block, stale);
      EXPECT_EQ(lcd().Get(63), 296) << block->m_strName << " " << stale;
      EXPECT_EQ(shown[1].substr(1, 2), Page(*block, 296)[1].substr(1, 2)) << block->m_strName << " " << stale;
    }
  }
}

// --- clipping ------------------------------------------------------------------------------

TEST_F(FbdParamScreenTest, testLongLiveValuesStayWithinTheScreen) {
  auto& as = Add<CAS>("B017");
  as.m_nNumber = 1;
  as.m_nCurValue = INT_MIN;
  Simulate(true);
  // The value ends at cell 9. INT_MIN has ten digits, which fill cells 0 to 9 and cover the
  // block's name.
  EXPECT_EQ(Screen(&as)[0], "2147483648  AS01");  // the sign would fall before cell 0

  auto& g = Add<CAnalogCompare>("B018");
  g.m_fRunRef = 1e20f;
  const Lines shown = Screen(&g);  // Screen checks the cells past 63
  // Only the first digits are compared, since 1e20f is not exactly 10 to the power 20. Its 21
  // digits start in column 4 and are cut off at the end of the row, so cell 63 is covered too.
  EXPECT_EQ(shown[3].substr(0, 8), " G =1000");
  EXPECT_NE(lcd().Get(63), 279);
}

// --- a program with one block of each type ----------------------------------------------

TEST_F(FbdParamScreenTest, testEveryBlockTypeWiredAndUnwiredLiveAndNot) {
  struct Case {
    int type;
    const char* label;
    int pin;  ///< a wired setting; 0 none
    int row;  ///< the row that shows its operand
  };
  // Each entry names an input pin and the screen row where its operand must appear in the block's
  // default mode. CRTC and CMU are entered without a pin and are checked for heading and name
  // alone.
  const std::array cases{Case{CTimer::kType, "T", 2, 2},     Case{CCounter::kType, "C", 4, 2},
                         Case{CRTC::kType, "R", 0, 0},       Case{CAnalogCompare::kType, "G", 2, 1},
                         Case{CDR::kType, "DR", 2, 2},       Case{CAS::kType, "AS", 4, 3},
                         Case{CMD::kType, "MD", 2, 1},       Case{CPID::kType, "PI", 3, 2},
                         Case{CMX::kType, "MX", 4, 1},       Case{CAR::kType, "AR", 6, 3},
                         Case{CMU::kType, "MU", 0, 0},               Case{CCV::kType, "CV", 4, 3}};
  Source("B099");
  int n = 30;
  for (const Case& c : cases) {
    const std::string name = "B0" + std::to_string(n++);
    CItemBase& block = AddFbdBlock(p(), c.type, name, {100, 100});
    if (c.pin != 0) Wire("B099", name, c.pin);
    for (const bool live : {false, true}) {
      Simulate(live);
      const Lines shown = Page(block, 279);
      // The label ends in column 13 before a two-digit number, so it starts at column 14 minus its
      // length: 13 for T, 12 for DR. The number itself is left out of the comparison.
      const std::string heading = shown[0].substr(static_cast<std::size_t>(14 - std::string(c.label).size()));
      EXPECT_EQ(heading.substr(0, heading.size() - 2), c.label) << c.type;
      EXPECT_EQ(shown[0].substr(0, 4), name) << c.type;
      if (c.pin == 0) continue;
      const bool operand = shown[static_cast<std::size_t>(c.row)].find("B099") != std::string::npos;
      EXPECT_EQ(operand, !live) << c.type << " live " << live;
    }
  }
}

}  // namespace
}  // namespace qm::tests
