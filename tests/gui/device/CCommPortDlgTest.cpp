/*
 * Exercises choosing and opening the communication port, over a serial line and over TCP/IP,
 * against simulated relays and a UDP responder that answers the device search. The fixture points
 * the global program folder at a temporary one, so the settings that the dialog loads and saves
 * stay inside the test. A test that needs a search writes the settings with the responder's port
 * before it builds the dialog. A successful connect leaves the global port open, which the
 * fixture's destructor ends.
 */
#include <core/device/CommSettingsFile.h>
#include <core/platform/AppGlobals.h>
#include <gui/device/CAssignIPDlg.h>
#include <core/platform/StringTable.h>
#include <gui/device/CCommPortDlg.h>
#include <gui/device/CModuleSystemSetDlg.h>
#include <support/RecordingUiHost.h>
#include <support/SimulatedRelay.h>
#include <support/TempDir.h>
#include <support/UdpResponder.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>


namespace qm::tests {
namespace {

constexpr UdpResponder::Mac kPortDlgMac = {0x00, 0x20, 0x4a, 0x14, 0x01, 0x18};

// Byte 3 of the request picks the reply: F6 is answered with F7, and F8 with F9 once the request
// has at least 14 bytes. Other requests get no reply. The cast matters because a plain char may be
// signed, and F6 would then compare as a negative number.
TimedReplies RelayAnswers(std::string_view request) {
  if (request.size() >= 4 && static_cast<std::uint8_t>(request[3]) == 0xF6) return {{UdpResponder::answer(0xF7, kPortDlgMac)}};
  if (request.size() >= 14 && static_cast<std::uint8_t>(request[3]) == 0xF8) return {{UdpResponder::answer(0xF9, kPortDlgMac)}};
  return {};
}

/// The program folder with loopback search settings; theCommPort closed after.
class CCommPortDlgTest : public ::testing::Test {
protected:
  // The old folder is saved in the initialiser list, before the body overwrites the global.
  CCommPortDlgTest() : m_saved(g_strAppDir) { g_strAppDir = appDir.path(); }
  // The body runs before the members are destroyed, so the global folder is restored while the
  // temporary one still exists.
  ~CCommPortDlgTest() override {
    theCommPort.Close();
    g_strAppDir = m_saved;
  }
  // Mac1 spells the same six bytes as kPortDlgMac, which lets a found relay be shown under the
  // name pump.
  void Settings(std::uint16_t searchPort, std::uint16_t tcpPort = 502) {
    appDir.write(CommSettingsFile::kFileName,
                 "[Search]\nAddress=127.0.0.1\nPort=" + std::to_string(searchPort) +
                     "\nLocalPort=0\nWindowPolls=5\n[Link]\nTcpPort=" + std::to_string(tcpPort) +
                     "\n[Relays]\nCount=1\nMac1=00-20-4a-14-01-18\nName1=pump\n");
  }

  RecordingUiHost host;
  TempDir appDir;

private:
  std::string m_saved;
};

TEST_F(CCommPortDlgTest, testCaptionsFollowTheEditionsLanguageAndCancelLeavesThePortAlone) {
  struct Case {
    Language language;
    const char* port;
    const char* module;
  };
  for (const Case& c : {Case{Language::English, "Select Communication Port", "Module System Set"},
                        Case{Language::Chinese, "选择通信端口", "模块系统设置"}}) {
    StringTable::instance().setLanguage(c.language);
    gui::CCommPortDlg port;
    gui::CModuleSystemSetDlg module;
    EXPECT_EQ(port.windowTitle(), QString::fromUtf8(c.port));
    EXPECT_EQ(module.windowTitle(), QString::fromUtf8(c.module));
  }
  // The string table is shared by the whole process, so English is put back for the code that
  // follows.
  StringTable::instance().setLanguage(Language::English);
  gui::CCommPortDlg dialog;
  auto* cancel = dialog.findChild<QPushButton*>(QStringLiteral("btnCancel"));
  ASSERT_NE(cancel, nullptr);
  EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
  // A new dialog's result already equals Rejected. Setting Accepted first makes the later check
  // prove that the click did it.
  dialog.setResult(QDialog::Accepted);
  cancel->click();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_FALSE(theCommPort.IsOpen());
}

TEST_F(CCommPortDlgTest, testSerialConnectWithAScanRange) {
  SimulatedRelay relay(PeerKind::kPty);
  const std::string path = relay.DeviceName();
  Settings(9);
  gui::CCommPortDlg dlg;
  dlg.SetPortSources({path}, {});
  dlg.show();
  EXPECT_FALSE(dlg.IsTcpLayout());
  EXPECT_FALSE(dlg.m_btnDisconnect->isEnabled());
  EXPECT_FALSE(dlg.m_edtFirstId->isEnabled());
  // The two id fields belong to the scan choice; the first one is disabled until this click.
  dlg.m_rbtnScan->click();
  EXPECT_TRUE(dlg.m_edtFirstId->isEnabled());
  dlg.m_edtFirstId->clear();
  QTest::keyClicks(dlg.m_edtFirstId, "150");  // 15 is kept, 150 falls back to it
  EXPECT_EQ(dlg.m_edtFirstId->text(), "15");
  dlg.m_edtLastId->clear();
  QTest::keyClicks(dlg.m_edtLastId, "-1");
  EXPECT_EQ(dlg.m_edtLastId->text(), "99");
  dlg.m_btnConnect->click();
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(dlg.m_model.m_bConnected, 1);
  EXPECT_EQ(dlg.m_model.m_nMode, 1);
  EXPECT_EQ(dlg.m_model.m_nFirstId, 15);
  EXPECT_EQ(dlg.m_model.m_nLastId, 99);
  EXPECT_TRUE(theCommPort.IsOpen());
  EXPECT_EQ(CommSettingsFile::Load().strPortEntry, path);
}

TEST_F(CCommPortDlgTest, testTcpOpensWithASearchAndConnectsToTheFoundRelay) {
  SimulatedRelay relay(PeerKind::kTcp);
  // The probe connects only to learn which TCP port the relay listens on, and is closed again
  // before the dialog connects.
  CSerial probe;
  ASSERT_EQ(relay.Open(probe), CSerial::kOk);
  const std::uint16_t relayPort = probe.tcpPort();
  probe.Close();
  UdpResponder responder(RelayAnswers);
  Settings(responder.port(), relayPort);
  gui::CCommPortDlg dlg;
  dlg.SetPortSources({"/dev/qm-none"}, {"TCPIP:127.0.0.1(lo)"});
  dlg.show();
  // Index 0 is the serial device and index 1 the adapter, as serial ports are listed first.
  dlg.m_cbxPort->setCurrentIndex(1);  // the adapter: switches to TCP/IP and searches
  ASSERT_TRUE(dlg.IsTcpLayout());
  ASSERT_EQ(dlg.m_cbxDevice->count(), 1);
  EXPECT_EQ(dlg.m_cbxDevice->currentText(), "00-20-4a-14-01-18");
  EXPECT_EQ(dlg.m_btnIpSet->text(), "127.0.0.1(pump)");
  dlg.m_btnConnect->click();
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_TRUE(theCommPort.IsTcp());
  EXPECT_EQ(CommSettingsFile::Load().strLastDevice, "00-20-4a-14-01-18");
}

TEST_F(CCommPortDlgTest, testNoRelayKeepsTheDialogOpenAndAssignIpSearchesAgain) {
  UdpResponder silent([](std::string_view) { return TimedReplies{}; });
  Settings(silent.port());
  gui::CCommPortDlg dlg;
  // With no serial port offered, the adapter is the only entry and the dialog opens in the TCP/IP
  // layout without a selection.
  dlg.SetPortSources({}, {"TCPIP:127.0.0.1(lo)"});
  dlg.show();
  ASSERT_TRUE(dlg.IsTcpLayout());
  EXPECT_EQ(dlg.m_cbxDevice->count(), 0);
  EXPECT_FALSE(dlg.m_cbxDevice->isEnabled());
  dlg.m_btnConnect->click();
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_EQ(host.Messages().back(), "No unit!Refresh!");

  UdpResponder relay(RelayAnswers);
  Settings(relay.port());
  // The dialog is already open, so the new file is loaded into its model by hand; the next search
  // then goes to the second responder's port.
  dlg.m_model.Settings() = CommSettingsFile::Load();
  // Stands in for the modal run of the nested dialog: it fills in the MAC, confirms, and reports
  // whether the entry was accepted.
  dlg.SetDialogRunner([](QDialog& nested) {
    auto& assign = static_cast<gui::CAssignIPDlg&>(nested);
    assign.show();
    assign.m_edtMac->setText("00-20-4a-14-01-18");
    assign.accept();
    return assign.result() == QDialog::Accepted;
  });
  dlg.m_btnAssignIp->click();
  ASSERT_EQ(dlg.m_cbxDevice->count(), 1);
  EXPECT_TRUE(dlg.m_cbxDevice->isEnabled());
  // The first request sent is the F8 one, ahead of the search. The explicit length 4 keeps the
  // three leading zero bytes, which would otherwise end the string at once.
  EXPECT_EQ(relay.received().front().substr(0, 4), std::string("\x00\x00\x00\xF8", 4));
}

TEST_F(CCommPortDlgTest, testASearchRequestThatCannotBeSentSaysCommunicateFailed) {
  // A search address that is no address: the request is never sent.
  appDir.write(CommSettingsFile::kFileName, "[Search]\nAddress=256.1.1.1\nPort=9\nLocalPort=0\nWindowPolls=1\n");
  gui::CCommPortDlg dlg;
  dlg.SetPortSources({}, {"TCPIP:127.0.0.1(lo)"});
  dlg.show();
  ASSERT_TRUE(dlg.IsTcpLayout());
  EXPECT_EQ(dlg.m_cbxDevice->count(), 0);
  // Showing the dialog is enough to get the message, because with only an adapter to choose it
  // searches straight away.
  ASSERT_FALSE(host.Messages().empty());
  EXPECT_EQ(host.Messages().back(), "communicate failed!");
}

}  // namespace
}  // namespace qm::tests
