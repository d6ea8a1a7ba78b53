/*
 * Holds the one host pointer that device code asks for user interaction. While it is null,
 * GetDeviceUiHost falls back to a static host whose methods do nothing and answer No.
 */
#include "DeviceUiHost.h"

#include <atomic>

namespace qm {

namespace {

DeviceUiHost g_defaultHost;
std::atomic<DeviceUiHost*> g_pHost{nullptr};

}  // namespace

bool DeviceUiHost::AskYesNo(const std::string&) { return false; }

void DeviceUiHost::ShowMessage(const std::string&) {}

void DeviceUiHost::ShowNotice(const std::string&) {}

void DeviceUiHost::PostLinkLost() {}

void SetDeviceUiHost(DeviceUiHost* host) noexcept { g_pHost.store(host); }

DeviceUiHost& GetDeviceUiHost() noexcept {
  DeviceUiHost* host = g_pHost.load();
  return host != nullptr ? *host : g_defaultHost;
}

}  // namespace qm
