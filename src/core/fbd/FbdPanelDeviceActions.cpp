#include "FbdPanelDeviceActions.h"

#include <core/app/NetworkSetCommand.h>
#include <core/panel/fbd/FbdPanelHost.h>

namespace qm {

bool FbdPanelDeviceActions::WriteNetAddress() { return Exchange(&NetworkLink::WriteAddresses, "SWI"); }
bool FbdPanelDeviceActions::WriteNetRole() { return Exchange(&NetworkLink::WriteRole, "SWS"); }
bool FbdPanelDeviceActions::ReadNetAddress() { return Exchange(&NetworkLink::ReadAddresses, "SRI"); }
bool FbdPanelDeviceActions::ReadNetRole() { return Exchange(&NetworkLink::ReadRole, "SRS"); }

void FbdPanelDeviceActions::ShowMessage(const std::string& text) { m_host.ShowText(text); }

bool FbdPanelDeviceActions::Exchange(bool (NetworkLink::*exchange)(), const char* step) {
  // A host without a relay runs nothing and answers with an empty report: no acknowledgement.
  bool ran = false;
  const WriteReport report = m_host.RunSettings([&ran, exchange, step](SettingsExchange& x) {
    ran = true;
    ProtocolNetworkLink link(x.Program(), x.Station());
    WriteReport r;
    r.bOk = (link.*exchange)();
    if (!r.bOk) r.strFailedStep = step;
    return r;
  });
  return ran && report.bOk;
}

}  // namespace qm
