#include <core/device/AutoRelink.h>

#include <core/device/CCommPort.h>

#include <arpa/inet.h>

namespace qm {

namespace {

constexpr int kRelinkBaud = 19200;
constexpr unsigned kRelinkQueue = 2048;
constexpr int kNoHandshaking = 2;

}  // namespace

AutoRelink::~AutoRelink() = default;

void AutoRelink::Remember(const PortChoice& choice, const CCommPort& port) {
  const bool tcp = choice.tcp;
  m_linked = LostRelay{tcp, choice.device, choice.mac, tcp ? PeerIp(port) : "", tcp ? port.tcpPort() : std::uint16_t{0}};
  if (choice.search) m_target = *choice.search;
}

std::string AutoRelink::PeerIp(const CCommPort& port) {
  char text[INET_ADDRSTRLEN] = {};
  const in_addr address = port.peerAddress().sin_addr;
  return inet_ntop(AF_INET, &address, text, sizeof text) != nullptr ? std::string(text) : std::string();
}

void AutoRelink::Cancel() { m_pSearch.reset(); }

AutoRelink::Step AutoRelink::Tick() {
  // Back to the relay that was lost, over the transport it was linked by.
  if (m_linked.tcp) {
    if (!m_target) return Step::kWaiting;
    if (!m_pSearch) {
      m_pSearch = std::make_unique<RelinkSearch>(*m_target, theCommPort.m_strLocalIp);
      if (!m_pSearch->Start()) m_pSearch.reset();
      return Step::kWaiting;
    }
    if (!m_pSearch->HasEnded()) return Step::kWaiting;
    const std::vector<FoundDevice> found = m_pSearch->Found();
    m_pSearch.reset();
    const FoundDevice* lost = RelinkSearch::FindLost(found, m_linked);
    if (lost == nullptr) return Step::kWaiting;  // the next tick searches again
    // The search answer came from the relay's search port; the link goes to its service port.
    theCommPort.setPeerAddress(lost->addr);
    theCommPort.setTcpPort(m_linked.tcpPort);
    if (theCommPort.Open(CSerial::kTcpIpDevice, kRelinkBaud, kRelinkQueue, kRelinkQueue) != CSerial::kOk)
      return Step::kWaiting;
  } else if (m_linked.device.empty() ||
             theCommPort.Open(m_linked.device, kRelinkBaud, kRelinkQueue, kRelinkQueue) != CSerial::kOk) {
    return Step::kWaiting;
  }
  theCommPort.Setup(kRelinkBaud, 8, 0, 0);
  theCommPort.SetupHandshaking(kNoHandshaking);
  return Step::kReopened;
}

}  // namespace qm
