#ifndef QM_GUI_UI_CLADPRESETROW_H
#define QM_GUI_UI_CLADPRESETROW_H

#include <QObject>

#include <functional>

class QLineEdit;

namespace qm {
class PresetRowModel;
}

namespace qm::gui {

class COperandCombo;

/**
 * @brief The operand-reference row: a preset-type list (with the analog hint
 *        popups where the model shows them), a value field and a
 *        source-number field, over a row of a PresetRowModel: the ladder's
 *        timer, PWM, PID and operand pages and the FBD LG and MV dialogs.
 *
 * Each keystroke goes to the model at once; a refused one is undone. A type
 * or hint choice shows the page again through the page's callback.
 */
class CLadPresetRow final : public QObject {
  Q_OBJECT

public:
  /// Whether the value and the source field stand side by side, or share one
  /// place where only the field in use shows.
  enum class Placement { SideBySide, Shared };

  /// The page places the three controls; slot is the list's number on it.
  CLadPresetRow(PresetRowModel& model, int row, int slot, QLineEdit* value, QWidget* parent,
                Placement placement = Placement::SideBySide);
  ~CLadPresetRow() override;

  void Refresh();
  void SetEditable(bool editable);
  /// Shows or hides the whole row.
  void SetVisible(bool visible);

  COperandCombo* m_cbxType;
  QLineEdit* m_edtValue;
  QLineEdit* m_edtSource;
  /// Runs after a choice that changes the page's layout.
  std::function<void()> m_onChoice;
  /// Runs after the model took a typed value.
  std::function<void()> m_onValue;

private:
  void OnKindChanged();
  void OnHint();
  void OnValueEdited(const QString& text);
  void OnSourceEdited(const QString& text);

  PresetRowModel& m_model;
  int m_nRow;
  Placement m_placement;
  bool m_bEditable = true;
  bool m_bVisible = true;
  QString m_strValueShown;
  QString m_strSourceShown;
};

}  // namespace qm::gui

#endif
