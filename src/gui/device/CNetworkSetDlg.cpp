/*
 * Lets the user edit the relay's network settings on a private copy of the form, m_form, through
 * four tabs. The network I/O and Modbus pages show m_model, and each of their lists also carries
 * its own data object: a fill copies model to list, and a save copies list back to model.
 * CloseEditors has to run before a save, because a value typed in an open in-place editor reaches
 * the list's data when that editor ends. Changing the tab or the table saves what was shown before
 * filling what comes next. OK validates, gathers the pages into m_form and closes; Edit then hands
 * that form to the caller.
 */
#include "CNetworkSetDlg.h"

#include "CIPSetDlg.h"
#include "CSmtpSetDlg.h"

#include <core/device/DeviceUiHost.h>
#include <core/platform/StringTable.h>
#include <gui/ui/CEditableListCtrl.h>
#include <gui/ui/CListCombo.h>
#include <gui/ui/CListEdit.h>
#include <gui/ui/IpAddressEdit.h>
#include <gui/ui/NumberFieldCheck.h>
#include <gui/ui/UiText.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cstddef>

namespace qm::gui {

namespace {

constexpr int kCaptionText = 64647;
// Indexed by tab position, so the order must stay that of the Tab enum and of the addTab calls in
// the constructor.
constexpr std::array<int, 4> kTabTexts{62466, 62467, 62629, 62630};
constexpr int kModbusIdDigits = 3;

/// The address controls in the order of the form's addresses.
constexpr int kEmptyAddressText = 65137;
// Entry i labels m_address[i], which shows and stores m_form.addresses[i]; reordering one of the
// three alone would put a value under the wrong label.
constexpr std::array<const char*, 4> kAddressLabels{"IP Address", "Subnet Mask", "Gateway", "Master"};

// Column 0 gets an empty heading and is hidden, so the visible columns start at 1; SetRow and
// FitColumns count on that offset.
CEditableListCtrl* MakeList(ListMode mode, const QStringList& headers, const QString& name, QWidget* parent) {
  auto* list = new CEditableListCtrl(parent);
  list->setObjectName(name);
  list->data().mode = mode;
  list->setColumnCount(static_cast<int>(headers.size()));
  list->setHorizontalHeaderLabels(headers);
  list->horizontalHeader()->setSectionsClickable(false);
  list->verticalHeader()->hide();
  list->verticalHeader()->setDefaultSectionSize(20);
  list->setColumnHidden(0, true);
  list->setShowGrid(true);
  list->setMinimumSize(300, 200);
  return list;
}

// The buttons get the ids 0 and 1 in argument order, which lets callers use a stored 0/1 setting
// directly as a button id and read it back with checkedId(). No button is checked here; the caller
// does that.
QButtonGroup* RadioPair(const char* first, const char* second, QWidget* parent, QLayout* layout) {
  auto* group = new QButtonGroup(parent);
  int id = 0;
  for (const char* text : {first, second}) {
    auto* button = new QRadioButton(QString::fromLatin1(text), parent);
    group->addButton(button, id++);
    layout->addWidget(button);
  }
  return group;
}

/// Columns 1 onwards take these shares of the list's width (a divisor each);
/// the last column fills the rest.
constexpr std::array<int, 3> kNetIoColumnShares{5, 2, 7};
constexpr std::array<int, 2> kModbusColumnShares{5, 5};

// The list needs N + 2 columns: the hidden one, N with a share, and the last. With shares 5, 2, 7
// and a width of 350, columns 1 to 3 get 70, 175 and 50, and column 4 takes the remaining 55.
// Whatever the integer divisions drop also ends up in the last column.
template <std::size_t N>
void FitColumns(QTableWidget& list, const std::array<int, N>& shares) {
  const int width = list.viewport()->width();
  int rest = width;
  for (std::size_t i = 0; i < N; ++i) {
    list.setColumnWidth(static_cast<int>(i) + 1, width / shares[i]);
    rest -= width / shares[i];
  }
  // In a very narrow list the rest can shrink towards nothing, so the header's minimum section
  // size is the lower bound.
  list.setColumnWidth(static_cast<int>(N) + 1, std::max(rest, list.horizontalHeader()->minimumSectionSize()));
}

// Text c lands in column c + 1, past the hidden column. The table owns the new items and deletes
// the ones they replace.
void SetRow(QTableWidget& list, int row, const QStringList& texts) {
  for (int c = 0; c < texts.size(); ++c) list.setItem(row, c + 1, new QTableWidgetItem(texts[c]));
}

}  // namespace

// m_form must stay declared before m_model, which is initialised from it. The pages are built from
// m_form first, and the lists are filled once the widgets exist.
CNetworkSetDlg::CNetworkSetDlg(const NetworkSettingsForm& form, const NetworkSwitches& switches, QWidget* parent)
    : QDialog(parent), m_form(form), m_switches(switches),
      m_runDialog([](QDialog& d) { return d.exec() == QDialog::Accepted; }) {
  setObjectName(QStringLiteral("CNetworkSetDlg"));
  setWindowTitle(TableText(kCaptionText));
  auto* layout = new QVBoxLayout(this);
  m_tabs = new QTabWidget(this);
  m_tabs->setUsesScrollButtons(false);  // the dialog is wide enough for every tab's title
  m_tabs->addTab(BuildLocalTab(), TableText(kTabTexts[0]));
  m_tabs->addTab(BuildNetIoTab(), TableText(kTabTexts[1]));
  m_tabs->addTab(BuildModbusTab(), TableText(kTabTexts[2]));
  m_smtpTab = new QWidget;
  new QVBoxLayout(m_smtpTab);
  m_tabs->addTab(m_smtpTab, TableText(kTabTexts[3]));
  layout->addWidget(m_tabs);
  auto* bottom = new QHBoxLayout;
  auto* ipSet = new QPushButton(QStringLiteral("NI/O IP Set"), this);
  ipSet->setObjectName(QStringLiteral("btnNetIoIpSet"));
  bottom->addWidget(ipSet);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  LanguageButtons(buttons);
  bottom->addWidget(buttons);
  layout->addLayout(bottom);
  connect(buttons, &QDialogButtonBox::accepted, this, &CNetworkSetDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CNetworkSetDlg::reject);
  connect(ipSet, &QPushButton::clicked, this, &CNetworkSetDlg::OnNetIoIpSet);
  // Connected after the tabs are in place: adding the first tab already changes the current index,
  // and OnTabChanged uses both lists, which are still null at that moment.
  connect(m_tabs, &QTabWidget::currentChanged, this, &CNetworkSetDlg::OnTabChanged);

  m_model.AssignSlotsFromEntries();
  FillNetIoList();
  FillModbusServerList();
  // The columns share the list's width, so that an address is read whole.
  m_lstNetIo->viewport()->installEventFilter(this);
  m_lstModbus->viewport()->installEventFilter(this);
}

// Watches the viewports rather than the lists, since the viewport's width is what the columns
// share. The event is always passed on, so the lists still handle their own resize.
bool CNetworkSetDlg::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize) {
    if (watched == m_lstNetIo->viewport()) FitColumns(*m_lstNetIo, kNetIoColumnShares);
    if (watched == m_lstModbus->viewport()) FitColumns(*m_lstModbus, kModbusColumnShares);
  }
  return QDialog::eventFilter(watched, event);
}

CNetworkSetDlg::~CNetworkSetDlg() = default;

// The caller's form is assigned only when the runner reports true; otherwise it keeps its old
// values. The dialog lives on this stack frame, so the runner must have finished with it on
// return. The same runner later opens the nested IP Set dialog.
bool CNetworkSetDlg::Edit(NetworkSettingsForm& form, const NetworkSwitches& switches, const DialogRunner& run,
                          QWidget* parent) {
  CNetworkSetDlg dialog(form, switches, parent);
  dialog.SetDialogRunner(run);
  if (!run(dialog)) return false;
  form = dialog.Form();
  return true;
}

QWidget* CNetworkSetDlg::BuildLocalTab() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* addresses = new QFormLayout;
  layout->addLayout(addresses);
  for (std::size_t i = 0; i < m_address.size(); ++i) {
    m_address[i] = new IpAddressEdit(page);
    m_address[i]->setObjectName(QStringLiteral("edtAddress%1").arg(i));
    m_address[i]->setText(QString::fromStdString(m_form.addresses[i]));
    addresses->addRow(QString::fromLatin1(kAddressLabels[i]), m_address[i]);
  }
  m_grpRole = new QGroupBox(QStringLiteral("Network M/S"), page);
  auto* roles = new QHBoxLayout(m_grpRole);
  m_role = RadioPair("Slave", "Master", m_grpRole, roles);
  // Any non-zero role selects Master; accept() writes it back as 1. A hidden group still has its
  // button checked, so the role survives when it cannot be edited.
  m_role->button(m_form.nNetRole != 0 ? 1 : 0)->setChecked(true);
  m_grpRole->setVisible(m_switches.bRole);
  layout->addWidget(m_grpRole);
  m_chkWrite = new QCheckBox(QStringLiteral("Write"), page);
  // Without the write switch the box is both hidden and unchecked, and accept() stores false
  // whatever the form held.
  m_chkWrite->setChecked(m_switches.bWrite && m_form.bWrite);
  m_chkWrite->setVisible(m_switches.bWrite);
  layout->addWidget(m_chkWrite);
  layout->addStretch();
  return page;
}

QWidget* CNetworkSetDlg::BuildNetIoTab() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  m_cbxTable = new QComboBox(page);
  m_cbxTable->setObjectName(QStringLiteral("cbxTable"));
  m_cbxTable->addItems({QStringLiteral("J-NI"), QStringLiteral("K-NQ"), QStringLiteral("NAI"), QStringLiteral("NAQ")});
  layout->addWidget(m_cbxTable);
  m_lstNetIo = MakeList(ListMode::NetIo,
                        {QString(), QStringLiteral("Coil"), QStringLiteral("IP"), QStringLiteral("Type"), QStringLiteral("Num")},
                        QStringLiteral("lstNetIo"), page);
  layout->addWidget(m_lstNetIo);
  // Connected after addItems, which moves the index from -1 to 0; OnTableChanged would otherwise
  // run before m_lstNetIo exists.
  connect(m_cbxTable, &QComboBox::currentIndexChanged, this, &CNetworkSetDlg::OnTableChanged);
  // The press is turned into a row and column, and EditNetIoCell rejects pairs that have no
  // editor.
  connect(m_lstNetIo, &CEditableListCtrl::leftButtonPressed, this, [this](const QPoint& point) {
    int column = -1;
    const int row = m_lstNetIo->HitTestSubItem(point, &column);
    EditNetIoCell(row, column);
  });
  connect(m_lstNetIo, &CEditableListCtrl::verticallyScrolled, this, &CNetworkSetDlg::CloseEditors);
  return page;
}

QWidget* CNetworkSetDlg::BuildModbusTab() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  m_lstModbus = MakeList(ListMode::IpList, {QString(), QStringLiteral("Index"), QStringLiteral("ID"), QStringLiteral("IP")},
                         QStringLiteral("lstModbus"), page);
  layout->addWidget(m_lstModbus);
  auto* modes = new QHBoxLayout;
  m_modbusMode = RadioPair("MODBUS TCPIP", "MODBUS Via TCPIP", page, modes);
  // As with the role, any non-zero mode selects the second button and is stored as 1.
  m_modbusMode->button(m_form.nModbusTcpMode != 0 ? 1 : 0)->setChecked(true);
  layout->addLayout(modes);
  connect(m_lstModbus, &CEditableListCtrl::leftButtonPressed, this, [this](const QPoint& point) {
    int column = -1;
    const int row = m_lstModbus->HitTestSubItem(point, &column);
    EditModbusCell(row, column);
  });
  connect(m_lstModbus, &CEditableListCtrl::verticallyScrolled, this, &CNetworkSetDlg::CloseEditors);
  return page;
}

// Both lists must exist. The save methods call this themselves, so a second call from a handler
// that has already closed the editors is expected.
void CNetworkSetDlg::CloseEditors() {
  // Taking the focus ends an open in-place editor, which stores its value.
  setFocus();
  m_lstNetIo->EndOpenEditors();
  m_lstModbus->EndOpenEditors();
}

// The signal gives just the new tab, so m_nShownTab remembers the one being left. Going from tab 1
// to tab 2, it still reads 1 at the check, the I/O rows are saved, and then it becomes 2.
void CNetworkSetDlg::OnTabChanged(int tab) {
  CloseEditors();
  if (m_nShownTab == kNetIoTab) SaveNetIoList();
  m_nShownTab = tab;
  if (tab == kNetIoTab) FillNetIoList();
  // Built once: later visits find the page with what the user typed, and m_form is not loaded over
  // it again.
  if (tab == kSmtpTab && m_pSmtp == nullptr) {
    SmtpSettingsModel model;
    model.Load(m_form.smtpUser, m_form.smtpServer, m_form.bEmailEnabled, m_form.nSwhValue);
    m_pSmtp = new CSmtpSetDlg(model, m_smtpTab);
    m_smtpTab->layout()->addWidget(m_pSmtp);
    m_pSmtp->show();
  }
}

// The combo already shows the new table, while m_nTableIndex still names the old one, and the save
// relies on that. Switching from 0 to 2 stores the rows into table 0, then sets 2 and fills.
// Assigning the index first would write the old rows into the new table. The clamp turns -1, no
// selection, into 0.
void CNetworkSetDlg::OnTableChanged(int table) {
  CloseEditors();
  SaveNetIoList();
  m_nTableIndex = std::clamp(table, 0, NetworkSetModel::kTables - 1);
  FillNetIoList();
}

// The visible texts and the list's data object are filled separately but for the same
// m_nTableIndex, so a row number means the same entry in both. Unsaved edits are lost here, which
// is why callers save first.
void CNetworkSetDlg::FillNetIoList() {
  const std::vector<NetworkSetModel::Row> rows = m_model.Rows(m_nTableIndex);
  m_lstNetIo->clearContents();
  m_lstNetIo->setRowCount(static_cast<int>(rows.size()) + 1);  // and one empty row
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const NetworkSetModel::Row& r = rows[i];
    SetRow(*m_lstNetIo, static_cast<int>(i),
           {QString::fromStdString(r.label), QString::fromStdString(r.ip), QString::fromStdString(r.kind),
            QString::fromStdString(r.number)});
  }
  m_model.FillList(m_nTableIndex, m_lstNetIo->data());
}

void CNetworkSetDlg::SaveNetIoList() {
  CloseEditors();
  m_model.SaveList(m_nTableIndex, m_lstNetIo->data());
}

// Here the data object is filled first and the visible texts are read from it. The Index column
// counts from 1, so cell 0 shows as 1.
void CNetworkSetDlg::FillModbusServerList() {
  m_model.FillModbusList(m_lstModbus->data());
  const auto& cells = m_lstModbus->data().ipCells;
  m_lstModbus->clearContents();
  m_lstModbus->setRowCount(static_cast<int>(cells.size()) + 1);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    SetRow(*m_lstModbus, static_cast<int>(i),
           {QString::number(i + 1), QString::number(cells[i].id), QString::fromStdString(cells[i].text)});
  }
}

void CNetworkSetDlg::SaveModbusServerList() {
  CloseEditors();
  m_model.SaveModbusList(m_lstModbus->data());
}

// Opens a drop-down on a cell between the IP and Num columns; other cells are ignored. The row is
// checked before it indexes the list's data.
void CNetworkSetDlg::EditNetIoCell(int row, int column) {
  if (row < 0 || row >= NetworkSetModel::RowCount(m_nTableIndex) || column < NetworkSetModel::kIpColumn ||
      column > NetworkSetModel::kNumColumn) {
    return;
  }
  // Ends the previous editor before the entry is read, so the choices offered below take its value
  // into account.
  CloseEditors();
  m_lstNetIo->setCurrentRow(row);
  const CNetIoEntry& entry = m_lstNetIo->data().netIo[static_cast<std::size_t>(row)];
  const NetworkSetModel::Choice choice = m_model.ComboChoice(m_nTableIndex, column, entry);
  CListCombo* combo = m_lstNetIo->ComboSubItem(row, column);
  if (combo == nullptr) return;
  for (const std::string& item : choice.items) combo->addItem(QString::fromStdString(item));
  // Must follow the addItem loop, because an index cannot be selected in a combo that has no such
  // item yet.
  combo->setCurrentIndex(choice.selected);
}

// The IP column opens an address editor and the ID column a text editor limited to three digits.
// Any other column just selects the row. accept() also comes here to reopen a cell that failed its
// check.
void CNetworkSetDlg::EditModbusCell(int row, int column) {
  if (row < 0 || row >= EditableListData::kIpCells) return;
  CloseEditors();
  m_lstModbus->setCurrentRow(row);
  if (column == NetworkSetModel::kModbusIpColumn) {
    m_lstModbus->EditIpSubItem(row, column);
  } else if (column == NetworkSetModel::kModbusIdColumn) {
    if (CListEdit* edit = m_lstModbus->EditSubItem(row, column)) edit->setMaxLength(kModbusIdDigits);
  }
}

// The list is saved before the dialog runs because the refill at the end reads the model; typed
// values would be lost otherwise. Cancelling leaves the slots alone, though the list's edits are
// already in the model.
void CNetworkSetDlg::OnNetIoIpSet() {
  CIPSetDlg dialog(this);
  dialog.m_entries = m_model.SlotCells();
  SaveNetIoList();
  if (!m_runDialog(dialog)) return;
  m_model.SetSlotCells(dialog.m_entries);
  // A slot chosen in the list from now on gives the address it holds now,
  // also when every slot was cleared.
  m_model.FillListSlots(m_lstNetIo->data());
  // Cleared slots leave the entries their addresses.
  if (m_model.AllIpSlotsEmpty()) return;
  m_model.ApplyIpSlots();
  FillNetIoList();
}

// Each failed check returns without reaching QDialog::accept(), so the dialog stays open. Some
// values may have entered m_form by then, but Edit copies the form out only after an accepted run.
void CNetworkSetDlg::accept() {
  CloseEditors();
  // An emptied unit ID would be stored as 0, a broken address completed unseen.
  const auto openModbus = [this](int column) {
    // The outer call fixes the column, and the check supplies the row that failed. The tab is
    // switched first because OnTabChanged closes editors and would end one opened before it.
    return [this, column](int row) {
      m_tabs->setCurrentIndex(kModbusTab);
      EditModbusCell(row, column);
    };
  };
  const IntegerField unitId{kModbusIdDigits, false, 0, EditableListData::kMaxIpId};
  const int rows = EditableListData::kIpCells;
  // The addresses are checked only once the unit IDs have passed, so one problem is reported at a
  // time. Both checks precede the saves, which keeps rejected cells out of the model.
  if (!CheckNumberCells(*m_lstModbus, NetworkSetModel::kModbusIdColumn, rows, unitId, openModbus(NetworkSetModel::kModbusIdColumn)) ||
      !CheckAddressCells(*m_lstModbus, NetworkSetModel::kModbusIpColumn, rows, openModbus(NetworkSetModel::kModbusIpColumn))) {
    return;
  }
  SaveModbusServerList();
  SaveNetIoList();
  // A null page means its tab was never visited; the e-mail fields of m_form then stay as they
  // came.
  if (m_pSmtp != nullptr) {
    // Closing would drop the page's entries with the malformed address; the
    // user mends it on the page instead.
    if (!m_pSmtp->ValidateEmailAddresses()) {
      m_tabs->setCurrentIndex(kSmtpTab);
      return;
    }
    const SmtpSettingsModel& smtp = m_pSmtp->Model();
    m_form.smtpUser = smtp.account;
    m_form.smtpServer = smtp.server;
    m_form.bEmailEnabled = smtp.customServer;
    m_form.nSwhValue = smtp.hmiIndex;
  }
  for (std::size_t i = 0; i < m_address.size(); ++i) {
    IpAddressEdit* address = m_address[i];
    // An emptied field would store 0.0.0.0 in place of the address it held.
    const bool empty = address->text().trimmed().isEmpty() && !m_form.addresses[i].empty();
    // The loop tests all four fields before the next one stores any, so the addresses are taken
    // together or not at all.
    if (!empty && address->IsComplete()) continue;
    // Nothing is stored: the user mends the address the dialog shows.
    GetDeviceUiHost().ShowMessage(LoadString(empty ? kEmptyAddressText : IpAddressEdit::kOutOfRangeText));
    m_tabs->setCurrentIndex(kLocalTab);
    address->setFocus();
    address->selectAll();
    return;
  }
  for (std::size_t i = 0; i < m_address.size(); ++i) m_form.addresses[i] = m_address[i]->AddressText().toStdString();
  // An id of 1 is Master; anything else, including -1 for no checked button, is stored as 0.
  m_form.nNetRole = m_role->checkedId() == 1 ? 1 : 0;
  m_form.nModbusTcpMode = m_modbusMode->checkedId() == 1 ? 1 : 0;
  m_form.bWrite = m_switches.bWrite && m_chkWrite->isChecked();
  QDialog::accept();
}

}  // namespace qm::gui
