/*
 * Caps the size of reads and finds relays on the LAN by UDP. DeviceSearch binds a socket, sends
 * one request and then calls listenWindow repeatedly, which polls through pollAnswer and appends
 * at most one relay per call. An answer therefore opens a fresh window, and a silent window or a
 * full list ends the search.
 */
#include "CCommPort.h"

#include <core/platform/UdpSocket.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

namespace qm {

CCommPort theCommPort;

namespace {

constexpr std::array<std::uint8_t, 4> kSearchRequest{0x00, 0x00, 0x00, 0xF6};
constexpr std::uint8_t kSearchAnswer = 0xF7;
constexpr std::size_t kMacOffset = 24;
constexpr std::size_t kMacSize = 6;
constexpr int kPollWaitMs = 2;
constexpr auto kPollPause = std::chrono::milliseconds(20);

std::string macText(const std::uint8_t* mac) {
  char text[18];
  std::snprintf(text, sizeof text, "%.2x-%.2x-%.2x-%.2x-%.2x-%.2x", mac[0], mac[1], mac[2],
                mac[3], mac[4], mac[5]);
  return text;
}

/// One poll: a relay's answer, or nothing (no datagram, another kind, too short
/// to hold a MAC).
std::optional<FoundDevice> pollAnswer(UdpSocket& socket) {
  std::uint8_t buffer[1024];
  sockaddr_in from{};
  const auto size = socket.receiveFrom(buffer, sizeof buffer, from, kPollWaitMs);
  // The size is tested first because buffer is uninitialised beyond the bytes received. A MAC at
  // offset 24 with 6 bytes needs at least 30, so the 4-byte request itself would be dropped here
  // too.
  if (!size || *size < kMacOffset + kMacSize || buffer[3] != kSearchAnswer) return std::nullopt;
  return FoundDevice{macText(buffer + kMacOffset), UdpSocket::addressText(from), {}, from};
}

/// Listens for one window; true when an answer came (and ended the window).
bool listenWindow(UdpSocket& socket, unsigned polls, std::vector<FoundDevice>& list) {
  // With the default 50 polls a silent window lasts about 50 x (2 + 20) ms = 1.1 s.
  for (unsigned i = 0; i < polls; ++i) {
    if (auto device = pollAnswer(socket)) {
      list.push_back(std::move(*device));
      return true;
    }
    std::this_thread::sleep_for(kPollPause);
  }
  return false;
}

}  // namespace

long CCommPort::Read(std::uint8_t* buffer, std::size_t len, std::size_t& got, void* overlapped,
                     unsigned timeoutMs) {
  // The refusal still returns kOk, so a caller can tell it from a full read only by got being 0.
  if (len > kMaxRead) {
    got = 0;
    clear();
    return kOk;
  }
  return CSerial::Read(buffer, len, got, overlapped, timeoutMs);
}

SearchStatus CCommPort::DeviceSearch(std::vector<FoundDevice>& list, const SearchTarget& target) {
  // Copied before list.clear() below destroys the element that holds it.
  const std::string localIp = list.empty() || list.front().strIp.empty() ? std::string("0.0.0.0")
                                                                         : list.front().strIp;
  list.clear();

  UdpSocket socket;
  if (!socket.isValid() || !socket.enableBroadcast()) return SearchStatus::kSocketFailed;
  sockaddr_in local{};
  // Binding comes before sending, so that quick answers already find the local port open.
  if (!UdpSocket::makeAddress(localIp, target.localPort, local) || !socket.bind(local))
    return SearchStatus::kBindFailed;
  sockaddr_in to{};
  if (!UdpSocket::makeAddress(target.broadcast, target.port, to) ||
      !socket.sendTo(kSearchRequest.data(), kSearchRequest.size(), to))
    return SearchStatus::kSendFailed;

  // The size is tested first, so a full list ends the search without waiting through another
  // window.
  while (list.size() < target.maxDevices && listenWindow(socket, target.windowPolls, list)) {
  }
  return SearchStatus::kCompleted;
}

}  // namespace qm
