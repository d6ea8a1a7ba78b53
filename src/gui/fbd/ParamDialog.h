#ifndef QM_GUI_FBD_PARAMDIALOG_H
#define QM_GUI_FBD_PARAMDIALOG_H

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

class QVBoxLayout;

namespace qm {
class BlockDialogModel;
}

namespace qm::gui {

/**
 * @brief The form of every block parameter dialog, built from its core model's
 *        fields: labelled edits, read-only texts, choices and radio groups, OK
 *        and Cancel.
 *
 * Each keystroke goes through the model's Accept (a refused text is taken back);
 * an accepted text or a new choice goes to the model's Changed, and the form
 * shows again what followed from it (a bit list, a capped preset, a locked
 * list). OK copies the fields into the model and runs its Check: a refusal
 * shows its message and focuses its field, and the dialog stays open. Fields
 * follow the model's editable switch and their own. A dialog class is a thin
 * spec over it: the model it shows and, where needed, a control of its own.
 */
class ParamDialog : public QDialog {
  Q_OBJECT

public:
  ParamDialog(BlockDialogModel& model, QWidget* parent = nullptr);
  ~ParamDialog() override;

  /// The form of a dialog's resource id over its model (the forms of the
  /// operand table, shift, BL, logic); a plain form for any other id.
  static std::unique_ptr<ParamDialog> Create(BlockDialogModel& model, int form, QWidget* parent);

  /// The control of field `index` (a line edit, label, combo box or the box
  /// of a radio group).
  QWidget* FieldWidget(int index) const;

public slots:
  void accept() override;

protected:
  /// Places a control of the dialog's own above the fields.
  void AddControl(QWidget* control);
  /// Places a control of the dialog's own at a row of the fields' form.
  void InsertRow(int formRow, const QString& label, QWidget* control);
  /// The control a dialog shows one of its own fields in (the one OK focuses).
  void SetOwnControl(int index, QWidget* control);
  /// The control with the unit after it in one row (the control alone when
  /// there is no unit); the unit label is named "unit<index>".
  QWidget* WithUnit(QWidget* control, const std::string& unit, int index);
  /// The model changed outside the fields: every control shows it again.
  void ShowFields();
  /// Every field was shown again: the dialog's own controls follow.
  virtual void OnFieldsShown() {}
  /// The model the form shows (for the dialog's own controls).
  const BlockDialogModel& FormModel() const noexcept { return m_model; }

private:
  void AddField(int index);
  void ReadFields();
  /// The model changed field `index`: every control shows the model again.
  void FollowModel(int index);
  void Show(int index);

  BlockDialogModel& m_model;
  QVBoxLayout* m_layout = nullptr;
  std::vector<QWidget*> m_widgets;
  std::vector<QString> m_previous;
  bool m_bShowing = false;
};

}  // namespace qm::gui

#endif
