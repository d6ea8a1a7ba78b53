/*
 * Lets the user choose a remote value's address by kind, type, number and parameter; the rules sit
 * in m_model and the widgets only mirror it. A click or a list choice goes to the model first,
 * then ShowModel() refreshes the widgets from it. Typing in the number field takes its own route
 * through OnChangeNumber(), which also has to put the caret back. Only a successful accept()
 * copies the model's address into m_address.
 */
#include "CModbusDataDlg.h"

#include "CMessageBoxDlg.h"
#include "DialogFonts.h"
#include "UiText.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <array>
#include <optional>
#include <string>

namespace qm::gui {

namespace {
constexpr int kCaption = 64946;
constexpr std::array<int, 3> kKindTexts = {64947, 64948, 64949};
constexpr int kTypeLabel = 64950;
constexpr int kNumberLabel = 64951;
constexpr int kParameterLabel = 64952;
constexpr int kAddressLabel = 64953;

// Replaces the list and its selection. The dialog listens to activated, which Qt emits for user
// choices only, so refilling from ShowModel() does not call back into the model. An empty list
// gets index -1, no selection, whatever index was passed.
void Fill(QComboBox& combo, const std::vector<std::string>& items, int selected) {
  combo.clear();
  for (const std::string& item : items) combo.addItem(QString::fromStdString(item));
  combo.setCurrentIndex(items.empty() ? -1 : selected);
}
}  // namespace

CModbusDataDlg::CModbusDataDlg(int mode, int address, const ModbusProgramKind& program, QWidget* parent)
    : QDialog(parent), m_model(mode, address, program) {
  setObjectName(QStringLiteral("CModbusDataDlg"));
  setWindowTitle(TableText(kCaption));
  setFont(DialogMonoFont());
  auto* layout = new QVBoxLayout(this);
  m_functionText = new QLabel(this);
  m_functionText->setObjectName(QStringLiteral("lblFunction"));
  layout->addWidget(m_functionText);
  auto* kindRow = new QHBoxLayout;
  m_kinds = new QButtonGroup(this);
  for (int k = 0; k < static_cast<int>(kKindTexts.size()); ++k) {
    auto* radio = new QRadioButton(TableText(kKindTexts[static_cast<std::size_t>(k)]), this);
    radio->setObjectName(QStringLiteral("rbtnKind%1").arg(k));
    // The button id is the model's kind number: idClicked hands it to SelectKind(), and
    // ShowModel() finds the button again by m_valueKind.
    m_kinds->addButton(radio, k);
    kindRow->addWidget(radio);
  }
  layout->addLayout(kindRow);
  auto* form = new QFormLayout;
  m_comboType = new QComboBox(this);
  m_comboType->setObjectName(QStringLiteral("cbxType"));
  m_numberEdit = new QLineEdit(this);
  m_numberEdit->setObjectName(QStringLiteral("edtNumber"));
  m_comboParam = new QComboBox(this);
  m_comboParam->setObjectName(QStringLiteral("cbxParameter"));
  m_addressText = new QLabel(this);
  m_addressText->setObjectName(QStringLiteral("lblAddress"));
  form->addRow(TableText(kTypeLabel), m_comboType);
  form->addRow(TableText(kNumberLabel), m_numberEdit);
  form->addRow(TableText(kParameterLabel), m_comboParam);
  form->addRow(TableText(kAddressLabel), m_addressText);
  layout->addLayout(form);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  LanguageButtons(buttons);
  layout->addWidget(buttons);
  m_showMessage = [this](const QString& text) { CMessageBoxDlg::Show(text, windowTitle(), this); };
  connect(buttons, &QDialogButtonBox::accepted, this, &CModbusDataDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CModbusDataDlg::reject);
  connect(m_kinds, &QButtonGroup::idClicked, this, [this](int kind) {
    m_model.SelectKind(kind);
    ShowModel();
  });
  connect(m_comboType, &QComboBox::activated, this, [this](int index) {
    m_model.SelectType(index);
    ShowModel();
  });
  connect(m_comboParam, &QComboBox::activated, this, [this](int index) {
    m_model.SelectParameter(index);
    ShowModel();
  });
  connect(m_numberEdit, &QLineEdit::textEdited, this, &CModbusDataDlg::OnChangeNumber);
  // Until OK succeeds the caller finds its own address here, so Cancel leaves it unchanged.
  m_address = address;
  ShowModel();
}

CModbusDataDlg::~CModbusDataDlg() = default;

void CModbusDataDlg::ShowModel() {
  m_bShowing = true;
  m_functionText->setText(TableText(m_model.FunctionTextId()));
  // A kind without a button yields null, and the checked button then stays as it is.
  if (QAbstractButton* kind = m_kinds->button(m_model.m_valueKind)) kind->setChecked(true);
  for (QAbstractButton* button : m_kinds->buttons()) button->setEnabled(m_model.KindsEnabled());
  Fill(*m_comboType, m_model.Types(), m_model.TypeIndex());
  Fill(*m_comboParam, m_model.Parameters(), m_model.m_paramIndex);
  m_comboParam->setEnabled(m_model.ParametersEnabled());
  // setText() moves the caret to the end, so the field is written only when its text really
  // differs.
  if (m_numberEdit->text() != QString::fromStdString(m_model.m_numberText)) {
    m_numberEdit->setText(QString::fromStdString(m_model.m_numberText));
  }
  m_addressText->setText(QString::fromStdString(m_model.AddressText()));
  m_bShowing = false;
}

// Runs when the keystroke is already in the field. The model gets the upper-case text with the
// caret and answers with the text and caret to show. setText() does not emit textEdited, so
// writing the answer back does not enter this slot again.
void CModbusDataDlg::OnChangeNumber(const QString& text) {
  const HexNumberField::Edit edit = m_model.EditNumber(text.toUpper().toStdString(), m_numberEdit->cursorPosition());
  m_numberEdit->setText(QString::fromStdString(edit.text));
  // Has to follow setText(), which leaves the caret at the end.
  m_numberEdit->setCursorPosition(edit.caret);
  m_addressText->setText(QString::fromStdString(m_model.AddressText()));
}

// On a refusal the message is shown, the focus returns to the number and the dialog stays open
// with m_address untouched.
void CModbusDataDlg::accept() {
  if (const std::optional<std::string> refusal = m_model.NumberRefusal()) {
    m_showMessage(QString::fromStdString(*refusal));
    m_numberEdit->setFocus();
    return;
  }
  m_address = m_model.m_address;
  QDialog::accept();
}

}  // namespace qm::gui
