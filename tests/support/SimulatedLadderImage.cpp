/*
 * Keeps a ladder program as the raw text of its write commands and plays it back to reads. KeyOf
 * gives a write and its read the same key; Write files the command under it, and Read looks it up
 * among the settings, then the written frames, then the cleared ones, and translates the replies
 * that differ. The constructor fills the maps before it installs its handlers on the relay, which
 * must outlive the image. Handlers and test calls share the maps under m_mutex.
 */
#include "SimulatedLadderImage.h"

#include <core/ladder/LadderImageEncoder.h>

#include <array>
#include <cctype>
#include <charconv>

namespace qm::tests {

namespace {

/// Frames of the output value runs and the held registers that a cleared
/// relay answers.
const std::map<std::string, std::string> kClearedValues = {
    {"PWAQ", "PWAQ0104" + std::string(28, '0')},   {"PWNQ", "PWNQ010F" + std::string(105, '0')},
    {"HWDRD0", "HWDRD004" + std::string(24, '0')}, {"HWDRD4", "HWDRD404" + std::string(24, '0')},
    {"HWDRD8", "HWDRD804" + std::string(24, '0')}, {"HWDRDC", "HWDRDC04" + std::string(24, '0')},
    {"HWDRE0", "HWDRE004" + std::string(24, '0')},
};

bool SimulatedLadderImageIsSettingsKey(const std::string& key) {
  return key.starts_with("SW") || key == "XW";
}

/// Reply data length of a write command, by its first letter.
std::size_t WriteReplyData(const std::string& command) {
  switch (command.empty() ? ' ' : command[0]) {
    case 'L':
    case 'l':
    case 'U':
      return 4;
    case 'F':
      return 5;
    case 'G':
      return 6;
    case 'H':
    case 'P':
      return 8;
    case 'S':
      return command.size() == 8 ? 2 : 3;
    default:
      return 2;
  }
}

std::string Hex2(int value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  return {kHex[(value >> 4) & 0xF], kHex[value & 0xF]};
}

/// A network entry's operand text as the relay reports it: a one-letter
/// operand right-aligned without its last digit.
std::string SimulatedLadderImageRelayOperand(const std::string& text) {
  // A second character that is a hex digit marks the one-letter form, so "M030" becomes " M03"
  // while "DR01" stays as it is. Text of another length than four is left alone.
  const bool oneLetter = text.size() == 4 && std::isupper(static_cast<unsigned char>(text[0])) &&
                         std::isxdigit(static_cast<unsigned char>(text[1]));
  return oneLetter ? " " + text.substr(0, 3) : text;
}

bool IsNetworkRead(const std::string& command) {
  const std::string table = command.substr(2, 2);
  return command.starts_with("GR") && (table == "NI" || table == "NQ" || table == "AI" || table == "AQ");
}

}  // namespace

namespace {
// The relay picks the longest matching prefix, so "SW" here leaves "SWF" with the relay's own
// handler, as "SR" below leaves "SRV".
constexpr std::array<const char*, 10> kWritePrefixes = {"LW", "lW", "FW", "AW", "GW", "HWDR", "PW", "UW", "SW", "XW"};
constexpr std::array<const char*, 11> kReadPrefixes = {"LR", "lR", "FR", "AR", "GR", "HRDR", "PR", "UR", "SR", "XR", "ER"};
}  // namespace

// The handlers go before m_mutex is taken: they run under the relay's lock and then take m_mutex,
// so calling RemoveCommand with m_mutex held would reverse that order and could deadlock.
SimulatedLadderImage::~SimulatedLadderImage() {
  for (const char* prefix : kWritePrefixes) m_relay.RemoveCommand(prefix);
  for (const char* prefix : kReadPrefixes) m_relay.RemoveCommand(prefix);
  m_relay.RemoveCommand("CL");
  // What the relay's thread wrote is seen before the maps go.
  const std::lock_guard lock(m_mutex);
}

SimulatedLadderImage::SimulatedLadderImage(SimulatedRelay& relay, const LadderImage& cleared,
                                           const ImageContext& context)
    : m_relay(relay) {
  const auto keep = [this](const ImageFrame& frame) {
    const std::string_view text = frame.Text();
    // Five header bytes and three trailer bytes come off, which leaves letters and data as a
    // handler receives them.
    const std::string command(text.substr(5, text.size() - 8));
    m_cleared[KeyOf(command)] = command;
  };
  for (const ImageFrame& frame : EncodeEveryRecord(cleared, context)) keep(frame);
  // A cleared relay answers blank grid blocks in either contact layout.
  LadderImage blank = cleared;
  blank.grid.fill(' ');
  // Only grid frames are kept from these two passes; they replace grid frames of the same key, and
  // the other records stay as encoded from the given image.
  for (const int five : {0, 1}) {
    blank.fiveContact = five;
    for (const ImageFrame& frame : EncodeEveryRecord(blank, context)) {
      if (frame.group == ImageGroup::Grid) keep(frame);
    }
  }
  // insert does not overwrite, so a frame encoded from the image wins over the constant of the
  // same key.
  m_cleared.insert(kClearedValues.begin(), kClearedValues.end());
  m_settings = SimulatedRelay::ClearedSettings();

  const auto write = [this](const RelayRequest& r, RelayState& s) { return Write(r, s); };
  const auto read = [this](const RelayRequest& r, RelayState& s) { return Read(r, s); };
  for (const char* prefix : kWritePrefixes) relay.SetCommand(prefix, write);
  for (const char* prefix : kReadPrefixes) relay.SetCommand(prefix, read);
  relay.SetCommand("CL", [this](const RelayRequest&, RelayState&) {
    std::lock_guard lock(m_mutex);
    m_written.clear();
    return RelayAnswer::Data("CL");
  });
}

// Setting the second letter to 'W' lets a read find what was written: "FRT01" and "FWT01" with its
// data both give "FWT01".
std::string SimulatedLadderImage::KeyOf(const std::string& command) {
  if (command.size() < 2) return command;
  std::string key = command;
  key[1] = 'W';
  std::size_t length = 2;
  switch (key[0]) {
    case 'L':
    case 'l':
    case 'P':
    case 'U':
      length = 4;
      break;
    case 'F':
      length = 5;
      break;
    case 'A':
      length = 3;
      break;
    case 'G':
    case 'H':
      length = 6;
      break;
    case 'S':
      // A bare "SR" and a plain "SW" with six digits (eight characters) share the key "SW"; "SRM"
      // gives "SWM".
      length = command.size() == 2 || command.size() == 8 ? 2 : 3;
      break;
    default:
      break;
  }
  return key.substr(0, std::min(length, key.size()));
}

// Frames of the cleared image are not reported here, although a read would answer them.
std::optional<std::string> SimulatedLadderImage::Stored(const std::string& key) const {
  std::lock_guard lock(m_mutex);
  if (const auto it = m_written.find(key); it != m_written.end()) return it->second;
  if (const auto it = m_settings.find(key); it != m_settings.end() && SimulatedLadderImageIsSettingsKey(key)) return it->second;
  return std::nullopt;
}

// A record written twice counts once, since the second frame replaces the first under its key.
int SimulatedLadderImage::StoredCount() const {
  std::lock_guard lock(m_mutex);
  return static_cast<int>(m_written.size());
}

void SimulatedLadderImage::SetErrorState(int state) {
  std::lock_guard lock(m_mutex);
  m_errorState = state;
}

// The frame goes to m_settings whatever its key, so it outlives "CL" and is found before a written
// frame.
void SimulatedLadderImage::HoldSetting(const std::string& command) {
  std::lock_guard lock(m_mutex);
  m_settings[KeyOf(command)] = command;
}

// The caller must hold m_mutex; it is not recursive, so this method cannot take it again.
std::string SimulatedLadderImage::Lookup(const std::string& key) const {
  if (const auto it = m_settings.find(key); it != m_settings.end()) return it->second;
  if (const auto it = m_written.find(key); it != m_written.end()) return it->second;
  if (const auto it = m_cleared.find(key); it != m_cleared.end()) return it->second;
  return {};
}

RelayAnswer SimulatedLadderImage::Write(const RelayRequest& request, const RelayState&) {
  const std::string& command = request.command;
  const std::string key = KeyOf(command);
  {
    std::lock_guard lock(m_mutex);
    (SimulatedLadderImageIsSettingsKey(key) ? m_settings : m_written)[key] = command;
  }
  return RelayAnswer::Data(
      SimulatedRelay::Fit(command.substr(0, WriteReplyData(command)), WriteReplyData(command)));
}

RelayAnswer SimulatedLadderImage::ReadDataRegisters(const std::string& command) {
  int first = 0;
  std::from_chars(command.data() + 4, command.data() + std::min<std::size_t>(command.size(), 6), first, 16);
  std::string body = command.substr(0, 8);
  // Each register adds the seven characters from position 6 of its frame, so a full reply has 8 +
  // 16 * 7 = 120. "PRDR01" covers GWDR01 to GWDR10 in hex, and one missing or short frame turns
  // the whole read into an error.
  for (int r = first; r < first + 16; ++r) {
    const std::string stored = Lookup("GWDR" + Hex2(r));
    if (stored.size() < 13) return RelayAnswer::Error('4');
    body += stored.substr(6, 7);
  }
  return RelayAnswer::Data(body);
}

RelayAnswer SimulatedLadderImage::Read(const RelayRequest& request, const RelayState& state) {
  const std::string& command = request.command;
  std::lock_guard lock(m_mutex);
  if (command.starts_with("ER")) {
    // Check Error reads byte 7, the read-all byte 8.
    return RelayAnswer::Data("ER" + SimulatedRelay::Digits(state.errorDigit, 1) +
                             SimulatedRelay::Digits(m_errorState, 1));
  }
  if (command.starts_with("PRDR")) return ReadDataRegisters(command);
  std::string reply = Lookup(KeyOf(command));
  // The registers past those of the program (the analog inputs' DRE4..DREF)
  // hold the relay's live values, which the monitor reads.
  if (reply.empty() && command.starts_with("HRDR")) return SimulatedRelay::HoldingRead(request, state);
  if (reply.empty()) return RelayAnswer::Error('1');
  reply[1] = 'R';
  if (command.starts_with("AR")) reply.erase(2, 1);  // no channel number in the reply
  // The operand starts at position 14 of the stored frame; what stands before it is passed on
  // unchanged.
  if (IsNetworkRead(command)) {
    reply = reply.substr(0, 14) + SimulatedLadderImageRelayOperand(reply.substr(14));
  }
  // The edit mode is the relay's live state, not what was stored: "SW100100" in edit mode 1 is
  // read as "SR110100".
  if (command == "SR" && reply.size() > 3) reply[3] = SimulatedRelay::Digits(state.editMode, 1)[0];
  return RelayAnswer::Data(reply);
}

}  // namespace qm::tests
