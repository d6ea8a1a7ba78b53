/*
 * Ties one row of a PresetRowModel to a type combo, a value edit and a source edit. User input
 * goes to the model first, and the owner is then told through m_onChoice or m_onValue. Refresh
 * runs the other way, from model to controls, and remembers the texts shown, because the next edit
 * is judged against them. Whether the row is constant decides which of the two edits can be used.
 */
#include "CLadPresetRow.h"

#include "PageControls.h"

#include <core/ui/PresetRowModel.h>
#include <gui/ui/CAnalogRangeHintDlg.h>
#include <gui/ui/CAtUnitHintDlg.h>
#include <gui/ui/COperandCombo.h>
#include <gui/ui/UiText.h>

#include <QLineEdit>

namespace qm::gui {

// The value edit is supplied by the caller, while the combo and the source edit are created here
// as children of the parent widget, which deletes them.
CLadPresetRow::CLadPresetRow(PresetRowModel& model, int row, int slot, QLineEdit* value, QWidget* parent,
                             Placement placement)
    : QObject(parent), m_cbxType(new COperandCombo(parent)), m_edtValue(value), m_edtSource(new QLineEdit(parent)),
      m_model(model), m_nRow(row), m_placement(placement) {
  m_cbxType->m_nSlot = slot;
  m_cbxType->m_bHints = model.HintsShown();
  m_cbxType->setObjectName(QStringLiteral("cbxType%1").arg(row));
  m_edtValue->setObjectName(QStringLiteral("edtValue%1").arg(row));
  m_edtSource->setObjectName(QStringLiteral("edtSource%1").arg(row));
  for (int item = 0; item < model.ItemCount(); ++item) {
    m_cbxType->addItem(Utf8Text(model.ItemName(item)));
  }
  connect(m_cbxType, &COperandCombo::kindChanged, this, &CLadPresetRow::OnKindChanged);
  connect(m_cbxType, &COperandCombo::hintNotified, this, &CLadPresetRow::OnHint);
  // textEdited is emitted for the user's typing but not for setText, so texts written by the
  // program do not come back as edits.
  connect(m_edtValue, &QLineEdit::textEdited, this, &CLadPresetRow::OnValueEdited);
  connect(m_edtSource, &QLineEdit::textEdited, this, &CLadPresetRow::OnSourceEdited);
}

CLadPresetRow::~CLadPresetRow() = default;

void CLadPresetRow::Refresh() {
  const PresetRowView view = m_model.Row(m_nRow);
  SelectQuietly(*m_cbxType, view.item);
  m_strValueShown = QString::fromStdString(view.valueText);
  m_strSourceShown = QString::fromStdString(view.sourceText);
  SetEditText(*m_edtValue, m_strValueShown);
  SetEditText(*m_edtSource, m_strSourceShown);
  // The row may have switched between constant and source, so enabling and visibility are worked
  // out again.
  SetEditable(m_bEditable);
}

void CLadPresetRow::SetEditable(bool editable) {
  m_bEditable = editable;
  const bool constant = m_model.Row(m_nRow).constant;
  m_cbxType->setEnabled(editable);
  // While the row is editable, exactly one of the two edits is enabled.
  m_edtValue->setEnabled(editable && constant);
  m_edtSource->setEnabled(editable && !constant);
  const bool shared = m_placement == Placement::Shared;
  // In shared placement just the edit in use is visible: a visible constant row shows the value
  // edit and hides the source edit. In other placements both follow m_bVisible.
  m_edtValue->setVisible(m_bVisible && (!shared || constant));
  m_edtSource->setVisible(m_bVisible && (!shared || !constant));
}

void CLadPresetRow::SetVisible(bool visible) {
  m_bVisible = visible;
  m_cbxType->setVisible(visible);
  // Visibility of the edits is computed in SetEditable, so it is run again with the remembered
  // flag.
  SetEditable(m_bEditable);
}

void CLadPresetRow::OnKindChanged() {
  m_model.ChooseItem(m_nRow, m_cbxType->currentIndex());
  // The controls are not refreshed here; the callback runs once the model holds the new choice.
  if (m_onChoice) m_onChoice();
}

void CLadPresetRow::OnHint() {
  HintChoice hint;
  if (CAnalogRangeHintDlg* range = m_cbxType->RangeHint()) {
    hint.rangeShown = range->Model().m_bShown != 0;
    if (hint.rangeShown) {
      hint.choice = range->Model().m_nChoice;
      hint.channel = range->Model().m_nIndex;
    }
  }
  // A range hint that is shown takes precedence, as both hints fill the same choice and channel
  // fields.
  if (CAtUnitHintDlg* unit = m_cbxType->UnitHint(); unit != nullptr && !hint.rangeShown) {
    hint.unitShown = unit->Model().m_bShown != 0;
    hint.unitKind = unit->Model().m_nKind;
    hint.choice = unit->Model().m_nChoice;
    hint.channel = unit->Model().m_nIndex;
  }
  m_model.ChooseHint(m_nRow, hint);
  if (m_onChoice) m_onChoice();
}

void CLadPresetRow::OnValueEdited(const QString& text) {
  const HexNumberField::Edit edit =
      m_model.EditValueAt(m_nRow, m_strValueShown.toStdString(), text.toStdString(), m_edtValue->cursorPosition());
  // A refused edit is replaced by the text the model returns.
  if (!edit.accepted) SetEditText(*m_edtValue, QString::fromStdString(edit.text));
  // Read back from the control, so the next edit is compared with what is really displayed,
  // whether this one was accepted or not.
  m_strValueShown = m_edtValue->text();
  if (edit.accepted && m_onValue) m_onValue();
}

void CLadPresetRow::OnSourceEdited(const QString& text) {
  // The lambda passes the former text, the typed text and the caret to the model. Unlike a value
  // edit, this does not call m_onValue here.
  TypeNumber(*m_edtSource, m_strSourceShown, text, [this](auto previous, auto typed, int caret) {
    return m_model.EditSource(m_nRow, previous, typed, caret);
  });
}

}  // namespace qm::gui
