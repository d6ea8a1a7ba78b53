#ifndef QM_CORE_FBD_FBDMONITORSWITCH_H
#define QM_CORE_FBD_FBDMONITORSWITCH_H

#include "FbdLiveValues.h"
#include "FbdSimHost.h"

#include <core/device/CDeviceProtocol.h>
#include <core/device/LadderFrameLink.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace qm {

class CFBDProgram;
class CItemBase;
class Clock;
class FbdFrameControllerHost;
class FbdMonitorCycle;
class ProtocolImageLink;
class SimToolWindows;
class TimerHost;
struct FbdFrameHooks;

/// The windows of the frame that follow the monitor: the input status and I/O
/// link tools, which show the relay's states, the analog value window and the
/// editing tools bar.
struct FbdMonitorWindows {
  SimToolWindows* tools = nullptr;
  std::function<void()> closeValueWindow;
  /// The tool windows show the program's states anew.
  std::function<void()> refreshTools;
  /// Shows the frame's editing tools bar.
  std::function<void()> showEditingTools;
};

/**
 * @brief The FBD frame's online monitor: the switch (relay checks, the offer
 *        to read the program first, RUN, the input tool; and back: tools
 *        closed, live values cleared, configured parameters restored, STOP),
 *        and the keep-alive's step that applies the newest cycle to the
 *        diagram, the link bits and the tools and starts the next cycle.
 *
 * The cycles run on the monitor worker (CMyThread through FbdMonitorCycle)
 * and publish snapshots; only this switch, on the user interface thread,
 * writes them into blocks, wires and operand arrays, where the wired
 * parameters are resolved with the simulator's value rules. Latest() is the
 * accessor the device panel and the HMI pages read the relay's values from.
 */
class FbdMonitorSwitch final : private FbdSimHost {
public:
  using ProgramSource = std::function<CFBDProgram*()>;

  FbdMonitorSwitch(ProgramSource source, const CDeviceProtocol& protocol, TimerHost& timers,
                   FbdFrameControllerHost& host, const Clock& clock);
  FbdMonitorSwitch(const FbdMonitorSwitch&) = delete;
  FbdMonitorSwitch& operator=(const FbdMonitorSwitch&) = delete;
  /// Waits for a running cycle; a program still monitored is left at rest.
  ~FbdMonitorSwitch() override;

  /// Puts the switch and the keep-alive step into the frame's hooks.
  void Attach(FbdFrameHooks& hooks);
  /// When the user reads the program before monitoring: `leave` lets the
  /// windows go and offers the unsaved work for saving, before the relay's
  /// settings reach the program (false: a save the user asked for did not
  /// happen, and monitoring does not start); `armUpload` then arms the
  /// upload for the relay's model code.
  void SetReadFirst(std::function<bool()> leave, std::function<void(int modelCode)> armUpload) {
    m_leaveForReadFirst = std::move(leave);
    m_readFirst = std::move(armUpload);
  }
  /// The next switch-on on this program does not offer to read it (after a
  /// Write). The program keeps the mark, so each station has its own and none
  /// outlives its program.
  static void SkipReadQuestion(CFBDProgram& program);
  /// The program is replaced or goes: its read offer is asked again.
  static void ForgetProgram(CFBDProgram& program);
  void SetWindows(FbdMonitorWindows windows) { m_windows = std::move(windows); }

  /// On when off, off when on; true when monitoring is on after switching
  /// on, or off after switching off.
  bool Toggle();
  /// Ends monitoring as Quit does: the relay is left running (no "ST").
  void Quit();
  /// The keep-alive tick of a monitored program: the relay stopped ends
  /// monitoring (without "ST"); else the newest snapshot is applied and the
  /// next cycle started.
  void OnKeepAlive(CFBDProgram& program);
  /// The relay's values of the newest cycle; none before the first or while off.
  std::shared_ptr<const FbdLiveValues> Latest() const;
  /// Writes a snapshot into the program's blocks, wires and operand arrays.
  void Apply(CFBDProgram& program, const FbdLiveValues& values);
  /// The running cycle; none while off.
  FbdMonitorCycle* Cycle() const noexcept { return m_pCycle.get(); }

  static constexpr int kMsgReadFirst = 61616;

private:
  // FbdSimHost: the monitor's simulator only resolves wired values; it never
  // scans, so it arms no timers, and the link tick renews the panel.
  void SetFrameTimer(int /*id*/, int /*periodMs*/) override {}
  void RefreshPanel() override {}

  bool SwitchOn(CFBDProgram& program);
  void SwitchOff(CFBDProgram& program, bool stopRelay = true);
  /// The program at rest: no cycle, live values cleared, configured values back.
  void EndRun(CFBDProgram& program);
  void ResolveParameters(CFBDProgram& program);
  void CopyLinkBits(CFBDProgram& program);
  void ReopenTools(const CFBDProgram& program);
  /// Keeps whether the input tool showed, then closes the monitor's windows.
  void CloseTools(CFBDProgram& program);
  void ResumeKeepAlive(const CFBDProgram& program);
  /// The frame's run-mode step, after the switch.
  void RunModeChanged(bool running);

  ProgramSource m_source;
  CDeviceProtocol m_protocol;
  TimerHost& m_timers;
  FbdFrameControllerHost& m_host;
  FbdFrameHooks* m_pHooks = nullptr;  ///< the frame's, from Attach
  const Clock& m_clock;
  LadderFrameLink m_link;
  std::function<bool()> m_leaveForReadFirst;
  std::function<void(int)> m_readFirst;
  /// The programs just written, compared by address only.
  /// The cycle's own protocol object: the window may force an operand meanwhile.
  std::unique_ptr<CDeviceProtocol> m_pCycleProtocol;
  std::unique_ptr<ProtocolImageLink> m_pCycleLink;
  std::unique_ptr<FbdMonitorCycle> m_pCycle;
  std::uint64_t m_nApplied = 0;
  FbdMonitorWindows m_windows;
};

}  // namespace qm

#endif
