#ifndef QM_GUI_APP_SHELLPROMPTS_H
#define QM_GUI_APP_SHELLPROMPTS_H

#include <QMessageBox>
#include <QString>

class QDialog;
class QWidget;

namespace qm::gui {

/**
 * @brief The questions and messages of the application shell: message boxes,
 *        save prompts, file choosers and running a modal dialog. The windows
 *        ask through this face so that tests can answer in their place.
 */
class ShellPrompts {
public:
  virtual ~ShellPrompts() = default;

  virtual void Message(QWidget* parent, const QString& text);
  /// A message about something that failed or was refused (warning icon).
  virtual void Error(QWidget* parent, const QString& text);
  /// A Yes/No question; true for Yes.
  virtual bool AskYesNo(QWidget* parent, const QString& text);
  /// Yes, No or Cancel.
  virtual QMessageBox::StandardButton AskSave(QWidget* parent, const QString& text,
                                              const QString& caption);
  /// An existing file; empty when cancelled.
  virtual QString OpenPath(QWidget* parent, const QString& filter);
  /// A file to write (overwrite asked); empty when cancelled.
  virtual QString SavePath(QWidget* parent, const QString& filter, const QString& suffix);
  /// Runs the dialog modally; true for OK.
  virtual bool Run(QDialog& dialog);

  /// The program-wide default (Qt's own boxes and choosers).
  static ShellPrompts& Default();
};

}  // namespace qm::gui

#endif
