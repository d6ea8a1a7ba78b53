#include "../../device/RelayFixture.h"

#include <core/device/DeviceCommandIndex.h>
#include <core/panel/LcdSettingScreens.h>
#include <support/PanelScript.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qm::tests {

namespace {

/// The panel of a program linked to the simulated relay over a pseudo-terminal,
/// the relay answering the system and analog settings reads.
class SettingsKeysRelayTest : public ::testing::Test, public RelayFixture {
protected:
  SettingsKeysRelayTest() : RelayFixture(PeerKind::kPty) {
    Answer("IR", devcmd::kIR, "IR07");
    // s1..s6 = 1..6: M keep off 3, remote I/O 4, backlight 5, C keep 6.
    Answer("SR", devcmd::kSR, "SR123456");
    // RS485 1, baud 2, watchdog 1, 3-contact, scan 12 ms, signed.
    Answer("SRM", devcmd::kSRM, "SRM1210121");
    Answer("XR", devcmd::kXR, "XR20");
    // language 02, variant 01, option 1, keep code 06.
    Answer("SRU", devcmd::kSRU, "SRU02011006");
    Answer("AR", devcmd::kAR, "AR123-45");
  }
  ~SettingsKeysRelayTest() override { program.m_bLinked = 0; }

  void Goto(int cell) {
    script.panel.m_lcdCells.Set(program.m_nCursorCell, script.panel.m_nCursorGlyph);
    program.m_nCursorCell = cell;
    script.panel.m_nCursorGlyph = script.panel.m_lcdCells.Get(cell);
  }
  /// Opens system settings on a page and confirms the cell after setting its edit value.
  void Confirm(int page, int cell, int value) {
    script.panel.m_nSettingPage = page;
    Goto(cell);
    script.Press("SEL");
    program.m_anPanelDigits[static_cast<std::size_t>(cell)] = value;
    script.Press("OK");
  }
  std::vector<std::string> Commands() const {
    std::vector<std::string> out;
    for (const std::string& c : relay.Commands()) out.push_back(c.substr(0, c.starts_with("SR") && c.size() > 2 ? 3 : 2));
    return out;
  }

  PanelScript script{program};
};

}  // namespace

TEST_F(SettingsKeysRelayTest, testOpeningSystemSettingsReadsTheRelayInOrder) {
  program.m_nMKeepOff = 0;
  script.OpenItem(9);
  EXPECT_EQ(Commands(), (std::vector<std::string>{"IR", "SR", "SRM", "XR", "SRU"}));
  EXPECT_EQ(program.m_nStationNo, 7);
  EXPECT_EQ(program.m_nMKeepOff, 3);
  EXPECT_EQ(program.m_nRemoteIoMode, 4);
  EXPECT_EQ(program.m_nCKeep, 6);
  EXPECT_EQ(program.m_nScanTime, 12);
  EXPECT_EQ(program.m_nDrSigned, 1);
  EXPECT_EQ(program.m_nIoCountIndex, 2);
  EXPECT_EQ(program.m_nKeepCode, 6);
  EXPECT_EQ(script.panel.m_bKeyJobRunning, 0);
}

// The grid follows the relay's layout in the frame, once the reads have
// ended: the panel hands the layout over and flips no flag of its own.
TEST_F(SettingsKeysRelayTest, testAFiveContactRelaysLayoutGoesToTheFrame) {
  Answer("SRM", devcmd::kSRM, "SRM1211121");
  const int before = program.m_bytesPerLine;
  script.OpenItem(9);
  EXPECT_EQ(script.deviceCalls, std::vector<std::string>{"Layout5"});
  EXPECT_EQ(program.m_bFiveContact, 0);
  EXPECT_EQ(program.m_bytesPerLine, before);
  EXPECT_EQ(program.m_nScanTime, 12);  // the other settings are taken
}

TEST_F(SettingsKeysRelayTest, testAConfirmWritesOneFieldWithTheRelaysOtherDigits) {
  script.OpenItem(9);
  Confirm(1, 46, 1);
  ASSERT_EQ(Frames("SW").size(), 1u);
  EXPECT_EQ(Body(Frames("SW")[0]), "SW103416");

  Confirm(2, 30, 1);
  ASSERT_EQ(Frames("XW").size(), 1u);
  // The relay's own count 2, the flags of alarm off (1) and no key inputs.
  EXPECT_EQ(Body(Frames("XW")[0]), "XW21");
}

TEST_F(SettingsKeysRelayTest, testTheStationConfirmMovesLaterFrames) {
  script.OpenItem(9);
  program.m_anPanelDigits[14] = 0;
  Confirm(1, 13, 1);  // station 17 -> tens 1 with units 7
  ASSERT_EQ(Frames("IW").size(), 1u);
  EXPECT_EQ(Body(Frames("IW")[0]), "IW17");
  EXPECT_EQ(Station(Frames("IW")[0]), "07");
  EXPECT_EQ(program.m_nStationNo, 17);
  script.OpenItem(9);
  EXPECT_EQ(Station(Frames("SR").back()), "17");
}

/// A confirm whose fresh read of one command gets an error reply.
class SettingsKeysFaultTest : public SettingsKeysRelayTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SettingsKeysFaultTest, testAFailedFreshReadSendsNoWrite) {
  script.OpenItem(9);
  relay.SetCommand(GetParam(), [](const RelayRequest&, RelayState&) { return RelayAnswer::Error('4'); });
  Confirm(1, 46, 1);
  EXPECT_TRUE(Frames("SW").empty());
  EXPECT_EQ(relay.CountOf("SW"), 0);
}

INSTANTIATE_TEST_SUITE_P(Reads, SettingsKeysFaultTest, ::testing::Values("IR", "SR", "SRM", "XR", "SRU"));

TEST_F(SettingsKeysRelayTest, testAnalogSettingsReadsEightChannels) {
  script.OpenItem(11);
  const std::vector<std::string> reads = Frames("AR");
  ASSERT_EQ(reads.size(), 8u);
  for (std::size_t i = 0; i < reads.size(); ++i) {
    EXPECT_EQ(reads[i].size(), 11u);
    EXPECT_EQ(reads[i][7], static_cast<char>('1' + i));
  }
  // Behind the record's number: gain 1 and 23 (BCD), minus, offset 45 (BCD).
  const std::span<std::uint8_t> record = program.m_analogParams.Record(8);
  EXPECT_EQ(std::vector<std::uint8_t>(record.begin(), record.begin() + 5),
            (std::vector<std::uint8_t>{0x88, 0x01, 0x23, 0x10, 0x45}));
  EXPECT_EQ(program.m_nMenuItem, 11);
}

TEST_F(SettingsKeysRelayTest, testAFailedAnalogReadStaysOnTheMenuList) {
  relay.Inject({RelayFault::kErrorDigit, "AR", 3, -1, '4'});
  program.m_analogParams.Record(5)[2] = 0x77;
  script.OpenItem(11);
  EXPECT_EQ(program.m_nMenuItem, 0);
  EXPECT_EQ(program.m_nCursorCell, 16 * 10);
  EXPECT_EQ(program.m_analogParams.Record(3)[2], 0x23);
  EXPECT_EQ(program.m_analogParams.Record(5)[2], 0x77);
}

}  // namespace qm::tests
