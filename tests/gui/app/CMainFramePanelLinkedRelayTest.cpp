// The ladder station's panel while the station is linked with a relay: the
// system settings and an HMI/Text preset go to the relay and back; the relay's
// answers, typed by hand from their layout, land in the program, and a
// confirmed field goes to the relay with the relay's own other digits.

#include "LadderStationWindow.h"

#include "../../core/panel/LcdText.h"

#include <core/device/DeviceCommandIndex.h>
#include <core/ladder/LadderPanelSwitch.h>
#include <core/model/CLADProgram.h>
#include <core/panel/ladder/LadderPanel.h>
#include <core/panel/ladder/LadderPanelKeypad.h>
#include <gui/ladder/CLADView.h>
#include <support/PanelScript.h>
#include <support/RelayNetworkLink.h>
#include <support/SimulatedRelay.h>

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qm::tests {
namespace {

class CMainFramePanelLinkedRelayTest : public ::testing::Test, public LadderStationWindow {
protected:
  CMainFramePanelLinkedRelayTest() : relay(PeerKind::kPty) {
    // Reply bytes from 7 on (5 and 6 hold the command's letters):
    AnswerData(relay, "IR", devcmd::kIR, "IR01");          // station 01
    AnswerData(relay, "SRM", devcmd::kSRM, "SRM2310151");  // RS485 2, baud 3, watchdog 1, 3-contact, 15 ms, signed
    AnswerData(relay, "SRU", devcmd::kSRU, "SRU02011003");  // language 02, variant 01, 1, state memory 03
    AnswerData(relay, "SR", devcmd::kSR, "SR101200");      // s1 1, 0, M keep off 1, remote I/O 2, backlight 0, C keep 0
    AnswerData(relay, "XR", devcmd::kXR, "XR23");          // I/O count 2, flags 3: alarm off and keys as Z inputs
    AnswerData(relay, "SW", devcmd::kSW, "SW");
    AnswerData(relay, "XW", devcmd::kXW, "XW");
    AnswerData(relay, "SWM", devcmd::kSWM, "SWM");
    AnswerData(relay, "SWU", devcmd::kSWValue, "SWU");
    AnswerData(relay, "PW", 51, "PW");
    EXPECT_TRUE(LinkOnto(relay, *program));
    program->m_nLcdLanguage = 1;
    RunCommand(LadderPanelSwitch::kShowPanel);
  }
  ~CMainFramePanelLinkedRelayTest() override {
    program->m_bLinked = 0;
    program->m_port.Close();
  }
  void Keys(const char* keys) {
    ForEachPanelKey(keys, [this](int key) { ClickPanelKey(static_cast<PanelKey>(key)); });
  }
  std::array<std::string, 4> Lcd() const { return LcdLines(view->Panel().m_lcdCells); }
  /// The commands the relay got, by their letters.
  std::vector<std::string> Reads() const {
    std::vector<std::string> out;
    for (const std::string& c : relay.Commands()) out.push_back(c.substr(0, c.starts_with("SR") && c.size() > 2 ? 3 : 2));
    return out;
  }

  SimulatedRelay relay;
  MessageBoxAnswerer boxes;
};

}  // namespace

TEST_F(CMainFramePanelLinkedRelayTest, testSysReadsTheRelaysSettingsAndAConfirmWritesOneFieldBack) {
  program->m_nMKeepOff = 0;
  program->m_nBacklight = 1;
  for (int i = 0; i < 8 && program->m_nPanelLevel != 1; ++i) ClickPanelKey(PanelKey::Esc);
  Keys("ESC Down*8 OK");
  ASSERT_EQ(program->m_nMenuItem, 9);
  EXPECT_EQ(Reads(), (std::vector<std::string>{"IR", "SR", "SRM", "XR", "SRU"}));
  EXPECT_EQ(program->m_nStationNo, 1);
  EXPECT_EQ(program->m_nMKeepOff, 1);
  EXPECT_EQ(program->m_nRemoteIoMode, 2);
  EXPECT_EQ(program->m_nBacklight, 0);
  EXPECT_EQ(program->m_nCKeep, 0);
  EXPECT_EQ(program->m_nRs485Mode, 2);
  EXPECT_EQ(program->m_nBaudIndex, 3);
  EXPECT_EQ(program->m_nWatchdog, 1);
  EXPECT_EQ(program->m_nScanTime, 15);
  EXPECT_EQ(program->m_nDrSigned, 1);
  EXPECT_EQ(program->m_nIoCountIndex, 2);
  EXPECT_EQ(program->m_nIoAlarmOff, 1);
  EXPECT_EQ(program->m_nZSet, 1);
  EXPECT_EQ(program->m_nKeepCode, 3);
  EXPECT_EQ(Lcd()[2], "BACKLIGHT     x ") << "the relay's backlight, off";

  // Backlight on: the one "SW" carries the relay's own other digits.
  Keys("Down*2 SEL Up OK");
  EXPECT_EQ(Lcd()[2], "BACKLIGHT     v ");
  EXPECT_EQ(program->m_nBacklight, 1);
  EXPECT_EQ(relay.CountOf("SW"), 1);
  EXPECT_EQ(relay.CountOf("SW101210"), 1);
  EXPECT_EQ(relay.CountOf("XW"), 0);

  // Page 2, I/O alarm on: "XW" with the relay's own I/O count and the new flags.
  Keys("Down*3");
  ASSERT_EQ(Lcd()[1], "IO ALARM      x ");
  Keys("SEL Up OK");
  EXPECT_EQ(Lcd()[1], "IO ALARM      v ");
  EXPECT_EQ(relay.CountOf("XW"), 1);
  EXPECT_EQ(relay.CountOf("XW22"), 1);

  // Page 3, registers unsigned: "SWM" with the relay's own other digits.
  Keys("Down*4");
  ASSERT_EQ(Lcd()[1], "DR SIGN       S ");
  Keys("SEL Up OK");
  EXPECT_EQ(Lcd()[1], "DR SIGN       U ");
  EXPECT_EQ(relay.CountOf("SWM"), 1);
  EXPECT_EQ(relay.CountOf("SWM2310150"), 1);

  // The state memory: "SWU" with the relay's language fields and the new code.
  Keys("Down");
  ASSERT_EQ(Lcd()[2], "MEMORY        3 ");
  Keys("SEL Up OK");
  EXPECT_EQ(program->m_nKeepCode, 4);
  EXPECT_EQ(relay.CountOf("SWU"), 1);
  EXPECT_EQ(relay.CountOf("SWU020110040000"), 1);
  EXPECT_EQ(relay.CountOf("SW"), 3) << "SW, SWM, SWU";
}

TEST_F(CMainFramePanelLinkedRelayTest, testTheRs485ModeTypedOnThePanelGoesToTheRelay) {
  for (int i = 0; i < 8 && program->m_nPanelLevel != 1; ++i) ClickPanelKey(PanelKey::Esc);
  Keys("ESC Down*8 OK");
  ASSERT_EQ(program->m_nMenuItem, 9);
  for (int i = 0; i < 12 && !Lcd()[0].starts_with("RS485"); ++i) ClickPanelKey(PanelKey::Down);
  ASSERT_EQ(Lcd()[0].substr(0, 5), "RS485");
  ASSERT_EQ(program->m_nCursorCell, 14);
  // Left onto the mode digit; Up turns mode 2 over to 0, OK writes it.
  Keys("Left SEL Up OK");
  ASSERT_EQ(program->m_nCursorCell, 13);
  EXPECT_EQ(program->m_nRs485Mode, 0);
  EXPECT_EQ(relay.CountOf("SWM"), 1);
  EXPECT_EQ(relay.CountOf("SWM0310151"), 1) << "the typed mode with the relay's other digits";
}

// A relay whose LCD speaks the tenth language: its "SR" reply carries the
// language as the hex digit 'A', as "SW" writes it, and a confirmed field
// sends it back unchanged.
TEST_F(CMainFramePanelLinkedRelayTest, testAConfirmKeepsTheRelaysTenthLanguage) {
  AnswerData(relay, "SR", devcmd::kSR, "SRA01200");  // language 10, M keep off 1, remote I/O 2
  program->m_nBacklight = 1;
  for (int i = 0; i < 8 && program->m_nPanelLevel != 1; ++i) ClickPanelKey(PanelKey::Esc);
  Keys("ESC Down*8 OK");
  ASSERT_EQ(program->m_nMenuItem, 9);
  ASSERT_EQ(Lcd()[2], "BACKLIGHT     x ");
  Keys("Down*2 SEL Up OK");
  EXPECT_EQ(program->m_nBacklight, 1);
  EXPECT_EQ(relay.CountOf("SW"), 1);
  EXPECT_EQ(relay.CountOf("SWA01210"), 1) << "the relay's language, then its other digits";
}

// An HMI/Text field confirmed on the linked station's panel: the timer's
// record takes the preset shown, and one "PW" frame takes it to the relay.
TEST_F(CMainFramePanelLinkedRelayTest, testAConfirmedHmiPresetGoesToTheRelayAsOnePwFrame) {
  auto& screen = program->m_hmiScreens[1];
  std::fill(screen.begin(), screen.begin() + 64, static_cast<std::uint8_t>(' '));
  const std::string field = "\xF0T05 1";  // line 1: timer 05's preset
  std::copy(field.begin(), field.end(), screen.begin() + 16);
  program->m_hmiParams.Record(1)[1] = 0x10;  // page 1 is displayed
  const std::span<std::uint8_t> timer = program->m_timerParams.Record(5);
  timer[0] = 0x85;
  timer[1] = 0x11;  // mode 1, hundredths
  timer[2] = 0x12;
  timer[3] = 0x34;  // 12.34
  for (int i = 0; i < 8 && program->m_nPanelLevel != 1; ++i) ClickPanelKey(PanelKey::Esc);
  ClickPanelKey(PanelKey::Sel);
  for (int i = 0; i < 40 && program->m_bHmiEditMode != 1; ++i) QTest::qWait(20);
  ASSERT_EQ(program->m_bHmiEditMode, 1);
  view->viewport()->repaint();
  ASSERT_EQ(Lcd()[1].substr(1, 11), "T05=12.34Se");
  Keys("SEL SEL Up");
  ASSERT_EQ(program->m_bHmiFieldEdit, 1);
  EXPECT_EQ(Lcd()[1].substr(5, 5), "22.34");
  Keys("OK");
  EXPECT_EQ(program->m_bHmiFieldEdit, 0);
  EXPECT_EQ(timer[2], 0x22);
  EXPECT_EQ(timer[3], 0x34);
  EXPECT_EQ(relay.CountOf("PW"), 1);
  EXPECT_EQ(relay.CountOf("PWT0502234"), 1);
  EXPECT_EQ(Lcd()[1].substr(5, 5), "22.34") << "the page shows the stored preset";
}

}  // namespace qm::tests
