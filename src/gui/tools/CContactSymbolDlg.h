#ifndef QM_GUI_TOOLS_CCONTACTSYMBOLDLG_H
#define QM_GUI_TOOLS_CCONTACTSYMBOLDLG_H

#include <core/tools/ContactSymbolModel.h>

#include <QDialog>

#include <functional>

class QButtonGroup;
class QComboBox;
class QPushButton;

namespace qm {
class CLADProgram;
}

namespace qm::gui {

class CEditListCtrl;
class CLADView;
class QtTimerHost;

/**
 * @brief The operand symbol table: a modeless window, hidden rather than
 *        destroyed, that lists the operands of one kind with their symbols,
 *        used marks and live states. Every cell editor, opened by a click or
 *        by the keyboard, takes at most 12 stored bytes. OK stores the symbols
 *        and sets the view's display choice; Esc and the close box only hide.
 */
class CContactSymbolDlg final : public QDialog {
  Q_OBJECT

public:
  /// Timer 0 of the window: the live status, every 500 ms while shown.
  static constexpr int kTickTimer = 0;
  static constexpr int kTickMs = 500;
  /// The question before typed symbols go with their program ("The symbols have changed...").
  static constexpr int kMsgApplySymbols = 64782;

  explicit CContactSymbolDlg(QWidget* parent = nullptr);
  ~CContactSymbolDlg() override;

  /// An opener's press: hides a visible window; otherwise takes the program,
  /// the view and the kind, reloads and shows.
  void Open(CLADProgram* program, CLADView* view, int kind);
  /// The program gives way (another station, an import): what was typed
  /// and not confirmed is applied when the question is answered Yes (none
  /// asks: dropped), then the window hides and keeps nothing of the program.
  void Release(const std::function<bool(const std::string&)>& askApply = {});
  /// Whether a ladder window is active (the tick does nothing otherwise).
  void SetLadderActiveTest(std::function<bool()> test) { m_isLadderActive = std::move(test); }
  void SetModifiedHandler(std::function<void()> handler) { m_onModified = std::move(handler); }

  const ContactSymbolModel& Model() const noexcept { return m_model; }
  QtTimerHost& Timers() noexcept { return *m_pTimers; }
  void OnTick();
  void OnOkButton();

  QComboBox* m_cbxKind;
  CEditListCtrl* m_lstSymbols;
  QButtonGroup* m_grpDisplay;
  QPushButton* m_btnOk;

protected:
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void FillWidgets();
  void FillRows();
  void RefreshMarks();
  void OnSelchangeKind(int entry);
  void OnLeftButton(const QPoint& point);
  void OnLabelEditEnded(int row, int column, const QString& text);
  void Modified();

  ContactSymbolModel m_model;
  CLADView* m_pView = nullptr;
  QtTimerHost* m_pTimers;
  std::function<bool()> m_isLadderActive;
  std::function<void()> m_onModified;
  bool m_bFilling = false;
};

}  // namespace qm::gui

#endif
