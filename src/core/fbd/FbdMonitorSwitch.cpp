#include "FbdMonitorSwitch.h"

#include "FbdFrameControllerHost.h"
#include "FbdFrameHooks.h"
#include "FbdFrameTimers.h"
#include "FbdMonitorCycle.h"
#include "FbdRelayStatus.h"
#include "FbdSimulator.h"
#include "FbdSimulatorCommands.h"

#include <core/app/ShellCommandIds.h>
#include <core/device/CMyThread.h>
#include <core/device/DeviceCommandIndex.h>
#include <core/device/ImageLink.h>
#include <core/model/CAQ.h>
#include <core/model/CAS.h>
#include <core/model/CAinput.h>
#include <core/model/CAnalogCompare.h>
#include <core/model/CCV.h>
#include <core/model/CCounter.h>
#include <core/model/CDR.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CFilterBlock.h>
#include <core/model/CLink.h>
#include <core/model/CMD.h>
#include <core/model/CMX.h>
#include <core/model/CNAQ.h>
#include <core/model/CAR.h>
#include <core/model/CPID.h>
#include <core/model/CPWM.h>
#include <core/model/CTimer.h>
#include <core/model/Digits.h>
#include <core/platform/StringTable.h>
#include <core/platform/TimerHost.h>
#include <core/sim/RunStateText.h>
#include <core/sim/SimToolWindows.h>

#include <algorithm>

namespace qm {
namespace {

using MonitorSwitchFType = FbdLiveValues;

constexpr int kMonitorSwitchPaneRun = 1;
/// Device model codes of relays with the I/O link.
constexpr int kIoLinkCodeBit = 0x20;

/// The family whose state reply gives a block type its state; -1 for none.
int FamilyOfType(int type) noexcept {
  switch (type) {
  case 2: return MonitorSwitchFType::kI;
  case 5: return MonitorSwitchFType::kQ;
  case 6: return MonitorSwitchFType::kX;
  case 7: return MonitorSwitchFType::kY;
  case 8: return MonitorSwitchFType::kM;
  case 9: return MonitorSwitchFType::kN;
  case 10: return MonitorSwitchFType::kH;
  case 11: return MonitorSwitchFType::kP;
  case 12: return MonitorSwitchFType::kS;
  case 13: return MonitorSwitchFType::kL;
  case 32: return MonitorSwitchFType::kZ;
  case 60: return MonitorSwitchFType::kJ;
  case 61: return MonitorSwitchFType::kK;
  case 64: return MonitorSwitchFType::kLG;
  case 65: return MonitorSwitchFType::kMV;
  default: return -1;
  }
}

float Scaled(double raw, int timeBase) {
  return static_cast<float>(timeBase == 0 ? raw / 100.0 : timeBase == 1 ? raw / 10.0 : raw);
}

/// The channel digit at the end of an operand name (Ai03 -> 3).
int LastDigit(const std::string& name) { return name.empty() ? 0 : HexDigitOrZero(name.back()); }

template <std::size_t N>
void TakeEntry(const MonitorSwitchFType::Table<N>& table, int n, int& member) {
  if (table.valid && n >= 1 && n <= static_cast<int>(N)) member = table.values[static_cast<std::size_t>(n)];
}

/// The table a block's value comes from in a cycle: AT, AQ or network AQ.
template <std::size_t N>
void TakeLive(const MonitorSwitchFType::Table<N>& table, const CItemBase& b, CFBDProgram& program) {
  if (int* store = program.LiveValueOf(b)) TakeEntry(table, b.ChannelNumber(), *store);
}

/// The block's current values from a cycle; AT, AQ and NQ values go to the
/// program's store, where the diagram, the panel and wired inputs read them.
void ApplyValues(CItemBase& b, const MonitorSwitchFType& v, CFBDProgram& program) {
  const MonitorSwitchFType::Block* values = v.BlockValues(b.m_strName);
  switch (b.m_nType) {
  case 20:
    if (values != nullptr) {
      auto& t = static_cast<CTimer&>(b);
      t.m_fCurValue = Scaled(values->current, t.m_nTimeBase);
      if (t.m_nMode == 6) t.m_fCurValue2 = Scaled(values->current2, t.m_nTimeBase2);
    }
    break;
  case 21:
    if (values != nullptr) {
      auto& c = static_cast<CCounter&>(b);
      c.m_nCurValue = static_cast<int>(values->current);
      if (c.m_nMode == 7) c.m_fCurFixedTime = static_cast<float>(values->gate);
    }
    break;
  case 59: if (values != nullptr) static_cast<CFilterBlock&>(b).m_nCurValue = static_cast<int>(values->current); break;
  case 50: if (values != nullptr) static_cast<CAS&>(b).m_nCurValue = static_cast<int>(values->current); break;
  case 51: if (values != nullptr) static_cast<CMD&>(b).m_nCurValue = static_cast<int>(values->current); break;
  case 53: if (values != nullptr) static_cast<CMX&>(b).m_nCurValue = static_cast<int>(values->current); break;
  case 66: if (values != nullptr) static_cast<CCV&>(b).m_nCurValue = static_cast<int>(values->current); break;
  case 39: if (values != nullptr) static_cast<CDR&>(b).m_nCurrent = static_cast<int>(values->current); break;
  case 3:
    if (v.analogValid) static_cast<CAinput&>(b).m_fValue = v.AnalogInput(LastDigit(b.m_strName));
    break;
  case 37: TakeLive(v.at, b, program); break;
  case 38: TakeLive(v.aq, b, program); break;
  case 63: TakeLive(v.nq, b, program); break;
  case 54: TakeEntry(v.ar, static_cast<CAR&>(b).m_nNumber, static_cast<CAR&>(b).m_nCurValue); break;
  case 52: TakeEntry(v.pid, static_cast<CPID&>(b).m_nNumber, static_cast<CPID&>(b).m_nCurValue); break;
  // A network analog input keeps its own value: no query reads it.
  default: break;
  }
}

/// The live values a block shows while monitored, back to rest.
void ClearValues(CItemBase& b) {
  b.m_nState = 0;
  switch (b.m_nType) {
  case 20: static_cast<CTimer&>(b).m_fCurValue = 0, static_cast<CTimer&>(b).m_fCurValue2 = 0; break;
  case 21: static_cast<CCounter&>(b).m_nCurValue = 0; break;
  case 23: static_cast<CAnalogCompare&>(b).m_fCurAx = 0, static_cast<CAnalogCompare&>(b).m_fCurAy = 0; break;
  case 39: static_cast<CDR&>(b).m_nCurrent = 0; break;
  case 50: static_cast<CAS&>(b).m_nCurValue = 0; break;
  case 51: static_cast<CMD&>(b).m_nCurValue = 0; break;
  case 53: static_cast<CMX&>(b).m_nCurValue = 0; break;
  case 52: static_cast<CPID&>(b).m_nCurValue = 0; break;
  case 54: static_cast<CAR&>(b).m_nCurValue = 0; break;
  case 59: static_cast<CFilterBlock&>(b).m_nCurValue = 0; break;
  case 66: static_cast<CCV&>(b).m_nCurValue = 0; break;
  default: break;
  }
}

/// A comparator's Ax or Ay without a wire compares its constant, on the
/// relay as in the simulator: the diagram shows that constant, not the 0 of rest.
void TakeUnwiredCompareValues(const FbdSimulator& values, CAnalogCompare& c) {
  const bool band = c.m_nMode >= 0 && c.m_nMode <= 2;
  if ((band || c.m_nMode == 5) && !values.IsInputPinWired(c.m_strName, 2)) c.m_fCurAx = c.m_fPresetAx;
  if (band && !values.IsInputPinWired(c.m_strName, 3)) c.m_fCurAy = c.m_fPresetAy;
}

void ShowLive(CFBDProgram& program, bool monitored) {
  for (const auto& block : program.m_Blocks.m_aItems) {
    block->m_bSimulate = 0;
    block->m_bMonitor = monitored ? 1 : 0;
  }
  for (CWire& wire : program.m_Wires.m_aWires) {
    wire.m_bSimulate = 0;
    wire.m_bMonitor = monitored ? 1 : 0;
  }
}

}  // namespace

FbdMonitorSwitch::FbdMonitorSwitch(ProgramSource source, const CDeviceProtocol& protocol, TimerHost& timers,
                                   FbdFrameControllerHost& host, const Clock& clock)
    : m_source(std::move(source)), m_protocol(protocol), m_timers(timers), m_host(host), m_clock(clock),
      m_link(m_protocol, host) {}

FbdMonitorSwitch::~FbdMonitorSwitch() {
  CFBDProgram* p = m_source ? m_source() : nullptr;
  // A frame that goes while it monitors leaves the program at rest, its
  // configured values back; the windows are going, so they are not asked.
  if (p != nullptr && p->m_bMonitoring != 0) {
    EndRun(*p);
  } else if (p != nullptr) {
    CMyThread::StopCycles(*p);
  }
  FbdMonitorFrame* mine = m_pCycle.get();
  g_pMonitorFbdFrame.compare_exchange_strong(mine, nullptr);
}

void FbdMonitorSwitch::Attach(FbdFrameHooks& hooks) {
  m_pHooks = &hooks;
  hooks.toggleMonitor = [this] { return Toggle(); };
  hooks.monitorStep = [this](CFBDProgram& program) { OnKeepAlive(program); };
  hooks.programWritten = [](CFBDProgram& written) { SkipReadQuestion(written); };
}

std::shared_ptr<const FbdLiveValues> FbdMonitorSwitch::Latest() const {
  return m_pCycle ? m_pCycle->Latest() : nullptr;
}

bool FbdMonitorSwitch::Toggle() {
  CFBDProgram* p = m_source ? m_source() : nullptr;
  if (p == nullptr) return false;
  m_protocol.m_port = p->m_port;
  m_protocol.m_nStation = p->FrameStation();
  if (p->m_bMonitoring != 0) {
    SwitchOff(*p);
    return true;
  }
  return SwitchOn(*p);
}

void FbdMonitorSwitch::SkipReadQuestion(CFBDProgram& program) { program.m_bSkipReadQuestion = 1; }

void FbdMonitorSwitch::ForgetProgram(CFBDProgram& program) { program.m_bSkipReadQuestion = 0; }

void FbdMonitorSwitch::ResumeKeepAlive(const CFBDProgram& program) {
  if (program.m_bLinked != 0) {
    m_timers.StartTimer(FbdFrameTimer::kKeepAlive, FbdFrameTimer::PeriodOf(FbdFrameTimer::kKeepAlive));
  }
}

bool FbdMonitorSwitch::SwitchOn(CFBDProgram& p) {
  const std::optional<FbdRelayStatus> status = FbdRelayStatus::Query(m_link, p, m_host);
  if (!status) return false;
  m_timers.StopTimer(FbdFrameTimer::kKeepAlive);
  bool readFirst = false;
  const bool written = p.m_bSkipReadQuestion != 0;
  p.m_bSkipReadQuestion = 0;
  if (!written && m_host.AskYesNo(LoadString(kMsgReadFirst))) {
    // Every early end from here gives the keep-alive back.
    if (status->password && !m_link.OpenPassword(p, false, TypedPassword::kProgramsOwn)) {
      return ResumeKeepAlive(p), false;
    }
    readFirst = m_readFirst != nullptr;
    // What is saved is the user's program, before the relay's settings; a
    // save that did not happen keeps it, and the relay is not monitored.
    if (readFirst && m_leaveForReadFirst && !m_leaveForReadFirst()) return ResumeKeepAlive(p), false;
  }
  p.TakeRelayLanguage(status->language);
  if (status->markerKeep >= 0) p.m_nMKeepOff = status->markerKeep;
  if (FbdRelayStatus::HasLcdSettings(p)) {
    const std::optional<LcdSettings> lcd = FbdRelayStatus::QueryLcdSettings(m_link, p);
    if (!lcd) return ResumeKeepAlive(p), false;
    lcd->ApplyTo(p);
  }
  if (readFirst) {
    m_readFirst(status->modelCode);
    m_timers.StartTimer(FbdFrameTimer::kRunAfterRead, FbdFrameTimer::PeriodOf(FbdFrameTimer::kRunAfterRead));
  } else {
    ShowLive(p, true);
    if (!m_link.Send(p, devcmd::kRU, [](const CDeviceProtocol& d, std::uint8_t* f) { d.BuildRUFrame(f); })) {
      return ResumeKeepAlive(p), false;
    }
  }
  m_pCycleProtocol = std::make_unique<CDeviceProtocol>(m_protocol);
  m_pCycleLink = std::make_unique<ProtocolImageLink>(*m_pCycleProtocol, p);
  m_pCycle = std::make_unique<FbdMonitorCycle>(*m_pCycleLink);
  m_nApplied = 0;
  g_pMonitorFbdFrame = m_pCycle.get();
  g_pLinkProgram = &p;
  p.m_bShowRunValues = 1;
  p.m_bMonitoring = 1;
  p.m_bMonitorAbort = 0;
  m_timers.StartTimer(FbdFrameTimer::kMonitorStart, FbdFrameTimer::PeriodOf(FbdFrameTimer::kMonitorStart));
  m_host.SetStatusPane(kMonitorSwitchPaneRun, LoadString(RunStateText::kMsgRun));
  ReopenTools(p);
  m_host.RecalcLayout();
  ResumeKeepAlive(p);
  RunModeChanged(true);
  m_host.Repaint();
  return true;
}

void FbdMonitorSwitch::RunModeChanged(bool running) {
  if (m_pHooks != nullptr && m_pHooks->runModeChanged) m_pHooks->runModeChanged(running);
}

void FbdMonitorSwitch::ReopenTools(const CFBDProgram& p) {
  if (m_windows.tools == nullptr) return;
  // The panel shows the relay's inputs itself; the diagram gets the input tool back.
  if (p.m_nPanelMode != 0) {
    m_windows.tools->HideToolWindow(cmd::kInputStatusTool);
  } else if (p.m_bInputToolOpen != 0) {
    m_windows.tools->ShowToolWindow(cmd::kInputStatusTool);
  }
  // A relay with the I/O link shows the bits it exchanges.
  if ((p.m_nModelCode & kIoLinkCodeBit) != 0) m_windows.tools->ShowToolWindow(cmd::kIoLinkTool);
}

void FbdMonitorSwitch::CloseTools(CFBDProgram& p) {
  if (m_windows.tools == nullptr) return;
  SimToolWindows& tools = *m_windows.tools;
  if (p.m_nPanelMode == 0 && tools.HasToolWindow(cmd::kInputStatusTool)) {
    p.m_bInputToolOpen = tools.IsToolWindowVisible(cmd::kInputStatusTool) ? 1 : 0;
  }
  if (m_windows.closeValueWindow) m_windows.closeValueWindow();
  for (const int id : {cmd::kIoLinkTool, cmd::kInputStatusTool}) tools.CloseToolWindow(id);
}

void FbdMonitorSwitch::Quit() {
  CFBDProgram* p = m_source();
  if (p != nullptr && p->m_bMonitoring != 0) SwitchOff(*p, false);
}

void FbdMonitorSwitch::EndRun(CFBDProgram& p) {
  // The worker's exchanges end within their time-outs.
  CMyThread::StopCycles(p);
  FbdMonitorFrame* mine = m_pCycle.get();
  g_pMonitorFbdFrame.compare_exchange_strong(mine, nullptr);
  m_pCycle.reset();
  m_pCycleLink.reset();
  m_pCycleProtocol.reset();
  p.m_bMonitoring = 0;
  p.m_bShowRunValues = 0;
  m_timers.StopTimer(FbdFrameTimer::kRepaintFast);
  m_timers.StopTimer(FbdFrameTimer::kRepaintSlow);
  // The relay's inputs, analog ones included, go as a simulation's do.
  FbdSimulatorCommands::ClearSimulatedValues(p, static_cast<int>(p.m_elemStates.anM.size()));
  p.m_anAqValue.fill(0);
  p.m_configured.PutBack(p);
  for (const auto& block : p.m_Blocks.m_aItems) ClearValues(*block);
  for (CWire& wire : p.m_Wires.m_aWires) wire.m_nSignal = 0;
  ShowLive(p, false);
}

void FbdMonitorSwitch::SwitchOff(CFBDProgram& p, bool stopRelay) {
  CloseTools(p);
  EndRun(p);
  m_host.SetStatusPane(kMonitorSwitchPaneRun, LoadString(RunStateText::kMsgStop));
  // The diagram is edited again, whichever way the run ended: its tools are
  // back even when put away meanwhile. The panel keeps them away until it is left.
  if (p.m_nPanelMode == 0 && m_windows.showEditingTools) m_windows.showEditingTools();
  m_host.RecalcLayout();
  RunModeChanged(false);
  if (stopRelay && p.m_bLinked != 0 && p.m_bMonitorAbort == 0 &&
      !m_link.Send(p, devcmd::kST, [](const CDeviceProtocol& d, std::uint8_t* f) { d.BuildSTFrame(f); })) {
    return;
  }
  ResumeKeepAlive(p);
  m_host.Repaint();
}

void FbdMonitorSwitch::OnKeepAlive(CFBDProgram& program) {
  if (!m_pCycle) return;
  if (m_pCycle->RelayStopped()) {
    // The relay stopped by itself: monitoring ends without "ST".
    CMyThread::StopCycles(program);
    program.m_bModuleRunning = 0;
    program.m_bMonitorAbort = 1;
    Toggle();
    return;
  }
  if (const auto latest = m_pCycle->Latest(); latest && latest->cycle != m_nApplied) {
    Apply(program, *latest);
    m_nApplied = latest->cycle;
  }
  if (program.m_pMonitorThread == nullptr || program.m_pMonitorThread->HasEnded()) {
    m_pCycle->PrepareCycle(program);
    g_pLinkProgram = &program;
    CMyThread::StartNextCycle(program);
  }
  CopyLinkBits(program);
  if (m_windows.refreshTools) m_windows.refreshTools();
}

void FbdMonitorSwitch::CopyLinkBits(CFBDProgram& program) {
  const auto& blocks = program.m_Blocks.m_aItems;
  const bool hasLinks = std::any_of(blocks.begin(), blocks.end(), [](const auto& b) { return b->m_nType == CLink::kType; });
  if (!hasLinks || !program.m_pIntPairTable) return;
  // The link blocks copy the relay's operands into the program's I/O link
  // bits; they write nothing back while the relay runs the program.
  FbdSimulator links(program, *this, m_clock);
  links.m_bMonitor = 1;
  links.SimulateLinkBlocks();
}

void FbdMonitorSwitch::Apply(CFBDProgram& program, const FbdLiveValues& v) {
  for (const auto& block : program.m_Blocks.m_aItems) {
    CItemBase& b = *block;
    const int family = FamilyOfType(b.m_nType);
    const int n = CFBDProgram::OperandNumber(b.m_strName);
    if (family >= 0 && v.familyLength[static_cast<std::size_t>(family)] > 0) {
      b.m_nState = v.FamilyState(static_cast<MonitorSwitchFType::Family>(family), n);
    } else if (b.m_nType == 14 || b.m_nType == 15) {
      b.m_nState = b.m_nType == 14 ? 1 : 0;
    } else if (family < 0 && !b.m_strName.empty() && b.m_strName[0] == 'B' && v.outputsValid) {
      b.m_nState = v.BlockOutput(n) ? 1 : 0;
    }
    if (b.m_nType == 11) {
      const MonitorSwitchFType::Pwm& pwm = v.pwm[n == 1 ? 0 : 1];
      if (pwm.valid) {
        auto& p = static_cast<CPWM&>(b);
        p.m_nRunPeriod = pwm.period;
        p.m_nRunWidth = pwm.width;
        p.m_nEntry = pwm.stage;
      }
    }
    ApplyValues(b, v, program);
    b.m_bSimulate = 0;
    b.m_bMonitor = 1;
  }
  ElementStates& s = program.m_elemStates;
  const auto copy = [&](MonitorSwitchFType::Family family, auto& array, std::size_t count) {
    if (v.familyLength[static_cast<std::size_t>(family)] == 0) return;
    for (std::size_t j = 0; j < count && j < array.size(); ++j) array[j] = v.FamilyState(family, static_cast<int>(j) + 1);
  };
  copy(MonitorSwitchFType::kQ, s.anQ, 8);
  copy(MonitorSwitchFType::kI, s.anI, 12);
  copy(MonitorSwitchFType::kX, s.anX, 12);
  copy(MonitorSwitchFType::kY, s.anY, 12);
  copy(MonitorSwitchFType::kZ, s.anZ, 4);
  copy(MonitorSwitchFType::kM, s.anM, 63);
  copy(MonitorSwitchFType::kN, s.anN, 63);
  if (v.analogValid) program.m_afSimAnalog = v.analogIn;
  for (CWire& wire : program.m_Wires.m_aWires) {
    const CPinRecord* source = program.m_Pins.PinById(wire.m_nSourcePinId);
    const CItemBase* from = source != nullptr ? program.BlockNamed(source->m_strOwner) : nullptr;
    wire.m_nSignal = from != nullptr ? from->m_nState : 0;
    wire.m_bSimulate = 0;
    wire.m_bMonitor = 1;
  }
  if (v.parametersDue) ResolveParameters(program);
}

void FbdMonitorSwitch::ResolveParameters(CFBDProgram& program) {
  // The simulator's pass, over the relay's values; the analog outputs show
  // what the relay reports and keep their presets.
  FbdSimulator values(program, *this, m_clock);
  for (const auto& block : program.m_Blocks.m_aItems) {
    if (block->m_nType != CAQ::kType && block->m_nType != CNAQ::kType) values.ResolveWiredParameters(*block);
    if (block->m_nType == CAnalogCompare::kType) TakeUnwiredCompareValues(values, static_cast<CAnalogCompare&>(*block));
  }
}

}  // namespace qm
