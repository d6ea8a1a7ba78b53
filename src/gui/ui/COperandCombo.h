#ifndef QM_GUI_UI_COPERANDCOMBO_H
#define QM_GUI_UI_COPERANDCOMBO_H

#include <QComboBox>
#include <QPointer>

namespace qm::gui {

class CAnalogRangeHintDlg;
class CAtUnitHintDlg;

/**
 * @brief The operand-type drop-down list of the parameter pages: for A, AT
 *        and AQ it shows a hint window beside itself (80 pixels right of its
 *        left edge), and it tells its page of every selection change.
 *
 * Both hint windows are made on the first selection change, owned by the
 * combo. A hint hides when the focus leaves the combo for anything but the
 * hint itself. The page hears of a change through kindChanged, queued, for
 * slots 1..7 only, and of a hint's choices through hintNotified.
 */
class COperandCombo final : public QComboBox {
  Q_OBJECT

public:
  explicit COperandCombo(QWidget* parent = nullptr);
  ~COperandCombo() override;

  int m_nSlot = 0;  ///< the combo's number on its page, 1..7
  bool m_bHints = true;  ///< the hint windows show (the FBD dialogs take no analog hint)
  CAnalogRangeHintDlg* RangeHint() const;
  CAtUnitHintDlg* UnitHint() const;

  void OnSelChange();

signals:
  /// The selection changed (the page's message WM_USER + 49 + slot).
  void kindChanged(int slot, int message);
  /// A hint's choice changed (its message to the page).
  void hintNotified(int message);

protected:
  void focusOutEvent(QFocusEvent* event) override;

private:
  void Place(QWidget* hint);
  void HideRange();
  void HideUnit();
  /// Tells the page, queued, for slots 1..7.
  void EmitKindChanged();

  QPointer<CAnalogRangeHintDlg> m_pRangeHint;
  QPointer<CAtUnitHintDlg> m_pUnitHint;
};

}  // namespace qm::gui

#endif
