/*
 * Shows one of two hint windows beside the combo, depending on the chosen operand type, and
 * reports the choice to the page. A user choice enters OnSelChange(), which creates the hints if
 * needed, hides the one that does not apply, arms and places the other, then queues the report.
 * focusOutEvent() later closes a hint once the focus has gone elsewhere.
 */
#include "COperandCombo.h"

#include "CAnalogRangeHintDlg.h"
#include "CAtUnitHintDlg.h"

#include <core/ui/OperandComboRules.h>

#include <QApplication>
#include <QFocusEvent>

namespace qm::gui {

namespace {
constexpr int kAtKind = 1;
constexpr int kAqKind = 2;
}  // namespace

COperandCombo::COperandCombo(QWidget* parent) : QComboBox(parent) {
  connect(this, &QComboBox::activated, this, &COperandCombo::OnSelChange);
}

COperandCombo::~COperandCombo() = default;

CAnalogRangeHintDlg* COperandCombo::RangeHint() const { return m_pRangeHint; }

CAtUnitHintDlg* COperandCombo::UnitHint() const { return m_pUnitHint; }

void COperandCombo::Place(QWidget* hint) {
  hint->adjustSize();
  // mapToGlobal() because the hint is positioned in screen coordinates, not inside the combo.
  hint->move(mapToGlobal(QPoint(OperandComboRules::kHintOffset, 0)));
  hint->show();
}

void COperandCombo::HideRange() {
  if (!m_pRangeHint) return;
  m_pRangeHint->hide();
  // Window and model are hidden together, because focusOutEvent() asks the model whether the hint
  // is shown.
  m_pRangeHint->Model().Hide();
}

void COperandCombo::HideUnit() {
  if (!m_pUnitHint) return;
  m_pUnitHint->hide();
  m_pUnitHint->Model().Hide();
}

// With m_bHints off no hint is created and only the report goes out.
void COperandCombo::OnSelChange() {
  if (!m_bHints) {
    EmitKindChanged();
    return;
  }
  // The QPointer turns null if the hint is deleted, so it would be made anew here.
  if (!m_pRangeHint) {
    m_pRangeHint = new CAnalogRangeHintDlg(this);
    connect(m_pRangeHint, &CAnalogRangeHintDlg::notified, this, &COperandCombo::hintNotified);
  }
  if (!m_pUnitHint) {
    m_pUnitHint = new CAtUnitHintDlg(this);
    connect(m_pUnitHint, &CAtUnitHintDlg::notified, this, &COperandCombo::hintNotified);
  }
  const std::string kind = currentText().toStdString();
  switch (OperandComboRules::HintFor(kind)) {
    case OperandHint::kRange:
      HideUnit();
      m_pRangeHint->Arm(m_nSlot);
      Place(m_pRangeHint);
      break;
    case OperandHint::kUnit:
      HideRange();
      m_pUnitHint->Arm(kind == "AQ" ? kAqKind : kAtKind, m_nSlot);
      Place(m_pUnitHint);
      break;
    case OperandHint::kNone:
      HideRange();
      HideUnit();
      break;
  }
  EmitKindChanged();
}

void COperandCombo::EmitKindChanged() {
  if (const int message = OperandComboRules::SelectionMessage(m_nSlot)) {
    // Copied now, so the queued signal carries the slot of this choice even if m_nSlot changes
    // before it runs.
    const int slot = m_nSlot;
    QMetaObject::invokeMethod(this, [this, slot, message] { emit kindChanged(slot, message); }, Qt::QueuedConnection);
  }
}

void COperandCombo::focusOutEvent(QFocusEvent* event) {
  QComboBox::focusOutEvent(event);
  QWidget* focus = QApplication::focusWidget();
  // With no focused widget none of the tests holds, and a shown hint hides.
  const auto keeps = [&](QWidget* hint) { return focus == this || focus == hint || hint->isAncestorOf(focus); };
  if (m_pRangeHint && m_pRangeHint->Model().m_bShown != 0 && !keeps(m_pRangeHint)) HideRange();
  if (m_pUnitHint && m_pUnitHint->Model().m_bShown != 0 && !keeps(m_pUnitHint)) HideUnit();
}

}  // namespace qm::gui
