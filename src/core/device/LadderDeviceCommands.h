#ifndef QM_CORE_DEVICE_LADDERDEVICECOMMANDS_H
#define QM_CORE_DEVICE_LADDERDEVICECOMMANDS_H

#include <core/device/LadderFrameLink.h>

#include <functional>
#include <string_view>

namespace qm {

class CDeviceProtocol;
class CProgramBase;
class DeviceCommandHost;
class TimerHost;

/// Where the two program frames' device commands differ, as data.
struct DeviceCommandRules {
  int forceIndex = 50;          ///< command index of "CW"
  bool errorCheck = true;       ///< the frame offers "ER"
  bool sdDoneMessage = true;    ///< the end of an SD operation is announced
  int sdTextBase = 62508;       ///< an SD status's text: base + status ...
  int sdTextFirst = 101;        ///< ... for the statuses first..last
  int sdTextLast = 118;
  bool sdOtherWithCode = false; ///< another status: the failure text names it
  int sdPollTimer = 102;
  int sdPollMs = 500;

  /// The ladder frame's: force 50, "ER", a message at the SD end.
  static DeviceCommandRules Ladder() noexcept { return {}; }
  /// The FBD frame's: force 198, no "ER", a silent SD end, the card's file
  /// system texts (62607 + code) for codes 1 to 19.
  static DeviceCommandRules Fbd() noexcept { return {198, false, false, 62607, 1, 19, true, 102, 500}; }
};

/**
 * @brief A program frame's single-purpose device commands: forcing an
 *        operand, the SD-card operations with their status poll, the error
 *        state, the firmware update mode, the system settings and the
 *        password dialogs; the ladder and the FBD frame differ only by their
 *        rules.
 *
 * Each fetches the current program, sends through the frame's protocol
 * object and shows its result as the commands do; only the force returns
 * one, for the tool that sent it to report.
 * Without a link the SD, error, update-mode and system-settings commands do
 * nothing.
 */
class LadderDeviceCommands final {
public:
  using ProgramSource = std::function<CProgramBase*()>;

  LadderDeviceCommands(ProgramSource source, CDeviceProtocol& protocol, TimerHost& timers, DeviceCommandHost& host,
                       DeviceCommandRules rules = DeviceCommandRules::Ladder());
  LadderDeviceCommands(const LadderDeviceCommands&) = delete;
  LadderDeviceCommands& operator=(const LadderDeviceCommands&) = delete;

  /// "CW": forces an operand (its first three characters) on or off; false
  /// when there was nothing to send or the relay did not acknowledge it.
  bool WriteCoil(std::string_view operand, bool on);
  void OnWriteToSD();
  void OnReadFromSD();
  void OnFormatSD();
  void OnModuleReadSD();
  /// "BWR": the relay clock image (g_ModuleClock) to the linked relay; false
  /// without a link or an acknowledgement.
  bool WriteRelayClock();
  /// A report of success through the frame's notice box.
  void ShowNotice(const std::string& text);
  /// "BRR": the linked relay's clock into g_ModuleClock; false without a link
  /// or an answer (the image stays as it was).
  bool ReadRelayClock();
  /// "CL": clears the linked relay's program; the reply is not looked at.
  void SendClearProgram();
  /// "SD" + a command character (the output record: 'O').
  void SendSDCommand(char command);
  /// The SD poll timer: the SD operation's status.
  void OnSdPollTick();
  void OnCheckError();
  void OnApiEnter();
  void OnApiCancel();
  /// "IR", "SR", "SRM" into the program's station and system settings.
  void ReadModuleSystem();
  /// The contact layout a linked relay reported (fiveContact: 5 contacts),
  /// for every way its settings are read. A ladder program of the other
  /// layout converts to it as one undo step; one that does not fit keeps
  /// its layout and the user is told. An FBD program keeps it as a setting.
  void TakeContactLayout(CProgramBase& program, bool fiveContact);
  void OnPasswordSet();
  void OnWebPassword();

private:
  /// Starts an SD operation (code 1..5) with its frame; the password first
  /// where the operation asks for it.
  void StartSd(int code, int index, const LadderFrameLink::Builder& build, bool password);
  void SendUpdateMode(bool enter);
  /// The text shown for an SD status other than "running".
  std::string SdStatusText(int status) const;

  ProgramSource m_source;
  CDeviceProtocol& m_protocol;
  TimerHost& m_timers;
  DeviceCommandHost& m_host;
  DeviceCommandRules m_rules;
  LadderFrameLink m_link;
};

}  // namespace qm

#endif
