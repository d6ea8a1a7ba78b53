/*
 * Takes a program from the port dialog to a confirmed link. Run shows the dialog and, once a port
 * is connected, passes its choices to LinkProgram, which stores them in the program, scans for a
 * station if asked and sends the status query. The program is marked linked only after the relay
 * has answered.
 */
#include "DeviceLinkFlow.h"

#include "CCommPortDlg.h"
#include "CConnectingDlg.h"

#include <core/device/DeviceCommandIndex.h>
#include <core/device/SettingsExchange.h>
#include <core/model/CProgramBase.h>

#include <algorithm>

namespace qm::gui {

namespace {
constexpr std::size_t kRunStatePos = 7;

bool Exec(const DeviceLinkFlow::DialogRunner& runner, QDialog& dialog) {
  return runner ? runner(dialog) : dialog.exec() == QDialog::Accepted;
}
}  // namespace

bool DeviceLinkFlow::Run(QWidget* parent, qm::CProgramBase& program, const DialogRunner& runner) {
  CCommPortDlg dialog(parent);
  dialog.m_model.ServeProgram(program);
  if (runner) dialog.SetDialogRunner(runner);
  const bool ok = Exec(runner, dialog);
  if (!ok) {
    // Leaving without OK can still end a link, when the dialog's model no longer counts the
    // program as linked.
    if (program.m_bLinked != 0 && dialog.m_model.m_bProgramLinked == 0) program.m_bLinked = 0;
    return program.m_bLinked != 0;
  }
  if (dialog.m_model.m_bConnected == 0) return false;
  return LinkProgram(parent, program, dialog.m_model.m_nMode, dialog.m_model.m_nFirstId, dialog.m_model.m_nLastId,
                     runner);
}

// The port is set first because the scan and the query both work on the program. A failed step
// returns false and leaves the port, mode and range already stored.
bool DeviceLinkFlow::LinkProgram(QWidget* parent, qm::CProgramBase& program, int mode, int first, int last,
                                 const DialogRunner& runner) {
  program.m_port = theCommPort;
  program.m_nLinkMode = mode;
  // The ends may come in either order: 9 and 3 are stored as 3 to 9.
  program.m_nScanFrom = std::min(first, last);
  program.m_nScanTo = std::max(first, last);
  if (mode == 1) {
    CConnectingDlg scan(program, parent);
    scan.m_nFirst = program.m_nScanFrom;
    scan.m_nLast = program.m_nScanTo;
    if (!Exec(runner, scan) || scan.m_bFound == 0) return false;
    program.m_nStationNo = scan.m_nFoundStation;
    program.m_nLinkStation = scan.m_nFoundStation;
  }
  SettingsExchange exchange(program);
  SettingsExchange::Frame frame{};
  exchange.Protocol().BuildMRFrame(frame.data());
  if (!exchange.Send("MR", frame, devcmd::kMR)) return false;
  program.m_nLinkStation = exchange.Station();
  program.m_bLinked = 1;
  program.m_bLinkedOverTcp = program.m_port.IsTcp() ? 1 : 0;
  program.m_bModuleRunning = exchange.ReplyByte(kRunStatePos) == '1' ? 1 : 0;
  return true;
}

}  // namespace qm::gui
