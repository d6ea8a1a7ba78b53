#include "SimulatedFbdImage.h"

#include <core/device/CommandTable.h>

#include <array>
#include <cctype>

namespace qm::tests {
namespace {

constexpr std::array<const char*, 11> kWrites = {"DW", "OW", "PW", "HWDR", "GW", "SWB",
                                                  "SWA", "SWI", "SWH", "UW", "AW"};
constexpr std::array<const char*, 10> kReads = {"DRB", "HRDR", "PR", "OR", "GR",
                                                 "SRB", "SRA", "SRI", "SRH", "UR"};

bool IsSettingsKey(const std::string& key) { return key.starts_with("SW") || key == "XW"; }

/// The module settings frames ("SW" + digits, "SWM", "SWN", "SWR", "SWU",
/// "XW"); the longer prefixes of the network and mail settings win over "SW".
constexpr std::array<const char*, 2> kModuleSettings = {"SW", "XW"};

/// "SW" and six hex digits (language, program kind, four settings).
bool IsPlainSw(const std::string& c) {
  return c.size() == 8 && c.starts_with("SW") && std::isxdigit(static_cast<unsigned char>(c[2])) != 0;
}

/// Reply body lengths: the reply length of the command's index minus the
/// envelope (STX, '#', station, tag; sum, ETX).
std::size_t WriteAckLength(const std::string& command) {
  if (command.starts_with("DW") || command.starts_with("GW")) return 6;
  if (command.starts_with("OW")) return 5;
  if (command.starts_with("PW") || command.starts_with("HWDR")) return 8;
  if (IsPlainSw(command)) return 2;
  if (command.starts_with("SW")) return 3;
  if (command.starts_with("UW")) return 4;
  return 2;
}


int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string RelayOperand(const std::string& text) {
  const bool oneLetter = text.size() >= 4 && std::isupper(static_cast<unsigned char>(text[0])) &&
                         std::isxdigit(static_cast<unsigned char>(text[1]));
  return oneLetter ? " " + text.substr(0, 3) : text;
}

}  // namespace

SimulatedFbdImage::SimulatedFbdImage(SimulatedRelay& relay) : m_relay(relay) {
  const auto answer = [this](const RelayRequest& r, RelayState&) { return Answer(r.command); };
  for (const char* prefix : kWrites) relay.SetCommand(prefix, answer);
  for (const char* prefix : kReads) relay.SetCommand(prefix, answer);
  relay.SetCommand("AR", answer);
  relay.SetCommand("CL", answer);
  // A plain "SW" carries the program kind: 1 puts the relay in FBD edit mode.
  for (const char* prefix : kModuleSettings) {
    relay.SetCommand(prefix, [this](const RelayRequest& r, RelayState& s) {
      if (IsPlainSw(r.command)) s.editMode = r.command[3] == '1' ? 1 : 0;
      return Answer(r.command);
    });
  }
}

SimulatedFbdImage::~SimulatedFbdImage() {
  for (const char* prefix : kWrites) m_relay.RemoveCommand(prefix);
  for (const char* prefix : kReads) m_relay.RemoveCommand(prefix);
  m_relay.RemoveCommand("AR");
  m_relay.RemoveCommand("CL");
  for (const char* prefix : kModuleSettings) m_relay.RemoveCommand(prefix);
  const std::lock_guard lock(m_mutex);
}

std::string SimulatedFbdImage::KeyOf(const std::string& c) {
  auto at = [&](std::size_t from, std::size_t count) { return c.size() >= from ? c.substr(from, count) : std::string(); };
  if (c.starts_with("DW")) return at(2, 4);                       // "B012"
  if (c.starts_with("DRB")) return "B" + at(3, 3);
  if (c.starts_with("OW")) return at(2, 3);                       // "Q01", "O01", "E01"
  if (c.starts_with("OR")) return at(2, 3);
  if (c.starts_with("PW")) return at(2, 4);                       // "AQ01"
  if (c.starts_with("PR")) return at(2, 4);                       // "PRAQ0101" -> "AQ01"
  if (c.starts_with("HWDR") || c.starts_with("HRDR")) return "HWDR" + at(4, 2);
  if (c.starts_with("GW") || c.starts_with("GR")) return "GW" + at(2, 4);
  if (c.starts_with("UW") || c.starts_with("UR")) return "UW" + at(2, 2);
  if (c.starts_with("AW") || c.starts_with("AR")) return "AW" + at(2, 1);
  if (IsPlainSw(c)) return "SW";
  if (c.starts_with("XW")) return "XW";
  if (c.starts_with("SW") || c.starts_with("SR")) return "SW" + at(2, 1);
  return c;
}

RelayAnswer SimulatedFbdImage::Answer(const std::string& command) {
  if (command.starts_with("CL")) {
    const std::lock_guard lock(m_mutex);
    m_written.clear();
    return RelayAnswer::Data("CL");
  }
  if (command.size() >= 2 && command[1] == 'W') return Write(command);
  return Read(command);
}

RelayAnswer SimulatedFbdImage::Write(const std::string& command) {
  const std::string key = KeyOf(command);
  {
    const std::lock_guard lock(m_mutex);
    (IsSettingsKey(key) ? m_settings : m_written)[key] = command;
  }
  return RelayAnswer::Data(SimulatedRelay::Fit(command.substr(0, WriteAckLength(command)), WriteAckLength(command)));
}

std::string SimulatedFbdImage::BlockMap() const {
  std::string digits(65, '0');
  for (const auto& [key, frame] : m_written) {
    if (key.size() != 4 || key[0] != 'B' || frame.size() < 8 || frame[7] == '0') continue;
    const int place = std::atoi(key.c_str() + 1);
    if (place < 1 || place > 260) continue;
    const int k = (place - 1) / 4, bit = (place - 1) % 4;
    const int d = HexDigit(digits[static_cast<std::size_t>(k)]) | (1 << bit);
    digits[static_cast<std::size_t>(k)] = "0123456789ABCDEF"[d];
  }
  return "DR" + digits;
}

RelayAnswer SimulatedFbdImage::Read(const std::string& command) {
  const std::lock_guard lock(m_mutex);
  if (command == "DRB999") return RelayAnswer::Data(BlockMap());
  const std::string key = KeyOf(command);
  const auto settings = m_settings.find(key);
  const auto written = m_written.find(key);
  std::string reply;
  if (settings != m_settings.end()) reply = settings->second;
  else if (written != m_written.end()) reply = written->second;
  if (reply.empty()) {
    // An empty place answers its name and "00"; other entries the relay lacks are refused.
    if (command.starts_with("DRB")) return RelayAnswer::Data("DR" + key + std::string(22, '0'));
    return RelayAnswer::Error('1');
  }
  reply[1] = 'R';
  if (command.starts_with("AR")) reply.erase(2, 1);  // no channel digit in the reply
  // A PWM entry answers in the long layout whichever frame wrote it.
  if (command.starts_with("ORP")) reply = SimulatedRelay::Fit(reply, 120);
  if (command.starts_with("GR") && reply.size() > 14) reply = reply.substr(0, 14) + RelayOperand(reply.substr(14));
  return RelayAnswer::Data(reply);
}

std::optional<std::string> SimulatedFbdImage::Stored(const std::string& key) const {
  const std::lock_guard lock(m_mutex);
  if (const auto it = m_written.find(key); it != m_written.end()) return it->second;
  if (const auto it = m_settings.find(key); it != m_settings.end()) return it->second;
  return std::nullopt;
}

int SimulatedFbdImage::StoredCount() const {
  const std::lock_guard lock(m_mutex);
  return static_cast<int>(m_written.size());
}

}  // namespace qm::tests
