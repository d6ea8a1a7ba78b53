/*
 * Edits the relay's clock, daylight saving rules and time zone, with m_model holding the values
 * and the widgets mirroring them. Open reads the relay when one is linked, loads the model and
 * shows it. Typed numbers enter the model one by one as they become valid, while lists and the
 * check box are collected by TakeLists. That collection must come before ShowMembers, which
 * overwrites the widgets from the model. OK checks the typed fields, stores the settings and, when
 * linked, writes them to the relay through m_pRunner.
 */
#include "CRTCSetDlg.h"

#include "DeviceJobRunner.h"

#include <core/device/DeviceUiHost.h>
#include <core/device/TransferGuard.h>
#include <core/ui/EntryMessages.h>
#include <gui/ui/UiText.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm::gui {

namespace {

// The model works with list positions, not with the numbers shown. In a list from 1 to 12,
// position 0 shows 1 and position 11 shows 12; in the week lists, which start at 0, the two are
// equal.
QComboBox* NumberList(QWidget* parent, const char* name, int first, int last) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  for (int n = first; n <= last; ++n) combo->addItem(QString::number(n));
  return combo;
}

// The validator admits any number from 0 to 99; the narrower range of each field is checked in
// OnEdited and TypedValuesInRange.
QLineEdit* TwoDigits(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setMaxLength(2);
  edit->setAlignment(Qt::AlignCenter);
  edit->setValidator(new QIntValidator(0, 99, edit));
  edit->setMaximumWidth(36);
  return edit;
}

// Equal text is left alone, because setText would move the cursor to the end while the user is
// typing. A typed 05 differs from 5 and is rewritten.
void SetText(QLineEdit* edit, int value) {
  const QString text = QString::number(value);
  if (edit->text() != text) edit->setText(text);
}

}  // namespace

CRTCSetDlg::CRTCSetDlg(QWidget* parent)
    : QDialog(parent), m_pRunner(new DeviceJobRunner(this)), m_pcTime(&ClockDialogModel::PcTimeNow) {
  setWindowTitle(QStringLiteral("RTC Set"));
  setObjectName(QStringLiteral("CRTCSetDlg"));
  auto* layout = new QVBoxLayout(this);

  auto* clock = new QGridLayout;
  m_cbxWeekday = new QComboBox(this);
  m_cbxWeekday->setObjectName(QStringLiteral("cbxWeekday"));
  m_cbxWeekday->addItems({"SU", "MO", "TU", "WE", "TH", "FR", "SA"});
  m_cbxWeekday->setEnabled(false);
  clock->addWidget(new QLabel(QStringLiteral("Week"), this), 0, 0);
  clock->addWidget(m_cbxWeekday, 0, 1, 1, 3);
  m_edtHour = TwoDigits(this, "edtHour");
  m_edtMinute = TwoDigits(this, "edtMinute");
  clock->addWidget(new QLabel(QStringLiteral("Hour:Minute"), this), 1, 0);
  clock->addWidget(m_edtHour, 1, 1);
  clock->addWidget(m_edtMinute, 1, 2);
  m_edtYear = TwoDigits(this, "edtYear");
  m_edtMonth = TwoDigits(this, "edtMonth");
  m_edtDay = TwoDigits(this, "edtDay");
  clock->addWidget(new QLabel(QStringLiteral("Year.Month.Day"), this), 2, 0);
  clock->addWidget(m_edtYear, 2, 1);
  clock->addWidget(m_edtMonth, 2, 2);
  clock->addWidget(m_edtDay, 2, 3);
  m_btnPcClock = new QPushButton(QStringLiteral("PC Clock"), this);
  m_btnPcClock->setObjectName(QStringLiteral("btnPcClock"));
  clock->addWidget(m_btnPcClock, 3, 1, 1, 3);
  layout->addLayout(clock);

  auto* dst = new QGroupBox(QStringLiteral("Daylight saving"), this);
  auto* dstGrid = new QGridLayout(dst);
  m_cbxMode = new QComboBox(dst);
  m_cbxMode->setObjectName(QStringLiteral("cbxMode"));
  m_cbxMode->addItems({"NO", "EUROPE", "USA", "OTHER"});
  dstGrid->addWidget(new QLabel(QStringLiteral("Mode:"), dst), 0, 0);
  dstGrid->addWidget(m_cbxMode, 0, 1, 1, 5);
  m_cbxSummerMonth = NumberList(dst, "cbxSummerMonth", 1, 12);
  m_cbxSummerWeek = NumberList(dst, "cbxSummerWeek", 0, 5);
  m_cbxSummerHour = NumberList(dst, "cbxSummerHour", 1, 22);
  m_cbxWinterMonth = NumberList(dst, "cbxWinterMonth", 1, 12);
  m_cbxWinterWeek = NumberList(dst, "cbxWinterWeek", 0, 5);
  dstGrid->addWidget(new QLabel(QStringLiteral("Summer M:"), dst), 1, 0);
  dstGrid->addWidget(m_cbxSummerMonth, 1, 1);
  dstGrid->addWidget(new QLabel(QStringLiteral("D:"), dst), 1, 2);
  dstGrid->addWidget(m_cbxSummerWeek, 1, 3);
  dstGrid->addWidget(new QLabel(QStringLiteral("H:"), dst), 1, 4);
  dstGrid->addWidget(m_cbxSummerHour, 1, 5);
  dstGrid->addWidget(new QLabel(QStringLiteral("Winter M:"), dst), 2, 0);
  dstGrid->addWidget(m_cbxWinterMonth, 2, 1);
  dstGrid->addWidget(new QLabel(QStringLiteral("D:"), dst), 2, 2);
  dstGrid->addWidget(m_cbxWinterWeek, 2, 3);
  layout->addWidget(dst);

  auto* zone = new QGroupBox(QStringLiteral("Time Zone"), this);
  auto* zoneRow = new QHBoxLayout(zone);
  m_chkUtc = new QCheckBox(QStringLiteral("Enable"), zone);
  m_chkUtc->setObjectName(QStringLiteral("chkUtc"));
  m_cbxZone = new QComboBox(zone);
  m_cbxZone->setObjectName(QStringLiteral("cbxZone"));
  for (const std::string& label : ClockDialogModel::ZoneLabels()) m_cbxZone->addItem(QString::fromStdString(label));
  zoneRow->addWidget(m_chkUtc);
  zoneRow->addWidget(new QLabel(QStringLiteral("UTC"), zone));
  zoneRow->addWidget(m_cbxZone);
  layout->addWidget(zone);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  LanguageButtons(buttons);
  m_btnOk = buttons->button(QDialogButtonBox::Ok);
  m_btnOk->setObjectName(QStringLiteral("btnOk"));
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &CRTCSetDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CRTCSetDlg::reject);

  // textEdited fires for the user's typing and not for setText, so showing the model does not come
  // back as an edit.
  for (const TypedEdit& typed : TypedEdits()) {
    connect(typed.edit, &QLineEdit::textEdited, this, [this, typed] { OnEdited(typed); });
  }
  // activated likewise reports only the user's choice. The lists are taken first, since
  // ShowMembers would otherwise reset selections the model has not seen.
  connect(m_cbxMode, &QComboBox::activated, this, [this](int mode) {
    TakeLists();
    m_model.SelectDstMode(mode);
    ShowMembers();
  });
  connect(m_btnPcClock, &QPushButton::clicked, this, [this] {
    TakeLists();
    m_model.TakePcClock(m_pcTime());
    ShowMembers();
  });
}

CRTCSetDlg::~CRTCSetDlg() {
  m_pRunner->Stop();  // the work uses this window's members
}

// The window is disabled while the relay is read, so nothing can be edited that the load would
// overwrite. A failed read shows a message, but the model is still loaded and shown.
void CRTCSetDlg::Open(qm::CProgramBase* program) {
  m_model.SetProgram(program);
  show();
  raise();
  if (m_model.IsLinked()) {
    setEnabled(false);
    const int read = m_pRunner->RunAndWait([this](DeviceJob&) { return m_model.ReadFromRelay() ? 1 : 0; });
    setEnabled(true);
    if (read == 0) GetDeviceUiHost().ShowMessage(ClockDialogModel::kLinkErrorText);
  }
  m_model.Load(m_pcTime());
  ShowMembers();
}

// Copies the model to the widgets and sets which ones are enabled. m_bShowing makes OnEdited
// ignore anything raised meanwhile.
void CRTCSetDlg::ShowMembers() {
  m_bShowing = true;
  m_cbxWeekday->setCurrentIndex(m_model.m_nWeekday);
  SetText(m_edtHour, m_model.m_nHour);
  SetText(m_edtMinute, m_model.m_nMinute);
  SetText(m_edtYear, m_model.m_nYear);
  SetText(m_edtMonth, m_model.m_nMonth);
  SetText(m_edtDay, m_model.m_nDay);
  for (QLineEdit* edit : {m_edtHour, m_edtMinute, m_edtYear, m_edtMonth, m_edtDay})
    edit->setEnabled(m_model.m_bTimeEditable);
  m_cbxMode->setCurrentIndex(m_model.m_nMode);
  m_cbxMode->setEnabled(m_model.m_bModeEnabled);
  const std::pair<QComboBox*, int> rules[] = {
      {m_cbxSummerMonth, m_model.m_nSummerMonth}, {m_cbxSummerWeek, m_model.m_nSummerWeek},
      {m_cbxSummerHour, m_model.m_nSummerHour},   {m_cbxWinterMonth, m_model.m_nWinterMonth},
      {m_cbxWinterWeek, m_model.m_nWinterWeek}};
  // The five rule lists share one enabled flag, so they are locked or freed together.
  for (const auto& [combo, position] : rules) {
    combo->setCurrentIndex(position);
    combo->setEnabled(m_model.m_bRulesEnabled);
  }
  m_chkUtc->setChecked(m_model.m_nUtcEnable != 0);
  m_cbxZone->setCurrentIndex(m_model.m_nZone);
  m_chkUtc->setEnabled(m_model.m_bZoneEnabled);
  m_cbxZone->setEnabled(m_model.m_bZoneEnabled);
  m_bShowing = false;
}

// The reverse of ShowMembers for the lists and the check box. The typed fields are left out
// because OnEdited passes them to the model's setters.
void CRTCSetDlg::TakeLists() {
  m_model.m_nMode = m_cbxMode->currentIndex();
  m_model.m_nSummerMonth = m_cbxSummerMonth->currentIndex();
  m_model.m_nSummerWeek = m_cbxSummerWeek->currentIndex();
  m_model.m_nSummerHour = m_cbxSummerHour->currentIndex();
  m_model.m_nWinterMonth = m_cbxWinterMonth->currentIndex();
  m_model.m_nWinterWeek = m_cbxWinterWeek->currentIndex();
  m_model.m_nUtcEnable = m_chkUtc->isChecked() ? 1 : 0;
  m_model.m_nZone = m_cbxZone->currentIndex();
}

// Ties each edit to its range, setter and model member. The order is also the order in which OK
// checks the fields, so the hour is reported before the day.
std::array<CRTCSetDlg::TypedEdit, 5> CRTCSetDlg::TypedEdits() const {
  using Field = ClockDialogModel::TypedField;
  using M = ClockDialogModel;
  return {{{m_edtHour, Field::Hour, &M::SetHour, &M::m_nHour},
           {m_edtMinute, Field::Minute, &M::SetMinute, &M::m_nMinute},
           {m_edtYear, Field::Year, &M::SetYear, &M::m_nYear},
           {m_edtMonth, Field::Month, &M::SetMonth, &M::m_nMonth},
           {m_edtDay, Field::Day, &M::SetDay, &M::m_nDay}}};
}

// Runs on each keystroke. If the range is 1 to 12, typing 0 on the way to 05 changes nothing; the
// following 5 gives the value 5, which is set and shown as 5.
void CRTCSetDlg::OnEdited(const TypedEdit& typed) {
  if (m_bShowing) return;
  bool ok = false;
  const int value = typed.edit->text().toInt(&ok);
  // Needed before the closing ShowMembers, which would put the lists back to the model's older
  // positions.
  TakeLists();
  const ClockDialogModel::Range range = m_model.RangeOf(typed.field);
  if (!ok) {
    // An emptied field gets its value back, as an integer entry does, and
    // the message names what the field takes.
    GetDeviceUiHost().ShowMessage(EntryMessages::IntegerRange(range.lowest, range.highest));
    SetText(typed.edit, m_model.*typed.member);
    return;
  }
  // A value out of range stays as typed: OK names the range.
  if (value < range.lowest || value > range.highest) return;
  (m_model.*typed.setter)(value);
  ShowMembers();
}

// Finds text that OnEdited left on screen without passing it to the model; without this check OK
// would store the last valid value instead of the one shown. Disabled fields are skipped, since
// the user could not correct them. The first bad field gets the focus with its text selected.
bool CRTCSetDlg::TypedValuesInRange() {
  for (const TypedEdit& typed : TypedEdits()) {
    if (!typed.edit->isEnabled()) continue;
    bool ok = false;
    const int value = typed.edit->text().toInt(&ok);
    const ClockDialogModel::Range range = m_model.RangeOf(typed.field);
    if (!ok || value < range.lowest || value > range.highest) {
      GetDeviceUiHost().ShowMessage(ClockDialogModel::OutOfRangeText(range));
      typed.edit->setFocus();
      typed.edit->selectAll();
      return false;
    }
  }
  return true;
}

void CRTCSetDlg::accept() {
  // Opened before a transfer began: it waits for the line, as its command does.
  if (RelayHeldByTransfer(m_model.Program())) {
    GetDeviceUiHost().ShowMessage(TransferRunningText());
    return;
  }
  if (!TypedValuesInRange()) return;
  TakeLists();
  // Stored before the relay is written, so a failed write keeps the new settings in the program
  // and leaves the dialog open. Pressing OK again stores, announces and writes once more.
  m_model.Store();
  emit settingsStored();
  if (m_model.IsLinked()) {
    setEnabled(false);
    WriteReport report;
    // The work fills report by reference, which is valid because RunAndWait returns only after the
    // work ends. Success is then judged by report.bOk, whose report also supplies the error text.
    m_pRunner->RunAndWait([this, &report](DeviceJob& job) {
      report = m_model.WriteToRelay(&job, m_nSettleMs);
      return report.bOk ? 1 : 0;
    });
    setEnabled(true);
    if (!report.bOk) {
      GetDeviceUiHost().ShowMessage(report.Text());
      return;
    }
  }
  QDialog::accept();
}

}  // namespace qm::gui
