#ifndef QM_TESTS_CORE_DEVICE_RELAYFIXTURE_H
#define QM_TESTS_CORE_DEVICE_RELAYFIXTURE_H

#include <core/device/CDeviceProtocol.h>
#include <support/ReplyWaits.h>
#include <support/TestPaths.h>
#include <core/device/CommandTable.h>
#include <core/model/CLADProgram.h>
#include <core/platform/AppGlobals.h>
#include <support/RecordingUiHost.h>
#include <support/SimulatedRelay.h>

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace qm::tests {

/// The model catalogue shipped with the sources.
inline const std::string kShippedCatalogue = ::qm::tests::ShippedCatalogueDir();

/**
 * @brief A ladder program linked to the simulated relay (over a pseudo-terminal
 *        or loopback TCP) at a station, with the relay's settings commands
 *        answered and every frame recorded whole.
 */
class RelayFixture {
  // First, so that they outlive the relay whose thread records into them.
  mutable std::mutex m_mutex;
  std::vector<std::string> m_frames;

public:
  explicit RelayFixture(PeerKind kind, int station = 7) : relay(kind), program(kShippedCatalogue) {
    g_pFontFile = nullptr;
    relay.Update([station](RelayState& s) { s.station = station; });
    program.m_nStationNo = station;
    program.m_nLinkStation = station;  // as a link leaves it
    program.m_port.setReplyTimeout(kAnsweredReplyTimeoutMs);
    EXPECT_EQ(relay.Open(program.m_port), CSerial::kOk);
    program.m_bLinked = 1;
    // Settings commands: the letters, then '0' up to the reply length.
    for (const auto& [prefix, index] : std::vector<std::pair<std::string, int>>{
             {"SW", 60}, {"SWM", 92}, {"SWU", 143}, {"XW", 69}, {"SWR", 306}, {"SRN", 95}, {"SRR", 307},
             {"SWI", 308}, {"SRI", 309}, {"SWS", 315}, {"SRS", 316}, {"PA", 7}, {"ST", 5}, {"RU", 6}, {"IW", 1}}) {
      Answer(prefix, index);
    }
  }
  virtual ~RelayFixture() { g_pLinkProgram = nullptr; }

  /// Answers a command with a body (padded with '0' to the reply length); the
  /// whole request is recorded. An "IW" still moves the relay's station.
  void Answer(const std::string& prefix, int index, std::string body = {}) {
    if (body.empty()) body = prefix;
    const std::size_t width = static_cast<std::size_t>(replyLength(index) - 8);
    relay.SetCommand(prefix, [this, prefix, body, width](const RelayRequest& r, RelayState& s) {
      Record(r.frame);
      if (prefix == "IW") s.station = std::stoi(r.command.substr(2, 2));
      if (prefix == "ST") s.running = false;
      if (prefix == "RU") s.running = true;
      return RelayAnswer::Data(SimulatedRelay::Fit(body, width));
    });
  }
  void Record(const std::string& frame) {
    std::lock_guard lock(m_mutex);
    m_frames.push_back(frame);
  }
  /// Whole frames whose command (from byte 5) starts with the prefix.
  std::vector<std::string> Frames(std::string_view prefix) const {
    std::lock_guard lock(m_mutex);
    std::vector<std::string> out;
    for (const std::string& f : m_frames) {
      if (f.size() > 5 && std::string_view(f).substr(5).starts_with(prefix)) out.push_back(f);
    }
    return out;
  }
  /// Letters and data of a frame (bytes 5 .. n-4).
  static std::string Body(const std::string& frame) { return frame.substr(5, frame.size() - 8); }
  /// Station digits of a frame.
  static std::string Station(const std::string& frame) { return frame.substr(2, 2); }

  RecordingUiHost host;
  SimulatedRelay relay;
  CLADProgram program;
};

inline const char* KindName(const ::testing::TestParamInfo<PeerKind>& info) {
  return info.param == PeerKind::kPty ? "Pty" : "Tcp";
}

}  // namespace qm::tests

#endif
