#ifndef QM_GUI_TOOLS_CREPLACEDLG_H
#define QM_GUI_TOOLS_CREPLACEDLG_H

#include "LadderSearchDialog.h"

#include <core/tools/LadderReplaceModel.h>

class QLineEdit;
class QRadioButton;

namespace qm::gui {

/**
 * @brief The ladder replace window: a find text and a new text, up, down or
 *        all; Replace next (the default button, also Enter) asks and replaces
 *        one place, Replace all asks once and replaces every place.
 */
class CReplaceDlg final : public LadderSearchDialog {
  Q_OBJECT

public:
  explicit CReplaceDlg(ViewSource views, QWidget* parent = nullptr);
  ~CReplaceDlg() override;

  const LadderReplaceModel& Model() const noexcept { return m_model; }
  void OnReplaceNext();
  void OnReplaceAll();

  QLineEdit* m_edtFind;
  QLineEdit* m_edtNew;
  QRadioButton* m_rbtnUp;
  QRadioButton* m_rbtnDown;
  QRadioButton* m_rbtnAll;
  QPushButton* m_btnOk;
  QPushButton* m_btnReplaceAll;
  QPushButton* m_btnExit;

private:
  void TakeValues() override;
  bool Acts(const CLADProgram& program) const override { return LadderReplaceModel::TakesEdits(program); }

  LadderReplaceModel m_model;
};

}  // namespace qm::gui

#endif
