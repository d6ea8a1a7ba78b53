/*
 * Runs the whole linking sequence over loopback: the port dialog finds the relay by a UDP search,
 * then the connecting dialog scans station numbers until one answers. A settings file in a
 * temporary directory points both steps at local ports and shortens the delays. The sequence
 * leaves its result in the program and in process-wide objects, which the test has to reset at the
 * end.
 */
#include <core/device/CommSettingsFile.h>
#include <support/TestPaths.h>
#include <core/model/CLADProgram.h>
#include <core/platform/AppGlobals.h>
#include <gui/device/CCommPortDlg.h>
#include <gui/device/CConnectingDlg.h>
#include <gui/device/DeviceLinkFlow.h>
#include <support/RecordingUiHost.h>
#include <support/SimulatedRelay.h>
#include <support/TempDir.h>
#include <support/UdpResponder.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

const std::string kCatalogue = ::qm::tests::ShippedCatalogueDir();

/// Links a program to the relay through both dialogs over loopback TCP, the
/// scan finding station 42 among 0..99.
TEST(DeviceLinkFlowTest, testPortDialogThenScanLinksTheProgram) {
  RecordingUiHost host;
  TempDir appDir;
  const std::string saved = g_strAppDir;
  g_strAppDir = appDir.path();
  SimulatedRelay relay(PeerKind::kTcp);
  relay.Update([](RelayState& s) { s.station = 42; });
  // Opened only to learn which TCP port the simulated relay listens on, and closed again before
  // the real link is made.
  CSerial probe;
  ASSERT_EQ(relay.Open(probe), CSerial::kOk);
  const std::uint16_t port = probe.tcpPort();
  probe.Close();
  // The LAN search goes to a responder on the loopback address only.
  UdpResponder responder([](std::string_view request) -> TimedReplies {
    // Without the cast, a signed char holding 0xF6 would compare as -10 and never match.
    if (request.size() < 4 || static_cast<std::uint8_t>(request[3]) != 0xF6) return {};
    return {{UdpResponder::answer(0xF7, {0x00, 0x20, 0x4a, 0x14, 0x01, 0x18})}};
  });
  appDir.write(CommSettingsFile::kFileName,
               "[Search]\nAddress=127.0.0.1\nPort=" + std::to_string(responder.port()) +
                   "\nLocalPort=0\nWindowPolls=5\n[Link]\nTcpPort=" + std::to_string(port) +
                   "\n[Scan]\nFirstDelayMs=0\nProbeGapMs=0\nReplyTimeoutMs=30\n");
  g_pFontFile = nullptr;
  CLADProgram program(kCatalogue);

  int dialogs = 0;
  // Takes the place of running each dialog modally: it operates the dialog it is given and reports
  // whether it was accepted.
  const auto runner = [&](QDialog& dialog) {
    ++dialogs;
    if (auto* ports = dynamic_cast<gui::CCommPortDlg*>(&dialog)) {
      ports->SetPortSources({}, {"TCPIP:127.0.0.1(lo)"});
      ports->show();  // searches and lists the relay
      ports->m_rbtnScan->click();
      ports->m_edtLastId->setText("99");
      // setText() does not emit textEdited(), so the model is given the upper limit directly as
      // well.
      ports->m_model.SetLastId(99);
      ports->m_btnConnect->click();
      return ports->result() == QDialog::Accepted;
    }
    auto& scan = dynamic_cast<gui::CConnectingDlg&>(dialog);
    scan.show();
    // The scan advances in the event loop, which qWaitFor() keeps running until the window closes
    // itself or 20 seconds pass.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !scan.isVisible(); }, 20000));
    return scan.result() == QDialog::Accepted;
  };
  EXPECT_TRUE(gui::DeviceLinkFlow::Run(nullptr, program, runner));
  EXPECT_EQ(dialogs, 2);
  EXPECT_EQ(program.m_nStationNo, 42);
  EXPECT_EQ(program.m_bLinked, 1);
  EXPECT_EQ(program.m_bLinkedOverTcp, 1);
  EXPECT_EQ(relay.Commands().back(), "MR");
  // The port and the program pointer are global and would outlive the local relay and program, so
  // both are released before those are destroyed.
  theCommPort.Close();
  g_pLinkProgram = nullptr;
  g_strAppDir = saved;
}

}  // namespace
}  // namespace qm::tests
