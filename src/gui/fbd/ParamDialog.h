#ifndef QM_GUI_FBD_PARAMDIALOG_H
#define QM_GUI_FBD_PARAMDIALOG_H

#include <QDialog>

#include <vector>

namespace qm {
class BlockDialogModel;
}

namespace qm::gui {

/**
 * @brief The form of every block parameter dialog, built from its core model's
 *        fields: labelled edits, read-only texts and choices, OK and Cancel.
 *
 * Each keystroke goes through the model's Accept (a refused text is taken back);
 * OK copies the fields into the model and runs its Check: a refusal shows its
 * message and focuses its field, and the dialog stays open. Fields follow the
 * model's editable switch. A dialog class is a thin spec over it: the model it
 * shows and, where needed, a control of its own.
 */
class ParamDialog : public QDialog {
  Q_OBJECT

public:
  ParamDialog(BlockDialogModel& model, QWidget* parent = nullptr);
  ~ParamDialog() override;

  /// The control of field `index` (a line edit, label or combo box).
  QWidget* FieldWidget(int index) const;

public slots:
  void accept() override;

private:
  void AddField(int index);
  void ReadFields();

  BlockDialogModel& m_model;
  std::vector<QWidget*> m_widgets;
  std::vector<QString> m_previous;
};

}  // namespace qm::gui

#endif
