/*
 * Checks how device calls that need the user reach the Qt user interface. A lost link may be
 * posted from a worker thread and is delivered later by the event loop, a question from a worker
 * comes back as false without an answer, and calls on the main thread open modal dialogs. Since a
 * modal call blocks, the dialog tests arm a zero timer first, and its callback inspects and closes
 * the dialog from inside the dialog's own event loop.
 */
#include <gui/device/QtDeviceUiHost.h>
#include <gui/ui/CMessageBoxDlg.h>
#include <gui/ui/CYesNoDlg.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <thread>

namespace qm::gui::tests {
namespace {


TEST(QtDeviceUiHostTest, ALinkLostFromAWorkerArrivesQueuedOnTheUserInterfaceThread) {
  QtDeviceUiHost host;
  int received = 0;
  bool onUiThread = false;
  // With no receiver object the lambda runs in whichever thread emits the signal, so the host
  // itself has to move the emission to the main thread.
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

}  // namespace
}  // namespace qm::gui::tests
