/*
 * Shows the shift register's settings from the model and hands user input back to it. A choice in
 * a combo goes to the model first and the whole page is then refreshed from it. Typing in a number
 * edit goes through the model's edit function instead, which answers with the text and caret to
 * show. That function needs the text from before the keystroke, so the page keeps a copy of what
 * each edit last showed and must renew it whenever it writes an edit.
 */
#include "CLadShiftPage.h"

#include <gui/ui/CLadNumberCombo.h>
#include <gui/ui/PageControls.h>

#include <core/ladder/ShiftPageModel.h>
#include <gui/ui/UiText.h>

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>

namespace qm::gui {

namespace {

/// Shows a model text in a number edit with the caret where the model put it.
void ShowEdit(QLineEdit& edit, const ShiftPageModel::FieldEdit& result) {
  // A negative caret from the model becomes 0, the start of the text.
  SetEditText(edit, QString::fromStdString(result.text), std::max(result.caret, 0));
}

}  // namespace

CLadShiftPage::CLadShiftPage(ShiftPageModel& model, QWidget* parent)
    : CLadInstructionPage(model, parent), m_shift(model) {
  auto* group = new QGroupBox(LanguageText("Function", "功能"), this);
  auto* form = new QFormLayout(group);
  m_cbxCount = new QComboBox(group);
  m_cbxCount->setObjectName(QStringLiteral("cbxCount"));
  form->addRow(LanguageText("Select 1~8:", "选择1~8:"), m_cbxCount);
  auto* start = new QHBoxLayout;
  m_cbxStart = new QComboBox(group);
  m_cbxStart->setObjectName(QStringLiteral("cbxStart"));
  m_cbxStart->addItems({"Q", "Y", "M", "N"});
  m_edtStart = new QLineEdit(group);
  m_edtStart->setObjectName(QStringLiteral("edtStart"));
  start->addWidget(m_cbxStart);
  start->addWidget(m_edtStart);
  form->addRow(LanguageText("Start coil:", "起始线圈:"), start);
  auto* pulse = new QHBoxLayout;
  m_cbxPulse = new QComboBox(group);
  m_cbxPulse->setObjectName(QStringLiteral("cbxPulse"));
  for (const std::string& entry : model.PulseEntries()) m_cbxPulse->addItem(QString::fromStdString(entry));
  m_edtPulse = new QLineEdit(group);
  m_edtPulse->setObjectName(QStringLiteral("edtPulse"));
  pulse->addWidget(m_cbxPulse);
  pulse->addWidget(m_edtPulse);
  form->addRow(LanguageText("Pulse coil:", "脉冲线圈:"), pulse);
  Body()->addWidget(group);

  // activated fires only on a user's choice, so the selections that Refresh makes do not come back
  // here.
  connect(m_cbxCount, &QComboBox::activated, this, [this](int i) {
    m_shift.ChooseCount(i);
    Refresh();
  });
  connect(m_cbxStart, &QComboBox::activated, this, [this](int i) {
    m_shift.ChooseStartCoil(i);
    Refresh();
  });
  connect(m_cbxPulse, &QComboBox::activated, this, [this](int i) {
    m_shift.ChoosePulseCoil(i);
    Refresh();
    m_cbxPulse->setFocus();
  });
  // textEdited reports typing only, so the text ShowEdit writes back does not call these slots
  // again.
  connect(m_edtStart, &QLineEdit::textEdited, this, &CLadShiftPage::OnStartEdited);
  connect(m_edtPulse, &QLineEdit::textEdited, this, &CLadShiftPage::OnPulseEdited);
}

CLadShiftPage::~CLadShiftPage() = default;

QWidget* CLadShiftPage::FocusTarget() const { return m_cbxPulse; }

void CLadShiftPage::SetEditable(bool editable) {
  CLadInstructionPage::SetEditable(editable);
  m_cbxCount->setEnabled(editable);
  m_cbxStart->setEnabled(editable);
  m_edtStart->setEnabled(editable);
  m_cbxPulse->setEnabled(editable);
  m_edtPulse->setEnabled(editable && m_shift.IsPulseNumberEnabled());
}

void CLadShiftPage::Refresh() {
  CLadInstructionPage::Refresh();
  // The list starts at 1 and ends at the count the model allows: with 5 entries it offers 1 to 5.
  ShowNumberChoices(*m_cbxCount, 1, m_shift.CountEntries(), m_shift.CountSelection());
  SelectQuietly(*m_cbxStart, m_shift.StartSelection());
  SelectQuietly(*m_cbxPulse, m_shift.PulseSelection());
  // These copies are the "before" texts of the next keystroke and have to match what the edits
  // show.
  m_strStartShown = QString::fromStdString(m_shift.m_strStartNumber);
  m_strPulseShown = QString::fromStdString(m_shift.m_strPulseNumber);
  SetEditText(*m_edtStart, m_strStartShown);
  SetEditText(*m_edtPulse, m_strPulseShown);
}

void CLadShiftPage::OnStartEdited(const QString& text) {
  const auto result = m_shift.EditStartNumber(m_strStartShown.toStdString(), text.toStdString(),
                                              m_edtStart->cursorPosition());
  ShowEdit(*m_edtStart, result);
  // Read back from the edit, so the next keystroke is compared with what it really holds. If "01"
  // becomes "012" and the model answers "01", the copy stays "01".
  m_strStartShown = m_edtStart->text();
  // The counts that fit from the new start, and the count it kept.
  ShowNumberChoices(*m_cbxCount, 1, m_shift.CountEntries(), m_shift.CountSelection());
}

// Works as OnStartEdited does, but leaves the count list alone, which follows the start number
// only.
void CLadShiftPage::OnPulseEdited(const QString& text) {
  const auto result = m_shift.EditPulseNumber(m_strPulseShown.toStdString(), text.toStdString(),
                                              m_edtPulse->cursorPosition());
  ShowEdit(*m_edtPulse, result);
  m_strPulseShown = m_edtPulse->text();
}

}  // namespace qm::gui
