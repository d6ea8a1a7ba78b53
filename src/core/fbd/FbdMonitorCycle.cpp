/*
 * Polls a running relay for the monitor and publishes what one cycle read as a whole. PrepareCycle
 * turns the program into a plan of the reads it needs and hands it over under a mutex; PollMonitor
 * takes a copy of that plan, so the cycle itself never touches the program. Each request passes
 * through Exchange, which leaves its answer in the one shared reply buffer, so a reply must be
 * decoded before the next request goes out. Decoded values gather in a work record that is reset
 * at the start of a cycle and published from there.
 */
#include "FbdMonitorCycle.h"

#include <core/device/CDeviceProtocol.h>
#include <core/device/CommandTable.h>
#include <core/device/DeviceCommandIndex.h>
#include <core/device/ImageLink.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CModelType.h>
#include <core/model/CTimer.h>
#include <core/model/Digits.h>
#include <core/platform/AppGlobals.h>

#include <algorithm>
#include <cstdlib>

namespace qm {
namespace {

using MonitorCycleFType = FbdLiveValues;

// An index fixes the length of the request frame and goes to the link with it, so each one belongs
// to the request text it is used with below.
constexpr int kIndexOutputs = 267;
constexpr int kIndexPwm = 211;
constexpr int kIndexAnalog = 191;
constexpr int kIndexBlockValue = 274;
constexpr int kIndexCounter = 275;
constexpr int kIndexGateCounter = 276;
constexpr int kIndexTable4 = 272;
constexpr int kIndexTable15 = 273;
constexpr int kIndexResult = 271;
constexpr int kGateCounterMode = 7;
constexpr int kTwoTimerMode = 6;
// Place in the MR reply of the run state; '0' there means the relay is stopped.
constexpr std::size_t kMrRun = 7;
// Highest number covered by the first of the two table requests; it has to agree with the first
// and count columns of the groups in PollBlockCurrentValues.
constexpr int kLowGroupLast = 15;

// Keeps the low eight bits only: 26 gives "1A", 256 gives "00".
std::string Hex2(int value) {
  char text[2];
  FbdMonitorCycle::FormatHexField(value, text, 2);
  return std::string(text, 2);
}

bool Good(int result) { return result == CDeviceProtocol::kResultGood; }

/// The version number at the start of a version text ("0.3" -> 300 thousandths).
long VersionThousandthsOf(const std::string& text) {
  // atof stops at the first character that is not part of a number, and a text without a leading
  // number counts as version 0. Adding 0.5 rounds, so a product just under 300 does not become
  // 299.
  const double v = std::atof(text.c_str());
  return static_cast<long>(v * 1000.0 + 0.5);
}

}  // namespace

FbdMonitorCycle::FbdMonitorCycle(ImageLink& link) : m_link(link) {}

// Writes exactly `width` digits, padded with zeros and without a terminator, so the buffer needs
// no more room than that. Digits that do not fit are lost from the left.
void FbdMonitorCycle::FormatHexField(int value, char* out, int width) {
  if (out == nullptr || width <= 0) return;
  // Unsigned, so that the shift brings in zeros; -1 in two digits becomes "FF".
  auto v = static_cast<unsigned>(value);
  for (int i = width - 1; i >= 0; --i) {
    out[i] = "0123456789ABCDEF"[v & 0xFu];
    v >>= 4;
  }
}

// Reads at most `count` places as a decimal number and stops early at the first other character or
// the end of the data. "-0125" gives -125; a field without digits gives 0, which a caller cannot
// tell from a real zero.
int FbdMonitorCycle::NumberAt(std::span<const std::uint8_t> r, std::size_t pos, std::size_t count) {
  int sign = 1;
  long long v = 0;
  for (std::size_t i = pos; i < pos + count && i < r.size(); ++i) {
    const std::uint8_t c = r[i];
    if (i == pos && (c == '-' || c == '+')) {
      sign = c == '-' ? -1 : 1;
      // The sign uses up one of the `count` places and is accepted only in the first.
      continue;
    }
    if (c < '0' || c > '9') break;
    v = v * 10 + (c - '0');
  }
  return static_cast<int>(sign * v);
}

// Each hex digit holds four places, lowest bit first: a first digit of '5' sets places 1 and 3,
// and the second digit starts at place 5.
void FbdMonitorCycle::DecodeBlockOutputs(std::span<const std::uint8_t> r, std::bitset<MonitorCycleFType::kPlaces + 1>& out) {
  out.reset();
  int place = 1;
  // Places 7 to 71 are 65 digits, just enough for the 260 block places.
  for (std::size_t k = 7; k <= 71 && k < r.size() && place <= MonitorCycleFType::kPlaces; ++k) {
    const std::uint8_t c = r[k];
    int d = -1;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    if (d < 0) continue;  // later characters move down by four places
    for (int bit = 0; bit < 4 && place <= MonitorCycleFType::kPlaces; ++bit, ++place) {
      if ((d >> bit) & 1) out.set(static_cast<std::size_t>(place));
    }
  }
}

// The caller passes the whole reply buffer, so the position of the end mark tells the two forms
// apart, not the size. They also differ in order: the longer one has a five-digit width before the
// period, the shorter one the period before a four-digit width.
MonitorCycleFType::Pwm FbdMonitorCycle::DecodePwm(std::span<const std::uint8_t> r) {
  MonitorCycleFType::Pwm pwm;
  if (r.size() < 22) return pwm;
  pwm.valid = true;
  // Stages are sent from 1 and kept from 0: '3' gives 2, while '0' and '1' both give 0.
  pwm.stage = r[10] == '0' ? 0 : r[10] - '1';
  pwm.stage = std::clamp(pwm.stage, 0, 7);
  // The 23-byte form ends one byte later.
  if (r.size() > 22 && r[22] == kEtx && r[21] != kEtx) {
    pwm.width = NumberAt(r, 11, 5);
    pwm.period = NumberAt(r, 16, 4);
  } else {
    pwm.period = NumberAt(r, 11, 4);
    pwm.width = NumberAt(r, 15, 4);
  }
  return pwm;
}

void FbdMonitorCycle::PrepareCycle(const CFBDProgram& program) {
  Plan plan;
  plan.station = program.FrameStation();
  plan.qm3 = program.IsQM3Family();
  if (const CModelType* m = program.m_pCurrentModelType.get()) {
    plan.links = m->m_nL > 0;
    plan.lg = m->m_nLg > 0;
    plan.mv = m->m_nMv > 0;
    plan.shift = m->m_nShift > 0;
    plan.jk = m->m_nJ > 0 || m->m_nK > 0;
    plan.pwm = m->m_nPwm > 0;
  }
  // Both conditions must hold to leave out the NQ table; other editions read it whatever their
  // version.
  plan.readNq = !(g_strEdition == "BRAVEN" && VersionThousandthsOf(program.m_strModuleVersion) < 300);
  for (const auto& block : program.m_Blocks.m_aItems) {
    const int type = block->m_nType;
    const int number = CFBDProgram::PoolNumberOf(*block);
    // A type that ends in `continue` is read as part of a table, so one flag serves all its
    // blocks. Those that break get a query of their own.
    switch (type) {
    case 37: plan.at = true; continue;
    case 38: plan.aq = true; continue;
    case 63: plan.nq = true; continue;
    case 52: (number <= kLowGroupLast ? plan.pidLow : plan.pidHigh) = true; continue;
    case 54: (number <= kLowGroupLast ? plan.arLow : plan.arHigh) = true; continue;
    case 20: case 21: case 59: case 50: case 51: case 53: case 66: case 39: break;
    default: continue;
    }
    BlockQuery q{block->m_strName, type, CFBDProgram::RuleMode(block.get()), number, 0};
    // The cast relies on type 20 being a CTimer; other types keep 0 as second number.
    if (type == 20) q.number2 = static_cast<const CTimer&>(*block).m_nTimerNo2;
    if (type == 59 || type == 54) q.mode = 0;
    plan.blocks.push_back(std::move(q));
  }
  // The plan is built before locking, so a starting cycle waits only for the move.
  std::lock_guard lock(m_planMutex);
  m_next = std::move(plan);
}

int FbdMonitorCycle::Exchange(std::string_view text, int index) {
  const int n = requestLength(index);
  if (n <= 0) return CDeviceProtocol::kResultFailed;
  std::vector<std::uint8_t> frame(static_cast<std::size_t>(n), '0');
  // Wraps the station into the two digits of the frame: 123 becomes 23, -1 becomes 99.
  const int station = ((m_plan.station % 100) + 100) % 100;
  frame[0] = kStx;
  frame[1] = '?';
  frame[2] = static_cast<std::uint8_t>('0' + station / 10);
  frame[3] = static_cast<std::uint8_t>('0' + station % 10);
  frame[4] = static_cast<std::uint8_t>(g_strFrameTag.empty() ? '1' : g_strFrameTag[0]);
  // The last three bytes stay out of the text's reach for SealFrame; a longer text is cut. Places
  // the text does not fill keep their '0'.
  for (std::size_t i = 0; i < text.size() && 5 + i + 3 < frame.size(); ++i) {
    frame[5 + i] = static_cast<std::uint8_t>(text[i]);
  }
  CDeviceProtocol::SealFrame(frame.data(), n);
  // Clears the previous answer, since the decoders look for an end mark at fixed places and could
  // otherwise find an old one.
  m_reply.fill(0);
  return m_link.Exchange(frame, index, m_reply);
}

// Stores the reply undecoded, header included; FamilyState picks the operand out later and uses
// the length kept here as its limit.
bool FbdMonitorCycle::ReadFamily(MonitorCycleFType::Family family, char letter, int index) {
  const std::string text = std::string("CR") + letter + "FF";
  if (!Good(Exchange(text, index))) return false;
  const auto f = static_cast<std::size_t>(family);
  std::copy_n(m_reply.begin(), MonitorCycleFType::kSlotSize, reinterpret_cast<std::uint8_t*>(m_work.families[f].data()));
  m_work.familyLength[f] = replyLength(index);
  return true;
}

int FbdMonitorCycle::PollMonitor() {
  {
    std::lock_guard lock(m_planMutex);
    m_plan = m_next;
  }
  // The count has to be saved before the reset below wipes it with everything else.
  const std::uint64_t cycle = m_work.cycle + 1;
  m_work = FbdLiveValues{};
  m_work.cycle = cycle;
  const auto publish = [this](int result) {
    m_published.Publish(m_work);
    return result;
  };
  // A failed status request or a stopped relay ends the cycle without publishing, so the record
  // published before stays the newest. Failures further down publish what was read up to then.
  if (!Good(Exchange("MR", devcmd::kMR))) return 0;
  if (m_reply[kMrRun] == '0') {
    m_bStopped = true;
    return 0;
  }
  if (!Good(Exchange("CRBFF", kIndexOutputs))) return publish(0);
  DecodeBlockOutputs(m_reply, m_work.outputs);
  m_work.outputsValid = true;
  const int wide = m_plan.qm3 ? 301 : 268;
  struct Read {
    MonitorCycleFType::Family family;
    char letter;
    int index;
    bool wanted;
  };
  const Read reads[] = {{MonitorCycleFType::kI, 'I', 197, true},          {MonitorCycleFType::kQ, 'Q', 196, true},
                        {MonitorCycleFType::kM, 'M', wide, true},         {MonitorCycleFType::kN, 'N', wide, true},
                        {MonitorCycleFType::kH, 'H', 269, true},          {MonitorCycleFType::kX, 'X', 197, true},
                        {MonitorCycleFType::kZ, 'Z', 219, true},          {MonitorCycleFType::kY, 'Y', 197, true},
                        {MonitorCycleFType::kL, 'L', 196, m_plan.links},  {MonitorCycleFType::kLG, 'O', 303, m_plan.lg},
                        {MonitorCycleFType::kMV, 'E', 303, m_plan.mv},    {MonitorCycleFType::kS, 'S', 194, m_plan.shift},
                        {MonitorCycleFType::kJ, 'J', 294, m_plan.jk},     {MonitorCycleFType::kK, 'K', 294, m_plan.jk},
                        {MonitorCycleFType::kP, 'P', 270, m_plan.pwm}};
  for (const Read& r : reads) {
    if (r.wanted && !ReadFamily(r.family, r.letter, r.index)) return publish(0);
  }
  if (m_plan.pwm) {
    for (int channel = 0; channel < 2; ++channel) {
      if (!Good(Exchange(channel == 0 ? "BRP01" : "BRP02", kIndexPwm))) return publish(0);
      m_work.pwm[static_cast<std::size_t>(channel)] = DecodePwm(m_reply);
    }
  }
  PollBlockCurrentValues();
  PollBlockParameters();
  m_work.complete = true;
  return publish(1);
}

// Hands back the exchange's own result so that the caller can tell a failure from an unexpected
// reply. Values are stored only after every read of the block succeeded.
int FbdMonitorCycle::PassOne(const BlockQuery& q) {
  MonitorCycleFType::Block values;
  int result = CDeviceProtocol::kResultGood;
  switch (q.type) {
  case 20:
    result = Exchange("BRT" + Hex2(q.number), kIndexBlockValue);
    if (!Good(result)) return result;
    values.current = NumberAt(m_reply, 11, 4);
    if (q.mode == kTwoTimerMode) {
      // Both values or neither: a failed second read keeps the previous pair.
      result = Exchange("BRT" + Hex2(q.number2), kIndexBlockValue);
      if (!Good(result)) return result;
      values.current2 = NumberAt(m_reply, 11, 4);
    }
    break;
  case 21: {
    const bool gate = q.mode == kGateCounterMode;
    result = Exchange("BRC" + Hex2(q.number), gate ? kIndexGateCounter : kIndexCounter);
    if (!Good(result)) return result;
    // Sent in hundredths: "0250" is 2.5.
    if (gate) values.gate = NumberAt(m_reply, 10, 4) / 100.0;
    // An end mark at 18 means the six-digit count starts at 10; otherwise four other places come
    // first and it starts at 14.
    values.current = m_reply[18] == kEtx ? NumberAt(m_reply, 10, 6) : NumberAt(m_reply, 14, 6);
    break;
  }
  case 59:
    result = Exchange("BRF" + Hex2(q.number), kIndexBlockValue);
    if (!Good(result)) return result;
    values.current = NumberAt(m_reply, 10, 5);
    break;
  default:
    return result;
  }
  values.valid = true;
  m_work.blocks[q.name] = values;
  return result;
}

// Entry i lies at 13 + 6i, so the third starts at 25. Values are indexed by operand number, which
// leaves element 0 unused.
bool FbdMonitorCycle::ReadTable(std::string_view text, int index, int first, int count, std::span<int> values) {
  if (!Good(Exchange(text, index))) return false;
  for (int i = 0; i < count; ++i) {
    const auto at = static_cast<std::size_t>(first + i);
    if (at < values.size()) values[at] = NumberAt(m_reply, 13 + 6 * static_cast<std::size_t>(i), 6);
  }
  return true;
}

// Reads the analog inputs, the timers, counters and filters, the tables and then the result
// blocks. A failed request ends the whole sequence, except that a block query gives up only on
// kResultFailed.
void FbdMonitorCycle::PollBlockCurrentValues() {
  if (!Good(Exchange("BRG01", kIndexAnalog))) return;
  for (std::size_t i = 0; i < m_work.analogIn.size(); ++i) {
    // Four digits per input in hundredths of a volt: "0525" is 5.25.
    m_work.analogIn[i] = static_cast<float>(NumberAt(m_reply, 7 + 4 * i, 4)) / 100.0f;
  }
  m_work.analogValid = true;
  for (const BlockQuery& q : m_plan.blocks) {
    // A reply of another length (11) passes on to the next block.
    if (PassOne(q) == CDeviceProtocol::kResultFailed) return;
  }
  struct Group {
    bool wanted;
    const char* text;
    int index;
    int first;
    int count;
    std::span<int> values;
    bool* valid;
  };
  // The request text ends in the first number and the count, both in hex: "100F" asks for 15
  // values from 16 on. Low and high groups fill separate parts of the same array.
  const Group groups[] = {
      {m_plan.at, "HRAT0104", kIndexTable4, 1, 4, m_work.at.values, &m_work.at.valid},
      {m_plan.aq, "HRAQ0104", kIndexTable4, 1, 4, m_work.aq.values, &m_work.aq.valid},
      {m_plan.pidLow, "HRPI010F", kIndexTable15, 1, 15, m_work.pid.values, &m_work.pid.valid},
      {m_plan.pidHigh, "HRPI100F", kIndexTable15, 16, 15, m_work.pid.values, &m_work.pid.valid},
      {m_plan.arLow, "HRAR010F", kIndexTable15, 1, 15, m_work.ar.values, &m_work.ar.valid},
      {m_plan.arHigh, "HRAR100F", kIndexTable15, 16, 15, m_work.ar.values, &m_work.ar.valid},
      {m_plan.nq && m_plan.readNq, "HRNQ010F", kIndexTable15, 1, 15, m_work.nq.values, &m_work.nq.valid},
  };
  for (const Group& g : groups) {
    if (!g.wanted) continue;
    if (!ReadTable(g.text, g.index, g.first, g.count, g.values)) return;
    *g.valid = true;
  }
  // Second pass over the same queries, for the types PassOne leaves without a request. Type 50
  // with number 26 asks "HRAS1A01".
  for (const BlockQuery& q : m_plan.blocks) {
    const char* family = q.type == 50 ? "AS" : q.type == 51 ? "MD" : q.type == 53 ? "MX" : q.type == 66 ? "CV"
                         : q.type == 39 ? "DR" : nullptr;
    if (family == nullptr) continue;
    if (!Good(Exchange(std::string("HR") + family + Hex2(q.number) + "01", kIndexResult))) return;
    MonitorCycleFType::Block values;
    values.valid = true;
    values.current = NumberAt(m_reply, 13, 6);
    m_work.blocks[q.name] = values;
  }
}

void FbdMonitorCycle::PollBlockParameters() {
  // The relay must still answer; the parameters are resolved from the applied values.
  m_work.parametersDue = Good(Exchange("MR", devcmd::kMR));
}

}  // namespace qm
