#ifndef QM_GUI_TOOLS_CLADFINDDLG_H
#define QM_GUI_TOOLS_CLADFINDDLG_H

#include "LadderSearchDialog.h"

#include <core/tools/LadderFindModel.h>

class QLineEdit;
class QRadioButton;

namespace qm::gui {

class CHoverEditListCtrl;

/**
 * @brief The ladder find window: an operand or a symbol, up or down; Find next
 *        moves the active view's cursor, Find all lists every place, and a
 *        click on an entry goes there. The Enter key does nothing here.
 */
class CLadFindDlg final : public LadderSearchDialog {
  Q_OBJECT

public:
  explicit CLadFindDlg(ViewSource views, QWidget* parent = nullptr);
  ~CLadFindDlg() override;

  const LadderFindModel& Model() const noexcept { return m_model; }
  void OnFindNext();
  void OnFindAll();
  /// A click on the found-places list, in its viewport coordinates.
  void OnListClick(const QPoint& point);
  /// The program left the view: the places listed were its own.
  void ForgetPlaces();

  QRadioButton* m_rbtnOperand;
  QRadioButton* m_rbtnSymbol;
  QLineEdit* m_edtOperand;
  QLineEdit* m_edtSymbol;
  QRadioButton* m_rbtnUp;
  QRadioButton* m_rbtnDown;
  QPushButton* m_btnFindNext;
  QPushButton* m_btnFindAll;
  QPushButton* m_btnExit;
  CHoverEditListCtrl* m_lstPlaces;

protected:
  void keyPressEvent(QKeyEvent* event) override;

private:
  void OnSearchKind(bool symbol);
  void TakeValues() override;
  void FillList();

  LadderFindModel m_model;
};

}  // namespace qm::gui

#endif
