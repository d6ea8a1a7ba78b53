/*
 * Edits a Modbus element through a MuPageModel: radios, lists and two hex fields pass each choice
 * to the model at once. Choices end in Refresh(), which reads the page back from the model, while
 * typing takes a shorter path that rewrites the typed field only when the model refuses the text.
 * SetEditable() combines the lock with the ports the model allows and with the kind of address, so
 * it has to run after any of these changes; Refresh() calls it last.
 */
#include "CLadMuPage.h"

#include <gui/ui/CLadNumberCombo.h>
#include <gui/ui/PageControls.h>

#include <core/ladder/MuPageModel.h>
#include <gui/ui/CHexMaskEdit.h>
#include <gui/ui/UiText.h>

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qm::gui {

namespace {

/// Shows a hex text in a mask field without running its handler.
void ShowHex(CHexMaskEdit& edit, const std::string& text) {
  const QSignalBlocker block(&edit);
  edit.SetTextDirect(QString::fromStdString(text));
}

QRadioButton* Radio(const QString& caption, QWidget* parent, const char* name) {
  auto* radio = new QRadioButton(caption, parent);
  radio->setObjectName(QString::fromLatin1(name));
  return radio;
}

QLabel* Hint(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setWordWrap(true);
  return label;
}

}  // namespace

CLadMuPage::CLadMuPage(MuPageModel& model, QWidget* parent) : CLadInstructionPage(model, parent), m_mu(model) {
  // The groups appear in the order they are added to Body(): port, function, request.
  BuildPort();
  const ModeRow function = MakeModeRow();
  m_cbxFunction = function.mode;
  // Entry 0 reads "1", so the entry handed to ChooseFunction() is one less than the number the
  // user sees.
  for (int f = 1; f <= MuPageModel::kFunctions; ++f) m_cbxFunction->addItem(QString::number(f));
  m_lblFunction = function.text;
  m_lblFunction->setObjectName(QStringLiteral("lblFunction"));
  Body()->addWidget(function.group);
  BuildRequest();

  connect(m_cbxFunction, &QComboBox::activated, this, [this](int entry) {
    m_mu.ChooseFunction(entry);
    Refresh();
  });
}

CLadMuPage::~CLadMuPage() = default;

void CLadMuPage::BuildPort() {
  auto* group = new QGroupBox(this);
  auto* row = new QHBoxLayout(group);
  m_rbtnRs485 = Radio(QStringLiteral("RS485"), group, "rbtnRs485");
  m_rbtnTcpIp = Radio(QStringLiteral("TCP/IP"), group, "rbtnTcpIp");
  row->addWidget(m_rbtnRs485);
  row->addWidget(m_rbtnTcpIp);
  Body()->addWidget(group);
  // The radios are connected by clicked, not toggled: setChecked() in Refresh() emits toggled but
  // never clicked, so showing the model cannot choose a port again.
  connect(m_rbtnRs485, &QRadioButton::clicked, this, [this] {
    m_mu.ChoosePort(0);
    Refresh();
  });
  connect(m_rbtnTcpIp, &QRadioButton::clicked, this, [this] {
    m_mu.ChoosePort(1);
    Refresh();
  });
}

// Builds either register list; the int carries a MuPageModel::RegisterList value, which the header
// cannot name because it only forward-declares the model. Typed keys and picked entries both reach
// the model under that value, and each way ends in a Refresh().
CLadNumberCombo* CLadMuPage::RegisterList(QWidget* parent, const char* name, int count, int list) {
  auto* combo = new CLadNumberCombo(parent);
  combo->setObjectName(QString::fromLatin1(name));
  combo->SetNumberCount(count);
  const auto which = static_cast<MuPageModel::RegisterList>(list);
  combo->m_typeKey = [this, which](int key, bool dropped) { return m_mu.TypeRegisterKey(which, key, dropped); };
  connect(combo, &CLadNumberCombo::typed, this, &CLadMuPage::Refresh);
  connect(combo, &QComboBox::activated, this, [this, which](int entry) {
    if (which == MuPageModel::RegisterList::Data) {
      m_mu.ChooseDataRegister(entry);
    } else {
      m_mu.ChooseAddressRegister(entry);
    }
    Refresh();
  });
  return combo;
}

void CLadMuPage::BuildRequest() {
  auto* group = new QGroupBox(this);
  auto* grid = new QGridLayout(group);
  m_edtSlave = new CHexMaskEdit(QStringLiteral("##"), group);
  m_edtSlave->setObjectName(QStringLiteral("edtSlave"));
  grid->addWidget(new QLabel(LanguageText("Slave ID:", "从站ID:"), group), 0, 0);
  grid->addWidget(m_edtSlave, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("(0~7F)"), group), 0, 2);
  grid->addWidget(new QLabel(LanguageText("Comm. address:", "通信地址:"), group), 1, 0);
  grid->addWidget(new QLabel(QStringLiteral("(0~FFFF)"), group), 1, 2);
  m_rbtnConstant = Radio(QString(), group, "rbtnConstant");
  m_edtAddress = new CHexMaskEdit(QStringLiteral("####"), group);
  m_edtAddress->setObjectName(QStringLiteral("edtAddress"));
  // The filter lets the page catch a double-click on the field without subclassing it.
  m_edtAddress->installEventFilter(this);
  m_rbtnRegister = Radio(QStringLiteral("DR"), group, "rbtnRegister");
  m_cbxAddressRegister = RegisterList(group, "cbxAddressRegister", MuPageModel::kAddressRegisters,
                                      static_cast<int>(MuPageModel::RegisterList::Address));
  // Checking one button of the pair unchecks the other. Refresh() relies on this, since it only
  // checks the button that applies.
  auto* addressKinds = new QButtonGroup(this);
  addressKinds->addButton(m_rbtnConstant);
  addressKinds->addButton(m_rbtnRegister);
  grid->addWidget(m_rbtnConstant, 2, 0);
  grid->addWidget(m_edtAddress, 2, 1);
  grid->addWidget(m_rbtnRegister, 3, 0);
  grid->addWidget(m_cbxAddressRegister, 3, 1);
  m_lblAddressHint = Hint(group, "lblAddressHint");
  grid->addWidget(m_lblAddressHint, 4, 0, 1, 3);
  m_lblDataLabel = new QLabel(group);
  m_cbxDataRegister = RegisterList(group, "cbxDataRegister", MuPageModel::kDataRegisters,
                                   static_cast<int>(MuPageModel::RegisterList::Data));
  grid->addWidget(m_lblDataLabel, 5, 0);
  grid->addWidget(new QLabel(QStringLiteral("DR"), group), 5, 1);
  grid->addWidget(m_cbxDataRegister, 5, 2);
  m_lblDataHint = Hint(group, "lblDataHint");
  grid->addWidget(m_lblDataHint, 6, 0, 1, 3);
  Body()->addWidget(group);

  connect(m_rbtnConstant, &QRadioButton::clicked, this, [this] {
    m_mu.ChooseAddressInRegister(false);
    Refresh();
  });
  connect(m_rbtnRegister, &QRadioButton::clicked, this, [this] {
    m_mu.ChooseAddressInRegister(true);
    Refresh();
    // The focus has to wait for Refresh(): until then the register list may still be disabled, and
    // a disabled widget cannot take the focus.
    m_cbxAddressRegister->setFocus();
  });
  connect(m_edtAddress, &QLineEdit::textEdited, this, &CLadMuPage::OnAddressEdited);
  connect(m_edtSlave, &QLineEdit::textEdited, this, &CLadMuPage::OnSlaveEdited);
}

// Reads the model back into the controls. Port 1 checks the TCP/IP radio and any other value the
// RS485 one. The lists and hex fields are set quietly, so showing a value does not count as an
// edit.
void CLadMuPage::Refresh() {
  CLadInstructionPage::Refresh();
  SelectQuietly(*m_cbxFunction, m_mu.FunctionSelection());
  const int function = m_mu.FunctionTextId();
  m_lblFunction->setText(function != 0 ? TableText(function) : QString());
  (m_mu.Port() == 1 ? m_rbtnTcpIp : m_rbtnRs485)->setChecked(true);
  (m_mu.AddressInRegister() ? m_rbtnRegister : m_rbtnConstant)->setChecked(true);
  SelectQuietly(*m_cbxAddressRegister, m_mu.AddressRegisterSelection());
  SelectQuietly(*m_cbxDataRegister, m_mu.DataRegisterSelection());
  m_lblAddressHint->setText(Utf8Text(m_mu.AddressHint()));
  m_lblDataLabel->setText(TableText(m_mu.DataLabelId()));
  m_lblDataHint->setText(Utf8Text(m_mu.DataHint()));
  ShowHex(*m_edtAddress, m_mu.AddressText());
  ShowHex(*m_edtSlave, m_mu.SlaveText());
  // Comes last because what is enabled depends on the kind of address just shown as well as on the
  // lock.
  SetEditable(!m_mu.IsReadOnly());
}

void CLadMuPage::SetEditable(bool editable) {
  CLadInstructionPage::SetEditable(editable);
  m_rbtnRs485->setEnabled(editable && m_mu.Rs485Allowed());
  m_rbtnTcpIp->setEnabled(editable && m_mu.TcpIpAllowed());
  // Only one of the two address controls is enabled at a time: with a constant address the hex
  // field is open and the register list is not, with a register it is the other way round, and a
  // locked page disables both.
  const bool inRegister = m_mu.AddressInRegister();
  for (QWidget* field : std::initializer_list<QWidget*>{m_cbxFunction, m_edtSlave, m_rbtnConstant, m_rbtnRegister,
                                                        m_cbxDataRegister}) {
    field->setEnabled(editable);
  }
  m_edtAddress->setEnabled(editable && !inRegister);
  m_cbxAddressRegister->setEnabled(editable && inRegister);
}

// Accepted text stays as typed; for refused text the field is set to what the model returns. The
// address hint is read again in both cases, and a full Refresh() is not run while the user types.
void CLadMuPage::OnAddressEdited(const QString& text) {
  const HexNumberField::Edit edit = m_mu.EditAddress({}, text.toStdString());
  if (!edit.accepted) ShowHex(*m_edtAddress, edit.text);
  m_lblAddressHint->setText(Utf8Text(m_mu.AddressHint()));
}

// Works like the address field, but without a hint to update.
void CLadMuPage::OnSlaveEdited(const QString& text) {
  const HexNumberField::Edit edit = m_mu.EditSlaveId({}, text.toStdString());
  if (!edit.accepted) ShowHex(*m_edtSlave, edit.text);
}

bool CLadMuPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_edtAddress && event->type() == QEvent::MouseButtonDblClick) {
    OnAddressDoubleClick();
    // Returning true ends the event here, so the line edit does not also select the word under the
    // pointer.
    return true;
  }
  return CLadInstructionPage::eventFilter(watched, event);
}

void CLadMuPage::OnAddressDoubleClick() {
  // Nothing opens when the host has set no dialog or the element is read-only.
  if (!m_chooseAddress || m_mu.IsReadOnly()) return;
  const std::optional<int> address = m_chooseAddress(m_mu.DialogFunction(), m_mu.DialogAddress());
  // The test is for an empty optional, not for zero: address 0 is taken over like any other, and
  // only a cancelled dialog leaves the model as it was.
  if (!address) return;
  m_mu.TakeDialogAddress(*address);
  Refresh();
}

}  // namespace qm::gui
