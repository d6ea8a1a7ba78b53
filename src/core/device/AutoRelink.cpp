#include <core/device/AutoRelink.h>

#include <core/device/CCommPort.h>
#include <core/model/CProgramBase.h>

#include <arpa/inet.h>

namespace qm {

namespace {

constexpr int kRelinkBaud = 19200;
constexpr unsigned kRelinkQueue = 2048;
constexpr int kNoHandshaking = 2;

}  // namespace

AutoRelink::~AutoRelink() = default;

void AutoRelink::Remember(CProgramBase& program, const PortChoice& choice, const CCommPort& port) {
  const bool tcp = choice.tcp;
  program.m_linkedRelay = LostRelay{tcp,
                                    choice.device,
                                    choice.mac,
                                    tcp ? PeerIp(port) : "",
                                    tcp ? port.tcpPort() : std::uint16_t{0},
                                    choice.search};
}

std::string AutoRelink::PeerIp(const CCommPort& port) {
  char text[INET_ADDRSTRLEN] = {};
  const in_addr address = port.peerAddress().sin_addr;
  return inet_ntop(AF_INET, &address, text, sizeof text) != nullptr ? std::string(text) : std::string();
}

void AutoRelink::Cancel() { m_pSearch.reset(); }

AutoRelink::Step AutoRelink::Tick(const CProgramBase& program) {
  // Back to the relay that was lost, over the transport it was linked by,
  // on the program's own port: another station's link stays where it is.
  const LostRelay& linked = program.m_linkedRelay;
  theCommPort = program.m_port;
  if (linked.tcp) {
    const std::optional<SearchTarget>& target = linked.search ? linked.search : m_target;
    if (!target) return Step::kWaiting;
    if (!m_pSearch) {
      m_pSearch = std::make_unique<RelinkSearch>(*target, theCommPort.m_strLocalIp);
      if (!m_pSearch->Start()) m_pSearch.reset();
      return Step::kWaiting;
    }
    if (!m_pSearch->HasEnded()) return Step::kWaiting;
    const std::vector<FoundDevice> found = m_pSearch->Found();
    m_pSearch.reset();
    const FoundDevice* lost = RelinkSearch::FindLost(found, linked);
    if (lost == nullptr) return Step::kWaiting;  // the next tick searches again
    // The search answer came from the relay's search port; the link goes to its service port.
    theCommPort.setPeerAddress(lost->addr);
    theCommPort.setTcpPort(linked.tcpPort);
    if (theCommPort.Open(CSerial::kTcpIpDevice, kRelinkBaud, kRelinkQueue, kRelinkQueue) != CSerial::kOk)
      return Step::kWaiting;
  } else if (linked.device.empty() ||
             theCommPort.Open(linked.device, kRelinkBaud, kRelinkQueue, kRelinkQueue) != CSerial::kOk) {
    return Step::kWaiting;
  }
  theCommPort.Setup(kRelinkBaud, 8, 0, 0);
  theCommPort.SetupHandshaking(kNoHandshaking);
  return Step::kReopened;
}

}  // namespace qm
