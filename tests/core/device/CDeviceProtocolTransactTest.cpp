/*
 * Runs whole exchanges of CDeviceProtocol::Transact against a scripted relay on a pseudo-terminal.
 * Link puts a program's port on the relay and publishes that program through g_pLinkProgram; Send
 * then builds a sealed frame and passes it to a separate protocol object, which reaches the port
 * through that global. The relay picks each answer by the number of frames received so far, so the
 * tests can compare the number of sends, the result, the state of the link and what the user was
 * told. Program kind 0 is the ladder variant and 1 the FBD variant, and they differ in what
 * follows bad replies.
 */
#include <core/device/CDeviceProtocol.h>
#include <support/ReplyWaits.h>
#include <support/TestPaths.h>
#include <core/device/CommandTable.h>
#include <core/device/WorkerScope.h>
#include <core/model/CProgramBase.h>
#include <core/platform/AppGlobals.h>
#include <support/LoopbackPeer.h>
#include <support/RecordingUiHost.h>
#include <support/SimulatedRelay.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <future>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace qm::tests {
namespace {

using namespace std::chrono_literals;

const std::string kTransactCatalogue = ::qm::tests::ShippedCatalogueDir();

// These indices select the request and reply lengths through requestLength and replyLength, so an
// index has to fit the letters it is sent with.
constexpr int kIndexIR = 0;
constexpr int kIndexMR = 3;
constexpr int kIndexPA = 7;
constexpr int kIndexFRP = 90;
constexpr int kIndexHR = 133;
constexpr int kIndexBRT = 134;
constexpr int kIndexBRC = 135;
constexpr int kIndexBRCLong = 136;

/// A request frame for station 1 with the letters and data given, sealed with
/// the request length of the index.
std::vector<std::uint8_t> Frame(const std::string& command, int index) {
  std::vector<std::uint8_t> frame(static_cast<std::size_t>(requestLength(index)), 0);
  const std::string head = std::string{'\x02', '?', '0', '1', '1'} + command;
  // The copy is unchecked: five header bytes, the command and the three seal bytes must fit into
  // the request length. Any gap stays zero and is counted in the checksum.
  std::copy(head.begin(), head.end(), frame.begin());
  CDeviceProtocol::SealFrame(frame.data(), static_cast<int>(frame.size()));
  return frame;
}

std::string Reply(const std::string& body) { return SimulatedRelay::ReplyFrame(1, body); }

/// The reply with one byte changed (by default the last before the checksum).
std::string Garbled(std::string reply, std::size_t pos = 0) {
  // Position 0 stands for the default, so STX can't be garbled this way. Flipping the lowest bit
  // changes the sum by exactly one, which is sure to break the checksum.
  reply[pos == 0 ? reply.size() - 4 : pos] ^= 0x01;
  return reply;
}

/// A good reply of the index's length (filler after the letters).
std::string GoodReply(const std::string& letters, int index) {
  // The envelope takes 8 bytes: five in front of the body, then two digits and ETX.
  return Reply(SimulatedRelay::Fit(letters, static_cast<std::size_t>(replyLength(index) - 8)));
}

const std::string kError4 = SimulatedRelay::ErrorFrame(1, '4');
const std::string kSilent;

/**
 * A relay that answers frame k with script entry k (the last entry for every
 * further frame; an empty entry stays silent), over a pseudo-terminal.
 */
class ScriptedPeer {
public:
  explicit ScriptedPeer(std::vector<std::string> script)
      : m_script(std::move(script)),
        m_peer(PeerKind::kPty, answerFrames([this](const std::string& frame) {
                 // Guards m_frames, which the test reads through FrameCount and Frames while the
                 // peer may still be adding to it.
                 std::lock_guard lock(m_mutex);
                 m_frames.push_back(frame);
                 // The frame is already stored, so the size counts from 1. With two entries the
                 // third frame gives min(3, 2) - 1 = 1, the last entry again. The script must not
                 // be empty, or the index would wrap around.
                 const std::string& reply = m_script[std::min(m_frames.size(), m_script.size()) - 1];
                 return reply.empty() ? TimedReplies{} : TimedReplies{{reply}};
               })) {}

  long Open(CSerial& port) const { return m_peer.open(port); }
  std::size_t FrameCount() const {
    std::lock_guard lock(m_mutex);
    return m_frames.size();
  }
  std::vector<std::string> Frames() const {
    // Returns a copy made under the lock, so the caller can look through it while more frames
    // arrive.
    std::lock_guard lock(m_mutex);
    return m_frames;
  }

private:
  const std::vector<std::string> m_script;
  mutable std::mutex m_mutex;
  std::vector<std::string> m_frames;
  // Must stay the last member: its handler uses the script, the mutex and the frame list, which
  // therefore have to be built before it and destroyed after it.
  LoopbackPeer m_peer;
};

/// A linked program of a kind on a scripted relay, and a separate protocol
/// object (as a dialog has) that sends through it.
class TransactFixture : public ::testing::Test {
protected:
  TransactFixture() : m_program(kTransactCatalogue) {
    g_pFontFile = nullptr;
    g_bMonitorAbort = 0;
  }
  // The program is a member of this fixture, so the global pointer to it must be cleared before it
  // goes. The wait limit is shared by all protocol objects and is put back for the tests that
  // follow.
  ~TransactFixture() override {
    g_pLinkProgram = nullptr;
    g_bMonitorAbort = 0;
    CDeviceProtocol::SetPortWaitLimit(10s);
  }

  void Link(std::vector<std::string> script, int kind = 0) {
    // A scripted silence is waited out briefly; answers get the long wait.
    const bool silent = std::find(script.begin(), script.end(), kSilent) != script.end();
    // The script is moved away here, so the search for a silent entry has to come first.
    m_peer = std::make_unique<ScriptedPeer>(std::move(script));
    m_program.m_nProgramKind = kind;
    m_program.m_port.setReplyTimeout(silent ? kSilentReplyTimeoutMs : kAnsweredReplyTimeoutMs);
    ASSERT_EQ(m_peer->Open(m_program.m_port), 0);
    m_program.m_bLinked = 1;
    // m_caller has no port of its own; without this pointer its exchanges fail before anything is
    // sent.
    g_pLinkProgram = &m_program;
  }

  int Send(const std::string& command, int index) {
    const std::vector<std::uint8_t> frame = Frame(command, index);
    return m_caller.Transact(frame, index, m_reply);
  }

  std::string ReplyText(std::size_t count) const {
    return std::string(m_reply.begin(), m_reply.begin() + static_cast<std::ptrdiff_t>(count));
  }

  RecordingUiHost m_host;
  CProgramBase m_program;
  CDeviceProtocol m_caller;
  std::array<std::uint8_t, CDeviceProtocol::kReplyBufferSize> m_reply{};
  // Declared last and so destroyed first, while the program and its port still exist.
  std::unique_ptr<ScriptedPeer> m_peer;
};

/// One exchange: the request, the relay's script, whether the program monitors,
/// and what must come of it.
struct ExchangeCase {
  const char* name;
  std::string command;
  int index;
  std::vector<std::string> script;
  int monitoring;
  // 3 for a good reply, 1 for a reply without data, 11 for a bad block reply skipped while
  // monitoring, and 0 for a failure.
  int expectedResult;
  std::size_t ladderSends;
  std::size_t fbdSends;  ///< after three bad replies the FBD variant asks for the ID
  bool stillLinked;
};

void PrintTo(const ExchangeCase& c, std::ostream* os) { *os << c.name; }

class TransactExchangeTest : public TransactFixture,
                             public ::testing::WithParamInterface<std::tuple<ExchangeCase, int>> {};

// A bad reply is sent for up to three times. The FBD variant then asks for the station ID, and as
// the script repeats its bad entry, those three requests fail too: 3 + 3 = 6 frames. Silence, a
// bad reply to the password command and a skipped monitor block end after one send. Error replies
// are retried as well, but lead to no ID request.
TEST_P(TransactExchangeTest, SendsAsOftenAsTheRulesSayAndReturnsTheirResult) {
  const auto& [c, kind] = GetParam();
  Link(c.script, kind);
  m_program.m_bMonitoring = c.monitoring;
  EXPECT_EQ(Send(c.command, c.index), c.expectedResult);
  EXPECT_EQ(m_peer->FrameCount(), kind == 0 ? c.ladderSends : c.fbdSends);
  EXPECT_EQ(m_program.m_bLinked != 0, c.stillLinked);
  // Losing the link must also close the port, not just clear the flag.
  EXPECT_EQ(m_program.m_port.IsOpen(), c.stillLinked);
}

const std::string kMR = GoodReply("MR", kIndexMR);
const std::string kBRT = GoodReply("BRT010", kIndexBRT);
// A "DR" reply without data: "00" at bytes 10-11 (ladder) and 11-12 (FBD).
const std::string kDrEmpty = Reply("DR001000");
// Byte 7 is chosen because the default position, 16 - 4 = 12, would destroy the "00" the FBD
// variant looks for. This way the reply still looks empty and only its checksum is wrong.
const std::string kDrEmptyBad = Garbled(kDrEmpty, 7);

// clang-format off
const ExchangeCase kExchangeCases[] = {
  {"GoodReplyOnce",              "MR",       kIndexMR,  {kMR},                   0, 3,  1, 1, true},
  {"GoodAfterOneBadReply",       "MR",       kIndexMR,  {Garbled(kMR), kMR},     0, 3,  2, 2, true},
  {"ThreeBadRepliesFail",        "MR",       kIndexMR,  {Garbled(kMR)},          0, 0,  3, 6, false},
  {"TransportFailureSendsOnce",  "MR",       kIndexMR,  {kSilent},               0, 0,  1, 1, false},
  {"PasswordBadReplySendsOnce",  "PW0000",   kIndexPA,  {Garbled(kMR)},          0, 0,  1, 1, false},
  {"MonitoredBlockBadReplySkips","BRT01",    kIndexBRT, {Garbled(kBRT)},         1, 11, 1, 1, true},
  {"MonitoredBlockGoodReply",    "BRT01",    kIndexBRT, {kBRT},                  1, 3,  1, 1, true},
  {"BlockBadReplyRetriedOffline","BRT01",    kIndexBRT, {Garbled(kBRT)},         0, 0,  3, 6, false},
  {"EmptyDataReplyIsOne",        "DR000100", kIndexHR,  {kDrEmpty},              0, 1,  1, 1, true},
  {"EmptyDataReplyIsChecked",    "DR000100", kIndexHR,  {kDrEmptyBad},           0, 0,  3, 6, false},
  {"EmptyDataAfterABadOne",      "DR000100", kIndexHR,  {kDrEmptyBad, kDrEmpty}, 0, 1,  2, 2, true},
  {"ErrorRepliesFail",           "MR",       kIndexMR,  {kError4},               0, 0,  3, 3, false},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(BothKinds, TransactExchangeTest,
                         ::testing::Combine(::testing::ValuesIn(kExchangeCases),
                                            ::testing::Values(0, 1)),
                         [](const auto& info) {
                           // The kind is added because every case runs twice and test names must
                           // be unique.
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) == 0 ? "Ladder" : "Fbd");
                         });

TEST_F(TransactFixture, ErrorRepliesClearTheBusyFlags) {
  for (const int kind : {0, 1}) {
    Link({kError4}, kind);
    // Both flags are set by hand, so finding them at 0 afterwards proves that the failed exchange
    // cleared them.
    m_program.m_bWriteBusy = 1;
    m_program.m_bReadBusy = 1;
    EXPECT_EQ(Send("MR", kIndexMR), 0);
    EXPECT_EQ(m_program.m_bWriteBusy, 0);
    EXPECT_EQ(m_program.m_bReadBusy, 0);
  }
  // Only the FBD variant tells the user what the relay refused.
  ASSERT_EQ(m_host.Messages().size(), 1u);
  EXPECT_EQ(m_host.Messages()[0], "Data value over range");
}

TEST_F(TransactFixture, AnIndexSwitchedByTheReplyDecidesTheChecksum) {
  // An "FRP" reply of program step layout 2 is 26 bytes long (index 96), not 121.
  const std::string shortLayout = Reply(SimulatedRelay::Fit("FRP012", 18));
  Link({shortLayout});
  // A result of 3 after a single send means the digits were checked at the end of the 26 bytes.
  EXPECT_EQ(Send("FRP01", kIndexFRP), 3);
  EXPECT_EQ(m_peer->FrameCount(), 1u);
}

TEST_F(TransactFixture, MonitoredCounterReplyOfTheShortLayoutIsAskedForAgain) {
  const std::string shortCounter = Reply("BRC01000042");  // 19 bytes, ETX at 18
  Link({shortCounter});
  m_program.m_bMonitoring = 1;
  // The first reply shows that the counter uses the short layout, so the request goes out once
  // more. The script's only entry answers again, and this time the 19 bytes are accepted.
  EXPECT_EQ(Send("BRC01", kIndexBRCLong), 3);
  EXPECT_EQ(m_peer->FrameCount(), 2u);
  EXPECT_EQ(ReplyText(19), shortCounter);
}

TEST_F(TransactFixture, CounterReplyThatKeepsChangingLayoutEndsAfterOneRepeat) {
  const std::string shortCounter = Reply("BRC01000042");
  const std::string longCounter = Reply("BRC010001000042");
  Link({shortCounter, longCounter});
  m_program.m_bMonitoring = 1;
  // The repeat is answered with 23 bytes instead of 19. Asking again on each change could go on
  // forever, so the exchange ends with 11, the result of a skipped block.
  EXPECT_EQ(Send("BRC01", kIndexBRCLong), 11);
  EXPECT_EQ(m_peer->FrameCount(), 2u);
}

TEST_F(TransactFixture, LostLinkWhileMonitoringIsReportedOnce) {
  Link({Garbled(kMR)});
  m_program.m_bMonitoring = 1;
  EXPECT_EQ(Send("MR", kIndexMR), 0);
  EXPECT_EQ(g_bMonitorAbort, 1);
  EXPECT_EQ(m_program.m_bMonitorAbort, 1);
  EXPECT_EQ(m_program.m_bLinked, 0);
  // Further failures before the monitor stops report nothing more, even on a
  // link made again.
  EXPECT_EQ(Send("MR", kIndexMR), 0);
  // Reopens the same peer without calling Link and leaves the abort flags set, so the next failure
  // happens on a working link that has already been reported lost.
  ASSERT_EQ(m_peer->Open(m_program.m_port), 0);
  m_program.m_bLinked = 1;
  EXPECT_EQ(Send("MR", kIndexMR), 0);
  EXPECT_EQ(m_program.m_bLinked, 0);
  EXPECT_EQ(m_host.LinkLostCount(), 1);
  EXPECT_EQ(m_host.WindowCallsOffUiThread(), 0);
}

TEST_F(TransactFixture, TransportFailureWhileMonitoringIsReportedOnce) {
  Link({kSilent});
  m_program.m_bMonitoring = 1;
  EXPECT_EQ(Send("MR", kIndexMR), 0);
  EXPECT_EQ(Send("MR", kIndexMR), 0);
  EXPECT_EQ(m_peer->FrameCount(), 1u);  // the second found the port closed
  EXPECT_EQ(m_host.LinkLostCount(), 1);
  EXPECT_EQ(g_bMonitorAbort, 1);
}

TEST_F(TransactFixture, FbdStationCheckAfterThreeBadReplies) {
  struct Case {
    int relayId;
    bool answer;
    bool stillLinked;
    int stationAfter;
  };
  // The command failed whatever the relay's ID: the result is 0 in every row.
  const Case cases[] = {{1, false, true, 1}, {7, true, true, 7}, {7, false, false, 1}};
  for (const Case& c : cases) {
    // ID 7 becomes "IR0700": two digits for the station, then two more data bytes.
    const std::string idReply = Reply("IR" + SimulatedRelay::Digits(c.relayId, 2) + "00");
    Link({Garbled(kMR), Garbled(kMR), Garbled(kMR), idReply}, 1);
    // Reset for every row, because the accepted question leaves station 7 behind.
    m_program.m_nStationNo = 1;
    m_host.SetAnswer(c.answer);
    EXPECT_EQ(Send("MR", kIndexMR), 0) << c.relayId;
    EXPECT_EQ(m_peer->FrameCount(), 4u);
    EXPECT_EQ(m_peer->Frames().back().substr(5, 2), "IR");
    EXPECT_EQ(m_program.m_bLinked != 0, c.stillLinked) << c.relayId;
    EXPECT_EQ(m_program.m_nStationNo, c.stationAfter);
  }
  // The first row asks nothing, as the relay reports the station already set. For ID 7 a yes
  // adopts the new station and keeps the link, while a no drops the link and keeps station 1.
  EXPECT_EQ(m_host.Questions().size(), 2u);
}

TEST_F(TransactFixture, FbdStationCheckWithoutAnAnswerUnlinksOnce) {
  Link({Garbled(kMR)}, 1);
  EXPECT_EQ(Send("MR", kIndexMR), 0);
  EXPECT_EQ(m_peer->FrameCount(), 6u);  // three sends, then three "IR" that fail too
  EXPECT_EQ(m_program.m_bLinked, 0);
}

/// Exchanges from more than one thread; these also run under the thread checker.
class TransactThreadedTest : public TransactFixture {};

TEST_F(TransactThreadedTest, WorkersAskNoQuestions) {
  Link({Garbled(kMR), Garbled(kMR), Garbled(kMR), Reply("IR0700")}, 1);
  m_host.SetAnswer(true);
  std::thread worker([&] {
    // Has to live for the whole exchange, so that Transact runs as a worker. The host would answer
    // yes, yet no question may be asked, and the mismatch ends like a no.
    WorkerScope scope;
    EXPECT_EQ(Send("MR", kIndexMR), 0);
  });
  worker.join();
  EXPECT_TRUE(m_host.Questions().empty());
  EXPECT_EQ(m_program.m_nStationNo, 1);
  EXPECT_EQ(m_program.m_bLinked, 0);
}

TEST_F(TransactThreadedTest, BusyPortFailsWithoutSendingAfterTheWaitLimit) {
  Link({kMR});
  CDeviceProtocol::SetPortWaitLimit(50ms);
  std::promise<void> held;
  std::thread holder([&] {
    std::lock_guard hold(m_program.m_port.portMutex());
    held.set_value();
    std::this_thread::sleep_for(300ms);
  });
  // Waits until the holder really owns the port mutex; otherwise Send could get there first and
  // succeed. The mutex is held for 300 ms against a limit of 50 ms, which leaves a wide margin.
  held.get_future().wait();
  EXPECT_EQ(Send("MR", kIndexMR), 0);
  holder.join();
  EXPECT_EQ(m_peer->FrameCount(), 0u);
  ASSERT_EQ(m_host.Messages().size(), 1u);
  EXPECT_EQ(m_host.Messages()[0], "failed");
}

TEST_F(TransactFixture, BuffersTooSmallFailWithoutSending) {
  Link({kMR});
  const std::vector<std::uint8_t> frame = Frame("MR", kIndexMR);
  std::array<std::uint8_t, 8> smallReply{};
  EXPECT_EQ(m_caller.Transact(frame, kIndexMR, smallReply), 0);
  // Five bytes are less than the request length of the index, so sending would read past the end
  // of the span.
  EXPECT_EQ(m_caller.Transact(std::span(frame).first(5), kIndexMR, m_reply), 0);
  EXPECT_EQ(m_caller.Transact(frame, 2, m_reply), 0);  // an index without lengths
  EXPECT_EQ(m_peer->FrameCount(), 0u);
  // Wrong arguments are the caller's error and say nothing about the relay, so the link must
  // survive them.
  EXPECT_EQ(m_program.m_bLinked, 1);
}

TEST_F(TransactFixture, NoLinkProgramNoExchange) {
  Link({kMR});
  // The relay is ready and would answer well, so the missing program alone explains the failure.
  g_pLinkProgram = nullptr;
  EXPECT_EQ(Send("MR", kIndexMR), 0);
  EXPECT_EQ(m_peer->FrameCount(), 0u);
}

TEST_F(TransactFixture, StationIdAndClockThroughTheTransaction) {
  const std::string clockReply = Reply("BR1" "3" "12" "34" "56" "24" "07" "15");
  // The order of the script must match the order of the calls below: the first frame gets the ID,
  // the second the clock.
  Link({Reply("IR2300"), clockReply});
  std::array<std::uint8_t, CDeviceProtocol::kReplyBufferSize> idReply{};
  EXPECT_EQ(m_caller.ReadStationId(idReply), 1);
  EXPECT_EQ(idReply[7], '2');
  EXPECT_EQ(idReply[8], '3');
  // Clears the global clock, so the values checked below can only come from this reply. Its status
  // digit '1' is stored as 0.
  g_ModuleClock = {};
  EXPECT_EQ(m_caller.ReadClock(), 1);
  EXPECT_EQ(g_ModuleClock.nHour, 12);
  EXPECT_EQ(g_ModuleClock.nDay, 15);
  EXPECT_EQ(g_bClockStatus, 0);
  EXPECT_EQ(m_peer->Frames()[0].substr(5, 2), "IR");
  EXPECT_EQ(m_peer->Frames()[1].substr(5, 5), "BRR01");
}

}  // namespace
}  // namespace qm::tests
