#include "FbdFrameController.h"

#include "FbdFrameTimers.h"

#include <core/device/DeviceCommandIndex.h>
#include <core/device/DeviceJob.h>
#include <core/device/DeviceReplies.h>
#include <core/device/LinkTexts.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CModelType.h>
#include <core/platform/StringTable.h>
#include <core/platform/TimerHost.h>
#include <core/sim/RunStateText.h>

#include <algorithm>

namespace qm {

namespace {

// Texts.
constexpr int kMsgCommError = 61586;
constexpr int kMsgOffline = 61590;
constexpr int kMsgOnline = 61592;
constexpr int kMsgLinked = 61705;
constexpr int kMsgFbdCatalogueMissing = 62448;

constexpr int kPaneVersion = 0;
constexpr int kPaneRun = 1;
constexpr int kPaneOnline = 2;
constexpr int kPaneModel = 3;
constexpr int kPaneCapacity = 5;

constexpr float kThreeDigitVersionFrom = 3.0f;
constexpr int kQm2Generation = 1;
constexpr int kQm3Generation = 0;

std::string Text(int id) { return LoadString(id); }

void BuildMR(const CDeviceProtocol& d, std::uint8_t* f) { d.BuildMRFrame(f); }
void BuildSR(const CDeviceProtocol& d, std::uint8_t* f) { d.BuildSRFrame(f); }
void BuildSRV(const CDeviceProtocol& d, std::uint8_t* f) { d.BuildSRValueFrame(f, 'V'); }

}  // namespace

FbdFrameController::FbdFrameController(ProgramSource source, TimerHost& timers, FbdFrameControllerHost& host)
    : m_source(std::move(source)),
      m_timers(timers),
      m_host(host),
      m_link(m_protocol, host),
      m_device([this]() -> CProgramBase* { return m_source ? m_source() : nullptr; }, m_protocol, timers, host,
               DeviceCommandRules::Fbd()) {}

FbdFrameController::~FbdFrameController() {
  m_timers.StopTimer(FbdFrameTimer::kKeepAlive);
  m_relink.Cancel();
}

CFBDProgram* FbdFrameController::Fetch() {
  m_pProgram = m_source ? m_source() : nullptr;
  // A linked relay answers to the station it was reached at, which Module
  // System or the panel may have moved since the link; an unanswered change
  // of the program's own number does not move it.
  if (m_pProgram != nullptr && m_pProgram->m_bLinked != 0) m_protocol.m_nStation = m_pProgram->FrameStation();
  return m_pProgram;
}

bool FbdFrameController::Send(CFBDProgram& program, int index, const LadderFrameLink::Builder& build) {
  return m_link.Send(program, index, build);
}

void FbdFrameController::ShowModel(const CFBDProgram& program) {
  if (program.m_pCurrentModelType) m_host.SetStatusPane(kPaneModel, program.m_pCurrentModelType->m_strName);
}

void FbdFrameController::RefreshStatusBar() {
  CFBDProgram* p = Fetch();
  if (p == nullptr) return;
  // The version the relay last reported stays shown after the link ends.
  m_host.SetStatusPane(kPaneVersion, p->m_strModuleVersion);
  m_host.SetStatusPane(kPaneRun, RunStateText::Of(*p));
  m_host.SetStatusPane(kPaneOnline, Text(p->m_bLinked != 0 ? kMsgOnline : kMsgOffline));
  ShowModel(*p);
  m_host.SetStatusPane(kPaneCapacity,
                       std::to_string(CFBDProgram::kFunctionBlockCapacity - p->CountFunctionBlocks()));
}

// --- timers --------------------------------------------------------------------------

void FbdFrameController::OnTimer(int id) {
  switch (id) {
    case FbdFrameTimer::kKeepAlive: KeepAliveTick(); break;
    case FbdFrameTimer::kHmiPage: HmiPageTick(); break;
    case FbdFrameTimer::kUpload:
      m_timers.StopTimer(id);
      if (m_hooks.upload) m_hooks.upload();
      break;
    case FbdFrameTimer::kDownload:
      m_timers.StopTimer(id);
      if (m_hooks.download) m_hooks.download();
      break;
    case FbdFrameTimer::kRunAfterRead: RunAfterReadTick(); break;
    case FbdFrameTimer::kMonitorStart: MonitorStartTick(); break;
    case FbdFrameTimer::kRepaintFast:
    case FbdFrameTimer::kRepaintSlow: m_host.Repaint(); break;
    case FbdFrameTimer::kSdPoll: m_device.OnSdPollTick(); break;
    case FbdFrameTimer::kTransferPoll:
      if (m_hooks.transferPoll) m_hooks.transferPoll();
      break;
    case FbdFrameTimer::kPanelMonitor: break;  // the view's blink, not the frame's
    default:
      if (FbdFrameTimer::IsKnown(id) && m_hooks.simulationTimer) m_hooks.simulationTimer(id);
      break;
  }
}

void FbdFrameController::FollowProgramShown() {
  Fetch();
  if (!m_bAutoRelink) StartKeepAlive();
}

void FbdFrameController::EndRelinkSearch() {
  if (!m_bAutoRelink) return;
  m_bAutoRelink = false;
  m_relink.Cancel();
  m_timers.StopTimer(FbdFrameTimer::kKeepAlive);
}

void FbdFrameController::StartKeepAlive() {
  m_timers.StopTimer(FbdFrameTimer::kKeepAlive);
  if (m_pProgram != nullptr && m_pProgram->m_bLinked != 0) {
    m_timers.StartTimer(FbdFrameTimer::kKeepAlive, FbdFrameTimer::PeriodOf(FbdFrameTimer::kKeepAlive));
  }
}

void FbdFrameController::KeepAliveTick() {
  CFBDProgram* p = Fetch();
  if (p == nullptr || DeviceJob::AnyRunning()) return;
  m_protocol.m_port = p->m_port;
  m_host.KeepAwake();
  if (m_bAutoRelink) {
    RelinkTick(*p);
    return;
  }
  if (p->m_bLinked == 0) {
    if (p->m_bMonitoring != 0 && m_hooks.toggleMonitor) m_hooks.toggleMonitor();
    m_timers.StopTimer(FbdFrameTimer::kKeepAlive);
    m_protocol.m_port.Close();
    m_host.SetStatusPane(kPaneOnline, Text(kMsgOffline));
    return;
  }
  if (p->m_bReadBusy == 0 && p->m_bWriteBusy == 0 && !StatusExchange(*p)) return;
  if (p->m_bMonitoring != 0 && p->m_bReadBusy == 0) {
    p->CopySplitPointStates();
    if (m_hooks.monitorStep) m_hooks.monitorStep(*p);
  }
  if (p->m_bLinked == 0) return;
  if (m_hooks.panelLinkedTick) m_hooks.panelLinkedTick();
  if (p->m_nPanelMode != 0 || p->m_bMonitoring != 0) m_host.Repaint();
}

bool FbdFrameController::StatusExchange(CFBDProgram& program) {
  g_pLinkProgram = &program;
  if (m_protocol.ReadClock() == 0 || !Send(program, devcmd::kMR, BuildMR)) {
    LostLink(program);
    return false;
  }
  const ModuleStatus status = DeviceReplies::Status(m_link.Reply());
  status.ApplyTo(program);
  if (program.IsQM3Family() || program.m_fModuleVersion > kThreeDigitVersionFrom) {
    // A failed version query ends the tick quietly; the next one asks again.
    if (!ReadThreeDigitVersion(program, false)) return false;
  }
  // An FBD program does not follow another relay model here: that change
  // carries its number pools over (Select Model); the pane shows its own.
  ShowModel(program);
  program.OnStationChanged();
  return true;
}

void FbdFrameController::OnTransferLostLink() {
  CFBDProgram* p = Fetch();
  if (p != nullptr && p->m_bLinked == 0 && !m_bAutoRelink) LostLink(*p);
}

void FbdFrameController::LostLink(CFBDProgram& program) {
  m_timers.StopTimer(FbdFrameTimer::kKeepAlive);
  if (program.m_bMonitoring != 0 && m_hooks.toggleMonitor) m_hooks.toggleMonitor();
  program.m_bLinked = 0;
  m_protocol.m_port.Close();
  // The pane tells the loss already while the box asks about it.
  m_host.SetStatusPane(kPaneOnline, Text(kMsgOffline));
  m_bAutoRelink = m_host.AskYesNo(Text(linktext::kRelinkQuestion));
  if (m_bAutoRelink) {
    m_timers.StartTimer(FbdFrameTimer::kKeepAlive, FbdFrameTimer::PeriodOf(FbdFrameTimer::kKeepAlive));
  } else {
    m_relink.Cancel();
  }
  m_host.Repaint();
}

void FbdFrameController::RelinkTick(CFBDProgram& program) {
  if (m_relink.Tick(program) != AutoRelink::Step::kReopened) return;
  m_bAutoRelink = false;
  program.m_port = theCommPort;
  program.m_bRelinkPending = 1;
  m_host.SetBusyCursor(true);
  ConnectModule();
  m_host.SetBusyCursor(false);
}

void FbdFrameController::HmiPageTick() {
  m_timers.StopTimer(FbdFrameTimer::kHmiPage);
  if (Fetch() == nullptr) return;
  if (m_hooks.panelNextHmiPage) m_hooks.panelNextHmiPage();
  StartKeepAlive();
  m_host.Repaint();
}

void FbdFrameController::RunAfterReadTick() {
  m_timers.StopTimer(FbdFrameTimer::kRunAfterRead);
  CFBDProgram* p = Fetch();
  // The upload runs on the transfer worker: RUN follows its end, not its start.
  if (p == nullptr ||
      WaitForReadEnd(*p, m_timers, FbdFrameTimer::kRunAfterRead, FbdFrameTimer::PeriodOf(FbdFrameTimer::kRunAfterRead)))
    return;
  Send(*p, devcmd::kRU, [](const CDeviceProtocol& d, std::uint8_t* f) { d.BuildRUFrame(f); });
}

void FbdFrameController::MonitorStartTick() {
  m_timers.StopTimer(FbdFrameTimer::kMonitorStart);
  if (Fetch() == nullptr) return;
  StartKeepAlive();
  m_timers.StartTimer(FbdFrameTimer::kRepaintFast, FbdFrameTimer::PeriodOf(FbdFrameTimer::kRepaintFast));
  m_timers.StartTimer(FbdFrameTimer::kRepaintSlow, FbdFrameTimer::PeriodOf(FbdFrameTimer::kRepaintSlow));
}

// --- link ----------------------------------------------------------------------------

void FbdFrameController::ConnectModule() {
  CFBDProgram* p = Fetch();
  if (p == nullptr) return;
  const bool wasOnline = p->m_bLinked != 0;
  // The simulation ends only as the user agrees, as in a ladder station.
  if (p->m_bSimulating != 0) {
    if (!m_host.AskYesNo(Text(RunStateText::kSimulatorEndsQuestion))) return;
    if (m_hooks.toggleSimulator) m_hooks.toggleSimulator();
  }
  // The monitor ends before the port dialog may reopen the port its cycles use;
  // it stops the relay as any other way out does.
  if (p->m_bMonitoring != 0 && m_hooks.toggleMonitor) m_hooks.toggleMonitor();
  if (p->m_nPanelMode != 0 && m_hooks.panelKeyEsc) m_hooks.panelKeyEsc();
  if (p->m_bRelinkPending != 0) {
    ShortLink(*p);
  } else {
    DialogLink(*p, wasOnline);
  }
}

bool FbdFrameController::CheckGeneration(CFBDProgram& program, int code) {
  const int mismatch = DeviceReplies::GenerationMismatchText(program.IsQM3Family(), code);
  if (mismatch == 0) return true;
  m_host.ShowMessage(Text(mismatch));
  m_protocol.m_port.Close();
  return false;
}

void FbdFrameController::ShortLink(CFBDProgram& program) {
  // One try only: a failed one leaves the next Link to the port dialog.
  program.m_bRelinkPending = 0;
  m_protocol.m_port = program.m_port;
  if (!Send(program, devcmd::kMR, BuildMR)) {
    m_protocol.m_port.Close();
    return;
  }
  const ModuleStatus status = DeviceReplies::Status(m_link.Reply());
  if (!CheckGeneration(program, status.code)) return;
  program.m_nGeneration = status.IsQm3() ? kQm3Generation : kQm2Generation;
  status.ApplyTo(program);
  m_host.SetStatusPane(kPaneVersion, program.m_strModuleVersion);
  m_host.SetStatusPane(kPaneOnline, Text(kMsgOnline));
  ShowModel(program);
  m_host.RecalcLayout();
  program.OnStationChanged();
  program.m_bLinked = 1;
  program.m_port = m_protocol.m_port;
  // Linked from here on: the keep-alive runs whatever the mode query says,
  // and success is told only when it answered.
  const bool answered = Send(program, devcmd::kSR, BuildSR) &&
                        (!(program.IsQM3Family() || program.m_fModuleVersion > kThreeDigitVersionFrom) ||
                         ReadThreeDigitVersion(program, true));
  StartKeepAlive();
  if (answered && program.m_bLinked != 0) m_host.ShowNotice(Text(kMsgLinked));
  m_host.Repaint();
}

void FbdFrameController::DialogLink(CFBDProgram& program, bool wasOnline) {
  const std::optional<PortChoice> choice = m_host.RunPortDialog();
  if (!choice) {
    if (program.m_bLinked != 0 && !wasOnline) {
      program.m_port = theCommPort;
      program.m_bLinked = 0;
      program.m_bLinkedOverTcp = 0;
    } else if (wasOnline && program.m_bLinked == 0) {
      // Disconnect: the user closed the link, which is not lost; nothing asks to relink.
      m_timers.StopTimer(FbdFrameTimer::kKeepAlive);
      m_bAutoRelink = false;
      program.m_port = theCommPort;
      program.m_bLinkedOverTcp = 0;
      m_host.SetStatusPane(kPaneOnline, Text(kMsgOffline));
    }
    return;
  }
  if (!choice->opened) return;
  // A link the user makes ends a re-link search.
  m_bAutoRelink = false;
  m_relink.Cancel();
  m_host.SetBusyCursor(true);
  program.m_nLinkMode = choice->stationSearch;
  program.m_port = theCommPort;
  m_protocol.m_port = theCommPort;
  const auto end = [&] {
    m_protocol.m_port.Close();
    m_host.SetBusyCursor(false);
  };
  const auto fail = [&] {
    m_host.ShowMessage(Text(kMsgCommError));
    end();
  };
  if (!Send(program, devcmd::kMR, BuildMR)) {
    if (m_link.IsErrorReply() || choice->stationSearch != 1) return fail();
    program.m_nScanFrom = std::min(choice->lowest, choice->highest);
    program.m_nScanTo = std::max(choice->lowest, choice->highest);
    // The scan window told its own failure; a scan the user cancelled failed nothing.
    const std::optional<int> found = m_host.FindStation(program.m_nScanFrom, program.m_nScanTo);
    if (!found) return end();
    // The frames that follow go to the station that answered.
    m_protocol.m_nStation = *found;
    program.m_nStationNo = *found;
    program.m_nLinkStation = *found;
  }
  if (!Send(program, devcmd::kSR, BuildSR) || !Send(program, devcmd::kMR, BuildMR)) return fail();
  const ModuleStatus status = DeviceReplies::Status(m_link.Reply());
  if (!CheckGeneration(program, status.code)) return m_host.SetBusyCursor(false);
  status.ApplyTo(program);
  const int generation = status.IsQm3() ? kQm3Generation : kQm2Generation;
  if (generation != program.m_nGeneration) {
    program.m_nGeneration = generation;
    program.ReloadModelCatalogueForLink();
    if (program.GetCatalogueStatus() == CatalogueStatus::ModelTypeFileMissing) m_host.ShowMessage(Text(kMsgFbdCatalogueMissing));
  }
  const int found = program.SetModelFromDeviceCode(status.code, 1);
  if (found == CProgramBase::kCodeUnknown) return fail();
  if (found != CProgramBase::kCodeAccepted) {
    // The program takes the relay's model, then links over the open port.
    program.SetModelFromDeviceCode(status.code, 0);
    program.SetModel(program.m_nSelectedModel, program.m_nLinkStation);
    ShowModel(program);
    AutoRelink::Remember(program, *choice, m_protocol.m_port);
    program.m_bRelinkPending = 1;
    ShortLink(program);
    m_host.SetBusyCursor(false);
    return;
  }
  program.SetModelFromDeviceCode(status.code, 0);
  // The station that answered: the settings exchanges address it from now on.
  program.m_nLinkStation = m_protocol.m_nStation;
  program.m_bLinked = 1;
  if (choice->tcp) program.m_bLinkedOverTcp = 1;
  program.m_port = m_protocol.m_port;
  program.OnStationChanged();
  AutoRelink::Remember(program, *choice, m_protocol.m_port);
  m_host.SetStatusPane(kPaneVersion, program.m_strModuleVersion);
  bool complete = true;
  if (program.IsQM3Family() || program.m_fModuleVersion > kThreeDigitVersionFrom) {
    complete = ReadThreeDigitVersion(program, true);
  } else {
    program.m_nGeneration = kQm2Generation;
  }
  m_host.SetStatusPane(kPaneOnline, Text(kMsgOnline));
  // Linked on every way from here: the monitor or the keep-alive looks after
  // it, also when the monitor of a running relay could not start.
  if (complete && status.running && m_hooks.toggleMonitor) m_hooks.toggleMonitor();
  if (program.m_bMonitoring == 0) StartKeepAlive();
  if (complete && program.m_bLinked != 0) m_host.ShowNotice(Text(kMsgLinked));
  m_host.SetBusyCursor(false);
}

bool FbdFrameController::ReadThreeDigitVersion(CFBDProgram& program, bool andText) {
  if (!Send(program, devcmd::kSRV, BuildSRV)) return false;
  if (const std::optional<float> version = DeviceReplies::Version(m_link.Reply())) program.m_fModuleVersion = *version;
  if (!andText) return true;
  if (const std::optional<std::string> text = DeviceReplies::VersionText(m_link.Reply())) {
    program.m_strModuleVersion = *text;
  }
  m_host.SetStatusPane(kPaneVersion, program.m_strModuleVersion);
  return true;
}

// --- run, stop, force ----------------------------------------------------------------

void FbdFrameController::StopModule() {
  CFBDProgram* p = Fetch();
  if (p == nullptr) return;
  m_protocol.m_port = p->m_port;
  if (p->m_bSimulating != 0) {
    if (m_hooks.toggleSimulator) m_hooks.toggleSimulator();
  } else if (p->m_bLinked != 0 && p->m_bMonitoring != 0) {
    if (m_hooks.toggleMonitor) m_hooks.toggleMonitor();
  }
  if (p->m_bLinked != 0 && !Send(*p, devcmd::kST, [](const CDeviceProtocol& d, std::uint8_t* f) { d.BuildSTFrame(f); }))
    return;
  m_host.SetStatusPane(kPaneRun, Text(RunStateText::kMsgStop));
  m_host.Repaint();
}

void FbdFrameController::StartRunOrMonitor() {
  CFBDProgram* p = Fetch();
  if (p == nullptr) return;
  m_protocol.m_port = p->m_port;
  if (p->m_bSimulating == 0 && p->m_bLinked == 0) {
    if (m_hooks.toggleSimulator) m_hooks.toggleSimulator();
  } else if (p->m_bLinked != 0 && p->m_bMonitoring == 0) {
    if (m_hooks.toggleMonitor) m_hooks.toggleMonitor();
  }
  m_host.Repaint();
}

bool FbdFrameController::ForceOperand(const std::string& name, bool on) {
  CFBDProgram* p = Fetch();
  if (p == nullptr) return false;
  m_protocol.m_port = p->m_port;
  // No keep-alive exchange in between; it goes on whatever the relay said.
  m_timers.StopTimer(FbdFrameTimer::kKeepAlive);
  const bool taken = m_device.WriteCoil(name, on);
  StartKeepAlive();
  return taken;
}

void FbdFrameController::OnLinkStateNotice() {
  CFBDProgram* p = Fetch();
  if (p == nullptr) return;
  // A loss nobody has told yet (the keep-alive, which would, still runs) is
  // told here, in the one box that also offers the re-link.
  const bool untold = p->m_bLinked == 0 && !m_bAutoRelink &&
                      (p->m_bMonitoring != 0 || m_timers.IsTimerRunning(FbdFrameTimer::kKeepAlive));
  if (untold) {
    LostLink(*p);
    return;
  }
  m_host.SetStatusPane(kPaneOnline, Text(p->m_bLinked != 0 ? kMsgOnline : kMsgOffline));
}

}  // namespace qm
