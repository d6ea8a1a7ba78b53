#ifndef QM_CORE_DEVICE_CDEVICEPROTOCOL_H
#define QM_CORE_DEVICE_CDEVICEPROTOCOL_H

#include <core/device/CCommPort.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace qm {

class CProgramBase;

/// Start and end bytes of every frame.
inline constexpr std::uint8_t kStx = 0x02;
inline constexpr std::uint8_t kEtx = 0x03;

/// Its first character is byte 4 of every request frame; "1", never changed.
extern std::string g_strFrameTag;

/// The relay clock as last read or to be written.
struct ModuleClock {
  int nYear = 3;  ///< two digits, years after 2000
  int nMonth = 1;
  int nDay = 1;
  int nWeekday = 1;  ///< 0 = Sunday .. 6
  int nHour = 1;
  int nMinute = 1;
  int nSecond = 1;

  bool operator==(const ModuleClock&) const = default;
};

/// The program-wide relay clock, shared by the clock dialog and the simulated panel.
extern ModuleClock g_ModuleClock;
/// 0 when the last accepted clock reply carried status "1", else 1.
extern int g_bClockStatus;

/// The program that owns the link. Every caller of a transaction sets it to its
/// program right before the call; the transaction takes that program's port and
/// chooses the ladder or FBD variant by that program's kind.
extern std::atomic<CProgramBase*> g_pLinkProgram;
/// Set once per link loss while a ladder program is monitored (so the loss is
/// reported once); cleared by the ladder frame's Monitor command.
extern std::atomic<int> g_bMonitorAbort;

/**
 * @brief The frame layout of the device protocol: builds and seals request frames
 *        and classifies replies.
 *
 * A request frame is STX, '?', the station as two decimal digits, the frame tag,
 * the command letters and data, the 8-bit sum of all earlier bytes as two upper-case
 * hex digits, ETX. Its length is the request length of its command index.
 *
 * Every builder writes a whole frame into the caller's buffer, which must hold at
 * least the request length of the builder's command index, and seals it. Builders
 * never fail; only BuildWWFrame may refuse to write.
 */
class CDeviceProtocol {
public:
  // Constructors / Destructor
  CDeviceProtocol();
  CDeviceProtocol(const CDeviceProtocol& other) = default;
  CDeviceProtocol& operator=(const CDeviceProtocol& other) = default;
  virtual ~CDeviceProtocol();

  // Frame helpers
  /// The digit character of a value's low byte: '0'..'9' below 10, else value + 55
  /// ('A' for 10 .. 'F' for 15). Also writes every decimal digit of a frame.
  static char HexDigitChar(int value) noexcept;
  /// Writes the 8-bit sum of bytes 0..n-4 as two hex digits at n-3 and n-2 and ETX
  /// at n-1; touches nothing else. A length below 3 leaves the buffer untouched.
  static void SealFrame(std::uint8_t* frame, int n) noexcept;

  // Builders without data
  void BuildCLFrame(std::uint8_t* frame) const noexcept;   ///< "CL", index 4
  void BuildSTFrame(std::uint8_t* frame) const noexcept;   ///< "ST", index 5
  void BuildRUFrame(std::uint8_t* frame) const noexcept;   ///< "RU", index 6
  void BuildMRFrame(std::uint8_t* frame) const noexcept;   ///< "MR", index 3
  /// "IR", index 0: the station digits are always "01", whatever m_nStation is.
  void BuildIRFrame(std::uint8_t* frame) const noexcept;
  void BuildSRFrame(std::uint8_t* frame) const noexcept;   ///< "SR", index 59
  void BuildSRRFrame(std::uint8_t* frame) const noexcept;  ///< "SRR", index 307
  void BuildSRMFrame(std::uint8_t* frame) const noexcept;  ///< "SRM", index 93
  void BuildSRNFrame(std::uint8_t* frame) const noexcept;  ///< "SRN", index 95
  void BuildXRFrame(std::uint8_t* frame) const noexcept;   ///< "XR", index 68
  void BuildERFrame(std::uint8_t* frame) const noexcept;   ///< "ER", index 70
  void BuildWRFrame(std::uint8_t* frame) const noexcept;   ///< "WR", index 318
  void BuildSDWFrame(std::uint8_t* frame) const noexcept;  ///< "SDW", index 295
  void BuildSDRFrame(std::uint8_t* frame) const noexcept;  ///< "SDR", index 296
  void BuildSDCFrame(std::uint8_t* frame) const noexcept;  ///< "SDC", index 297
  void BuildSDUFrame(std::uint8_t* frame) const noexcept;  ///< "SDU", index 298
  /// "AW" header only (bytes 0..6), not sealed: the caller appends 7 data characters
  /// and seals with the request length of index 62.
  void BuildAWHeader(std::uint8_t* frame) const noexcept;

  // Builders with data
  /// "IW" + the new station ID as two decimal digits, index 1.
  void BuildIWFrame(std::uint8_t* frame, int newId) const noexcept;
  /// "PA" + the 16-bit password as four upper-case hex digits, most significant
  /// first, index 7.
  void BuildPAFrame(std::uint8_t* frame, int password) const noexcept;
  /// "SR" + a letter ('U' or 'V'), index 144 (also sent as 145).
  void BuildSRValueFrame(std::uint8_t* frame, char letter) const noexcept;
  /// "SW" + one hex digit of each value, index 60.
  void BuildSWFrame(std::uint8_t* frame, const std::array<int, 6>& values) const noexcept;
  /// "SW" + hex digit of the first value, '1', hex digits of the other four, index 60.
  void BuildSWFlagFrame(std::uint8_t* frame, const std::array<int, 5>& values) const noexcept;
  /// "SW" + the letter + each value as two hex digits, index 143.
  void BuildSWValueFrame(std::uint8_t* frame, char letter,
                         const std::array<int, 6>& values) const noexcept;
  /// "SWM" + hex digits of values 1..4, the scan time (value 5) as two decimal digits
  /// when it is 6..90 and "00" otherwise, hex digit of value 6; index 92.
  void BuildSWMFrame(std::uint8_t* frame, const std::array<int, 6>& values) const noexcept;
  /// "SWN" + 25 digits of the 16 values in the relay's field order, index 94.
  void BuildSWNFrame(std::uint8_t* frame, const std::array<int, 16>& values) const noexcept;
  /// "SWR" + hex digit of value 1, value 3 as two decimal digits, hex digit of
  /// value 2; index 306.
  void BuildSWRFrame(std::uint8_t* frame, int value1, int value2, int value3) const noexcept;
  /// "AR" + the value as one hex digit, index 61.
  void BuildARFrame(std::uint8_t* frame, int value) const noexcept;
  /// "XW" + one hex digit of each value, index 69.
  void BuildXWFrame(std::uint8_t* frame, int value1, int value2) const noexcept;
  /// "WW" + the 8 characters of user and of password, index 319. Writes nothing and
  /// returns false unless both are exactly 8 characters long.
  bool BuildWWFrame(std::uint8_t* frame, std::string_view user,
                    std::string_view password) const noexcept;
  /// "OR" + operand-family letter + the operand number as two upper-case hex digits.
  /// The family and the sealing length follow from the command index (61 'K',
  /// 64 'O', 65 'E', 164/223 'Q', 165/258 'Y', 166/259 'M', 167/260 'N', 168/261 'H',
  /// 169/264 'L', 170/266 'P', 214/265 'S'); the frame is sealed with the request
  /// length of the family's index (223 for K, O and Q; 330 for E). Any other index
  /// leaves byte 7 as the caller had it and seals with that index's own length.
  void BuildORFrame(std::uint8_t* frame, int index, int number) const noexcept;
  /// "DRB" + the block number as three decimal digits, index 245.
  void BuildDRBFrame(std::uint8_t* frame, int block) const noexcept;
  /// "PR" + "NQ0" (kind 63) or "AQ0" (any other kind, 263 by its callers), the
  /// digit of number + 1, "01"; index 263.
  void BuildPRFrame(std::uint8_t* frame, int kind, int number) const noexcept;
  /// "SD" + one command character ('O' by its callers), index 298.
  void BuildSDFrame(std::uint8_t* frame, char command) const noexcept;
  /// "SDA" + the character + "00", index 317.
  void BuildSDAFrame(std::uint8_t* frame, char command) const noexcept;
  /// "SWF" + '1' when on is 1, else '0'; index 310.
  void BuildSWFFrame(std::uint8_t* frame, int on) const noexcept;
  /// "BWR010" + the clock's weekday as one digit, then hour, minute, second, year,
  /// month and day as two decimal digits each; index 44.
  void BuildBWRFrame(std::uint8_t* frame, const ModuleClock& clock) const noexcept;
  /// "BRR01", index 42: asks for the relay clock.
  void BuildBRRFrame(std::uint8_t* frame) const noexcept;

  // Reply decoding
  /// Decodes a "BRR" clock reply. Returns 0, changing nothing, when the reply is
  /// shorter than 24 bytes or byte 23 is not ETX. Otherwise sets status (0 when
  /// byte 7 is '1', else 1), stores each field that holds decimal digits within its
  /// range (weekday 0..6, hour 0..23, minute and second 0..59, year 0..99, month
  /// 0..12, day 0..31), keeps the previous value of any other field, and returns 1.
  static int decodeClockReply(std::span<const std::uint8_t> reply, ModuleClock& clock,
                              int& status) noexcept;

  // Reply classification
  /// True when the two hex digits at length-3 and length-2 are the 8-bit sum of
  /// bytes 0..length-4. False when length is below 3 or beyond the reply.
  static bool checksumMatches(std::span<const std::uint8_t> reply, int length) noexcept;
  /// A good reply: byte 0 not zero, byte 1 '#', and a matching checksum over the
  /// given reply length.
  static bool isGoodReply(std::span<const std::uint8_t> reply, int length) noexcept;
  /// An error reply: byte 0 STX, byte 1 '%', and an error digit at byte 5.
  static bool isErrorReply(std::span<const std::uint8_t> reply) noexcept;
  /// The error digit (byte 5) of an error reply; '\0' for any other reply.
  static char errorDigit(std::span<const std::uint8_t> reply) noexcept;

  // Transaction
  /// Results of Transact.
  static constexpr int kResultFailed = 0;
  static constexpr int kResultEmptyData = 1;  ///< a "DR" reply without data
  static constexpr int kResultGood = 3;
  static constexpr int kResultBlockSkipped = 11;  ///< monitoring: no usable block reply
  /// Exchanges of one transaction with a bad reply before it gives up.
  static constexpr int kAttempts = 3;
  /// Size of the reply buffers of the composite commands.
  static constexpr std::size_t kReplyBufferSize = 200;

  /**
   * One exchange with the relay under the port mutex: copies the link program's
   * port (g_pLinkProgram, which the caller sets first), sends the sealed request
   * of the command index, checks the reply and retries a bad one (kAttempts in
   * all). A transport failure ends it at once; so does a bad reply to a "PW"
   * request (0) or, while monitoring, to a "BR" request (11).
   *
   * Returns 3 for a good reply, 1 for a "DR" reply without data (its checksum
   * checked like any other), 11 for an unusable block reply while monitoring,
   * 0 for failure (also after three bad replies, without a link program, for
   * an index without lengths, for a frame shorter than the request length or a
   * reply buffer shorter than the reply length, and when the port mutex is not
   * free within PortWaitLimit()). A failure that loses the link closes the link
   * program's port and clears its m_bLinked; while it monitors, the loss is
   * reported once to the main frame.
   *
   * The reply buffer must hold the reply length of the index and of any index
   * a reply rule may switch to (at most 137 bytes; kReplyBufferSize is enough).
   * Windows (a message, the yes/no question, hiding the progress window) are
   * only used on the user interface thread, never inside a WorkerScope.
   */
  int Transact(std::span<const std::uint8_t> frame, int index, std::span<std::uint8_t> reply);

  /// Asks the relay for its ID ("IR", index 0) into a cleared reply buffer of at
  /// least kReplyBufferSize bytes; the ID is then in reply bytes 7 and 8. 1 when
  /// the transaction succeeded, else 0.
  int ReadStationId(std::span<std::uint8_t> reply);
  /// Reads the relay clock into g_ModuleClock and g_bClockStatus ("BRR01",
  /// index 42). 0 when the transaction fails or reply byte 23 is not ETX.
  int ReadClock();
  /// Writes g_ModuleClock to the relay ("BWR010", index 44); the transaction's
  /// result.
  int WriteClock();

  /// How long a transaction waits for the port mutex before it fails.
  static void SetPortWaitLimit(std::chrono::milliseconds limit) noexcept;
  static std::chrono::milliseconds PortWaitLimit() noexcept;

  // Data
  CCommPort m_port;    ///< replaced by the link program's port before every exchange
  int m_nStation = 1;  ///< station number written into every request, 0..99
  /// An error reply after the last try leaves the link as it is: the relay
  /// answered and only refused the command (a read it does not offer).
  bool m_bErrorReplyKeepsLink = false;

private:
  // Types
  /// What a variant ends with: the result and whether the link survived a
  /// failure (the relay answered otherwise).
  struct Outcome {
    int result = kResultFailed;
    bool keepLink = false;
  };

  // Methods
  int TransactAt(std::span<const std::uint8_t> frame, int index, std::span<std::uint8_t> reply,
                 int depth);
  Outcome TransactLadder(std::span<const std::uint8_t> frame, int index,
                         std::span<std::uint8_t> reply, int depth, CProgramBase& link);
  Outcome TransactFbd(std::span<const std::uint8_t> frame, int index,
                      std::span<std::uint8_t> reply, int depth, CProgramBase& link);
  /// The FBD variant's end after three bad replies that were not error replies:
  /// the relay's ID decides whether the link stays.
  Outcome CheckStationAfterFailure(int depth, CProgramBase& link);
  /// One send of the request with the index's lengths into the reply (bytes 0
  /// and 1 cleared first); false on a transport failure or a buffer too small.
  bool SendAttempt(std::span<const std::uint8_t> frame, int index,
                   std::span<std::uint8_t> reply);
  int ReadStationIdAt(std::span<std::uint8_t> reply, int depth);

  /// Writes STX, '?', the station digits, the tag and the command letters; returns
  /// the position after the letters.
  std::uint8_t* writeHeader(std::uint8_t* frame, std::string_view letters,
                            int station) const noexcept;
  std::uint8_t* writeHeader(std::uint8_t* frame, std::string_view letters) const noexcept;
  /// A frame of letters alone, sealed with the request length of the index.
  void buildPlainFrame(std::uint8_t* frame, std::string_view letters, int index) const noexcept;
};

}  // namespace qm

#endif
