/*
 * Polls the relay once per call: an MR exchange tells whether it runs, then one request per
 * operand family fills that family's reply buffer, with the families and request indexes chosen by
 * capacity, generation and model code. Only after the needed replies have arrived are the buffers
 * decoded into the operand states and handed to the live values, so a failed exchange publishes
 * nothing. The buffers outlast a cycle, and a family that is not read keeps its initial '0'
 * characters.
 */
#include "LadderMonitorCycle.h"

#include "LadLiveValues.h"

#include <core/device/CommandTable.h>
#include <core/device/DeviceCommandIndex.h>
#include <core/model/CLADProgram.h>

#include <algorithm>

namespace qm {

namespace {

// Command indexes of the cycle's reads.
constexpr int kIndexP2 = 46;
constexpr int kIndexWide31 = 47;
constexpr int kIndex8 = 48;
constexpr int kIndex12 = 49;
constexpr int kIndexPwmSetting = 63;
constexpr int kIndexZ = 71;
constexpr int kIndexS = 123;
constexpr int kIndexNarrow15 = 124;
constexpr int kIndexP1 = 125;
constexpr int kIndexMarkers63 = 126;
constexpr int kIndexMarkers127 = 289;
constexpr int kIndexJK = 294;

constexpr int kCodePwm = 0x04;
constexpr int kCodeIoLink = 0x20;
/// Position of the first operand's state in a state reply.
constexpr std::size_t kFirstState = 7;
constexpr std::size_t kMrRun = 7;

// Indexed by Family, so the order must match the enum: kI is 0 and takes 'I', kL is 17 and takes
// 'L'.
constexpr std::array<char, LadderMonitorCycle::kFamilies> kLetters = {'I', 'X', 'Y', 'Q', 'Z', 'M', 'N', 'J', 'K',
                                                                     'H', 'T', 'C', 'G', 'F', 'R', 'S', 'P', 'L'};

/// A five-letter request with the station, sealed with the index's length.
std::array<std::uint8_t, 16> Request(int station, const char (&letters)[6], int index) {
  std::array<std::uint8_t, 16> frame{};
  frame[0] = kStx;
  frame[1] = '?';
  // The station goes out as two decimal digits, so 25 becomes '2' and '5'; the constructor's clamp
  // to 0..99 keeps the quotient a single digit.
  frame[2] = static_cast<std::uint8_t>(CDeviceProtocol::HexDigitChar(station / 10));
  frame[3] = static_cast<std::uint8_t>(CDeviceProtocol::HexDigitChar(station % 10));
  frame[4] = static_cast<std::uint8_t>(g_strFrameTag.empty() ? '1' : g_strFrameTag.front());
  std::copy(letters, letters + 5, frame.begin() + 5);
  CDeviceProtocol::SealFrame(frame.data(), requestLength(index));
  return frame;
}

/// The first count states of a reply buffer into an array.
template <std::size_t N>
void TakeStates(const LadderMonitorCycle::Buffer& buffer, std::array<int, N>& states, std::size_t count) {
  // Stops at the shortest of the requested count, the array and the buffer; a '1' character
  // becomes the number 1.
  for (std::size_t i = 0; i < count && i < N && kFirstState + i < buffer.size(); ++i) {
    states[i] = buffer[kFirstState + i] - '0';
  }
}

}  // namespace

LadderMonitorCycle::LadderMonitorCycle(CLADProgram& program, LadLiveValues* live)
    : m_program(program),
      m_pLive(live),
      m_nStation(std::clamp(program.FrameStation(), 0, 99)),
      m_nModelCode(program.m_nModelCode),
      m_bQm3(program.IsQM3Family()),
      m_bStandard(program.IsStandardCapacity()),
      m_states(program.m_elemStates) {
  m_protocol.m_nStation = m_nStation;
  // The character '0' rather than a zero byte, because decoding subtracts '0': a family that is
  // never read then gives state 0 instead of -48.
  for (Buffer& b : m_buffers) b.fill('0');
}

int LadderMonitorCycle::Exchange(std::span<const std::uint8_t> frame, int index) {
  g_pLinkProgram = &m_program;
  // Cleared before each exchange, so that bytes of an earlier, longer reply cannot be taken for
  // part of the new one.
  m_reply.fill(0);
  return m_protocol.Transact(frame, index, m_reply);
}

bool LadderMonitorCycle::ReadFamily(Family family, int index) {
  char letters[6] = {'C', 'R', kLetters[static_cast<std::size_t>(family)], 'F', 'F', '\0'};
  // A failed exchange leaves the family's buffer with its previous reply.
  if (Exchange(Request(m_nStation, letters, index), index) != CDeviceProtocol::kResultGood) return false;
  const std::size_t length = std::min<std::size_t>(kBufferSize, static_cast<std::size_t>(replyLength(index)));
  Buffer& buffer = m_buffers[static_cast<std::size_t>(family)];
  std::copy_n(m_reply.begin(), length, buffer.begin());
  return true;
}

int LadderMonitorCycle::MonitorCycle() {
  std::array<std::uint8_t, 16> mr{};
  m_protocol.BuildMRFrame(mr.data());
  if (Exchange(mr, devcmd::kMR) != CDeviceProtocol::kResultGood) return 0;
  const bool running = m_reply[kMrRun] != '0';
  m_bRunning = running;
  if (!running) {
    m_bStopped = true;
    return 0;
  }
  const bool pwm = (m_nModelCode & kCodePwm) != 0;
  const bool wide = m_bStandard || m_bQm3;
  if (!ReadFamily(kI, kIndex12) || !ReadFamily(kQ, kIndex8)) return 0;
  if (wide) {
    const int markers = m_bStandard ? kIndexMarkers63 : kIndexMarkers127;
    if (!ReadFamily(kM, markers) || !ReadFamily(kN, markers)) return 0;
    // Wide without standard capacity can only be the QM3 family here, which reads J and K as well.
    if (!m_bStandard && (!ReadFamily(kJ, kIndexJK) || !ReadFamily(kK, kIndexJK))) return 0;
    for (const Family f : {kH, kT, kC, kG}) {
      if (!ReadFamily(f, kIndexWide31)) return 0;
    }
    if (m_bQm3 && !ReadFamily(kF, kIndexWide31)) return 0;
    if (!ReadFamily(kR, kIndexWide31) || !ReadFamily(kS, kIndexS)) return 0;
    if (pwm && !ReadFamily(kP, kIndexP2)) return 0;
  } else {
    for (const Family f : {kM, kH, kT, kC, kG, kR}) {
      if (!ReadFamily(f, kIndexNarrow15)) return 0;
    }
    if (pwm) {
      if (!ReadFamily(kP, kIndexP1)) return 0;
      // The PWM's selected setting; the block values carry it to the window.
      if (Exchange(Request(m_nStation, "BRP01", kIndexPwmSetting), kIndexPwmSetting) != CDeviceProtocol::kResultGood)
        return 0;
    }
  }
  if (!ReadFamily(kX, kIndex12) || !ReadFamily(kZ, kIndexZ) || !ReadFamily(kY, kIndex12)) return 0;
  if ((m_nModelCode & kCodeIoLink) != 0 && !ReadFamily(kL, kIndex8)) return 0;
  DecodeStates(wide);
  if (m_pLive != nullptr) m_pLive->SetOperandStates(m_states);
  return 1;
}

void LadderMonitorCycle::DecodeStates(bool wide) {
  ElementStates& s = m_states;
  const auto& b = m_buffers;
  // P has only its first state decoded, whichever of the two P request indexes filled the buffer.
  s.anP[0] = b[kP][kFirstState] - '0';
  TakeStates(b[kQ], s.anQ, 8);
  TakeStates(b[kL], s.anL, 8);
  TakeStates(b[kI], s.anI, 12);
  TakeStates(b[kX], s.anX, 12);
  TakeStates(b[kY], s.anY, 12);
  TakeStates(b[kZ], s.anZ, 4);
  // Must come before H is decoded below: anHCopy then holds the H states from before this cycle
  // next to the new ones.
  s.anHCopy = s.anH;
  const std::size_t blocks = wide ? 31 : 15;
  TakeStates(b[kT], s.anT, blocks);
  TakeStates(b[kC], s.anC, blocks);
  TakeStates(b[kR], s.anR, blocks);
  TakeStates(b[kG], s.anG, blocks);
  TakeStates(b[kH], s.anH, blocks);
  if (wide) {
    const std::size_t markers = m_bStandard ? 63 : 127;
    TakeStates(b[kM], s.anM, markers);
    TakeStates(b[kN], s.anN, markers);
    // F is requested only for QM3; on other wide relays the buffer's initial '0' characters decode
    // to 0.
    TakeStates(b[kF], s.anF, 31);
    if (m_bQm3) {
      TakeStates(b[kJ], s.anJ, 63);
      TakeStates(b[kK], s.anK, 63);
    }
  } else {
    TakeStates(b[kM], s.anM, 15);
    // Narrow relays are not asked for N, so its first 15 states are cleared here; otherwise the
    // values copied from the program at construction would remain.
    std::fill_n(s.anN.begin(), 15, 0);
  }
}

}  // namespace qm
