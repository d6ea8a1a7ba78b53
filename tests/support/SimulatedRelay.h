#ifndef QM_TESTS_SUPPORT_SIMULATEDRELAY_H
#define QM_TESTS_SUPPORT_SIMULATEDRELAY_H

#include "LoopbackPeer.h"

#include <core/device/CDeviceProtocol.h>

#include <array>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace qm {
class CSerial;
}

namespace qm::tests {

/// Year, month, day, hour and minute of a clock, to compare in one check.
inline std::array<int, 5> DateAndTime(const ModuleClock& c) { return {c.nYear, c.nMonth, c.nDay, c.nHour, c.nMinute}; }

/// What the simulated relay knows about itself.
struct RelayState {
  int station = 1;
  bool running = false;
  int modelCode = 52;
  std::string version = "310";  ///< three digit characters, as "SRV" answers
  int password = 0;             ///< 0: no password
  bool unlocked = true;
  ModuleClock clock;
  int clockStatus = 1;  ///< '1' in the clock reply gives status 0
  int editMode = 0;
  bool osv = false;  ///< an OSV relay: its "MR" reply carries '2' in byte 4
  int errorDigit = 0;  ///< the error digit of the "ER" reply (its byte 7)
  /// The statuses "SDA" reports in turn (0 running, 100 done, others errors);
  /// 100 once none is left.
  std::deque<int> sdStatus;
  /// Live values by name: "T01", "C01", "F01" (block reads), "AS03", "DR0D",
  /// "AT02", "AQ01" (two-letter reads), "A1".."A8" (analog inputs, hundredths),
  /// "C01:hi" (a counter answering the long layout with this first value),
  /// "P01:step" and "P01:a" (the PWM step and its first value); operand
  /// states by their names ("I01", "M7F", "Q08"; non-zero is ON) for the
  /// monitor's "CR" reads. Absent is 0.
  std::map<std::string, int> values;
  /// Analog input settings the relay took ("AW"), by channel digit: gain, sign, offset ("125-07").
  std::map<std::string, std::string> analogSettings;
  /// The module settings frames the relay holds, by their write letters
  /// ("SWM" = "SWM0300000", "XW" = "XW01"); a read ("SRM", "XR") answers the
  /// frame with 'R' in the place of 'W'.
  std::map<std::string, std::string> settings;
  /// The web login "WR" reports and "WW" sets (at most 8 characters each).
  std::string webUser = "tovek";
  std::string webPassword;
};

/// A request as the relay parsed it.
struct RelayRequest {
  std::string frame;    ///< the whole frame as received
  std::string command;  ///< letters and data: bytes 5..n-4
  int station = 0;
};

/// The relay's answer to one request.
struct RelayAnswer {
  enum class Kind { kData, kError, kSilent };
  Kind kind = Kind::kSilent;
  std::string body;  ///< reply bytes from 5 up to the checksum
  char digit = '1';  ///< error digit
  char tag = '1';    ///< byte 4 of a data reply

  static RelayAnswer Data(std::string body) { return {Kind::kData, std::move(body), '1'}; }
  static RelayAnswer Error(char digit) { return {Kind::kError, {}, digit}; }
  static RelayAnswer Silent() { return {}; }
};

/// A fault the relay injects into its answers.
enum class RelayFault {
  kDrop,        ///< no reply at all
  kGarble,      ///< a reply whose checksum does not match
  kErrorDigit,  ///< '%' with an error digit instead of the reply
  kLate,        ///< the reply after a delay
};

/// Which answers a fault hits: the frames whose command starts with `command`
/// (empty: every frame), after `skip` of them passed untouched, `count` of them
/// (negative: all further ones).
struct FaultPlan {
  RelayFault fault = RelayFault::kDrop;
  std::string command;
  int skip = 0;
  int count = 1;
  char digit = '1';
  std::chrono::milliseconds delay{0};
};

/**
 * @brief A relay played by the test over a pseudo-terminal or loopback TCP.
 *
 * It checks each request's frame and checksum ('%' '1' when it fails), keeps
 * its station number (requests to another station stay unanswered; "IR" is
 * answered whatever station it names), and answers every command of its table
 * with a reply of exactly the command's reply length. Faults can be planned:
 * drop, garble, '%' with a digit, late replies, and a disconnect after frame n.
 *
 * The command table is open: SetCommand adds or replaces the handler of a
 * command prefix (the longest matching prefix wins), so later tests can add
 * program images. Handlers run on the relay's thread with the state locked.
 */
class SimulatedRelay final {
public:
  using Handler = std::function<RelayAnswer(const RelayRequest&, RelayState&)>;

  explicit SimulatedRelay(PeerKind kind);
  SimulatedRelay(const SimulatedRelay&) = delete;
  SimulatedRelay& operator=(const SimulatedRelay&) = delete;
  ~SimulatedRelay();

  PeerKind kind() const noexcept { return m_kind; }
  /// Opens the port onto this relay (device path, or TCP/IP to 127.0.0.1).
  long Open(CSerial& port) const;
  /// The serial device of a pseudo-terminal relay, as a port list shows it
  /// (empty over TCP).
  std::string DeviceName() const { return m_peer->deviceName(); }

  // Command table
  void SetCommand(const std::string& prefix, Handler handler);
  /// Forgets the handler of a prefix, giving it back to the relay's own when
  /// it has one; once it returns no frame is in the handler removed.
  void RemoveCommand(const std::string& prefix);

  // State
  RelayState State() const;
  void Update(const std::function<void(RelayState&)>& change);
  void SetValue(const std::string& name, int value);

  // Faults
  void Inject(const FaultPlan& plan);
  /// Runs on every answer before it is framed (with a good checksum): a test
  /// damages what a relay's reply says, not how it is framed. Empty: none.
  using ReplyFilter = std::function<void(const RelayRequest&, RelayAnswer&)>;
  void SetReplyFilter(ReplyFilter filter);
  /// After frame n (counted from the start) has been answered, the relay goes
  /// away: the next frame gets no answer and the line or connection dies.
  void DisconnectAfter(int n);
  /// The relay went away after DisconnectAfter and answers nothing.
  bool IsGone() const;
  /// A relay that went away is switched on again: it answers the connections
  /// made from now on, its state kept.
  void StartAgain();

  // What arrived
  int FrameCount() const;
  /// Commands (bytes 5..n-4) of every frame, in order.
  std::vector<std::string> Commands() const;
  /// Frames whose command starts with the prefix.
  int CountOf(std::string_view prefix) const;
  /// The stations addressed by frames whose command starts with the prefix, in order.
  std::vector<int> StationsOf(std::string_view prefix) const;
  /// Commands no handler of the table knew (answered '%' '1'), in order.
  std::vector<std::string> Unknown() const;

  // Frame helpers
  /// A good reply: STX '#', station, tag, body, checksum, ETX.
  static std::string ReplyFrame(int station, std::string_view body, char tag = '1');
  /// An error reply: STX '%', station, tag, digit, checksum, ETX.
  static std::string ErrorFrame(int station, char digit);
  /// Text padded with '0' (or cut) to a width.
  static std::string Fit(std::string text, std::size_t width);
  /// A value as decimal digits of a width, negatives clamped to 0.
  static std::string Digits(int value, int width);
  /// A sign ('+' or '-') and five digits.
  static std::string Signed(int value);
  /// The module settings frames of a cleared relay, by their write letters.
  static const std::map<std::string, std::string>& ClearedSettings();
  /// The answer to "HR" + family + first number (hex) + count: the live
  /// values of the registers asked for.
  static RelayAnswer HoldingRead(const RelayRequest& request, const RelayState& state);

private:
  struct Plan {
    FaultPlan plan;
    int seen = 0;
  };

  TimedReplies Answer(const std::string& frame);
  RelayAnswer Dispatch(const RelayRequest& request);
  std::optional<FaultPlan> TakeFault(const std::string& command);
  void InstallStandardCommands();
  void StartHangUp();

  const PeerKind m_kind;
  mutable std::mutex m_mutex;
  RelayState m_state;
  std::map<std::string, Handler> m_commands;
  std::map<std::string, Handler> m_standard;  ///< the relay's own handlers
  std::vector<Plan> m_plans;
  ReplyFilter m_replyFilter;
  std::vector<std::string> m_commandsSeen;
  std::vector<int> m_stationsSeen;  ///< of each frame in m_commandsSeen
  std::vector<std::string> m_unknown;
  int m_frames = 0;
  int m_disconnectAfter = -1;
  bool m_gone = false;
  std::thread m_hangUp;
  std::unique_ptr<LoopbackPeer> m_peer;  // last: its thread uses everything above
};

}  // namespace qm::tests

#endif
