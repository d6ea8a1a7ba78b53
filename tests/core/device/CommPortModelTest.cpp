/*
 * Takes the connection dialog's model from the port list through search to an open link, with
 * local peers only: a simulated relay on a pseudo-terminal or loopback TCP, and a UDP responder
 * for searches. The settings file in a temporary program folder steers the search address and the
 * ports, so tests write it before they fill the list, search or connect. A successful Connect
 * opens the shared theCommPort and saves the choice, which the tests then read back from the file.
 */
#include "RelayFixture.h"

#include <core/device/CommPortModel.h>
#include <core/device/DeviceCommandIndex.h>
#include <core/device/SettingsExchange.h>
#include <support/TempDir.h>
#include <support/UdpResponder.h>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <unistd.h>

namespace qm::tests {
namespace {

// The same address as kMacText. Settings and typed input below also use upper case, while the
// model shows lower case.
constexpr UdpResponder::Mac kMac = {0x00, 0x20, 0x4a, 0x14, 0x01, 0x18};
constexpr const char* kMacText = "00-20-4a-14-01-18";

/// A relay on the loopback address that answers searches and IP assignments.
DatagramHandler RelayAnswers(bool answerSearch = true) {
  return [answerSearch](std::string_view request) -> TimedReplies {
    // The fourth byte tells the request: 0xF6 is a search, answered with 0xF7, and 0xF8 an IP
    // assignment, answered with 0xF9. The size is tested first so the index is valid, and the cast
    // is needed because a signed char would never equal 0xF6.
    if (request.size() >= 4 && static_cast<std::uint8_t>(request[3]) == 0xF6 && answerSearch)
      return {{UdpResponder::answer(0xF7, kMac)}};
    if (request.size() >= 14 && static_cast<std::uint8_t>(request[3]) == 0xF8)
      return {{UdpResponder::answer(0xF9, kMac)}};
    return {};
  };
}

/// The device path of a serial port opened onto a pseudo-terminal.
std::string DevicePath(const CSerial& port) {
  std::array<char, 256> path{};
  const std::string link = "/proc/self/fd/" + std::to_string(port.nativeHandle());
  // readlink adds no terminator, so the path is built from the returned length. A failure gives an
  // empty string, which the caller checks.
  const ssize_t n = readlink(link.c_str(), path.data(), path.size() - 1);
  return n > 0 ? std::string(path.data(), static_cast<std::size_t>(n)) : std::string();
}

/// The program folder with a settings file that sends searches to a loopback
/// responder; theCommPort closed on both ends.
class CommPortModelTest : public ::testing::Test {
protected:
  CommPortModelTest() : m_savedAppDir(g_strAppDir) { g_strAppDir = appDir.path(); }
  ~CommPortModelTest() override {
    // theCommPort is shared by the whole process; left open, it would carry this test's link into
    // the next one.
    theCommPort.Close();
    g_pLinkProgram = nullptr;
    g_strAppDir = m_savedAppDir;
  }
  void WriteSettings(std::uint16_t searchPort, std::uint16_t tcpPort = 502, const std::string& extra = {}) {
    // Local port 0 lets the system choose a free one. The extra text lands after [Link], so it
    // must begin with its own section header or its keys would join that section.
    appDir.write(CommSettingsFile::kFileName,
                 "[Search]\nAddress=127.0.0.1\nPort=" + std::to_string(searchPort) +
                     "\nLocalPort=0\nWindowPolls=5\n[Link]\nTcpPort=" + std::to_string(tcpPort) + "\n" + extra);
  }
  /// Asks the linked relay for its status through a program that took theCommPort.
  static bool Query(CLADProgram& program) {
    // Connect must have succeeded before this, or the program takes a closed port.
    program.m_port = theCommPort;
    SettingsExchange exchange(program);
    SettingsExchange::Frame frame{};
    exchange.Protocol().BuildMRFrame(frame.data());
    return exchange.Send("MR", frame, devcmd::kMR);
  }

  TempDir appDir;
  CommPortModel model;

private:
  std::string m_savedAppDir;
};

TEST_F(CommPortModelTest, testSerialPortsAreOrderedByTheirNumberWithoutRepeats) {
  // Numbers are compared as numbers: ttyS2 comes before ttyS10, which plain text order would
  // reverse. The second ttyS2 is dropped.
  EXPECT_EQ(CommPortModel::OrderSerialPorts({"/dev/ttyS10", "/dev/ttyS2", "/dev/ttyUSB0", "/dev/ttyS1", "/dev/ttyS2"}),
            (std::vector<std::string>{"/dev/ttyS1", "/dev/ttyS2", "/dev/ttyS10", "/dev/ttyUSB0"}));
  EXPECT_TRUE(CommPortModel::IsTcpEntry("TCPIP:127.0.0.5(lo)"));
  EXPECT_FALSE(CommPortModel::IsTcpEntry("/dev/ttyS1"));
  // The address is the text between the prefix and the bracket. A serial entry has none and gives
  // 0.0.0.0.
  EXPECT_EQ(CommPortModel::AdapterAddress("TCPIP:127.0.0.5(lo)"), "127.0.0.5");
  EXPECT_EQ(CommPortModel::AdapterAddress("/dev/ttyS1"), "0.0.0.0");
  for (const std::string& entry : CommPortModel::ListAdapters()) EXPECT_TRUE(CommPortModel::IsTcpEntry(entry)) << entry;
}

TEST_F(CommPortModelTest, testTheRememberedPortIsSelectedWhileItExists) {
  WriteSettings(9, 502, "[Port]\nEntry=/dev/ttyS2\n");
  // The ports are sorted first, so the remembered ttyS2 ends up at position 1 although it was
  // passed first. Adapters follow the serial ports.
  EXPECT_EQ(model.FillPortList({"/dev/ttyS2", "/dev/ttyS1"}, {"TCPIP:127.0.0.1(lo)"}), 1);
  EXPECT_EQ(model.Ports().back(), "TCPIP:127.0.0.1(lo)");
  // A position beyond the new list must not survive: the remembered port is gone, so the call
  // returns -1 and the selection drops to 0.
  model.m_nPortIndex = 7;
  EXPECT_EQ(model.FillPortList({"/dev/ttyS1"}, {}), -1);
  EXPECT_EQ(model.m_nPortIndex, 0);
}

TEST_F(CommPortModelTest, testStationIdsFallBackAsTyped) {
  EXPECT_EQ(model.SetFirstId(12), 12);
  // Too large a first ID keeps the 12 already there and a negative one gives 0, whereas the last
  // ID falls back to 99 in both cases.
  EXPECT_EQ(model.SetFirstId(150), 12);
  EXPECT_EQ(model.SetFirstId(-1), 0);
  EXPECT_EQ(model.SetLastId(150), 99);
  EXPECT_EQ(model.SetLastId(40), 40);
  EXPECT_EQ(model.SetLastId(-1), 99);
}

TEST_F(CommPortModelTest, testConnectOverAPseudoTerminalLinksAndRemembersThePort) {
  SimulatedRelay relay(PeerKind::kPty);
  // Opened only to learn the pseudo-terminal's path, then closed so that Connect can open the port
  // itself.
  CSerial probe;
  ASSERT_EQ(relay.Open(probe), CSerial::kOk);
  const std::string device = DevicePath(probe);
  probe.Close();
  ASSERT_FALSE(device.empty());
  WriteSettings(9);
  model.FillPortList({device}, {});
  // A serial port needs no found relay, so the device position is -1 and no last device is saved.
  ASSERT_EQ(model.Connect(0, -1), CommPortModel::ConnectResult::kConnected);
  EXPECT_EQ(model.m_bConnected, 1);
  EXPECT_EQ(model.m_nPortKind, 0);
  CLADProgram program(kShippedCatalogue);
  EXPECT_TRUE(Query(program));
  EXPECT_EQ(relay.CountOf("MR"), 1);
  const CommSettings saved = CommSettingsFile::Load();
  EXPECT_EQ(saved.strPortEntry, device);
  EXPECT_TRUE(saved.strLastDevice.empty());
  model.m_bProgramLinked = 1;
  EXPECT_TRUE(model.Disconnect());
  EXPECT_FALSE(theCommPort.IsOpen());
  EXPECT_EQ(model.m_bProgramLinked, 0);
  // A port that another program holds is busy.
  CSerial holder;
  ASSERT_EQ(holder.Open(device), CSerial::kOk);
  EXPECT_EQ(model.Connect(0, -1), CommPortModel::ConnectResult::kPortBusy);
  EXPECT_EQ(model.m_bConnected, 0);
}

TEST_F(CommPortModelTest, testSearchThenConnectOverLoopbackTcp) {
  SimulatedRelay relay(PeerKind::kTcp);
  CSerial probe;
  ASSERT_EQ(relay.Open(probe), CSerial::kOk);
  // The relay's TCP port is known only at run time; it goes into the settings as TcpPort for
  // Connect to use.
  const std::uint16_t relayPort = probe.tcpPort();
  probe.Close();
  UdpResponder responder(RelayAnswers());
  // Mac1 is in upper case and the answer is shown in lower case, yet the label "pump" must still
  // be found for it.
  WriteSettings(responder.port(), relayPort,
                std::string("[Relays]\nCount=2\nMac1=00-20-4A-14-01-18\nName1=pump\nMac2=aa-aa-aa-aa-aa-aa\nName2=fan\n"));
  model.FillPortList({}, {"TCPIP:127.0.0.1(lo)"});
  // Over TCP the second argument picks a relay from the last search, so position 0 means nothing
  // until one has answered.
  ASSERT_EQ(model.Connect(0, 0), CommPortModel::ConnectResult::kNoUnit);  // nothing found yet
  ASSERT_EQ(model.SearchDevices(0), 1);
  EXPECT_EQ(model.DeviceText(0), kMacText);
  EXPECT_EQ(model.DeviceTip(0), "127.0.0.1(pump)");
  ASSERT_EQ(model.Connect(0, 0), CommPortModel::ConnectResult::kConnected);
  EXPECT_EQ(model.m_nPortKind, 1);
  EXPECT_TRUE(theCommPort.IsTcp());
  EXPECT_EQ(theCommPort.m_strLocalIp, "127.0.0.1");
  CLADProgram program(kShippedCatalogue);
  EXPECT_TRUE(Query(program));
  const CommSettings saved = CommSettingsFile::Load();
  EXPECT_EQ(saved.strPortEntry, "TCPIP:127.0.0.1(lo)");
  EXPECT_EQ(saved.strLastDevice, kMacText);
  // The found relay first with its label, then the one that did not answer keeps its label.
  ASSERT_EQ(saved.relays.size(), 2u);
  EXPECT_EQ(saved.relays[0], (RelayLabel{kMacText, "pump"}));
  EXPECT_EQ(saved.relays[1], (RelayLabel{"aa-aa-aa-aa-aa-aa", "fan"}));
}

TEST_F(CommPortModelTest, testASilentNetworkIsSearchedTwiceAndAFailedOpenIsReported) {
  UdpResponder responder(RelayAnswers(false));
  WriteSettings(responder.port());
  model.FillPortList({"/dev/qm-no-such-port"}, {"TCPIP:127.0.0.1(lo)"});
  // Position 1 is the adapter, as the serial port comes first. Two requests at the responder prove
  // the second attempt before -1 is returned.
  EXPECT_EQ(model.SearchDevices(1), -1);
  EXPECT_EQ(responder.received().size(), 2u);
  EXPECT_EQ(model.Connect(1, 0), CommPortModel::ConnectResult::kNoUnit);
  // The serial entry fails at opening itself, a different result from the adapter's missing relay.
  EXPECT_EQ(model.Connect(0, -1), CommPortModel::ConnectResult::kOpenFailed);
  EXPECT_EQ(model.m_bConnected, 0);
}

TEST_F(CommPortModelTest, testAssignIpSendsTheAddressAndFindsTheRelayAgain) {
  UdpResponder responder(RelayAnswers());
  WriteSettings(responder.port());
  model.FillPortList({}, {"TCPIP:127.0.0.1(lo)"});
  EXPECT_EQ(model.AssignIp(0, "127.0.0.3", "00-20-4A-14-01-18", 0), 0);
  const std::vector<std::string> got = responder.received();
  ASSERT_GE(got.size(), 2u);
  // Three zero bytes, the request code, six bytes of MAC, then 7F 00 00 03 for 127.0.0.3. The
  // length 14 must be given, since the text starts with a zero byte and would otherwise end up
  // empty.
  EXPECT_EQ(got[0], std::string("\x00\x00\x00\xF8\x00\x20\x4A\x14\x01\x18\x7F\x00\x00\x03", 14));
  EXPECT_EQ(model.AssignIp(0, "127.0.0.3", "not-a-mac", 0), -2);
}

}  // namespace
}  // namespace qm::tests
