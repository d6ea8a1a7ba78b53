#include "ShellPrompts.h"

#include <QDialog>
#include <QFileDialog>

namespace qm::gui {

void ShellPrompts::Message(QWidget* parent, const QString& text) {
  QMessageBox::information(parent, QStringLiteral("QM Studio"), text);
}

void ShellPrompts::Error(QWidget* parent, const QString& text) {
  QMessageBox::warning(parent, QStringLiteral("QM Studio"), text);
}

bool ShellPrompts::AskYesNo(QWidget* parent, const QString& text) {
  return QMessageBox::question(parent, QStringLiteral("QM Studio"), text, QMessageBox::Yes | QMessageBox::No) ==
         QMessageBox::Yes;
}

QMessageBox::StandardButton ShellPrompts::AskSave(QWidget* parent, const QString& text,
                                                  const QString& caption) {
  return QMessageBox::question(parent, caption, text,
                               QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
}

QString ShellPrompts::OpenPath(QWidget* parent, const QString& filter) {
  return QFileDialog::getOpenFileName(parent, {}, {}, filter);
}

QString ShellPrompts::SavePath(QWidget* parent, const QString& filter, const QString& suffix) {
  QFileDialog dialog(parent, {}, {}, filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(suffix);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front();
}

bool ShellPrompts::Run(QDialog& dialog) {
  return dialog.exec() == QDialog::Accepted;
}

ShellPrompts& ShellPrompts::Default() {
  static ShellPrompts prompts;
  return prompts;
}

}  // namespace qm::gui
