/*
 * Follows OK on an edited field all the way to the frames that reach the simulated relay. The key
 * press goes through LadderPanelDeviceActions and LadderDeviceCommands to the protocol, and
 * Frames, Station and Body take apart what arrived. EditField sets up the state that SEL would
 * leave, so it runs before each OK. Failures come back as text in MessageHost.
 */
#include "../../device/RelayFixture.h"

#include <core/device/LadderDeviceCommands.h>
#include <core/ladder/LadderFrameHost.h>
#include <core/ladder/LadderPanelDeviceActions.h>
#include <core/panel/PanelGlyphs.h>
#include <core/panel/CharToGlyph.h>
#include <support/ManualTimerHost.h>
#include <support/PanelScript.h>
#include <support/ReplyWaits.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm::tests {

namespace {

struct MessageHost final : LadderFrameHost {
  std::vector<std::string> messages;
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
};

/// OK on the HMI/Text fields of a program linked to the simulated relay over a
/// pseudo-terminal, through the ladder frame's own device actions.
class HmiFieldOkRelayTest : public ::testing::Test, public RelayFixture {
protected:
  // The relay base is built before the members, so program already exists when script is
  // constructed on it.
  HmiFieldOkRelayTest() : RelayFixture(PeerKind::kPty) {
    for (int index : {51, 53, 55, 56, 57, 58}) Answer("PW", index);
    Answer("CW", 50);
    protocol.m_nStation = program.m_nStationNo;
    script.UseDeviceActions(&actions);
    program.m_hmiParams.Record(1)[1] = 0x10;
  }
  // This body runs before the members and the relay base are destroyed, so they come down with the
  // link flag already clear.
  ~HmiFieldOkRelayTest() override { program.m_bLinked = 0; }

  /// Field line 1 of page 1 shows block letter n's value from cell 5, being edited.
  void EditField(char letter, int number, const std::string& cells, int line = 1, std::uint8_t code = 240) {
    auto& screen = program.m_hmiScreens[1];
    char name[8];
    // Letter T and number 0x11 give "T11 1". With its closing zero the text fits the buffer as
    // long as the number has at most two hex digits.
    std::snprintf(name, sizeof name, "%c%.2X 1", letter, static_cast<unsigned>(number));
    screen[static_cast<std::size_t>(16 * line)] = code;
    for (int i = 0; i < 5; ++i) screen[static_cast<std::size_t>(16 * line + 1 + i)] = static_cast<std::uint8_t>(name[i]);
    for (std::size_t i = 0; i < cells.size(); ++i) {
      script.panel.m_lcdCells.Put(line, 5 + static_cast<int>(i), CharToGlyph(cells[i]));
    }
    program.m_nHmiPage = 1;
    program.m_bHmiEditMode = 1;
    program.m_bHmiFieldSelected = 1;
    program.m_bHmiFieldEdit = 1;
    program.m_nCursorCell = 16 * line + 5;
    // Read after the cells are written, so the held glyph is the first character of the new text.
    script.panel.m_nCursorGlyph = script.panel.m_lcdCells.Get(program.m_nCursorCell);
  }
  void SetTimer(int number, std::uint8_t timeBase) {
    const std::span<std::uint8_t> r = program.m_timerParams.Record(number);
    r[0] = static_cast<std::uint8_t>(0x80 + number);
    r[1] = static_cast<std::uint8_t>(0x10 | timeBase);
  }

  MessageHost host;
  ManualTimerHost timers;
  CDeviceProtocol protocol;
  LadderDeviceCommands commands{[this] { return static_cast<CProgramBase*>(&program); }, protocol, timers, host};
  LadderPanelDeviceActions actions{commands, nullptr, host};
  PanelScript script{program};
};

}  // namespace

// The body has ten characters: PW, the block letter, two for its number and five for the value.
// The point is not sent, so 12.34 becomes 01234, and a reference is filled up with blanks, C03 to
// "C03  ".
TEST_F(HmiFieldOkRelayTest, testTimerPresetsGoToTheRelayAsOnePwFrame) {
  SetTimer(5, 1);
  EditField('T', 5, "12.34");
  script.Press("OK");
  ASSERT_EQ(Frames("PW").size(), 1u);
  const std::string frame = Frames("PW")[0];
  EXPECT_EQ(frame.size(), 18u);
  EXPECT_EQ(Station(frame), "07");
  EXPECT_EQ(Body(frame), "PWT0501234");
  EXPECT_TRUE(CDeviceProtocol::checksumMatches(
      std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(frame.data()), frame.size()), 18));

  EditField('T', 5, " C03");
  script.Press("OK");
  ASSERT_EQ(Frames("PW").size(), 2u);
  EXPECT_EQ(Body(Frames("PW")[1]), "PWT05C03  ");

  // Timer 0x11 is 17 and travels as 0H: the second character counts on past 9 through the letters,
  // from A for 10 to H for 17. The four digits 0042 gain a leading zero.
  SetTimer(0x11, 3);
  EditField('T', 0x11, "0042");
  script.Press("OK");
  ASSERT_EQ(Frames("PW").size(), 3u);
  EXPECT_EQ(Body(Frames("PW")[2]), "PWT0H00042");
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(HmiFieldOkRelayTest, testAMonitoredMarkerIsForcedWithCw) {
  program.m_bMonitoring = 1;
  EditField('M', 0x0A, "ON ", 0, 241);
  script.keypad.m_hmiWork.fieldOn = 1;
  script.Press("OK");
  // Cleared before the ASSERT, which leaves the test at once when it fails.
  program.m_bMonitoring = 0;
  ASSERT_EQ(Frames("CW").size(), 1u);
  EXPECT_EQ(Body(Frames("CW")[0]), "CWM0A1");
  EXPECT_EQ(program.m_elemStates.anM[9], 1);
}

TEST_F(HmiFieldOkRelayTest, testADroppedReplyIsReportedAndTheProgramKeepsTheValue) {
  relay.SetCommand("PW", [](const RelayRequest&, RelayState&) { return RelayAnswer::Silent(); });
  // A named object, so it lasts until the test ends and covers the OK below.
  const SilentReplyWait wait(program.m_port);
  SetTimer(5, 1);
  EditField('T', 5, "00.07");
  script.Press("OK");
  // The preset is not rolled back when the reply stays away; the key job must still end, as the
  // last check shows.
  EXPECT_EQ(program.m_timerParams.Record(5)[3], 0x07);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0], "Write failed: PW!");
  EXPECT_EQ(script.panel.m_bKeyJobRunning, 0);
}

}  // namespace qm::tests
