#ifndef QM_GUI_UI_CPRINTTITLEDLG_H
#define QM_GUI_UI_CPRINTTITLEDLG_H

#include <core/ui/PrintTitleModel.h>

#include <QDialog>

#include <array>

class QLineEdit;

namespace qm::gui {

/**
 * @brief The "Print Title" dialog: the title block printed with a ladder
 *        program. The caller loads the model from the program's title block
 *        and stores it back after OK; a text too long for its field is
 *        refused on OK and the dialog stays open.
 */
class CPrintTitleDlg final : public QDialog {
  Q_OBJECT

public:
  explicit CPrintTitleDlg(QWidget* parent = nullptr);
  ~CPrintTitleDlg() override;

  PrintTitleModel m_model;
  std::array<QLineEdit*, PrintTitleModel::kFieldCount> m_edtField{};
  QLineEdit* m_edtPage;

  void accept() override;

protected:
  void showEvent(QShowEvent* event) override;
};

}  // namespace qm::gui

#endif
