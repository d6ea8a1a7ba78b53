/*
 * Lets the user pick a port, and for a TCP/IP entry a relay found on the LAN, and hands both list
 * positions to CommPortModel to connect. The first show fills the port list; a TCP/IP entry starts
 * a search whose results fill the device list. Searches and the IP assignment run through
 * m_pRunner with the window disabled, so that no user input changes the model while a job works on
 * it. OnPortChanged ignores signals before the first show and while m_bFilling marks a refill by
 * code. For a program that is already linked, the port and device choice is locked.
 */
#include "CCommPortDlg.h"

#include "CAssignIPDlg.h"
#include "DeviceJobRunner.h"

#include <core/device/DeviceUiHost.h>
#include <core/platform/StringTable.h>
#include <core/platform/UdpSocket.h>

#include <gui/ui/NumberFieldCheck.h>
#include <gui/ui/UiText.h>

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSerialPortInfo>
#include <QShowEvent>
#include <QVBoxLayout>

namespace qm::gui {

namespace {

// Captions of the string table, in the edition's language.
constexpr int kCommunicateFailedText = 65141;
constexpr int kSelectCommunicationPortText = 64310;
constexpr int kSelectPortText = 64311;
constexpr int kPortText = 64312;
constexpr int kOtherDU01Text = 64313;
constexpr int kModeText = 64314;
constexpr int kSingleText = 64315;
constexpr int kFindIDText = 64316;
constexpr int kConnectText = 64317;
constexpr int kDisconnectText = 64318;
constexpr int kCancelText = 64319;
constexpr int kRefreshText = 64351;

QString Qs(const std::string& text) { return QString::fromStdString(text); }

QString SearchingText() { return Qs(LoadString(CommPortModel::kSearchingText)); }

// systemLocation is the path the system opens, for example /dev/ttyUSB0 on Linux, rather than the
// short port name.
std::vector<std::string> SystemSerialPorts() {
  std::vector<std::string> names;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
    names.push_back(info.systemLocation().toStdString());
  return names;
}

QPushButton* Button(QWidget* parent, const QString& text, const char* name) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

}  // namespace

// Only builds and connects the controls. Filling them waits for the first show, so the caller can
// still set up m_model and call SetPortSources after construction.
CCommPortDlg::CCommPortDlg(QWidget* parent)
    : QDialog(parent), m_pRunner(new DeviceJobRunner(this)),
      m_runDialog([](QDialog& dialog) { return dialog.exec() == QDialog::Accepted; }) {
  setWindowTitle(TableText(kSelectCommunicationPortText));
  setObjectName(QStringLiteral("CCommPortDlg"));
  auto* layout = new QVBoxLayout(this);

  auto* portGroup = new QGroupBox(TableText(kSelectPortText), this);
  auto* grid = new QGridLayout(portGroup);
  m_cbxPort = new QComboBox(portGroup);
  m_cbxPort->setObjectName(QStringLiteral("cbxPort"));
  m_cbxPort->setMinimumWidth(240);
  grid->addWidget(new QLabel(TableText(kPortText), portGroup), 0, 0);
  grid->addWidget(m_cbxPort, 0, 1);
  m_btnRefresh = Button(portGroup, TableText(kRefreshText), "btnRefresh");
  grid->addWidget(m_btnRefresh, 0, 2);
  m_lblDevice = new QLabel(QStringLiteral("TCPIP:"), portGroup);
  m_cbxDevice = new QComboBox(portGroup);
  m_cbxDevice->setObjectName(QStringLiteral("cbxDevice"));
  m_btnIpSet = Button(portGroup, SearchingText(), "btnIpSet");
  m_btnAssignIp = Button(portGroup, TableText(kOtherDU01Text), "btnAssignIp");
  grid->addWidget(m_lblDevice, 1, 0);
  grid->addWidget(m_cbxDevice, 1, 1);
  grid->addWidget(m_btnAssignIp, 1, 2);
  grid->addWidget(m_btnIpSet, 2, 1);
  layout->addWidget(portGroup);

  auto* modeGroup = new QGroupBox(TableText(kModeText), this);
  auto* modeRow = new QHBoxLayout(modeGroup);
  m_rbtnSingle = new QRadioButton(TableText(kSingleText), modeGroup);
  m_rbtnSingle->setObjectName(QStringLiteral("rbtnSingle"));
  m_rbtnScan = new QRadioButton(TableText(kFindIDText), modeGroup);
  m_rbtnScan->setObjectName(QStringLiteral("rbtnScan"));
  auto* modes = new QButtonGroup(this);
  modes->addButton(m_rbtnSingle, 0);
  modes->addButton(m_rbtnScan, 1);
  m_rbtnSingle->setChecked(true);
  m_edtFirstId = new QLineEdit(QString::number(m_model.m_nFirstId), modeGroup);
  m_edtFirstId->setObjectName(QStringLiteral("edtFirstId"));
  m_edtLastId = new QLineEdit(QString::number(m_model.m_nLastId), modeGroup);
  m_edtLastId->setObjectName(QStringLiteral("edtLastId"));
  for (QLineEdit* edit : {m_edtFirstId, m_edtLastId}) {
    // The validator lets an empty text or a lone "-" stand while the user types. OnIdEdited must
    // therefore test the conversion, and accept checks the fields once more.
    edit->setValidator(new QIntValidator(-99, 999, edit));
    edit->setMaximumWidth(50);
  }
  modeRow->addWidget(m_rbtnSingle);
  modeRow->addWidget(m_rbtnScan);
  modeRow->addWidget(m_edtFirstId);
  modeRow->addWidget(new QLabel(QStringLiteral("-"), modeGroup));
  modeRow->addWidget(m_edtLastId);
  layout->addWidget(modeGroup);

  auto* buttons = new QHBoxLayout;
  m_btnConnect = Button(this, TableText(kConnectText), "btnConnect");
  m_btnConnect->setDefault(true);
  m_btnDisconnect = Button(this, TableText(kDisconnectText), "btnDisconnect");
  buttons->addStretch();
  buttons->addWidget(m_btnConnect);
  buttons->addWidget(m_btnDisconnect);
  auto* cancel = Button(this, TableText(kCancelText), "btnCancel");
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  connect(cancel, &QPushButton::clicked, this, &CCommPortDlg::reject);

  connect(m_btnConnect, &QPushButton::clicked, this, &CCommPortDlg::accept);
  connect(m_btnDisconnect, &QPushButton::clicked, this, &CCommPortDlg::OnDisconnect);
  connect(m_btnRefresh, &QPushButton::clicked, this, &CCommPortDlg::OnRefresh);
  connect(m_btnAssignIp, &QPushButton::clicked, this, &CCommPortDlg::OnAssignIp);
  connect(m_cbxPort, &QComboBox::currentIndexChanged, this, &CCommPortDlg::OnPortChanged);
  // This connection does not look at m_bFilling and also runs when the list is cleared, with index
  // -1. The code that fills the device list sets the tip itself afterwards.
  connect(m_cbxDevice, &QComboBox::currentIndexChanged, this,
          [this](int index) { SetTip(Qs(m_model.DeviceTip(index))); });
  // idClicked comes from a click, not from setChecked, so the initial choice of the single mode
  // does not reach OnModeChanged; OnInitDialog disables the range fields for it.
  connect(modes, &QButtonGroup::idClicked, this, &CCommPortDlg::OnModeChanged);
  // textEdited is not emitted by setText, so OnIdEdited can correct the field without calling
  // itself again.
  connect(m_edtFirstId, &QLineEdit::textEdited, this, [this] { OnIdEdited(m_edtFirstId, true); });
  connect(m_edtLastId, &QLineEdit::textEdited, this, [this] { OnIdEdited(m_edtLastId, false); });
}

CCommPortDlg::~CCommPortDlg() {
  m_pRunner->Stop();  // the work uses this window's members
}

// Lists set before the first show replace those of the system; lists set later are used from the
// next OnRefresh on.
void CCommPortDlg::SetPortSources(std::vector<std::string> serialNames, std::vector<std::string> adapters) {
  m_sources.emplace(std::move(serialNames), std::move(adapters));
}

// A window can be shown more than once, but the lists are set up once. The flag is set before the
// call, so that a further show event during the search in OnInitDialog cannot start it again.
void CCommPortDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!m_bInitialised) {
    m_bInitialised = true;
    OnInitDialog();
  }
}

void CCommPortDlg::OnInitDialog() {
  m_edtFirstId->setEnabled(false);
  m_edtLastId->setEnabled(false);
  if (!m_sources) m_sources.emplace(SystemSerialPorts(), CommPortModel::ListAdapters());
  const int remembered = m_model.FillPortList(m_sources->first, m_sources->second);
  // A negative result means that no remembered port is in the list; the index already in the model
  // is used then.
  const int index = remembered >= 0 ? remembered : m_model.m_nPortIndex;
  // m_bInitialised is already true here, so it is m_bFilling that keeps addItem and
  // setCurrentIndex from starting a search through OnPortChanged.
  m_bFilling = true;
  m_cbxPort->clear();
  for (const std::string& entry : m_model.Ports()) m_cbxPort->addItem(Qs(entry));
  m_cbxPort->setCurrentIndex(index);
  m_bFilling = false;
  m_model.m_nPortIndex = index;
  if (m_model.m_bProgramLinkedTcp != 0) m_model.m_nPortKind = 1;
  const bool linked = m_model.m_bProgramLinked != 0;
  const bool tcp = CommPortModel::IsTcpEntry(m_model.PortAt(index));
  // A linked program gets no search. Over TCP/IP the device list receives the last device as its
  // single entry, with the peer address of the open port as the tip.
  if (linked) {
    m_model.m_strLastDevice = m_model.Settings().strLastDevice;
    if (m_model.m_bProgramLinkedTcp != 0) {
      m_cbxDevice->addItem(Qs(m_model.m_strLastDevice));
      SetTip(Qs(UdpSocket::addressText(theCommPort.peerAddress())));
    } else {
      SetTip(SearchingText());
    }
    for (QWidget* w : std::initializer_list<QWidget*>{m_cbxDevice, m_btnIpSet, m_btnAssignIp, m_btnConnect, m_cbxPort})
      w->setEnabled(false);
  } else {
    m_btnDisconnect->setEnabled(false);
    if (tcp) {
      Search();
    } else {
      SetTip(SearchingText());
      m_cbxDevice->setEnabled(false);
      m_btnIpSet->setEnabled(false);
    }
  }
  m_btnRefresh->setVisible(tcp && !linked);
  m_btnAssignIp->setVisible(tcp && !linked);
  m_model.m_nPortKind = tcp ? 1 : 0;
  ApplyLayout(tcp);
}

// Hides or shows the device row and fits the window to what is left. The layout is remembered in
// m_bTcpLayout because isVisible() of a control is also false while the window itself is hidden.
void CCommPortDlg::ApplyLayout(bool tcp) {
  m_bTcpLayout = tcp;
  m_lblDevice->setVisible(tcp);
  m_cbxDevice->setVisible(tcp);
  m_btnIpSet->setVisible(tcp);
  adjustSize();
}

void CCommPortDlg::SetTip(const QString& text) {
  m_btnIpSet->setText(text);
  m_btnIpSet->setToolTip(text);
}

// The index is read from the list before the job starts, so that the work itself touches no
// control. The window stays disabled until the result is in, and only then are the failure message
// and the device list handled.
void CCommPortDlg::Search() {
  const int index = m_cbxPort->currentIndex();
  setEnabled(false);
  SetTip(SearchingText());
  const int found = m_pRunner->RunAndWait([this, index](DeviceJob&) { return m_model.SearchDevices(index); });
  setEnabled(true);
  TellFailedSend();
  // A device remembered in the model goes before the one in the settings.
  const std::string& last =
      m_model.m_strLastDevice.empty() ? m_model.Settings().strLastDevice : m_model.m_strLastDevice;
  // If the last device is among those found, it is selected again; if FindDevice returns a
  // negative index, max turns it into 0, the first entry. With nothing found, -1 asks for an empty
  // selection.
  FillDeviceList(found > 0 ? std::max(m_model.FindDevice(last), 0) : -1);
}

// A negative selection disables the list even when it has entries, and the tip then shows the
// searching text.
void CCommPortDlg::FillDeviceList(int select) {
  m_bFilling = true;
  m_cbxDevice->clear();
  for (int i = 0; i < static_cast<int>(m_model.m_found.size()); ++i) m_cbxDevice->addItem(Qs(m_model.DeviceText(i)));
  m_bFilling = false;
  const bool any = !m_model.m_found.empty() && select >= 0;
  m_cbxDevice->setEnabled(any);
  m_btnIpSet->setEnabled(true);
  if (!any) {
    SetTip(SearchingText());
    return;
  }
  m_cbxDevice->setCurrentIndex(select);
  // The tip is set explicitly because selecting 0 changes nothing when the first added item is
  // already current, and no signal comes then.
  SetTip(Qs(m_model.DeviceTip(select)));
}

// The former entry is looked up by its text, since its position may differ in the refilled list;
// if it is gone, findText gives -1 and entry 0 is taken. OnPortChanged is held off by m_bFilling,
// so the search has to be called here.
void CCommPortDlg::OnRefresh() {
  const QString current = m_cbxPort->currentText();
  m_bFilling = true;
  m_model.FillPortList(m_sources->first, m_sources->second);
  m_cbxPort->clear();
  for (const std::string& entry : m_model.Ports()) m_cbxPort->addItem(Qs(entry));
  m_cbxPort->setCurrentIndex(std::max(m_cbxPort->findText(current), 0));
  m_bFilling = false;
  Search();
}

void CCommPortDlg::OnPortChanged(int index) {
  if (m_bFilling || m_model.m_bProgramLinked != 0 || !m_bInitialised) return;
  const bool tcp = CommPortModel::IsTcpEntry(m_model.PortAt(index));
  m_btnRefresh->setVisible(tcp);
  m_btnAssignIp->setVisible(tcp);
  m_model.m_nPortKind = tcp ? 1 : 0;
  ApplyLayout(tcp);
  if (tcp) {
    // Search ends in FillDeviceList, which decides whether the device list is enabled; only the
    // tip button is enabled here.
    m_btnIpSet->setEnabled(true);
    Search();
  } else {
    m_cbxDevice->setEnabled(false);
    m_btnIpSet->setEnabled(false);
  }
}

// The range fields can be edited in scan mode only, which is mode 1.
void CCommPortDlg::OnModeChanged() {
  m_model.m_nMode = m_rbtnScan->isChecked() ? 1 : 0;
  m_edtFirstId->setEnabled(m_model.m_nMode == 1);
  m_edtLastId->setEnabled(m_model.m_nMode == 1);
}

void CCommPortDlg::OnIdEdited(QLineEdit* edit, bool first) {
  bool ok = false;
  const int typed = edit->text().toInt(&ok);
  // An empty field or a lone "-" is no number yet; the model keeps its former value until one is
  // typed.
  if (!ok) return;
  const int kept = first ? m_model.SetFirstId(typed) : m_model.SetLastId(typed);
  // The text is replaced only when the model kept another number, because setText would move the
  // cursor to the end at every key.
  if (kept != typed) edit->setText(QString::number(kept));
}

void CCommPortDlg::accept() {
  // An emptied station field would scan the range it held before, unseen.
  if (m_model.m_nMode == 1) {
    // Both fields must pass, the first one being checked first; a refusal leaves the dialog open
    // and nothing is connected.
    const IntegerField station{3, false, 0, CommPortModel::kMaxScanId};
    if (!CheckNumberField(*m_edtFirstId, station) || !CheckNumberField(*m_edtLastId, station)) return;
  }
  using Result = CommPortModel::ConnectResult;
  // Only kNoUnit returns early, so that the user can choose or search again. A busy port or a
  // failed open is told and then falls through to the closing accept, just as a success does.
  switch (m_model.Connect(m_cbxPort->currentIndex(), m_cbxDevice->currentIndex())) {
    case Result::kNoUnit:
      GetDeviceUiHost().ShowMessage(CommPortModel::kNoUnitText);
      return;
    case Result::kPortBusy:
      GetDeviceUiHost().ShowMessage(LoadString(CommPortModel::kPortOpenedText));
      break;
    case Result::kOpenFailed:
      GetDeviceUiHost().ShowMessage(CommPortModel::kOpenFailedText);
      break;
    case Result::kConnected:
      break;
  }
  QDialog::accept();
}

void CCommPortDlg::OnDisconnect() {
  m_model.Disconnect();
  QDialog::reject();
}

void CCommPortDlg::OnAssignIp() {
  CAssignIPDlg dialog(this);
  if (!m_runDialog(dialog)) return;
  const int index = m_cbxPort->currentIndex();
  // The texts are copied out of the nested dialog, and the job captures its own copies by value.
  const std::string ip = dialog.m_model.m_strIp;
  const std::string mac = dialog.m_model.m_strMac;
  setEnabled(false);
  const int select = m_pRunner->RunAndWait([this, index, ip, mac](DeviceJob&) { return m_model.AssignIp(index, ip, mac); });
  setEnabled(true);
  // The value -2 reports a failed assignment and leaves the device list as it was. Other values go
  // to FillDeviceList as the entry to select, where a negative one selects none.
  if (select == -2) {
    GetDeviceUiHost().ShowMessage(CommPortModel::kAssignFailedText);
    return;
  }
  TellFailedSend();
  FillDeviceList(select);
}

// Reads the status the search left in the model, so it has to be called after the job has ended.
void CCommPortDlg::TellFailedSend() {
  if (m_model.m_lastSearch == SearchStatus::kSendFailed) GetDeviceUiHost().ShowMessage(LoadString(kCommunicateFailedText));
}

}  // namespace qm::gui
