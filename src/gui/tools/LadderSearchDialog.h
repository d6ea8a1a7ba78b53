#ifndef QM_GUI_TOOLS_LADDERSEARCHDIALOG_H
#define QM_GUI_TOOLS_LADDERSEARCHDIALOG_H

#include <core/tools/LadderSearchHost.h>

#include <QDialog>

#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

class QPushButton;

namespace qm::gui {

class CLADView;

/**
 * @brief The common part of the modeless find and replace windows: they act on
 *        the ladder window that is active at each press, answer the core's
 *        messages and questions with the shared message boxes and keep their
 *        command buttons disabled while no ladder window is active. Exit and
 *        Esc only hide the window.
 */
class LadderSearchDialog : public QDialog, protected LadderSearchHost {
  Q_OBJECT

public:
  /// The active ladder view; none while no ladder window is active.
  using ViewSource = std::function<CLADView*()>;
  /// Runs a modal dialog; true for OK or Yes.
  using DialogRunner = std::function<bool(QDialog&)>;

  LadderSearchDialog(ViewSource views, QWidget* parent);
  ~LadderSearchDialog() override;

  void SetDialogRunner(DialogRunner runner) { m_runDialog = std::move(runner); }
  void SetModifiedHandler(std::function<void()> handler) { m_onModified = std::move(handler); }
  /// Enables the command buttons while a ladder window is active and its
  /// program takes what they do.
  void UpdateButtons();

protected:
  /// The active ladder window as the core commands take it.
  std::optional<LadderSearchTarget> ActiveTarget() const;
  void SetCommandButtons(std::initializer_list<QPushButton*> buttons) { m_commandButtons = buttons; }
  /// Whether the commands act on the program as it is now (a replace does
  /// not while it runs); find acts always.
  virtual bool Acts(const CLADProgram& /*program*/) const { return true; }
  /// Copies the controls' values into the model.
  virtual void TakeValues() = 0;
  /// Runs a command of the model on the active ladder window, with the
  /// controls' values; nothing while none is active.
  template <class Command>
  void RunCommand(Command command) {
    const std::optional<LadderSearchTarget> target = ActiveTarget();
    if (!target) return;
    TakeValues();
    command(*target);
  }
  bool event(QEvent* event) override;
  /// Moves the window off the active view's cursor line, where a find went.
  void KeepClearOfCursor();

  // LadderSearchHost
  void ShowMessage(const std::string& caption, const std::string& text) override;
  bool AskYesNo(const std::string& text) override;
  void RedrawView() override;
  void MarkModified() override;

private:
  bool Run(QDialog& dialog);

  ViewSource m_views;
  DialogRunner m_runDialog;
  std::function<void()> m_onModified;
  std::vector<QPushButton*> m_commandButtons;
};

}  // namespace qm::gui

#endif
