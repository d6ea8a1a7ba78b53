/*
 * Keeps a model of the mail settings and the page's widgets in step. The constructor builds the
 * widgets, files them in a map under the model's control ids and fills them from the model. After
 * that, a radio click, a lookup and a validation each take the widgets back into the model, and
 * the model decides which of them are shown and enabled. The host-name lookup runs as a device job
 * while the page waits, and its result reaches the widgets by way of the model.
 */
#include "CSmtpSetDlg.h"

#include "DeviceJobRunner.h"

#include <core/device/DeviceUiHost.h>
#include <core/platform/AppGlobals.h>
#include <core/platform/StringTable.h>
#include <gui/ui/IpAddressEdit.h>
#include <gui/ui/NumberFieldCheck.h>

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

namespace qm::gui {

namespace {

// The length limit and the pattern both come from maxBytes: 255 gives [\x20-\x7E]{0,255}. The
// pattern admits single-byte characters only, so a limit counted in characters is also the limit
// in bytes.
QLineEdit* PrintableEdit(std::size_t maxBytes, const QString& name, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setMaxLength(static_cast<int>(maxBytes));
  // Only printable ASCII: what the relay's mail function can send.
  edit->setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("[\\x20-\\x7E]{0,%1}").arg(maxBytes)), edit));
  return edit;
}

QLineEdit* Placeholder(const QString& text, QWidget* parent) {
  auto* edit = new QLineEdit(text, parent);
  edit->setEnabled(false);
  return edit;
}

}  // namespace

// The page works on its own copy of the model, so edits are seen through Model() and not in the
// object passed in. The two calls at the end need every widget built and the map filled, so a new
// control has to be created and registered before them.
CSmtpSetDlg::CSmtpSetDlg(const SmtpSettingsModel& model, QWidget* parent)
    : QWidget(parent), m_model(model), m_pRunner(new DeviceJobRunner(this)) {
  setObjectName(QStringLiteral("CSmtpSetDlg"));
  auto* grid = new QGridLayout(this);
  m_grpAccount = new QButtonGroup(this);
  m_grpServer = new QButtonGroup(this);
  // Each button carries two numbers: choice is its id within the group, which ReadControls
  // compares with checkedId, and id is its key in m_controls. "User-define" is thus 1 in its group
  // and kUserDefine in the map.
  const auto radio = [this](QButtonGroup* group, int choice, const char* text, int id) {
    auto* button = new QRadioButton(QString::fromLatin1(text), this);
    group->addButton(button, choice);
    m_controls[id] = button;
    return button;
  };
  grid->addWidget(radio(m_grpAccount, 0, "Default", SmtpSettingsModel::kDefault), 0, 0);
  grid->addWidget(radio(m_grpAccount, 1, "User-define", SmtpSettingsModel::kUserDefine), 0, 1);
  grid->addWidget(radio(m_grpServer, 0, "Server IP", SmtpSettingsModel::kServerIp), 1, 0);
  grid->addWidget(radio(m_grpServer, 1, "Server URL", SmtpSettingsModel::kServerUrl), 2, 0);

  m_edtAddress = new IpAddressEdit(this);
  m_edtAddress->setObjectName(QStringLiteral("edtServerIp"));
  m_edtHost = PrintableEdit(255, QStringLiteral("edtServerUrl"), this);
  m_btnResolve = new QPushButton(QStringLiteral("Resolve URL"), this);
  m_cbxAddresses = new QComboBox(this);
  m_cbxAddresses->setObjectName(QStringLiteral("cbxAddresses"));
  m_edtPort = new QLineEdit(this);
  m_edtPort->setObjectName(QStringLiteral("edtPort"));
  m_edtPort->setMaxLength(static_cast<int>(SmtpSettingsModel::kMaxPortDigits));
  // The pattern limits typing to digits and also accepts an empty field; the range is checked
  // later, in ValidateEmailAddresses.
  m_edtPort->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,5}")), m_edtPort));
  m_edtSender = PrintableEdit(SmtpSettingsModel::kMaxAddressBytes, QStringLiteral("edtSender"), this);
  m_edtAuthCode = PrintableEdit(SmtpSettingsModel::kMaxAuthCodeBytes, QStringLiteral("edtAuthCode"), this);
  m_edtAuthCode->setEchoMode(QLineEdit::Password);
  m_edtReceiver = PrintableEdit(SmtpSettingsModel::kMaxAddressBytes, QStringLiteral("edtReceiver"), this);
  m_cbxHmi = new QComboBox(this);
  auto* hmiLabel = new QLabel(QStringLiteral("HMI"), this);

  // Each placeholder lies over the control it covers in Default mode.
  const struct {
    int id;
    QWidget* control;
    int maskId;
    const char* mask;
    const char* label;
  } rows[] = {
      {SmtpSettingsModel::kAddress, m_edtAddress, SmtpSettingsModel::kAddressMask, "   *   .   *   .   *   .   *   ", nullptr},
      {SmtpSettingsModel::kPort, m_edtPort, SmtpSettingsModel::kPortMask, "*", "Server Port"},
      {SmtpSettingsModel::kSender, m_edtSender, SmtpSettingsModel::kSenderMask, "*", "Outgoing Mail"},
      {SmtpSettingsModel::kAuthCode, m_edtAuthCode, SmtpSettingsModel::kAuthMask, "*",
       "Send Mail Password\nor authorization code"},
  };
  int row = 1;
  // The control and its placeholder share one grid cell and are registered under separate ids, so
  // the model's control states can switch between them without changing the layout.
  for (const auto& r : rows) {
    if (r.label != nullptr) grid->addWidget(new QLabel(QString::fromLatin1(r.label), this), row, 0);
    QWidget* mask = Placeholder(QString::fromLatin1(r.mask), this);
    grid->addWidget(r.control, row, 1, 1, 2);
    grid->addWidget(mask, row, 1, 1, 2);
    m_controls[r.id] = r.control;
    m_controls[r.maskId] = mask;
    row += r.id == SmtpSettingsModel::kAddress ? 2 : 1;
  }
  grid->addWidget(m_edtHost, 2, 1);
  grid->addWidget(m_btnResolve, 2, 2);
  grid->addWidget(m_cbxAddresses, 3, 1, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("Incoming Mail"), this), 7, 0);
  grid->addWidget(m_edtReceiver, 7, 1, 1, 2);
  grid->addWidget(hmiLabel, 8, 0);
  grid->addWidget(m_cbxHmi, 8, 1);
  m_controls[SmtpSettingsModel::kHostName] = m_edtHost;
  m_controls[SmtpSettingsModel::kResolve] = m_btnResolve;
  m_controls[SmtpSettingsModel::kAddressList] = m_cbxAddresses;
  m_controls[SmtpSettingsModel::kReceiver] = m_edtReceiver;
  m_controls[SmtpSettingsModel::kHmiLabel] = hmiLabel;
  m_controls[SmtpSettingsModel::kHmiList] = m_cbxHmi;

  // idClicked comes from user clicks and not from setChecked, so WriteControls does not trigger
  // these handlers. The controls are read first because the control states are worked out from the
  // model, which would otherwise still hold the previous choice.
  connect(m_grpAccount, &QButtonGroup::idClicked, this, [this] {
    ReadControls();
    UpdateServerModeControls();
  });
  connect(m_grpServer, &QButtonGroup::idClicked, this, [this] {
    ReadControls();
    UpdateServerModeControls();
  });
  connect(m_btnResolve, &QPushButton::clicked, this, &CSmtpSetDlg::ResolveSmtpHost);
  WriteControls();
  UpdateServerModeControls();
}

// The runner is a child object, deleted by the base class destructor after this page's own members
// are gone. Stopping it here ends the job while they still exist.
CSmtpSetDlg::~CSmtpSetDlg() {
  m_pRunner->Stop();  // the lookup writes into this page's members
}

// Gives null for an id without a widget, which lets UpdateServerModeControls pass over states that
// have no control here.
QWidget* CSmtpSetDlg::Control(int id) const {
  const auto found = m_controls.find(id);
  return found == m_controls.end() ? nullptr : found->second;
}

void CSmtpSetDlg::WriteControls() {
  m_bWriting = true;
  if (QAbstractButton* b = m_grpAccount->button(m_model.customServer != 0 ? 1 : 0)) b->setChecked(true);
  if (QAbstractButton* b = m_grpServer->button(m_model.serverMode != 0 ? 1 : 0)) b->setChecked(true);
  m_edtAddress->SetAddress(m_model.serverIp);
  m_edtHost->setText(QString::fromStdString(m_model.hostName));
  m_edtPort->setText(QString::fromStdString(m_model.portText));
  m_edtSender->setText(QString::fromStdString(m_model.senderText));
  m_edtAuthCode->setText(QString::fromStdString(m_model.authCode));
  m_edtReceiver->setText(QString::fromStdString(m_model.receiverText));
  // The list is emptied first, so a repeated lookup replaces the addresses instead of adding to
  // them. The index can be set only after the items exist; one outside the list leaves nothing
  // selected.
  m_cbxAddresses->clear();
  for (const std::string& a : m_model.addresses) m_cbxAddresses->addItem(QString::fromStdString(a));
  m_cbxAddresses->setCurrentIndex(m_model.selectedAddress);
  m_cbxHmi->setCurrentIndex(m_model.hmiIndex);
  m_bWriting = false;
}

// Any checked id other than 1, including the -1 of a group with nothing checked, is stored as 0,
// so both choices are always 0 or 1 in the model.
void CSmtpSetDlg::ReadControls() {
  m_model.customServer = m_grpAccount->checkedId() == 1 ? 1 : 0;
  m_model.serverMode = m_grpServer->checkedId() == 1 ? 1 : 0;
  m_model.serverIp = m_edtAddress->Address();
  m_model.hostName = m_edtHost->text().toStdString();
  m_model.portText = m_edtPort->text().toStdString();
  m_model.senderText = m_edtSender->text().toStdString();
  m_model.authCode = m_edtAuthCode->text().toStdString();
  m_model.receiverText = m_edtReceiver->text().toStdString();
  m_model.selectedAddress = m_cbxAddresses->currentIndex();
  // An empty list reports index -1, which would overwrite the index held in the model, so that one
  // is kept until the list has entries.
  if (m_cbxHmi->count() > 0) m_model.hmiIndex = m_cbxHmi->currentIndex();
}

// Works from the model alone, so ReadControls or a change to the model has to come before it.
void CSmtpSetDlg::UpdateServerModeControls() {
  for (const SmtpSettingsModel::ControlState& s : m_model.ControlStates(g_strEdition)) {
    if (QWidget* w = Control(s.id)) {
      w->setVisible(s.shown);
      w->setEnabled(s.enabled);
    }
  }
}

// Checks the address and the port on the widgets first, then reads the page and lets the model
// judge the rest. A failure in the first two returns before the model is updated, and the first
// problem found ends the check.
bool CSmtpSetDlg::ValidateEmailAddresses() {
  // Only the address of the IP choice is sent; a URL server leaves it aside.
  if (m_edtAddress->isEnabled() && !m_edtAddress->IsComplete()) {
    GetDeviceUiHost().ShowMessage(LoadString(IpAddressEdit::kOutOfRangeText));
    m_edtAddress->setFocus();
    return false;
  }
  // An emptied port would go out as 0, a larger one than four hex digits hold cut.
  const IntegerField portRule{static_cast<int>(SmtpSettingsModel::kMaxPortDigits), false, 0, SmtpSettingsModel::kMaxPort};
  // isHidden tells whether the field itself was hidden, as the model's states do; isVisible would
  // also be false while a parent window is not shown and would skip the check.
  if (!m_edtPort->isHidden() && !CheckNumberField(*m_edtPort, portRule)) return false;
  ReadControls();
  std::string error;
  if (m_model.ValidateEmailAddresses(&error)) return true;
  GetDeviceUiHost().ShowMessage(error);
  return false;
}

void CSmtpSetDlg::ResolveSmtpHost() {
  ReadControls();
  std::optional<std::vector<std::string>> found;
  // The job gets copies of the resolver and the host name, so it does not read the page's members
  // while it runs.
  const SmtpSettingsModel::Resolver resolve = m_resolver;
  const std::string host = m_model.hostName;
  // The event loop keeps running during the wait, so the page is disabled to stop a second click
  // from starting another lookup.
  setEnabled(false);
  m_pRunner->RunAndWait([&found, resolve, host](DeviceJob&) {
    found = resolve(host);
    return 1;
  });
  setEnabled(true);
  // found stays empty when the job could not start, and the model is then given no result, just as
  // when the resolver returns none.
  if (!m_model.ApplyLookup(found)) {
    GetDeviceUiHost().ShowMessage(LoadString(SmtpSettingsModel::kLookupFailedText));
    return;
  }
  WriteControls();
  UpdateServerModeControls();
}

}  // namespace qm::gui
