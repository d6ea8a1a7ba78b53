/*
 * Each request here is one exchange for one program: a zero-filled frame is built, sent through
 * the protocol object, and the reply kept for reading by position. Send lets a protocol builder
 * fill the frame, SendText lays it out itself, and both finish in Exchange. There is a single
 * reply buffer and a single result, so a caller reads what it needs before the next exchange,
 * including those OpenPassword makes.
 */
#include <core/device/LadderFrameLink.h>

#include <core/device/DeviceCommandHost.h>
#include <core/device/DeviceCommandIndex.h>

#include <core/device/CommandTable.h>
#include <core/model/CProgramBase.h>
#include <core/model/Digits.h>
#include <core/platform/StringTable.h>
#include <core/platform/TimerHost.h>

#include <algorithm>
#include <vector>

namespace qm {

namespace {

constexpr std::size_t kPaRefused = 7;
constexpr int kMsgWrongPassword = 61593;

}  // namespace

bool WaitForReadEnd(const CProgramBase& program, TimerHost& timers, int timerId, int periodMs) {
  if (program.m_bReadBusy == 0) return false;
  timers.StartTimer(timerId, periodMs);
  return true;
}

int LadderFrameLink::Exchange(CProgramBase& program, std::span<const std::uint8_t> frame, int index) {
  g_pLinkProgram = &program;
  // Cleared first so that a short or failed reply reads as zeros and not as bytes of the previous
  // one.
  m_reply.fill(0);
  m_nResult = m_protocol.Transact(frame, index, m_reply);
  return m_nResult;
}

bool LadderFrameLink::Send(CProgramBase& program, int index, const Builder& build) {
  // The builder gets a bare pointer without a length, so index and builder must belong together;
  // at least 16 bytes are there even for a smaller table length.
  std::vector<std::uint8_t> frame(static_cast<std::size_t>(std::max(requestLength(index), 16)), 0);
  build(m_protocol, frame.data());
  return Exchange(program, frame, index) == CDeviceProtocol::kResultGood;
}

bool LadderFrameLink::SendText(CProgramBase& program, int index, std::string_view text) {
  const int length = requestLength(index);
  // Five header bytes and at least three after the text must fit: a length of 16 takes up to 8
  // characters. A refusal here sends nothing and leaves the earlier reply and result in place.
  if (length < 8 || text.size() + 8 > static_cast<std::size_t>(length)) return false;
  std::vector<std::uint8_t> frame(static_cast<std::size_t>(length), 0);
  const int station = std::clamp(m_protocol.m_nStation, 0, 99);
  frame[0] = kStx;
  frame[1] = '?';
  frame[2] = static_cast<std::uint8_t>(CDeviceProtocol::HexDigitChar(station / 10));
  frame[3] = static_cast<std::uint8_t>(CDeviceProtocol::HexDigitChar(station % 10));
  frame[4] = static_cast<std::uint8_t>(g_strFrameTag.empty() ? '1' : g_strFrameTag.front());
  std::copy(text.begin(), text.end(), frame.begin() + 5);
  CDeviceProtocol::SealFrame(frame.data(), length);
  return Exchange(program, frame, index) == CDeviceProtocol::kResultGood;
}

int LadderFrameLink::HexPair(std::size_t k) const noexcept {
  return HexDigitOrZero(static_cast<unsigned char>(At(k))) * 16 + HexDigitOrZero(static_cast<unsigned char>(At(k + 1)));
}

bool LadderFrameLink::OpenPassword(CProgramBase& program, bool writeMode, TypedPassword use) {
  const auto send = [this, &program](int password, bool& refused) {
    // False means the exchange itself failed; a refused password is a good exchange with the
    // refusal reported through the reference.
    if (!Send(program, devcmd::kPA,
              [password](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildPAFrame(f, password); })) {
      return false;
    }
    refused = At(kPaRefused) == '1';
    return true;
  };
  return m_passwordGate.Open(
      program, writeMode, use, send, [this, writeMode] { return m_host.EnterPassword(writeMode); },
      [this] { m_host.ShowMessage(LoadString(kMsgWrongPassword)); });
}

}  // namespace qm
