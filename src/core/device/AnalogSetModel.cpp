/*
 * Edits the analog settings of a program in a copy and sends them to the relay from the program
 * itself. Load fills the channels and keeps a snapshot, Store writes the channels back and marks
 * those that differ from the snapshot, and SendToRelay builds its frames from the stored values.
 * Edits therefore reach the relay only after Store, and the marks it leaves decide, together with
 * the record's content, which ladder channels are sent. The same steps serve ladder and FBD
 * programs, told apart by which of two pointers is set.
 */
#include "AnalogSetModel.h"

#include <core/device/CDeviceProtocol.h>
#include <core/device/CommandTable.h>
#include <core/device/DeviceJob.h>
#include <core/device/SettingsExchange.h>
#include <core/model/AnalogSetting.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CLADProgram.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <string>

namespace qm {

namespace {

constexpr int kAwIndex = 62;  // "AW": 17 bytes out, 10 back
constexpr std::ptrdiff_t kAwHeaderBytes = 7;  // STX, '?', station, tag, "AW"
constexpr std::size_t kAwDataBytes = 7;       // channel, gain, sign, offset
constexpr int kEightChannelsAbove = 160;  // version 1.60 in hundredths

bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }
bool IsSign(char c) noexcept { return c == '+' || c == '-'; }

/// What a channel stores: gain, minus sign, magnitude of the offset.
AnalogSetting Normal(const AnalogSetModel::Channel& c) {
  // The sign is taken from the text, not from the value, because an integer zero cannot carry it.
  // A magnitude beyond the limit is cut to it: "-99" is kept as minus 50.
  const int value = AnalogSetModel::OffsetValue(c.offsetText);
  return {AnalogSetting::KeptGain(c.gain),
          !c.offsetText.empty() && c.offsetText.front() == '-', std::min(std::abs(value), AnalogSetModel::kMaxOffset)};
}

std::string OffsetText(bool minus, int magnitude) { return (minus ? "-" : "+") + std::to_string(magnitude); }

}  // namespace

// The program is held by reference and must outlive the model. One of neither kind leaves both
// pointers null; Load and Store then transfer nothing and SendToRelay returns at once.
AnalogSetModel::AnalogSetModel(CProgramBase& program)
    : m_program(program), m_pLadder(dynamic_cast<CLADProgram*>(&program)),
      m_pFbd(dynamic_cast<CFBDProgram*>(&program)) {}

void AnalogSetModel::Load() {
  for (int n = 1; n <= kChannels; ++n) {
    Channel& c = channels[static_cast<std::size_t>(n - 1)];
    if (m_pLadder != nullptr) {
      const AnalogSetting s = ReadAnalogSetting(m_pLadder->m_analogParams.Record(n));
      c.gain = s.gain;
      c.offsetText = OffsetText(s.minus, s.offset);
    } else if (m_pFbd != nullptr) {
      const auto u = static_cast<std::size_t>(n - 1);
      c.gain = m_pFbd->m_anAnalogGain[u];
      c.offsetText = OffsetText(m_pFbd->m_anAnalogSign[u] == 0, std::abs(m_pFbd->m_anAnalogOffset[u]));
    }
  }
  m_loaded = channels;
  m_changed.fill(false);
}

void AnalogSetModel::Store() {
  for (int n = 1; n <= kChannels; ++n) {
    const auto u = static_cast<std::size_t>(n - 1);
    const AnalogSetting s = Normal(channels[u]);
    // Both sides are compared in stored form, so retyping "+5" as "5" is no change. The snapshot
    // stays that of the last Load: storing twice without further edits keeps the channel marked.
    m_changed[u] = s != Normal(m_loaded[u]);
    if (m_pLadder != nullptr) {
      WriteAnalogSetting(m_pLadder->m_analogParams.Record(n), s);
    } else if (m_pFbd != nullptr) {
      m_pFbd->StoreAnalogSetting(n, s.gain, s.minus, s.offset);
    }
  }
}

// Needs a ladder or FBD program: the FBD pointer is used unchecked, after SendToRelay has turned
// away a program of neither kind.
std::string AnalogSetModel::StoredFrameData(int n) const {
  const auto u = static_cast<std::size_t>(n - 1);
  if (m_pLadder != nullptr) {
    const AnalogSetting s = ReadAnalogSetting(m_pLadder->m_analogParams.Record(n));
    return FrameData(n, s.gain, s.minus, s.offset);
  }
  const int offset = m_pFbd->m_anAnalogOffset[u];
  return FrameData(n, m_pFbd->m_anAnalogGain[u], m_pFbd->m_anAnalogSign[u] == 0, std::abs(offset));
}

bool AnalogSetModel::IsSentChannel(int n) const {
  if (m_pLadder == nullptr) return true;
  // A channel set back to the default must still go out, or the relay would keep its earlier
  // value; the record alone no longer shows that.
  return !HoldsDefaultAnalogSetting(m_pLadder->m_analogParams.Record(n)) || m_changed[static_cast<std::size_t>(n - 1)];
}

WriteReport AnalogSetModel::SendToRelay(DeviceJob* job) const {
  if (m_program.m_bLinked == 0 || (m_pLadder == nullptr && m_pFbd == nullptr)) return {};
  SettingsExchange exchange(m_program);
  SettingsExchange::Frame frame{};
  // An FBD program sends all eight whatever the relay's version; a ladder
  // program only four to a relay of version 1.60 or lower.
  const int count = IsLadderMode() ? ChannelCount(m_program.m_strModuleVersion) : kChannels;
  for (int n = 1; n <= count; ++n) {
    if (!IsSentChannel(n)) continue;
    const std::string step = "AW" + std::to_string(n);
    // Cancelling takes effect between frames, so a channel is sent whole or not at all; channels
    // sent before it are not undone.
    if (job != nullptr && job->IsCancelled()) return {false, step + " (cancelled)"};
    exchange.Protocol().BuildAWHeader(frame.data());
    const std::string data = StoredFrameData(n);
    std::copy_n(data.begin(), std::min(data.size(), kAwDataBytes), frame.begin() + kAwHeaderBytes);
    CDeviceProtocol::SealFrame(frame.data(), requestLength(kAwIndex));
    if (!exchange.Send(step, frame, kAwIndex)) return exchange.Report();
    if (job != nullptr) job->SetProgress(n, count);
  }
  return exchange.Report();
}

bool AnalogSetModel::Accepts(AnalogField field, std::string_view text) {
  return field == AnalogField::kGain ? IsAnalogGainText(text) : IsAnalogOffsetText(text);
}

int AnalogSetModel::OffsetValue(std::string_view text) noexcept {
  const bool minus = !text.empty() && text.front() == '-';
  if (!text.empty() && IsSign(text.front())) text.remove_prefix(1);
  int value = 0;
  for (const char c : text) {
    // The bound keeps a long digit string from overflowing: "99999" stops at 9999. Any other
    // character ends the number, so "5x" is 5.
    if (!IsDigit(c) || value > 1000) break;
    value = value * 10 + (c - '0');
  }
  return minus ? -value : value;
}

int AnalogSetModel::ChannelCount(std::string_view versionText) noexcept {
  int whole = 0;
  std::size_t i = 0;
  for (; i < versionText.size() && IsDigit(versionText[i]) && whole < 1000; ++i) whole = whole * 10 + (versionText[i] - '0');
  int hundredths = 0;
  if (i > 0 && i < versionText.size() && versionText[i] == '.') {
    // Two places are always counted, a missing one as 0: "1.6" gives 160 and four channels, "1.61"
    // gives 161 and eight.
    for (std::size_t k = 1; k <= 2; ++k) {
      hundredths *= 10;
      if (i + k < versionText.size() && IsDigit(versionText[i + k])) hundredths += versionText[i + k] - '0';
    }
  }
  return whole * 100 + hundredths > kEightChannelsAbove ? kChannels : 4;
}

// Each number is cut to its digit places, so values must already be in range: gain 10 becomes
// "010", but 1000 would become "000".
std::string AnalogSetModel::FrameData(int channel, int gain, bool minus, int offset) {
  std::string data;
  data += static_cast<char>('0' + channel % 10);
  data += static_cast<char>('0' + gain / 100 % 10);
  data += static_cast<char>('0' + gain / 10 % 10);
  data += static_cast<char>('0' + gain % 10);
  data += minus ? '-' : '+';
  data += static_cast<char>('0' + offset / 10 % 10);
  data += static_cast<char>('0' + offset % 10);
  return data;
}

}  // namespace qm
