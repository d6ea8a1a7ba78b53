/*
 * Carries out the panel's settings exchanges with a linked relay, each as a sequence of frames on
 * one SettingsExchange whose report goes back to the caller. A system write first reads the
 * relay's present values into a Fresh record, because one write frame carries several settings at
 * once; the changed one comes from the program and its neighbours from the record. The page and
 * the cursor cell choose the frame. Analog gains and offsets need no such read, since each channel
 * has a frame of its own. Replies are decoded right after their frame, before the next one is
 * sent.
 */
#include "FbdPanelDevice.h"

#include <core/device/DeviceCommandIndex.h>
#include <core/device/DeviceReplies.h>
#include <core/model/CFBDProgram.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <string>

namespace qm::FbdPanelDevice {

namespace {

constexpr int kAW = 62;  ///< "AW", the analog gain and offset of one channel

// Upper-case hex only: 'B' gives 11. A '0' and any character that is no such digit both give 0, so
// a caller cannot tell them apart.
int Nibble(std::uint8_t c) noexcept {
  if (c >= '1' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

/// The relay's own values behind a system write, read afresh.
struct Fresh {
  std::array<int, 6> s{};  ///< SR digits 7..12
  int x0 = 0;              ///< XR byte 7
  std::array<int, 4> m{};  ///< SRM digits 8..11
  int m45 = 0;             ///< SRM scan time
  int m6 = 0;              ///< SRM byte 14
  int u1 = 0, u2 = 0, u3 = 1;  ///< SR "U" fields 1, 2 and the high digit of 3
};

using Builder = void (*)(const CDeviceProtocol&, std::uint8_t*);

// Builds one request in a zeroed frame and sends it. The builders are lambdas without captures,
// which is what lets them pass as plain function pointers.
bool Exchange(SettingsExchange& x, std::string_view step, Builder build, int index) {
  SettingsExchange::Frame frame{};
  build(x.Protocol(), frame.data());
  return x.Send(step, frame, index);
}

bool ReadIR(SettingsExchange& x) { return Exchange(x, "IR", [](const CDeviceProtocol& d, std::uint8_t* f) { d.BuildIRFrame(f); }, devcmd::kIR); }
bool ReadSR(SettingsExchange& x) { return Exchange(x, "SR", [](const CDeviceProtocol& d, std::uint8_t* f) { d.BuildSRFrame(f); }, devcmd::kSR); }
bool ReadSRM(SettingsExchange& x) { return Exchange(x, "SRM", [](const CDeviceProtocol& d, std::uint8_t* f) { d.BuildSRMFrame(f); }, devcmd::kSRM); }
bool ReadXR(SettingsExchange& x) { return Exchange(x, "XR", [](const CDeviceProtocol& d, std::uint8_t* f) { d.BuildXRFrame(f); }, devcmd::kXR); }
bool ReadSRU(SettingsExchange& x) {
  return Exchange(x, "SRU", [](const CDeviceProtocol& d, std::uint8_t* f) { d.BuildSRValueFrame(f, 'U'); }, devcmd::kSRU);
}

/// Reply digits from..from+n-1; false when one is no digit (then nothing is written).
bool Digits(const SettingsExchange& x, std::size_t from, std::span<int> out) {
  // Digits ahead of a bad one are already in out when this returns false, so the caller has to
  // discard the whole span.
  for (std::size_t i = 0; i < out.size(); ++i) {
    const std::uint8_t c = x.ReplyByte(from + i);
    if (c < '0' || c > '9') return false;
    out[i] = c - '0';
  }
  return true;
}

std::optional<Fresh> ReadFresh(SettingsExchange& x) {
  Fresh f;
  // All or nothing: one failed or unreadable reply gives no record, and WriteSystemSetting then
  // sends no write.
  if (!ReadIR(x) || !ReadSR(x)) return std::nullopt;
  const std::optional<std::array<int, 6>> settings = DeviceReplies::SwSettings(x.Reply());
  if (!settings) return std::nullopt;
  f.s = *settings;
  if (!ReadXR(x) || !Digits(x, 7, std::span(&f.x0, 1))) return std::nullopt;
  // Seven digits from byte 8 on: four single settings, the two digits of the scan time and byte
  // 14. Scan digits 1 and 5 make 15.
  std::array<int, 7> m{};
  if (!ReadSRM(x) || !Digits(x, 8, m)) return std::nullopt;
  std::copy_n(m.begin(), f.m.size(), f.m.begin());
  f.m45 = 10 * m[4] + m[5];
  f.m6 = m[6];
  if (!ReadSRU(x)) return std::nullopt;
  // Each field is two hex characters, high one first: '1' and 'F' give 16 + 15 = 31.
  f.u1 = 16 * Nibble(x.ReplyByte(8)) + Nibble(x.ReplyByte(9));
  f.u2 = 16 * Nibble(x.ReplyByte(10)) + Nibble(x.ReplyByte(11));
  f.u3 = Nibble(x.ReplyByte(12));
  return f;
}

bool SendSWFlags(SettingsExchange& x, const std::array<int, 5>& values) {
  SettingsExchange::Frame frame{};
  x.Protocol().BuildSWFlagFrame(frame.data(), values);
  return x.Send("SW", frame, devcmd::kSW);
}

bool SendXW(SettingsExchange& x, int first, int second) {
  SettingsExchange::Frame frame{};
  x.Protocol().BuildXWFrame(frame.data(), first, second);
  return x.Send("XW", frame, devcmd::kXW);
}

bool SendSWM(SettingsExchange& x, const std::array<int, 6>& values) {
  SettingsExchange::Frame frame{};
  x.Protocol().BuildSWMFrame(frame.data(), values);
  return x.Send("SWM", frame, devcmd::kSWM);
}

void Write(SettingsExchange& x, const Fresh& f, int page, int cursor) {
  CProgramBase& p = x.Program();
  const auto& s = f.s;
  if (page == 1) {
    if (cursor == 13 || cursor == 14) {
      SettingsExchange::Frame frame{};
      x.Protocol().BuildIWFrame(frame.data(), p.m_nStationNo);
      // The relay answers at its new station only once it took it.
      if (x.Send("IW", frame, devcmd::kIW)) p.m_nLinkStation = p.m_nStationNo;
    } else if (cursor == 30) {
      // The frame always holds five settings, so the other four are sent back as just read. Here
      // the program's value takes the place of s[3]; s[1] has no place in this frame.
      SendSWFlags(x, {s[0], s[2], p.m_nRemoteIoMode, s[4], s[5]});
    } else if (cursor == 46) {
      SendSWFlags(x, {s[0], s[2], s[3], p.m_nBacklight, s[5]});
    } else if (cursor == 62) {
      SendSWFlags(x, {s[0], p.m_nMKeepOff, s[3], s[4], s[5]});
    }
    return;
  }
  // Two flags in one number: the I/O alarm flag counts 1 and the Z flag 2, so both set give 3.
  // They go out together even when only one was changed.
  const int flags = (p.m_nIoAlarmOff != 0 ? 1 : 0) + 2 * (p.m_nZSet != 0 ? 1 : 0);
  if (page == 2) {
    // Cell 14 sends the newly chosen count index. Cells 30 and 62 change only a flag and return
    // the relay's own index, f.x0.
    if (cursor == 14) SendXW(x, p.m_nIoCountIndex, flags);
    else if (cursor == 30 || cursor == 62) SendXW(x, f.x0, flags);
    else if (cursor == 46) SendSWFlags(x, {s[0], s[2], s[3], s[4], p.m_nCKeep});
    return;
  }
  if (cursor == 46) {
    SettingsExchange::Frame frame{};
    // Only the high digit of the third field was read, so it is moved back to its place: 3 becomes
    // 48. The new state memory is the fourth field, which StateMemoryOf reads.
    x.Protocol().BuildSWValueFrame(frame.data(), 'U', {f.u1, f.u2, 16 * f.u3, p.m_nKeepCode, 0, 0});
    x.Send("SWU", frame, devcmd::kSWValue);
  } else if (cursor == 13 || cursor == 14) {
    // The RS485 mode (13) and baud rate (14) go out together, as typed.
    SendSWM(x, {p.m_nRs485Mode, p.m_nBaudIndex, f.m[2], f.m[3], f.m45, f.m6});
  } else {
    // Any other cell on this page changes only the last value; the remaining five are the relay's
    // own.
    SendSWM(x, {f.m[0], f.m[1], f.m[2], f.m[3], f.m45, p.m_nDrSigned});
  }
}

}  // namespace

WriteReport ReadSystemSettings(SettingsExchange& x) {
  CProgramBase& p = x.Program();
  if (ReadIR(x)) {
    // A reply without a readable station leaves the program's station number as it was.
    if (const std::optional<int> station = DeviceReplies::Station(x.Reply())) p.m_nStationNo = *station;
  }
  if (ReadSR(x)) DeviceReplies::ApplySystemSettings(x.Reply(), p);
  if (ReadSRM(x)) DeviceReplies::ApplyModuleSettingsAndLayout(x.Reply(), p);
  if (ReadXR(x)) DeviceReplies::ApplyExpansionSettings(x.Reply(), p);
  // The state memory from the field its write fills, as every other reader takes it.
  if (ReadSRU(x)) {
    if (const std::optional<int> memory = StateMemoryOf(x.Reply())) p.m_nKeepCode = *memory;
  }
  return x.Report();
}

WriteReport WriteSystemSetting(SettingsExchange& x, int page, int cursor) {
  if (const std::optional<Fresh> fresh = ReadFresh(x)) Write(x, *fresh, page, cursor);
  return x.Report();
}

WriteReport ReadAnalogSettings(SettingsExchange& x, CFBDProgram& p) {
  for (int channel = 1; channel <= CFBDProgram::kAnalogChannels; ++channel) {
    SettingsExchange::Frame frame{};
    x.Protocol().BuildARFrame(frame.data(), channel);
    // A channel that failed or came garbled keeps its values; the next one is still asked.
    if (x.Send("AR" + std::to_string(channel), frame, devcmd::kAR)) ApplyAnalogReply(x.Reply(), p, channel);
  }
  return x.Report();
}

WriteReport WriteAnalogSettings(SettingsExchange& x, CFBDProgram& p) {
  for (int channel = 1; channel <= CFBDProgram::kAnalogChannels; ++channel) {
    const auto i = static_cast<std::size_t>(channel - 1);
    const int gain = p.m_anAnalogGain[i];
    // The offset goes out as a magnitude, because its sign has a character of its own taken from
    // m_anAnalogSign.
    const int offset = std::abs(p.m_anAnalogOffset[i]);
    std::string data = "AW";
    data += CDeviceProtocol::HexDigitChar(channel);
    // Fixed width with leading zeros: channel 3 with gain 125, a set sign flag and offset 7 gives
    // "AW3125+07".
    for (const int digit : {gain / 100 % 10, gain / 10 % 10, gain % 10}) data += static_cast<char>('0' + digit);
    data += p.m_anAnalogSign[i] != 0 ? '+' : '-';
    data += static_cast<char>('0' + offset / 10 % 10);
    data += static_cast<char>('0' + offset % 10);
    SettingsExchange::Frame frame{};
    x.BuildFrame(frame, data, kAW);
    if (!x.Send("AW" + std::to_string(channel), frame, kAW)) break;
  }
  return x.Report();
}

bool ApplyAnalogReply(std::span<const std::uint8_t> reply, CFBDProgram& p, int channel) noexcept {
  // Byte 12 is the last one used, so 13 bytes are the least that can be read.
  if (channel < 1 || channel > CFBDProgram::kAnalogChannels || reply.size() < 13) return false;
  const auto digit = [&reply](std::size_t k) { return reply[k] >= '0' && reply[k] <= '9' ? reply[k] - '0' : -1; };
  // All five digits are checked before anything is stored, so a garbled reply cannot change half a
  // channel.
  for (const std::size_t k : {7u, 8u, 9u, 11u, 12u}) {
    if (digit(k) < 0) return false;
  }
  // Any character but '+' counts as a minus. Bytes "125-07" from position 7 on store a gain of 125
  // and an offset of 7 with the minus flag.
  p.StoreAnalogSetting(channel, 100 * digit(7) + 10 * digit(8) + digit(9), reply[10] != '+',
                       10 * digit(11) + digit(12));
  return true;
}

std::optional<int> StateMemoryOf(std::span<const std::uint8_t> reply) noexcept {
  const int code = DeviceReplies::Lcd(reply).keepCode;
  // A negative code stands for an unreadable field and becomes an empty result, so the caller
  // keeps its old value.
  if (code < 0) return std::nullopt;
  return code;
}

}  // namespace qm::FbdPanelDevice
