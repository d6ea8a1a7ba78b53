#ifndef QM_TESTS_GUI_APP_SCRIPTEDPROMPTS_H
#define QM_TESTS_GUI_APP_SCRIPTEDPROMPTS_H

#include <gui/app/ShellPrompts.h>
#include <gui/device/CCommPortDlg.h>

#include <QDialog>
#include <QStringList>

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace qm::tests {

/// Answers the shell's questions from queues and records its messages.
class ScriptedPrompts final : public gui::ShellPrompts {
public:
  QStringList messages;
  QStringList errors;  ///< the messages shown with the warning icon
  std::deque<QString> paths;                      ///< answers of open and save choosers
  std::deque<QMessageBox::StandardButton> saves;  ///< answers of the save prompt
  std::deque<bool> answers;                       ///< answers of Yes/No questions (none: No)
  QStringList questions;
  std::deque<std::function<bool(QDialog&)>> dialogs;
  /// Runs on every dialog before it is shown (what the PC would list, say).
  std::function<void(QDialog&)> beforeShow;
  int savesAsked = 0;  ///< save prompts shown
  int pathsAsked = 0;  ///< file choosers shown
  int runs = 0;        ///< dialogs run, answered or not

  /// The next port dialog lists `device` as the PC's only port and is left by
  /// its Connect button.
  void ConnectThroughPortDialog(const std::string& device) { ConnectWith({device}, {}); }
  /// The same over TCP/IP: the PC has no serial port and the loopback adapter only.
  void ConnectOverLoopbackThroughPortDialog() { ConnectWith({}, {"TCPIP:127.0.0.1(lo)"}); }
  /// Port dialogs list these as the PC's ports and adapters, not the machine's
  /// own (asking the system for its serial ports costs more than the dialog).
  void ListPorts(std::vector<std::string> serialNames, std::vector<std::string> adapters) {
    beforeShow = [serialNames = std::move(serialNames), adapters = std::move(adapters)](QDialog& dialog) {
      if (auto* ports = dynamic_cast<gui::CCommPortDlg*>(&dialog)) ports->SetPortSources(serialNames, adapters);
    };
  }

  void Message(QWidget*, const QString& text) override { messages << text; }
  /// Errors are messages too, and kept apart as well.
  void Error(QWidget*, const QString& text) override {
    messages << text;
    errors << text;
  }
  bool AskYesNo(QWidget*, const QString& text) override {
    questions << text;
    return Take(answers, false);
  }
  QMessageBox::StandardButton AskSave(QWidget*, const QString&, const QString&) override {
    ++savesAsked;
    return Take(saves, QMessageBox::Cancel);
  }
  QString OpenPath(QWidget*, const QString&) override {
    ++pathsAsked;
    return Take(paths, QString());
  }
  QString SavePath(QWidget*, const QString&, const QString&) override {
    ++pathsAsked;
    return Take(paths, QString());
  }
  bool Run(QDialog& dialog) override {
    ++runs;
    if (dialogs.empty()) return false;
    auto answer = dialogs.front();
    dialogs.pop_front();
    if (beforeShow) beforeShow(dialog);
    dialog.show();  // fills the lists as a real run does
    const bool ok = answer(dialog);
    if (ok) dialog.accept();
    const bool accepted = dialog.result() == QDialog::Accepted;
    dialog.hide();
    return accepted;
  }

private:
  template <typename T>
  static T Take(std::deque<T>& queue, T fallback) {
    if (queue.empty()) return fallback;
    T value = queue.front();
    queue.pop_front();
    return value;
  }

  void ConnectWith(std::vector<std::string> serialNames, std::vector<std::string> adapters) {
    ListPorts(std::move(serialNames), std::move(adapters));
    dialogs.push_back([](QDialog& dialog) {
      auto& ports = dynamic_cast<gui::CCommPortDlg&>(dialog);
      ports.m_btnConnect->click();
      return ports.result() == QDialog::Accepted;
    });
  }
};

}  // namespace qm::tests

#endif
