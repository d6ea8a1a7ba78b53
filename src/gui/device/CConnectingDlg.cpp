/*
 * Runs one StationScan as a device job and shows its progress. The first show takes the caller's
 * inputs, creates the scan and starts it; the runner's signals then move the bar and finally call
 * OnFinished, which copies the result into the outputs and closes the window. A cancel during the
 * scan takes the same way out: reject only asks the job to stop, and OnFinished does the closing.
 */
#include "CConnectingDlg.h"

#include "DeviceJobRunner.h"

#include <core/device/DeviceUiHost.h>
#include <core/platform/StringTable.h>
#include <gui/ui/UiText.h>

#include <QGroupBox>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace qm::gui {

CConnectingDlg::CConnectingDlg(qm::CProgramBase& program, QWidget* parent)
    : QDialog(parent), m_program(program), m_pRunner(new DeviceJobRunner(this)) {
  setWindowTitle(LanguageText("Connecting...", "连接端口..."));
  setObjectName(QStringLiteral("CConnectingDlg"));
  // Loaded at construction, so the caller can still change m_timing before the window is shown.
  m_timing = CommSettingsFile::Load().scan;
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(this);
  auto* inner = new QVBoxLayout(group);
  m_progress = new QProgressBar(group);
  m_progress->setObjectName(QStringLiteral("prgScan"));
  m_progress->setMinimumWidth(260);
  inner->addWidget(m_progress);
  layout->addWidget(group);
  m_btnCancel = new QPushButton(CancelText(), this);
  m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
  layout->addWidget(m_btnCancel, 0, Qt::AlignHCenter);
  connect(m_btnCancel, &QPushButton::clicked, this, &CConnectingDlg::reject);
  connect(m_pRunner, &DeviceJobRunner::progressed, this, [this](int position, int range) {
    m_progress->setRange(0, range);
    m_progress->setValue(position);
  });
  connect(m_pRunner, &DeviceJobRunner::finished, this, &CConnectingDlg::OnFinished);
}

CConnectingDlg::~CConnectingDlg() {
  m_pRunner->Stop();  // the work uses this window's members
}

void CConnectingDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A later show event, for instance after the window was hidden, must not start a second scan.
  if (m_bStarted) return;
  m_bStarted = true;
  m_bFound = 0;
  m_nFoundStation = 0;
  m_pScan = std::make_unique<StationScan>(m_program, m_nFirst, m_nLast, m_timing);
  // The bar counts steps from the first station: a scan of 0 to 99 gives the range 0 to 99, one of
  // 5 to 8 gives 0 to 3.
  m_progress->setRange(0, m_pScan->Last() - m_pScan->First());
  m_progress->setValue(0);
  // The job holds a plain pointer, while m_pScan keeps ownership; the destructor stops the runner
  // before that member goes.
  m_pRunner->Start([scan = m_pScan.get()](DeviceJob& job) { return scan->Run(&job); });
}

void CConnectingDlg::reject() {
  if (m_pRunner->IsRunning()) {
    // The scan ends at its next probe; the window closes when it has.
    m_bCancelled = true;
    m_pRunner->Cancel();
    return;
  }
  QDialog::reject();
}

void CConnectingDlg::OnFinished(int /*result*/) {
  m_bFound = m_pScan->m_bFound;
  m_nFoundStation = m_pScan->m_nFoundStation;
  // A station may have answered just before the cancel took effect. The cancel wins, so m_bFound
  // is cleared again.
  if (m_bCancelled) {
    m_bFound = 0;
    QDialog::reject();
    return;
  }
  // Every scan that found nothing is told here, once: its callers say no more.
  const StationScan::Outcome outcome = m_pScan->GetOutcome();
  // These outcomes still end in accept, so the caller has to look at m_bFound.
  const bool failed = outcome == StationScan::Outcome::kExhausted || outcome == StationScan::Outcome::kErrorReply;
  if (failed && m_bSilent == 0) {
    GetDeviceUiHost().ShowMessage(LoadString(StationScan::kFailedText));
  }
  accept();
}

}  // namespace qm::gui
