// The FBD panel's settings runs against the simulated relay on a
// pseudo-terminal: the reads when items 8 and 10 open, the one write of a
// committed system page, the analog writes, and what a failed read stops.

#include <core/device/SettingsExchange.h>
#include <core/model/CFBDProgram.h>
#include <core/panel/fbd/FbdPanelDevice.h>
#include <core/platform/AppGlobals.h>

#include <support/ReplyWaits.h>
#include <support/SimulatedRelay.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace qm::tests {
namespace {

// Runs the panel's settings reads and writes over a real serial port object against a simulated
// relay with fixed answers. SetUp opens the link and installs a handler per command prefix; each
// handler records the request and returns its canned body. A test sets fields of the program, runs
// one FbdPanelDevice call through a SettingsExchange, then checks the program's fields, the
// recorded frames or the step named in the report. Because the answers do not change after a
// write, every fresh read starts from the same relay settings.
class FbdPanelDeviceTest : public ::testing::Test {
protected:
  FbdPanelDeviceTest() : relay(PeerKind::kPty), program(ShippedCatalogueDir()) {}

  void SetUp() override {
    g_pFontFile = nullptr;
    program.m_port.setReplyTimeout(kAnsweredReplyTimeoutMs);
    ASSERT_EQ(relay.Open(program.m_port), CSerial::kOk);
    program.m_bLinked = 1;
    // The relay's settings: SR digits 7..12, SRM 8..14 (scan time 15), XR 7..8, SR "U" fields 8..19.
    Answer("SR", "SR012101");
    Answer("SRM", "SRM1234157");
    Answer("XR", "XR23");
    Answer("SRU", "SRU0A1B2C3D4E5F");
    for (const char* write : {"SW", "XW", "AW"}) Answer(write, write);
    for (const char* write : {"SWM", "SWU"}) Answer(write, write);
    // Gives each channel its own gain so that mixed-up channels show: channel 1 answers
    // "AR110+12", gain 110 and offset 12, and channel 3 answers "AR130-05", gain 130 and offset
    // -5.
    relay.SetCommand("AR", [this](const RelayRequest& r, RelayState&) {
      Record(r.command);
      const char channel = r.command.size() > 2 ? r.command[2] : '0';
      return RelayAnswer::Data(std::string("AR1") + channel + "0" + (channel == '3' ? "-05" : "+12"));
    });
  }
  void TearDown() override { g_pLinkProgram = nullptr; }

  void Answer(const std::string& prefix, const std::string& body) {
    relay.SetCommand(prefix, [this, body](const RelayRequest& r, RelayState&) {
      Record(r.command);
      return RelayAnswer::Data(body);
    });
  }
  // Called from the relay's handlers while a test may be reading the list, so it takes the same
  // lock as Commands().
  void Record(const std::string& command) {
    std::lock_guard lock(mutex);
    commands.push_back(command);
  }
  std::vector<std::string> Commands() {
    std::lock_guard lock(mutex);
    return commands;
  }
  // Keeps only the setting writes, in the order sent. "SW" also matches SWM and SWU, while the
  // fresh reads that come before a write are left out.
  std::vector<std::string> Writes() {
    std::vector<std::string> writes;
    for (const std::string& c : Commands()) {
      if (c.starts_with("SW") || c.starts_with("XW") || c.starts_with("AW")) writes.push_back(c);
    }
    return writes;
  }

  // Members are destroyed in reverse order, so the mutex and the list outlive the relay whose
  // handlers use them through `this`.
  std::mutex mutex;
  std::vector<std::string> commands;
  SimulatedRelay relay;
  CFBDProgram program;
};

TEST_F(FbdPanelDeviceTest, testOpeningTheSystemItemReadsFiveFrames) {
  SettingsExchange x(program, program.m_nLinkStation);
  EXPECT_TRUE(FbdPanelDevice::ReadSystemSettings(x).bOk);
  // Taken from the simulator's own list, because the fixture installs no handler for IR and so
  // does not record it.
  EXPECT_EQ(relay.Commands(), (std::vector<std::string>{"IR", "SR", "SRM", "XR", "SRU"}));
  // From "SR012101" the third to sixth digits give 2, 1, 0 and 1 for the next four fields.
  EXPECT_EQ(program.m_nMKeepOff, 2);
  EXPECT_EQ(program.m_nRemoteIoMode, 1);
  EXPECT_EQ(program.m_nBacklight, 0);
  EXPECT_EQ(program.m_nCKeep, 1);
  EXPECT_EQ(program.m_nRs485Mode, 1);
  EXPECT_EQ(program.m_nBaudIndex, 2);
  EXPECT_EQ(program.m_nScanTime, 15);
  EXPECT_EQ(program.m_nDrSigned, 7);
  EXPECT_EQ(program.m_nIoCountIndex, 2);
  // Both flags come from the second XR digit: 3 is 1 for the alarm flag plus 2 for m_nZSet.
  EXPECT_EQ(program.m_nIoAlarmOff, 1);
  EXPECT_EQ(program.m_nZSet, 1);
  EXPECT_EQ(program.m_nKeepCode, 0x3D);  // the fourth "U" field, which its write fills
}

TEST_F(FbdPanelDeviceTest, testEachPageAndCursorSendsItsOneWrite) {
  // Apart from the alarm flag, these values differ from the relay's, so a frame shows which digits
  // came from the program and which were kept from the fresh read. With m_nRemoteIoMode 3,
  // "SR012101" goes back as "SW012301": only the fourth digit changes, although the backlight and
  // others differ too.
  program.m_nRemoteIoMode = 3;
  program.m_nBacklight = 1;
  program.m_nMKeepOff = 1;
  program.m_nIoCountIndex = 3;
  program.m_nIoAlarmOff = 1;
  program.m_nZSet = 0;
  program.m_nCKeep = 0;
  program.m_nKeepCode = 0x42;
  program.m_nRs485Mode = 2;
  program.m_nBaudIndex = 4;
  program.m_nDrSigned = 1;
  struct Case {
    int page;
    int cursor;
    const char* write;  ///< empty: none
  };
  // SR digits 0 1 2 1 0 1; XR 2 3; SRM 1 2 3 4, scan 15, 7; "U" 0A 1B 2C.
  for (const Case& c : {Case{1, 30, "SW012301"}, Case{1, 46, "SW012111"}, Case{1, 62, "SW011101"},
                        Case{2, 14, "XW31"}, Case{2, 30, "XW21"}, Case{2, 62, "XW21"}, Case{2, 46, "SW012100"},
                        Case{3, 46, "SWU0A1B20420000"}, Case{3, 14, "SWM2434157"}, Case{3, 30, "SWM1234151"},
                        Case{1, 22, ""}, Case{2, 50, ""}}) {
    // The list would otherwise still hold the frames of the case before, and Writes() must show
    // this case's single write or none.
    commands.clear();
    SettingsExchange x(program, program.m_nLinkStation);
    // A cursor with no setting of its own, such as 22 on page 1, still reports success; it just
    // sends no write.
    EXPECT_TRUE(FbdPanelDevice::WriteSystemSetting(x, c.page, c.cursor).bOk);
    const std::vector<std::string> expected = *c.write != '\0' ? std::vector<std::string>{c.write} : std::vector<std::string>{};
    // Answered, so the checksum was right too.
    EXPECT_EQ(Writes(), expected) << c.page << "/" << c.cursor;
  }
}

TEST_F(FbdPanelDeviceTest, testAScanTimeOutsideTheRangeGoesOutAsZeros) {
  // The scan time is the two digits before the last, here 05 instead of 15. The write replaces it
  // with 00 and puts m_nDrSigned, 0, in the last digit, which gives "SWM1234000".
  Answer("SRM", "SRM1234057");
  program.m_nDrSigned = 0;
  SettingsExchange x(program, program.m_nLinkStation);
  FbdPanelDevice::WriteSystemSetting(x, 3, 30);
  EXPECT_EQ(Writes(), std::vector<std::string>{"SWM1234000"});
}

TEST_F(FbdPanelDeviceTest, testANewStationIsTakenOnlyWhenTheRelayAnswered) {
  program.m_nStationNo = 12;
  SettingsExchange x(program, program.m_nLinkStation);
  EXPECT_TRUE(FbdPanelDevice::WriteSystemSetting(x, 1, 14).bOk);
  EXPECT_EQ(relay.State().station, 12);
  EXPECT_EQ(program.m_nLinkStation, 12);
  // No answer to IW: the link keeps the station the relay still has.
  relay.Inject({RelayFault::kDrop, "IW", 0, -1});
  const SilentReplyWait wait(program.m_port);
  program.m_nStationNo = 20;
  SettingsExchange again(program, program.m_nLinkStation);
  const WriteReport report = FbdPanelDevice::WriteSystemSetting(again, 1, 13);
  EXPECT_FALSE(report.bOk);
  EXPECT_EQ(report.strFailedStep, "IW");
  // The program already asks for station 20, but m_nLinkStation follows only an answered IW, so
  // later frames still reach the relay at 12.
  EXPECT_EQ(program.m_nLinkStation, 12);
}

TEST_F(FbdPanelDeviceTest, testAFailedFreshReadSendsNothing) {
  relay.Inject({RelayFault::kDrop, "SRM", 0, -1});
  const SilentReplyWait wait(program.m_port);
  SettingsExchange x(program, program.m_nLinkStation);
  const WriteReport report = FbdPanelDevice::WriteSystemSetting(x, 3, 14);
  EXPECT_FALSE(report.bOk);
  EXPECT_EQ(report.strFailedStep, "SRM");
  EXPECT_TRUE(Writes().empty());
  // The reads stop at the first one that fails, so SRU, which comes after SRM, is not sent either.
  EXPECT_EQ(relay.CountOf("SRU"), 0);
}

TEST_F(FbdPanelDeviceTest, testAnalogReadsAndWritesOfAllEightChannels) {
  SettingsExchange x(program, program.m_nLinkStation);
  EXPECT_TRUE(FbdPanelDevice::ReadAnalogSettings(x, program).bOk);
  EXPECT_EQ(relay.CountOf("AR"), 8);
  EXPECT_EQ(program.m_anAnalogGain[0], 110);
  EXPECT_EQ(program.m_anAnalogOffset[0], 12);
  EXPECT_EQ(program.m_anAnalogGain[2], 130);
  EXPECT_EQ(program.m_anAnalogOffset[2], -5);
  EXPECT_EQ(program.m_anAnalogSign[2], 0);

  // Drops the frames recorded so far, so that the eight writes can be checked by index, channel 1
  // at 0.
  commands.clear();
  SettingsExchange write(program, program.m_nLinkStation);
  EXPECT_TRUE(FbdPanelDevice::WriteAnalogSettings(write, program).bOk);
  const std::vector<std::string> writes = Writes();
  ASSERT_EQ(writes.size(), 8u);
  // The frame is the channel, the gain and then the offset with its sign and two digits: 3, 130,
  // -05.
  EXPECT_EQ(writes[2], "AW3130-05");  // offset -5 on channel 3
  EXPECT_EQ(writes[0], "AW1110+12");

  // A channel the relay does not take ends the run and is named.
  relay.Inject({RelayFault::kDrop, "AW", 1, -1});
  const SilentReplyWait wait(program.m_port);
  commands.clear();
  SettingsExchange failing(program, program.m_nLinkStation);
  const WriteReport report = FbdPanelDevice::WriteAnalogSettings(failing, program);
  EXPECT_FALSE(report.bOk);
  // The first AW is still answered and the second is not, so the step carries the channel number
  // as well as the command.
  EXPECT_EQ(report.strFailedStep, "AW2");
  EXPECT_EQ(report.Text(), "Write failed: AW2!");
}

}  // namespace
}  // namespace qm::tests
