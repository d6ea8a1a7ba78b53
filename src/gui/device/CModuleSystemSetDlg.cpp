/*
 * Shows a program's relay settings in a form, stores them in the program at OK and writes them to
 * a linked relay. m_model stands between the form and the program: Open loads it and ShowMembers
 * fills the controls from it. On OK, TakeControls copies the controls back and validates them,
 * then the model stores them and WriteToRelay runs as a job of m_pRunner. The keep and scan
 * controls also write to the model while the user works, because the texts and enabled states next
 * to them are derived from it.
 */
#include "CModuleSystemSetDlg.h"

#include "DeviceJobRunner.h"

#include <core/device/DeviceUiHost.h>
#include <core/device/TransferGuard.h>
#include <core/model/CProgramBase.h>
#include <core/platform/StringTable.h>
#include <core/ui/EntryMessages.h>

#include <gui/ui/UiText.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qm::gui {

namespace {

// Captions of the string table, in the edition's language.
constexpr int kCancelText = 64319;
constexpr int kSetText = 64321;
constexpr int kModuleSystemSetText = 64326;
constexpr int kIDSetText = 64327;
constexpr int kCurrentIDText = 64328;
constexpr int kNewID0099Text = 64329;
constexpr int kRemoteIOText = 64330;
constexpr int kNoneText = 64331;
constexpr int kMasterText = 64332;
constexpr int kSlaveText = 64333;
constexpr int kExpansionIOSetText = 64334;
constexpr int kIOAlarmText = 64335;
constexpr int kIOCountText = 64336;
constexpr int kOtherText = 64337;
constexpr int kMKeepText = 64338;
constexpr int kCKeepText = 64339;
constexpr int kBacklightText = 64340;
constexpr int kZSetText = 64341;
constexpr int kRS485SetText = 64342;
constexpr int kCommunicationModeText = 64343;
constexpr int kBaudRateText = 64344;
constexpr int kDRSetText = 64345;
constexpr int kUnsignedText = 64346;
constexpr int kSignedText = 64347;
constexpr int kStateRetentionText = 64348;
constexpr int k16InAllText = 64349;
constexpr int kRangeText = 64350;

/// A group box of radio buttons numbered from 0.
QButtonGroup* Radios(QWidget* parent, QGroupBox* box, const QStringList& texts, const QString& name) {
  // The button id is the position in texts, and the model holds that same number: with None,
  // Master, Slave, the value 1 checks Master. Reordering the texts would change what a stored
  // value means. The object names follow the ids, as in rbtnRemote0 to rbtnRemote2.
  auto* group = new QButtonGroup(parent);
  auto* row = new QHBoxLayout(box);
  for (int i = 0; i < texts.size(); ++i) {
    auto* radio = new QRadioButton(texts[i], box);
    radio->setObjectName(name + QString::number(i));
    group->addButton(radio, i);
    row->addWidget(radio);
  }
  return group;
}

// Checks the button with this id. An id that has no button clears the group instead, so the form
// shows no choice rather than the one left from an earlier load; checkedId() then gives -1.
void Check(QButtonGroup* group, int id) {
  if (QAbstractButton* button = group->button(id)) {
    button->setChecked(true);
  } else if (QAbstractButton* checked = group->checkedButton()) {
    // An exclusive group refuses to uncheck its checked button, so the rule is lifted for this one
    // call.
    group->setExclusive(false);
    checked->setChecked(false);
    group->setExclusive(true);
  }
}

QCheckBox* Box(QWidget* parent, const QString& text, const char* name) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

QComboBox* List(QWidget* parent, const QStringList& items, const char* name) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  combo->addItems(items);
  return combo;
}

}  // namespace

CModuleSystemSetDlg::CModuleSystemSetDlg(QWidget* parent) : QDialog(parent), m_pRunner(new DeviceJobRunner(this)) {
  setWindowTitle(TableText(kModuleSystemSetText));
  setObjectName(QStringLiteral("CModuleSystemSetDlg"));
  auto* layout = new QGridLayout(this);

  auto* id = new QGroupBox(TableText(kIDSetText), this);
  auto* idForm = new QFormLayout(id);
  m_edtCurrentId = new QLineEdit(id);
  m_edtCurrentId->setObjectName(QStringLiteral("edtCurrentId"));
  m_edtCurrentId->setReadOnly(true);
  m_edtNewId = new QLineEdit(id);
  m_edtNewId->setObjectName(QStringLiteral("edtNewId"));
  // The validator limits what can be typed, but an emptied field is still possible, since it
  // counts as unfinished input. TakeControls catches that case.
  m_edtNewId->setValidator(new QIntValidator(0, 999, m_edtNewId));
  idForm->addRow(TableText(kCurrentIDText), m_edtCurrentId);
  idForm->addRow(TableText(kNewID0099Text), m_edtNewId);
  layout->addWidget(id, 0, 0);

  auto* remote = new QGroupBox(TableText(kRemoteIOText), this);
  m_grpRemote = Radios(this, remote, {TableText(kNoneText), TableText(kMasterText), TableText(kSlaveText)}, QStringLiteral("rbtnRemote"));
  layout->addWidget(remote, 0, 1);

  auto* io = new QGroupBox(TableText(kExpansionIOSetText), this);
  auto* ioRow = new QHBoxLayout(io);
  m_cbxIoCount = List(io, {"0", "1", "2", "3"}, "cbxIoCount");
  m_chkIoAlarm = Box(io, TableText(kIOAlarmText), "chkIoAlarm");
  ioRow->addWidget(new QLabel(TableText(kIOCountText), io));
  ioRow->addWidget(m_cbxIoCount);
  ioRow->addWidget(m_chkIoAlarm);
  layout->addWidget(io, 1, 0);

  auto* other = new QGroupBox(TableText(kOtherText), this);
  auto* otherGrid = new QGridLayout(other);
  m_chkMKeep = Box(other, TableText(kMKeepText), "chkMKeep");
  m_chkCKeep = Box(other, TableText(kCKeepText), "chkCKeep");
  m_chkBacklight = Box(other, TableText(kBacklightText), "chkBacklight");
  m_chkZSet = Box(other, TableText(kZSetText), "chkZSet");
  otherGrid->addWidget(m_chkMKeep, 0, 0);
  otherGrid->addWidget(m_chkCKeep, 0, 1);
  otherGrid->addWidget(m_chkBacklight, 1, 0);
  otherGrid->addWidget(m_chkZSet, 1, 1);
  layout->addWidget(other, 1, 1);

  auto* rs485 = new QGroupBox(TableText(kRS485SetText), this);
  auto* rsForm = new QFormLayout(rs485);
  m_cbxRs485 = List(rs485, {"8/N/2", "8/E/1", "8/O/1", "8/N/1"}, "cbxRs485");
  // The model keeps the index and not the rate: 9600 is stored as 1 and 115200 as 5. The other
  // combos work the same way, so new items can only go at the end without shifting stored values.
  m_cbxBaud = List(rs485, {"4800", "9600", "19200", "38400", "57600", "115200"}, "cbxBaud");
  rsForm->addRow(TableText(kCommunicationModeText), m_cbxRs485);
  rsForm->addRow(TableText(kBaudRateText), m_cbxBaud);
  layout->addWidget(rs485, 2, 0);

  auto* dr = new QGroupBox(TableText(kDRSetText), this);
  m_grpDrSign = Radios(this, dr, {TableText(kUnsignedText), TableText(kSignedText)}, QStringLiteral("rbtnDrSign"));
  layout->addWidget(dr, 2, 1);

  auto* keep = new QGroupBox(TableText(kStateRetentionText), this);
  auto* keepColumn = new QVBoxLayout(keep);
  // Radios installs a layout on the box it gets, and a widget can have only one. The keep box
  // already has keepColumn, so the radio buttons need a box of their own.
  auto* keepRadios = new QGroupBox(keep);
  keepRadios->setFlat(true);
  m_grpKeep = Radios(this, keepRadios, {TableText(kNoneText), QStringLiteral("M"), QStringLiteral("N")}, QStringLiteral("rbtnKeep"));
  auto* rangeRow = new QHBoxLayout;
  m_cbxKeepRange = List(keep, {"1-10", "1-20", "1-30", "ALL"}, "cbxKeepRange");
  m_lblSum = new QLabel(TableText(k16InAllText), keep);
  m_lblSum->setObjectName(QStringLiteral("lblSum"));
  rangeRow->addWidget(new QLabel(TableText(kRangeText), keep));
  rangeRow->addWidget(m_cbxKeepRange);
  rangeRow->addWidget(m_lblSum);
  keepColumn->addWidget(keepRadios);
  keepColumn->addLayout(rangeRow);
  layout->addWidget(keep, 3, 0, 1, 2);

  // Settings this window carries through without showing them.
  m_grpHidden = new QGroupBox(this);
  auto* hidden = new QVBoxLayout(m_grpHidden);
  auto* watchdog = new QGroupBox(QStringLiteral("Watchdog"), m_grpHidden);
  m_grpWatchdog = Radios(this, watchdog, {"N", "Alarm", "Error"}, QStringLiteral("rbtnWatchdog"));
  auto* ifSet = new QGroupBox(QStringLiteral("IF Set"), m_grpHidden);
  m_grpInterface = Radios(this, ifSet, {"N", "High Speed(0.3ms)", "Low Speed(3ms)"}, QStringLiteral("rbtnIf"));
  auto* scan = new QGroupBox(QStringLiteral("Scan Time"), m_grpHidden);
  m_grpScan = Radios(this, scan, {"No", "User-Defined:"}, QStringLiteral("rbtnScan"));
  m_edtScanTime = new QLineEdit(scan);
  m_edtScanTime->setObjectName(QStringLiteral("edtScanTime"));
  m_edtScanTime->setValidator(new QIntValidator(0, 999, m_edtScanTime));
  // The layout is the row that Radios put on the box, so the edit lands after the two radio
  // buttons.
  scan->layout()->addWidget(m_edtScanTime);
  hidden->addWidget(watchdog);
  hidden->addWidget(ifSet);
  hidden->addWidget(scan);
  // The hidden controls are filled by ShowMembers and read by TakeControls like the visible ones.
  // Leaving one out of either method would break the way its value travels back to the model.
  m_grpHidden->hide();
  layout->addWidget(m_grpHidden, 4, 0, 1, 2);

  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(TableText(kSetText), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("btnOk"));
  buttons->addButton(TableText(kCancelText), QDialogButtonBox::RejectRole);
  layout->addWidget(buttons, 5, 0, 1, 2);
  connect(buttons, &QDialogButtonBox::accepted, this, &CModuleSystemSetDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CModuleSystemSetDlg::reject);
  // idClicked comes from a user's click and not from setChecked, so filling the form in
  // ShowMembers does not run this handler. The same holds for activated on the range combo, which
  // setCurrentIndex does not emit.
  connect(m_grpKeep, &QButtonGroup::idClicked, this, [this](int choice) {
    m_model.m_nKeepChoice = choice;
    ShowKeep();
  });
  connect(m_cbxKeepRange, &QComboBox::activated, this, [this](int range) {
    m_model.m_nKeepRange = range;
    ShowKeep();
  });
  connect(m_grpScan, &QButtonGroup::idClicked, this, [this](int choice) {
    // The model takes the choice first, because both the number shown and whether it can be edited
    // are then read from it.
    m_model.SelectScanChoice(choice);
    m_edtScanTime->setText(QString::number(m_model.m_nUserScanTime));
    m_edtScanTime->setEnabled(m_model.IsScanTimeEditable());
  });
}

CModuleSystemSetDlg::~CModuleSystemSetDlg() {
  // The runner is a child object, which the QObject base destructor deletes only after m_model is
  // gone. Stopping it here ends the work while the model still exists.
  m_pRunner->Stop();  // the work uses this window's members
}

// Binds the model to the program before loading, then fills the form. Called again while the
// window is up, it reloads everything, drops edits that were not stored and brings the window to
// the front.
void CModuleSystemSetDlg::Open(qm::CProgramBase* program) {
  m_model.SetProgram(program);
  m_model.Load();
  ShowMembers();
  show();
  raise();
}

void CModuleSystemSetDlg::ShowMembers() {
  const ModuleSystemModel& m = m_model;
  m_edtCurrentId->setText(QString::number(m.m_nCurrentId));
  m_edtNewId->setText(QString::number(m.m_nNewId));
  Check(m_grpRemote, m.m_nRemoteIo);
  m_cbxIoCount->setCurrentIndex(m.m_nIoCount);
  m_chkIoAlarm->setChecked(m.m_bIoAlarm != 0);
  m_chkMKeep->setChecked(m.m_bMKeep != 0);
  m_chkCKeep->setChecked(m.m_bCKeep != 0);
  m_chkBacklight->setChecked(m.m_bBacklight != 0);
  m_chkZSet->setChecked(m.m_bZSet != 0);
  // A value without an item leaves the combo with no selection (index -1), just as Check does for
  // the radio groups. TakeControls would then pass that -1 on to Validate.
  m_cbxRs485->setCurrentIndex(m.m_nRs485Mode);
  m_cbxBaud->setCurrentIndex(m.m_nBaud);
  Check(m_grpDrSign, m.m_nDrSign);
  Check(m_grpWatchdog, m.m_nWatchdog);
  Check(m_grpInterface, m.m_nInterfaceSpeed);
  Check(m_grpScan, m.m_nScanChoice);
  m_edtScanTime->setText(QString::number(m.m_nUserScanTime));
  m_edtScanTime->setEnabled(m.IsScanTimeEditable());
  Check(m_grpKeep, m.m_nKeepChoice);
  m_cbxKeepRange->setCurrentIndex(m.m_nKeepRange);
  ShowKeep();
}

// Reads the model and not the controls, so a caller has to put a new choice or range into m_model
// first.
void CModuleSystemSetDlg::ShowKeep() {
  m_lblSum->setText(QString::fromStdString(m_model.RetainedCountText()));
  m_cbxKeepRange->setEnabled(m_model.IsKeepRangeEnabled());
}

bool CModuleSystemSetDlg::TakeControls() {
  ModuleSystemModel& m = m_model;
  bool idOk = false;
  bool scanOk = false;
  const int newId = m_edtNewId->text().toInt(&idOk);
  const int scan = m_edtScanTime->text().toInt(&scanOk);
  // Both numbers are tested before anything is assigned, so a refusal here leaves the model as it
  // was. If both fields are empty, the message names the ID range.
  if (!idOk || !scanOk) {
    // An empty field is named with the range it takes, as a value out of it is.
    GetDeviceUiHost().ShowMessage(!idOk ? EntryMessages::IntegerRange(0, ModuleSystemModel::kMaxStationId)
                                        : EntryMessages::IntegerRange(ModuleSystemModel::kMinScanTime,
                                                                      ModuleSystemModel::kMaxScanTime));
    return false;
  }
  // From here on the model takes the form's values even if Validate refuses them below. The
  // program is not affected, since only Store in accept passes them on.
  m.m_nNewId = newId;
  m.m_nUserScanTime = scan;
  m.m_nRemoteIo = m_grpRemote->checkedId();
  m.m_nIoCount = m_cbxIoCount->currentIndex();
  m.m_bIoAlarm = m_chkIoAlarm->isChecked() ? 1 : 0;
  m.m_bMKeep = m_chkMKeep->isChecked() ? 1 : 0;
  m.m_bCKeep = m_chkCKeep->isChecked() ? 1 : 0;
  m.m_bBacklight = m_chkBacklight->isChecked() ? 1 : 0;
  m.m_bZSet = m_chkZSet->isChecked() ? 1 : 0;
  m.m_nRs485Mode = m_cbxRs485->currentIndex();
  m.m_nBaud = m_cbxBaud->currentIndex();
  m.m_nDrSign = m_grpDrSign->checkedId();
  m.m_nWatchdog = m_grpWatchdog->checkedId();
  m.m_nInterfaceSpeed = m_grpInterface->checkedId();
  m.m_nScanChoice = m_grpScan->checkedId();
  m.m_nKeepChoice = m_grpKeep->checkedId();
  m.m_nKeepRange = m_cbxKeepRange->currentIndex();
  // An empty string means that the settings were accepted; any other text is the message to show.
  const std::string problem = m.Validate();
  if (!problem.empty()) {
    GetDeviceUiHost().ShowMessage(problem);
    return false;
  }
  return true;
}

void CModuleSystemSetDlg::accept() {
  // Opened before a transfer began: it waits for the line, as its command does.
  if (RelayHeldByTransfer(m_model.Program())) {
    GetDeviceUiHost().ShowMessage(TransferRunningText());
    return;
  }
  if (!TakeControls()) return;
  // Storing comes before all work with the relay. The program therefore keeps the new settings
  // when the user declines the stop question or the write fails.
  m_model.Store();
  emit settingsStored();
  if (m_model.Program() != nullptr && m_model.Program()->m_nPanelMode != 0) emit panelChanged();
  if (!m_model.IsLinked()) return QDialog::accept();
  bool stopFirst = false;
  if (m_model.NeedsStopQuestion()) {
    // A No closes the window without writing to the relay; a Yes is passed to WriteToRelay as
    // stopFirst.
    if (!GetDeviceUiHost().AskYesNo(LoadString(ModuleSystemModel::kRunningQuestionText))) return QDialog::accept();
    stopFirst = true;
  }
  // Disabled for the length of the job, so the user cannot edit the form or press OK a second time
  // while the job uses m_model.
  setEnabled(false);
  WriteReport report;
  // The job fills the local report by reference, so this call must not return before the job has
  // ended.
  m_pRunner->RunAndWait([this, stopFirst, &report](DeviceJob&) {
    report = m_model.WriteToRelay(stopFirst);
    return report.bOk ? 1 : 0;
  });
  setEnabled(true);
  // After a failed write the window is usable again, and another OK repeats the whole sequence,
  // from taking the controls to the write.
  if (!report.bOk) {
    GetDeviceUiHost().ShowMessage(report.Text());
    return;
  }
  QDialog::accept();
}

}  // namespace qm::gui
