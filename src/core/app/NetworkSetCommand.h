#ifndef QM_CORE_APP_NETWORKSETCOMMAND_H
#define QM_CORE_APP_NETWORKSETCOMMAND_H

#include <core/device/SettingsExchange.h>
#include <core/model/CNetIoEntry.h>
#include <core/model/ModbusServerEntry.h>
#include <core/model/SmtpAccount.h>
#include <core/model/SmtpServerSettings.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace qm {

class CProgramBase;

/// Which parts of the network dialog a relay offers.
struct NetworkSwitches {
  bool bWrite = false;  ///< the "Write" box: settings can go to the linked relay
  bool bRole = false;   ///< the master/slave group
};

/// The network settings of a program as the network dialog edits them.
struct NetworkSettingsForm {
  int nModbusTcpMode = 0;
  SmtpAccount smtpUser;
  SmtpServerSettings smtpServer;
  int bEmailEnabled = 0;
  int nNetRole = 0;  ///< 0 slave, 1 master
  int nSwhValue = 0;
  std::array<CNetIoEntry, 63> netIoNI;
  std::array<CNetIoEntry, 63> netIoNQ;
  std::array<CNetIoEntry, 31> netIoAI;
  std::array<CNetIoEntry, 15> netIoAQ;
  std::array<ModbusServerEntry, 8> modbusServers;
  std::array<ModbusServerEntry, 8> modbusServers2;
  /// IP address, subnet mask, gateway, master IP as dotted text.
  std::array<std::string, 4> addresses;
  bool bWrite = false;  ///< the dialog's "Write" box after OK

  static NetworkSettingsForm FromProgram(const CProgramBase& program);
  /// Copies the form back; true when the four addresses changed (an address
  /// text that is no IPv4 address keeps the stored value).
  bool ToProgram(CProgramBase& program) const;
};

/// The relay exchanges of the network command.
class NetworkLink {
public:
  virtual ~NetworkLink() = default;
  virtual bool ReadAddresses() = 0;   ///< "SRI"
  virtual bool ReadRole() = 0;        ///< "SRS"
  virtual bool Stop() = 0;            ///< "ST"
  virtual bool WriteRole() = 0;       ///< "SWS"
  virtual bool WriteAddresses() = 0;  ///< "SWI"
  virtual bool Run() = 0;             ///< "RU"
};

/// NetworkLink through the program's own station, or the station a caller's
/// exchange addresses.
class ProtocolNetworkLink final : public NetworkLink {
public:
  explicit ProtocolNetworkLink(CProgramBase& program) : m_program(program) {}
  ProtocolNetworkLink(CProgramBase& program, int station) : m_program(program), m_station(station) {}
  bool ReadAddresses() override;
  bool ReadRole() override;
  bool Stop() override;
  bool WriteRole() override;
  bool WriteAddresses() override;
  bool Run() override;

private:
  /// The station of every exchange; none: the program's at the time.
  int Station() const noexcept;

  CProgramBase& m_program;
  std::optional<int> m_station;
};

/// The windows of the network command.
class NetworkSetHost {
public:
  virtual ~NetworkSetHost() = default;
  /// Runs the network dialog on the form; false for Cancel.
  virtual bool Edit(NetworkSettingsForm& form, const NetworkSwitches& switches) = 0;
  virtual bool AskYesNo(const std::string& text) = 0;
  virtual void ShowMessage(const std::string& text) = 0;
  /// "Write OK!": a notice, not an error.
  virtual void ShowNotice(const std::string& text) = 0;
};

/**
 * @brief The main frame's Network Set command: reads the relay's addresses
 *        and role, runs the network dialog, stores the settings in the program
 *        and, when asked, writes them to the linked relay, stopping a running
 *        relay first and offering to start it again.
 *
 * "Write OK!" is shown only after every frame succeeded; a failed frame ends
 * the write with a message naming it. A relay that answers a frame with an
 * error stays linked; a link lost meanwhile is named on OK.
 */
class NetworkSetCommand final {
public:
  static constexpr int kRunningQuestionText = 62633;
  static constexpr int kRunAgainText = 61707;
  /// A failed "RU" after the write: the relay stays stopped.
  static constexpr int kRunFailedText = 64640;
  /// OK on a program whose link went: stored, not written.
  static constexpr int kOfflineText = 65490;

  NetworkSetCommand() = delete;

  static NetworkSwitches Switches(const CProgramBase& program, const std::string& edition);
  /// The report of the write (empty step and OK when nothing was written).
  static WriteReport Run(CProgramBase& program, NetworkLink& link, NetworkSetHost& host,
                         const std::string& edition);
};

}  // namespace qm

#endif
