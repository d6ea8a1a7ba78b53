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

constexpr std::array<const char*, 14> kMonitorCommands = {"SR", "SRM", "SRN", "SRR", "XR", "CRB", "CRO", "CRE",
                                                         "BRP", "HRPI", "HRAR", "HRNQ", "HRAT", "HRAQ"};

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

/// The reply of an entry no frame wrote: its letters and name, then blanks
/// (operand tables) or zeros, at the reply's length.
std::optional<std::string> BlankReply(const std::string& c) {
  const auto fit = [](std::string text, std::size_t n, char fill) {
    text.resize(n, fill);
    return text;
  };
  if (c.starts_with("OR") && c.size() >= 5) {
    const char t = c[2];
    const std::size_t n = t == 'H' ? 74 : t == 'P' ? 120 : t == 'L' || t == 'O' || t == 'S' ? 17 : t == 'E' ? 24 : 9;
    return fit(c.substr(0, 5), n, ' ');
  }
  if (c.starts_with("PR") && c.size() >= 8) return c.substr(0, 8) + "0000000";
  if (c.starts_with("GR") && c.size() >= 6) return fit(c.substr(0, 6), 18, '0');
  if (c.starts_with("UR")) return fit(c.substr(0, 4), 68, '0');
  if (c.starts_with("HRDR")) return fit(c.substr(0, 8), c.substr(6, 2) == "01" ? 14 : 32, '0');
  if (c.starts_with("SRI")) return fit("SRI", 35, '0');
  if (c.starts_with("SRB")) return fit("SRB", 85, '0');
  if (c.starts_with("SRA")) return fit("SRA", 129, '0');
  if (c.starts_with("SRH")) return fit("SRH", 11, '0');
  // A channel never set: gain 100, no offset, as a cleared relay holds it.
  if (c.starts_with("AR")) return std::string("AR100+00");
  return std::nullopt;
}

/// One operand state per character, '1' for a non-zero live value of the name.
std::string States(const RelayState& state, const std::string& prefix, int count, int width) {
  std::string out;
  for (int n = 1; n <= count; ++n) {
    std::string number = std::to_string(n);
    if (width == 2) {
      number = std::string(1, "0123456789ABCDEF"[n / 16]) + "0123456789ABCDEF"[n % 16];
    } else {
      number.insert(0, static_cast<std::size_t>(width) - number.size(), '0');
    }
    const auto it = state.values.find(prefix + number);
    out += it != state.values.end() && it->second != 0 ? '1' : '0';
  }
  return out;
}

int LiveValue(const RelayState& state, const std::string& name) {
  const auto it = state.values.find(name);
  return it != state.values.end() ? it->second : 0;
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
  // A relay holding an FBD image is in FBD edit mode until a plain "SW" says otherwise.
  relay.Update([](RelayState& s) { s.editMode = 1; });
  InstallMonitorCommands();
}

std::string SimulatedFbdImage::HeldSetting(const std::string& key) const {
  const std::lock_guard lock(m_mutex);
  const auto it = m_settings.find(key);
  return it != m_settings.end() ? it->second : std::string();
}

void SimulatedFbdImage::InstallMonitorCommands() {
  // A settings read answers what the last write of the group carried, in its
  // places; a relay never written to answers zeros.
  struct SettingsRead {
    const char* read;
    const char* written;
    std::size_t length;
  };
  for (const SettingsRead& r : {SettingsRead{"SRM", "SWM", 10}, SettingsRead{"SRN", "SWN", 28},
                                SettingsRead{"SRR", "SWR", 7}, SettingsRead{"XR", "XW", 4}}) {
    m_relay.SetCommand(r.read, [this, read = std::string(r.read), written = std::string(r.written),
                                length = r.length](const RelayRequest&, RelayState&) {
      std::string held = HeldSetting(written);
      if (held.empty()) return RelayAnswer::Data(SimulatedRelay::Fit(read, length));
      held[1] = 'R';
      return RelayAnswer::Data(SimulatedRelay::Fit(held, length));
    });
  }
  // "SR": the language, the edit mode, then the four settings of the last
  // plain "SW" (M keep, remote I/O, backlight, C keep) in their places; the
  // lettered reads ("SRU") answer what their write carried.
  m_relay.SetCommand("SR", [this](const RelayRequest& r, RelayState& s) {
    const std::string edit(1, s.editMode != 0 ? '1' : '0');
    if (r.command.size() > 2) {
      std::string held = HeldSetting("SW" + r.command.substr(2, 1));
      if (held.empty()) {
        const auto it = s.settings.find("SW" + r.command.substr(2, 1));
        if (it == s.settings.end()) return RelayAnswer::Error('1');
        held = it->second;
      }
      held[1] = 'R';
      return RelayAnswer::Data(held);
    }
    const std::string sw = HeldSetting("SW");
    if (sw.size() < 8) return RelayAnswer::Data(SimulatedRelay::Fit("SR" + std::string(1, s.running ? '1' : '0') + edit, 8));
    return RelayAnswer::Data("SR" + sw.substr(2, 1) + edit + sw.substr(4, 4));
  });
  // Block outputs: bit j of hex digit k is place 4k + j + 1 ("B001" ... "B260").
  m_relay.SetCommand("CRB", [](const RelayRequest&, RelayState& s) {
    std::string digits;
    for (int k = 0; k < 65; ++k) {
      int d = 0;
      for (int j = 0; j < 4; ++j) {
        std::string name = std::to_string(4 * k + j + 1);
        name.insert(0, 3 - name.size(), '0');
        if (LiveValue(s, "B" + name) != 0) d |= 1 << j;
      }
      digits += "0123456789ABCDEF"[d];
    }
    return RelayAnswer::Data("CR" + digits);
  });
  m_relay.SetCommand("CRO", [](const RelayRequest&, RelayState& s) { return RelayAnswer::Data("CR" + States(s, "LG", 15, 2)); });
  m_relay.SetCommand("CRE", [](const RelayRequest&, RelayState& s) { return RelayAnswer::Data("CR" + States(s, "MV", 15, 2)); });
  // A PWM channel: stage digit, period and width of four digits (the 22-byte form).
  m_relay.SetCommand("BRP", [](const RelayRequest& r, RelayState& s) {
    const std::string name = "P" + r.command.substr(3, 2);
    return RelayAnswer::Data(r.command.substr(0, 5) + SimulatedRelay::Digits(LiveValue(s, name + ":step"), 1) +
                             SimulatedRelay::Digits(LiveValue(s, name + ":period"), 4) +
                             SimulatedRelay::Digits(LiveValue(s, name + ":width"), 4));
  });
  // Value tables of up to fifteen entries: "HRPI010F" -> PI01 .. PI0F.
  for (const char* family : {"HRPI", "HRAR", "HRNQ", "HRAT", "HRAQ"}) {
    m_relay.SetCommand(family, [](const RelayRequest& r, RelayState& s) {
      if (r.command.size() < 8) return RelayAnswer::Error('1');
      const int first = std::stoi(r.command.substr(4, 2), nullptr, 16);
      const int count = std::stoi(r.command.substr(6, 2), nullptr, 16);
      std::string body = r.command.substr(0, 8);
      for (int i = 0; i < count; ++i) {
        const int n = first + i;
        const std::string name = r.command.substr(2, 2) + "0123456789ABCDEF"[n / 16] + "0123456789ABCDEF"[n % 16];
        body += SimulatedRelay::Signed(LiveValue(s, name));
      }
      return RelayAnswer::Data(body);
    });
  }
}

SimulatedFbdImage::~SimulatedFbdImage() {
  for (const char* prefix : kWrites) m_relay.RemoveCommand(prefix);
  for (const char* prefix : kReads) m_relay.RemoveCommand(prefix);
  m_relay.RemoveCommand("AR");
  m_relay.RemoveCommand("CL");
  for (const char* prefix : kMonitorCommands) m_relay.RemoveCommand(prefix);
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
    // An empty place answers its name and "00"; an entry never written answers
    // blank (an analog channel its first settings), as a cleared relay does.
    if (command.starts_with("DRB")) return RelayAnswer::Data("DR" + key + std::string(22, '0'));
    if (const std::optional<std::string> blank = BlankReply(command)) return RelayAnswer::Data(*blank);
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

std::map<std::string, std::string> SimulatedFbdImage::Held() const {
  const std::lock_guard lock(m_mutex);
  std::map<std::string, std::string> held = m_written;
  for (const char* key : {"SWB", "SWA", "SWI", "SWH", "SW", "SWU", "SWM", "SWN", "SWR", "XW"}) {
    if (const auto it = m_settings.find(key); it != m_settings.end()) held[key] = it->second;
  }
  return held;
}

int SimulatedFbdImage::StoredCount() const {
  const std::lock_guard lock(m_mutex);
  return static_cast<int>(m_written.size());
}

}  // namespace qm::tests
