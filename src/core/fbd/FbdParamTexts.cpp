/*
 * Describes block parameters as constant tables of text lines. Each line joins a label, a field
 * reader and a format, and can be limited to certain modes, to one target or to a condition on
 * another field. A table ties a class's lines to its type code, its class test and its mode
 * reader, and kTables gathers the tables for For and All to hand out. The tables only refer to the
 * line arrays, so both live at namespace scope for the whole run.
 */
#include "FbdParamTexts.h"

#include <core/model/CAR.h>
#include <core/model/CAS.h>
#include <core/model/CAnalogCompare.h>
#include <core/model/CCounter.h>
#include <core/model/CFilterBlock.h>
#include <core/model/CMD.h>
#include <core/model/CMU.h>
#include <core/model/CMX.h>
#include <core/model/CPID.h>
#include <core/model/CPWM.h>
#include <core/model/CRTC.h>
#include <core/model/CTimer.h>

#include <algorithm>
#include <array>

namespace qm {

namespace {

using namespace fbdformat;
using M = FbdModes;
using ParamTextsTType = FbdTargets;

// String-table texts of the lines.
constexpr int kMode = 62262;         // "mode: "
constexpr int kTimerWord = 62309;    // "Timer: "
constexpr int kCurValue1 = 62264;    // "Cur Value1: "
constexpr int kCurValue2 = 62265;    // "Cur Value2: "
constexpr int kPreValue1 = 62310;    // "Pre Value1: "
constexpr int kPreValue2 = 62311;    // "Pre Value2: "
constexpr int kPreValue3 = 62335;    // "Pre Value3: "
constexpr int kPreValue0 = 64140;    // "Pre Value0: "
constexpr int kCurValue = 62280;     // "Cur Value: "
constexpr int kPreValue = 62282;     // "Pre Value: "
constexpr int kCounterWord = 62275;  // "Counter: "
constexpr int kFixedTime = 62276;    // "Fixed Time: "
constexpr int kUpper = 62277;        // "Upper: "
constexpr int kLower = 62278;        // "Lower: "
constexpr int kCurFixedTime = 62279; // "Cur Fixed Time: "
constexpr int kAnalogWord = 62263;   // "Analog: "
constexpr int kRefValue = 62266;     // "Ref Value: "
constexpr int kOutputWord = 61563;   // "Output"
constexpr int kFilterWord = 62492;   // "Filter:"
constexpr int kArWord = 62346;       // "AR:"
constexpr int kLevel1 = 62347;       // "Level1:"
constexpr int kLevel2 = 62348;       // "Level2:"
constexpr int kMaxL = 62349;         // "MaxL:"
constexpr int kGain = 62350;         // "Gain:"
constexpr int kStSp = 62351;         // "StSp:"
constexpr int kOffset = 62352;       // "Offset:"
constexpr int kRate = 62353;         // "Rate:"
// This entry and "Ta" carry no colon, so the AR lines add "0:" to "3:" or ":" as a second piece.
constexpr int kLevel = 61486;        // "Level"
constexpr int kTa = 62443;           // "Ta"
constexpr int kAsWord = 62334;       // "AS:"
constexpr int kMdWord = 62336;       // "MD:"
constexpr int kPidWord = 62337;      // "PID:"
constexpr int kTargetValue = 62338;  // "TargetValue:"
constexpr int kTestValue = 62339;    // "TestValue:"
constexpr int kSampTime = 62340;     // "SampTime:"
constexpr int kDiffTime = 62341;     // "DiffTime:"
constexpr int kInteTime = 62342;     // "InteTime:"
constexpr int kPropGain = 62343;     // "PropGain:"
constexpr int kMxWord = 62345;       // "MX:"
constexpr int kAddWord = 62423;      // "Add:"
constexpr int kDataWord = 62424;     // "Data:"

// Casting a pointer makes a mismatch come back as null instead of an exception. A class derived
// from C passes too.
template <class C>
bool Is(const CItemBase& block) {
  return dynamic_cast<const C*>(&block) != nullptr;
}

/// Whether the program runs, simulated or monitored, as the block knows it.
int Displaying(const CItemBase& block) noexcept {
  return block.m_bSimulate != 0 || block.m_bMonitor != 0 ? 1 : 0;
}
// The lambda captures nothing, which lets the field be a compile-time constant. It yields 1.0 or
// 0.0 and serves as the condition of the counter's current-value lines in mode 7.
constexpr FbdField kDisplaying{[](const CItemBase& b) { return double(Displaying(b)); }, nullptr};

// Turns a member function into a plain function on CItemBase that a table can store. The class
// comes from the member pointer itself, and the static_cast checks nothing, so the block must
// already be known to be of that class. The block is not const because settling may write to it.
template <auto F>
void Settle(CItemBase& block) {
  using C = typename fbdtext::MemberOf<decltype(F)>::Class;
  (static_cast<C&>(block).*F)();
}

// clang-format off
constexpr std::array kTimer{
  Line(kMode, Num<&CTimer::ShownMode>()),
  Line(kTimerWord, Num<&CTimer::m_nTimerNo>(), Hex(2)),
  // The screen leaves the values of the coil mode 7 out; paper shows them.
  Line(kCurValue1, Num<&CTimer::m_fCurValue>(), kTimeBase).By(Num<&CTimer::m_nTimeBase>()).In(M::AllBut({7})),
  Line(kPreValue1, Num<&CTimer::m_fPreset>(), kTimeBase).By(Num<&CTimer::m_nTimeBase>()).In(M::AllBut({7})),
  Line(kCurValue1, Num<&CTimer::m_fCurValue>(), kTimeBase).By(Num<&CTimer::m_nTimeBase>()).In(M::Only({7})).On(ParamTextsTType::Print),
  Line(kPreValue1, Num<&CTimer::m_fPreset>(), kTimeBase).By(Num<&CTimer::m_nTimeBase>()).In(M::Only({7})).On(ParamTextsTType::Print),
  Line(kTimerWord, Num<&CTimer::m_nTimerNo2>(), Hex(2)).In(M::Only({6})),
  Line(kCurValue2, Num<&CTimer::m_fCurValue2>(), kTimeBase).By(Num<&CTimer::m_nTimeBase2>()).In(M::Only({6})),
  Line(kPreValue2, Num<&CTimer::m_fPreset2>(), kTimeBase).By(Num<&CTimer::m_nTimeBase2>()).In(M::Only({6})),
};

// Mode 7 shows the interval time and both limits, plus the two current values while the program is
// displaying. Mode 8 stops after the mode and the number. Any other mode, such as 0, adds the
// current value and the preset.
constexpr std::array kCounter{
  Line(kMode, Num<&CCounter::ShownMode>()),
  Line(kCounterWord, Num<&CCounter::m_nCounterNo>(), Hex(2)),
  Line(kFixedTime, Num<&CCounter::m_fFixedTime>(), Fixed(4, 2)).In(M::Only({7})),
  Line(kUpper, Num<&CCounter::m_nUpper>()).In(M::Only({7})),
  Line(kLower, Num<&CCounter::m_nLower>()).In(M::Only({7})),
  Line(kCurFixedTime, Num<&CCounter::m_fCurFixedTime>(), Fixed(4, 2)).In(M::Only({7})).When(kDisplaying, true),
  Line(kCurValue, Num<&CCounter::m_nCurValue>()).In(M::Only({7})).When(kDisplaying, true),
  Line(kCurValue, Num<&CCounter::m_nCurValue>()).In(M::AllBut({7, 8})),
  Line(kPreValue, Num<&CCounter::m_nPreset>()).In(M::AllBut({7, 8})),
};

// Defined by exclusion: a mode added to the block gets the weekday lines until it is listed here.
// Mode 4 is excluded and has no lines of its own beyond the mode and the number.
constexpr M kRtcWeekly = M::AllBut({2, 3, 4, 5});
// Then("") joins a piece to the one after it, so year 2025, month 3 and day 7 read 2025.3.7; the
// order of the lines is therefore part of the format. The modes reuse the same fields: in mode 5
// m_nOffWeekday is the longitude and m_nOnWeekday its side, where 0 picks E and nonzero picks W.
// Latitude and offset work the same way with S or N and - or +.
constexpr std::array kRtc{
  Line(kMode, Num<&CRTC::ShownMode>()),
  Line("RTC: ", Num<&CRTC::m_nRtcNo>(), Hex(2)).In(M::AllBut({4})),
  Line("RTC: ", Num<&CRTC::m_nRtcNo>()).In(M::Only({4})),
  // Mode 2: the dates, year.month.day.
  Line("On : ", Str<&CRTC::m_strOnYear>(), kText).In(M::Only({2})).Then(""),
  Line(".", Num<&CRTC::m_nOnMonth>()).In(M::Only({2})).Then(""),
  Line(".", Num<&CRTC::m_nOnDay>()).In(M::Only({2})),
  Line("Off: ", Str<&CRTC::m_strOffYear>(), kText).In(M::Only({2})).Then(""),
  Line(".", Num<&CRTC::m_nOffMonth>()).In(M::Only({2})).Then(""),
  Line(".", Num<&CRTC::m_nOffDay>()).In(M::Only({2})),
  // Mode 3: a weekday and hour:minute:second (the off minute holds the second).
  Line("On : ", Num<&CRTC::m_nOnWeekday>(), kWeekday).In(M::Only({3})),
  Line("", Num<&CRTC::m_nOnHour>(), kTwoDigit).In(M::Only({3})).Then(""),
  Line(":", Num<&CRTC::m_nOnMinute>(), kTwoDigit).In(M::Only({3})).Then(""),
  Line(":", Num<&CRTC::m_nOffMinute>(), kTwoDigit).In(M::Only({3})),
  // Mode 5: longitude, latitude and offset, each with its side.
  Line("E:", Num<&CRTC::m_nOffWeekday>(), Padded(3)).In(M::Only({5})).When(Num<&CRTC::m_nOnWeekday>(), false),
  Line("W:", Num<&CRTC::m_nOffWeekday>(), Padded(3)).In(M::Only({5})).When(Num<&CRTC::m_nOnWeekday>(), true),
  Line("S:", Num<&CRTC::m_nOffHour>(), Padded(2)).In(M::Only({5})).When(Num<&CRTC::m_nOffDay>(), false),
  Line("N:", Num<&CRTC::m_nOffHour>(), Padded(2)).In(M::Only({5})).When(Num<&CRTC::m_nOffDay>(), true),
  Line("-:", Num<&CRTC::m_nOffMonth>(), Padded(2)).In(M::Only({5})).When(Num<&CRTC::m_nOffMinute>(), false),
  Line("+:", Num<&CRTC::m_nOffMonth>(), Padded(2)).In(M::Only({5})).When(Num<&CRTC::m_nOffMinute>(), true),
  // Modes 0 and 1: weekdays and the two times.
  Line("", Num<&CRTC::m_nOnWeekday>(), kWeekday).In(kRtcWeekly).Then(""),
  Line(" -> ", Num<&CRTC::m_nOffWeekday>(), kWeekday).In(kRtcWeekly),
  Line("On : ", Num<&CRTC::m_nOnHour>(), kTwoDigit).In(kRtcWeekly).Then(""),
  Line(":", Num<&CRTC::m_nOnMinute>(), kTwoDigit).In(kRtcWeekly),
  Line("Off: ", Num<&CRTC::m_nOffHour>(), kTwoDigit).In(kRtcWeekly).Then(""),
  Line(":", Num<&CRTC::m_nOffMinute>(), kTwoDigit).In(kRtcWeekly),
};

// The second current value appears in modes 0 to 2 only. Mode 5 shows just the mode and the
// number.
constexpr std::array kCompare{
  Line(kMode, Num<&CAnalogCompare::ShownMode>()),
  Line(kAnalogWord, Num<&CAnalogCompare::m_nCompareNo>(), Hex(2)),
  Line(kCurValue1, Num<&CAnalogCompare::m_fCurAx>(), Fixed(4, 2)).In(M::AllBut({5})),
  Line(kCurValue2, Num<&CAnalogCompare::m_fCurAy>(), Fixed(4, 2)).In(M::Only({0, 1, 2})),
  Line(kRefValue, Num<&CAnalogCompare::m_fRefValue>(), Fixed(4, 2)).In(M::AllBut({5})),
};

// Also sets storedIn in PwmTable, so changing this set changes which lines appear and which modes
// keep their text.
constexpr M kModulation = M::Only({1, 3});
constexpr M kPulseTrain = M::Only({2, 4, 5});
// Both mode groups read the same two fields under different labels: m_nRunPeriod is "T:" or "PF:",
// m_nRunWidth is "t:" or "PN:". The pulse-train lines put the width first and break the row after
// it. A mode in neither group, such as 0, gets no lines.
constexpr std::array kPwm{
  Line(kOutputWord, Num<&CPWM::ShownEntry>()).In(kModulation),
  Line("T:", Num<&CPWM::m_nRunPeriod>()).In(kModulation).Then(" "),
  Line("t:", Num<&CPWM::m_nRunWidth>()).In(kModulation).Then(""),
  Line("PN:", Num<&CPWM::m_nRunWidth>()).In(kPulseTrain).Then(" \r\n"),
  Line("PF:", Num<&CPWM::m_nRunPeriod>()).In(kPulseTrain).Then(""),
};

// Mode 2 has two lines labelled "Pre Value: ", first the preset and then the sample time, which is
// formatted by the block's time base.
constexpr std::array kFilter{
  Line(kMode, Num<&CFilterBlock::m_nMode>()),
  Line(kFilterWord, Num<&CFilterBlock::m_nFilterNo>(), Hex(2)),
  Line(kCurValue, Num<&CFilterBlock::m_nCurValue>()),
  Line(kPreValue, Num<&CFilterBlock::m_nPreset>()),
  Line(kPreValue, Num<&CFilterBlock::m_nSampleTime>(), kSampleTime).By(Num<&CFilterBlock::m_nTimeBase>()).In(M::Only({2})),
};

// Mode 1, and mode 2 for every other mode.
constexpr M kRamp = M::Only({1});
// The exact complement of kRamp, so a field with a line in each set is shown once in every mode.
constexpr M kLevels = M::AllBut({1});
// Outside mode 1 the fields change meaning: m_nLevel1, m_nLevel2, m_nMaxL and m_nStSp become
// levels 0 to 3, m_nRate becomes MaxL and m_fGain becomes Ta with its own format. The MaxL label
// thus reads m_nMaxL in mode 1 but m_nRate elsewhere. The offset has no counterpart there.
constexpr std::array kAr{
  Line(kMode, Num<&CAR::m_nMode>()),
  Line(kArWord, Num<&CAR::m_nNumber>(), Hex(2)),
  Line(kCurValue, Num<&CAR::m_nCurValue>()),
  Line(kLevel1, Num<&CAR::m_nLevel1>()).In(kRamp),
  Line(kLevel, "0:", Num<&CAR::m_nLevel1>()).In(kLevels),
  Line(kLevel2, Num<&CAR::m_nLevel2>()).In(kRamp),
  Line(kLevel, "1:", Num<&CAR::m_nLevel2>()).In(kLevels),
  Line(kMaxL, Num<&CAR::m_nMaxL>()).In(kRamp),
  Line(kLevel, "2:", Num<&CAR::m_nMaxL>()).In(kLevels),
  Line(kStSp, Num<&CAR::m_nStSp>()).In(kRamp),
  Line(kLevel, "3:", Num<&CAR::m_nStSp>()).In(kLevels),
  Line(kRate, Num<&CAR::m_nRate>()).In(kRamp),
  Line(kMaxL, Num<&CAR::m_nRate>()).In(kLevels),
  Line(kGain, Num<&CAR::m_fGain>(), Fixed(0, 2)).In(kRamp),
  Line(kTa, ":", Num<&CAR::m_fGain>(), Fixed(0, 1)).In(kLevels),
  Line(kOffset, Num<&CAR::m_nOffset>()).In(kRamp),
};

/// AS and MD are twins: the same lines under their own first word.
template <class C>
constexpr std::array<FbdTextLine, 5> Arithmetic(int word) {
  // C must name these five members alike. A sixth line also needs the array size in the return
  // type raised.
  return {Line(word, Num<&C::m_nNumber>(), Hex(2)), Line(kCurValue, Num<&C::m_nCurValue>()),
          Line(kPreValue1, Num<&C::m_nV1>()), Line(kPreValue2, Num<&C::m_nV2>()),
          Line(kPreValue3, Num<&C::m_nV3>())};
}
constexpr auto kAs = Arithmetic<CAS>(kAsWord);
constexpr auto kMd = Arithmetic<CMD>(kMdWord);

constexpr std::array kPid{
  Line(kPidWord, Num<&CPID::m_nNumber>(), Hex(2)),
  Line(kCurValue, Num<&CPID::m_nCurValue>()),
  Line(kTargetValue, Num<&CPID::m_nSV>()),
  Line(kTestValue, Num<&CPID::m_nPV>()),
  Line(kSampTime, Num<&CPID::m_nTs>()),
  Line(kPropGain, Num<&CPID::m_nKp>()),
  Line(kInteTime, Num<&CPID::m_nTi>()),
  Line(kDiffTime, Num<&CPID::m_nTd>()),
};

// Paper names the presets V0 to V3 as the screen does.
constexpr std::array kMx{
  Line(kMxWord, Num<&CMX::m_nNumber>(), Hex(2)),
  Line(kCurValue, Num<&CMX::m_nCurValue>()),
  Line(kPreValue0, Num<&CMX::m_nV0>()),
  Line(kPreValue1, Num<&CMX::m_nV1>()),
  Line(kPreValue2, Num<&CMX::m_nV2>()),
  Line(kPreValue3, Num<&CMX::m_nV3>()),
};

// m_nAddrDr chooses between the two address lines: nonzero shows "DR" with that number, so 10
// gives DR0A, and zero shows m_nAddress in four hex digits. The data line has no such alternative.
constexpr std::array kMu{
  Line("MODBUS:", Num<&CMU::m_nNumber>(), Hex(2)),
  Line(kMode, Num<&CMU::FunctionMode>()),
  Line("ID:", Num<&CMU::m_nSlaveId>(), Hex(2)),
  Line(kAddWord, "DR", Num<&CMU::m_nAddrDr>(), Hex(2)).When(Num<&CMU::m_nAddrDr>(), true),
  Line(kAddWord, Num<&CMU::m_nAddress>(), Hex(4)).When(Num<&CMU::m_nAddrDr>(), false),
  Line(kDataWord, "DR", Num<&CMU::m_nDataDr>(), Hex(2)),
};

// Keeps a span, not a copy, so `lines` must outlive the table. An empty `mode` suits blocks whose
// lines have no mode limit. Members not set here keep their defaults, which CounterTable and
// PwmTable then change.
template <class C>
constexpr FbdTextTable Table(FbdField mode, std::span<const FbdTextLine> lines) {
  FbdTextTable table;
  table.type = C::kType;
  table.is = &Is<C>;
  table.mode = mode;
  table.lines = lines;
  return table;
}

/// The counter settles its shown interval time before the text reads it.
constexpr FbdTextTable CounterTable() {
  FbdTextTable table = Table<CCounter>(Num<&CCounter::m_nMode>(), kCounter);
  table.settle = &Settle<&CCounter::SettleCurFixedTime>;
  return table;
}

/// The PWM block shows its values in force only while the program runs; the run
/// text of the pulse-train modes is drawn, not kept.
constexpr FbdTextTable PwmTable() {
  FbdTextTable table = Table<CPWM>(Num<&CPWM::m_nMode>(), kPwm);
  table.storedIn = kModulation;
  table.runValuesOnly = true;
  return table;
}

// The size follows from the entries, so a new table needs only its line there. Should two entries
// share a type code, For would find only the first.
constexpr std::array kTables{
  Table<CTimer>(Num<&CTimer::m_nMode>(), kTimer),
  CounterTable(),
  Table<CRTC>(Num<&CRTC::m_nMode>(), kRtc),
  Table<CAnalogCompare>(Num<&CAnalogCompare::m_nMode>(), kCompare),
  PwmTable(),
  Table<CFilterBlock>(Num<&CFilterBlock::m_nMode>(), kFilter),
  Table<CAR>(Num<&CAR::m_nMode>(), kAr),
  Table<CAS>({}, kAs),
  Table<CMD>({}, kMd),
  Table<CPID>({}, kPid),
  Table<CMX>({}, kMx),
  Table<CMU>({}, kMu),
};
// clang-format on

}  // namespace

std::span<const FbdTextTable> FbdParamTexts::All() noexcept { return kTables; }

// Scans the few entries in order and returns a pointer into kTables, so the caller never frees it
// but must check for null.
const FbdTextTable* FbdParamTexts::For(int type) noexcept {
  const auto it = std::find_if(kTables.begin(), kTables.end(),
                               [type](const FbdTextTable& t) { return t.type == type; });
  return it != kTables.end() ? &*it : nullptr;
}

}  // namespace qm
