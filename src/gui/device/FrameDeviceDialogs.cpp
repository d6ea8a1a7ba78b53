#include "FrameDeviceDialogs.h"

#include "CCommPortDlg.h"
#include "CConnectingDlg.h"
#include "CNetPasswordDlg.h"
#include "CPasswordEntryDlg.h"
#include "CPasswordInputDlg.h"
#include "CPasswordSetDlg.h"
#include "PasswordEdit.h"

#include <core/device/PasswordText.h>
#include <core/model/CProgramBase.h>

namespace qm::gui {

bool FrameDeviceDialogs::Run(QDialog& dialog) const {
  return m_runDialog ? m_runDialog(dialog) : dialog.exec() == QDialog::Accepted;
}

std::optional<PortChoice> FrameDeviceDialogs::RunPortDialog(CProgramBase& program) const {
  CCommPortDlg dialog(&m_frame);
  dialog.m_model.ServeProgram(program);
  if (m_runDialog) dialog.SetDialogRunner(m_runDialog);
  if (!Run(dialog)) {
    // Disconnect in the dialog closed the port the program was linked over.
    if (program.m_bLinked != 0 && dialog.m_model.m_bProgramLinked == 0) program.m_bLinked = 0;
    return std::nullopt;
  }
  PortChoice choice;
  choice.opened = dialog.m_model.m_bConnected != 0;
  choice.tcp = dialog.m_model.m_nPortKind == 1;
  // The serial port entry it opened: a relink reopens it (the device text is
  // the LAN list's, for TCP/IP only).
  choice.device = choice.tcp ? std::string() : dialog.m_model.Settings().strPortEntry;
  // A lost TCP/IP relay is looked for by its MAC, where this dialog found it.
  if (choice.tcp) choice.mac = dialog.m_model.m_strLastDevice;
  choice.search = dialog.m_model.Settings().search;
  choice.stationSearch = dialog.m_model.m_nMode;
  choice.lowest = dialog.m_model.m_nFirstId;
  choice.highest = dialog.m_model.m_nLastId;
  return choice;
}

std::optional<int> FrameDeviceDialogs::FindStation(CProgramBase& program, int lowest, int highest) const {
  CConnectingDlg scan(program, &m_frame);
  scan.m_nFirst = lowest;
  scan.m_nLast = highest;
  if (!Run(scan) || scan.m_bFound == 0) return std::nullopt;
  return scan.m_nFoundStation;
}

std::optional<PasswordEntry> FrameDeviceDialogs::EnterPassword(CProgramBase& program, bool writeMode) const {
  CPasswordEntryDlg dialog(program, &m_frame);
  dialog.m_model.m_bShowClearAll = writeMode ? 1 : 0;
  dialog.m_model.m_bPasswordOnly = writeMode ? 0 : 1;
  if (!Run(dialog)) return std::nullopt;
  if (writeMode && dialog.m_model.m_bClearAll != 0) return PasswordEntry{0, true};
  // The typed password goes to the relay once more, which says whether it was right.
  return PasswordEntry{PasswordText::Parse(dialog.m_edtPassword->text().toStdString()), false};
}

ProgramTransitions::Hooks FrameDeviceDialogs::ClosesPasswordDialog(std::unique_ptr<QDialog>& dialog) {
  ProgramTransitions::Hooks hooks;
  hooks.close = [&dialog] { dialog.reset(); };
  // It was opened for a linked relay: a link that goes takes it along.
  hooks.runMode = [&dialog](const RunModeChange& change) {
    if (!change.after.linked) dialog.reset();
  };
  return hooks;
}

std::unique_ptr<QDialog> FrameDeviceDialogs::OpenPasswordDialog(CProgramBase& program, bool relayHasPassword,
                                                                const std::function<void()>& onModified) const {
  std::unique_ptr<QDialog> made;
  if (relayHasPassword) {
    made = std::make_unique<CPasswordSetDlg>(program, &m_frame);
  } else {
    auto input = std::make_unique<CPasswordInputDlg>(program, &m_frame);
    QObject::connect(input.get(), &CPasswordInputDlg::programModified, &m_frame, [onModified] {
      if (onModified) onModified();
    });
    made = std::move(input);
  }
  QDialog& dialog = *made;
  dialog.adjustSize();
  const QPoint origin = m_frame.mapToGlobal(QPoint(0, 0));
  dialog.move(origin.x() + m_frame.width() / 2 - dialog.width() / 2,
              origin.y() + m_frame.height() / 2 - dialog.height() / 3);
  dialog.show();
  dialog.raise();
  return made;
}

void FrameDeviceDialogs::OpenWebPasswordDialog(CProgramBase& program) const {
  CNetPasswordDlg dialog(program, &m_frame);
  Run(dialog);
}

}  // namespace qm::gui
