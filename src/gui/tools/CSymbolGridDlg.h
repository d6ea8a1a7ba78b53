#ifndef QM_GUI_TOOLS_CSYMBOLGRIDDLG_H
#define QM_GUI_TOOLS_CSYMBOLGRIDDLG_H

#include <core/tools/SymbolGridModel.h>

#include <QDialog>

#include <functional>
#include <string>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace qm::gui {

class CFBDView;

/**
 * @brief The FBD symbol grid, modeless: every block's name beside its symbol;
 *        a double click on a symbol edits it in place, and a click elsewhere,
 *        scrolling or OK keeps what was typed. OK writes the symbols back by
 *        name; the close box asks first when something was typed.
 *
 * The FBD frame makes it anew at each Symbol command, so each opening shows
 * the program as it is then.
 */
class CSymbolGridDlg final : public QDialog {
  Q_OBJECT

public:
  /// The question of the close box after edits ("The symbols have changed...").
  static constexpr int kMsgApplySymbols = 64782;
  static constexpr int kLabelHeader = 62524;
  static constexpr int kSymbolHeader = 62525;

  explicit CSymbolGridDlg(QWidget* parent = nullptr);
  ~CSymbolGridDlg() override;

  /// Lists the blocks of the view's program (none: an empty table).
  void Load(CFBDView* view);
  /// Told when OK changed a block's symbol.
  void SetModifiedHandler(std::function<void()> handler) { m_onModified = std::move(handler); }

  // Commands
  void OnDblClickGrid(int row, int column);
  void CommitCellEdit();
  void OnOK();
  /// The program gives way: what was typed is applied when the question is
  /// answered Yes (none asks: dropped); then the grid hides, holding no view.
  void Release(const std::function<bool(const std::string&)>& askApply);

  const SymbolGridModel& Model() const noexcept { return m_model; }

  QTableWidget* m_grid;
  QLineEdit* m_edtCell;
  QPushButton* m_btnOk;
  QPushButton* m_btnCancel;

protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  /// Writes the typed symbols into the view's program.
  void Apply();

  CFBDView* m_pView = nullptr;
  SymbolGridModel m_model;
  std::function<void()> m_onModified;
};

}  // namespace qm::gui

#endif
