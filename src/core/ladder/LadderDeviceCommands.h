#ifndef QM_CORE_LADDER_LADDERDEVICECOMMANDS_H
#define QM_CORE_LADDER_LADDERDEVICECOMMANDS_H

#include "LadderFrameLink.h"
#include "LadderProgramSource.h"

#include <string_view>

namespace qm {

class CDeviceProtocol;
class CLADProgram;
class LadderFrameHost;
class TimerHost;

/**
 * @brief The ladder frame's single-purpose device commands: forcing an
 *        operand, the SD-card operations with their status poll (timer 102),
 *        the error state, the firmware update mode, the system settings and
 *        the password dialogs.
 *
 * Each fetches the current program, sends through the frame's protocol
 * object and shows its result as the commands do; only the force returns
 * one, for the tool that sent it to report.
 * Without a link the SD, error, update-mode and system-settings commands do
 * nothing.
 */
class LadderDeviceCommands final {
public:
  LadderDeviceCommands(LadderProgramSource source, CDeviceProtocol& protocol, TimerHost& timers,
                       LadderFrameHost& host);
  LadderDeviceCommands(const LadderDeviceCommands&) = delete;
  LadderDeviceCommands& operator=(const LadderDeviceCommands&) = delete;

  /// "CW": forces an operand (its first three characters) on or off; false
  /// when there was nothing to send or the relay did not acknowledge it.
  bool WriteCoil(std::string_view operand, bool on);
  void OnWriteToSD();
  void OnReadFromSD();
  void OnFormatSD();
  void OnModuleReadSD();
  /// "SD" + a command character (the output record: 'O').
  void SendSDCommand(char command);
  /// Timer 102: the SD operation's status.
  void OnSdPollTick();
  void OnCheckError();
  void OnApiEnter();
  void OnApiCancel();
  /// "IR", "SR", "SRM" into the program's station and system settings.
  void ReadModuleSystem();
  void OnPasswordSet();
  void OnWebPassword();

private:
  /// Starts an SD operation (code 1..5) with its frame; the password first
  /// where the operation asks for it.
  void StartSd(int code, int index, const LadderFrameLink::Builder& build, bool password);
  void SendUpdateMode(bool enter);

  LadderProgramSource m_source;
  CDeviceProtocol& m_protocol;
  TimerHost& m_timers;
  LadderFrameHost& m_host;
  LadderFrameLink m_link;
};

}  // namespace qm

#endif
