/*
 * Builds sealed request frames for one station and exchanges them, keeping the last reply and a
 * report of the run. BuildFrame only fills the caller's buffer; Send clears the old reply,
 * transacts and records the first failure.
 */
#include "SettingsExchange.h"

#include <core/device/CommandTable.h>
#include <core/model/CProgramBase.h>

#include <algorithm>

namespace qm {

std::string WriteReport::Text() const {
  return bOk ? std::string(kWriteOk) : "Write failed: " + strFailedStep + "!";
}

SettingsExchange::SettingsExchange(CProgramBase& program, int station) : m_program(program) {
  m_protocol.m_nStation = station;
}

SettingsExchange::SettingsExchange(CProgramBase& program)
    : SettingsExchange(program, program.FrameStation()) {}

void SettingsExchange::BuildFrame(Frame& frame, std::string_view lettersAndData, int index) const noexcept {
  frame.fill(0);
  const int length = std::min(requestLength(index), static_cast<int>(frame.size()));
  // Too short for header, data and tail: the frame stays all zero and unsealed.
  if (length < 8) return;
  const int station = m_protocol.m_nStation;
  frame[0] = kStx;
  frame[1] = '?';
  frame[2] = static_cast<std::uint8_t>(CDeviceProtocol::HexDigitChar(station / 10));
  frame[3] = static_cast<std::uint8_t>(CDeviceProtocol::HexDigitChar(station % 10));
  frame[4] = static_cast<std::uint8_t>(g_strFrameTag.empty() ? '1' : g_strFrameTag[0]);
  // Data starts at byte 5 and the last three bytes are kept free of it, so a 12-byte request takes
  // at most four characters, in bytes 5 to 8.
  const std::size_t room = static_cast<std::size_t>(length - 8);
  std::copy_n(lettersAndData.begin(), std::min(lettersAndData.size(), room), frame.begin() + 5);
  CDeviceProtocol::SealFrame(frame.data(), length);
}

bool SettingsExchange::Send(std::string_view step, std::span<const std::uint8_t> frame, int index) {
  m_reply.fill(0);
  g_pLinkProgram = &m_program;
  if (m_protocol.Transact(frame, index, m_reply) != CDeviceProtocol::kResultFailed) return true;
  // A later success does not set bOk again, and a later failure does not replace the step.
  if (m_report.bOk) {
    m_report.bOk = false;
    m_report.strFailedStep = std::string(step);
  }
  return false;
}

std::uint8_t SettingsExchange::ReplyByte(std::size_t pos) const noexcept {
  return pos < m_reply.size() ? m_reply[pos] : std::uint8_t{0};
}

}  // namespace qm
