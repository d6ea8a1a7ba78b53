#include "CDeviceProtocol.h"

#include "CommandTable.h"
#include "DeviceCommandIndex.h"
#include "DeviceErrorTexts.h"
#include "DeviceUiHost.h"
#include "ReplyRules.h"
#include "SwitchedIndexPause.h"
#include "WorkerScope.h"

#include <core/model/CProgramBase.h>
#include <core/platform/StringTable.h>

#include <algorithm>
#include <cstddef>
#include <mutex>
#include <optional>
#include <thread>

namespace qm {

std::string g_strFrameTag = "1";
ModuleClock g_ModuleClock;
int g_bClockStatus = 0;
std::atomic<CProgramBase*> g_pLinkProgram{nullptr};
std::atomic<int> g_bMonitorAbort{0};

namespace {

/// The one-letter "PR" kind that asks for network outputs; every other kind asks
/// for analog outputs.
constexpr int kPRKindNQ = 63;

/// Scan times the relay accepts in its "SWM" field; others are sent as "00".
constexpr int kMinScanTime = 6;
constexpr int kMaxScanTime = 90;

/// Length of the web login's user and password fields.
constexpr std::size_t kWebLoginFieldLength = 8;

/// Operand family of an "OR" request by command index, and the index whose request
/// length seals it (the family's own table entry: the aliases have none).
struct OrFamily {
  int index;
  char letter;
  int sealIndex;
};

constexpr OrFamily kOrFamilies[] = {
    {61, 'K', 223},  {64, 'O', 223},  {65, 'E', 330},  {164, 'Q', 223}, {223, 'Q', 223},
    {165, 'Y', 258}, {258, 'Y', 258}, {166, 'M', 259}, {259, 'M', 259}, {167, 'N', 260},
    {260, 'N', 260}, {168, 'H', 261}, {261, 'H', 261}, {169, 'L', 264}, {264, 'L', 264},
    {170, 'P', 266}, {266, 'P', 266}, {214, 'S', 265}, {265, 'S', 265},
};

/// The "SWN" fields in the relay's order: which value (from 1) and how many digits.
struct SwnField {
  int value;
  int width;
};

constexpr SwnField kSwnFields[] = {
    {1, 1},  {2, 2},  {3, 1},  {5, 2},  {6, 1},  {4, 2},  {7, 2},  {8, 1},
    {10, 2}, {11, 1}, {9, 2},  {12, 2}, {13, 1}, {15, 2}, {16, 1}, {14, 2},
};

/// The clock fields in the order both the "BRR" reply and the "BWR" request carry
/// them: the weekday as one digit, the others as two decimal digits.
struct ClockField {
  int ModuleClock::*member;
  int width;
  int max;
};

constexpr ClockField kClockFields[] = {
    {&ModuleClock::nWeekday, 1, 6}, {&ModuleClock::nHour, 2, 23},  {&ModuleClock::nMinute, 2, 59},
    {&ModuleClock::nSecond, 2, 59}, {&ModuleClock::nYear, 2, 99},  {&ModuleClock::nMonth, 2, 12},
    {&ModuleClock::nDay, 2, 31},
};

/// Layout of a "BRR" reply.
constexpr std::size_t kClockReplyStatusPos = 7;
constexpr std::size_t kClockReplyFieldsPos = 8;
constexpr std::size_t kClockReplyEtxPos = 23;

/// Position of the error digit in an error reply.
constexpr std::size_t kErrorDigitPos = 5;

std::uint8_t frameSum(const std::uint8_t* frame, int count) noexcept {
  unsigned sum = 0;
  for (int i = 0; i < count; ++i) {
    sum += frame[i];
  }
  return static_cast<std::uint8_t>(sum);
}

std::uint8_t digitByte(int value) noexcept {
  return static_cast<std::uint8_t>(CDeviceProtocol::HexDigitChar(value));
}

std::uint8_t* putHex(std::uint8_t* p, int value) noexcept {
  *p = digitByte(value);
  return p + 1;
}

/// Two hex digits of the value's low byte, high nibble first.
std::uint8_t* putHexByte(std::uint8_t* p, int value) noexcept {
  p = putHex(p, (value >> 4) & 0xF);
  return putHex(p, value & 0xF);
}

/// The value as width decimal digits, most significant first: the leading digit is
/// value / 10^(width-1), each following one the next decimal place.
std::uint8_t* putDecimal(std::uint8_t* p, int value, int width) noexcept {
  int divisor = 1;
  for (int i = 1; i < width; ++i) {
    divisor *= 10;
  }
  p = putHex(p, value / divisor);
  for (divisor /= 10; divisor > 0; divisor /= 10) {
    p = putHex(p, (value / divisor) % 10);
  }
  return p;
}

std::uint8_t* putText(std::uint8_t* p, std::string_view text) noexcept {
  return std::copy(text.begin(), text.end(), p);
}

void sealWithIndex(std::uint8_t* frame, int index) noexcept {
  CDeviceProtocol::SealFrame(frame, requestLength(index));
}

/// The decimal value of width digit characters, or -1 when one is not a digit.
int decimalAt(std::span<const std::uint8_t> text, std::size_t pos, int width) noexcept {
  int value = 0;
  for (int i = 0; i < width; ++i) {
    const std::uint8_t c = text[pos + static_cast<std::size_t>(i)];
    if (c < '0' || c > '9') {
      return -1;
    }
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

CDeviceProtocol::CDeviceProtocol() = default;

CDeviceProtocol::~CDeviceProtocol() = default;

// --- frame helpers -----------------------------------------------------------------

char CDeviceProtocol::HexDigitChar(int value) noexcept {
  const auto low = static_cast<unsigned char>(value);
  return static_cast<char>(low < 10 ? '0' + low : low + 55);
}

void CDeviceProtocol::SealFrame(std::uint8_t* frame, int n) noexcept {
  if (n < 3) {
    return;
  }
  const std::uint8_t sum = frameSum(frame, n - 3);
  putHexByte(frame + n - 3, sum);
  frame[n - 1] = kEtx;
}

std::uint8_t* CDeviceProtocol::writeHeader(std::uint8_t* frame, std::string_view letters,
                                           int station) const noexcept {
  frame[0] = kStx;
  frame[1] = '?';
  putDecimal(frame + 2, station, 2);
  frame[4] = static_cast<std::uint8_t>(g_strFrameTag.empty() ? '1' : g_strFrameTag.front());
  return putText(frame + 5, letters);
}

std::uint8_t* CDeviceProtocol::writeHeader(std::uint8_t* frame,
                                           std::string_view letters) const noexcept {
  return writeHeader(frame, letters, m_nStation);
}

void CDeviceProtocol::buildPlainFrame(std::uint8_t* frame, std::string_view letters,
                                      int index) const noexcept {
  writeHeader(frame, letters);
  sealWithIndex(frame, index);
}

// --- builders without data ---------------------------------------------------------

void CDeviceProtocol::BuildCLFrame(std::uint8_t* frame) const noexcept {
  buildPlainFrame(frame, "CL", devcmd::kCL);
}

void CDeviceProtocol::BuildSTFrame(std::uint8_t* frame) const noexcept {
  buildPlainFrame(frame, "ST", devcmd::kST);
}

void CDeviceProtocol::BuildRUFrame(std::uint8_t* frame) const noexcept {
  buildPlainFrame(frame, "RU", devcmd::kRU);
}

void CDeviceProtocol::BuildMRFrame(std::uint8_t* frame) const noexcept {
  buildPlainFrame(frame, "MR", devcmd::kMR);
}

void CDeviceProtocol::BuildIRFrame(std::uint8_t* frame) const noexcept {
  // Any relay answers station 1 with its own ID, so the ID can be learnt.
  writeHeader(frame, "IR", 1);
  sealWithIndex(frame, devcmd::kIR);
}

void CDeviceProtocol::BuildSRFrame(std::uint8_t* frame) const noexcept {
  buildPlainFrame(frame, "SR", devcmd::kSR);
}

void CDeviceProtocol::BuildSRRFrame(std::uint8_t* frame) const noexcept {
  buildPlainFrame(frame, "SRR", devcmd::kSRR);
}

void CDeviceProtocol::BuildSRMFrame(std::uint8_t* frame) const noexcept {
  buildPlainFrame(frame, "SRM", devcmd::kSRM);
}

void CDeviceProtocol::BuildSRNFrame(std::uint8_t* frame) const noexcept {
  buildPlainFrame(frame, "SRN", devcmd::kSRN);
}

void CDeviceProtocol::BuildXRFrame(std::uint8_t* frame) const noexcept {
  buildPlainFrame(frame, "XR", devcmd::kXR);
}

void CDeviceProtocol::BuildERFrame(std::uint8_t* frame) const noexcept {
  buildPlainFrame(frame, "ER", devcmd::kER);
}

void CDeviceProtocol::BuildWRFrame(std::uint8_t* frame) const noexcept {
  buildPlainFrame(frame, "WR", devcmd::kWR);
}

void CDeviceProtocol::BuildSDWFrame(std::uint8_t* frame) const noexcept {
  buildPlainFrame(frame, "SDW", devcmd::kSDW);
}

void CDeviceProtocol::BuildSDRFrame(std::uint8_t* frame) const noexcept {
  buildPlainFrame(frame, "SDR", devcmd::kSDR);
}

void CDeviceProtocol::BuildSDCFrame(std::uint8_t* frame) const noexcept {
  buildPlainFrame(frame, "SDC", devcmd::kSDC);
}

void CDeviceProtocol::BuildSDUFrame(std::uint8_t* frame) const noexcept {
  buildPlainFrame(frame, "SDU", devcmd::kSDU);
}

void CDeviceProtocol::BuildBRRFrame(std::uint8_t* frame) const noexcept {
  buildPlainFrame(frame, "BRR01", devcmd::kBRR);
}

void CDeviceProtocol::BuildAWHeader(std::uint8_t* frame) const noexcept {
  writeHeader(frame, "AW");
}

// --- builders with data ------------------------------------------------------------

void CDeviceProtocol::BuildIWFrame(std::uint8_t* frame, int newId) const noexcept {
  putDecimal(writeHeader(frame, "IW"), newId, 2);
  sealWithIndex(frame, devcmd::kIW);
}

void CDeviceProtocol::BuildPAFrame(std::uint8_t* frame, int password) const noexcept {
  std::uint8_t* p = writeHeader(frame, "PA");
  p = putHexByte(p, password >> 8);
  putHexByte(p, password);
  sealWithIndex(frame, devcmd::kPA);
}

void CDeviceProtocol::BuildSRValueFrame(std::uint8_t* frame, char letter) const noexcept {
  *writeHeader(frame, "SR") = static_cast<std::uint8_t>(letter);
  sealWithIndex(frame, devcmd::kSRU);
}

void CDeviceProtocol::BuildSWFrame(std::uint8_t* frame,
                                   const std::array<int, 6>& values) const noexcept {
  std::uint8_t* p = writeHeader(frame, "SW");
  for (int value : values) {
    p = putHex(p, value);
  }
  sealWithIndex(frame, devcmd::kSW);
}

void CDeviceProtocol::BuildSWFlagFrame(std::uint8_t* frame,
                                       const std::array<int, 5>& values) const noexcept {
  std::uint8_t* p = putHex(writeHeader(frame, "SW"), values[0]);
  *p++ = '1';
  for (std::size_t i = 1; i < values.size(); ++i) {
    p = putHex(p, values[i]);
  }
  sealWithIndex(frame, devcmd::kSW);
}

void CDeviceProtocol::BuildSWValueFrame(std::uint8_t* frame, char letter,
                                        const std::array<int, 6>& values) const noexcept {
  std::uint8_t* p = writeHeader(frame, "SW");
  *p++ = static_cast<std::uint8_t>(letter);
  for (int value : values) {
    p = putHexByte(p, value);
  }
  sealWithIndex(frame, devcmd::kSWValue);
}

void CDeviceProtocol::BuildSWMFrame(std::uint8_t* frame,
                                    const std::array<int, 6>& values) const noexcept {
  std::uint8_t* p = writeHeader(frame, "SWM");
  for (std::size_t i = 0; i < 4; ++i) {
    p = putHex(p, values[i]);
  }
  const int scanTime = values[4];
  const bool accepted = scanTime >= kMinScanTime && scanTime <= kMaxScanTime;
  p = putDecimal(p, accepted ? scanTime : 0, 2);
  putHex(p, values[5]);
  sealWithIndex(frame, devcmd::kSWM);
}

void CDeviceProtocol::BuildSWNFrame(std::uint8_t* frame,
                                    const std::array<int, 16>& values) const noexcept {
  std::uint8_t* p = writeHeader(frame, "SWN");
  for (const SwnField& field : kSwnFields) {
    const int value = values[static_cast<std::size_t>(field.value - 1)];
    p = field.width == 1 ? putHex(p, value) : putDecimal(p, value, field.width);
  }
  sealWithIndex(frame, devcmd::kSWN);
}

void CDeviceProtocol::BuildSWRFrame(std::uint8_t* frame, int value1, int value2,
                                    int value3) const noexcept {
  std::uint8_t* p = putHex(writeHeader(frame, "SWR"), value1);
  putHex(putDecimal(p, value3, 2), value2);
  sealWithIndex(frame, devcmd::kSWR);
}

void CDeviceProtocol::BuildARFrame(std::uint8_t* frame, int value) const noexcept {
  putHex(writeHeader(frame, "AR"), value);
  sealWithIndex(frame, devcmd::kAR);
}

void CDeviceProtocol::BuildXWFrame(std::uint8_t* frame, int value1, int value2) const noexcept {
  putHex(putHex(writeHeader(frame, "XW"), value1), value2);
  sealWithIndex(frame, devcmd::kXW);
}

bool CDeviceProtocol::BuildWWFrame(std::uint8_t* frame, std::string_view user,
                                   std::string_view password) const noexcept {
  if (user.size() != kWebLoginFieldLength || password.size() != kWebLoginFieldLength) {
    return false;
  }
  putText(putText(writeHeader(frame, "WW"), user), password);
  sealWithIndex(frame, devcmd::kWW);
  return true;
}

void CDeviceProtocol::BuildORFrame(std::uint8_t* frame, int index, int number) const noexcept {
  std::uint8_t* p = writeHeader(frame, "OR");
  const auto* family = std::find_if(std::begin(kOrFamilies), std::end(kOrFamilies),
                                    [index](const OrFamily& f) { return f.index == index; });
  int sealIndex = index;
  if (family != std::end(kOrFamilies)) {
    *p = static_cast<std::uint8_t>(family->letter);
    sealIndex = family->sealIndex;
  }
  // Operand numbers fit one byte; keeping two digits keeps the frame's layout.
  putHexByte(p + 1, number);
  sealWithIndex(frame, sealIndex);
}

void CDeviceProtocol::BuildDRBFrame(std::uint8_t* frame, int block) const noexcept {
  putDecimal(writeHeader(frame, "DRB"), block, 3);
  sealWithIndex(frame, devcmd::kDRB);
}

void CDeviceProtocol::BuildPRFrame(std::uint8_t* frame, int kind, int number) const noexcept {
  std::uint8_t* p = writeHeader(frame, kind == kPRKindNQ ? "PRNQ0" : "PRAQ0");
  putText(putHex(p, number + 1), "01");
  sealWithIndex(frame, devcmd::kPR);
}

void CDeviceProtocol::BuildSDFrame(std::uint8_t* frame, char command) const noexcept {
  *writeHeader(frame, "SD") = static_cast<std::uint8_t>(command);
  sealWithIndex(frame, devcmd::kSDU);
}

void CDeviceProtocol::BuildSDAFrame(std::uint8_t* frame, char command) const noexcept {
  std::uint8_t* p = writeHeader(frame, "SDA");
  *p++ = static_cast<std::uint8_t>(command);
  putText(p, "00");
  sealWithIndex(frame, devcmd::kSDA);
}

void CDeviceProtocol::BuildSWFFrame(std::uint8_t* frame, int on) const noexcept {
  *writeHeader(frame, "SWF") = on == 1 ? '1' : '0';
  sealWithIndex(frame, devcmd::kSWF);
}

void CDeviceProtocol::BuildBWRFrame(std::uint8_t* frame, const ModuleClock& clock) const noexcept {
  std::uint8_t* p = writeHeader(frame, "BWR010");
  for (const ClockField& field : kClockFields) {
    const int value = clock.*field.member;
    p = field.width == 1 ? putHex(p, value) : putDecimal(p, value, field.width);
  }
  sealWithIndex(frame, devcmd::kBWR);
}

// --- reply decoding ----------------------------------------------------------------

int CDeviceProtocol::decodeClockReply(std::span<const std::uint8_t> reply, ModuleClock& clock,
                                      int& status) noexcept {
  if (reply.size() <= kClockReplyEtxPos || reply[kClockReplyEtxPos] != kEtx) {
    return 0;
  }
  status = reply[kClockReplyStatusPos] == '1' ? 0 : 1;
  std::size_t pos = kClockReplyFieldsPos;
  for (const ClockField& field : kClockFields) {
    const int value = decimalAt(reply, pos, field.width);
    if (value >= 0 && value <= field.max) {
      clock.*field.member = value;
    }
    pos += static_cast<std::size_t>(field.width);
  }
  return 1;
}

// --- reply classification ----------------------------------------------------------

bool CDeviceProtocol::checksumMatches(std::span<const std::uint8_t> reply, int length) noexcept {
  if (length < 3 || static_cast<std::size_t>(length) > reply.size()) {
    return false;
  }
  std::uint8_t expected[2];
  putHexByte(expected, frameSum(reply.data(), length - 3));
  return reply[static_cast<std::size_t>(length - 3)] == expected[0] &&
         reply[static_cast<std::size_t>(length - 2)] == expected[1];
}

bool CDeviceProtocol::isGoodReply(std::span<const std::uint8_t> reply, int length) noexcept {
  return reply.size() >= 2 && reply[0] != 0 && reply[1] == '#' && checksumMatches(reply, length);
}

bool CDeviceProtocol::isErrorReply(std::span<const std::uint8_t> reply) noexcept {
  return reply.size() > kErrorDigitPos && reply[0] == kStx && reply[1] == '%';
}

char CDeviceProtocol::errorDigit(std::span<const std::uint8_t> reply) noexcept {
  return isErrorReply(reply) ? static_cast<char>(reply[kErrorDigitPos]) : '\0';
}

// --- transaction -------------------------------------------------------------------

namespace {

/// Kind code of a ladder program; every other kind takes the FBD variant.
constexpr int kLadderKind = 0;
/// The FBD block map, whose "DR" reply no record rule applies to.
constexpr int kIndexBlockMap = 277;
/// FBD indexes and the request letters of their reply rules.
constexpr int kIndexFbdBRP = 211;
constexpr int kIndexFbdBRPLong = 288;
constexpr int kIndexFbdCounter = 275;
constexpr int kIndexFbdGateCounter = 276;
constexpr std::size_t kFbdCounterEtx = 18;
constexpr int kIndexFbdORP = 266;
/// An "ORP" reply ends somewhere within this many bytes.
constexpr int kOrpSearch = 128;
/// Pause before an FBD attempt whose index a rule switched (SetSwitchedIndexPause).
std::atomic<std::chrono::milliseconds::rep> g_switchedIndexPauseMs{50};
/// Positions of the data digits of ladder and FBD "DR" replies.
constexpr std::size_t kLadderDrData = 10;
constexpr std::size_t kFbdDrData = 11;
/// Position of the relay's ID digits in an "IR" reply.
constexpr std::size_t kStationIdPos = 7;
constexpr int kMaxStation = 99;
/// Message shown when the port stays busy beyond the wait limit.
constexpr const char* kPortBusyText = "failed";
/// String-table text of the question whether to adopt the relay's ID.
constexpr int kAdoptStationIdText = 61585;

std::atomic<std::chrono::milliseconds::rep> g_portWaitLimitMs{10000};

using PortHold = std::unique_lock<std::recursive_timed_mutex>;

/// Takes the port mutex within the wait limit; not owned when that failed.
/// The deadline is on the system clock: its timed lock is the plain timed lock
/// of the thread library, which thread checkers follow.
PortHold HoldPort(const CCommPort& port) {
  PortHold hold(port.portMutex(), std::defer_lock);
  (void)hold.try_lock_until(std::chrono::system_clock::now() + CDeviceProtocol::PortWaitLimit());
  return hold;
}

bool OnUiThread() noexcept { return !WorkerScope::IsActive(); }

bool StartsGood(std::span<const std::uint8_t> reply) noexcept {
  return ReplyRules::ByteAt(reply, 0) != 0 && ReplyRules::ByteAt(reply, 1) == '#';
}

/// The reply bytes the last send could have filled.
int ReadLimit(std::span<const std::uint8_t> reply, int index) noexcept {
  return std::min(static_cast<int>(reply.size()), replyLength(index));
}

bool ChecksumFits(std::span<const std::uint8_t> reply, int index) noexcept {
  return CDeviceProtocol::checksumMatches(reply, replyLength(index));
}

void ClearBusy(CProgramBase& link) noexcept {
  link.m_bWriteBusy = 0;
  link.m_bReadBusy = 0;
}

/// Closes the link program's port when it is linked.
void Unlink(CProgramBase& link) {
  if (link.m_bLinked != 0) {
    link.m_bLinked = 0;
    link.m_port.Close();
  }
}

/// Reports a lost link of a monitored program to the main frame, once per loss:
/// for a ladder program the program-wide flag, for an FBD program its own flag
/// marks the loss as reported.
void ReportLinkLost(CProgramBase& link) {
  bool first;
  if (link.m_nProgramKind == kLadderKind) {
    int expected = 0;
    first = g_bMonitorAbort.compare_exchange_strong(expected, 1);
    if (first) link.m_bMonitorAbort = 1;
  } else {
    first = link.m_bMonitorAbort.exchange(1) == 0;
  }
  if (first) GetDeviceUiHost().PostLinkLost();
}

/// The ends of a bad reply that allow no further attempt; none to go on.
std::optional<int> EndOfBadReply(std::span<const std::uint8_t> frame, const CProgramBase& link) {
  if (link.m_bMonitoring != 0 && ReplyRules::HasText(frame, 5, "BR")) {
    return CDeviceProtocol::kResultBlockSkipped;
  }
  if (ReplyRules::HasText(frame, 5, "PW")) {
    return CDeviceProtocol::kResultFailed;
  }
  return std::nullopt;
}

}  // namespace

void CDeviceProtocol::SetPortWaitLimit(std::chrono::milliseconds limit) noexcept {
  g_portWaitLimitMs = limit.count();
}

std::chrono::milliseconds CDeviceProtocol::PortWaitLimit() noexcept {
  return std::chrono::milliseconds(g_portWaitLimitMs.load());
}

void SetSwitchedIndexPause(std::chrono::milliseconds pause) noexcept { g_switchedIndexPauseMs = pause.count(); }

std::chrono::milliseconds SwitchedIndexPause() noexcept {
  return std::chrono::milliseconds(g_switchedIndexPauseMs.load());
}

int CDeviceProtocol::Transact(std::span<const std::uint8_t> frame, int index,
                              std::span<std::uint8_t> reply) {
  return TransactAt(frame, index, reply, 0);
}

int CDeviceProtocol::TransactAt(std::span<const std::uint8_t> frame, int index,
                                std::span<std::uint8_t> reply, int depth) {
  CProgramBase* link = g_pLinkProgram.load();
  // A request the buffers cannot hold is refused before anything is sent; the
  // link is not to blame.
  if (link == nullptr || requestLength(index) <= 0 || replyLength(index) < 2 ||
      frame.size() < static_cast<std::size_t>(requestLength(index)) ||
      reply.size() < static_cast<std::size_t>(replyLength(index))) {
    return kResultFailed;
  }
  // The link program itself already holds the port; copying onto itself would
  // only race with the other thread that uses the same program.
  if (static_cast<CDeviceProtocol*>(link) != this) {
    m_port = link->m_port;
  }
  const Outcome outcome = link->m_nProgramKind == kLadderKind
                              ? TransactLadder(frame, index, reply, depth, *link)
                              : TransactFbd(frame, index, reply, depth, *link);
  const bool refused = m_bErrorReplyKeepsLink && isErrorReply(reply);
  if (outcome.result == kResultFailed && !outcome.keepLink && !refused && link->m_bLinked != 0) {
    if (link->m_port.Close() == CSerial::kOk) {
      link->m_bLinked = 0;
    }
    if (link->m_bMonitoring != 0) {
      ReportLinkLost(*link);
    }
  }
  return outcome.result;
}

bool CDeviceProtocol::SendAttempt(std::span<const std::uint8_t> frame, int index,
                                  std::span<std::uint8_t> reply) {
  const int requestLen = requestLength(index);
  const int replyLen = replyLength(index);
  if (requestLen <= 0 || replyLen < 2 || static_cast<std::size_t>(requestLen) > frame.size() ||
      static_cast<std::size_t>(replyLen) > reply.size()) {
    return false;
  }
  reply[0] = 0;
  reply[1] = 0;
  return m_port.CommandSend(frame.data(), static_cast<std::size_t>(requestLen), reply.data(),
                            static_cast<std::size_t>(replyLen)) == CSerial::kOk;
}

CDeviceProtocol::Outcome CDeviceProtocol::TransactLadder(std::span<const std::uint8_t> frame,
                                                         int index, std::span<std::uint8_t> reply,
                                                         int depth, CProgramBase& link) {
  const bool ui = OnUiThread();
  if (ui) {
    reloadDeviceErrorTexts();
  }
  PortHold hold = HoldPort(m_port);
  if (!hold.owns_lock()) {
    if (ui) GetDeviceUiHost().ShowMessage(kPortBusyText);
    return {};
  }
  int current = index;
  for (int attempt = 1; attempt <= kAttempts; ++attempt) {
    if (!SendAttempt(frame, current, reply)) {
      return {};
    }
    if (StartsGood(reply)) {
      if (const int fr = ReplyRules::LadderFrIndex(reply); fr != ReplyRules::kKeep) {
        current = fr;
      }
      if (ReplyRules::HasText(reply, 5, "DR")) {
        if (ReplyRules::IsEmptyDataReply(reply, kLadderDrData, ReadLimit(reply, current))) {
          return {kResultEmptyData};
        }
        if (const int dr = ReplyRules::LadderDrIndex(reply);
            dr != ReplyRules::kKeep && !ReplyRules::HasEmptyData(reply, kLadderDrData)) {
          current = dr;
        }
      }
      const int block = link.m_bMonitoring != 0 && depth == 0
                            ? ReplyRules::LadderBlockIndex(frame, reply)
                            : ReplyRules::kKeep;
      if (block != ReplyRules::kKeep) {
        // The reply has the other layout: ask again with its length. The mutex
        // is recursive, so the repeat runs inside this hold.
        if (block != current) {
          m_port.clear();
          (void)TransactAt(frame, block, reply, depth + 1);
        }
        return {ChecksumFits(reply, block) ? kResultGood : kResultBlockSkipped};
      }
      if (ChecksumFits(reply, current)) {
        return {kResultGood};
      }
    }
    if (const std::optional<int> end = EndOfBadReply(frame, link)) {
      return {*end};
    }
  }
  ClearBusy(link);
  if (isErrorReply(reply)) return {};
  hold.unlock();
  Unlink(link);
  if (link.m_bMonitoring != 0) {
    ReportLinkLost(link);
  }
  return {};
}

CDeviceProtocol::Outcome CDeviceProtocol::TransactFbd(std::span<const std::uint8_t> frame,
                                                      int index, std::span<std::uint8_t> reply,
                                                      int depth, CProgramBase& link) {
  const bool ui = OnUiThread();
  if (ui) {
    reloadDeviceErrorTexts();
  }
  PortHold hold = HoldPort(m_port);
  if (!hold.owns_lock()) {
    return {};
  }
  int current = index;
  for (int attempt = 1; attempt <= kAttempts; ++attempt) {
    if (current != index) {
      std::this_thread::sleep_for(SwitchedIndexPause());
    }
    if (!SendAttempt(frame, current, reply)) {
      return {};
    }
    if (StartsGood(reply)) {
      if (ReplyRules::HasText(reply, 5, "DR") && current != kIndexBlockMap) {
        if (ReplyRules::IsEmptyDataReply(reply, kFbdDrData, ReadLimit(reply, current))) {
          return {kResultEmptyData};
        }
        if (const int dr = ReplyRules::FbdDrIndex(reply);
            dr != ReplyRules::kKeep && !ReplyRules::HasEmptyData(reply, kFbdDrData)) {
          current = dr;
        }
        if (ChecksumFits(reply, current)) {
          return {kResultGood};
        }
      } else if (link.m_bMonitoring != 0 && ReplyRules::HasText(frame, 5, "BRC")) {
        // The reply is checked over the length its own end shows.
        // An FBD counter's reply ends at 18 (the count) or 22 (with its gate time).
        const bool fbdCounter = current == kIndexFbdCounter || current == kIndexFbdGateCounter;
        const int length = !fbdCounter ? ReplyRules::FbdBlockIndex(reply)
                           : ReplyRules::ByteAt(reply, kFbdCounterEtx) == kEtx ? kIndexFbdCounter
                                                                              : kIndexFbdGateCounter;
        return {ChecksumFits(reply, length) ? kResultGood : kResultBlockSkipped};
      } else if (current == kIndexFbdORP && ReplyRules::HasText(frame, 5, "ORP")) {
        const int etx = ReplyRules::FirstEtx(reply, kOrpSearch);
        if (etx < kOrpSearch && checksumMatches(reply, etx + 1)) {
          return {kResultGood};
        }
      } else if (current == kIndexFbdBRP && ReplyRules::HasText(frame, 5, "BRP")) {
        // Either length is good; the monitor decodes these itself by the
        // position of their end.
        const auto last = static_cast<std::size_t>(replyLength(kIndexFbdBRP) - 1);
        if (ChecksumFits(reply, ReplyRules::ByteAt(reply, last) == kEtx ? kIndexFbdBRP : kIndexFbdBRPLong)) {
          return {kResultGood};
        }
      } else if (ChecksumFits(reply, current)) {
        return {kResultGood};
      }
    }
    if (const std::optional<int> end = EndOfBadReply(frame, link)) {
      return {*end};
    }
  }
  if (link.m_bMonitoring != 0) {
    ReportLinkLost(link);
    return {kResultFailed, true};
  }
  ClearBusy(link);
  if (isErrorReply(reply)) {
    if (ui) {
      if (const std::optional<std::string> text = deviceErrorText(errorDigit(reply))) {
        GetDeviceUiHost().ShowMessage(*text);
      }
    }
    return {};
  }
  return CheckStationAfterFailure(depth, link);
}

CDeviceProtocol::Outcome CDeviceProtocol::CheckStationAfterFailure(int depth, CProgramBase& link) {
  std::array<std::uint8_t, kReplyBufferSize> idReply{};
  // The "IR" exchange of a failed check does not check again.
  if (depth > 0 || ReadStationIdAt(idReply, depth + 1) == 0) {
    Unlink(link);
    return {};
  }
  const int id = (idReply[kStationIdPos] - '0') * 10 + (idReply[kStationIdPos + 1] - '0');
  // The relay answers, so the link stays; the command itself failed all the same.
  if (id == link.m_nStationNo) {
    return {kResultFailed, true};
  }
  if (id >= 0 && id <= kMaxStation && OnUiThread() &&
      GetDeviceUiHost().AskYesNo(LoadString(kAdoptStationIdText))) {
    link.m_nStationNo = id;
    return {kResultFailed, true};
  }
  Unlink(link);
  return {};
}

int CDeviceProtocol::ReadStationId(std::span<std::uint8_t> reply) {
  return ReadStationIdAt(reply, 0);
}

int CDeviceProtocol::ReadStationIdAt(std::span<std::uint8_t> reply, int depth) {
  std::fill(reply.begin(), reply.end(), std::uint8_t{0});
  std::array<std::uint8_t, 16> frame{};
  BuildIRFrame(frame.data());
  return TransactAt(frame, devcmd::kIR, reply, depth) != kResultFailed ? 1 : 0;
}

int CDeviceProtocol::ReadClock() {
  std::array<std::uint8_t, 16> frame{};
  BuildBRRFrame(frame.data());
  std::array<std::uint8_t, kReplyBufferSize> reply{};
  if (Transact(frame, devcmd::kBRR, reply) == kResultFailed) {
    return 0;
  }
  return decodeClockReply(reply, g_ModuleClock, g_bClockStatus);
}

int CDeviceProtocol::WriteClock() {
  std::array<std::uint8_t, 32> frame{};
  BuildBWRFrame(frame.data(), g_ModuleClock);
  std::array<std::uint8_t, kReplyBufferSize> reply{};
  return Transact(frame, devcmd::kBWR, reply);
}

}  // namespace qm
