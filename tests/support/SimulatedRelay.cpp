/*
 * Plays a relay at the far end of a loopback serial connection. The peer hands each received frame
 * to Answer, which logs it, checks framing, checksum and station, lets Dispatch run the handler
 * with the longest matching prefix, and seals the result into a reply, bent by the reply filter
 * and the injected faults. Handlers read and change one RelayState, which tests reach through
 * State and Update. State, handlers, logs and fault plans are guarded by m_mutex, which is held
 * while a handler runs, so a handler should use the state passed to it.
 */
#include "SimulatedRelay.h"

#include <core/platform/CSerial.h>

#include <algorithm>
#include <charconv>

namespace qm::tests {

namespace {

constexpr char kStx = '\x02';
constexpr char kEtx = '\x03';
/// Header (STX, mark, station, tag) and trailer (checksum, ETX) of a frame.
constexpr std::size_t kHeader = 5;
constexpr std::size_t kTrailer = 3;

// Only the low eight bits of the sum count: a sum of 0x1A7 gives "A7". The cast keeps bytes above
// 0x7F from being added as negative numbers where char is signed.
std::string SumDigits(std::string_view bytes) {
  unsigned sum = 0;
  for (const char c : bytes) sum += static_cast<unsigned char>(c);
  static constexpr char kHex[] = "0123456789ABCDEF";
  return {kHex[(sum >> 4) & 0xF], kHex[sum & 0xF]};
}

// The checksum covers everything from STX to the last body byte; ETX is added afterwards and is
// not part of it.
std::string Sealed(std::string frame) {
  frame += SumDigits(frame);
  frame += kEtx;
  return frame;
}

// The mark tells the kinds of frame apart: '?' for a request, '#' for data and '%' for an error.
// Head('#', 5) gives STX and "#051", the five bytes of kHeader.
std::string Head(char mark, int station, char tag = '1') {
  return std::string{kStx, mark} + SimulatedRelay::Digits(station, 2) + tag;
}

// Parsing stops at the first character that is not a digit, and text without a leading digit gives
// 0: "07" is 7, "1A" is 1, "" is 0.
int DecimalOf(std::string_view text) {
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

int HexOf(std::string_view text) {
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value, 16);
  return value;
}

std::string SimulatedRelayHex2(int value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  return {kHex[(value >> 4) & 0xF], kHex[value & 0xF]};
}

// A name that was never set reads as 0, and looking it up adds no entry.
int ValueOf(const RelayState& state, const std::string& name) {
  const auto it = state.values.find(name);
  return it == state.values.end() ? 0 : it->second;
}

// Tells a value that was set to 0 from one that was never set, which ValueOf cannot.
bool Has(const RelayState& state, const std::string& name) {
  return state.values.find(name) != state.values.end();
}

/// The number field of a block read ("BRT" + two hex digits).
std::string NumberField(const RelayRequest& request, std::size_t pos) {
  // The command must reach at least to pos, or substr throws; the callers pass 3 after a
  // three-letter prefix has matched.
  return request.command.substr(pos, 2);
}

// Echoes the command's first letters and fills up with '0' to the body length: 3 letters and
// length 6 turn "SDW" into "SDW000".
RelayAnswer Plain(const RelayRequest& request, std::size_t letters, std::size_t bodyLength) {
  return RelayAnswer::Data(SimulatedRelay::Fit(request.command.substr(0, letters), bodyLength));
}

// Serves "BRT" and "BRF" alike, because the third letter becomes part of the value's name. With
// T0A at 25, "BRT0A" answers "BRT0A00025": the request, a fixed '0' and four digits.
RelayAnswer AnswerTimerLike(const RelayRequest& request, RelayState& state) {
  const std::string family = request.command.substr(2, 1);
  const std::string number = NumberField(request, 3);
  return RelayAnswer::Data(request.command.substr(0, 5) + "0" +
                           SimulatedRelay::Digits(ValueOf(state, family + number), 4));
}

// The mere presence of a ":hi" entry, even at 0, selects the longer reply. With C0A at 42 the
// answer is "BRC0A000042"; with "C0A:hi" at 7 as well it is "BRC0A0007000042".
RelayAnswer AnswerCounter(const RelayRequest& request, RelayState& state) {
  const std::string name = "C" + NumberField(request, 3);
  const std::string value = SimulatedRelay::Digits(ValueOf(state, name), 6);
  if (Has(state, name + ":hi")) {
    return RelayAnswer::Data(request.command.substr(0, 5) +
                             SimulatedRelay::Digits(ValueOf(state, name + ":hi"), 4) + value);
  }
  return RelayAnswer::Data(request.command.substr(0, 5) + value);
}

// Three entries make up the reply: with "P01:step" at 2, "P01:a" at 100 and "P01" at 50 it reads
// "BRP01", "2", "00100", "00050" in one run.
RelayAnswer AnswerPwm(const RelayRequest& request, RelayState& state) {
  const std::string name = "P" + NumberField(request, 3);
  return RelayAnswer::Data(request.command.substr(0, 5) +
                           SimulatedRelay::Digits(ValueOf(state, name + ":step"), 1) +
                           SimulatedRelay::Digits(ValueOf(state, name + ":a"), 5) +
                           SimulatedRelay::Digits(ValueOf(state, name), 5));
}

// The channels are named "A1" to "A8" with one digit, unlike the two hex digits of the other
// families, and all eight are sent whatever follows the prefix.
RelayAnswer AnswerAnalogInputs(const RelayRequest&, RelayState& state) {
  std::string body = "BR";
  for (int i = 1; i <= 8; ++i) body += SimulatedRelay::Digits(ValueOf(state, "A" + std::to_string(i)), 4);
  return RelayAnswer::Data(body);
}

/// "HR" + family + first number (hex) + count: the sign and five digits of each.
RelayAnswer AnswerHoldingRead(const RelayRequest& request, const RelayState& state) {
  if (request.command.size() < 8) return RelayAnswer::Error('1');
  const std::string family = request.command.substr(2, 2);
  const int first = HexOf(request.command.substr(4, 2));
  const int count = DecimalOf(request.command.substr(6, 2));
  // A count that is not a number parses as 0 and is refused here too.
  if (count < 1 || count > 4) return RelayAnswer::Error('4');
  std::string body = request.command.substr(0, 8);
  // The first number is hex and the count decimal, so "HRDR0902" reads DR09 and DR0A and appends
  // six characters for each.
  for (int i = 0; i < count; ++i) {
    body += SimulatedRelay::Signed(ValueOf(state, family + SimulatedRelayHex2(first + i)));
  }
  return RelayAnswer::Data(body);
}

/// "CR" + family + "FF": one '1' or '0' per operand of the family, as the
/// current generation's wide reads count them.
RelayAnswer AnswerStates(const RelayRequest& request, RelayState& state) {
  static const std::map<char, int> kCounts = {{'I', 12}, {'X', 12}, {'Y', 12}, {'Q', 8},  {'L', 8},  {'Z', 4},
                                              {'M', 127}, {'N', 127}, {'J', 63}, {'K', 63}, {'H', 31}, {'T', 31},
                                              {'C', 31}, {'G', 31},  {'F', 31}, {'R', 31}, {'S', 1},  {'P', 2}};
  // A command without a family letter gets '?', which is not in the table and so ends in the error
  // reply.
  const char family = request.command.size() > 2 ? request.command[2] : '?';
  const auto it = kCounts.find(family);
  if (it == kCounts.end()) return RelayAnswer::Error('1');
  std::string body = "CR";
  // Numbers start at 1 and are hex in the names, so the tenth input is looked up as "I0A".
  for (int n = 1; n <= it->second; ++n) {
    body += ValueOf(state, std::string(1, family) + SimulatedRelayHex2(n)) != 0 ? '1' : '0';
  }
  return RelayAnswer::Data(body);
}

// The status digit is inverted: clockStatus 0 is sent as '1'. Weekday 3 at 14:05:09 then begins
// the reply with "BR13140509", followed by year, month and day; Digits keeps just the last two
// digits of the year.
RelayAnswer AnswerClock(const RelayRequest&, RelayState& state) {
  const ModuleClock& c = state.clock;
  std::string body = "BR";
  body += state.clockStatus == 0 ? '1' : '0';
  body += SimulatedRelay::Digits(c.nWeekday, 1);
  for (const int field : {c.nHour, c.nMinute, c.nSecond, c.nYear, c.nMonth, c.nDay}) {
    body += SimulatedRelay::Digits(field, 2);
  }
  return RelayAnswer::Data(body);
}

/// The key of a module settings frame: a plain "SW" (six digits) and "XW"
/// by their two letters, the lettered ones ("SWM", "SRN") by three, 'W' in
/// the second place.
std::string SettingsKey(const std::string& command) {
  // A bare "SR" also comes out as "SW", because substr stops at the end of the text.
  std::string key = command.substr(0, command.size() == 8 || command.starts_with("X") ? 2 : 3);
  if (key.size() > 1) key[1] = 'W';
  return key;
}

// Keeps the whole command, replacing the last one of its key, so that ReadSetting can return it
// with one letter changed.
RelayAnswer KeepSetting(const RelayRequest& request, RelayState& state) {
  const std::string key = SettingsKey(request.command);
  state.settings[key] = request.command;
  return Plain(request, key.size(), key.size());
}

/// A settings read answers the frame held, with its read letter.
RelayAnswer ReadSetting(const RelayRequest& request, const RelayState& state) {
  const auto it = state.settings.find(SettingsKey(request.command));
  if (it == state.settings.end()) return RelayAnswer::Error('1');
  // The letter is changed in a copy; the held frame keeps its 'W'.
  std::string body = it->second;
  body[1] = 'R';
  return RelayAnswer::Data(body);
}

RelayAnswer WriteClock(const RelayRequest& request, RelayState& state) {
  const std::string_view data = std::string_view(request.command).substr(6);
  // One weekday digit and six fields of two digits make 13 characters.
  if (data.size() < 13) return RelayAnswer::Error('1');
  ModuleClock& c = state.clock;
  c.nWeekday = DecimalOf(data.substr(0, 1));
  // The order must match the one AnswerClock sends. Field i starts at 1 + 2 * i, which puts the
  // year (i = 3) at position 7.
  int* fields[] = {&c.nHour, &c.nMinute, &c.nSecond, &c.nYear, &c.nMonth, &c.nDay};
  for (std::size_t i = 0; i < std::size(fields); ++i) *fields[i] = DecimalOf(data.substr(1 + 2 * i, 2));
  return RelayAnswer::Data("BW000");
}

}  // namespace

// The peer comes last, since its callback enters Answer and needs the settings and handlers in
// place. m_standard keeps a copy of the built-in handlers for RemoveCommand to restore.
SimulatedRelay::SimulatedRelay(PeerKind kind) : m_kind(kind) {
  m_state.settings = ClearedSettings();
  InstallStandardCommands();
  m_standard = m_commands;
  m_peer = std::make_unique<LoopbackPeer>(
      kind, answerFrames([this](const std::string& frame) { return Answer(frame); }));
}

// The hang-up thread works on m_peer, so it has to end before the peer is released; destroying a
// thread that is still joinable would also end the program.
SimulatedRelay::~SimulatedRelay() {
  if (m_hangUp.joinable()) m_hangUp.join();
  m_peer.reset();
}

long SimulatedRelay::Open(CSerial& port) const { return m_peer->open(port); }

void SimulatedRelay::SetCommand(const std::string& prefix, Handler handler) {
  std::lock_guard lock(m_mutex);
  m_commands[prefix] = std::move(handler);
}

// The erase has to come first, because insert leaves an existing entry alone. A prefix without a
// built-in handler falls back to a shorter matching one, or becomes unknown.
void SimulatedRelay::RemoveCommand(const std::string& prefix) {
  std::lock_guard lock(m_mutex);
  m_commands.erase(prefix);
  if (const auto own = m_standard.find(prefix); own != m_standard.end()) m_commands.insert(*own);
}

RelayState SimulatedRelay::State() const {
  std::lock_guard lock(m_mutex);
  return m_state;
}

// The whole change is made under the lock, so a handler sees either none of it or all of it.
void SimulatedRelay::Update(const std::function<void(RelayState&)>& change) {
  std::lock_guard lock(m_mutex);
  change(m_state);
}

// The name must be spelled as the handlers build it, mostly family and two hex digits, such as
// "T0A".
void SimulatedRelay::SetValue(const std::string& name, int value) {
  Update([&](RelayState& s) { s.values[name] = value; });
}

// The plan counts matching commands from this moment on. Earlier plans are asked first.
void SimulatedRelay::Inject(const FaultPlan& plan) {
  std::lock_guard lock(m_mutex);
  m_plans.push_back({plan, 0});
}

// The limit is compared with the count of all frames received so far, not with those after this
// call. With 3, the fourth frame gets no answer and starts the hang-up; a negative number turns
// this off.
void SimulatedRelay::DisconnectAfter(int n) {
  std::lock_guard lock(m_mutex);
  m_disconnectAfter = n;
}

bool SimulatedRelay::IsGone() const {
  std::lock_guard lock(m_mutex);
  return m_gone;
}

void SimulatedRelay::StartAgain() {
  // The hang-up has been started once the relay is gone; it ends on its own.
  if (IsGone() && m_hangUp.joinable()) m_hangUp.join();
  // The lock is taken only after the join: the hang-up waits for the serving thread, which may
  // itself be waiting for this lock in Answer. The frame count and the logs carry on.
  std::lock_guard lock(m_mutex);
  m_gone = false;
  m_disconnectAfter = -1;
}

// Frames that were malformed or left unanswered count as well.
int SimulatedRelay::FrameCount() const {
  std::lock_guard lock(m_mutex);
  return m_frames;
}

// A frame with broken framing shows up as an empty string.
std::vector<std::string> SimulatedRelay::Commands() const {
  std::lock_guard lock(m_mutex);
  return m_commandsSeen;
}

int SimulatedRelay::CountOf(std::string_view prefix) const {
  std::lock_guard lock(m_mutex);
  return static_cast<int>(std::count_if(m_commandsSeen.begin(), m_commandsSeen.end(),
                                        [&](const std::string& c) { return c.starts_with(prefix); }));
}

// Answer appends to both lists together, so an index means the same frame in each.
std::vector<int> SimulatedRelay::StationsOf(std::string_view prefix) const {
  std::lock_guard lock(m_mutex);
  std::vector<int> stations;
  for (std::size_t i = 0; i < m_commandsSeen.size(); ++i) {
    if (m_commandsSeen[i].starts_with(prefix)) stations.push_back(m_stationsSeen[i]);
  }
  return stations;
}

std::vector<std::string> SimulatedRelay::Unknown() const {
  std::lock_guard lock(m_mutex);
  return m_unknown;
}

std::string SimulatedRelay::ReplyFrame(int station, std::string_view body, char tag) {
  return Sealed(Head('#', station, tag) + std::string(body));
}

// The body is the single digit, and the tag is the default '1'.
std::string SimulatedRelay::ErrorFrame(int station, char digit) {
  return Sealed(Head('%', station) + digit);
}

// Works both ways: longer text is cut, shorter text gets zeros at its end, so "1" at width 3
// becomes "100".
std::string SimulatedRelay::Fit(std::string text, std::size_t width) {
  text.resize(width, '0');
  return text;
}

// Filled from the right, so digits beyond the width are lost at the front: 12345 at width 4 gives
// "2345". A negative value gives zeros.
std::string SimulatedRelay::Digits(int value, int width) {
  std::string text(static_cast<std::size_t>(width), '0');
  int rest = std::max(value, 0);
  for (int i = width - 1; i >= 0; --i, rest /= 10) {
    text[static_cast<std::size_t>(i)] = static_cast<char>('0' + rest % 10);
  }
  return text;
}

// The sign comes on top of the five digits: -42 is "-00042" and 0 is "+00000".
std::string SimulatedRelay::Signed(int value) {
  return (value < 0 ? "-" : "+") + Digits(value < 0 ? -value : value, 5);
}

// Complete write frames by key, in the form KeepSetting stores. The zero bytes are built with a
// count because a string literal would end at the first one.
const std::map<std::string, std::string>& SimulatedRelay::ClearedSettings() {
  static const std::map<std::string, std::string> kCleared = {
      {"SW", "SW100100"},
      {"SWM", "SWM0300000"},
      {"SWN", "SWN" + std::string(25, '0')},
      {"SWR", "SWR1000"},
      {"SWU", "SWU010000000000"},
      {"XW", "XW01"},
      {"SWB", "SWB" + std::string(82, '0')},
      {"SWA", "SWA" + std::string(12, '0') + std::string(114, ' ')},
      {"SWI", "SWI" + std::string(32, '0')},
      // The network role: 'S' slave, then seven zero bytes, as the PC sends it.
      {"SWS", "SWSS" + std::string(7, '\0')},
      {"SWH", "SWH00      "},
  };
  return kCleared;
}

// Lets a program image fall back on the live registers for those it holds no frame of.
RelayAnswer SimulatedRelay::HoldingRead(const RelayRequest& request, const RelayState& state) {
  return AnswerHoldingRead(request, state);
}

// Runs from the constructor before the peer exists, so it needs no lock. Prefixes may overlap, as
// "SR" and "SRV" do; the longer one wins.
void SimulatedRelay::InstallStandardCommands() {
  m_commands["IR"] = [](const RelayRequest&, RelayState& s) {
    return RelayAnswer::Data("IR" + Digits(s.station, 2) + "00");
  };
  // Answer builds the reply's header after the handler has run, so the reply to "IW05" already
  // carries station 05.
  m_commands["IW"] = [](const RelayRequest& r, RelayState& s) {
    s.station = DecimalOf(r.command.substr(2, 2));
    return RelayAnswer::Data("IW");
  };
  // Byte 7 RUN, 8-9 the first two version digits, 10-11 the model code, 12
  // the password flag; byte 4 (the tag) marks an OSV relay.
  m_commands["MR"] = [](const RelayRequest&, RelayState& s) {
    // Byte numbers count from 0 at STX, so byte 7 is the first character after the two letters. A
    // running relay with version "30", model code 0x1A and no password answers "MR1301A0".
    RelayAnswer answer = RelayAnswer::Data(std::string("MR") + (s.running ? '1' : '0') + Fit(s.version, 2) +
                                           SimulatedRelayHex2(s.modelCode) + (s.password != 0 ? '1' : '0'));
    if (s.osv) answer.tag = '2';
    return answer;
  };
  // Byte 7 RUN, 8 the edit mode ('1' FBD). The lettered reads ("SRM",
  // "SRN", "SRU" ...) under the same prefix answer the settings held, which a
  // program image takes over with everything it keeps.
  m_commands["SR"] = [](const RelayRequest& r, RelayState& s) {
    // Only a bare "SR" is built from the live state: running in FBD mode it answers "SR110000".
    if (r.command.size() > 2) return ReadSetting(r, s);
    return RelayAnswer::Data(Fit(std::string("SR") + (s.running ? '1' : '0') + (s.editMode != 0 ? '1' : '0'), 8));
  };
  m_commands["XR"] = ReadSetting;
  m_commands["CR"] = AnswerStates;
  m_commands["SRV"] = [](const RelayRequest&, RelayState& s) {
    return RelayAnswer::Data("SRV" + Fit(s.version, 3));
  };
  m_commands["ST"] = [](const RelayRequest& r, RelayState& s) {
    s.running = false;
    return Plain(r, 2, 2);
  };
  m_commands["RU"] = [](const RelayRequest& r, RelayState& s) {
    s.running = true;
    return Plain(r, 2, 2);
  };
  // Just acknowledges; the state stays as it is. A program image puts its own handler here to drop
  // what it stored.
  m_commands["CL"] = [](const RelayRequest& r, RelayState&) { return Plain(r, 2, 2); };
  // The web login, eight characters each, blanks in front.
  m_commands["WR"] = [](const RelayRequest&, RelayState& s) {
    // The size test keeps the unsigned subtraction from wrapping around; text of eight characters
    // or more goes out uncut.
    const auto field = [](const std::string& t) { return std::string(t.size() < 8 ? 8 - t.size() : 0, ' ') + t; };
    return RelayAnswer::Data("WR" + field(s.webUser) + field(s.webPassword));
  };
  m_commands["WW"] = [](const RelayRequest& r, RelayState& s) {
    const auto strip = [](std::string t) {
      t.erase(std::remove(t.begin(), t.end(), ' '), t.end());
      return t;
    };
    // Two letters and two fields of eight make 18. A shorter command is acknowledged but changes
    // nothing.
    if (r.command.size() >= 18) {
      s.webUser = strip(r.command.substr(2, 8));
      s.webPassword = strip(r.command.substr(10, 8));
    }
    return Plain(r, 2, 2);
  };
  // Analog input settings: channel, gain, sign, offset, kept by channel ("AW3" = "125-07").
  m_commands["AW"] = [](const RelayRequest& r, RelayState& s) {
    // "AW3125-07" has nine characters: the channel at position 2 and six characters of settings
    // after it.
    if (r.command.size() >= 9) s.analogSettings[r.command.substr(2, 1)] = r.command.substr(3, 6);
    return Plain(r, 2, 2);
  };
  m_commands["EW"] = [](const RelayRequest& r, RelayState&) { return Plain(r, 2, 2); };
  // Byte 7: '0' accepted, '1' refused.
  m_commands["PA"] = [](const RelayRequest& r, RelayState& s) {
    // Without a password set, any attempt is accepted. Otherwise the four digits are read as hex,
    // so "PA04D2" matches a password of 1234. A later refusal does not take back unlocked.
    const bool accepted = s.password == 0 || (r.command.size() >= 6 && HexOf(r.command.substr(2, 4)) == s.password);
    if (accepted) s.unlocked = true;
    return RelayAnswer::Data(accepted ? "PA0" : "PA1");
  };
  // The module settings writes: a plain "SW" (six hex digits) and "XW"
  // answer their two letters, the lettered ones ("SWM", "SWU", "SWR" ...)
  // their three; the relay keeps what they carry. "CW" answers its two.
  m_commands["SW"] = KeepSetting;
  m_commands["XW"] = KeepSetting;
  m_commands["CW"] = [](const RelayRequest& r, RelayState&) { return Plain(r, 2, 2); };
  // Longer than "SW", so this command reaches the edit mode and is not kept as a setting. Anything
  // but '1' after the letters, or nothing at all, selects mode 0.
  m_commands["SWF"] = [](const RelayRequest& r, RelayState& s) {
    s.editMode = r.command.size() > 3 && r.command[3] == '1' ? 1 : 0;
    return Plain(r, 3, 3);
  };
  // The card operations start at once; "SDA" + operation + "00" reports on them.
  for (const char* sd : {"SDW", "SDR", "SDC", "SDU", "SDO"}) {
    m_commands[sd] = [](const RelayRequest& r, RelayState&) { return Plain(r, 3, 6); };
  }
  m_commands["SDA"] = [](const RelayRequest&, RelayState& s) {
    // Each report takes one queued status, and 100 is the answer once the queue is empty: with 30
    // and 70 queued, three reads give "SDA030", "SDA070" and "SDA100".
    int status = 100;
    if (!s.sdStatus.empty()) {
      status = s.sdStatus.front();
      s.sdStatus.pop_front();
    }
    return RelayAnswer::Data("SDA" + Digits(status, 3));
  };
  m_commands["ER"] = [](const RelayRequest&, RelayState& s) { return RelayAnswer::Data("ER" + Digits(s.errorDigit, 1) + "0"); };
  m_commands["BRR"] = AnswerClock;
  m_commands["BWR"] = WriteClock;
  m_commands["BRT"] = AnswerTimerLike;
  m_commands["BRF"] = AnswerTimerLike;
  m_commands["BRC"] = AnswerCounter;
  m_commands["BRP"] = AnswerPwm;
  m_commands["BRG"] = AnswerAnalogInputs;
  m_commands["HR"] = AnswerHoldingRead;
}

// Every matching plan asked on the way counts the command, but those after the one returned do
// not. With skip 1 and count 2, the first match passes, the second and third are hit and later
// ones pass; a negative count has no end.
std::optional<FaultPlan> SimulatedRelay::TakeFault(const std::string& command) {
  for (Plan& p : m_plans) {
    if (!command.starts_with(p.plan.command)) continue;
    const int n = p.seen++;
    if (n >= p.plan.skip && (p.plan.count < 0 || n < p.plan.skip + p.plan.count)) return p.plan;
  }
  return std::nullopt;
}

RelayAnswer SimulatedRelay::Dispatch(const RelayRequest& request) {
  const Handler* best = nullptr;
  std::size_t bestLength = 0;
  for (const auto& [prefix, handler] : m_commands) {
    // Starting from length 0 with >= lets even an empty prefix match, as a catch-all behind the
    // longer ones.
    if (request.command.starts_with(prefix) && prefix.size() >= bestLength) {
      best = &handler;
      bestLength = prefix.size();
    }
  }
  if (best == nullptr) {
    m_unknown.push_back(request.command);
    return RelayAnswer::Error('1');
  }
  // The pointer leads into m_commands, so the map must not change between the search and this
  // call.
  return (*best)(request, m_state);
}

TimedReplies SimulatedRelay::Answer(const std::string& frame) {
  std::lock_guard lock(m_mutex);
  ++m_frames;
  const bool framed = frame.size() >= kHeader + kTrailer && frame[0] == kStx &&
                      frame[1] == '?' && frame.back() == kEtx;
  RelayRequest request{frame, framed ? frame.substr(kHeader, frame.size() - kHeader - kTrailer) : "",
                       framed ? DecimalOf(frame.substr(2, 2)) : -1};
  // Logged before any check, so the lists also show frames that get no answer; a badly framed one
  // is logged as an empty command from station -1.
  m_commandsSeen.push_back(request.command);
  m_stationsSeen.push_back(request.station);
  if (m_gone) return {};
  if (m_disconnectAfter >= 0 && m_frames > m_disconnectAfter) {
    m_gone = true;
    StartHangUp();
    return {};
  }
  if (!framed || frame.substr(frame.size() - kTrailer, 2) !=
                     SumDigits(std::string_view(frame).substr(0, frame.size() - kTrailer))) {
    return {{ErrorFrame(m_state.station, '1')}};
  }
  // A frame for another station is met with silence, not an error. "IR" is exempt, so the station
  // can be asked for without knowing it.
  if (!request.command.starts_with("IR") && request.station != m_state.station) return {};

  // The fault is chosen before the handler runs but applied to the finished reply. A dropped or
  // garbled reply therefore still leaves the command's effect in the state.
  const std::optional<FaultPlan> fault = TakeFault(request.command);
  RelayAnswer answer = Dispatch(request);
  // The filter sees the answer before it is framed, so whatever it changes still gets a matching
  // checksum.
  if (m_replyFilter) m_replyFilter(request, answer);
  std::string bytes;
  if (answer.kind == RelayAnswer::Kind::kData) bytes = ReplyFrame(m_state.station, answer.body, answer.tag);
  if (answer.kind == RelayAnswer::Kind::kError) bytes = ErrorFrame(m_state.station, answer.digit);
  std::chrono::milliseconds delay{0};
  if (fault) {
    switch (fault->fault) {
      case RelayFault::kDrop: return {};
      case RelayFault::kGarble:
        // Flips the lowest bit of the last body byte and leaves the checksum alone, so the two no
        // longer agree; a '0' becomes '1'.
        if (bytes.size() > kHeader + kTrailer) bytes[bytes.size() - kTrailer - 1] ^= 0x01;
        break;
      case RelayFault::kErrorDigit: bytes = ErrorFrame(m_state.station, fault->digit); break;
      case RelayFault::kLate: delay = fault->delay; break;
    }
  }
  // An answer that is neither data nor an error has produced no bytes and is sent as silence.
  if (bytes.empty()) return {};
  return {{bytes, delay}};
}

void SimulatedRelay::SetReplyFilter(ReplyFilter filter) {
  std::lock_guard lock(m_mutex);
  m_replyFilter = std::move(filter);
}

// Answer calls this once per disconnect, as m_gone stops later frames before they get here.
// StartAgain must join the thread before another disconnect, because assigning to a joinable
// thread ends the program.
void SimulatedRelay::StartHangUp() {
  // Not on the serving thread: hanging up waits for that thread.
  m_hangUp = std::thread([this] { m_peer->hangUp(); });
}

}  // namespace qm::tests
