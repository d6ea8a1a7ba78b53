/*
 * Puts the device link's questions and messages on screen as modal Qt dialogs and passes its
 * lost-link report on as a signal. Install registers the object as the global host.
 */
#include "QtDeviceUiHost.h"

#include <gui/ui/CMessageBoxDlg.h>
#include <gui/ui/CYesNoDlg.h>
#include <gui/ui/UiText.h>

#include <QMessageBox>
#include <QThread>

namespace qm::gui {

QtDeviceUiHost::QtDeviceUiHost(QObject* parent) : QObject(parent) {}

QtDeviceUiHost::~QtDeviceUiHost() {
  // Another host may have been installed since; that one has to stay registered.
  if (&GetDeviceUiHost() == this) SetDeviceUiHost(nullptr);
}

void QtDeviceUiHost::Install() { SetDeviceUiHost(this); }

bool QtDeviceUiHost::OnOwnThread() const { return QThread::currentThread() == thread(); }

bool QtDeviceUiHost::AskYesNo(const std::string& text) {
  if (!OnOwnThread()) return false;
  CYesNoDlg dialog;
  dialog.m_strText = QString::fromStdString(text);
  return dialog.exec() == QDialog::Accepted;
}

void QtDeviceUiHost::ShowMessage(const std::string& text) {
  if (!OnOwnThread()) return;
  CMessageBoxDlg::Show(QString::fromStdString(text));
}

void QtDeviceUiHost::ShowNotice(const std::string& text) {
  if (!OnOwnThread()) return;
  QMessageBox box(QMessageBox::Information, LanguageText("Information", "提示"), QString::fromStdString(text),
                  QMessageBox::Ok);
  LanguageButtons(&box);
  box.setObjectName(QStringLiteral("noticeBox"));
  box.exec();
}

void QtDeviceUiHost::PostLinkLost() {
  // Queued even for a call from the host's own thread, so linkLost runs from the event loop, after
  // the caller has gone on.
  QMetaObject::invokeMethod(this, [this] { emit linkLost(); }, Qt::QueuedConnection);
}

}  // namespace qm::gui
