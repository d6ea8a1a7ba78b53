/*
 * Edits the gain and offset of a program's analog channels. The constructor builds one group of
 * fields per channel, loads the model from the program and shows its values. OK checks every
 * field, copies the texts into the model, stores them and, if the program is linked, also sends
 * them to the relay through the job runner. A bad field or a running transfer stops this before
 * anything is stored.
 */
#include "CAnalogSetDlg.h"

#include "DeviceJobRunner.h"

#include <core/device/DeviceUiHost.h>
#include <core/device/TransferGuard.h>
#include <core/model/CProgramBase.h>
#include <core/ui/IntegerField.h>
#include <gui/ui/NumberFieldCheck.h>
#include <gui/ui/RuleFieldEdit.h>
#include <gui/ui/UiText.h>

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace qm::gui {

namespace {

constexpr int kCAnalogSetDlgCaptionText = 64644;
constexpr int kGainText = 64645;
constexpr int kOffsetText = 64646;

/// A1..A4 in the left column, A5..A8 in the right one.
struct GroupPlace {
  int row;
  int column;
};
// Indexed by channel number minus one: A6 uses entry 5, which is row 1, column 1. If kChannels
// grew without new entries here, the added ones would be zero and land on A1's cell.
constexpr std::array<GroupPlace, AnalogSetModel::kChannels> kPlaces{
    {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}}};

RuleFieldEdit* Field(AnalogField field, const QString& name, QWidget* parent) {
  auto* edit = new RuleFieldEdit([field](std::string_view text) { return AnalogSetModel::Accepts(field, text); }, parent);
  edit->setObjectName(name);
  // The limit counts the sign too, so the longest negative entry has two digits, such as -99.
  edit->setMaxLength(3);
  return edit;
}

}  // namespace

CAnalogSetDlg::CAnalogSetDlg(CProgramBase& program, QWidget* parent)
    : QDialog(parent), m_model(program), m_pRunner(new DeviceJobRunner(this)) {
  setObjectName(QStringLiteral("CAnalogSetDlg"));
  setWindowTitle(TableText(kCAnalogSetDlgCaptionText));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  for (int n = 1; n <= AnalogSetModel::kChannels; ++n) {
    const auto u = static_cast<std::size_t>(n - 1);
    auto* group = new QGroupBox(QStringLiteral("A%1").arg(n), this);
    auto* form = new QFormLayout(group);
    m_gain[u] = Field(AnalogField::kGain, QStringLiteral("edtGain%1").arg(n), group);
    m_offset[u] = Field(AnalogField::kOffset, QStringLiteral("edtOffset%1").arg(n), group);
    form->addRow(TableText(kGainText), m_gain[u]);
    form->addRow(TableText(kOffsetText), m_offset[u]);
    grid->addWidget(group, kPlaces[u].row, kPlaces[u].column);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  LanguageButtons(buttons);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &CAnalogSetDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CAnalogSetDlg::reject);
  m_model.Load();
  ShowChannels();
}

// Stopping has to happen in this body: the model is destroyed right after it, while the runner, a
// child of the dialog, is deleted only later by the base class.
CAnalogSetDlg::~CAnalogSetDlg() {
  m_pRunner->Stop();  // the work reads the program through the model
}

// True means that the settings were stored; it is returned even if the relay did not take them,
// because accept closes the dialog in that case too.
bool CAnalogSetDlg::Run(CProgramBase& program, QWidget* parent) {
  CAnalogSetDlg dialog(program, parent);
  return dialog.exec() == QDialog::Accepted;
}

void CAnalogSetDlg::ShowChannels() {
  for (std::size_t u = 0; u < m_model.channels.size(); ++u) {
    m_gain[u]->SetAcceptedText(QString::number(m_model.channels[u].gain));
    m_offset[u]->SetAcceptedText(QString::fromStdString(m_model.channels[u].offsetText));
  }
}

void CAnalogSetDlg::accept() {
  // An emptied gain or offset is no number: the dialog names the range and stays open on it.
  const IntegerField gainRule{3, false, AnalogSetModel::kMinGain, AnalogSetModel::kMaxGain};
  const IntegerField offsetRule{3, true, -AnalogSetModel::kMaxOffset, AnalogSetModel::kMaxOffset};
  // All channels are checked before any is copied, so a bad field leaves the model unchanged. The
  // check ends at the first bad field, and only that one is reported.
  for (std::size_t u = 0; u < m_gain.size(); ++u) {
    if (!CheckNumberField(*m_gain[u], gainRule) || !CheckNumberField(*m_offset[u], offsetRule)) return;
  }
  for (std::size_t u = 0; u < m_model.channels.size(); ++u) {
    m_model.channels[u].gain = m_gain[u]->text().toInt();
    m_model.channels[u].offsetText = m_offset[u]->text().toStdString();
  }
  // While the program travels nothing else talks to the relay, and a
  // download would overwrite the settings: the dialog stays open.
  if (RelayHeldByTransfer(&m_model.Program())) {
    GetDeviceUiHost().ShowMessage(TransferRunningText());
    return;
  }
  m_model.Store();
  m_report = {};
  if (m_model.Program().m_bLinked != 0) {
    // Keeps the user from changing fields or pressing OK again during the transfer. The job works
    // from the model, not from the fields, and m_report is read only after RunAndWait has
    // returned.
    setEnabled(false);
    m_pRunner->RunAndWait([this](DeviceJob& job) {
      m_report = m_model.SendToRelay(&job);
      return m_report.bOk ? 1 : 0;
    });
    setEnabled(true);
    // The settings stay stored; the message names the channel the relay did not take.
    if (!m_report.bOk) GetDeviceUiHost().ShowMessage(m_report.Text());
  }
  QDialog::accept();
}

}  // namespace qm::gui
