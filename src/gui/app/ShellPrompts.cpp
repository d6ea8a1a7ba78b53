/*
 * Puts up the shell's message boxes, file choosers and modal dialogs, and reduces their outcomes
 * to simple results: a bool, the button pressed, or a path that is empty on cancel. The methods
 * hold no state, so one shared object can serve every window.
 */
#include "ShellPrompts.h"

#include <gui/ui/UiText.h>

#include <QDialog>
#include <QFileDialog>

namespace qm::gui {

void ShellPrompts::Message(QWidget* parent, const QString& text) {
  RunMessageBox(parent, QMessageBox::Information, QStringLiteral("QM Studio"), text, QMessageBox::Ok);
}

void ShellPrompts::Error(QWidget* parent, const QString& text) {
  RunMessageBox(parent, QMessageBox::Warning, QStringLiteral("QM Studio"), text, QMessageBox::Ok);
}

bool ShellPrompts::AskYesNo(QWidget* parent, const QString& text) {
  return RunMessageBox(parent, QMessageBox::Question, QStringLiteral("QM Studio"), text,
                  QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

QMessageBox::StandardButton ShellPrompts::AskSave(QWidget* parent, const QString& text,
                                                  const QString& caption) {
  return RunMessageBox(parent, QMessageBox::Question, caption, text,
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
}

QString ShellPrompts::OpenPath(QWidget* parent, const QString& filter) {
  return QFileDialog::getOpenFileName(parent, {}, {}, filter);
}

QString ShellPrompts::SavePath(QWidget* parent, const QString& filter, const QString& suffix) {
  // A dialog object is needed because the static getSaveFileName takes no default suffix. With
  // suffix "vrl", a typed "pump" comes back as "pump.vrl", while a name that has a suffix keeps
  // it.
  QFileDialog dialog(parent, {}, {}, filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(suffix);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front();
}

bool ShellPrompts::Run(QDialog& dialog) {
  return dialog.exec() == QDialog::Accepted;
}

// The object is created on the first call and lives until the program ends, so callers may keep
// its address and must not delete it.
ShellPrompts& ShellPrompts::Default() {
  static ShellPrompts prompts;
  return prompts;
}

}  // namespace qm::gui
