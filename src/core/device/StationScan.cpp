/*
 * Run sets the scan's own reply time-out on the port, then alternates Probe and Wait until a
 * station answers, an error reply comes, the job is cancelled or the range ends. Probe builds its
 * frame with BuildStationQuery and sends it through a fresh protocol object. The outcome of the
 * loop decides whether the default station gets its extra probe, and the port's saved time-out is
 * put back last.
 */
#include "StationScan.h"

#include "DeviceCommandIndex.h"
#include "DeviceJob.h"

#include <core/device/CDeviceProtocol.h>
#include <core/model/CProgramBase.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <thread>

namespace qm {

namespace {
constexpr int kQueryLength = 10;
constexpr int kMaxStation = 99;
}  // namespace

// The ends are ordered before they are clamped, so 120 and 5 give the range 5..99 and the range is
// never empty.
StationScan::StationScan(CProgramBase& program, int first, int last, ScanTiming timing)
    : m_program(program),
      m_nFirst(std::clamp(std::min(first, last), 0, kMaxStation)),
      m_nLast(std::clamp(std::max(first, last), 0, kMaxStation)),
      m_timing(timing) {}

// The buffer must hold at least 10 bytes. The clamp keeps both digits decimal: station 12 gives
// '1' and '2'.
void StationScan::BuildStationQuery(int station, std::uint8_t* frame) noexcept {
  const int s = std::clamp(station, 0, kMaxStation);
  frame[0] = kStx;
  frame[1] = '?';
  frame[2] = static_cast<std::uint8_t>(CDeviceProtocol::HexDigitChar(s / 10));
  frame[3] = static_cast<std::uint8_t>(CDeviceProtocol::HexDigitChar(s % 10));
  frame[4] = static_cast<std::uint8_t>(g_strFrameTag.empty() ? '1' : g_strFrameTag[0]);
  frame[5] = 'M';
  frame[6] = 'R';
  CDeviceProtocol::SealFrame(frame, kQueryLength);
}

bool StationScan::Wait(DeviceJob* job, int ms) {
  if (job != nullptr) return job->Sleep(std::chrono::milliseconds(ms));
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  return true;
}

bool StationScan::Probe(int station, bool& errorReply) {
  std::array<std::uint8_t, 16> frame{};
  BuildStationQuery(station, frame.data());
  std::array<std::uint8_t, CDeviceProtocol::kReplyBufferSize> reply{};
  CDeviceProtocol protocol;
  protocol.m_nStation = station;
  g_pLinkProgram = &m_program;
  const bool answered = protocol.Transact(frame, devcmd::kMR, reply) != CDeviceProtocol::kResultFailed;
  // The reply is examined only after a failed transaction, so an answer and an error reply never
  // come together.
  errorReply = !answered && CDeviceProtocol::isErrorReply(reply);
  return answered;
}

int StationScan::Run(DeviceJob* job) {
  m_bFound = 0;
  m_nFoundStation = 0;
  const unsigned savedTimeout = m_program.m_port.replyTimeout();
  m_program.m_port.setReplyTimeout(static_cast<unsigned>(m_timing.nReplyTimeoutMs));
  m_outcome = Outcome::kExhausted;
  bool go = Wait(job, m_timing.nFirstDelayMs);
  for (int station = m_nFirst; go && station <= m_nLast; ++station) {
    if (job != nullptr) job->SetProgress(station - m_nFirst, m_nLast - m_nFirst);
    bool errorReply = false;
    if (Probe(station, errorReply)) {
      m_bFound = 1;
      m_nFoundStation = station;
      m_outcome = Outcome::kFound;
      break;
    }
    if (errorReply) {
      m_outcome = Outcome::kErrorReply;
      break;
    }
    // No gap follows the last station, and go stays true there, so an exhausted range is not taken
    // for a cancel.
    go = station == m_nLast || Wait(job, m_timing.nProbeGapMs);
  }
  // A cancel replaces an error reply as the outcome, but not a station already found.
  if (!go || (job != nullptr && job->IsCancelled() && m_bFound == 0)) {
    m_outcome = Outcome::kCancelled;
  } else if (m_outcome == Outcome::kExhausted &&
             (kDefaultStation < m_nFirst || kDefaultStation > m_nLast)) {
    // An error reply to this extra probe is dropped and the outcome stays kExhausted.
    bool errorReply = false;
    if (Probe(kDefaultStation, errorReply)) {
      m_bFound = 1;
      m_nFoundStation = kDefaultStation;
      m_outcome = Outcome::kFound;
    }
  }
  m_program.m_port.setReplyTimeout(savedTimeout);
  return m_bFound;
}

}  // namespace qm
