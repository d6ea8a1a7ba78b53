/*
 * Reads live values from the relay over the link and collects them, with the cell states and state
 * texts derived from them, in the working image m_work. PrepareCycle fixes the rows to look at,
 * the reading passes fill m_work, PublishCycle publishes it as a snapshot, and ApplySnapshot
 * copies the latest snapshot into the program. m_workMutex guards m_work: the public passes take
 * it, and the helpers below them expect it to be held already. Block numbers count from 1
 * throughout, while the arrays count from 0.
 */
#include "LadLiveValues.h"

#include <core/device/CDeviceProtocol.h>
#include <core/device/CommandTable.h>
#include <core/model/AnalogSetting.h>
#include <core/model/CLADProgram.h>
#include <core/model/CounterIntervalByte.h>
#include <core/model/Digits.h>
#include <core/model/LadRunState.h>
#include <core/model/ParamDecode.h>
#include <core/model/ViewDigits.h>
#include <core/sim/LadPowerFlow.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

namespace qm {

namespace {

// Command indexes of the monitor reads.
constexpr int kIndexAnalogInputs = 43;
constexpr int kIndexHolding = 133;
constexpr int kIndexTimerRead = 134;
constexpr int kIndexCounterRead = 135;
constexpr int kIndexPwmRead = 138;
// Goes with the commands that end in "04", whose replies carry four values; kIndexHolding goes
// with those that end in "01".
constexpr int kIndexHoldingFour = 139;

// Reply layouts.
constexpr std::size_t kTimerValuePos = 11;  ///< four digits of "BRT" and "BRF"
constexpr std::size_t kCounterValuePos = 10;  ///< six digits of the short "BRC"
// The place of the ETX byte tells the two counter layouts apart: 18 for the short one and 22 for
// the one with four more digits in front.
constexpr std::size_t kCounterShortEtx = 18;
constexpr std::size_t kCounterLongEtx = 22;
constexpr std::size_t kCounterLongHighPos = 10;  ///< four digits, then six at 14
constexpr std::size_t kCounterLongValuePos = 14;
constexpr std::size_t kHoldingSignPos = 13;  ///< sign, then five digits
constexpr std::size_t kAnalogInputsPos = 7;  ///< eight values of four digits
constexpr std::size_t kPwmStepPos = 10;
constexpr std::size_t kPwmFirstPos = 11;
constexpr std::size_t kPwmSecondPos = 16;

/// Records of the block families.
constexpr int kTimers = 31;
constexpr int kCounters = 31;
constexpr int kFilters = 31;
constexpr int kVValues = 8;
constexpr int kAnalogInputs = 8;
constexpr int kFixedHoldingCount = 4;
/// The DR blocks read four at a time every cycle, and those whose values the
/// relay also gives its analog outputs.
constexpr int kFirstFixedDr = 0xD0;
// This is the start of the last read, not the last register. From 0xD0 in steps of four this makes
// eight reads, and the one at 0xEC ends with 0xEF.
constexpr int kLastFixedDr = 0xEC;
constexpr int kFirstAqDr = 212;
constexpr int kTimerPairMode = 7;
constexpr int kCounterLongMode = 8;
constexpr int kVLimit = 999999;
/// A read of a number that names no block: nothing was sent.
constexpr int kNoRead = -1;

/// Parameter byte positions that are no record bytes.
constexpr int kLiteralFF = -1;
// Marks a parameter byte that the caller hands over separately, because it is not taken from the
// record.
constexpr int kExtraByte = -2;

char HexUpper(int value) noexcept { return "0123456789ABCDEF"[value & 0xF]; }

// Gives two upper-case hex digits, as the commands want block numbers: 31 becomes "1F" and 240
// becomes "F0". Bits above the low eight are dropped.
std::string Hex2(int number) {
  return {HexUpper(number >> 4), HexUpper(number)};
}

// Reading past the end gives 0, so a short reply or record can be decoded by position without a
// length test at each place.
std::uint8_t ByteAt(std::span<const std::uint8_t> bytes, std::size_t i) noexcept {
  return i < bytes.size() ? bytes[i] : 0;
}

/// Decimal digits of a reply; any other character counts as 0.
int DigitsAt(std::span<const std::uint8_t> reply, std::size_t pos, int count) noexcept {
  // The characters "12 5" give 1205: the blank counts as 0 but still takes its decimal place.
  int value = 0;
  for (int i = 0; i < count; ++i) {
    const int digit = DecimalDigitValue(static_cast<char>(ByteAt(reply, pos + static_cast<std::size_t>(i))));
    value = value * 10 + std::max(digit, 0);
  }
  return value;
}

/// A sign ('-' negates) and five digits.
int SignedAt(std::span<const std::uint8_t> reply, std::size_t pos, bool useSign = true) noexcept {
  // The sign stands at pos and the digits follow it, so "-00123" gives -123. Without useSign the
  // same text gives 123.
  const int value = DigitsAt(reply, pos + 1, 5);
  return useSign && ByteAt(reply, pos) == '-' ? -value : value;
}

bool InRange(int number, int count) noexcept { return number >= 1 && number <= count; }

// Call this after InRange has accepted the number; 0 would wrap to a huge index. Below it also
// appears as Slot(i + 2) and the like, which is simply i + 1.
std::size_t Slot(int number) noexcept { return static_cast<std::size_t>(number - 1); }

// This differs from a failed exchange: the block is passed over and the pass goes on, whereas
// kResultFailed ends it.
bool IsUnusable(int result) noexcept { return result == CDeviceProtocol::kResultBlockSkipped; }

/// The two-letter families of the "HR" reads by element type code.
struct HoldingFamily {
  int kind;
  const char* letters;
  int count;
};

// The count is the highest number that may be asked for, and the letters go into the command.
// Timers, counters and filters are absent because they are read with "BR" commands.
constexpr HoldingFamily kHoldingFamilies[] = {
    {LadLiveValues::kAS, "AS", 31}, {LadLiveValues::kMD, "MD", 31}, {LadLiveValues::kPI, "PI", 15},
    {LadLiveValues::kMX, "MX", 15}, {LadLiveValues::kAR, "AR", 15}, {LadLiveValues::kAT, "AT", 4},
    {LadLiveValues::kAQ, "AQ", 4},  {LadLiveValues::kDR, "DR", 240}, {LadLiveValues::kCV, "CV", 15},
};

const HoldingFamily* FindHolding(int kind) noexcept {
  for (const HoldingFamily& family : kHoldingFamilies) {
    if (family.kind == kind) return &family;
  }
  return nullptr;
}

}  // namespace

/// How a parameter's value is limited: a reference to [refMin, refMax]; a
/// constant divided by constDivisor, then limited to [constMin, constMax].
struct LadLiveValues::Rule {
  int refMin;
  int refMax;
  // Must not be 0, since TakeParam divides by it even when the constant needs no scaling, in which
  // case it is 1.
  int constDivisor;
  int constMin;
  int constMax;
};

namespace {

// With these two as limits std::clamp leaves a value unchanged, so a rule can leave one side or
// one kind of parameter unlimited.
constexpr int kNoMin = INT_MIN;
constexpr int kNoMax = INT_MAX;

}  // namespace

// --- construction and publishing --------------------------------------------------

LadLiveValues::LadLiveValues(CLADProgram& program) : m_program(program) {
  // Starting from what the program already holds keeps values that have not been read yet from
  // showing as empty.
  m_work.states = program.m_elemStates;
  m_work.run = program.m_runState;
  std::copy_n(program.m_dataRegisterValues.begin(), m_work.dataRegisters.size(),
              m_work.dataRegisters.begin());
  m_work.afAnalog = program.m_afSimAnalog;
  m_work.afAt = program.m_afAtValues;
  for (std::size_t line = 0; line < m_work.cellState.size(); ++line) {
    m_work.cellState[line] = program.m_cellState[line];
    m_work.cellPower[line] = program.m_cellPower[line];
  }
  m_work.stateTexts = program.m_stateTexts;
  m_firstRow = program.m_firstMonitorRow;
  m_lastRow = program.m_lastMonitorRow;
  // Publishing here gives Snapshot an image before the first cycle; ApplySnapshot uses the pointer
  // without a null test. The mutex is not needed yet, as no other thread can know the object.
  PublishLocked();
}

LadLiveValues::~LadLiveValues() = default;

// The row window is copied once so that the passes after it work on the same rows even if the
// program's window moves meanwhile. The last row is exclusive.
void LadLiveValues::PrepareCycle() {
  m_firstRow = m_program.m_firstMonitorRow;
  m_lastRow = m_program.m_lastMonitorRow;
}

void LadLiveValues::PublishCycle() {
  std::lock_guard lock(m_workMutex);
  PublishLocked();
}

void LadLiveValues::PublishLocked() {
  // Counted up before publishing, so each published image carries a number of its own.
  ++m_work.cycle;
  m_published.Publish(m_work);
}

std::shared_ptr<const LadMonitorImage> LadLiveValues::Snapshot() const { return m_published.Latest(); }

void LadLiveValues::ApplySnapshot() {
  // The shared pointer keeps this image alive while it is copied, even if a newer one is published
  // meanwhile, so m_workMutex is not taken here.
  const std::shared_ptr<const LadMonitorImage> image = Snapshot();
  m_program.m_elemStates = image->states;
  m_program.m_runState = image->run;
  std::copy(image->dataRegisters.begin(), image->dataRegisters.end(),
            m_program.m_dataRegisterValues.begin());
  m_program.m_afSimAnalog = image->afAnalog;
  m_program.m_afAtValues = image->afAt;
  for (std::size_t line = 0; line < image->cellState.size(); ++line) {
    m_program.m_cellState[line] = image->cellState[line];
    m_program.m_cellPower[line] = image->cellPower[line];
  }
  m_program.m_stateTexts = image->stateTexts;
  // Raised last, when the values copied above are in place.
  ++m_program.m_nRunValuesRenewed;
}

// Works in the opposite direction to ApplySnapshot: the program's element states go into m_work,
// and the cell states and texts rebuilt from them come back. Nothing is published here.
void LadLiveValues::ShowOperandStates() {
  // A pass under way publishes soon what the relay holds: the window does not wait for it.
  std::unique_lock lock(m_workMutex, std::try_to_lock);
  if (!lock.owns_lock()) return;
  m_work.states = m_program.m_elemStates;
  RebuildLocked();
  for (std::size_t line = 0; line < m_work.cellState.size(); ++line) {
    m_program.m_cellState[line] = m_work.cellState[line];
  }
  m_program.m_stateTexts = m_work.stateTexts;
}

void LadLiveValues::SetOperandStates(const ElementStates& states) {
  std::lock_guard lock(m_workMutex);
  // The power shown follows the cell states of the previous cycle, the cells
  // the new states; coils are not evaluated, the relay reported them.
  UpdateCellStates();
  LadPowerFlow(m_program, m_work.cellState, m_work.cellPower, LadPowerFlow::Groups::kPoweredRowsOnly).Run();
  // The new states must not be stored any earlier, or the power flow above would already follow
  // them. RebuildLocked then brings cells, texts and the highest marker up to date.
  m_work.states = states;
  RebuildLocked();
}

// --- exchanges --------------------------------------------------------------------

int LadLiveValues::Exchange(std::string_view command, int index, std::span<std::uint8_t> reply) {
  std::array<std::uint8_t, 32> frame{};
  frame[0] = kStx;
  frame[1] = '?';
  // The station has exactly two digits in the frame, so it is limited to 0..99; station 7 is sent
  // as "07".
  const int station = std::clamp(m_program.m_nLinkStation, 0, 99);
  frame[2] = static_cast<std::uint8_t>('0' + station / 10);
  frame[3] = static_cast<std::uint8_t>('0' + station % 10);
  frame[4] = static_cast<std::uint8_t>(g_strFrameTag.empty() ? '1' : g_strFrameTag.front());
  std::copy(command.begin(), command.end(), frame.begin() + 5);
  CDeviceProtocol::SealFrame(frame.data(), requestLength(index));
  g_pLinkProgram = &m_program;
  return m_program.Transact(frame, index, reply);
}

int LadLiveValues::RequestBlockValues(int kind, int number) {
  // The lock is taken here and not in RequestLocked, because TakeParam calls RequestLocked in the
  // middle of a pass that already holds it.
  std::lock_guard lock(m_workMutex);
  return RequestLocked(kind, number);
}

// Reads the value a parameter refers to and stores it in the slot of that block, so a reference
// also refreshes the block it names. A failed exchange or a number outside the family gives 0.
int LadLiveValues::RequestLocked(int kind, int number) {
  int result = kNoRead;
  int* slot = nullptr;
  switch (kind) {
    case kTimer:
      result = ReadTimerValues(number);
      slot = BlockSlot('T', number);
      break;
    case kCounter:
    case kFilter: {
      const char family = kind == kCounter ? 'C' : 'F';
      result = ReadBlockValue(family, number);
      slot = BlockSlot(family, number);
      break;
    }
    // V values need no exchange: they are calculated from the analog inputs read last.
    case kV: return InRange(number, kVValues) ? (m_work.run.anV[Slot(number)] = VValue(number)) : 0;
    case kAnalog:
      // Inputs are kept as floats and returned in hundredths. The added 0.1 makes up for float
      // error before the cast cuts off the decimals: a product of 254.99998 still gives 255.
      return InRange(number, kAnalogInputs)
                 ? static_cast<int>(m_work.afAnalog[Slot(number)] * 100.0f + 0.1f)
                 : 0;
    case kNI:
    case kNQ: return 0;
    default:
      result = ReadHoldingValue(kind, number);
      slot = HoldingSlot(kind, number);
      break;
  }
  // An unusable reply leaves the value read before.
  return slot == nullptr || result == CDeviceProtocol::kResultFailed ? 0 : *slot;
}

// Returns the place of the current value, or nullptr for an unknown family or number. Callers rely
// on the nullptr to send nothing for such a block.
int* LadLiveValues::BlockSlot(char family, int number) noexcept {
  if (family == 'T' && InRange(number, kTimers)) return &m_work.run.aTimers[Slot(number)][0];
  if (family == 'C' && InRange(number, kCounters)) return &m_work.run.aCounters[Slot(number)][0];
  if (family == 'F' && InRange(number, kFilters)) {
    return &m_work.run.aFilters[Slot(number)].anFields[0];
  }
  return nullptr;
}

int LadLiveValues::ReadTimerValues(int number) {
  const int result = ReadBlockValue('T', number);
  // The upper limit is one below kTimers because the pair needs a next timer: timer 31 is read
  // alone whatever its mode.
  if (result == CDeviceProtocol::kResultFailed || !InRange(number, kTimers - 1) ||
      m_program.m_timerParams.Mode(number) != kTimerPairMode) {
    return result;
  }
  // A timer pair: the next timer is read with it.
  return ReadBlockValue('T', number + 1) == CDeviceProtocol::kResultFailed
             ? CDeviceProtocol::kResultFailed
             : result;
}

// Sends commands such as "BRT1F" for timer 31. When the exchange fails or the block is skipped,
// the slot keeps its earlier value.
int LadLiveValues::ReadBlockValue(char family, int number) {
  int* slot = BlockSlot(family, number);
  if (slot == nullptr) {
    return kNoRead;
  }
  std::array<std::uint8_t, CDeviceProtocol::kReplyBufferSize> reply{};
  const std::string command = std::string("BR") + family + Hex2(number);
  const int result = Exchange(command, family == 'C' ? kIndexCounterRead : kIndexTimerRead, reply);
  if (result == CDeviceProtocol::kResultFailed || IsUnusable(result)) {
    return result;
  }
  // Timers and filters share one layout. For a counter the ETX position decides: in the long
  // layout "0012" followed by "003456" puts 12 into slot 3 and 3456 into slot 0. If ETX is at
  // neither position, the counter's values stay as they were.
  if (family != 'C') {
    *slot = DigitsAt(reply, kTimerValuePos, 4);
  } else if (ByteAt(reply, kCounterLongEtx) == kEtx) {
    // The longer layout: the same reading as the current-value pass.
    m_work.run.aCounters[Slot(number)][3] = DigitsAt(reply, kCounterLongHighPos, 4);
    *slot = DigitsAt(reply, kCounterLongValuePos, 6);
  } else if (ByteAt(reply, kCounterShortEtx) == kEtx) {
    *slot = DigitsAt(reply, kCounterValuePos, 6);
  }
  return result;
}

int* LadLiveValues::HoldingSlot(int kind, int number) noexcept {
  const HoldingFamily* family = FindHolding(kind);
  if (family == nullptr || !InRange(number, family->count)) {
    return nullptr;
  }
  const std::size_t i = Slot(number);
  LadRunState& run = m_work.run;
  switch (kind) {
    case kAS: return &run.aAS[i][0];
    case kMD: return &run.aMD[i][0];
    case kPI: return &run.aPI[i][0];
    case kMX: return &run.aMX[i][0];
    case kAR: return &run.aAR[i][0];
    case kAT: return &run.aAT[i][0];
    case kAQ: return &run.aAQ[i][0];
    // Data registers live beside the run state in the image, not in it.
    case kDR: return &m_work.dataRegisters[i][0];
    case kCV: return &run.aCV[i][0];
    default: return nullptr;
  }
}

/// "HR" + family + number + "01": sign and five digits into slot 0.
int LadLiveValues::ReadHoldingValue(int kind, int number) {
  int* slot = HoldingSlot(kind, number);
  if (slot == nullptr) {
    return kNoRead;
  }
  std::array<std::uint8_t, CDeviceProtocol::kReplyBufferSize> reply{};
  // FindHolding cannot give nullptr here, as HoldingSlot has already accepted the kind. Number 240
  // of the DR family gives "HRDRF001".
  const std::string command =
      std::string("HR") + FindHolding(kind)->letters + Hex2(number) + "01";
  const int result = Exchange(command, kIndexHolding, reply);
  if (result == CDeviceProtocol::kResultFailed) {
    return result;
  }
  *slot = SignedAt(reply, kHoldingSignPos, kind != kAQ);
  // AT values are kept twice, as read and as a float a hundredth of that: -1250 is also stored as
  // -12.5.
  if (kind == kAT) {
    m_work.afAt[Slot(number)] = static_cast<float>(*slot) / 100.0f;
  }
  return result;
}

// The result is in hundredths: an input of 2.50 with gain 2 and offset 1 gives 600. The number is
// not checked here, so callers must pass 1 to 8.
int LadLiveValues::VValue(int number) const noexcept {
  const AnalogSetting setting = ReadAnalogSetting(m_program.m_analogParams.Record(number));
  const double value =
      (setting.gain * static_cast<double>(m_work.afAnalog[Slot(number)]) + setting.SignedOffset()) * 100.0;
  // The limits are applied while the value is still a double, because converting one that does not
  // fit an int is undefined.
  return static_cast<int>(std::clamp(value, -static_cast<double>(kVLimit),
                                     static_cast<double>(kVLimit)));
}

// --- parameter pass ---------------------------------------------------------------

bool LadLiveValues::CoilOfLine(int line, Coil& coil) const noexcept {
  if (line < 0 || line >= m_program.m_lineCount) {
    return false;
  }
  const int base = m_program.LineOffset(line);
  if (base < 0) {
    return false;
  }
  const auto at = static_cast<std::size_t>(base + m_program.m_bytesPerLine - kCellBytes);
  const std::uint8_t high = m_program.m_grid[at + 2];
  const std::uint8_t low = m_program.m_grid[at + 3];
  coil.prefix = static_cast<char>(m_program.m_grid[at]);
  coil.letter = static_cast<char>(m_program.m_grid[at + 1]);
  coil.number = HexDigitValue(static_cast<char>(high)) * 16 + HexDigitValue(static_cast<char>(low));
  // A coil whose number is still blank does not name a block yet and is passed over.
  return coil.letter != 0 && !(high == ' ' && low == ' ');
}

void LadLiveValues::PollBlockValues() {
  std::lock_guard lock(m_workMutex);
  PollLocked();
}

// For a caller that must not wait: if another pass holds the lock, it returns false at once.
// Unlike PollBlockValues it also publishes, so its values do not wait for PublishCycle.
bool LadLiveValues::TryPollBlockValues() {
  std::unique_lock lock(m_workMutex, std::try_to_lock);
  if (!lock.owns_lock()) {
    return false;
  }
  PollLocked();
  PublishLocked();
  return true;
}

void LadLiveValues::PollLocked() {
  const int last = m_lastRow;
  for (int line = std::max(m_firstRow.load(), 0); line < last; ++line) {
    // Tested again for each row, so a link that ends during the pass stops further requests.
    if (m_program.m_bLinked == 0) {
      return;
    }
    Coil coil{};
    if (CoilOfLine(line, coil)) {
      PollCoil(coil);
    }
  }
}

// Collects a parameter's three bytes, which need not be neighbours in the record, decodes them and
// passes the outcome to TakeParam. The slot is a reference into m_work.
void LadLiveValues::PollParam(std::span<const std::uint8_t> record, const std::array<int, 3>& at,
                              int type, const Rule& rule, int& slot, std::uint8_t extra) {
  std::uint8_t p[3];
  for (std::size_t i = 0; i < 3; ++i) {
    p[i] = at[i] == kLiteralFF  ? std::uint8_t{0xFF}
           : at[i] == kExtraByte ? extra
                                 : ByteAt(record, static_cast<std::size_t>(at[i]));
  }
  int value = 0;
  const int kind = DecodeParamWithKind(ParamBytes(p), value, type);
  TakeParam(kind, value, rule, slot);
}

void LadLiveValues::TakeParam(int kind, int value, const Rule& rule, int& slot) {
  // A positive kind means that value is the number of another block, whose live value is read now
  // and then limited. Otherwise value is the constant itself: with kPreset, 12345 is divided by
  // 100 and becomes 123.
  if (kind > 0) {
    slot = std::clamp(RequestLocked(kind, value), rule.refMin, rule.refMax);
  } else {
    slot = std::clamp(value / rule.constDivisor, rule.constMin, rule.constMax);
  }
}

// Brings the parameters of the block a coil drives into that block's slots, next to the current
// value that ReadCoilValue maintains. Each case checks the number before it indexes, and a number
// out of range leaves everything unchanged. Parameters that are references cause further exchanges
// through TakeParam.
void LadLiveValues::PollCoil(const Coil& coil) {
  // clang-format off
  static constexpr Rule kPreset      {0,      9999,  100, 0,      9999};
  static constexpr Rule kShown       {0,      9999,  100, kNoMin, kNoMax};
  static constexpr Rule kInput       {0,      9999,  1,   kNoMin, kNoMax};
  static constexpr Rule kNonNegative {0,      kNoMax, 1,  0,      kNoMax};
  static constexpr Rule kWord        {-32768, 32767, 1,   kNoMin, kNoMax};
  // The lower limit applies to references alone: one that reads 0 counts as 1, while a constant is
  // taken as it stands.
  static constexpr Rule kPositive    {1,      32767, 1,   kNoMin, kNoMax};
  static constexpr Rule kUnsigned    {0,      65535, 1,   kNoMin, kNoMax};
  static constexpr Rule kAsRead      {kNoMin, kNoMax, 1,  kNoMin, kNoMax};
  static constexpr Rule kArWide      {-65534, 65535, 1,   kNoMin, kNoMax};
  static constexpr Rule kArLast      {-10000, 10000, 1,   kNoMin, kNoMax};
  // clang-format on
  const int n = coil.number;
  LadRunState& run = m_work.run;
  CLADProgram& p = m_program;
  const auto fromByte = [](int first) { return std::array<int, 3>{first, first + 1, first + 2}; };
  switch (coil.letter) {
    case 'T': {
      if (!InRange(n, kTimers)) return;
      PollParam(p.m_timerParams.Record(n), {2, 3, 6}, 1, kPreset, run.aTimers[Slot(n)][1]);
      // In a timer pair the second timer's preset is renewed through the first one's coil, just as
      // ReadTimerValues reads both current values.
      if (p.m_timerParams.Mode(n) == kTimerPairMode && InRange(n + 1, kTimers)) {
        PollParam(p.m_timerParams.Record(n + 1), {2, 3, 6}, 1, kPreset, run.aTimers[Slot(n + 1)][1]);
      }
      return;
    }
    case 'C': {
      if (!InRange(n, kCounters)) return;
      const auto record = p.m_counterParams.Record(n);
      auto& slots = run.aCounters[Slot(n)];
      if (p.m_counterParams.Mode(n) != kCounterLongMode) {
        PollParam(record, {2, 3, 8}, 1, kNonNegative, slots[1]);
        return;
      }
      // In this mode slots 0 and 3 belong to the current value, so the parameters go to slots 4, 5
      // and 2. The third byte of the last one is fetched from the table by CounterIntervalThirdAt
      // and joins the other two through kExtraByte.
      PollParam(record, {2, 3, 6}, 1, kNonNegative, slots[4]);
      PollParam(record, {4, 5, 7}, 1, kNonNegative, slots[5]);
      const std::uint8_t extra = p.m_counterParams.bytes[CounterIntervalThirdAt(n)];
      PollParam(record, {8, 9, kExtraByte}, 1, kPreset, slots[2], extra);
      return;
    }
    case 'D':
      if (coil.prefix != 'M' || !InRange(n, 31)) return;
      for (int i = 0; i < 3; ++i) {
        // The parameters start at record bytes 1, 4 and 7 and go to slots 1, 2 and 3; slot 0 holds
        // the current value.
        PollParam(p.m_mdParams.Record(n), fromByte(1 + 3 * i), 2, kWord, run.aMD[Slot(n)][Slot(i + 2)]);
      }
      return;
    case 'F':
      if (!InRange(n, kFilters)) return;
      for (int i = 0; i < 2; ++i) {
        PollParam(p.m_filterParams.Record(n), fromByte(2 + 3 * i), 1, kShown,
                  run.aFilters[Slot(n)].anFields[Slot(i + 2)]);
      }
      return;
    case 'G': {
      if (!InRange(n, 31)) return;
      const auto record = p.m_compareParams.Record(n);
      // Ax, Ay and the reference where the simulator puts them, which every view reads.
      int* slot = &run.aComparators[Slot(n)][LadRunState::kCompareAxSlot];
      // The two inputs are coded in two bytes each: byte 6 with byte 4, then byte 7 with byte 5.
      // The slot pointer moves on after each.
      for (const std::size_t source : {std::size_t{6}, std::size_t{7}}) {
        int value = 0;
        const int kind = DecodeCompareInput(ByteAt(record, source), ByteAt(record, source - 2), value);
        TakeParam(kind, value, kInput, *slot++);
      }
      // After the loop the pointer stands on the third slot, which takes the reference.
      PollParam(record, {2, 3, 8}, 1, kShown, *slot);
      return;
    }
    case 'I':
      if (coil.prefix != 'P' || !InRange(n, 15)) return;
      for (int i = 0; i < 6; ++i) {
        // Six parameters from bytes 2, 5, 8, 11, 14 and 17 go to slots 3 to 8. The first two may
        // be negative; references among the other four are kept at 1 or more.
        PollParam(p.m_pidParams.Record(n), fromByte(2 + 3 * i), 2, i < 2 ? kWord : kPositive,
                  run.aPI[Slot(n)][Slot(i + 4)]);
      }
      return;
    case 'P': {
      if (!InRange(n, 2)) return;
      auto& slots = run.aPwm[Slot(n)];
      const int mode = p.m_pwmParams.Mode(n);
      // In modes 1 and 3 the record holds several steps of six bytes, and slot 2 tells which one
      // ReadPwmValue found running. Step 3 starts at byte 14. When none runs the slot is 0 and
      // step 1 is shown.
      const int step = (mode == 1 || mode == 3) ? std::max(slots[2], 1) : 1;
      const int first = 2 + 6 * (step - 1);
      PollParam(p.m_pwmParams.Record(n), fromByte(first), 1, kAsRead, slots[0]);
      PollParam(p.m_pwmParams.Record(n), fromByte(first + 3), 1, kAsRead, slots[1]);
      return;
    }
    case 'R':
      if (coil.prefix == 'A' && InRange(n, 15)) {
        const auto record = p.m_arParams.Record(n);
        auto& slots = run.aAR[Slot(n)];
        for (int i = 0; i < 5; ++i) PollParam(record, fromByte(2 + 3 * i), 2, kArWide, slots[Slot(i + 2)]);
        // The sixth parameter has decimals: kept as a number and in hundredths.
        int value = 0;
        const std::uint8_t sixth[3] = {ByteAt(record, 17), ByteAt(record, 18), ByteAt(record, 19)};
        const int kind = DecodeParamWithKind(ParamBytes(sixth), value, kParamNewer);
        // The mode sets the decimals: 250 means 2.5 in mode 1 and 25.0 in the others, which puts
        // 250 or 2500 hundredths into slot 6. The limit of 0 to 1000 applies to a reference in
        // mode 1, not to a constant.
        const bool modeOne = p.m_arParams.Mode(n) == 1;
        if (kind > 0) {
          value = RequestLocked(kind, value);
          if (modeOne) value = std::clamp(value, 0, 1000);
        }
        m_work.afArSixth[Slot(n)] = static_cast<float>(value) / (modeOne ? 100.0f : 10.0f);
        slots[6] = static_cast<int>(std::lround(m_work.afArSixth[Slot(n)] * 100.0f));
        PollParam(record, fromByte(20), 2, kArLast, slots[7]);
      } else if (coil.prefix == 'D' && InRange(n, 240)) {
        // The same register content may count as signed or unsigned. A reference that reads 40000
        // is limited to 32767 under kWord and stays 40000 under kUnsigned.
        const Rule rule = p.m_nDrSigned != 0 ? kWord : kUnsigned;
        PollParam(p.m_drParams.Record(n), {1, 2, 3}, 2, rule, m_work.dataRegisters[Slot(n)][1]);
      }
      return;
    case 'S':
      if (!InRange(n, 31)) return;
      for (int i = 0; i < 3; ++i) {
        PollParam(p.m_asParams.Record(n), fromByte(1 + 3 * i), 2, kWord, run.aAS[Slot(n)][Slot(i + 2)]);
      }
      return;
    case 'U': {
      if (!InRange(n, 15)) return;
      const auto record = p.m_muParams.Record(n);
      // The slave ID is a constant and needs no exchange: byte 8 counts hundreds and byte 9 is
      // BCD, so 1 and 0x27 give 127.
      auto& slots = run.aMU[Slot(n)];
      // Slave ID, address and data in slots 0..2, as the simulator keeps them.
      slots[0] = ByteAt(record, 8) * 100 + BcdToDecimal(ByteAt(record, 9));
      PollParam(record, fromByte(2), 2, kUnsigned, slots[1]);
      PollParam(record, fromByte(5), 2, kAsRead, slots[2]);
      return;
    }
    case 'V':
      // The prefix M selects MV, with two parameters for slots 3 and 4. Any other prefix is taken
      // as CV, with five for slots 3 to 7.
      if (coil.prefix == 'M') {
        if (!InRange(n, 31)) return;
        for (int i = 0; i < 2; ++i) {
          PollParam(p.m_mvParams.Record(n), fromByte(2 + 3 * i), 2, kWord, run.aMV[Slot(n)][Slot(i + 4)]);
        }
        return;
      }
      if (!InRange(n, 15)) return;
      for (int i = 0; i < 5; ++i) {
        PollParam(p.m_cvParams.Record(n), fromByte(2 + 3 * i), 2, kWord, run.aCV[Slot(n)][Slot(i + 4)]);
      }
      return;
    case 'X':
      if (!InRange(n, 15)) return;
      for (int i = 0; i < 4; ++i) {
        PollParam(p.m_mxParams.Record(n), fromByte(2 + 3 * i), 2, kWord, run.aMX[Slot(n)][Slot(i + 5)]);
      }
      return;
    default: return;
  }
}

// --- current values and fixed reads -----------------------------------------------

int LadLiveValues::ReadMonitorExtras() {
  std::lock_guard lock(m_workMutex);
  return ExtrasLocked();
}

int LadLiveValues::ExtrasLocked() {
  // The fixed reads come first, and a failed one ends the pass before any coil is looked at. What
  // was read until then stays in m_work.
  if (ReadAnalogInputs() == 0 || ReadFixedHoldingValues() == 0) {
    return 0;
  }
  const int last = m_lastRow;
  for (int line = std::max(m_firstRow.load(), 0); line < last; ++line) {
    Coil coil{};
    if (CoilOfLine(line, coil) && ReadCoilValue(coil) == 0) {
      return 0;
    }
  }
  return 1;
}

/// "BRG01": A1..A8 and the V values derived from them.
int LadLiveValues::ReadAnalogInputs() {
  std::array<std::uint8_t, CDeviceProtocol::kReplyBufferSize> reply{};
  const int result = Exchange("BRG01", kIndexAnalogInputs, reply);
  if (result == CDeviceProtocol::kResultFailed) {
    return 0;
  }
  // A reply of another length is no reading: the values read before stay.
  if (IsUnusable(result)) {
    return 1;
  }
  for (int i = 0; i < kAnalogInputs; ++i) {
    const auto pos = kAnalogInputsPos + 4 * static_cast<std::size_t>(i);
    // Input 1 starts at byte 7 and each next one four bytes later; the digits "0250" mean 2.50.
    m_work.afAnalog[static_cast<std::size_t>(i)] = static_cast<float>(DigitsAt(reply, pos, 4)) / 100.0f;
  }
  // This loop has to follow the one above, since VValue works on the inputs just stored.
  for (int n = 1; n <= kVValues; ++n) {
    m_work.run.anV[Slot(n)] = VValue(n);
  }
  return 1;
}

/// The AQ values, the DR values D0..EF (the last four also the analog outputs'
/// values) and the AT values: four per "HR" read.
int LadLiveValues::ReadFixedHoldingValues() {
  std::array<std::uint8_t, CDeviceProtocol::kReplyBufferSize> reply{};
  // Each value takes six bytes, a sign and five digits, so the third one starts at byte 25.
  const auto valuePos = [](int i) { return kHoldingSignPos + 6 * static_cast<std::size_t>(i); };
  if (Exchange("HRAQ0104", kIndexHoldingFour, reply) == CDeviceProtocol::kResultFailed) {
    return 0;
  }
  // The offset of 2 steps over the sign and the first of the five digits; the remaining four,
  // "1000" for example, give 10.00.
  for (int i = 0; i < kFixedHoldingCount; ++i) {
    m_work.run.afAq[static_cast<std::size_t>(i)] =
        static_cast<float>(DigitsAt(reply, valuePos(i) + 2, 4)) / 100.0f;
  }
  for (int start = kFirstFixedDr; start <= kLastFixedDr; start += kFixedHoldingCount) {
    if (Exchange("HRDR" + Hex2(start) + "04", kIndexHoldingFour, reply) ==
        CDeviceProtocol::kResultFailed) {
      return 0;
    }
    for (int i = 0; i < kFixedHoldingCount; ++i) {
      const int dr = start + i;
      const int value = SignedAt(reply, valuePos(i));
      m_work.dataRegisters[Slot(dr)][0] = value;
      // Registers 212 to 215 (0xD4 to 0xD7) arrive with the second read of this loop and are also
      // stored as the current values of the four AQ blocks.
      if (dr >= kFirstAqDr && dr < kFirstAqDr + kFixedHoldingCount) {
        m_work.run.aAQ[static_cast<std::size_t>(dr - kFirstAqDr)][0] = value;
      }
    }
  }
  if (Exchange("HRAT0104", kIndexHoldingFour, reply) == CDeviceProtocol::kResultFailed) {
    return 0;
  }
  for (int i = 0; i < kFixedHoldingCount; ++i) {
    const int value = SignedAt(reply, valuePos(i));
    m_work.run.aAT[static_cast<std::size_t>(i)][0] = value;
    m_work.afAt[static_cast<std::size_t>(i)] = static_cast<float>(value) / 100.0f;
  }
  return 1;
}

/// The current value of the block a coil drives; 0 only when an exchange failed
/// (an unusable block reply skips the block).
int LadLiveValues::ReadCoilValue(const Coil& coil) {
  const int n = coil.number;
  int result = kNoRead;
  switch (coil.letter) {
    case 'C': result = ReadBlockValue('C', n); break;
    case 'F': result = ReadBlockValue('F', n); break;
    case 'T': result = ReadTimerValues(n); break;
    case 'D': result = ReadHoldingValue(kMD, n); break;
    case 'I': result = ReadHoldingValue(kPI, n); break;
    case 'X': result = ReadHoldingValue(kMX, n); break;
    case 'S': result = ReadHoldingValue(kAS, n); break;
    case 'V': result = ReadHoldingValue(kCV, n); break;
    case 'R':
      if (coil.prefix == 'A') result = ReadHoldingValue(kAR, n);
      if (coil.prefix == 'D') result = ReadHoldingValue(kDR, n);
      break;
    case 'P': result = ReadPwmValue(n); break;
    default: break;
  }
  // A coil that needs no read and a block that was skipped both count as success, so the caller
  // goes on to the next row.
  return result == CDeviceProtocol::kResultFailed ? 0 : 1;
}

/// "BRP": the running step and, while one runs, its two values.
int LadLiveValues::ReadPwmValue(int number) {
  if (!InRange(number, 2)) {
    return kNoRead;
  }
  std::array<std::uint8_t, CDeviceProtocol::kReplyBufferSize> reply{};
  const int result = Exchange("BRP" + Hex2(number), kIndexPwmRead, reply);
  if (result == CDeviceProtocol::kResultFailed || IsUnusable(result)) {
    return result;
  }
  auto& slots = m_work.run.aPwm[Slot(number)];
  slots[2] = DigitsAt(reply, kPwmStepPos, 1);
  // With no step running, the two value slots are left as they are; PollCoil fills them from the
  // record.
  if (slots[2] != 0) {
    slots[1] = DigitsAt(reply, kPwmFirstPos, 5);
    slots[0] = DigitsAt(reply, kPwmSecondPos, 5);
  }
  return result;
}

// --- cell states and texts --------------------------------------------------------

void LadLiveValues::CellStateOfOperand(char prefix, char letter, int index, int row,
                                       int position) {
  if (row < 0 || static_cast<std::size_t>(row) >= m_work.cellState.size() || position < 0 ||
      position >= kMaxCellsPerRow) {
    return;
  }
  const int state = OperandState(prefix, letter, index);
  // -1 means that the operand has no state here, and the cell then keeps the one it had.
  if (state >= 0) {
    m_work.cellState[static_cast<std::size_t>(row)][static_cast<std::size_t>(position)] = state;
  }
}

namespace {

/// The state of element index in one family; -1 outside it.
template <std::size_t N>
int StateAt(const std::array<int, N>& states, int index) noexcept {
  return index >= 0 && static_cast<std::size_t>(index) < N ? states[static_cast<std::size_t>(index)]
                                                            : -1;
}

}  // namespace

int LadLiveValues::OperandState(char prefix, char letter, int index) const noexcept {
  const ElementStates& s = m_work.states;
  switch (letter) {
    case 'C': return StateAt(s.anC, index);
    case 'F': return StateAt(s.anF, index);
    case 'G': return StateAt(s.anG, index);
    case 'H': return StateAt(s.anH, index);
    case 'J': return StateAt(s.anJ, index);
    case 'K': return StateAt(s.anK, index);
    case 'L': return StateAt(s.anL, index);
    case 'M': return StateAt(s.anM, index);
    case 'N': return StateAt(s.anN, index);
    case 'P': return StateAt(s.anP, index);
    case 'Q': return StateAt(s.anQ, index);
    case 'S': return StateAt(s.anS, index);
    case 'T': return StateAt(s.anT, index);
    case 'Y': return StateAt(s.anY, index);
    case 'Z': return StateAt(s.anZ, index);
    case 'D': return prefix == 'M' ? StateAt(s.anMD, index) : -1;
    case 'I': return prefix == 'P' ? StateAt(s.anPI, index) : StateAt(s.anI, index);
    case 'R':
      if (prefix == 'A') return StateAt(s.anAR, index);
      if (prefix == 'D') return StateAt(s.anDR, index);
      return StateAt(s.anR, index);
    case 'U': return StateAt(s.anMU, index);
    case 'V': return prefix == 'C' ? StateAt(s.anCV, index) : -1;
    case 'X': return prefix == 'M' ? StateAt(s.anMX, index) : StateAt(s.anX, index);
    case 'c': case 'f': case 'g': case 'i': case 'j': case 'k': case 'm':
    case 'n': case 'q': case 'r': case 't': case 'x': case 'y': case 'z': {
      // A small letter is the inverted contact, so the state of the capital letter is turned
      // round. The test for -1 comes first, or an unknown operand would become 2.
      const int state = OperandState(prefix, static_cast<char>(letter - 'a' + 'A'), index);
      return state < 0 ? -1 : 1 - state;
    }
    default: return -1;
  }
}

namespace {

constexpr std::uint8_t kHLine = '-';

// A cell byte may be empty in two ways, as a blank or as 0.
bool IsBlank(std::uint8_t b) noexcept { return b == ' ' || b == 0; }

bool IsEdgeContact(std::uint8_t b) noexcept { return b == 'D' || b == 'd'; }

/// Markers the retention codes keep: codes 1..4 (M) and 5..8 (N) search down
/// from these numbers.
constexpr int kRetentionTops[4] = {16, 32, 48, 63};
constexpr int kRetentionCodes = 4;

}  // namespace

void LadLiveValues::RebuildLocked() {
  UpdateCellStates();
  RebuildStateTexts();
  UpdateHighestOnMarker();
}

void LadLiveValues::UpdateCellStates() {
  CLADProgram& p = m_program;
  const int cells = p.CellsPerLine();
  // Counts program rows alone, while row counts display rows of any kind. The grid and cellState
  // are indexed by line, so a row of another kind must not advance it.
  int line = 0;
  for (int row = 0; row < p.m_rowsInUse && row < kMaxDisplayRows; ++row) {
    if (p.m_rowKind[static_cast<std::size_t>(row)] != kRowProgram) {
      continue;
    }
    const int base = p.LineOffset(line);
    if (base < 0) {
      break;
    }
    for (int cell = 0; cell < cells; ++cell) {
      const auto at = static_cast<std::size_t>(base + cell * kCellBytes);
      const std::uint8_t first = p.m_grid[at];
      // A coil has a prefix before its letter, so its digits are bytes 2 and 3 of the cell; a
      // contact has none, and its digits are bytes 1 and 2. Taking 1 off turns the number into an
      // index: "1F" gives 30.
      const int index = HexDigitValue(static_cast<char>(p.m_grid[at + 2])) * 16 +
                        HexDigitValue(static_cast<char>(p.m_grid[at + 3])) - 1;
      auto& state = m_work.cellState[static_cast<std::size_t>(line)][static_cast<std::size_t>(cell)];
      if (cell == cells - 1) {
        // The coil: prefix, letter, number.
        const std::uint8_t letter = p.m_grid[at + 1];
        if (IsBlank(letter)) {
          state = 0;
        } else {
          CellStateOfOperand(static_cast<char>(first), static_cast<char>(letter), index, line, cell);
        }
        continue;
      }
      const int contactIndex = HexDigitValue(static_cast<char>(p.m_grid[at + 1])) * 16 +
                               HexDigitValue(static_cast<char>(p.m_grid[at + 2])) - 1;
      if (first == kHLine) {
        // A horizontal line always conducts, whatever the elements do.
        state = 1;
      } else if (cell == 0 && (IsEdgeContact(first) || IsBlank(first))) {
        state = 0;
      } else if (!IsEdgeContact(first)) {
        // The prefix 0 makes I, R and X mean the plain families. Edge contacts beyond the first
        // column do not come here and keep their earlier state, as do blank cells there, for which
        // no state is found.
        CellStateOfOperand(0, static_cast<char>(first), contactIndex, line, cell);
      }
    }
    ++line;
  }
}

void LadLiveValues::RebuildStateTexts() {
  const ElementStates& s = m_work.states;
  // The families of the thirteen texts and how many elements each shows.
  const std::pair<std::span<const int>, int> families[] = {
      {s.anI, 12}, {s.anZ, 4},  {s.anX, 12}, {s.anQ, 8},  {s.anY, 12}, {s.anM, 15}, {s.anT, 15},
      {s.anC, 15}, {s.anR, 15}, {s.anG, 15}, {s.anH, 15}, {s.anL, 8},  {s.anP, 1},
  };
  // The place in families is also the place in stateTexts and kStateTextWidths, so the three must
  // keep the same order.
  for (std::size_t i = 0; i < std::size(families); ++i) {
    std::string& text = m_work.stateTexts[i];
    // Starting from blanks removes the marks of elements that have gone off since the last
    // rebuild.
    text.assign(static_cast<std::size_t>(CLADProgram::kStateTextWidths[i]), ' ');
    const auto& [states, count] = families[i];
    for (int n = 1; n <= count && static_cast<std::size_t>(n) <= states.size(); ++n) {
      // Element n stands at character n + 2 (counted from 1); the one P at 2.
      const std::size_t pos = i == CLADProgram::MapP ? 1 : static_cast<std::size_t>(n + 1);
      if (states[Slot(n)] != 0 && pos < text.size()) text[pos] = '*';
    }
  }
}

void LadLiveValues::UpdateHighestOnMarker() {
  const int code = m_program.m_nKeepCode;
  if (code < 1 || code > 2 * kRetentionCodes) {
    return;
  }
  // Codes 1 to 4 look at M and 5 to 8 at N, with the same four starting numbers. Code 6 searches N
  // from 32 down to 1.
  const bool markersN = code > kRetentionCodes;
  const std::span<const int> states = markersN ? std::span<const int>(m_work.states.anN)
                                               : std::span<const int>(m_work.states.anM);
  // The search runs downwards, so the first marker found on is the highest. If none is on,
  // highestOnMarker keeps its earlier value.
  for (int n = kRetentionTops[(code - 1) % kRetentionCodes]; n >= 1; --n) {
    if (static_cast<std::size_t>(n) <= states.size() && states[Slot(n)] != 0) {
      m_work.highestOnMarker = n;
      return;
    }
  }
}

}  // namespace qm
