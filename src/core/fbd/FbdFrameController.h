#ifndef QM_CORE_FBD_FBDFRAMECONTROLLER_H
#define QM_CORE_FBD_FBDFRAMECONTROLLER_H

#include "FbdFrameControllerHost.h"
#include "FbdFrameHooks.h"

#include <core/device/AutoRelink.h>
#include <core/device/CDeviceProtocol.h>
#include <core/device/LadderDeviceCommands.h>
#include <core/device/LadderFrameLink.h>

#include <functional>
#include <string>

namespace qm {

class CFBDProgram;
class TimerHost;

/**
 * @brief The FBD frame without its window: its timers, the keep-alive with
 *        the lost-link question and the automatic re-link, Link, Run, Stop,
 *        Force and the relay's settings commands.
 *
 * It keeps no program data: every command and tick fetches the current FBD
 * program from its source, and the link state lives in the program's flags.
 * The frame is a protocol object of its own (Protocol()). Timers come from a
 * timer host, which calls OnTimer; windows are reached through the host; the
 * simulator, the transfers, the monitor and the device panel through hooks.
 * Everything runs on the user interface thread.
 */
class FbdFrameController final {
public:
  using ProgramSource = std::function<CFBDProgram*()>;

  FbdFrameController(ProgramSource source, TimerHost& timers, FbdFrameControllerHost& host);
  FbdFrameController(const FbdFrameController&) = delete;
  FbdFrameController& operator=(const FbdFrameController&) = delete;
  ~FbdFrameController();

  // Getters
  CDeviceProtocol& Protocol() noexcept { return m_protocol; }
  bool IsAutoRelink() const noexcept { return m_bAutoRelink; }
  /// The password, SD-card, update-mode and system-settings commands.
  LadderDeviceCommands& DeviceCommands() noexcept { return m_device; }
  FbdFrameHooks& Hooks() noexcept { return m_hooks; }

  // Settings
  /// Where the re-link's LAN search sends.
  void SetRelinkTarget(SearchTarget target) { m_relink.SetTarget(std::move(target)); }

  // Timers
  /// Every timer of the frame; ids not in the frame's table do nothing.
  void OnTimer(int id);

  // Commands
  /// A transfer ended with the program unlinked (its relay fell silent): the
  /// relink question follows, as after a link lost to the keep-alive.
  void OnTransferLostLink();
  /// Link: the port dialog, the relay's generation, model and version; or,
  /// with the program's re-link flag set, the link over the open port.
  void ConnectModule();
  /// Stop: ends the simulator or the monitor, then "ST" to a linked relay.
  void StopModule();
  /// Run: the simulator when nothing is linked, else the monitor.
  void StartRunOrMonitor();
  /// "CW" (index 198) with the name's first three characters; false when the
  /// relay did not take it. The keep-alive goes on while the program is linked.
  bool ForceOperand(const std::string& name, bool on);
  /// The main frame's report of a lost link: an untold loss asks about
  /// relinking, and the panes show the link state.
  void OnLinkStateNotice();
  /// A program is shown in the window: the keep-alive follows its link (a
  /// station linked before, shown again, gets its keep-alive back).
  void FollowProgramShown();
  /// The station shown leaves the window: a search for its lost relay ends
  /// with it, so that it never links the station shown next.
  void EndRelinkSearch();
  /// Panes 0, 1, 2, 3 and 5 from the current program.
  void RefreshStatusBar();

private:
  // Methods: ticks
  CFBDProgram* Fetch();
  void KeepAliveTick();
  void RelinkTick(CFBDProgram& program);
  /// Clock and "MR" of a linked program; false when the link went away.
  bool StatusExchange(CFBDProgram& program);
  void LostLink(CFBDProgram& program);
  void StartKeepAlive();
  void RunAfterReadTick();
  void MonitorStartTick();
  void HmiPageTick();

  // Methods: link
  void ShortLink(CFBDProgram& program);
  void DialogLink(CFBDProgram& program, bool wasOnline);
  /// "MR" and its checks; false when the link ends here.
  bool CheckGeneration(CFBDProgram& program, int code);
  /// The firmware's "SRV" where the relay has one; false when it failed.
  bool ReadThreeDigitVersion(CFBDProgram& program, bool andText);
  void ShowModel(const CFBDProgram& program);
  bool Send(CFBDProgram& program, int index, const LadderFrameLink::Builder& build);

  // Data
  ProgramSource m_source;
  TimerHost& m_timers;
  FbdFrameControllerHost& m_host;
  CDeviceProtocol m_protocol;
  CFBDProgram* m_pProgram = nullptr;
  LadderFrameLink m_link;
  LadderDeviceCommands m_device;
  FbdFrameHooks m_hooks;
  AutoRelink m_relink;
  bool m_bAutoRelink = false;
};

}  // namespace qm

#endif
