#include "QtDeviceUiHost.h"

#include <core/platform/StringTable.h>
#include <gui/ui/CMessageBoxDlg.h>
#include <gui/ui/CYesNoDlg.h>

#include <QMessageBox>
#include <QThread>

namespace qm::gui {

QtDeviceUiHost::QtDeviceUiHost(QObject* parent) : QObject(parent) {}

QtDeviceUiHost::~QtDeviceUiHost() {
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
  const bool chinese = StringTable::instance().language() == Language::Chinese;
  QMessageBox box(QMessageBox::Information, QString::fromUtf8(chinese ? "提示" : "Information"),
                  QString::fromStdString(text), QMessageBox::Ok);
  box.setObjectName(QStringLiteral("noticeBox"));
  box.exec();
}

void QtDeviceUiHost::PostLinkLost() {
  QMetaObject::invokeMethod(this, [this] { emit linkLost(); }, Qt::QueuedConnection);
}

}  // namespace qm::gui
