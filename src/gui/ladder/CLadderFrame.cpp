#include "CLadderFrame.h"

#include "QtLadderElementEditor.h"

#include "CLADView.h"
#include "CompareResultList.h"

#include <core/app/ShellCommandIds.h>
#include <core/ladder/LadderFrameTimers.h>
#include <core/platform/StringTable.h>
#include <gui/device/CProgressDlg.h>
#include <gui/platform/QtTimerHost.h>

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QStatusBar>
#include <QToolBar>

namespace qm::gui {

namespace {

constexpr int kMsgOffline = 61590;

/// The transfers' progress marks shown in the program's progress window.
class ProgressWindow final : public TransferProgress {
 public:
  explicit ProgressWindow(CProgressDlg& dialog) : m_dialog(dialog) {}
  void OnFrame(const ProgressMark& mark) override {
    if (mark.textId >= 0) m_dialog.BeginStep(LoadString(mark.textId), mark.range < 0 ? 0 : mark.range);
    if (mark.position >= 0) m_dialog.SetPosition(mark.position);
  }

 private:
  CProgressDlg& m_dialog;
};

QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

CLadderFrame::CLadderFrame(LadderProgramSource source, QWidget* parent)
    : QMdiSubWindow(parent),
      m_pInner(new QMainWindow),
      m_pView(new CLADView(source)),
      m_pElementEditor(std::make_unique<QtLadderElementEditor>(m_pView)),
      m_pProgressDlg(std::make_unique<CProgressDlg>()),
      m_pTimers(new QtTimerHost(this)) {
  m_pProgress = std::make_unique<ProgressWindow>(*m_pProgressDlg);
  m_pController = std::make_unique<LadderFrameController>(source, *m_pTimers, static_cast<LadderFrameHost&>(*this));
  m_pTimers->SetTickHandler([this](int id) { m_pController->OnTimer(id); });
  setAttribute(Qt::WA_DeleteOnClose, false);
  m_pView->SetElementEditor(m_pElementEditor.get());
  m_pInner->setCentralWidget(m_pView);
  setWidget(m_pInner);
  BuildFurniture();
}

CLadderFrame::~CLadderFrame() {
  // The controller ends a running monitor before the timers and windows go.
  m_pController.reset();
  m_pView->SetElementEditor(nullptr);
}

void CLadderFrame::BuildFurniture() {
  for (std::size_t i = 0; i < m_toolBars.size(); ++i) {
    QToolBar* bar = new QToolBar(m_pInner);
    bar->setObjectName(QStringLiteral("ladderToolBar%1").arg(i));
    bar->setMovable(false);
    m_pInner->addToolBar(Qt::BottomToolBarArea, bar);
    m_toolBars[i] = bar;
  }
  // The labels the panes keep in front of what they are given.
  m_paneLabels = {QStringLiteral("Ver:"), QStringLiteral("Status:"), QString(), QStringLiteral("Model:"),
                  QStringLiteral("ID:")};
  const std::array<QString, 5> initial = {QStringLiteral("Ver: *.*"), QStringLiteral("Status: Stop"),
                                          Text(LoadString(kMsgOffline)), QStringLiteral("Model: QM2-xxxx-x"),
                                          QStringLiteral("ID:01")};
  QStatusBar* bar = m_pInner->statusBar();
  for (std::size_t i = 0; i < m_panes.size(); ++i) {
    m_panes[i] = new QLabel(initial[i], bar);
    m_panes[i]->setObjectName(QStringLiteral("statusPane%1").arg(i));
    // Ten pixels per byte of the initial text in the local multi-byte form.
    m_panes[i]->setMinimumWidth(10 * static_cast<int>(initial[i].toLocal8Bit().size()));
    bar->addWidget(m_panes[i]);
  }
}

QToolBar* CLadderFrame::ToolBar(int index) const noexcept {
  return index >= 0 && index < static_cast<int>(m_toolBars.size()) ? m_toolBars[static_cast<std::size_t>(index)]
                                                                     : nullptr;
}

QString CLadderFrame::StatusPaneText(int pane) const {
  return pane >= 0 && pane < static_cast<int>(m_panes.size()) ? m_panes[static_cast<std::size_t>(pane)]->text()
                                                                : QString();
}

void CLadderFrame::SetStatusPane(int pane, const std::string& text) {
  if (pane < 0 || pane >= static_cast<int>(m_panes.size())) return;
  const QString& label = m_paneLabels[static_cast<std::size_t>(pane)];
  const QString lead = pane == 4 ? QString() : QStringLiteral(" ");
  m_panes[static_cast<std::size_t>(pane)]->setText(lead + label + Text(text));
}

void CLadderFrame::SetDocumentHooks(std::function<bool()> isModified, std::function<void()> save,
                                    std::function<void()> setModified) {
  m_isModified = std::move(isModified);
  m_save = std::move(save);
  m_setModified = std::move(setModified);
}

bool CLadderFrame::ExecuteCommand(int id) {
  LadderFrameController& c = *m_pController;
  LadderDeviceCommands& d = c.DeviceCommands();
  switch (id) {
    case cmd::kLink: c.Link(); return true;
    case cmd::kRead: c.OnRead(); return true;
    case cmd::kWrite: c.OnWrite(); return true;
    case cmd::kCompare: c.OnCompare(); return true;
    case cmd::kMonitor: c.OnMonitor(); return true;
    case cmd::kModuleToSd: d.OnWriteToSD(); return true;
    case cmd::kSdToModule: d.OnReadFromSD(); return true;
    case cmd::kSdFormat: d.OnFormatSD(); return true;
    case cmd::kModuleReadSd: d.OnModuleReadSD(); return true;
    case cmd::kCheckError: d.OnCheckError(); return true;
    case cmd::kPasswordSet: d.OnPasswordSet(); return true;
    case kApiEnter: d.OnApiEnter(); return true;
    case kApiCancel: d.OnApiCancel(); return true;
    case kWebPassword: d.OnWebPassword(); return true;
    case cmd::kSaveKeepModified: return true;  // Save does nothing while a ladder window is active
    default: return false;
  }
}

void CLadderFrame::ReadModuleSystem() { m_pController->DeviceCommands().ReadModuleSystem(); }

void CLadderFrame::OnLinkStateNotice() { m_pController->OnLinkStateNotice(); }

void CLadderFrame::RefreshStatusBar() { m_pController->RefreshStatusBar(); }

// --- LadderFrameHost -----------------------------------------------------------------

bool CLadderFrame::AskYesNo(const std::string& text) {
  return QMessageBox::question(this, windowTitle(), Text(text), QMessageBox::Yes | QMessageBox::No) ==
         QMessageBox::Yes;
}

void CLadderFrame::ShowMessage(const std::string& text) { QMessageBox::information(this, windowTitle(), Text(text)); }

std::optional<PortChoice> CLadderFrame::RunPortDialog() {
  return m_portDialog ? m_portDialog() : std::nullopt;
}

std::optional<PasswordEntry> CLadderFrame::EnterPassword(bool writeMode) {
  return m_passwordDialog ? m_passwordDialog(writeMode) : std::nullopt;
}

void CLadderFrame::ShowCompareResult(const std::vector<CompareDifference>& differences) {
  if (m_pCompareList == nullptr) {
    m_pCompareList = new CompareResultList(this);
    m_pCompareList->setObjectName(QStringLiteral("compareResultList"));
  }
  m_pCompareList->SetDifferences(differences);
  m_pCompareList->show();
  m_pCompareList->raise();
}

void CLadderFrame::Repaint() { m_pView->viewport()->update(); }

bool CLadderFrame::IsDocumentModified() { return m_isModified && m_isModified(); }

void CLadderFrame::SaveDocument() {
  if (m_save) m_save();
}

void CLadderFrame::SetDocumentModified() {
  if (m_setModified) m_setModified();
}

void CLadderFrame::SetBusyCursor(bool busy) {
  if (busy) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

TransferProgress& CLadderFrame::Progress() { return *m_pProgress; }

void CLadderFrame::HideProgress() { m_pProgressDlg->Hide(); }

}  // namespace qm::gui
