/*
 * Runs each of the panel's relay exchanges as a settings job of the panel host. The four network
 * calls go through Exchange, which builds a link for the job, and the clock read goes straight to
 * RunStep. RunStep turns the outcome into a report for the host and a plain bool for the caller.
 */
#include "FbdPanelDeviceActions.h"

#include <core/app/NetworkSetCommand.h>
#include <core/device/CDeviceProtocol.h>
#include <core/device/SettingsExchange.h>
#include <core/model/CProgramBase.h>
#include <core/panel/fbd/FbdPanelHost.h>

namespace qm {

bool FbdPanelDeviceActions::WriteNetAddress() { return Exchange(&NetworkLink::WriteAddresses, "SWI"); }
bool FbdPanelDeviceActions::WriteNetRole() { return Exchange(&NetworkLink::WriteRole, "SWS"); }
bool FbdPanelDeviceActions::ReadNetAddress() { return Exchange(&NetworkLink::ReadAddresses, "SRI"); }
bool FbdPanelDeviceActions::ReadNetRole() { return Exchange(&NetworkLink::ReadRole, "SRS"); }

bool FbdPanelDeviceActions::ReadRelayClock() {
  return RunStep(
      [](SettingsExchange& x) {
        // The global link program is set before the clock is read and keeps pointing there
        // afterwards.
        g_pLinkProgram = &x.Program();
        return x.Program().ReadClock() != 0;
      },
      "BRR");
}

void FbdPanelDeviceActions::ShowMessage(const std::string& text) { m_host.ShowText(text); }

bool FbdPanelDeviceActions::Exchange(bool (NetworkLink::*exchange)(), const char* step) {
  return RunStep(
      [exchange](SettingsExchange& x) {
        ProtocolNetworkLink link(x.Program(), x.Station());
        return (link.*exchange)();
      },
      step);
}

bool FbdPanelDeviceActions::RunStep(const std::function<bool(SettingsExchange&)>& work, const char* step) {
  // A host without a relay runs nothing and answers with an empty report: no acknowledgement.
  bool ran = false;
  // The job holds references to locals, so it has to finish before RunSettings returns.
  const WriteReport report = m_host.RunSettings([&ran, &work, step](SettingsExchange& x) {
    ran = true;
    WriteReport r;
    r.bOk = work(x);
    if (!r.bOk) r.strFailedStep = step;
    return r;
  });
  return ran && report.bOk;
}

}  // namespace qm
