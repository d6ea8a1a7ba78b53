#include <core/device/CDeviceProtocol.h>
#include <support/TestPaths.h>
#include <core/model/CProgramBase.h>
#include <core/platform/AppGlobals.h>
#include <gui/device/CProgressDlg.h>
#include <gui/device/QtDeviceUiHost.h>
#include <gui/ui/CMessageBoxDlg.h>
#include <gui/ui/CYesNoDlg.h>
#include <support/SimulatedRelay.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <thread>

namespace qm::gui::tests {
namespace {

using qm::tests::FaultPlan;
using qm::tests::PeerKind;
using qm::tests::RelayFault;
using qm::tests::SimulatedRelay;

const std::string kQtDeviceUiHostCatalogue = ::qm::tests::ShippedCatalogueDir();

TEST(QtDeviceUiHostTest, ALinkLostFromAWorkerArrivesQueuedOnTheUserInterfaceThread) {
  QtDeviceUiHost host;
  int received = 0;
  bool onUiThread = false;
  QObject::connect(&host, &QtDeviceUiHost::linkLost, [&] {
    ++received;
    onUiThread = QThread::currentThread() == qApp->thread();
  });
  std::thread worker([&] { host.PostLinkLost(); });
  worker.join();
  EXPECT_EQ(received, 0);
  QCoreApplication::processEvents();
  EXPECT_EQ(received, 1);
  EXPECT_TRUE(onUiThread);
}

TEST(QtDeviceUiHostTest, QuestionsAreAskedOnTheUserInterfaceThreadOnly) {
  QtDeviceUiHost host;
  bool offThread = true;
  std::thread worker([&] { offThread = host.AskYesNo("Replace the ID?"); });
  worker.join();
  EXPECT_FALSE(offThread);

  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<CYesNoDlg*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->m_strText, "Replace the ID?");
    dialog->m_btnYes->click();
  });
  EXPECT_TRUE(host.AskYesNo("Replace the ID?"));
}

TEST(QtDeviceUiHostTest, ANoticeComesInAnInformationBoxAndAMessageInTheErrorBox) {
  QtDeviceUiHost host;
  QString title;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    icon = box->icon();
    EXPECT_EQ(box->text(), "Linked successfully!");
    box->button(QMessageBox::Ok)->click();
  });
  host.ShowNotice("Linked successfully!");
  EXPECT_EQ(title, "Information");
  EXPECT_EQ(icon, QMessageBox::Information);

  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<CMessageBoxDlg*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    box->m_Button->click();
  });
  host.ShowMessage("Offline!");
  EXPECT_EQ(title, "Error");
}

TEST(QtDeviceUiHostTest, AnErrorReplyHidesTheProgressWindowInTheMiddleOfAStep) {
  g_pFontFile = nullptr;
  QtDeviceUiHost host;
  host.Install();
  CProgramBase program(kQtDeviceUiHostCatalogue);
  program.m_nProgramKind = 0;
  CProgressDlg progress;
  host.SetProgressWindow(&program, &progress);

  SimulatedRelay relay(PeerKind::kPty);
  relay.Inject(FaultPlan{RelayFault::kErrorDigit, "MR", 1, -1, '4'});
  program.m_port.setReplyTimeout(200);
  ASSERT_EQ(relay.Open(program.m_port), 0);
  program.m_bLinked = 1;
  g_pLinkProgram = &program;

  progress.BeginStep("Writing ladder...", 10);
  std::array<std::uint8_t, 16> frame{};
  std::array<std::uint8_t, CDeviceProtocol::kReplyBufferSize> reply{};
  program.BuildMRFrame(frame.data());
  EXPECT_EQ(program.Transact(frame, 3, reply), 3);  // the first answer is good
  progress.SetPosition(1);
  EXPECT_TRUE(progress.IsShown());
  EXPECT_EQ(program.Transact(frame, 3, reply), 0);
  EXPECT_FALSE(progress.IsShown());
  EXPECT_EQ(relay.CountOf("MR"), 4);
  g_pLinkProgram = nullptr;
}

}  // namespace
}  // namespace qm::gui::tests
