// ANALOG SET on the ladder station's panel: the screen, its keys and the
// relay's replies all go through the analog settings records, whose bytes are
// typed here by hand: number byte, gain hundreds, gain tens and units (BCD),
// sign (0x10 minus), offset (BCD), five unused bytes.

#include "LadderStationWindow.h"

#include "../../core/panel/LcdText.h"

#include <core/device/DeviceCommandIndex.h>
#include <core/ladder/LadderPanelSwitch.h>
#include <core/model/CLADProgram.h>
#include <core/panel/ladder/LadderPanel.h>
#include <core/panel/ladder/LadderPanelKeypad.h>
#include <gui/ladder/CLADView.h>
#include <support/RelayNetworkLink.h>
#include <support/SimulatedRelay.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string>

namespace qm::tests {
namespace {

using AnalogRecord = std::array<std::uint8_t, 10>;

constexpr int kAnalogSetItem = 11;

/// The main window's ladder station, its panel shown, stopped, keys painted between.
class CMainFramePanelAnalogSetTest : public ::testing::Test, public LadderStationWindow {
protected:
  CMainFramePanelAnalogSetTest() {
    RunCommand(LadderPanelSwitch::kShowPanel);
    program->m_nLcdLanguage = 1;
  }
  ~CMainFramePanelAnalogSetTest() override {
    if (program->m_bLinked.load() != 0) {
      program->m_bLinked = 0;
      program->m_port.Close();
    }
  }
  /// The menu item (1 the first line) opened with the keys.
  void OpenMenuItem(int item) {
    for (int i = 0; i < 6 && program->m_nPanelLevel != 1; ++i) ClickPanelKey(PanelKey::Esc);
    ClickPanelKey(PanelKey::Esc);
    for (int i = 1; i < item; ++i) ClickPanelKey(PanelKey::Down);
    ClickPanelKey(PanelKey::Ok);
  }
  AnalogRecord Record(int channel) const {
    AnalogRecord bytes{};
    const auto stored = program->m_analogParams.Record(channel);
    std::copy(stored.begin(), stored.end(), bytes.begin());
    return bytes;
  }
  void SetRecord(int channel, const AnalogRecord& bytes) {
    std::copy(bytes.begin(), bytes.end(), program->m_analogParams.Record(channel).begin());
  }
  std::array<std::string, 4> Screen() const { return LcdLines(view->Panel().m_lcdCells); }
};

}  // namespace

// A record as a file or the settings dialog leaves it shows its gain and
// offset; SEL, Right twice and Up raise the gain's units digit, and OK stores
// the new gain behind the record's number byte, the rest of it unchanged.
TEST_F(CMainFramePanelAnalogSetTest, testTheKeysEditTheRecordsSettingFieldsBehindItsNumber) {
  SetRecord(1, {0x81, 0x01, 0x25, 0x10, 0x07, 0, 0, 0, 0, 0});
  SetRecord(2, {0x82, 0x09, 0x99, 0x00, 0x50, 0, 0, 0, 0, 0});
  OpenMenuItem(kAnalogSetItem);
  ASSERT_EQ(program->m_nMenuItem, kAnalogSetItem);
  EXPECT_EQ(Screen()[0].substr(0, 14), "A01=GAIN  :125");
  EXPECT_EQ(Screen()[1].substr(0, 14), "    OFFSET:-07");
  EXPECT_EQ(Screen()[2].substr(0, 14), "A02=GAIN  :999");
  EXPECT_EQ(Screen()[3].substr(0, 14), "    OFFSET:+50");

  for (const PanelKey key : {PanelKey::Sel, PanelKey::Right, PanelKey::Right, PanelKey::Up}) ClickPanelKey(key);
  EXPECT_EQ(Screen()[0].substr(0, 14), "A01=GAIN  :126");
  ClickPanelKey(PanelKey::Ok);
  EXPECT_EQ(Record(1), (AnalogRecord{0x81, 0x01, 0x26, 0x10, 0x07, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Record(2), (AnalogRecord{0x82, 0x09, 0x99, 0x00, 0x50, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Screen()[0].substr(0, 14), "A01=GAIN  :126");
  EXPECT_EQ(Screen()[1].substr(0, 14), "    OFFSET:-07");

  // Down and Left twice to the sign, SEL, Up turns it to plus; OK keeps the other fields.
  for (const PanelKey key : {PanelKey::Down, PanelKey::Left, PanelKey::Left, PanelKey::Sel, PanelKey::Up, PanelKey::Ok}) {
    ClickPanelKey(key);
  }
  EXPECT_EQ(Record(1), (AnalogRecord{0x81, 0x01, 0x26, 0x00, 0x07, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Screen()[1].substr(0, 14), "    OFFSET:+07");
}

// Linked, the item reads the relay's eight settings ("AR") into the records'
// setting fields; the number bytes stay and the screen shows what was read.
TEST_F(CMainFramePanelAnalogSetTest, testTheRelaysSettingsAreStoredBehindTheRecordsNumbers) {
  SimulatedRelay relay(PeerKind::kPty);
  const std::map<char, std::string> answers = {{'1', "125-07"}, {'2', "003+50"}};
  relay.SetCommand("AR", [answers](const RelayRequest& r, RelayState&) {
    const auto found = r.command.size() > 2 ? answers.find(r.command[2]) : answers.end();
    const std::string body = "AR" + (found != answers.end() ? found->second : std::string("010+00"));
    return RelayAnswer::Data(SimulatedRelay::Fit(body, static_cast<std::size_t>(replyLength(devcmd::kAR) - 8)));
  });
  ASSERT_TRUE(LinkOnto(relay, *program));
  OpenMenuItem(kAnalogSetItem);
  ASSERT_EQ(program->m_nMenuItem, kAnalogSetItem);
  EXPECT_EQ(relay.CountOf("AR"), 8);
  EXPECT_EQ(Record(1), (AnalogRecord{0x81, 0x01, 0x25, 0x10, 0x07, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Record(2), (AnalogRecord{0x82, 0x00, 0x03, 0x00, 0x50, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Record(8), (AnalogRecord{0x88, 0x00, 0x10, 0x00, 0x00, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Screen()[0].substr(0, 14), "A01=GAIN  :125");
  EXPECT_EQ(Screen()[1].substr(0, 14), "    OFFSET:-07");
  EXPECT_EQ(Screen()[2].substr(0, 14), "A02=GAIN  :003");
  EXPECT_EQ(Screen()[3].substr(0, 14), "    OFFSET:+50");
}

}  // namespace qm::tests
