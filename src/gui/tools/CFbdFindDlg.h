#ifndef QM_GUI_TOOLS_CFBDFINDDLG_H
#define QM_GUI_TOOLS_CFBDFINDDLG_H

#include <core/tools/FbdFindModel.h>

#include <QDialog>

#include <memory>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qm::gui {

class CFBDView;
class CMessageBoxDlg;

/**
 * @brief The FBD find dialog, modal: a block by its mark (name) or symbol, up
 *        or down; Next selects the match alone in the view and scrolls it to
 *        the middle. Without a further match one "Search complete!" box,
 *        kept while the dialog lives, shows again.
 */
class CFbdFindDlg final : public QDialog {
  Q_OBJECT

public:
  explicit CFbdFindDlg(QWidget* parent = nullptr);
  ~CFbdFindDlg() override;

  /// The view to search in; its program's blocks are ordered now.
  void SetView(CFBDView* view);

  // Commands
  void OnFindNext();
  void OnDirectionUp();
  void OnDirectionDown();

  const FbdFindModel& Model() const noexcept { return *m_pModel; }
  /// The find-complete box; none before it was first needed.
  CMessageBoxDlg* MessageBox() const noexcept { return m_pMessageBox.get(); }

  QRadioButton* m_rbtnMark;
  QRadioButton* m_rbtnSymbol;
  QLineEdit* m_edtMark;
  QLineEdit* m_edtSymbol;
  QRadioButton* m_rbtnUp;
  QRadioButton* m_rbtnDown;
  QPushButton* m_btnFindNext;
  QPushButton* m_btnExit;

private:
  void OnSearchKind(bool symbol);
  void ShowFindComplete();

  CFBDView* m_pView = nullptr;
  std::unique_ptr<FbdFindModel> m_pModel;
  std::unique_ptr<CMessageBoxDlg> m_pMessageBox;
};

}  // namespace qm::gui

#endif
