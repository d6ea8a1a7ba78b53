/*
 * Reads a linked relay's system and analog settings into the program and writes one confirmed
 * field back. The write frames carry several settings at once, so a confirm first reads the relay
 * again and takes from it digits the confirmed field does not cover. Both paths send the same
 * table of reads, but filling the screen skips a failed read while a confirm stops at it. Replies
 * are decoded by byte position.
 */
#include "PanelRelaySettings.h"

#include <core/device/DeviceCommandIndex.h>
#include <core/device/DeviceJob.h>
#include <core/device/DeviceReplies.h>
#include <core/device/SettingsExchange.h>
#include <core/model/AnalogSetting.h>
#include <core/model/CLADProgram.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <string>

namespace qm {

namespace {

constexpr int kAnalogChannels = 8;

// A position past the end gives byte 0, not the character '0'; the digit readers turn it into the
// value 0 and the sign test in StoreAnalogReply sees no '-'.
std::uint8_t At(std::span<const std::uint8_t> reply, std::size_t pos) noexcept {
  return pos < reply.size() ? reply[pos] : std::uint8_t{0};
}
/// A decimal reply digit; anything else reads 0, so no garbage reaches a setting.
int Digit(std::span<const std::uint8_t> reply, std::size_t pos) noexcept {
  const std::uint8_t b = At(reply, pos);
  return b >= '0' && b <= '9' ? b - '0' : 0;
}
// Only uppercase A to F count as hex letters; a lowercase one reads 0 like any other byte.
int HexDigit(std::span<const std::uint8_t> reply, std::size_t pos) noexcept {
  const std::uint8_t b = At(reply, pos);
  if (b >= '0' && b <= '9') return b - '0';
  if (b >= 'A' && b <= 'F') return b - 'A' + 10;
  return 0;
}
// The high digit comes first: "1F" gives 1 * 16 + 15 = 31.
int HexByte(std::span<const std::uint8_t> reply, std::size_t pos) noexcept {
  return HexDigit(reply, pos) * 16 + HexDigit(reply, pos + 1);
}

/// The reads of a confirm, in the entry's order, with their builders.
struct Read {
  const char* step;
  int index;
};
constexpr Read kReads[] = {{"IR", devcmd::kIR}, {"SR", devcmd::kSR}, {"SRM", devcmd::kSRM},
                           {"XR", devcmd::kXR}, {"SRU", devcmd::kSRU}};

bool SendRead(SettingsExchange& exchange, const Read& read) {
  SettingsExchange::Frame frame{};
  const CDeviceProtocol& protocol = exchange.Protocol();
  switch (read.index) {
    case devcmd::kIR: protocol.BuildIRFrame(frame.data()); break;
    case devcmd::kSR: protocol.BuildSRFrame(frame.data()); break;
    case devcmd::kSRM: protocol.BuildSRMFrame(frame.data()); break;
    case devcmd::kXR: protocol.BuildXRFrame(frame.data()); break;
    // Serves "SRU", the one entry of kReads without its own case; a read added to the table needs
    // a case here or it would send this frame.
    default: protocol.BuildSRValueFrame(frame.data(), 'U'); break;
  }
  return exchange.Send(read.step, frame, read.index);
}

}  // namespace

void PanelRelaySettings::StoreSystemReply(int index, std::span<const std::uint8_t> r, CLADProgram& p) {
  switch (index) {
    case devcmd::kIR: p.m_nStationNo = Digit(r, 7) * 10 + Digit(r, 8); break;
    case devcmd::kSR:
      p.m_nMKeepOff = Digit(r, 9);
      p.m_nRemoteIoMode = Digit(r, 10);
      p.m_nBacklight = Digit(r, 11);
      p.m_nCKeep = Digit(r, 12);
      break;
    case devcmd::kSRM: DeviceReplies::ApplyModuleSettings(r, p); break;
    case devcmd::kXR: {
      p.m_nIoCountIndex = Digit(r, 7);
      // One digit packs two flags: '2' gives alarm 0 and Z 1, '3' sets both. WriteSystemSetting
      // packs them the same way.
      const int flags = Digit(r, 8);
      p.m_nIoAlarmOff = flags % 2;
      p.m_nZSet = flags / 2 % 2;
      break;
    }
    case devcmd::kSRU: p.m_nKeepCode = HexByte(r, 14); break;
    default: break;
  }
}

std::optional<bool> PanelRelaySettings::ReadSystemSettings(SettingsExchange& exchange, CLADProgram& program) {
  std::optional<bool> layout;
  for (const Read& read : kReads) {
    // A failed read leaves its fields in the program as they were.
    if (!SendRead(exchange, read)) continue;
    StoreSystemReply(read.index, exchange.Reply(), program);
    if (read.index == devcmd::kSRM) layout = DeviceReplies::ContactLayout(exchange.Reply());
  }
  return layout;
}

namespace {

/// The five reads of a confirm into the relay's own values; false at the first failure.
bool ReadFresh(SettingsExchange& exchange, PanelRelaySettings::FreshValues& v) {
  for (const Read& read : kReads) {
    if (!SendRead(exchange, read)) return false;
    const std::span<const std::uint8_t> r = exchange.Reply();
    switch (read.index) {
      case devcmd::kSR: {
        // Hex digits as "SW" writes them: an LCD language of 10 is 'A'.
        const std::optional<std::array<int, 6>> settings = DeviceReplies::SwSettings(r);
        // A reply that does not decode counts as a failed read, even though the exchange itself
        // succeeded.
        if (!settings) return false;
        std::copy(settings->begin(), settings->end(), std::begin(v.s));
        break;
      }
      // The flags digit after the count is not kept, because a confirm sends both flags from the
      // program.
      case devcmd::kXR: v.x1 = Digit(r, 7); break;
      case devcmd::kSRM:
        for (std::size_t i = 0; i < 4; ++i) v.m[i] = Digit(r, 8 + i);
        // The scan time takes two digits, so '1', '0' gives 10 and the sign digit follows at 14.
        v.m[4] = Digit(r, 12) * 10 + Digit(r, 13);
        v.m[5] = Digit(r, 14);
        break;
      case devcmd::kSRU:
        v.u[0] = HexByte(r, 8);
        v.u[1] = HexByte(r, 10);
        // A single hex digit, which the "SWU" write multiplies by 16 to put it back in the high
        // half of its byte.
        v.u[2] = HexDigit(r, 12);
        break;
      default: break;
    }
  }
  return true;
}

}  // namespace

bool PanelRelaySettings::WriteSystemSetting(SettingsExchange& exchange, CLADProgram& p, int page, int cell) {
  FreshValues v;
  if (!ReadFresh(exchange, v)) return false;
  const CDeviceProtocol& protocol = exchange.Protocol();
  SettingsExchange::Frame frame{};
  // The second "SW" digit is the program kind: always ladder from this panel.
  auto sw = [&](int position, int value) {
    // Starts from the relay's digits and replaces one: with fresh digits 1, 0, 0, 0, 1, 0, sw(3,
    // 1) sends 1, 0, 0, 1, 1, 0.
    std::array<int, 6> digits = {v.s[0], 0, v.s[2], v.s[3], v.s[4], v.s[5]};
    digits[static_cast<std::size_t>(position)] = value;
    protocol.BuildSWFrame(frame.data(), digits);
    return exchange.Send("SW", frame, devcmd::kSW);
  };
  // The masks keep each flag to one bit, so the digit stays within 0..3.
  const int ioFlags = (p.m_nIoAlarmOff & 1) + 2 * (p.m_nZSet & 1);
  // Page and cell form one key, unique while cells stay below 100: page 2, cell 46 is 246.
  switch (page * 100 + cell) {
    case 113:
    case 114:
      protocol.BuildIWFrame(frame.data(), p.m_nStationNo);
      // The relay answers at the new number only once it took it.
      if (!exchange.Send("IW", frame, devcmd::kIW)) return false;
      exchange.SetStation(p.m_nStationNo);
      return true;
    case 130: return sw(3, p.m_nRemoteIoMode);
    case 146: return sw(4, p.m_nBacklight);
    case 162: return sw(2, p.m_nMKeepOff);
    case 214:
      protocol.BuildXWFrame(frame.data(), p.m_nIoCountIndex, ioFlags);
      return exchange.Send("XW", frame, devcmd::kXW);
    case 230:
    case 262:
      // The expansion count comes from the relay, so confirming a flag does not send a count
      // changed only in the program.
      protocol.BuildXWFrame(frame.data(), v.x1, ioFlags);
      return exchange.Send("XW", frame, devcmd::kXW);
    case 246: return sw(5, p.m_nCKeep);
    case 346:
      protocol.BuildSWValueFrame(frame.data(), 'U', {v.u[0], v.u[1], v.u[2] * 16, p.m_nKeepCode, 0, 0});
      return exchange.Send("SWU", frame, devcmd::kSWValue);
    case 313:  // the RS485 mode and baud rate go out together, as typed
    case 314:
      protocol.BuildSWMFrame(frame.data(), {p.m_nRs485Mode, p.m_nBaudIndex, v.m[2], v.m[3], v.m[4], v.m[5]});
      return exchange.Send("SWM", frame, devcmd::kSWM);
    default:
      // Cells without a case write nothing on other pages and still report success; on page 3 they
      // send the program's sign setting with the relay's other "SRM" values.
      if (page != 3) return true;
      protocol.BuildSWMFrame(frame.data(), {v.m[0], v.m[1], v.m[2], v.m[3], v.m[4], p.m_nDrSigned});
      return exchange.Send("SWM", frame, devcmd::kSWM);
  }
}

void PanelRelaySettings::StoreAnalogReply(std::span<const std::uint8_t> r, std::span<std::uint8_t> record) noexcept {
  const int gain = Digit(r, 7) * 100 + Digit(r, 8) * 10 + Digit(r, 9);
  // The digits 105, then '-', then 07 store gain 105 and a negative offset of 7; any sign byte
  // other than '-' counts as positive.
  WriteAnalogSetting(record, {gain, At(r, 10) == '-', Digit(r, 11) * 10 + Digit(r, 12)});
}

bool PanelRelaySettings::ReadAnalogSettings(SettingsExchange& exchange, CLADProgram& program, DeviceJob& job) {
  for (int channel = 1; channel <= kAnalogChannels; ++channel) {
    job.SetProgress(channel, kAnalogChannels);
    SettingsExchange::Frame frame{};
    // The channel is one character of the request, so channel 3 asks "AR3".
    const std::string request{'A', 'R', CDeviceProtocol::HexDigitChar(channel)};
    exchange.BuildFrame(frame, request, devcmd::kAR);
    if (!exchange.Send("AR", frame, devcmd::kAR)) return false;
    StoreAnalogReply(exchange.Reply(), program.m_analogParams.Record(channel));
  }
  return true;
}

}  // namespace qm
