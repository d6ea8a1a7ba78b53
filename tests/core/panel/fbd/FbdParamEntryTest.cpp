// OK on a field of a block's screen or page on the FBD panel: the table of
// fields per block type, operand references, refusals and the clock's dates.

#include "../LcdText.h"

#include <core/model/CAR.h>
#include <core/model/CAS.h>
#include <core/model/CAnalogCompare.h>
#include <core/model/CCV.h>
#include <core/model/CCounter.h>
#include <core/model/CDR.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CHMI.h>
#include <core/model/CLink.h>
#include <core/model/CMU.h>
#include <core/model/CMD.h>
#include <core/model/CMX.h>
#include <core/model/CPID.h>
#include <core/model/CPWM.h>
#include <core/model/CRTC.h>
#include <core/model/CShift.h>
#include <core/model/CTimer.h>
#include <core/panel/fbd/FbdPanel.h>
#include <core/panel/fbd/FbdParamEntry.h>
#include <core/panel/CharToGlyph.h>

#include <support/FbdTestDiagram.h>
#include <support/ManualClock.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace qm::tests {
namespace {

constexpr int kOpen = 2;  // the block item's field state
constexpr int kPageOne = 296;
constexpr int kPageTwo = 297;
const char kX = 'x';

/// Every value a two-page block's screens edit.
std::vector<double> TwoPageValues(const CItemBase& block) {
  if (const auto* r = dynamic_cast<const CAR*>(&block)) {
    return {double(r->m_nLevel1), double(r->m_nLevel2), double(r->m_nMaxL), double(r->m_nStSp), double(r->m_nRate),
            r->m_fGain, double(r->m_nOffset), double(r->m_nDecimals)};
  }
  if (const auto* d = dynamic_cast<const CPID*>(&block)) {
    return {double(d->m_nSV), double(d->m_nPV), double(d->m_nTs), double(d->m_nKp), double(d->m_nTi), double(d->m_nTd),
            double(d->m_nDirection)};
  }
  if (const auto* m = dynamic_cast<const CMX*>(&block)) {
    return {double(m->m_nV0), double(m->m_nV1), double(m->m_nV2), double(m->m_nV3)};
  }
  const auto& v = dynamic_cast<const CCV&>(block);
  return {double(v.m_nSource), double(v.m_nMin1), double(v.m_nMax1), double(v.m_nMin2), double(v.m_nMax2)};
}

class FbdParamEntryTest : public ::testing::Test {
protected:
  void SetUp() override {
    program = std::make_unique<CFBDProgram>(ShippedCatalogueDir());
    for (int cell = 0; cell < 64; ++cell) lcd().Set(cell, CharToGlyph(' '));
  }
  CFBDProgram& p() { return *program; }
  LcdBuffer& lcd() { return panel.m_lcdCells; }
  template <typename T>
  T& Add(const std::string& name) {
    return static_cast<T&>(AddFbdBlock(p(), T::kType, name, {100, 100}));
  }
  /// A block whose value output (pin "1") a block reference can name.
  void Referable(const std::string& name) {
    AddFbdBlock(p(), CAS::kType, name, {300, 100});
    AddFbdPin(p(), name, "1", 1);
  }
  /// Input pin n of the block wired from V register 1 (pins the picture lacks are added).
  void WireFromV1(const std::string& to, int pin) {
    if (p().BlockNamed("V01") == nullptr) AddFbdBlock(p(), 33, "V01", {0, 0});
    const std::string number = std::to_string(pin);
    if (p().m_Pins.FindPin(to, number, 0) < 0) AddFbdPin(p(), to, number, 0);
    p().ConnectPins(FbdPin(p(), "V01", "0", 1), FbdPin(p(), to, number, 0), 1);
  }
  std::string SourceOf(const CItemBase& block, int pin) { return p().InputSourceText(&block, pin); }
  void Type(int cell, const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) lcd().Set(cell + static_cast<int>(i), CharToGlyph(text[i]));
  }
  FbdEntryResult Ok(CItemBase& block, int cursor, int editValue = 0) {
    p().m_pPanelBlock = &block;
    p().m_nCursorCell = cursor;
    p().m_nPanelField = editValue;
    p().m_nPanelSubState = kOpen;
    return panel.CommitBlockParameterField(p());
  }
  /// The cell's character on the LCD.
  char At(int cell) { return LcdChar(lcd().Get(cell)); }
  /// The refusal: an "x" in column 6 of the row, the field still open.
  void ExpectRefused(FbdEntryResult result, int row) {
    EXPECT_EQ(result, FbdEntryResult::Refused);
    EXPECT_EQ(At(row * 16 + 6), kX);
    EXPECT_EQ(p().m_nPanelSubState, kOpen);
  }
  void ExpectStored(FbdEntryResult result) {
    EXPECT_EQ(result, FbdEntryResult::Stored);
    EXPECT_EQ(p().m_nPanelSubState, 0) << "the field closes";
  }

  ManualClock clock;
  FbdPanel panel{clock};
  std::unique_ptr<CFBDProgram> program;
};

// --- numbers, by the table ---------------------------------------------------------------

TEST_F(FbdParamEntryTest, testNumbersGoToTheirFieldsAndFreeTheRowsPin) {
  struct Case {
    const char* what;
    std::function<CItemBase&()> make;
    int marker;
    int cell;
    std::string text;
    int cursor;
    int freedPin;  // 0: none
    std::function<void(const CItemBase&)> check;
  };
  const std::vector<Case> cases{
      {"timer 12.34 base 0", [&]() -> CItemBase& { return Add<CTimer>("B001"); }, kPageOne, 36, "12.34", 36, 2,
       [](const CItemBase& b) { EXPECT_FLOAT_EQ(static_cast<const CTimer&>(b).m_fPreset, 12.34f); }},
      {"timer base 1 in mode 1: pin 3", [&]() -> CItemBase& {
         auto& t = Add<CTimer>("B001");
         t.m_nMode = 1;
         t.m_nTimeBase = 1;
         return t;
       }, kPageOne, 36, "123.4", 38, 3,
       [](const CItemBase& b) { EXPECT_FLOAT_EQ(static_cast<const CTimer&>(b).m_fPreset, 123.4f); }},
      {"counter interval 1.5", [&]() -> CItemBase& {
         auto& c = Add<CCounter>("B001");
         c.m_nMode = 9;
         return c;
       }, kPageOne, 20, "01.50", 22, 3,
       [](const CItemBase& b) { EXPECT_FLOAT_EQ(static_cast<const CCounter&>(b).m_fFixedTime, 1.5f); }},
      {"counter preset", [&]() -> CItemBase& { return Add<CCounter>("B001"); }, kPageOne, 36, "012345", 41, 4,
       [](const CItemBase& b) { EXPECT_EQ(static_cast<const CCounter&>(b).m_nPreset, 12345); }},
      {"comparator reference", [&]() -> CItemBase& { return Add<CAnalogCompare>("B001"); }, kPageOne, 52, "05.25",
       52, 4, [](const CItemBase& b) { EXPECT_FLOAT_EQ(static_cast<const CAnalogCompare&>(b).m_fRefValue, 5.25f); }},
      {"DR -123", [&]() -> CItemBase& { return Add<CDR>("B001"); }, kPageOne, 38, "-00123", 41, 2,
       [](const CItemBase& b) { EXPECT_EQ(static_cast<const CDR&>(b).m_nPreset, -123); }},
      {"MD V2", [&]() -> CItemBase& { return Add<CMD>("B001"); }, kPageOne, 36, " 00042", 40, 3,
       [](const CItemBase& b) { EXPECT_EQ(static_cast<const CMD&>(b).m_nV2, 42); }},
      {"MX page 2 -10", [&]() -> CItemBase& { return Add<CMX>("B001"); }, kPageTwo, 20, "-00010", 25, 6,
       [](const CItemBase& b) { EXPECT_EQ(static_cast<const CMX&>(b).m_nV2, -10); }},
      {"CV page 1 row 3", [&]() -> CItemBase& { return Add<CCV>("B001"); }, kPageOne, 52, " 01000", 57,
       kCvSettingPins[2].pin, [](const CItemBase& b) { EXPECT_EQ(static_cast<const CCV&>(b).m_nMax1, 1000); }},
      {"PID sampling time 000.50", [&]() -> CItemBase& { return Add<CPID>("B001"); }, kPageOne, 53, "000.50", 58, 4,
       [](const CItemBase& b) { EXPECT_EQ(static_cast<const CPID&>(b).m_nTs, 50); }},
      {"PID integral time 0001.5", [&]() -> CItemBase& { return Add<CPID>("B001"); }, kPageTwo, 37, "0001.5", 42, 6,
       [](const CItemBase& b) { EXPECT_EQ(static_cast<const CPID&>(b).m_nTi, 15); }},
      {"AR mode 1 page 2 09.87", [&]() -> CItemBase& { return Add<CAR>("B001"); }, kPageTwo, 37, "09.87", 38, 9,
       [](const CItemBase& b) { EXPECT_FLOAT_EQ(static_cast<const CAR&>(b).m_fGain, 9.87f); }},
      {"AR mode 2 page 2 Ta 0012.5", [&]() -> CItemBase& {
         auto& r = Add<CAR>("B001");
         r.m_nMode = 2;
         return r;
       }, kPageTwo, 53, "0012.5", 56, 9,
       [](const CItemBase& b) { EXPECT_FLOAT_EQ(static_cast<const CAR&>(b).m_fGain, 12.5f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    CItemBase& block = c.make();
    if (c.freedPin != 0) WireFromV1(block.m_strName, c.freedPin);
    lcd().Set(63, c.marker);
    Type(c.cell, c.text);
    ExpectStored(Ok(block, c.cursor));
    c.check(block);
    if (c.freedPin != 0) {
      EXPECT_EQ(SourceOf(block, c.freedPin), " ") << "the typed constant takes effect";
    }
  }
}

// The two-page blocks: OK takes a number only within the range the keys keep
// its row in (or 0, a new block's); one past either end is refused and the
// block keeps its value.
TEST_F(FbdParamEntryTest, testTwoPageBlocksTakeOnlyNumbersWithinTheKeysRange) {
  struct Case {
    const char* what;
    int type, mode, marker, cell;
    std::string text;
    int cursor;
    bool stored;
  };
  const Case cases[] = {
      {"AR mode 1 page 1 level", CAR::kType, 1, kPageOne, 20, " 20000", 25, true},
      {"AR mode 1 page 1 level past 20000", CAR::kType, 1, kPageOne, 20, " 20001", 25, false},
      {"AR mode 1 page 1 level below -10000", CAR::kType, 1, kPageOne, 36, "-10001", 41, false},
      {"AR mode 1 St/Sp past 20000", CAR::kType, 1, kPageTwo, 4, " 20001", 9, false},
      {"AR mode 1 rate 0, a new block's", CAR::kType, 1, kPageTwo, 20, " 00000", 25, true},
      {"AR mode 1 rate 10001", CAR::kType, 1, kPageTwo, 20, " 10001", 25, false},
      {"AR mode 1 gain 10.00", CAR::kType, 1, kPageTwo, 37, "10.00", 41, true},
      {"AR mode 1 gain 12.34", CAR::kType, 1, kPageTwo, 37, "12.34", 41, false},
      {"AR mode 1 offset -10000", CAR::kType, 1, kPageTwo, 52, "-10000", 57, true},
      {"AR mode 1 offset 10001", CAR::kType, 1, kPageTwo, 52, " 10001", 57, false},
      {"AR mode 2 page 1 negative", CAR::kType, 2, kPageOne, 20, "-00001", 25, false},
      {"AR mode 2 Ta 0000.0, a new block's", CAR::kType, 2, kPageTwo, 53, "0000.0", 58, true},
      {"AR mode 2 Ta 3276.7", CAR::kType, 2, kPageTwo, 53, "3276.7", 58, true},
      {"AR mode 2 Ta 3276.8", CAR::kType, 2, kPageTwo, 53, "3276.8", 58, false},
      {"AR option 3", CAR::kType, 1, kPageOne, 31, "3", 31, true},
      {"AR option 4", CAR::kType, 1, kPageOne, 31, "4", 31, false},
      {"PID option 4", CPID::kType, 0, kPageTwo, 31, "4", 31, false},
      {"PID SP -32768", CPID::kType, 0, kPageOne, 20, "-32768", 25, true},
      {"PID SP -32769", CPID::kType, 0, kPageOne, 20, "-32769", 25, false},
      {"PID Kp 65536", CPID::kType, 0, kPageTwo, 21, "65536", 25, false},
      {"PID Td 655.36", CPID::kType, 0, kPageTwo, 53, "655.36", 58, false},
      {"MX page 2 32768", CMX::kType, 0, kPageTwo, 36, " 32768", 41, false},
      {"CV page 1 99999", CCV::kType, 0, kPageOne, 52, " 99999", 57, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    CItemBase& block = AddFbdBlock(p(), c.type, "B001", {100, 100});
    if (auto* ramp = dynamic_cast<CAR*>(&block)) ramp->m_nMode = c.mode;
    const std::vector<double> before = TwoPageValues(block);
    lcd().Set(63, c.marker);
    Type(c.cell, c.text);
    const FbdEntryResult result = Ok(block, c.cursor);
    if (c.stored) {
      ExpectStored(result);
    } else {
      ExpectRefused(result, c.cursor / 16);
      EXPECT_EQ(TwoPageValues(block), before) << "the block keeps its values";
    }
  }
}

TEST_F(FbdParamEntryTest, testTimerBaseChosenOnItsUnitCellReadsFourDigits) {
  auto& t = Add<CTimer>("B001");
  Type(36, "1234x");  // cell 40 is not read in whole seconds
  ExpectStored(Ok(t, 41, 2));
  EXPECT_EQ(t.m_nTimeBase, 2);
  EXPECT_FLOAT_EQ(t.m_fPreset, 1234.0f);
}

TEST_F(FbdParamEntryTest, testOptionDigitsChoicesAndHexFields) {
  auto& pid = Add<CPID>("B001");
  lcd().Set(63, kPageTwo);
  Type(31, "2");
  ExpectStored(Ok(pid, 31));
  EXPECT_EQ(pid.m_nDirection, 2) << "the PID option digit, on either page";

  auto& hmi = Add<CHMI>("H01");
  ExpectStored(Ok(hmi, 22, 2));
  EXPECT_EQ(hmi.m_nMode, 1);

  auto& link = Add<CLink>("L01");
  const struct {
    int cell, value;
    int CLink::*field;
    int stored;
  } linkCases[] = {{22, 2, &CLink::m_nDirection, 1}, {28, 6, &CLink::m_nPoints, 6}, {35, 5, &CLink::m_nCoilKind, 4},
                   {37, 9, &CLink::m_nStartCoil, 9}, {41, 17, &CLink::m_nTableStart, 17}};
  for (const auto& c : linkCases) {
    ExpectStored(Ok(link, c.cell, c.value));
    EXPECT_EQ(link.*c.field, c.stored) << c.cell;
  }

  auto& shift = Add<CShift>("S01");
  Type(38, "M0A");
  ExpectStored(Ok(shift, 39));
  EXPECT_EQ(shift.m_nCoilKind, 2);
  EXPECT_EQ(shift.m_nFirstCoil, 10);

  auto& mu = Add<CMU>("B002");
  Type(36, "DR05");
  ExpectStored(Ok(mu, 37));
  EXPECT_EQ(mu.m_nAddrDr, 5);
  EXPECT_EQ(mu.m_nAddress, 0);
  Type(36, "1A2B");
  ExpectStored(Ok(mu, 39));
  EXPECT_EQ(mu.m_nAddrDr, 0);
  EXPECT_EQ(mu.m_nAddress, 0x1A2B);
  Type(20, "7F");
  ExpectStored(Ok(mu, 21));
  EXPECT_EQ(mu.m_nSlaveId, 0x7F);
  Type(36, "1G2B");
  ExpectRefused(Ok(mu, 39), 2);
  EXPECT_EQ(mu.m_nAddress, 0x1A2B);
}

TEST_F(FbdParamEntryTest, testPwmValuesAndOperandsGoToTheSelectedStep) {
  auto& pwm = Add<CPWM>("P01");
  pwm.m_nMode = 1;
  ExpectStored(Ok(pwm, 21, 3));
  EXPECT_EQ(pwm.m_nEntry, 2);
  Type(53, "AQ02 ");
  ExpectStored(Ok(pwm, 53));
  EXPECT_EQ(pwm.m_anPeriodType[2], CPWM::kAQ);
  EXPECT_EQ(pwm.m_anPeriod[2], 2);
  Type(37, "B012 ");
  ExpectStored(Ok(pwm, 40));
  EXPECT_EQ(pwm.m_anWidthType[2], CPWM::kB);
  EXPECT_EQ(pwm.m_anWidth[2], 12);
  Type(37, "01500");
  ExpectStored(Ok(pwm, 41));
  EXPECT_EQ(pwm.m_anWidthType[2], CPWM::kNumber);
  EXPECT_EQ(pwm.m_anWidth[2], 1500);
  EXPECT_EQ(SourceOf(pwm, 1), " ") << "a PWM operand makes no wire";
  // A pulse train keeps its values in entry 0.
  pwm.m_nMode = 2;
  Type(53, " V03 ");
  ExpectStored(Ok(pwm, 55));
  EXPECT_EQ(pwm.m_anPeriodType[0], CPWM::kV);
  EXPECT_EQ(pwm.m_anPeriod[0], 3);
}

// --- operand references ------------------------------------------------------------------

TEST_F(FbdParamEntryTest, testReferencesAreWiredWhenSureAndRefusedElse) {
  auto& timer = Add<CTimer>("B001");
  timer.m_nMode = 6;
  timer.m_nTimerNo = 1;
  timer.m_nTimerNo2 = 2;
  AddFbdPin(p(), "B001", "2", 0);
  AddFbdPin(p(), "B001", "3", 0);
  Type(52, " V03");
  ExpectStored(Ok(timer, 54));
  EXPECT_EQ(SourceOf(timer, 3), " V03") << "the V block is made and wired to pin 3";
  EXPECT_NE(p().BlockNamed("V03"), nullptr);
  EXPECT_EQ(p().m_Wires.m_nCount, 1) << "a wire of the diagram";

  // A register the model has not refuses and keeps the old wire.
  Type(52, " V1F");
  ExpectRefused(Ok(timer, 54), 3);
  EXPECT_EQ(SourceOf(timer, 3), " V03");

  // A block reference names a block of the program: B012 is wired, B013 refused.
  Referable("B012");
  Type(36, "B012");
  ExpectStored(Ok(timer, 37));
  EXPECT_EQ(SourceOf(timer, 2), "B012");
  Type(36, "B013");
  ExpectRefused(Ok(timer, 37), 2);
  EXPECT_EQ(SourceOf(timer, 2), "B012") << "no wire goes before the new one is sure";

  // Counters and comparators are checked alike (counter mode 3, pin 4).
  auto& counter = Add<CCounter>("B002");
  counter.m_nMode = 3;
  WireFromV1("B002", 4);
  Type(36, "B005");
  ExpectRefused(Ok(counter, 38), 2);
  EXPECT_EQ(At(38), kX);
  EXPECT_EQ(SourceOf(counter, 4), " V01");
  Referable("B005");
  Type(36, "B005");
  ExpectStored(Ok(counter, 38));
  EXPECT_EQ(SourceOf(counter, 4), "B005");
}

TEST_F(FbdParamEntryTest, testComparatorRowThreeWiresByMode) {
  for (const auto& [mode, pin] : {std::pair{4, 3}, std::pair{1, 4}}) {
    SetUp();
    auto& g = Add<CAnalogCompare>("B001");
    g.m_nMode = mode;
    AddFbdPin(p(), "B001", std::to_string(pin), 0);
    Type(52, "AT02");
    ExpectStored(Ok(g, 54));
    EXPECT_EQ(SourceOf(g, pin), "AT02") << "mode " << mode;
  }
}

// --- refusals and closing ----------------------------------------------------------------

TEST_F(FbdParamEntryTest, testCellsWithoutDigitsRefuseAndOtherCellsCloseUnchanged) {
  auto& t = Add<CTimer>("B001");
  t.m_fPreset = 1.0f;
  Type(36, "12.3 ");
  ExpectRefused(Ok(t, 36), 2);
  EXPECT_FLOAT_EQ(t.m_fPreset, 1.0f) << "no blank counts as a digit";

  // A cursor outside every field, a block without fields: closed, nothing changed.
  Type(36, "12.34");
  EXPECT_EQ(Ok(t, 10), FbdEntryResult::Closed);
  EXPECT_EQ(p().m_nPanelSubState, 0);
  EXPECT_FLOAT_EQ(t.m_fPreset, 1.0f);
  CItemBase& gate = AddFbdBlock(p(), 24, "B002", {0, 0});
  EXPECT_EQ(Ok(gate, 36), FbdEntryResult::Closed);
}

TEST_F(FbdParamEntryTest, testABlockRemovedMeanwhileClosesTheFieldUnchanged) {
  Add<CTimer>("B001");
  CItemBase& gone = Add<CDR>("B002");
  p().m_pPanelBlock = &gone;
  p().m_Blocks.m_aItems.pop_back();  // an edit removed the block on the LCD
  p().m_nCursorCell = 41;
  p().m_nPanelSubState = kOpen;
  Type(38, "-00123");
  EXPECT_EQ(panel.CommitBlockParameterField(p()), FbdEntryResult::Closed);
  EXPECT_EQ(p().m_pPanelBlock, nullptr);
  EXPECT_EQ(p().m_nPanelSubState, 0);
}

TEST_F(FbdParamEntryTest, testDataRegisterListLineReadsAsTheScreensField) {
  auto& dr = Add<CDR>("B001");
  dr.m_nRegister = 5;
  // List line 5 (cells 80..95): "DR05=" and the value with its sign in column 5.
  Type(80, "DR05=-00123");
  std::array<int, 64> before{};
  for (int c = 0; c < 64; ++c) before[static_cast<std::size_t>(c)] = lcd().Get(c);
  p().m_pPanelBlock = &dr;
  p().m_nCursorCell = 88;
  p().m_nPanelSubState = 1;
  ExpectStored(panel.CommitDataRegisterLine(p()));
  EXPECT_EQ(dr.m_nPreset, -123);
  EXPECT_EQ(p().m_nCursorCell, 88);
  for (int c = 0; c < 64; ++c) EXPECT_EQ(lcd().Get(c), before[static_cast<std::size_t>(c)]) << c;
}

// --- the clock -----------------------------------------------------------------------------

TEST_F(FbdParamEntryTest, testClockDatesAreLimitedToTheirMonth) {
  struct Case {
    std::string date;  // year, month, day
    int day;           // stored; 0: refused
  };
  const Case cases[] = {{"24.02.31", 29}, {"23.02.30", 28}, {"24.04.31", 30}, {"24.01.31", 31},
                        {"24.13.01", 0},  {"24.00.10", 0},  {"24.05.00", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    SetUp();
    auto& r = Add<CRTC>("B001");
    r.m_nMode = 2;
    Type(36, c.date);
    const FbdEntryResult result = Ok(r, 40);
    if (c.day == 0) {
      ExpectRefused(result, 2);
      EXPECT_EQ(r.m_nOnDay, 1);
      continue;
    }
    ExpectStored(result);
    EXPECT_EQ(r.m_strOnYear, c.date.substr(0, 2));
    EXPECT_EQ(r.m_nOnMonth, std::stoi(c.date.substr(3, 2)));
    EXPECT_EQ(r.m_nOnDay, c.day);
    EXPECT_EQ(LcdLines(lcd())[2].substr(10, 2), std::to_string(c.day)) << "the screen shows the limited day";
  }
}

TEST_F(FbdParamEntryTest, testClockWeekdaysAndTimes) {
  auto& r = Add<CRTC>("B001");
  Type(36, "WE 08:30");
  ExpectStored(Ok(r, 37));
  EXPECT_EQ(r.m_nOnWeekday, 3);
  EXPECT_EQ(r.m_nOnHour, 8);
  EXPECT_EQ(r.m_nOnMinute, 30);
  Type(52, "SA 23:59");
  ExpectStored(Ok(r, 60));
  EXPECT_EQ(r.m_nOffWeekday, 6);
  EXPECT_EQ(r.m_nOffHour, 23);
  Type(52, "SA 24:00");
  ExpectRefused(Ok(r, 60), 3);
  Type(52, "XY 10:00");
  ExpectRefused(Ok(r, 60), 3);
  // One instant with seconds, wherever the cursor stands.
  r.m_nMode = 3;
  Type(49, "TU 07:05:09");
  ExpectStored(Ok(r, 10));
  EXPECT_EQ(r.m_nOnWeekday, 2);
  EXPECT_EQ(r.m_nOnHour, 7);
  EXPECT_EQ(r.m_nOnMinute, 5);
  EXPECT_EQ(r.m_nOffMinute, 9);
}

}  // namespace
}  // namespace qm::tests
