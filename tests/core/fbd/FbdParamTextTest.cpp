/*
 * Checks the parameter text below a block and the block's picture, by painting into a recording
 * draw context and reading back the recorded calls. Most examples are table rows: a factory builds
 * a block in a given state, the parameterized test paints it for screen and paper, and then
 * switches the state flags to compare three pictures. The remaining tests cover what painting
 * writes back into the block, colours and placement, and the composing of text without a painter.
 * Painting can change the block, so the order of paints within a test matters.
 */
#include <core/fbd/FbdBlockPainter.h>
#include <core/fbd/FbdBlockStyles.h>
#include <core/fbd/FbdParamText.h>
#include <core/fbd/FbdParamTexts.h>
#include <core/model/CAR.h>
#include <core/model/CAS.h>
#include <core/model/CAnalogCompare.h>
#include <core/model/CAnd.h>
#include <core/model/CCounter.h>
#include <core/model/CFilterBlock.h>
#include <core/model/CMD.h>
#include <core/model/CMU.h>
#include <core/model/CMX.h>
#include <core/model/CPID.h>
#include <core/model/CPWM.h>
#include <core/model/CRTC.h>
#include <core/model/CTimer.h>
#include <support/RecordingDrawContext.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace qm::tests {
namespace {

using Kind = RecordingDrawContext::Kind;

/// One example: a block in a state, the text it shows on screen and on paper
/// ("" for none) and its pictures off, on while simulating and on while monitored.
struct TextCase {
  const char* name;
  // A factory and not a block, so each run of the test starts from a fresh object that it may
  // alter.
  std::function<std::unique_ptr<CItemBase>()> make;
  const char* screen;
  const char* print;  ///< kSame: as on screen
  // Indexed 0, 1 and 2 in that order by the test body.
  FbdPictureSet pictures;
  bool running = false;  ///< the program runs (the run values show)
};

// Null and not "", because an empty string already stands for a block that shows no text.
constexpr const char* kSame = nullptr;

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of the raw bytes of the struct.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

/// A block numbered 1 (its number field set by `number`) after `set`.
template <class T>
std::function<std::unique_ptr<CItemBase>()> Block(int T::*number,
                                                  std::function<void(T&)> set = {}) {
  // Captures by value, because the factory runs long after the arguments of Block are gone.
  return [number, set] {
    auto block = std::make_unique<T>();
    block->m_strName = "B001";
    block->m_ptPos = {100, 200};
    // Classes that need no number set pass nullptr. The number goes in before `set` runs, so a
    // case can still override it, as the timer with 0x1A does.
    if (number != nullptr) block.get()->*number = 1;
    // An empty std::function tests false, which is the default for a plain new block.
    if (set) set(*block);
    return std::unique_ptr<CItemBase>(std::move(block));
  };
}

class FbdParamTextTest : public ::testing::TestWithParam<TextCase> {
protected:
  /// Paints the block and answers the text below its picture ("" for none).
  std::string TextOf(CItemBase& block, FbdPaintTarget target, bool running) {
    FbdPaintInput input;
    input.target = target;
    input.showRunValues = running;
    // Without this, front() would return a text from an earlier paint.
    dc.clear();
    FbdBlockPainter(dc, input).Paint(block);
    const auto texts = dc.ofKind(Kind::TextInRect);
    return texts.empty() ? std::string() : texts.front()->text;
  }
  // Paints as TextOf does but with the run values left at their default, and answers the picture's
  // id, or 0 when no picture was drawn.
  int PictureOf(CItemBase& block, FbdPaintTarget target) {
    FbdPaintInput input;
    input.target = target;
    dc.clear();
    FbdBlockPainter(dc, input).Paint(block);
    const auto pictures = dc.ofKind(Kind::ScaledPicture);
    return pictures.empty() ? 0 : pictures.front()->pictureId;
  }

  RecordingDrawContext dc;
};

TEST_P(FbdParamTextTest, testTextAndPictures) {
  const TextCase& c = GetParam();
  auto block = c.make();
  // The texts come before the pictures because the loop below overwrites m_bSimulate and
  // m_bMonitor, which the counter's text depends on.
  EXPECT_EQ(TextOf(*block, FbdPaintTarget::Screen, c.running), c.screen);
  EXPECT_EQ(TextOf(*block, FbdPaintTarget::Print, c.running), c.print != kSame ? c.print : c.screen);
  for (const FbdPaintTarget target : {FbdPaintTarget::Screen, FbdPaintTarget::Print}) {
    // In the second round m_bMonitor is still 1 from the first, so the off picture has to win on
    // m_nState alone.
    block->m_nState = 0;
    EXPECT_EQ(PictureOf(*block, target), c.pictures[0]);
    block->m_nState = 1;
    block->m_bSimulate = 1;
    block->m_bMonitor = 0;
    EXPECT_EQ(PictureOf(*block, target), c.pictures[1]);
    block->m_bSimulate = 0;
    block->m_bMonitor = 1;
    EXPECT_EQ(PictureOf(*block, target), c.pictures[2]);
  }
}

// Shared by the cases with stored modes 0 and 7. The text does not show the stored mode as it is:
// modes 0, 1, 3 and 6 print one higher, 7 prints as 0 and 8 stays 8.
constexpr FbdPictureSet kTimer1{200, 550, 625};

// clang-format off
INSTANTIATE_TEST_SUITE_P(Timer, FbdParamTextTest, ::testing::Values(
  TextCase{"new", Block<CTimer>(&CTimer::m_nTimerNo),
    "mode: 1\nTimer: 01\nCur Value1: 0.00\nPre Value1: 0.00\n",
    kSame, kTimer1},
  TextCase{"preset 5", Block<CTimer>(&CTimer::m_nTimerNo, [](CTimer& t) { t.m_fPreset = 5; }),
    "mode: 1\nTimer: 01\nCur Value1: 0.00\nPre Value1: 5.00\n",
    kSame, kTimer1},
  TextCase{"time base 1 pads to four", Block<CTimer>(&CTimer::m_nTimerNo, [](CTimer& t) {
      // Time base 1 gives one decimal in a field of four: 2.5 becomes " 2.5" and 12.5 just fits.
      // The timer number prints in hexadecimal.
      t.m_nMode = 1; t.m_nTimeBase = 1; t.m_fPreset = 2.5f; t.m_fCurValue = 12.5f; t.m_nTimerNo = 0x1A; }),
    "mode: 2\nTimer: 1A\nCur Value1: 12.5\nPre Value1:  2.5\n",
    kSame, {234, 551, 626}},
  TextCase{"time base 0 with 99.99", Block<CTimer>(&CTimer::m_nTimerNo, [](CTimer& t) {
      // Time base 0 gives two decimals, so 0.5 prints as 0.50, while 99.99 takes five characters
      // and is not cut.
      t.m_nMode = 3; t.m_fPreset = 99.99f; t.m_fCurValue = 0.5f; }),
    "mode: 4\nTimer: 01\nCur Value1: 0.50\nPre Value1: 99.99\n",
    kSame, {234, 551, 626}},
  TextCase{"mode 6, two timers", Block<CTimer>(&CTimer::m_nTimerNo, [](CTimer& t) {
      // Mode 6 adds a second timer with its own time base. Base 2 prints whole numbers, bare on
      // screen ("3") but padded to four on paper ("   3"), so this case needs separate texts.
      t.m_nMode = 6; t.m_fCurValue = 1.5f; t.m_nTimeBase2 = 2; t.m_fCurValue2 = 3; t.m_fPreset2 = 10;
      t.m_nTimerNo2 = 2; }),
    "mode: 7\nTimer: 01\nCur Value1: 1.50\nPre Value1: 0.00\nTimer: 02\nCur Value2: 3\nPre Value2: 10\n",
    "mode: 7\nTimer: 01\nCur Value1: 1.50\nPre Value1: 0.00\nTimer: 02\nCur Value2:    3\nPre Value2:   10\n",
    {950, 951, 952}},
  TextCase{"mode 7, values on paper only", Block<CTimer>(&CTimer::m_nTimerNo, [](CTimer& t) {
      // The screen stops after the timer number, while paper adds both values. Base 3 prints whole
      // numbers there too, so 20 becomes "  20".
      t.m_nMode = 7; t.m_nTimeBase = 3; t.m_fPreset = 20; }),
    "mode: 0\nTimer: 01\n",
    "mode: 0\nTimer: 01\nCur Value1:    0\nPre Value1:   20\n", kTimer1},
  TextCase{"mode 8", Block<CTimer>(&CTimer::m_nTimerNo, [](CTimer& t) { t.m_nMode = 8; t.m_nTimerNo2 = 5; }),
    "mode: 8\nTimer: 01\nCur Value1: 0.00\nPre Value1: 0.00\n",
    kSame, {3045, 3047, 3046}}));

// Used for stored modes 0 and 8, which print as 1 and 0.
constexpr FbdPictureSet kCounter1{201, 528, 606};
// Sets the flag while the block is being built, so it is already on when the text is composed. The
// case lambdas can call it without a capture because it lives at namespace scope.
const auto kSimulating = [](CItemBase& b) { b.m_bSimulate = 1; };

// Mode 7 has its own layout with a fixed time and two limits, and it adds the current interval and
// value while simulating or monitored. The other modes here show current and preset value, or in
// mode 8 the number alone.
INSTANTIATE_TEST_SUITE_P(Counter, FbdParamTextTest, ::testing::Values(
  TextCase{"new", Block<CCounter>(&CCounter::m_nCounterNo),
    "mode: 1\nCounter: 01\nCur Value: 0\nPre Value: 0\n",
    kSame, kCounter1},
  TextCase{"mode 8", Block<CCounter>(&CCounter::m_nCounterNo, [](CCounter& c) { c.m_nMode = 8; }),
    "mode: 0\nCounter: 01\n", kSame, kCounter1},
  TextCase{"mode 7 editing", Block<CCounter>(&CCounter::m_nCounterNo, [](CCounter& c) {
      // The interval 1.25 is set but must not appear, since neither run flag is on.
      c.m_nMode = 7; c.m_fFixedTime = 2.5f; c.m_nUpper = 100; c.m_nLower = 10; c.m_fCurFixedTime = 1.25f; }),
    "mode: 8\nCounter: 01\nFixed Time: 2.50\nUpper: 100\nLower: 10\n",
    kSame, {515, 529, 607}},
  TextCase{"mode 7 simulating", Block<CCounter>(&CCounter::m_nCounterNo, [](CCounter& c) {
      // The same mode with the simulation flag gains two lines, the interval 1.25 and the value
      // 42.
      c.m_nMode = 7; c.m_fFixedTime = 2.5f; c.m_fCurFixedTime = 1.25f; c.m_nCurValue = 42; kSimulating(c); }),
    "mode: 8\nCounter: 01\nFixed Time: 2.50\nUpper: 0\nLower: 0\nCur Fixed Time: 1.25\nCur Value: 42\n",
    kSame,
    {515, 529, 607}},
  TextCase{"mode 7, a negative interval shows 0", Block<CCounter>(&CCounter::m_nCounterNo, [](CCounter& c) {
      // An interval of -0.5 is shown as 0.00, not with its sign.
      c.m_nMode = 7; c.m_fFixedTime = 2.5f; c.m_fCurFixedTime = -0.5f; kSimulating(c); }),
    "mode: 8\nCounter: 01\nFixed Time: 2.50\nUpper: 0\nLower: 0\nCur Fixed Time: 0.00\nCur Value: 0\n",
    kSame,
    {515, 529, 607}},
  TextCase{"mode 7 monitored without a fixed time", Block<CCounter>(&CCounter::m_nCounterNo, [](CCounter& c) {
      // Monitoring brings the same two run lines as simulating. With a fixed time of 0, the stored
      // interval of 3.0 shows as 0.00.
      c.m_nMode = 7; c.m_fCurFixedTime = 3.0f; c.m_bMonitor = 1; }),
    "mode: 8\nCounter: 01\nFixed Time: 0.00\nUpper: 0\nLower: 0\nCur Fixed Time: 0.00\nCur Value: 0\n",
    kSame,
    {515, 529, 607}},
  TextCase{"mode 9", Block<CCounter>(&CCounter::m_nCounterNo, [](CCounter& c) { c.m_nMode = 9; c.m_nPreset = 999999; }),
    "mode: 9\nCounter: 01\nCur Value: 0\nPre Value: 999999\n",
    kSame, {3048, 3050, 3049}},
  TextCase{"mode 9 simulating", Block<CCounter>(&CCounter::m_nCounterNo, [](CCounter& c) {
      // Unlike the interval in mode 7, a negative count keeps its sign, and the flag adds no lines
      // in this mode.
      c.m_nMode = 9; c.m_nCurValue = -3; kSimulating(c); }),
    "mode: 9\nCounter: 01\nCur Value: -3\nPre Value: 0\n",
    kSame, {3048, 3050, 3049}}));

// The RTC cases of every mode below expect this one set.
constexpr FbdPictureSet kRtc{202, 546, 622};

// Weekdays count from 0 for SU, and 7 yields an empty name. The RTC number 10 prints as 0A in mode
// 0 but as 10 in mode 4, which shows no times at all.
INSTANTIATE_TEST_SUITE_P(Rtc, FbdParamTextTest, ::testing::Values(
  TextCase{"new", Block<CRTC>(&CRTC::m_nRtcNo),
    "mode: 1\nRTC: 01\nSU -> SU\nOn : 00:00\nOff: 00:00\n",
    kSame, kRtc},
  TextCase{"mode 1 times", Block<CRTC>(&CRTC::m_nRtcNo, [](CRTC& r) {
      // Weekdays 1 and 5 give MO and FR. Hours and minutes are padded to two digits, so 18 and 5
      // become 18:05.
      r.m_nMode = 1; r.m_nOnWeekday = 1; r.m_nOffWeekday = 5; r.m_nOnHour = 7; r.m_nOnMinute = 30;
      r.m_nOffHour = 18; r.m_nOffMinute = 5; }),
    "mode: 2\nRTC: 01\nMO -> FR\nOn : 07:30\nOff: 18:05\n",
    kSame, kRtc},
  TextCase{"mode 2 dates are not padded", Block<CRTC>(&CRTC::m_nRtcNo, [](CRTC& r) { r.m_nMode = 2; }),
    "mode: 3\nRTC: 01\nOn : 03.1.1\nOff: 03.1.1\n",
    kSame, kRtc},
  TextCase{"mode 3 to the second", Block<CRTC>(&CRTC::m_nRtcNo, [](CRTC& r) {
      // Mode 3 has a single time, so the off minute serves as its seconds: 23, 5 and 9 become
      // 23:05:09.
      r.m_nMode = 3; r.m_nOnWeekday = 6; r.m_nOnHour = 23; r.m_nOnMinute = 5; r.m_nOffMinute = 9; }),
    "mode: 4\nRTC: 01\nOn : SA\n23:05:09\n", kSame, kRtc},
  TextCase{"mode 4 numbers in decimal", Block<CRTC>(&CRTC::m_nRtcNo, [](CRTC& r) { r.m_nMode = 4; r.m_nRtcNo = 10; }),
    "mode: 0\nRTC: 10\n", kSame, kRtc},
  TextCase{"mode 0 numbers in hexadecimal", Block<CRTC>(&CRTC::m_nRtcNo, [](CRTC& r) { r.m_nRtcNo = 10; }),
    "mode: 1\nRTC: 0A\nSU -> SU\nOn : 00:00\nOff: 00:00\n",
    kSame, kRtc},
  TextCase{"mode 5 east, north, plus", Block<CRTC>(&CRTC::m_nRtcNo, [](CRTC& r) {
      // Mode 5 reuses the clock fields as three sign and value pairs: on weekday 0 with off
      // weekday 120 gives E:120, off day 1 with off hour 30 gives N:30, and off minute 1 with off
      // month 5 gives +:05.
      r.m_nMode = 5; r.m_nOnWeekday = 0; r.m_nOffWeekday = 120; r.m_nOffDay = 1; r.m_nOffHour = 30;
      r.m_nOffMinute = 1; r.m_nOffMonth = 5; }),
    "mode: 5\nRTC: 01\nE:120\nN:30\n+:05\n", kSame, kRtc},
  TextCase{"mode 5 west, south, minus", Block<CRTC>(&CRTC::m_nRtcNo, [](CRTC& r) {
      // The opposite signs: on weekday 1 gives W, off day 0 gives S and off minute 0 gives a
      // minus. The first value is padded to three digits, 7 to 007.
      r.m_nMode = 5; r.m_nOnWeekday = 1; r.m_nOffWeekday = 7; r.m_nOffDay = 0; r.m_nOffHour = 0;
      r.m_nOffMinute = 0; r.m_nOffMonth = 0; }),
    "mode: 5\nRTC: 01\nW:007\nS:00\n-:00\n", kSame, kRtc},
  TextCase{"weekday 7 has no name", Block<CRTC>(&CRTC::m_nRtcNo, [](CRTC& r) { r.m_nOnWeekday = 7; }),
    "mode: 1\nRTC: 01\n -> SU\nOn : 00:00\nOff: 00:00\n",
    kSame, kRtc}));

// For the cases in stored modes 0 and 5.
constexpr FbdPictureSet kCompare1{203, 523, 602};
// For the cases in stored modes 3 and 8, which compare one current value with the reference.
constexpr FbdPictureSet kCompare2{245, 525, 603};

// Mode 0 shows two current values, modes 3 and 8 one, and mode 5 none. The printed mode is one
// higher for 0 and 3, but 5 prints as 0 and 8 as 8.
INSTANTIATE_TEST_SUITE_P(Comparator, FbdParamTextTest, ::testing::Values(
  TextCase{"new", Block<CAnalogCompare>(&CAnalogCompare::m_nCompareNo),
    "mode: 1\nAnalog: 01\nCur Value1: 0.00\nCur Value2: 0.00\nRef Value: 0.00\n",
    kSame, kCompare1},
  TextCase{"mode 3", Block<CAnalogCompare>(&CAnalogCompare::m_nCompareNo, [](CAnalogCompare& a) {
      // m_fCurAy is set to 5 to show that this mode leaves the second value out.
      a.m_nMode = 3; a.m_fCurAx = 12.34f; a.m_fCurAy = 5; a.m_fRefValue = 1.5f; }),
    "mode: 4\nAnalog: 01\nCur Value1: 12.34\nRef Value: 1.50\n",
    kSame, kCompare2},
  TextCase{"mode 5, the coil", Block<CAnalogCompare>(&CAnalogCompare::m_nCompareNo, [](CAnalogCompare& a) { a.m_nMode = 5; }),
    "mode: 0\nAnalog: 01\n", kSame, kCompare1},
  TextCase{"mode 8", Block<CAnalogCompare>(&CAnalogCompare::m_nCompareNo, [](CAnalogCompare& a) { a.m_nMode = 8; }),
    "mode: 8\nAnalog: 01\nCur Value1: 0.00\nRef Value: 0.00\n",
    kSame, kCompare2}));

// This block has run values and no parameters to show, so its text depends on `running`, which the
// other tables leave off.
INSTANTIATE_TEST_SUITE_P(Pwm, FbdParamTextTest, ::testing::Values(
  TextCase{"editing shows none", Block<CPWM>(nullptr), "", kSame, {230, 543, 619}},
  TextCase{"mode 1 running", Block<CPWM>(nullptr, [](CPWM& p) {
      // The output number is the entry plus one, so entry 2 reads Output3. T is the period and t
      // the width.
      p.m_nEntry = 2; p.m_nRunPeriod = 100; p.m_nRunWidth = 40; }),
    "Output3\nT:100 t:40", kSame, {230, 543, 619}, true},
  TextCase{"mode 2 running", Block<CPWM>(nullptr, [](CPWM& p) {
      // Mode 2 has a layout and pictures of its own: PN takes the width 5 and PF the period 100,
      // with a carriage return in the line break.
      p.m_nMode = 2; p.m_nRunPeriod = 100; p.m_nRunWidth = 5; }),
    "PN:5 \r\nPF:100", kSame, {3037, 3039, 3038}, true},
  TextCase{"mode 0 running shows none", Block<CPWM>(nullptr, [](CPWM& p) { p.m_nMode = 0; }),
    "", kSame, {230, 543, 619}, true}));

// Shared by the mode 2 cases, whose pictures do not depend on the time base.
constexpr FbdPictureSet kFilter2{3056, 3054, 3055};

// The mode prints as stored and the number in hexadecimal, 250 as FA. Mode 2 adds the sample time
// as a second "Pre Value" line, scaled by the time base: 150 on the default base prints as 1.50.
INSTANTIATE_TEST_SUITE_P(Filter, FbdParamTextTest, ::testing::Values(
  TextCase{"new", Block<CFilterBlock>(nullptr),
    "mode: 1\nFilter:01\nCur Value: 0\nPre Value: 0\n",
    kSame, {3051, 3053, 3052}},
  TextCase{"mode 4", Block<CFilterBlock>(nullptr, [](CFilterBlock& f) { f.m_nMode = 4; f.m_nFilterNo = 250; f.m_nPreset = -7; }),
    "mode: 4\nFilter:FA\nCur Value: 0\nPre Value: -7\n",
    kSame, {3051, 3053, 3052}},
  TextCase{"mode 2, 0.01 s", Block<CFilterBlock>(nullptr, [](CFilterBlock& f) { f.m_nMode = 2; f.m_nSampleTime = 150; }),
    "mode: 2\nFilter:01\nCur Value: 0\nPre Value: 0\nPre Value: 1.50\n",
    kSame, kFilter2},
  TextCase{"mode 2, 0.1 s", Block<CFilterBlock>(nullptr, [](CFilterBlock& f) {
      // Time base 2 counts tenths, so 15 prints as 1.5.
      f.m_nMode = 2; f.m_nTimeBase = 2; f.m_nSampleTime = 15; }),
    "mode: 2\nFilter:01\nCur Value: 0\nPre Value: 0\nPre Value: 1.5\n",
    kSame, kFilter2},
  TextCase{"mode 2, 1 s", Block<CFilterBlock>(nullptr, [](CFilterBlock& f) {
      // From time base 3 on, the count prints as it is, without decimals.
      f.m_nMode = 2; f.m_nTimeBase = 3; f.m_nSampleTime = 15; }),
    "mode: 2\nFilter:01\nCur Value: 0\nPre Value: 0\nPre Value: 15\n",
    kSame, kFilter2},
  TextCase{"mode 2, 1 min", Block<CFilterBlock>(nullptr, [](CFilterBlock& f) {
      // The text carries no unit, so 15 minutes looks the same as 15 seconds above.
      f.m_nMode = 2; f.m_nTimeBase = 4; f.m_nSampleTime = 15; }),
    "mode: 2\nFilter:01\nCur Value: 0\nPre Value: 0\nPre Value: 15\n",
    kSame, kFilter2}));

// Both modes read the same fields but label them differently, so a change to one layout must be
// checked against the other.
INSTANTIATE_TEST_SUITE_P(Ramp, FbdParamTextTest, ::testing::Values(
  TextCase{"mode 1", Block<CAR>(&CAR::m_nNumber),
    "mode: 1\nAR:01\nCur Value: 0\nLevel1:0\nLevel2:0\nMaxL:0\nStSp:0\nRate:1\nGain:0.00\nOffset:0\n",
    kSame,
    {3009, 3030, 3029}},
  TextCase{"mode 2", Block<CAR>(&CAR::m_nNumber, [](CAR& a) {
      // Different values make a mix-up visible: m_nLevel1 = 500 appears as Level0, m_nLevel2 = -20
      // as Level1, m_nMaxL = 30 as Level2, m_nStSp = 40 as Level3 and m_nRate = 1000 as MaxL. The
      // gain becomes Ta with one decimal, and the offset 9 is not shown.
      a.m_nMode = 2; a.m_nLevel1 = 500; a.m_nLevel2 = -20; a.m_nMaxL = 30; a.m_nStSp = 40; a.m_nRate = 1000;
      a.m_fGain = 10.0f; a.m_nOffset = 9; }),
    "mode: 2\nAR:01\nCur Value: 0\nLevel0:500\nLevel1:-20\nLevel2:30\nLevel3:40\nMaxL:1000\nTa:10.0\n",
    kSame,
    {3040, 3042, 3041}}));

// Neither block has a mode line. The MD case leaves its second value alone, so the 1 in its text
// is the default of a new block.
INSTANTIATE_TEST_SUITE_P(Arithmetic, FbdParamTextTest, ::testing::Values(
  TextCase{"AS", Block<CAS>(&CAS::m_nNumber),
    "AS:01\nCur Value: 0\nPre Value1: 0\nPre Value2: 0\nPre Value3: 0\n",
    kSame, {882, 3022, 3021}},
  TextCase{"MD", Block<CMD>(&CMD::m_nNumber, [](CMD& m) { m.m_nCurValue = -3; m.m_nV1 = -7; m.m_nV3 = 2; }),
    "MD:01\nCur Value: -3\nPre Value1: -7\nPre Value2: 1\nPre Value3: 2\n",
    kSame, {888, 3024, 3023}}));

// Pins the defaults of a new block as well as the layout: sample time, gain, integral and
// derivative time start at 1, the other values at 0.
INSTANTIATE_TEST_SUITE_P(Pid, FbdParamTextTest, ::testing::Values(
  TextCase{"new", Block<CPID>(&CPID::m_nNumber),
    "PID:01\nCur Value: 0\nTargetValue:0\nTestValue:0\nSampTime:1\nPropGain:1\nInteTime:1\nDiffTime:1\n",
    kSame,
    {3008, 3028, 3027}}));

// Setting the last value to 40 shows that the list runs through V3 and in the right order.
INSTANTIATE_TEST_SUITE_P(Multiplexer, FbdParamTextTest, ::testing::Values(
  TextCase{"new: V0 to V3 on both", Block<CMX>(&CMX::m_nNumber, [](CMX& m) { m.m_nV3 = 40; }),
    "MX:01\nCur Value: 0\nPre Value0: 0\nPre Value1: 0\nPre Value2: 0\nPre Value3: 40\n",
    kSame,
    {908, 3026, 3025}}));

constexpr FbdPictureSet kModbus{934, 936, 935};

// Numbers are in hexadecimal, four digits for a constant address and two for the slave and the
// registers, which carry the prefix DR.
INSTANTIATE_TEST_SUITE_P(Modbus, FbdParamTextTest, ::testing::Values(
  TextCase{"new", Block<CMU>(&CMU::m_nNumber),
    "MODBUS:01\nmode: 1\nID:01\nAdd:0001\nData:DR01\n",
    kSame, kModbus},
  TextCase{"address register", Block<CMU>(&CMU::m_nNumber, [](CMU& m) {
      // 3 + 16 * 5 = 83 packs two values into one field, and the text shows the lower one as mode
      // 3. The address reads DR12 from the register, not the constant 1A2B, which is set to prove
      // that.
      m.m_nModeLen = 3 + 16 * 5; m.m_nAddrDr = 0x12; m.m_nAddress = 0x1A2B; m.m_nSlaveId = 0x7F; }),
    "MODBUS:01\nmode: 3\nID:7F\nAdd:DR12\nData:DR01\n",
    kSame, kModbus},
  TextCase{"constant address", Block<CMU>(&CMU::m_nNumber, [](CMU& m) { m.m_nAddress = 0x1A2B; m.m_nDataDr = 0xC8; }),
    "MODBUS:01\nmode: 1\nID:01\nAdd:1A2B\nData:DRC8\n",
    kSame, kModbus}));
// clang-format on

TEST_F(FbdParamTextTest, testThirdLabelIsRebuiltOnBothTargets) {
  // Built without the Block helper, so the timer number stays 0 and prints as 00.
  CTimer timer;
  timer.m_strLabel3 = "old";
  timer.m_nMode = 7;
  TextOf(timer, FbdPaintTarget::Print, false);
  EXPECT_EQ(timer.m_strLabel3, "mode: 0\nTimer: 00\nCur Value1: 0.00\nPre Value1: 0.00\n");
  // The shorter screen text replaces the one from paper, so nothing of the previous paint is left
  // in the label.
  TextOf(timer, FbdPaintTarget::Screen, false);
  EXPECT_EQ(timer.m_strLabel3, "mode: 0\nTimer: 00\n");

  // The PWM block keeps its run text in modes 1 and 3 only, and none while editing.
  CPWM pwm;
  pwm.m_strLabel3 = "old";
  TextOf(pwm, FbdPaintTarget::Screen, false);
  EXPECT_EQ(pwm.m_strLabel3, "old");
  pwm.m_nMode = 2;
  TextOf(pwm, FbdPaintTarget::Screen, true);
  // Mode 2 does draw a run text, as its table case shows, but does not store it in the label.
  EXPECT_EQ(pwm.m_strLabel3, "old");
  pwm.m_nMode = 3;
  TextOf(pwm, FbdPaintTarget::Screen, true);
  EXPECT_EQ(pwm.m_strLabel3, "Output1\nT:0 t:0");
}

TEST_F(FbdParamTextTest, testColoursAndPlaceOfTheText) {
  CPID pid;
  pid.m_ptPos = {100, 200};
  TextOf(pid, FbdPaintTarget::Screen, false);
  const auto texts = dc.ofKind(Kind::TextInRect);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->state.textColor, FbdBlockPainter::kValueColour);
  // The picture is 120 high and starts at y 200, so the text begins at 200 + 120 = 320.
  EXPECT_EQ(texts[0]->rect.top, 320);  // under the tall picture
  EXPECT_EQ(dc.ofKind(Kind::ScaledPicture)[0]->rect, Rect::fromSize(100, 200, 60, 120));

  CPWM pwm;
  // TextOf clears the recorder first, so the calls are fetched again below instead of reusing
  // `texts`.
  TextOf(pwm, FbdPaintTarget::Screen, true);
  ASSERT_EQ(dc.ofKind(Kind::TextInRect).size(), 1u);
  EXPECT_EQ(dc.ofKind(Kind::TextInRect)[0]->state.textColor, 0x000000u);  // the context's colour
}

// Painting writes the corrected interval back into the counter, so -2.0 becomes 0 in the block
// itself, but not while it is being edited.
TEST_F(FbdParamTextTest, testCounterKeepsTheSettledInterval) {
  CCounter counter;
  counter.m_nMode = 7;
  counter.m_fFixedTime = 1.0f;
  counter.m_fCurFixedTime = -2.0f;
  TextOf(counter, FbdPaintTarget::Screen, false);
  EXPECT_FLOAT_EQ(counter.m_fCurFixedTime, -2.0f);  // editing leaves it alone
  counter.m_bSimulate = 1;
  TextOf(counter, FbdPaintTarget::Screen, false);
  EXPECT_FLOAT_EQ(counter.m_fCurFixedTime, 0.0f);
}

TEST(FbdParamTextsTest, testEveryTableHasItsStyleRowAndChecksItsClass) {
  for (const FbdTextTable& table : FbdParamTexts::All()) {
    // The style table and the text tables are separate, so this catches a text table whose type
    // has no matching value kind in the styles.
    const FbdValueKind kind = FbdBlockStyles::For(table.type).value;
    EXPECT_TRUE(kind == FbdValueKind::Parameters || kind == FbdValueKind::RunValues) << table.type;
    EXPECT_FALSE(table.lines.empty()) << table.type;
  }
  EXPECT_EQ(FbdParamTexts::For(CAnd::kType), nullptr);
  // A block whose type code names a class it is not of shows nothing.
  CAnd impostor;
  // The type code picks the timer's table while the object is a CAnd. Compose must notice the
  // mismatch, return no text and leave the label untouched.
  impostor.m_nType = CTimer::kType;
  impostor.m_strLabel3 = "kept";
  EXPECT_EQ(FbdParamText::Compose(impostor, FbdPaintTarget::Screen, true), std::nullopt);
  EXPECT_EQ(impostor.m_strLabel3, "kept");
}

TEST(FbdParamTextsTest, testDamagedFieldsStayInTheirFormats) {
  CTimer timer;
  timer.m_nMode = -5;
  timer.m_nTimerNo = -1;
  timer.m_fPreset = 1e30f;
  const std::string text = FbdParamText::Compose(timer, FbdPaintTarget::Screen, false).value();
  // Mode -5 still gets its one added and prints as -4, and number -1 prints as eight hexadecimal
  // digits. The comparison stops after 30 characters, before the long digits of 1e30.
  EXPECT_EQ(text.substr(0, 30), "mode: -4\nTimer: FFFFFFFF\nCur V");
  CRTC rtc;
  rtc.m_nMode = 5;
  // Written as a subtraction because 2147483648 does not fit an int, so the minimum cannot be
  // spelled as a plain int literal.
  rtc.m_nOffWeekday = -2147483647 - 1;
  EXPECT_NE(FbdParamText::Compose(rtc, FbdPaintTarget::Print, false)->find("E:-2147483648\n"),
            std::string::npos);
}

}  // namespace
}  // namespace qm::tests
