// The block parameter screen on the FBD view's simulated relay, as the main
// window opens an FBD station: painted from the block at every paint.

#include "../app/FbdStationWindow.h"
#include "../../core/panel/LcdText.h"

#include <core/device/CommandTable.h>
#include <core/device/DeviceCommandIndex.h>
#include <core/device/SettingsExchange.h>
#include <core/fbd/FbdCommandPolicy.h>
#include <core/fbd/FbdDevicePanel.h>
#include <core/model/CDR.h>
#include <core/model/CHMI.h>
#include <core/model/CInput.h>
#include <core/model/CPID.h>
#include <core/model/CTimer.h>
#include <core/fbd/FbdSimHost.h>
#include <core/panel/fbd/FbdParamScreen.h>

#include <support/FbdTestDiagram.h>
#include <support/RecordingUiHost.h>
#include <support/ReplyWaits.h>
#include <support/RelayNetworkLink.h>
#include <support/SimulatedRelay.h>

#include <QDir>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace qm::tests {
namespace {

class CFBDViewPanelScreenTest : public ::testing::Test, public FbdStationWindow {
protected:
  QImage Grab() { return fbdView->viewport()->grab().toImage(); }
  static void Save(const QImage& image, const char* name) {
    const QByteArray folder = qgetenv("QM_SCREENSHOT_DIR");
    if (folder.isEmpty()) return;
    ASSERT_TRUE(QDir().mkpath(QString::fromLocal8Bit(folder)));
    ASSERT_TRUE(image.save(QDir(QString::fromLocal8Bit(folder)).filePath(QString::fromLatin1(name))));
  }
  /// The station linked to the relay, which answers within the test's wait.
  void LinkRelay(SimulatedRelay& relay) {
    fbdProgram->m_port.setReplyTimeout(kAnsweredReplyTimeoutMs);
    ASSERT_EQ(relay.Open(fbdProgram->m_port), 0);
    fbdProgram->m_bLinked = 1;
  }
  /// Unlinked, the panel left.
  void UnlinkAndLeavePanel() {
    fbdProgram->m_bLinked = 0;
    fbdProgram->m_port.Close();
    fbdProgram->m_nPanelMode = 0;
    fbd->ShowDevicePanel(false);
  }
  /// OK on the menu's system settings line (line 7): the system item.
  void OpenSystemItem(FbdPanel& panel) {
    fbdProgram->m_nPanelLevel = 2;
    fbdProgram->m_nMenuItem = 0;
    fbdProgram->m_nCursorCell = 16 * 7;
    Click(panel, FbdPanelKey::kOk);
    ASSERT_EQ(fbdProgram->m_nMenuItem, 8);
  }
  /// The same with the simulator on.
  FbdPanel& ShowSimulatedPanel() {
    FbdPanel& panel = ShowFbdPanelMaximized();
    fbdView->OnCommand(fbdcmd::kSimulator);
    return panel;
  }
  /// A click on a panel key, at the centre of its outline.
  void Click(FbdPanel& panel, int key) { ClickFbdPanelKey(panel, key); }
  /// Whether the pixels of an LCD cell differ between two pictures.
  static bool CellDiffers(const QImage& a, const QImage& b, const Rect& cell) {
    for (int y = cell.top; y < cell.bottom; ++y) {
      for (int x = cell.left; x < cell.right; ++x) {
        if (a.pixel(x, y) != b.pixel(x, y)) return true;
      }
    }
    return false;
  }
};

TEST_F(CFBDViewPanelScreenTest, testThePidScreenFollowsTheSimulation) {
  OpenFbdProject(nullptr);
  auto& pid = static_cast<CPID&>(AddFbdBlock(*fbdProgram, CPID::kType, "B200", {100, 100}));
  pid.m_nNumber = 1;
  pid.m_nSV = 100;
  pid.m_nPV = 50;
  pid.m_nTs = 50;
  FbdPanel& panel = ShowSimulatedPanel();
  ASSERT_EQ(fbdProgram->m_bSimulating, 1);

  // The block item showing the PID block, as OK opens it: page 1, the cursor on SP.
  fbdProgram->m_nPanelLevel = 2;
  fbdProgram->m_nMenuItem = 2;
  fbdProgram->m_nPanelSubState = 0;
  fbdProgram->m_pPanelBlock = &pid;
  fbdProgram->m_nCursorCell = 21;
  panel.m_lcdCells.Set(FbdParamPage::kMarkerCell, FbdParamPage::kFirst);
  pid.m_nCurValue = 77;
  const QImage first = Grab();
  EXPECT_EQ(LcdLines(panel.m_lcdCells)[0], "B200 00077  PI01");
  EXPECT_EQ(LcdLines(panel.m_lcdCells)[3], " Ts= 000.50Sec 1");

  // A new output of the controller shows at the next paint.
  pid.m_nCurValue = 1234;
  const QImage second = Grab();
  EXPECT_EQ(LcdLines(panel.m_lcdCells)[0], "B200 01234  PI01");
  ASSERT_GE(panel.m_geometry.lcdCellRects.size(), 64U);
  EXPECT_TRUE(CellDiffers(first, second, panel.m_geometry.lcdCellRects[6]));   // 0 -> 1
  EXPECT_FALSE(CellDiffers(first, second, panel.m_geometry.lcdCellRects[13]));  // the label stays
  Save(fbd->grab().toImage(), "fbd-panel-pid-screen.png");

  // Switching the simulator off composes the stored values again.
  ASSERT_TRUE(fbdView->OnCommand(fbdcmd::kSimulator));
  EXPECT_EQ(LcdLines(panel.m_lcdCells)[0], "B200        PI01");
  fbdProgram->m_pPanelBlock = nullptr;
  fbdProgram->m_nPanelMode = 0;
  fbd->ShowDevicePanel(false);
}


/// The dark ink of a key's mark in a square round a point of a picture.
std::vector<QPoint> KeyInk(const QImage& image, QPoint middle, int reach) {
  std::vector<QPoint> ink;
  for (int y = middle.y() - reach; y <= middle.y() + reach; ++y) {
    for (int x = middle.x() - reach; x <= middle.x() + reach; ++x) {
      const QRgb p = image.pixel(x, y);
      if (qRed(p) < 110 && qGreen(p) < 110 && qBlue(p) < 110) ink.emplace_back(x, y);
    }
  }
  return ink;
}

TEST_F(CFBDViewPanelScreenTest, testEveryKeyShowsWhatItIsStoppedAndRunning) {
  OpenFbdProject(nullptr);
  FbdPanel& panel = ShowFbdPanelMaximized();
  // Key numbers 0..3 (DEL, SEL, ESC, OK) carry their names; 4..7 (Up, Down,
  // Left, Right) an arrow, whose tip is the narrow end: the ink across the
  // arrow near its tip is shorter than near its base.
  struct Arrow {
    int key;
    QPoint tip;  ///< the direction the arrow points
  };
  const std::vector<Arrow> arrows{{4, {0, -1}}, {5, {0, 1}}, {6, {-1, 0}}, {7, {1, 0}}};
  const auto expectMarks = [&](const char* when) {
    fbdView->viewport()->update();
    QCoreApplication::processEvents();
    const QImage image = Grab();
    for (int key = 0; key < 8; ++key) {
      EXPECT_GE(KeyInk(image, FbdPanelKeyCentre(panel, key), 4).size(), 4U) << when << ": key " << key << " is blank";
    }
    for (const Arrow& arrow : arrows) {
      const QPoint middle = FbdPanelKeyCentre(panel, arrow.key);
      // The ink across the arrow two pixels towards its tip and two back.
      const auto across = [&](int along) {
        int count = 0;
        for (const QPoint& p : KeyInk(image, middle, 6)) {
          const QPoint d = p - middle;
          count += d.x() * arrow.tip.x() + d.y() * arrow.tip.y() == along ? 1 : 0;
        }
        return count;
      };
      EXPECT_LT(across(2), across(-2)) << when << ": key " << arrow.key << " points the wrong way";
    }
  };
  expectMarks("stopped");
  fbdView->OnCommand(fbdcmd::kSimulator);
  ASSERT_EQ(fbdProgram->m_bSimulating, 1);
  expectMarks("running");
  Save(fbd->grab().toImage(), "fbd-panel-keys-running.png");
  ASSERT_TRUE(fbdView->OnCommand(fbdcmd::kSimulator));
  fbdProgram->m_nPanelMode = 0;
  fbd->ShowDevicePanel(false);
}

TEST_F(CFBDViewPanelScreenTest, testTheHmiPageFollowsTheSimulatorsTicks) {
  OpenFbdProject(nullptr);
  auto& timer = static_cast<CTimer&>(AddFbdBlock(*fbdProgram, CTimer::kType, "B001", {100, 100}));
  timer.m_nTimerNo = 1;
  timer.m_nTimeBase = 1;
  timer.m_fPreset = 50.0f;
  auto& page = static_cast<CHMI&>(AddFbdBlock(*fbdProgram, CHMI::kType, "H01", {300, 100}));
  page.m_szText.fill(' ');
  const std::string rows = "Pump pressure   ";
  for (std::size_t k = 0; k < rows.size(); ++k) page.m_szText[k] = rows[k];
  const unsigned char current[] = {241, 'T', '0', '1', ' ', '1'};
  const unsigned char preset[] = {240, 'T', '0', '1', ' ', '1'};
  for (std::size_t k = 0; k < 6; ++k) {
    page.m_szText[16 + k] = static_cast<char>(current[k]);
    page.m_szText[32 + k] = static_cast<char>(preset[k]);
  }
  FbdPanel& panel = ShowSimulatedPanel();
  ASSERT_EQ(fbdProgram->m_bSimulating, 1);
  // Page 1 shown, as SEL's browsing on the main screen shows it (no page is enabled).
  fbdProgram->m_bHmiEditMode = 1;
  fbdProgram->m_nHmiPage = 1;
  fbd->Controller().OnTimer(FbdSimTimer::kScan);
  EXPECT_EQ(LcdLines(panel.m_lcdCells)[0], "Pump pressure   ");
  EXPECT_EQ(LcdLines(panel.m_lcdCells)[2], " T01=050.0Sec   ");
  const std::string before = LcdLines(panel.m_lcdCells)[1];
  EXPECT_EQ(before.substr(0, 5), " T01=");
  // The timer's current value moves on; the next frame tick shows it.
  timer.m_fCurValue = 12.3f;
  fbd->Controller().OnTimer(FbdSimTimer::kScan);
  const std::string after = LcdLines(panel.m_lcdCells)[1];
  EXPECT_EQ(after.substr(0, 5), " T01=");
  EXPECT_NE(after, before);
  EXPECT_EQ(after.substr(5, 5), "012.3");
  Save(fbd->grab().toImage(), "fbd-panel-hmi-page.png");
  ASSERT_TRUE(fbdView->OnCommand(fbdcmd::kSimulator));
  fbdProgram->m_nPanelMode = 0;
  fbd->ShowDevicePanel(false);
}

TEST_F(CFBDViewPanelScreenTest, testEscAndOkWalkTheMenuByClicks) {
  OpenFbdProject(nullptr);
  auto& dr = static_cast<CDR&>(AddFbdBlock(*fbdProgram, CDR::kType, "B007", {100, 100}));
  dr.m_nRegister = 7;
  dr.m_nPreset = 123;
  FbdPanel& panel = ShowFbdPanelMaximized();
  ASSERT_EQ(fbdProgram->m_nPanelLevel, 1);

  Click(panel, FbdPanelKey::kEsc);
  EXPECT_EQ(fbdProgram->m_nPanelLevel, 2);
  EXPECT_EQ(fbdProgram->m_nMenuItem, 0);
  fbdProgram->m_nCursorCell = 16;  // line 1, where Down would put it
  panel.m_nGlyphUnderCursor = 309;
  fbdView->viewport()->repaint();
  Save(fbd->grab().toImage(), "fbd-panel-menu.png");

  Click(panel, FbdPanelKey::kOk);
  EXPECT_EQ(fbdProgram->m_nMenuItem, 2);
  EXPECT_EQ(fbdProgram->m_pPanelBlock, &dr);
  EXPECT_EQ(LcdLines(panel.m_lcdCells)[0].substr(12, 4), "DR07");
  EXPECT_EQ(LcdLines(panel.m_lcdCells)[2], " DR07= 00123    ");

  Click(panel, FbdPanelKey::kEsc);
  EXPECT_EQ(fbdProgram->m_nMenuItem, 0);
  EXPECT_EQ(fbdProgram->m_nCursorCell, 16);
  fbdProgram->m_pPanelBlock = nullptr;
  fbdProgram->m_nPanelMode = 0;
  fbd->ShowDevicePanel(false);
}

TEST_F(CFBDViewPanelScreenTest, testClicksChooseAnOutputAndWireItsInput) {
  OpenFbdProject(nullptr);
  fbdProgram->m_nPassword = 0;  // the item opens without the password prompt
  AddFbdBlock(*fbdProgram, 5, "Q01", {300, 100});
  FbdPanel& panel = ShowFbdPanelMaximized();
  Click(panel, FbdPanelKey::kEsc);
  Click(panel, FbdPanelKey::kOk);  // menu line 0: the block programming item on Q01
  ASSERT_EQ(fbdProgram->m_nMenuItem, 1);
  const auto name = [&panel] { return LcdLines(panel.m_lcdCells)[2].substr(6, 3); };
  Click(panel, FbdPanelKey::kDown);
  EXPECT_EQ(name(), "K01") << "the current generation's last kind";
  Click(panel, FbdPanelKey::kUp);
  EXPECT_EQ(name(), "Q01");

  // The input, the source list ("Co"), the source screen: I01, then its number 02.
  for (const int key : {FbdPanelKey::kLeft, FbdPanelKey::kSel, FbdPanelKey::kOk, FbdPanelKey::kUp,
                        FbdPanelKey::kRight, FbdPanelKey::kUp, FbdPanelKey::kOk}) {
    Click(panel, key);
  }
  const CItemBase* q01 = fbdProgram->BlockNamed("Q01");
  ASSERT_NE(q01, nullptr);
  EXPECT_EQ(fbdProgram->InputSourceOfPin(q01, 1), "I02");
  fbdProgram->m_pPanelBlock = nullptr;
  fbdProgram->m_nPanelMode = 0;
  fbd->ShowDevicePanel(false);
}

TEST_F(CFBDViewPanelScreenTest, testClicksOnDownScrollTheLanguageList) {
  OpenFbdProject(nullptr);
  FbdPanel& panel = ShowFbdPanelMaximized();
  Click(panel, FbdPanelKey::kEsc);
  for (int line = 0; line < 11; ++line) Click(panel, FbdPanelKey::kDown);
  Click(panel, FbdPanelKey::kOk);
  ASSERT_EQ(fbdProgram->m_nMenuItem, 12);
  fbdView->viewport()->repaint();
  const QImage first = Grab();
  for (int press = 0; press < 12; ++press) Click(panel, FbdPanelKey::kDown);
  EXPECT_EQ(fbdProgram->m_nCursorCell, 16 * 9) << "the tenth language is the last";
  EXPECT_EQ(panel.m_nListTopLine, 6);
  fbdView->viewport()->repaint();
  EXPECT_NE(Grab(), first) << "the LCD shows the list's last four rows";
  fbdProgram->m_nPanelMode = 0;
  fbd->ShowDevicePanel(false);
}

TEST_F(CFBDViewPanelScreenTest, testASwitchClickTurnsItsInputOn) {
  OpenFbdProject(nullptr);
  CItemBase& i1 = AddFbdBlock(*fbdProgram, CInput::kType, "I01", {100, 100});
  FbdPanel& panel = ShowSimulatedPanel();
  ASSERT_EQ(fbdProgram->m_bSimulating, 1);
  ASSERT_FALSE(panel.m_geometry.switchRects.empty());
  fbdView->viewport()->repaint();
  const QImage before = Grab();
  const Rect sw = panel.m_geometry.switchRects[0];
  const QPoint at((sw.left + sw.right) / 2, (sw.top + sw.bottom) / 2);
  QTest::mousePress(fbdView->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseRelease(fbdView->viewport(), Qt::LeftButton, {}, at);
  EXPECT_EQ(fbdProgram->m_elemStates.anI[0], 1);
  EXPECT_EQ(i1.m_nState, 1);
  fbdView->viewport()->repaint();
  EXPECT_TRUE(CellDiffers(before, Grab(), sw));  // the switch is drawn on
  Save(fbd->grab().toImage(), "fbd-panel-keys.png");
  ASSERT_TRUE(fbdView->OnCommand(fbdcmd::kSimulator));
  fbdProgram->m_nPanelMode = 0;
  fbd->ShowDevicePanel(false);
}

TEST_F(CFBDViewPanelScreenTest, testTheSystemItemReadsTheLinkedRelayThroughTheFramesJob) {
  OpenFbdProject(nullptr);
  SimulatedRelay relay(PeerKind::kPty);
  relay.SetCommand("XR", [](const RelayRequest&, RelayState&) { return RelayAnswer::Data("XR21"); });
  fbdProgram->m_port.setReplyTimeout(250);
  ASSERT_EQ(relay.Open(fbdProgram->m_port), 0);
  fbdProgram->m_bLinked = 1;
  FbdPanel& panel = ShowFbdPanelMaximized();
  fbdProgram->m_nPanelLevel = 2;
  fbdProgram->m_nMenuItem = 0;
  fbdProgram->m_nCursorCell = 16 * 7;  // line 7: the system settings
  Click(panel, FbdPanelKey::kOk);
  EXPECT_EQ(fbdProgram->m_nMenuItem, 8);
  // The five reads went out (the exact frames are the core test's; a slow line may repeat one).
  for (const char* read : {"IR", "SRM", "XR", "SRU"}) EXPECT_GE(relay.CountOf(read), 1) << read;
  EXPECT_EQ(fbdProgram->m_nIoCountIndex, 2);
  EXPECT_TRUE(fbdView->isEnabled());  // the keys wait only while the job runs
  UnlinkAndLeavePanel();
}

// The state memory on page 3 of the system item: the panel shows the value the
// relay reports in the fourth "U" field, writes the new one there and reads
// it back from there when the item opens again.
TEST_F(CFBDViewPanelScreenTest, testTheStateMemoryGoesToTheRelayAndComesBackFromTheSameField) {
  OpenFbdProject(nullptr);
  SimulatedRelay relay(PeerKind::kPty);
  // The relay's "U" fields as it keeps them: language 02, variant 01, 10, state memory 03.
  relay.Update([](RelayState& s) { s.settings["SWU"] = "SWU020110030000"; });
  ASSERT_NO_FATAL_FAILURE(LinkRelay(relay));
  FbdPanel& panel = ShowFbdPanelMaximized();
  const auto openSystemItem = [&] {
    ASSERT_NO_FATAL_FAILURE(OpenSystemItem(panel));
    for (int i = 0; i < 12 && (panel.m_nSystemPage != 3 || fbdProgram->m_nCursorCell != 46); ++i) {
      Click(panel, FbdPanelKey::kDown);
    }
    ASSERT_EQ(panel.m_nSystemPage, 3);
    ASSERT_EQ(fbdProgram->m_nCursorCell, 46);
  };
  openSystemItem();
  EXPECT_EQ(fbdProgram->m_nKeepCode, 3);
  EXPECT_EQ(LcdLines(panel.m_lcdCells)[2][14], '3') << "the relay's state memory";
  for (const int key : {FbdPanelKey::kSel, FbdPanelKey::kUp, FbdPanelKey::kOk}) Click(panel, key);
  EXPECT_EQ(fbdProgram->m_nKeepCode, 4);
  EXPECT_EQ(relay.CountOf("SWU020110040000"), 1) << "the fourth field carries it";

  Click(panel, FbdPanelKey::kEsc);
  openSystemItem();
  EXPECT_EQ(fbdProgram->m_nKeepCode, 4) << "read back from the field it went to";
  EXPECT_EQ(LcdLines(panel.m_lcdCells)[2][14], '4');
  UnlinkAndLeavePanel();
}

TEST_F(CFBDViewPanelScreenTest, testTheRs485ModeTypedOnThePanelGoesToTheRelay) {
  OpenFbdProject(nullptr);
  SimulatedRelay relay(PeerKind::kPty);
  // The relay's module settings: RS485 mode 0, baud index 3, scan time 12, signed registers.
  relay.Update([](RelayState& s) { s.settings["SWM"] = "SWM0300121"; });
  ASSERT_NO_FATAL_FAILURE(LinkRelay(relay));
  FbdPanel& panel = ShowFbdPanelMaximized();
  ASSERT_NO_FATAL_FAILURE(OpenSystemItem(panel));
  for (int i = 0; i < 12 && panel.m_nSystemPage != 3; ++i) Click(panel, FbdPanelKey::kDown);
  ASSERT_EQ(panel.m_nSystemPage, 3);
  ASSERT_EQ(fbdProgram->m_nCursorCell, 14);
  // Left onto the mode digit, SEL, Up: mode 1; OK stores it and writes it.
  for (const int key : {FbdPanelKey::kLeft, FbdPanelKey::kSel, FbdPanelKey::kUp, FbdPanelKey::kOk}) Click(panel, key);
  ASSERT_EQ(fbdProgram->m_nCursorCell, 13);
  EXPECT_EQ(fbdProgram->m_nRs485Mode, 1);
  EXPECT_EQ(LcdLines(panel.m_lcdCells)[0].substr(13, 2), "13");
  EXPECT_EQ(relay.CountOf("SWM1300121"), 1) << "the typed mode with the relay's other settings";
  // The baud index on its own cell goes the same way.
  for (const int key : {FbdPanelKey::kRight, FbdPanelKey::kSel, FbdPanelKey::kDown, FbdPanelKey::kOk}) Click(panel, key);
  EXPECT_EQ(fbdProgram->m_nBaudIndex, 2);
  EXPECT_EQ(relay.CountOf("SWM1200121"), 1);
  UnlinkAndLeavePanel();
}

TEST_F(CFBDViewPanelScreenTest, testNetConfigReadsTheRelayAndTheRoleWriteIsAcknowledged) {
  OpenFbdProject(nullptr);
  SimulatedRelay relay(PeerKind::kPty);
  AnswerData(relay, "SRI", devcmd::kSRI, "SRI7F0000017F0000007F0000017F000002");
  AnswerData(relay, "SRS", devcmd::kSRS, "SRSM");
  AnswerData(relay, "SWS", devcmd::kSWS, "SWS");
  ASSERT_TRUE(LinkOnto(relay, *fbdProgram));  // a relay with a role
  fbdProgram->m_nNetRole = 0;
  RecordingUiHost messages;  // the frame's message box
  FbdPanel& panel = ShowFbdPanelMaximized();
  fbdProgram->m_nPanelLevel = 2;
  fbdProgram->m_nMenuItem = 0;
  fbdProgram->m_nCursorCell = 16 * 15;  // line 15: NETCONFIG
  Click(panel, FbdPanelKey::kOk);
  EXPECT_EQ(fbdProgram->m_nMenuItem, 16);
  EXPECT_GE(relay.CountOf("SRI"), 1);
  EXPECT_EQ(fbdProgram->m_dwIpAddress, 0x0100007FU);  // 127.0.0.1 as it lies in memory
  EXPECT_EQ(fbdProgram->m_nNetRole, 1);                // 'M'
  for (int i = 0; i < 5; ++i) Click(panel, FbdPanelKey::kDown);
  for (const int key : {FbdPanelKey::kOk, FbdPanelKey::kSel, FbdPanelKey::kUp, FbdPanelKey::kOk}) Click(panel, key);
  EXPECT_EQ(fbdProgram->m_nNetRole, 0);
  EXPECT_GE(relay.CountOf("SWSS"), 1);
  // A success is a notice, not a box titled "Error".
  EXPECT_EQ(messages.Notices(), std::vector<std::string>{WriteReport::kWriteOk});
  EXPECT_TRUE(messages.Messages().empty());
  EXPECT_TRUE(fbdView->isEnabled());
  UnlinkAndLeavePanel();
}

TEST_F(CFBDViewPanelScreenTest, testClicksOnThePaintedPanelChangeTheStationId) {
  OpenFbdProject(nullptr);
  fbdProgram->m_nStationNo = 1;
  fbdProgram->m_nPassword = 0;
  FbdPanel& panel = ShowFbdPanelMaximized();
  ASSERT_EQ(fbdProgram->m_bShowRunValues, 0);
  ASSERT_EQ(fbdProgram->m_bLinked.load(), 0);

  Click(panel, FbdPanelKey::kEsc);
  for (int k = 0; k < 7; ++k) Click(panel, FbdPanelKey::kDown);
  EXPECT_EQ(panel.m_nMenuTopLine, 4) << "the window follows the cursor down the list";
  Click(panel, FbdPanelKey::kOk);
  ASSERT_EQ(fbdProgram->m_nMenuItem, 8);
  EXPECT_EQ(LcdLines(panel.m_lcdCells)[0].substr(13, 2), "01");
  fbdView->viewport()->repaint();
  const QImage before = Grab();

  Click(panel, FbdPanelKey::kSel);
  Click(panel, FbdPanelKey::kUp);
  EXPECT_EQ(LcdLines(panel.m_lcdCells)[0].substr(13, 2), "02");
  EXPECT_EQ(fbdProgram->m_nStationNo, 1) << "OK stores the edited ID";
  Click(panel, FbdPanelKey::kOk);
  EXPECT_EQ(fbdProgram->m_nStationNo, 2);
  EXPECT_TRUE(frame->GetDocument()->IsModified());

  fbdView->viewport()->repaint();
  ASSERT_GE(panel.m_geometry.lcdCellRects.size(), 64U);
  const QImage after = Grab();
  EXPECT_TRUE(CellDiffers(before, after, panel.m_geometry.lcdCellRects[14]));   // 1 -> 2
  EXPECT_FALSE(CellDiffers(before, after, panel.m_geometry.lcdCellRects[0]));   // the label stays
  Save(fbd->grab().toImage(), "fbd-panel-station-id.png");
  fbdProgram->m_nPanelMode = 0;
  fbd->ShowDevicePanel(false);
}

}  // namespace
}  // namespace qm::tests
