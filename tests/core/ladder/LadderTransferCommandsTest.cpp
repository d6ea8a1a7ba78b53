/*
 * Checks the Write and Read commands around a transfer: the prepare step that talks to the relay
 * and asks the user, and the finish step that reports the result. Prepare sends frames from the
 * program's port to a simulated relay while a scripted host answers its questions; the tests then
 * compare questions, messages, received commands and flags. The transfer between the two steps is
 * run by the fixture or replaced by a hand-made outcome. A prepare that starts a transfer leaves
 * the busy flag up for the later steps to lower, and a refused one leaves it down.
 */
#include "LadderImageTestKit.h"

#include <core/device/CDeviceProtocol.h>
#include <core/device/ImageLink.h>
#include <core/ladder/LadderTransferCommands.h>
#include <core/device/TransferProgress.h>
#include <support/ReplyWaits.h>
#include <support/SimulatedLadderImage.h>

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qm::tests {
namespace {

/// A host that answers questions from a table (Yes unless told) and keeps
/// what it was asked to show.
class ScriptedHost final : public TransferCommandHost {
 public:
  void ShowMessage(const CheckMessage& message) override {
    messageIds.push_back(message.nTextId);
    messages.push_back(message.strText);
  }
  bool AskYesNo(int textId, const std::string&) override {
    // Recorded before the answer is looked up, so a declined question counts as asked too.
    questions.push_back(textId);
    const auto it = answers.find(textId);
    return it == answers.end() || it->second;
  }
  std::optional<PasswordEntry> EnterPassword(bool writeMode) override {
    passwordModes.push_back(writeMode);
    // Entries are used up in order. Once the queue is empty the prompt returns no entry, so a
    // command that asks again does not get the same password twice.
    if (passwords.empty()) return std::nullopt;
    const PasswordEntry entry = passwords.front();
    passwords.pop_front();
    return entry;
  }
  void StopKeepAlive() override { keepAlive = false; }
  void StartKeepAlive() override { keepAlive = true; }
  void SetPanelBlink(bool) override {}
  bool IsDocumentModified() override { return modified; }
  // The comma counts the call first and then gives the scripted result, so a save that fails is
  // counted as well.
  bool SaveDocument() override { return ++saves, saveWorks; }
  void StartMonitor() override { monitor = true; }
  void RunRelay() override { ++runs; }
  bool StopRelay() override { return ++stops, stopWorks; }
  void HideProgress() override {}

  // The last message and question: none before the first, so a command that
  // showed nothing fails its check instead of reading before the record.
  std::optional<int> LastMessageId() const { return LastOf(messageIds); }
  std::optional<std::string> LastMessage() const { return LastOf(messages); }
  std::optional<int> LastQuestion() const { return LastOf(questions); }

  std::map<int, bool> answers;
  std::deque<PasswordEntry> passwords;
  std::vector<int> messageIds;
  std::vector<std::string> messages;
  std::vector<int> questions;
  std::vector<bool> passwordModes;
  bool keepAlive = true;
  bool modified = false;
  int saves = 0;
  bool saveWorks = true;
  bool monitor = false;
  int runs = 0;
  int stops = 0;
  bool stopWorks = true;

 private:
  template <class T>
  static std::optional<T> LastOf(const std::vector<T>& record) {
    if (record.empty()) return std::nullopt;
    return record.back();
  }
};

class LadderTransferCommandsTest : public ::testing::Test {
 protected:
  LadderTransferCommandsTest() : m_relay(PeerKind::kPty), m_program(NewLadderProgram()) {
    // The flag is global and outlives a test, so each fixture starts by clearing it.
    g_bMonitorAbort = 0;
    // The relay is made to report the model the program is set to, using the low seven bits of its
    // device code.
    const int code = m_program->DeviceCodeOfModel(m_program->m_nModelNumber) & 0x7F;
    m_relay.Update([code](RelayState& s) {
      s.version = "310";
      s.modelCode = code;
    });
    m_image = std::make_unique<SimulatedLadderImage>(m_relay, *DefaultImage(), ImageContext{});
    Connect(*m_program);
  }
  // The destructor body runs before the members are destroyed, so the global pointer is cleared
  // while the fixture's program still exists.
  ~LadderTransferCommandsTest() override { g_pLinkProgram = nullptr; }

  void Connect(CLADProgram& program) {
    // ASSERT_EQ needs a function that returns void, so it could not stand in the constructor
    // itself. On failure it leaves only this function.
    ASSERT_EQ(m_relay.Open(program.m_port), 0);
    program.m_port.setReplyTimeout(kAnsweredReplyTimeoutMs);
    program.m_bLinked = 1;
  }

  /// The letters of the commands the relay received (the "SR" + 'V' query included).
  std::vector<std::string> SentLetters() const {
    std::vector<std::string> letters;
    for (const std::string& c : m_relay.Commands()) {
      const std::size_t n =
          c.starts_with("SR") || c.starts_with("SW") ? std::min<std::size_t>(3, c.size()) : 2;
      // SR and SW commands keep up to three letters and others two. An SW command of exactly eight
      // characters is cut to "SW" whatever its third character is, while one of another length
      // that begins with "SWM" is listed as "SWM".
      letters.push_back(c.substr(0, c.size() == 8 && c.starts_with("SW") ? 2 : n));
    }
    return letters;
  }

  WriteAllOutcome WriteAll() {
    ProtocolImageLink link(m_protocol, *m_program);
    NoTransferProgress progress;
    const std::atomic<bool> cancel{false};
    // The captured image is a temporary that lives until the end of this statement, which covers
    // the whole run.
    return RunWriteAll(*CaptureLadderImage(*m_program), CaptureImageContext(*m_program, 1),
                       TransferParts{link, progress, cancel, &m_program->m_bWriteBusy});
  }

  // Declared first and so destroyed last, after the simulated image built on it and the program
  // whose port is connected to it.
  SimulatedRelay m_relay;
  std::unique_ptr<SimulatedLadderImage> m_image;
  std::unique_ptr<CLADProgram> m_program;
  CDeviceProtocol m_protocol;
  ScriptedHost m_host;
};

using Letters = std::vector<std::string>;

TEST_F(LadderTransferCommandsTest, testWritePreparesTheRelayAndTheWriteAllFinishesIt) {
  const PreparedTransfer prepared = PrepareLadderWrite(*m_program, m_protocol, m_host);
  ASSERT_TRUE(prepared.start);
  EXPECT_FALSE(prepared.wasRunning);
  // The order is part of the check: "CL" comes after the settings frames. The tests of refused
  // writes take the absence of "CL" as the sign that the relay was not cleared.
  EXPECT_EQ(SentLetters(), (Letters{"SRV", "MR", "SRV", "SR", "SW", "SWM", "SWN", "SWR", "SWU", "CL", "XW"}));
  EXPECT_EQ(m_host.questions, (std::vector<int>{61632}));
  // Still up when prepare returns, because the write-all belongs to the same operation. It is down
  // once the command has finished.
  EXPECT_EQ(m_program->m_bWriteBusy, 1);
  EXPECT_TRUE(m_host.keepAlive);
  EXPECT_FLOAT_EQ(m_program->m_fModuleVersion, 3.1f);

  const WriteAllOutcome outcome = WriteAll();
  ASSERT_TRUE(outcome.result.Ok());
  FinishLadderWrite(*m_program, m_host, outcome, prepared.wasRunning);
  EXPECT_EQ(m_host.LastMessageId(), 61708);
  EXPECT_EQ(m_program->m_bWriteBusy, 0);
  EXPECT_TRUE(m_host.keepAlive);
}

TEST_F(LadderTransferCommandsTest, testRunningRelayIsStoppedAndOfferedToRunAgain) {
  m_relay.Update([](RelayState& s) { s.running = true; });
  const PreparedTransfer prepared = PrepareLadderWrite(*m_program, m_protocol, m_host);
  ASSERT_TRUE(prepared.start);
  EXPECT_TRUE(prepared.wasRunning);
  EXPECT_EQ(m_host.questions, (std::vector<int>{61706}));  // no data-loss question after agreeing
  // The frame's Stop stops it, as the Stop command does: the Write sends no "ST" of its own.
  EXPECT_EQ(m_host.stops, 1);
  EXPECT_EQ(m_relay.CountOf("ST"), 0);

  // The true in wasRunning leads to question 61707 here; with false, the plain write above ended
  // with message 61708.
  FinishLadderWrite(*m_program, m_host, WriteAll(), prepared.wasRunning);
  EXPECT_EQ(m_host.LastQuestion(), 61707);
  // Yes hands over to the frame's Run: the relay is not started behind its back.
  EXPECT_EQ(m_host.runs, 1);
  EXPECT_EQ(m_relay.CountOf("RU"), 0);
}

TEST_F(LadderTransferCommandsTest, testAStopTheRelayRefusedEndsTheWriteBeforeItChangesAnything) {
  m_relay.Update([](RelayState& s) { s.running = true; });
  m_host.stopWorks = false;
  // Question 61706 is not in the answer table and so gets a yes. The stop is therefore tried,
  // once, and its failure ends the command.
  EXPECT_FALSE(PrepareLadderWrite(*m_program, m_protocol, m_host).start);
  EXPECT_EQ(m_host.stops, 1);
  EXPECT_EQ(m_relay.CountOf("CL"), 0);
  EXPECT_EQ(m_program->m_bWriteBusy, 0);
}

TEST_F(LadderTransferCommandsTest, testRelayInFbdModeWithPasswordIsOpenedTwice) {
  m_relay.Update([](RelayState& s) {
    s.editMode = 1;
    s.password = 0x1234;
  });
  // The program already holds the relay's password, so no entry is queued in the host and none has
  // to be typed.
  m_program->m_nPassword = 0x1234;
  ASSERT_TRUE(PrepareLadderWrite(*m_program, m_protocol, m_host).start);
  EXPECT_EQ(m_host.questions, (std::vector<int>{61591, 61632}));
  EXPECT_EQ(m_relay.CountOf("PA"), 2);
  // After the version and mode queries the password and the five settings frames go out twice, and
  // "CL" follows only after the second round.
  EXPECT_EQ(SentLetters(), (Letters{"SRV", "MR", "SRV", "SR", "PA", "SW", "SWM", "SWN", "SWR", "SWU", "PA",
                                    "SW", "SWM", "SWN", "SWR", "SWU", "CL", "XW"}));
}

TEST_F(LadderTransferCommandsTest, testWrongPasswordEndsTheCommand) {
  m_relay.Update([](RelayState& s) { s.password = 0x1111; });
  m_host.passwords.push_back({0x2222, false});
  EXPECT_FALSE(PrepareLadderWrite(*m_program, m_protocol, m_host).start);
  EXPECT_EQ(m_host.LastMessageId(), 61593);
  EXPECT_EQ(m_relay.CountOf("CL"), 0);
  EXPECT_EQ(m_program->m_bWriteBusy, 0);
}

TEST_F(LadderTransferCommandsTest, testDeclinedQuestionKeepsTheRelayAndTheLink) {
  m_host.answers[61632] = false;
  EXPECT_FALSE(PrepareLadderWrite(*m_program, m_protocol, m_host).start);
  EXPECT_EQ(m_relay.CountOf("CL"), 0);
  // The host starts with keepAlive true, so this holds for a command that left it running as well
  // as for one that stopped and restarted it.
  EXPECT_TRUE(m_host.keepAlive);
  EXPECT_EQ(m_program->m_bWriteBusy, 0);
}

TEST_F(LadderTransferCommandsTest, testValueThatDoesNotFitIsRefusedBeforeTheRelayIsCleared) {
  // Registers are named from 1 in hexadecimal: index 220 is register 221, which is 0xDD and gives
  // the "DRDD" in the message.
  m_program->m_dataRegisterValues[220][0] = 123456;
  EXPECT_FALSE(PrepareLadderWrite(*m_program, m_protocol, m_host).start);
  ASSERT_FALSE(m_host.messages.empty());
  EXPECT_NE(m_host.messages.back().find("register value DRDD"), std::string::npos);
  EXPECT_EQ(m_relay.CountOf("CL"), 0);
  EXPECT_EQ(m_relay.CountOf("SW"), 0);
  EXPECT_EQ(m_program->m_bWriteBusy, 0);
  EXPECT_TRUE(m_host.keepAlive);
}

TEST_F(LadderTransferCommandsTest, testMonitoredProgramIsNotWritten) {
  m_program->m_bMonitoring = 1;
  EXPECT_FALSE(PrepareLadderWrite(*m_program, m_protocol, m_host).start);
  EXPECT_EQ(m_host.messageIds, (std::vector<int>{61594}));
  // The refusal comes before any talk with the relay, not even a version query.
  EXPECT_EQ(m_relay.FrameCount(), 0);
  EXPECT_TRUE(m_host.keepAlive);
}

TEST_F(LadderTransferCommandsTest, testFailedWriteAllNamesItsGroupAndLeavesNoFlag) {
  ASSERT_TRUE(PrepareLadderWrite(*m_program, m_protocol, m_host).start);
  // Injected after prepare, so only the write-all meets it. Three "UW" requests pass and the
  // fourth is refused, which the message names as record 3.
  m_relay.Inject(FaultPlan{RelayFault::kErrorDigit, "UW", 3, -1, '4'});
  const WriteAllOutcome outcome = WriteAll();
  FinishLadderWrite(*m_program, m_host, outcome, false);
  EXPECT_EQ(
      m_host.LastMessage(),
      "Write failed! No good reply at the user glyphs (record 3). The relay now holds a partial program.");
  EXPECT_EQ(m_program->m_bWriteBusy, 0);
  EXPECT_EQ(m_program->m_bReadBusy, 0);
  // A failed exchange may have dropped the link, and then there is nothing to keep alive.
  EXPECT_TRUE(m_host.keepAlive || m_program->m_bLinked == 0);
}

// --- Read --------------------------------------------------------------------------

TEST_F(LadderTransferCommandsTest, testReadTakesOverTheRelaysLanguageSettings) {
  m_program->m_nLcdLanguage = 3;
  m_program->m_nLanguageVariant = 1;
  m_program->m_nKeepCode = 2;
  m_program->m_nMKeepOff = 1;
  ASSERT_TRUE(PrepareLadderWrite(*m_program, m_protocol, m_host).start);
  // Neither a write-all nor a finish runs here, so the flag that prepare raised is lowered by
  // hand.
  m_program->m_bWriteBusy = 0;

  auto reader = NewLadderProgram();
  // The reader talks over the writer's connection and so meets the settings the writer has just
  // stored in the relay.
  reader->m_port = m_program->m_port;
  reader->m_bLinked = 1;
  m_host.modified = true;
  const PreparedTransfer prepared = PrepareLadderRead(*reader, m_protocol, m_host);
  ASSERT_TRUE(prepared.start);
  EXPECT_EQ(m_host.LastQuestion(), 61604);
  EXPECT_EQ(m_host.saves, 1);
  EXPECT_EQ(reader->m_bReadBusy, 1);
  // The settings come with the relay's program, at the end of its read-all.
  EXPECT_EQ(reader->m_nLcdLanguage, 1);
  ASSERT_TRUE(prepared.relay.has_value());
  ReadAllOutcome read;
  // Stands in for a real read-all. The reader still held language 1 when this was captured, so the
  // 3 found later can come only from prepared.relay.
  read.image = CaptureLadderImage(*reader);
  read.image->settings.mKeepOff = 1;  // the read-all's own "SR"
  ASSERT_TRUE(FinishLadderRead(*reader, m_host, read, prepared.relay));
  EXPECT_EQ(reader->m_nLcdLanguage, 3);
  EXPECT_EQ(reader->m_nLanguageVariant, 1);
  EXPECT_EQ(reader->m_nKeepCode, 2);
  EXPECT_EQ(reader->m_nMKeepOff, 1);
}

TEST_F(LadderTransferCommandsTest, testReadRefusesAnFbdRelayAndMonitorsARunningOne) {
  m_relay.Update([](RelayState& s) { s.editMode = 1; });
  EXPECT_FALSE(PrepareLadderRead(*m_program, m_protocol, m_host).start);
  EXPECT_EQ(m_host.LastMessageId(), 61603);

  m_relay.Update([](RelayState& s) {
    // Back to 0, or the refusal of the edit mode would hide the case of the running relay.
    s.editMode = 0;
    s.running = true;
  });
  const PreparedTransfer prepared = PrepareLadderRead(*m_program, m_protocol, m_host);
  EXPECT_FALSE(prepared.start);
  EXPECT_TRUE(prepared.monitor);
  EXPECT_TRUE(m_host.monitor);
  EXPECT_EQ(m_program->m_bReadBusy, 0);
}

TEST_F(LadderTransferCommandsTest, testRelayThatAnswersLateIsHeardAndStaysLinked) {
  // Later than a short reply time-out: a loaded machine holds the relay's
  // thread back as long now and then.
  m_relay.Update([](RelayState& s) { s.editMode = 1; });
  // The 400 ms must stay below the reply time-out that Connect set on the port. The one message
  // expected is about the edit mode, which shows that the late answer was used.
  m_relay.Inject(FaultPlan{RelayFault::kLate, "SR", 0, 1, '1', std::chrono::milliseconds(400)});
  EXPECT_FALSE(PrepareLadderRead(*m_program, m_protocol, m_host).start);
  EXPECT_EQ(m_host.messageIds, (std::vector<int>{61603}));
  EXPECT_EQ(m_program->m_bLinked, 1);
}

TEST_F(LadderTransferCommandsTest, testAcceptedPasswordBecomesTheProgramsPassword) {
  m_relay.Update([](RelayState& s) { s.password = 0x4321; });
  m_host.passwords.push_back({0x4321, false});
  ASSERT_TRUE(PrepareLadderRead(*m_program, m_protocol, m_host).start);
  EXPECT_EQ(m_host.passwordModes, (std::vector<bool>{false}));
  EXPECT_EQ(m_program->m_nPassword, 0x4321);
}

TEST_F(LadderTransferCommandsTest, testFailedReadLeavesTheProgramAsItWas) {
  // A distinctive byte, so that the comparison at the end is not made between two untouched
  // tables.
  m_program->m_timerParams.Record(2)[2] = 0x55;
  const auto before = CaptureLadderImage(*m_program);
  // No prepare runs here, so the flag is raised by hand to show that finish lowers it after a
  // failure too.
  m_program->m_bReadBusy = 1;
  ReadAllOutcome failed;
  failed.result.status = TransferStatus::kNotAcknowledged;
  failed.result.group = ImageGroup::Counters;
  failed.result.record = 4;
  // The facts passed in carry language 3. The program must still show 1 afterwards, so they may
  // not be applied when the read failed.
  EXPECT_FALSE(FinishLadderRead(*m_program, m_host, failed, RelayReadFacts{0, 3, LcdSettings{3, 1, 2}}));
  EXPECT_EQ(m_host.LastMessage(),
            "Read failed! No good reply at the counters (record 4). The program on the PC is unchanged.");
  EXPECT_EQ(m_program->m_bReadBusy, 0);
  EXPECT_EQ(CaptureLadderImage(*m_program)->timers.bytes, before->timers.bytes);
  EXPECT_EQ(m_program->m_nLcdLanguage, 1);
}

}  // namespace
}  // namespace qm::tests
