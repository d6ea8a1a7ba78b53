/*
 * Runs the dialogue between the ladder window and a relay: linking, keep-alive, read, write,
 * compare, monitoring and the search for a lost relay. Timer ticks on the window's thread drive
 * nearly all of it. A command checks the relay and arms a timer, the tick hands a captured image
 * to a worker, and a poll timer collects the outcome and runs the stored end. The flags for
 * linked, busy and monitoring live in the program object and decide which branch a tick takes.
 * m_pTransfer, while set, turns away the other link commands, and most entry points call Fetch
 * first so that program and station are current.
 */
#include "LadderFrameController.h"

#include <core/device/DeviceCommandIndex.h>
#include <core/device/ImageLink.h>
#include "LadLiveValues.h"
#include "LadderFrameTimers.h"
#include "LadderMonitorCycle.h"

#include <core/app/NetworkSetCommand.h>
#include <core/app/ShellCommandIds.h>
#include <core/device/BoundedWait.h>
#include <core/device/CMyThread.h>
#include <core/device/DeviceJob.h>
#include <core/device/DeviceReplies.h>
#include <core/device/SaveFirstOffer.h>
#include <core/device/TransferResult.h>
#include <core/device/LinkTexts.h>
#include <core/model/CLADProgram.h>
#include <core/model/Digits.h>
#include <core/model/MessageText.h>
#include <core/platform/StringTable.h>
#include <core/platform/TimerHost.h>
#include <core/panel/ladder/LadderPanel.h>
#include <core/sim/LadLinkElements.h>
#include <core/sim/LadOperandValues.h>
#include <core/sim/LadPowerFlow.h>
#include <core/sim/RunStateText.h>
#include <core/sim/SimToolMemory.h>

#include <charconv>
#include <optional>
#include <utility>

namespace qm {

namespace {

// Texts.
constexpr int kMsgCommError = 61586;
constexpr int kMsgOffline = 61590;
constexpr int kMsgOnline = 61592;
constexpr int kMsgFbdMode = 61603;
constexpr int kMsgReadFirst = 61616;
constexpr int kMsgLayoutMismatch = 61582;
constexpr int kMsgLinked = 61705;
constexpr int kMsgRelayLacksFunctions = 65112;
constexpr int kMsgTakeRelayModel = 65113;
constexpr int kMsgAnotherModel = 65114;

// Reply positions.
constexpr std::size_t kSrLanguage = 7;
// These index characters of the whole SR reply. Any character but '0' here makes both monitor and
// compare refuse with the FBD message.
constexpr std::size_t kSrEditMode = 8;
constexpr std::size_t kSrMKeep = 9;
// Belongs to the SRM reply, not to SR. Its digit is compared with m_bFiveContact before a compare.
constexpr std::size_t kSrmLayout = 11;

// Tested with a strict greater-than, so a version of exactly 3.0 keeps its two-digit text and SRV
// is not sent.
constexpr float kThreeDigitVersionFrom = 3.0f;
// Lies a little below 3.1 because 3.1 has no exact float: it is stored as about 3.0999999, which
// still compares greater than 3.099. A 3.09 stays below and is not asked for its language
// settings.
constexpr float kLanguageQueryFrom = 3.099f;

std::string Text(int id) { return LoadString(id); }

// The longest int, "-2147483648", takes 11 characters, so the conversion fits the 12-byte buffer.
// to_chars writes no terminator; the string is built from the two pointers instead.
std::string DigitText(int value) {
  char buffer[12] = {};
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return {buffer, end};
}

// Pads but does not cut: 5 gives "05", 12 gives "12", 123 stays "123", and a negative value gives
// "00".
std::string TwoDigits(int value) {
  std::string text = DigitText(value < 0 ? 0 : value);
  return text.size() < 2 ? "0" + text : text;
}

/// The default image of a program's tables (as the relay holds unread records).
LadderImage DefaultImageFor(const CLADProgram& program, int fiveContact) {
  // The image comes from a new program, so nothing of the user's edits gets into it. Only the
  // model codes are carried over, and they are set before the parameters are reset and captured.
  CLADProgram fresh(program.GetCatalogueFolder());
  fresh.m_nModelCode = program.m_nModelCode;
  fresh.m_byModelCode = program.m_byModelCode;
  fresh.ResetBlockParameters();
  LadderImage image = *CaptureLadderImage(fresh);
  // The fresh program was not told the contact layout, so the caller's value is put in by hand.
  image.fiveContact = fiveContact;
  return image;
}

}  // namespace

/// A monitor worker with the cycle and live values it runs on.
struct LadderFrameController::MonitorRun {
  // Declared first so that it is destroyed last: the cycle holds a plain pointer to these live
  // values.
  std::unique_ptr<LadLiveValues> live;
  std::unique_ptr<LadderMonitorCycle> cycle;
  std::unique_ptr<CMyThread> thread;

  // A run without a thread counts as ended. That is its state until the first monitor tick starts
  // a worker, and it lets such a run be dropped without waiting.
  bool HasEnded() const noexcept { return thread == nullptr || thread->HasEnded(); }
  ~MonitorRun() { thread.reset(); }  // the worker first: it uses the others
};

// The helpers are built from m_source, because the source parameter has been moved from by then. A
// null clock selects m_systemClock.
LadderFrameController::LadderFrameController(LadderProgramSource source, TimerHost& timers, LadderFrameHost& host,
                                             const Clock* clock)
    : m_source(std::move(source)),
      m_timers(timers),
      m_host(host),
      m_link(m_protocol, host),
      m_device(m_source, m_protocol, timers, host),
      m_sim(m_source, timers, host, clock != nullptr ? *clock : m_systemClock),
      m_panel(m_source, timers, host),
      m_panelActions(m_device, [this]() -> std::unique_ptr<NetworkLink> {
        // The link is made on each request for the program shown at that moment; without a program
        // the panel gets null.
        CLADProgram* p = m_source ? m_source() : nullptr;
        if (p == nullptr) return nullptr;
        return std::make_unique<ProtocolNetworkLink>(*p);
      }, host) {
  // The panel's keys take the same paths as the window's commands. The result of OnStop is dropped
  // here, while StopRelay passes it on.
  m_panelActions.SetFrameCommands({[this] { OnRun(); }, [this] { OnStop(); }, [this] { OnWrite(); },
                                   [this] { OnRead(); }, [this](bool monitoring) { StartHmiDisplay(monitoring); }});
}

LadderFrameController::~LadderFrameController() {
  // A transfer still running is cancelled; its end no longer matters.
  m_pTransfer.reset();
  // The stored end, which normally clears the busy flag, will not run any more, so both flags are
  // cleared here.
  if (CLADProgram* p = m_pTransferProgram) {
    p->m_bReadBusy = 0;
    p->m_bWriteBusy = 0;
  }
  // The window goes with the project (Close, Open, quitting): a monitored
  // relay is told that the monitor has ended, as by the Monitor command.
  if (CLADProgram* p = m_source ? m_source() : nullptr; p != nullptr && (m_pMonitor || p->m_bMonitoring != 0)) {
    // Sends "ST" only if the program is still both monitored and linked; otherwise it just tears
    // the monitor down.
    EndMonitorCommand(*p);
  }
  m_sim.Stop();
  m_relink.Cancel();
  m_pRetired.reset();
}

// --- state ---------------------------------------------------------------------------

LadderFrameController::LinkState LadderFrameController::State() const {
  const CLADProgram* p = m_source ? m_source() : nullptr;
  if (p == nullptr) return LinkState::kNoProgram;
  // The order of these tests decides what is reported when several flags are set. A search comes
  // before plain offline, and reading before monitoring: a monitor started with a read first has
  // m_bReadBusy and m_bMonitoring both 1 and shows as kReading.
  if (m_bAutoRelink) return LinkState::kSearching;
  if (p->m_bLinked == 0) return LinkState::kOffline;
  if (p->m_bReadBusy != 0) return LinkState::kReading;
  if (p->m_bWriteBusy != 0) return LinkState::kWriting;
  if (p->m_bMonitoring != 0) return LinkState::kMonitoring;
  return LinkState::kOnlineIdle;
}

// The pointer belongs to the current run and dies with it, so callers should ask again rather than
// keep it. It is null when no run exists.
const LadLiveValues* LadderFrameController::LiveValues() const noexcept {
  return m_pMonitor ? m_pMonitor->live.get() : nullptr;
}

// Also refreshes m_pProgram, which StartKeepAlive reads without fetching. Call this first on any
// path that may end there.
CLADProgram* LadderFrameController::Fetch() {
  m_pProgram = m_source ? m_source() : nullptr;
  // A linked relay answers to the station it was reached at, which Module
  // System or the panel may have moved since the link.
  if (m_pProgram != nullptr && m_pProgram->m_bLinked != 0) m_protocol.m_nStation = m_pProgram->FrameStation();
  return m_pProgram;
}

// Panes go by number: 0 version, 1 run state, 2 online or offline, 3 model name, 4 station. Other
// methods write single panes with the same numbers.
void LadderFrameController::RefreshStatusBar() {
  CLADProgram* p = Fetch();
  if (p == nullptr) return;
  m_host.SetStatusPane(0, p->m_strModuleVersion);
  m_host.SetStatusPane(1, RunStateText::Of(*p));
  m_host.SetStatusPane(2, Text(p->m_bLinked != 0 ? kMsgOnline : kMsgOffline));
  ShowModel(*p);
  m_host.SetStatusPane(4, TwoDigits(p->m_nStationNo));
}

void LadderFrameController::ShowModel(const CLADProgram& program) {
  const CModelType* model = program.ModelTypeAt(program.m_nModelNumber);
  m_host.SetStatusPane(3, model != nullptr ? model->m_strName : std::string());
}

// Passing 0 adopts the model, where the callers' earlier 1 only looked it up. The first call must
// precede SetModel, which takes the m_nSelectedModel it leaves.
void LadderFrameController::TakeRelayModel(CLADProgram& program, int code) {
  program.SetModelFromDeviceCode(code, 0);
  program.SetModel(program.m_nSelectedModel, program.m_nStationNo);
  ShowModel(program);
  m_host.LayoutPanel();
}

// --- timers --------------------------------------------------------------------------

void LadderFrameController::OnTimer(int id) {
  switch (id) {
    case FrameTimer::kKeepAlive: KeepAliveTick(); break;
    case FrameTimer::kReadAll: ReadAllTick(); break;
    case FrameTimer::kWriteAll: WriteAllTick(); break;
    case FrameTimer::kRunAfterRead: RunAfterReadTick(); break;
    // Fires once. StartMonitoring stopped the keep-alive, and here it comes back at the fast
    // period, since its ticks start the monitor cycles; the block value polls begin alongside.
    case FrameTimer::kMonitorStart:
      m_timers.StopTimer(FrameTimer::kMonitorStart);
      m_timers.StartTimer(FrameTimer::kKeepAlive, FrameTimer::kKeepAliveFastMs);
      m_timers.StartTimer(FrameTimer::kMonitorPoll, FrameTimer::PeriodOf(FrameTimer::kMonitorPoll));
      break;
    case FrameTimer::kHmiStart: HmiStartTick(); break;
    case FrameTimer::kMonitorPoll: MonitorPollTick(); break;
    case FrameTimer::kSdPoll: m_device.OnSdPollTick(); break;
    case FrameTimer::kTransferPoll: TransferPollTick(); break;
    case FrameTimer::kBlink:
      m_host.TogglePanelBlink();
      m_host.Repaint();
      break;
    default:
      // Rule timers are recognised by range and tested first. The remaining known ids go to the
      // simulator, and an unknown id is ignored.
      if (id >= FrameTimer::kFirstRule) {
        m_host.OnRuleTimer(id);
      } else if (FrameTimer::IsKnown(id)) {
        m_sim.OnTimer(id);
      }
      break;
  }
}

void LadderFrameController::StartHmiDisplay(bool monitoring) {
  if (monitoring) m_timers.StopTimer(FrameTimer::kKeepAlive);
  // StartMonitoring uses the same timer without this mark. HmiStartTick tells the two apart by it
  // and enters the edit mode only when it is set.
  m_bHmiBySel = true;
  m_timers.StartTimer(FrameTimer::kHmiStart,
                      monitoring ? FrameTimer::kHmiStartMonitoringMs : FrameTimer::PeriodOf(FrameTimer::kHmiStart));
}

void LadderFrameController::HmiStartTick() {
  m_timers.StopTimer(FrameTimer::kHmiStart);
  CLADProgram* p = m_source ? m_source() : nullptr;
  // Taken and cleared in one step, so that a later start of this timer by StartMonitoring does not
  // inherit the mark.
  const bool bySel = std::exchange(m_bHmiBySel, false);
  if (bySel && p != nullptr) p->m_bHmiEditMode = 1;
  m_host.ShowNextHmiPage(1, 1);
  if (!bySel || p == nullptr) return;
  p->m_nPanelSubState = 0;
  // StartHmiDisplay may have stopped the keep-alive, so a linked program gets it back here.
  if (p->m_bLinked != 0) StartKeepAlive();
}

// The central tick. It stands aside while a transfer or device job runs, then handles one of four
// states: searching, offline, idle or busy. The idle poll talks to the relay directly, while a
// monitored program goes straight to MonitorTick.
void LadderFrameController::KeepAliveTick() {
  CLADProgram* p = Fetch();
  if (p == nullptr || m_pTransfer || DeviceJob::AnyRunning()) return;
  // The protocol works on its own m_port, so the program's port is copied in before anything is
  // sent. The commands below do the same.
  m_protocol.m_port = p->m_port;
  m_host.KeepAwake();
  ReapRetired();
  if (m_bAutoRelink) {
    RelinkTick(*p);
    return;
  }
  if (p->m_bLinked == 0) {
    OfflineTick(*p);
    return;
  }
  const bool idle = p->m_bReadBusy == 0 && p->m_bWriteBusy == 0 && p->m_bMonitoring == 0;
  // A false result means the relay did not answer and the loss was already handled, so the tick
  // ends. After a good poll MonitorTick still runs, to release a run left over from monitoring.
  if (idle && !IdleTick(*p)) return;
  MonitorTick(*p);
}

// Two queries test an idle link. A failed clock read stops the timer and asks about relinking at
// once. A failed MR leaves the timer running: once ClosePort has cleared m_bLinked, the next tick
// reaches OfflineTick, which asks.
bool LadderFrameController::IdleTick(CLADProgram& program) {
  g_pLinkProgram = &program;
  if (m_protocol.ReadClock() == 0) {
    m_timers.StopTimer(FrameTimer::kKeepAlive);
    ClosePort(program);
    AskRelink();
    m_host.Repaint();
    return false;
  }
  if (!m_link.Send(program, devcmd::kMR, [](const CDeviceProtocol& d, std::uint8_t* f) { d.BuildMRFrame(f); })) {
    ClosePort(program);
    m_host.SetStatusPane(2, Text(kMsgOffline));
    m_host.ShowMessage(Text(linktext::kOffline));
    return false;
  }
  TakeModuleFacts(program, false);
  m_host.SetStatusPane(2, Text(kMsgOnline));
  // Works on the MR reply just received, so nothing may be sent between that query and this line.
  OfferRelayModel(program, DeviceReplies::Status(m_link.Reply()).code);
  program.OnStationChanged();
  return true;
}

// Monitoring is ended without "ST", as there is no link to send it over. The timer stops before
// the question, and only a yes starts it again.
void LadderFrameController::OfflineTick(CLADProgram& program) {
  m_timers.StopTimer(FrameTimer::kKeepAlive);
  if (program.m_bMonitoring != 0) EndMonitoring(program, false);
  AskRelink();
  m_host.Repaint();
}

void LadderFrameController::AskRelink() {
  // The pane tells the loss already while the box asks about it.
  m_host.SetStatusPane(2, Text(kMsgOffline));
  // The answer itself becomes the search state. With yes, the restarted keep-alive runs
  // RelinkTick; with no, the timer stays stopped, as the callers have already stopped it.
  m_bAutoRelink = m_host.AskYesNo(Text(linktext::kRelinkQuestion));
  if (m_bAutoRelink) m_timers.StartTimer(FrameTimer::kKeepAlive, FrameTimer::PeriodOf(FrameTimer::kKeepAlive));
}

// Most of the work is in m_relink, one step for each tick. Only a step that reopened the port goes
// on to greet the relay.
void LadderFrameController::RelinkTick(CLADProgram& program) {
  if (m_relink.Tick(program) != AutoRelink::Step::kReopened) return;
  program.m_port = theCommPort;
  // Makes Link take ShortLink instead of opening the port dialog.
  program.m_bRelinkPending = 1;
  m_host.SetBusyCursor(true);
  Link();
  m_host.SetBusyCursor(false);
  // If the relay did not answer, the search flag stays set and later ticks try again.
  if (program.m_bLinked != 0) m_bAutoRelink = false;
}

void LadderFrameController::MonitorTick(CLADProgram& program) {
  if (program.m_bMonitoring == 0) {
    if (m_pMonitor) ReleaseMonitorRun(program);
    return;
  }
  // While the read before the monitor runs, no cycle may start, since the program is about to be
  // replaced.
  if (program.m_bReadBusy != 0 || !m_pMonitor) return;
  if (m_pMonitor->cycle->RelayStopped()) {
    // The relay was switched to STOP: the monitor ends as on the Monitor command.
    program.m_bModuleRunning = 0;
    // EndMonitoring sends "ST" here as well, provided the link was not lost.
    EndMonitoring(program, true);
    m_host.SetStatusPane(2, Text(program.m_bLinked != 0 ? kMsgOnline : kMsgOffline));
    return;
  }
  // The finished cycle is shown before the next one starts.
  ApplyMonitorSnapshot(program);
  // A retired worker may still be running. No new cycle starts until ReapRetired has removed it,
  // so two monitor workers do not run side by side.
  if (m_bRunAfterRead || m_pRetired) return;
  // The worker object the program holds is the one of this run.
  program.m_pMonitorThread = m_pMonitor->thread.release();
  // Ownership is lent to the program for this call. The pointer is null on the first tick;
  // whatever stands there afterwards is taken back into the run, and m_pMonitorThread is null
  // again between ticks.
  CMyThread::StartNextCycle(program);
  m_pMonitor->thread.reset(program.m_pMonitorThread);
  program.m_pMonitorThread = nullptr;
}

void LadderFrameController::ApplyMonitorSnapshot(CLADProgram& program) {
  const auto snapshot = m_pMonitor->live->Snapshot();
  // Each cycle is applied once. If AwaitMonitorStates has already applied cycle 7, the next
  // MonitorTick finds 7 again and returns here.
  if (!snapshot || snapshot->cycle == m_nAppliedCycle) return;
  m_nAppliedCycle = snapshot->cycle;
  m_pMonitor->live->ApplySnapshot();
  // The PC plays the relays' I/O link exchange from the coils' reported power.
  LadOperandValues values(program);
  // Must follow ApplySnapshot, because the exchange works from the coil states that call brings
  // in.
  LadLinkElements::SimulateIOLinks(program, values);
  program.m_bModuleRunning = 1;
  if (LadderPanel::ShowsLcdLadder(program)) m_host.UpdateLcdLadder();
  m_host.FollowHmiCoils();
  m_host.RefreshTools();
  m_host.Repaint();
}

void LadderFrameController::AwaitMonitorStates() {
  CLADProgram* p = Fetch();
  if (p == nullptr || p->m_bMonitoring == 0 || !m_pMonitor || m_pRetired) return;
  // The next cycle starts from the keep-alive after this click: it reads what the force left.
  WaitBounded([this] { return m_pMonitor->HasEnded(); }, kMonitorWaitLimit);
  // Reached whether the worker ended or the wait ran into its limit. Without a new snapshot it
  // changes nothing.
  ApplyMonitorSnapshot(*p);
}

// Both sides are told: the live values only during monitoring, the simulator in every case.
void LadderFrameController::OnStatesChanged() {
  CLADProgram* p = Fetch();
  if (p != nullptr && p->m_bMonitoring != 0 && m_pMonitor) m_pMonitor->live->ShowOperandStates();
  m_sim.OnStatesChanged();
}

// The transfer itself starts in the timer's tick. The host is told now, so the gap between command
// and tick already counts as a running transfer.
void LadderFrameController::ArmImageTransfer(int timerId) {
  m_host.SetTransferRunning(true);
  m_timers.StartTimer(timerId, FrameTimer::PeriodOf(timerId));
}

void LadderFrameController::DisarmImageTransfer() {
  // Used when the program has gone before the tick came. A transfer that did start keeps its mark,
  // which TransferPollTick clears.
  if (!m_pTransfer) m_host.SetTransferRunning(false);
}

void LadderFrameController::ReadAllTick() {
  m_timers.StopTimer(FrameTimer::kReadAll);
  // The facts are moved out, so they serve this read only and cannot reach a later one.
  const std::optional<RelayReadFacts> relay = std::exchange(m_readRelay, std::nullopt);
  CLADProgram* p = Fetch();
  if (p == nullptr) {
    DisarmImageTransfer();
    return;
  }
  // The first lambda runs on the worker and sees only the copies it is given. The second runs on
  // the window's thread, where the program may be changed.
  StartImageTransfer<ReadAllOutcome>(
      *p, &CProgramBase::m_bReadBusy, ReadContextOf(*p, m_protocol.m_nStation, relay),
      [](const LadderImage& start, const ImageContext& context, const TransferParts& parts) {
        return RunReadAll(start, context, parts);
      },
      [this, relay](CLADProgram& program, const ReadAllOutcome& outcome) {
        // Noted before the read is taken over, so that the host can be told whether the contact
        // layout changed with it.
        const int fiveContact = program.m_bFiveContact;
        const bool read = FinishLadderRead(program, *this, outcome, relay);
        RefreshStatusBar();  // a relay that fell silent unlinked the program
        // The changed mark stays as it was: the program shown is the relay's own.
        if (!read) return;
        m_host.AfterProgramRead(program.m_bFiveContact != fiveContact);
        m_host.LayoutPanel();
        LadderPanelSwitch::FollowProgramRead(program, m_host);
      });
}

void LadderFrameController::WriteAllTick() {
  m_timers.StopTimer(FrameTimer::kWriteAll);
  CLADProgram* p = Fetch();
  if (p == nullptr) {
    DisarmImageTransfer();
    return;
  }
  StartImageTransfer<WriteAllOutcome>(
      *p, &CProgramBase::m_bWriteBusy, CaptureImageContext(*p, m_protocol.m_nStation),
      [](const LadderImage& image, const ImageContext& context, const TransferParts& parts) {
        return RunWriteAll(image, context, parts);
      },
      [this](CLADProgram& program, const WriteAllOutcome& outcome) {
        // m_bWasRunning was noted by OnWrite from the checks. StartMonitorCommand looks at the
        // same flag and then skips its read question.
        FinishLadderWrite(program, *this, outcome, m_bWasRunning);
        RefreshStatusBar();  // a relay that fell silent unlinked the program
      });
}

// Wraps a read or write in the general StartTransfer. The worker gets an image captured now, not
// the program, and fills an outcome shared with the end; the end reads it only after the worker is
// done. The busy member is passed as a pointer, so one body serves both directions.
template <class Outcome>
void LadderFrameController::StartImageTransfer(
    CLADProgram& program, std::atomic<int> CProgramBase::*busy, const ImageContext& context,
    std::function<Outcome(const LadderImage&, const ImageContext&, const TransferParts&)> run,
    std::function<void(CLADProgram&, const Outcome&)> end) {
  const std::shared_ptr<const LadderImage> image(CaptureLadderImage(program));
  auto outcome = std::make_shared<Outcome>();
  // Busy from here until the end has run on this thread.
  program.*busy = 1;
  StartTransfer(
      program,
      [image, context, outcome, run](ImageLink& link, TransferProgress& progress, const std::atomic<bool>& cancel) {
        *outcome = run(*image, context, TransferParts{link, progress, cancel, nullptr});
      },
      [this, outcome, busy, end](CLADProgram& p) {
        m_host.HideProgress();
        end(p, *outcome);
        // Cleared after the end, not before: RUN and the monitor cycles wait on m_bReadBusy and
        // must not see the program half taken over.
        p.*busy = 0;
        m_host.Repaint();
      });
}

// The run, its program and its end are stored before the worker starts. From then on the poll
// timer alone watches for the finish.
void LadderFrameController::StartTransfer(CLADProgram& program, TransferJob job, TransferEnd end) {
  g_pLinkProgram = &program;
  m_pTransfer = std::make_unique<LadderTransferRun>(m_protocol, program);
  m_pTransferProgram = &program;
  m_onTransferEnd = std::move(end);
  m_host.SetTransferRunning(true);
  m_pTransfer->Start(std::move(job));
  m_timers.StartTimer(FrameTimer::kTransferPoll, FrameTimer::PeriodOf(FrameTimer::kTransferPoll));
}

void LadderFrameController::TransferPollTick() {
  // Drain also passes the worker's progress to the host and gives false while there is more to
  // come, so the timer keeps running.
  if (m_pTransfer && !m_pTransfer->Drain(m_host.Progress())) return;
  m_timers.StopTimer(FrameTimer::kTransferPoll);
  if (!m_pTransfer) return;
  // The run and its end are put away before the end is called. An end that calls back into
  // OnMonitor, OnRead or OnWrite would otherwise be turned away by their m_pTransfer test.
  m_pTransfer.reset();
  const TransferEnd end = std::move(m_onTransferEnd);
  m_onTransferEnd = nullptr;
  CLADProgram* started = std::exchange(m_pTransferProgram, nullptr);
  m_host.SetTransferRunning(false);
  // The shell keeps the station while a transfer runs; should it not have,
  // the result belongs to no window any more.
  CLADProgram* p = Fetch();
  if (p == nullptr || p != started) return;
  // The end's message comes first and alone: the keep-alive, which would
  // find a lost link and ask about it meanwhile, waits for it.
  const bool keepAlive = m_timers.IsTimerRunning(FrameTimer::kKeepAlive);
  // The period is kept because it varies: during monitoring the keep-alive runs at the fast one.
  const int keepAliveMs = keepAlive ? m_timers.TimerPeriod(FrameTimer::kKeepAlive) : 0;
  m_timers.StopTimer(FrameTimer::kKeepAlive);
  if (end) end(*p);
  // A link lost during the transfer leads to the relink question only now, after the end's own
  // message. The keep-alive is restored only if the end did not start it itself.
  if (p->m_bLinked == 0) {
    if (!m_bAutoRelink) OfflineTick(*p);
  } else if (keepAliveMs > 0 && !m_timers.IsTimerRunning(FrameTimer::kKeepAlive)) {
    m_timers.StartTimer(FrameTimer::kKeepAlive, keepAliveMs);
  }
}

void LadderFrameController::RunAfterReadTick() {
  m_timers.StopTimer(FrameTimer::kRunAfterRead);
  CLADProgram* p = Fetch();
  // The read before the monitor runs on the transfer worker: RUN follows its end.
  if (p == nullptr ||
      WaitForReadEnd(*p, m_timers, FrameTimer::kRunAfterRead, FrameTimer::PeriodOf(FrameTimer::kRunAfterRead)))
    return;
  if (m_link.Send(*p, devcmd::kRU, [](const CDeviceProtocol& d, std::uint8_t* f) { d.BuildRUFrame(f); })) {
    // Cleared only after the relay took RUN. While it is set, MonitorTick starts no cycle and
    // MonitorPollTick polls no block values.
    m_bRunAfterRead = false;
  }
}

// Fetches block values between the full cycles, so they can be shown more often than the contacts.
// When monitoring or the link is over, the tick stops its own timer.
void LadderFrameController::MonitorPollTick() {
  CLADProgram* p = Fetch();
  if (p == nullptr) return;
  if (p->m_bMonitoring != 0 && p->m_bLinked != 0) {
    // As the monitor cycles, the polls wait for the read before the monitor and its RUN.
    if (p->m_bReadBusy == 0 && !m_bRunAfterRead && m_pMonitor && m_pMonitor->live->TryPollBlockValues()) {
      m_pMonitor->live->ApplySnapshot();
      if (LadderPanel::ShowsLcdLadder(*p)) m_host.UpdateLcdLadder();
      m_host.FollowHmiCoils();
    }
  } else {
    // The link is gone in this case, hence no "ST".
    if (p->m_bMonitoring != 0) EndMonitoring(*p, false);
    m_timers.StopTimer(FrameTimer::kMonitorPoll);
  }
  m_host.Repaint();
}

// --- link ----------------------------------------------------------------------------

void LadderFrameController::TakeModuleFacts(CLADProgram& program, bool showVersion) {
  // Interprets whichever reply came last, so it belongs directly after a successful MR.
  DeviceReplies::Status(m_link.Reply()).ApplyTo(program);
  if (showVersion) m_host.SetStatusPane(0, program.m_strModuleVersion);
}

// The program counts as unlinked only when the port really closed; after a failed close m_bLinked
// keeps its value.
void LadderFrameController::ClosePort(CLADProgram& program) {
  if (m_protocol.m_port.Close() == CSerial::kOk) program.m_bLinked = 0;
}

void LadderFrameController::Link() {
  CLADProgram* p = Fetch();
  if (p == nullptr || m_pTransfer) return;
  LadderPanelSwitch::LeavePanelEdit(*p, m_host);
  // Noted before the dialog opens, because the dialog can itself disconnect; DialogLink compares
  // the two states.
  const bool wasOnline = p->m_bLinked != 0;
  if (p->m_bSimulating != 0) {
    if (!m_host.AskYesNo(Text(RunStateText::kSimulatorEndsQuestion))) return;
    m_sim.Stop();
  }
  if (p->m_bRelinkPending != 0) {
    ShortLink(*p);
  } else {
    DialogLink(*p, wasOnline);
  }
}

// Greets a relay on a port that is already open, with no dialog and no station search. A false
// result leaves m_bRelinkPending set, so the next Link takes this path again.
bool LadderFrameController::ShortLink(CLADProgram& program) {
  m_protocol.m_port = program.m_port;
  if (!m_link.Send(program, devcmd::kMR, [](const CDeviceProtocol& d, std::uint8_t* f) { d.BuildMRFrame(f); })) {
    ClosePort(program);
    return false;
  }
  TakeModuleFacts(program, true);
  m_host.SetStatusPane(2, Text(kMsgOnline));
  ShowModel(program);
  program.OnStationChanged();
  // Must be set before the branch below, since StartKeepAlive starts nothing for an unlinked
  // program.
  program.m_bLinked = 1;
  m_host.ShowNotice(Text(kMsgLinked));
  if (program.m_bModuleRunning != 0) {
    MonitorLinkedRelay(program);
  } else {
    if (!m_link.Send(program, devcmd::kSR, [](const CDeviceProtocol& d, std::uint8_t* f) { d.BuildSRFrame(f); }))
      return false;
    StartKeepAlive();
  }
  if ((program.IsQM3Family() || program.m_fModuleVersion > kThreeDigitVersionFrom) && !ReadThreeDigitVersion(program))
    return false;
  // Reached only when all the queries have succeeded.
  program.m_bRelinkPending = 0;
  m_host.Repaint();
  return true;
}

// Opens a link from the user's port choice. MR finds out whether the set station answers, with a
// scan as fallback; IR gives the real station; SR and a second MR then question that one. The
// program is marked linked only after its model is accepted, and the port is remembered for
// relinking only after the version was read too.
void LadderFrameController::DialogLink(CLADProgram& program, bool wasOnline) {
  const std::optional<PortChoice> choice = m_host.RunPortDialog();
  if (!choice) {
    // Here the program became linked while the dialog was open, but the dialog was not confirmed,
    // so the link state is taken back.
    if (program.m_bLinked != 0 && !wasOnline) {
      program.m_port = theCommPort;
      program.m_bLinked = 0;
      program.m_bLinkedOverTcp = 0;
      m_host.SetStatusPane(0, "x.x");
      m_host.SetStatusPane(2, Text(kMsgOffline));
    } else if (wasOnline && program.m_bLinked == 0) {
      // Disconnect: the user closed the link, which is not lost; nothing asks to relink.
      m_timers.StopTimer(FrameTimer::kKeepAlive);
      m_bAutoRelink = false;
      program.m_port = theCommPort;
      program.m_bLinkedOverTcp = 0;
      m_host.SetStatusPane(2, Text(kMsgOffline));
    }
    return;
  }
  // A choice without an opened port changes nothing.
  if (!choice->opened) return;
  m_host.SetBusyCursor(true);
  g_pLinkProgram = &program;
  program.m_nLinkMode = choice->stationSearch;
  program.m_port = theCommPort;
  m_protocol.m_port = theCommPort;
  // Shared by two exits: a cancelled or failed scan uses it alone, while fail puts the
  // communication message before it.
  const auto end = [&] {
    m_protocol.m_port.Close();
    m_host.SetBusyCursor(false);
  };
  const auto fail = [&] {
    m_host.ShowMessage(Text(kMsgCommError));
    end();
  };
  const auto mr = [](const CDeviceProtocol& d, std::uint8_t* f) { d.BuildMRFrame(f); };
  // Tries the current station first, which avoids a scan when it is already right.
  if (m_link.Send(program, devcmd::kMR, mr)) {
    program.m_bModuleRunning = DeviceReplies::Status(m_link.Reply()).running ? 1 : 0;
  } else if (m_link.IsErrorReply() || choice->stationSearch != 1) {
    // A scan makes sense only for silence. An error reply shows that something did answer, and
    // without the search option the user asked for one station.
    fail();
    return;
  } else {
    // The bounds may be entered either way round: 20 and 5 give a scan from 5 to 20.
    program.m_nScanFrom = std::min(choice->lowest, choice->highest);
    program.m_nScanTo = std::max(choice->lowest, choice->highest);
    // The scan window told its own failure; a scan the user cancelled failed nothing.
    const std::optional<int> found = m_host.FindStation(program.m_nScanFrom, program.m_nScanTo);
    if (!found) {
      end();
      return;
    }
    // "IR" goes to the station that answered the scan.
    m_protocol.m_nStation = *found;
    program.m_nStation = *found;
  }
  std::optional<int> answered;
  if (m_link.Send(program, devcmd::kIR, [](const CDeviceProtocol& d, std::uint8_t* f) { d.BuildIRFrame(f); }))
    answered = DeviceReplies::Station(m_link.Reply());
  if (!answered) {
    m_host.SetBusyCursor(false);
    return;
  }
  const int station = *answered;
  // The station reported by IR replaces the one used so far, in the protocol as well as the
  // program, before SR and MR are sent.
  m_protocol.m_nStation = station;
  program.m_nStation = station;
  program.m_nStationNo = station;
  program.m_nLinkStation = station;
  // MR comes last on purpose: its reply is the one that TakeModuleFacts and CheckRelayModel read
  // below.
  if (!m_link.Send(program, devcmd::kSR, [](const CDeviceProtocol& d, std::uint8_t* f) { d.BuildSRFrame(f); }) ||
      !m_link.Send(program, devcmd::kMR, mr)) {
    fail();
    return;
  }
  TakeModuleFacts(program, false);
  // Runs before m_bLinked is set, so a refused model leaves no linked program behind.
  if (!CheckRelayModel(program, DeviceReplies::Status(m_link.Reply()).code)) {
    m_protocol.m_port.Close();
    m_host.SetBusyCursor(false);
    return;
  }
  program.m_bLinked = 1;
  program.m_bLinkedOverTcp = choice->tcp ? 1 : 0;
  program.OnStationChanged();
  m_host.SetStatusPane(0, program.m_strModuleVersion);
  m_host.SetStatusPane(4, TwoDigits(program.m_nStationNo));
  if (!ReadThreeDigitVersion(program)) {
    m_host.SetBusyCursor(false);
    return;
  }
  AutoRelink::Remember(program, *choice, m_protocol.m_port);
  FinishLink(program);
  m_host.SetBusyCursor(false);
}

// Returns whether linking may go on. An equal code passes at once, and another accepted model is
// taken over without a question. One that is known but not fully accepted needs the user's
// consent, and a different generation or an unknown code ends the attempt with a message.
bool LadderFrameController::CheckRelayModel(CLADProgram& program, int code) {
  if (const int mismatch = DeviceReplies::GenerationMismatchText(program.IsQM3Family(), code); mismatch != 0) {
    m_host.ShowMessage(Text(mismatch));
    return false;
  }
  if (code == program.m_nModelCode) return true;
  // Look first: a relay the program cannot follow leaves its model alone.
  const int found = program.SetModelFromDeviceCode(code, 1);
  if (found == CProgramBase::kCodeUnknown) {
    m_host.ShowMessage(Text(kMsgCommError));
    return false;
  }
  if (found != CProgramBase::kCodeAccepted) {
    // The look-up has left its find in m_nSelectedModel although nothing was adopted yet. If that
    // has no name, a general text fills both places in the question.
    const CModelType* model = program.ModelTypeAt(program.m_nSelectedModel);
    const std::string name = model != nullptr ? model->m_strName : Text(kMsgAnotherModel);
    if (!m_host.AskYesNo(FormatMessageText(Text(kMsgRelayLacksFunctions), {name, name}))) {
      return false;
    }
  }
  TakeRelayModel(program, code);
  return true;
}

// The counterpart of CheckRelayModel for a link already up, called from the idle poll. A declined
// code is remembered, so the same relay does not raise the question at each keep-alive; a
// different code does ask again.
void LadderFrameController::OfferRelayModel(CLADProgram& program, int code) {
  if (code == program.m_nModelCode || code == m_nDeclinedCode) return;
  if (program.SetModelFromDeviceCode(code, 1) == CProgramBase::kCodeUnknown) return;
  const CModelType* model = program.ModelTypeAt(program.m_nSelectedModel);
  if (model == nullptr) return;
  // No poll should run while the question is open. StartKeepAlive below resumes them after either
  // answer.
  m_timers.StopTimer(FrameTimer::kKeepAlive);
  if (m_host.AskYesNo(FormatMessageText(Text(kMsgTakeRelayModel), {model->m_strName}))) {
    TakeRelayModel(program, code);
    // Forgets an earlier no, so that this code can be offered again later.
    m_nDeclinedCode = -1;
    m_host.Repaint();
  } else {
    m_nDeclinedCode = code;
  }
  StartKeepAlive();
}

// True means either that the version was read or that this relay needs no such query; false means
// SRV was not answered.
bool LadderFrameController::ReadThreeDigitVersion(CLADProgram& program) {
  const bool qm3 = program.IsQM3Family();
  if (!qm3 && program.m_fModuleVersion <= kThreeDigitVersionFrom) return true;
  if (!m_link.Send(program, devcmd::kSRV, [](const CDeviceProtocol& d, std::uint8_t* f) { d.BuildSRValueFrame(f, 'V'); }))
    return false;
  const char a = m_link.At(8);
  const char b = m_link.At(9);
  const char c = m_link.At(10);
  // Outside the QM3 family each character counts as one digit of units, tenths and hundredths:
  // '3', '0', '5' give 3 + 0/10 + 5/100 = 3.05. A character that is no digit counts as zero.
  program.m_fModuleVersion =
      qm3 ? VersionFromDigits(a, b, c)
          : static_cast<float>(HexDigitOrZero(static_cast<unsigned char>(a))) +
                static_cast<float>(HexDigitOrZero(static_cast<unsigned char>(b))) / 10.0f +
                static_cast<float>(HexDigitOrZero(static_cast<unsigned char>(c))) / 100.0f;
  // Characters that are no digits leave the two-digit text as it was.
  if (const std::optional<std::string> text = DeviceReplies::VersionText(m_link.Reply())) program.m_strModuleVersion = *text;
  m_host.SetStatusPane(0, program.m_strModuleVersion);
  return true;
}

void LadderFrameController::FinishLink(CLADProgram& program) {
  // KeepAliveTick copies the port from the program into the protocol, so the program must hold the
  // open one first.
  program.m_port = m_protocol.m_port;
  m_host.SetStatusPane(2, Text(kMsgOnline));
  m_host.ShowNotice(Text(kMsgLinked));
  m_bAutoRelink = false;
  if (program.m_bModuleRunning != 0) {
    MonitorLinkedRelay(program);
  } else {
    StartKeepAlive();
  }
  m_host.Repaint();
}

void LadderFrameController::MonitorLinkedRelay(CLADProgram& program) {
  // A running relay is monitored as the Monitor command starts it: its mode,
  // the read question, its settings and RUN.
  if (program.m_bMonitoring == 0) StartMonitorCommand(program);
}

// --- transfer commands ---------------------------------------------------------------

void LadderFrameController::OnRead() {
  CLADProgram* p = Fetch();
  if (p == nullptr || m_pTransfer) return;
  m_protocol.m_port = p->m_port;
  // The checks below can find the relay silent and unlink the program. The earlier state tells
  // such a loss from a program that was offline all along.
  const bool linked = p->m_bLinked != 0;
  const PreparedTransfer prepared = PrepareLadderRead(*p, m_protocol, *this);
  if (prepared.start) {
    // Kept until ReadAllTick, which hands the facts to the read and to its end.
    m_readRelay = prepared.relay;
    ArmImageTransfer(FrameTimer::kReadAll);
  } else {
    AfterRefusedTransfer(*p, linked);
  }
}

void LadderFrameController::OnWrite() {
  CLADProgram* p = Fetch();
  if (p == nullptr || m_pTransfer) return;
  m_protocol.m_port = p->m_port;
  const bool linked = p->m_bLinked != 0;
  const PreparedTransfer prepared = PrepareLadderWrite(*p, m_protocol, *this);
  if (prepared.start) {
    // Carried over the whole transfer for the end of the write, which runs much later from the
    // poll timer.
    m_bWasRunning = prepared.wasRunning;
    ArmImageTransfer(FrameTimer::kWriteAll);
  } else {
    AfterRefusedTransfer(*p, linked);
  }
}

void LadderFrameController::AfterRefusedTransfer(CLADProgram& program, bool wasLinked) {
  // A relay that fell silent during the checks unlinked the program: after
  // their message, the one question about relinking.
  if (wasLinked && program.m_bLinked == 0 && !m_bAutoRelink) OfflineTick(program);
  RefreshStatusBar();
}

// Asks the relay, in order, for its mode, status and password, version, and contact layout. Each
// step needs the one before to have passed, and the PC's program is not compared until all have.
bool LadderFrameController::CompareChecks(CLADProgram& program) {
  if (program.m_bLinked == 0) return false;
  m_protocol.m_port = program.m_port;
  if (!m_link.Send(program, devcmd::kSR, [](const CDeviceProtocol& d, std::uint8_t* f) { d.BuildSRFrame(f); }))
    return false;
  if (m_link.At(kSrEditMode) != '0') {
    m_host.ShowMessage(Text(kMsgFbdMode));
    return false;
  }
  if (!m_link.Send(program, devcmd::kMR, [](const CDeviceProtocol& d, std::uint8_t* f) { d.BuildMRFrame(f); }))
    return false;
  TakeModuleFacts(program, false);
  if (DeviceReplies::Status(m_link.Reply()).password &&
      !m_link.OpenPassword(program, false, TypedPassword::kProgramsOwn)) {
    return false;
  }
  if ((program.IsQM3Family() || program.m_fModuleVersion > kThreeDigitVersionFrom) && !ReadThreeDigitVersion(program))
    return false;
  // Only a layout that was reported and differs refuses the compare. If SRM gets no reply, the
  // layout test is passed over.
  if (m_link.Send(program, devcmd::kSRM, [](const CDeviceProtocol& d, std::uint8_t* f) { d.BuildSRMFrame(f); }) &&
      m_link.Digit(kSrmLayout) != program.m_bFiveContact) {
    m_host.ShowMessage(Text(kMsgLayoutMismatch));
    return false;
  }
  return true;
}

void LadderFrameController::OnCompare() {
  CLADProgram* p = Fetch();
  if (p == nullptr || m_pTransfer || !CompareChecks(*p)) return;
  // Context and images are captured here on the window's thread, so the worker does not touch the
  // program.
  const ImageContext context = CaptureImageContext(*p, m_protocol.m_nStation);
  const std::shared_ptr<const LadderImage> pc(CaptureLadderImage(*p));
  // The read starts from defaults rather than from the PC's image. A record that is not read then
  // compares as a default, and does not falsely match the user's own value.
  auto defaults = std::make_shared<const LadderImage>(DefaultImageFor(*p, pc->fiveContact));
  auto read = std::make_shared<CompareReadOutcome>();
  StartTransfer(
      *p,
      [defaults, context, read](ImageLink& link, TransferProgress& progress, const std::atomic<bool>& cancel) {
        *read = ReadImageForCompare(*defaults, context, TransferParts{link, progress, cancel, nullptr});
      },
      [this, pc, context, read](CLADProgram& program) {
        m_host.HideProgress();
        if (!read->scratch) {
          // Nothing was compared: an earlier result must not stand for this one.
          m_host.ShowMessage(DescribeTransfer(read->result, false));
          return;
        }
        // The PC's image is first put into the form the relay holds, under the same context as the
        // read, so that differences of form alone are not listed. The line positions are then
        // mapped to the rows on screen.
        std::vector<CompareDifference> differences =
            CompareImages(RelayFormOf(*pc, context), *read->scratch, pc->Lines(context.qm3));
        ToDisplayedLines(differences, program.m_rowKind, program.m_rowsInUse);
        m_host.Repaint();
        m_host.ShowCompareResult(differences);
      });
}

// --- monitor -------------------------------------------------------------------------

void LadderFrameController::OnMonitor() {
  // The command is a toggle: it starts monitoring when none is on and ends it otherwise.
  CLADProgram* p = Fetch();
  if (p == nullptr || m_pTransfer) return;
  if (p->m_bMonitoring == 0) {
    StartMonitorCommand(*p);
    return;
  }
  EndMonitorCommand(*p);
}

void LadderFrameController::EndMonitorCommand(CLADProgram& program) {
  m_protocol.m_port = program.m_port;
  g_bMonitorAbort = 0;
  // The "ST" condition is worked out before the call, since EndMonitoring clears the monitoring
  // flag.
  EndMonitoring(program, program.m_bMonitoring != 0 && program.m_bLinked != 0);
}

// Checks program and relay, offers to read the relay first, then sends RUN and starts monitoring.
// With a read the order changes: monitoring is set up at once, but RUN waits for a timer and the
// cycles wait for both. Each early return leaves monitoring off.
void LadderFrameController::StartMonitorCommand(CLADProgram& program) {
  m_protocol.m_port = program.m_port;
  g_bMonitorAbort = 0;
  m_sim.Stop();
  // The relay would run what it holds; a program it could not take is not shown as its.
  if (const CheckResult checked = LadWriteChecks::CheckDuplicateCoils(program); !checked.passed()) {
    program.m_bSimulating = 0;
    m_host.ShowMessage(checked.message.strText);
    return;
  }
  if (!m_link.Send(program, devcmd::kSR, [](const CDeviceProtocol& d, std::uint8_t* f) { d.BuildSRFrame(f); })) return;
  if (m_link.At(kSrEditMode) != '0') {
    m_host.ShowMessage(Text(kMsgFbdMode));
    return;
  }
  // Language and M-keep are taken now, because the MR below replaces the SR reply they stand in.
  const int language = HexDigitOrZero(static_cast<unsigned char>(m_link.At(kSrLanguage)));
  const int mKeep = m_link.Digit(kSrMKeep);
  if (!m_link.Send(program, devcmd::kMR, [](const CDeviceProtocol& d, std::uint8_t* f) { d.BuildMRFrame(f); })) return;
  // Also taken early: opening the password or asking SRU brings other replies.
  const int code = DeviceReplies::Status(m_link.Reply()).code;
  const bool password = DeviceReplies::Status(m_link.Reply()).password;
  if (!m_bWasRunning && m_host.AskYesNo(Text(kMsgReadFirst))) {
    if (password && !m_link.OpenPassword(program, false, TypedPassword::kProgramsOwn)) return;
    // The upload replaces the program: the windows bound to it let go first,
    // as for Read (a Read of a running relay comes this way too).
    ProgramLeaving();
    const auto ask = [this](const std::string& question) { return m_host.AskYesNo(question); };
    // Refusing to settle unsaved changes gives up the whole command, not just the read.
    if (!SaveFirstOffer::Run(m_host.IsDocumentModified(), ask, [this] { return m_host.SaveDocument(); })) return;
    // Set already here, before the timer starts the read, because the branch below and MonitorTick
    // must see that a read is pending.
    program.m_bReadBusy = 1;
    // The relay's model comes with its program, as with Read: only when the
    // read ends well.
    m_readRelay = RelayReadFacts{code, language, std::nullopt};
    ArmImageTransfer(FrameTimer::kReadAll);
  }
  m_bWasRunning = false;
  program.TakeRelayLanguage(language);
  program.m_nMKeepOff = mKeep;
  const auto sru = [](const CDeviceProtocol& d, std::uint8_t* f) { d.BuildSRValueFrame(f, 'U'); };
  if ((program.IsQM3Family() || program.m_fModuleVersion > kLanguageQueryFrom) &&
      m_link.Send(program, devcmd::kSRU, sru)) {
    DeviceReplies::Lcd(m_link.Reply()).ApplyTo(program);
    // The waiting read gets the display settings too, so that they come with the relay's program
    // at its end.
    if (m_readRelay) m_readRelay->lcd = DeviceReplies::Lcd(m_link.Reply());
  }
  // RUN must not reach the relay in the middle of an upload, so it is left to RunAfterReadTick.
  if (program.m_bReadBusy != 0) {
    m_bRunAfterRead = true;
    m_timers.StartTimer(FrameTimer::kRunAfterRead, FrameTimer::PeriodOf(FrameTimer::kRunAfterRead));
  } else if (!m_link.Send(program, devcmd::kRU, [](const CDeviceProtocol& d, std::uint8_t* f) { d.BuildRUFrame(f); })) {
    return;
  }
  StartMonitoring(program);
}

void LadderFrameController::OnRun() {
  CLADProgram* p = Fetch();
  if (p == nullptr) return;
  // One command for two cases: offline it starts the simulator, linked it starts the monitor.
  // Where either already runs offline or online, it only repaints.
  if (p->m_bSimulating == 0 && p->m_bLinked == 0) {
    m_sim.OnSimulator();
  } else if (p->m_bLinked != 0 && p->m_bMonitoring == 0) {
    OnMonitor();
  }
  m_host.Repaint();
}

// False means only that the relay did not take "ST". Without a program or a link there is nothing
// to stop, which counts as success.
bool LadderFrameController::OnStop() {
  CLADProgram* p = Fetch();
  if (p == nullptr) return true;
  if (p->m_bSimulating != 0) {
    m_sim.OnSimulator();
  } else if (p->m_bLinked != 0 && p->m_bMonitoring != 0) {
    OnMonitor();
  }
  if (p->m_bLinked == 0) return true;
  // A monitored relay thus gets "ST" twice, once from the end of monitoring.
  m_protocol.m_port = p->m_port;
  if (!m_link.Send(*p, devcmd::kST, [](const CDeviceProtocol& d, std::uint8_t* f) { d.BuildSTFrame(f); })) {
    return false;
  }
  m_host.SetStatusPane(1, Text(RunStateText::kMsgStop));
  m_host.Repaint();
  return true;
}

void LadderFrameController::OnPause() { m_sim.OnPause(); }

void LadderFrameController::OnQuitSimulation() {
  CLADProgram* p = Fetch();
  if (p == nullptr) return;
  if (p->m_bSimulating != 0) m_sim.OnSimulator();
  // The relay keeps running: no "ST".
  if (p->m_bMonitoring != 0) EndMonitoring(*p, false);
  m_host.Repaint();
}

void LadderFrameController::StartMonitoring(CLADProgram& program) {
  ReapRetired();
  // A new run starts with no loss reported: a loss told before (by an earlier
  // run, or before a relink) would keep its cycles from reaching the relay.
  g_bMonitorAbort = 0;
  // The power flow starts from lit rails and lines, as the simulator's does.
  program.ResetCellStates();
  // One pass of power flow gives the screen a consistent picture before the first snapshot
  // arrives. It needs the cell states reset just before.
  LadPowerFlow(program, LadPowerFlow::Groups::kPoweredRowsOnly).MarkFallingEdgesNeither();
  auto run = std::make_unique<MonitorRun>();
  run->live = std::make_unique<LadLiveValues>(program);
  run->cycle = std::make_unique<LadderMonitorCycle>(program, run->live.get());
  // These globals point into the run without owning it; ReleaseMonitorRun clears them before the
  // run is destroyed.
  g_pMonitorLadProgram = run->live.get();
  g_pMonitorLadFrame = run->cycle.get();
  g_pLinkProgram = &program;
  m_pMonitor = std::move(run);
  // The counter belongs to one run. An old value could match a cycle number of the new run and
  // hide that snapshot.
  m_nAppliedCycle = 0;
  m_bMonitorLinkLost = false;
  program.m_bMonitoring = 1;
  SimToolMemory::ReopenForMonitor(program, m_host);
  // The panel shows the relay's running menu list, as the simulated relay's.
  program.m_nPanelRunState = 1;
  // Pauses the keep-alive until the kMonitorStart tick brings it back at the fast period.
  m_timers.StopTimer(FrameTimer::kKeepAlive);
  m_timers.StartTimer(FrameTimer::kMonitorStart, FrameTimer::PeriodOf(FrameTimer::kMonitorStart));
  m_timers.StartTimer(FrameTimer::kHmiStart, FrameTimer::kHmiStartMonitoringMs);
  m_host.SetStatusPane(1, Text(RunStateText::kMsgRun));
  m_host.LayoutPanel();
  m_host.RunModeChanged();
  m_host.Repaint();
}

void LadderFrameController::EndMonitoring(CLADProgram& program, bool sendStop) {
  // Worked out first, as the abort flag is cleared below. A lost link suppresses "ST" even if the
  // caller asked for it.
  m_bMonitorLinkLost = program.m_bLinked == 0 || program.m_bMonitorAbort != 0;
  SimToolMemory::Remember(program, m_host);
  // The run is released before the flags and the monitor state are reset, so its worker normally
  // has ended by then.
  ReleaseMonitorRun(program);
  program.m_bMonitoring = 0;
  program.m_nPanelRunState = 0;
  program.m_bMonitorAbort = 0;
  m_timers.StopTimer(FrameTimer::kMonitorPoll);
  m_timers.StopTimer(FrameTimer::kMonitorStart);
  m_timers.StopTimer(FrameTimer::kHmiStart);
  m_host.SetStatusPane(1, Text(RunStateText::kMsgStop));
  SimToolMemory::CloseAfterMonitor(m_host);
  program.ResetMonitorState();
  // Returns from the fast monitoring period to the normal one; an unlinked program gets no timer.
  if (program.m_bLinked != 0) StartKeepAlive();
  m_host.RunModeChanged();
  if (sendStop && !m_bMonitorLinkLost &&
      !m_link.Send(program, devcmd::kST, [](const CDeviceProtocol& d, std::uint8_t* f) { d.BuildSTFrame(f); })) {
    return;
  }
  m_host.LayoutPanel();
  m_host.Repaint();
}

// Waits for the worker only up to a limit, so that a slow reply does not hold the window for long.
// A worker still busy is parked in m_pRetired together with the objects it uses.
void LadderFrameController::ReleaseMonitorRun(CLADProgram& program) {
  if (!m_pMonitor) return;
  // Takes the worker back if the program still holds it, so that it ends with its run.
  if (program.m_pMonitorThread != nullptr && !m_pMonitor->thread) {
    m_pMonitor->thread.reset(program.m_pMonitorThread);
    program.m_pMonitorThread = nullptr;
  }
  // Cleared only if they still point at this run; a newer run's entries stay.
  if (g_pMonitorLadFrame.load() == m_pMonitor->cycle.get()) g_pMonitorLadFrame = nullptr;
  if (g_pMonitorLadProgram.load() == m_pMonitor->live.get()) g_pMonitorLadProgram = nullptr;
  const bool ended = WaitBounded([this] { return m_pMonitor->HasEnded(); }, kMonitorWaitLimit);
  // There is room for one retired run only. If it is taken, this run is destroyed here, its thread
  // before the cycle and live values.
  if (ended || m_pRetired) {
    m_pMonitor.reset();
  } else {
    m_pRetired = std::move(m_pMonitor);
  }
}

// Called from the keep-alive and before a new run, so a late worker is removed as soon as one of
// them finds it ended.
void LadderFrameController::ReapRetired() {
  if (m_pRetired && m_pRetired->HasEnded()) m_pRetired.reset();
}

void LadderFrameController::OnLinkStateNotice() {
  CLADProgram* p = Fetch();
  if (p == nullptr) return;
  // A loss nobody has told yet (the keep-alive, which would, still runs) is
  // told here, in the one box that also offers the re-link.
  const bool untold = p->m_bLinked == 0 && !m_bAutoRelink &&
                      (p->m_bMonitoring != 0 || m_timers.IsTimerRunning(FrameTimer::kKeepAlive));
  // OfflineTick also ends monitoring, so the rest is needed only for a loss already told or a link
  // that still stands.
  if (untold) {
    OfflineTick(*p);
    return;
  }
  // With the link still up the relay is told to stop; otherwise only the window's side ends.
  if (p->m_bMonitoring != 0) EndMonitoring(*p, p->m_bLinked != 0);
  m_host.SetStatusPane(2, Text(p->m_bLinked != 0 ? kMsgOnline : kMsgOffline));
}

// --- TransferCommandHost -------------------------------------------------------------

void LadderFrameController::ShowMessage(const CheckMessage& message) {
  if (message.bInformation) {
    m_host.ShowNotice(message.strText);
  } else {
    m_host.ShowMessage(message.strText);
  }
}

bool LadderFrameController::AskYesNo(int /*textId*/, const std::string& text) { return m_host.AskYesNo(text); }

std::optional<PasswordEntry> LadderFrameController::EnterPassword(bool writeMode) {
  return m_host.EnterPassword(writeMode);
}

void LadderFrameController::StopKeepAlive() { m_timers.StopTimer(FrameTimer::kKeepAlive); }

void LadderFrameController::FollowProgramShown() {
  // The keep-alive serves the program shown: one never linked has no link to
  // lose, and one linked before gets its keep-alive back. A search for the
  // relay it lost goes on (a Read or an import shows it again).
  Fetch();
  // StartKeepAlive relies on the program fetched just above.
  if (!m_bAutoRelink) StartKeepAlive();
}

// Stops the timer only when a search was on, as the same timer serves the normal keep-alive.
void LadderFrameController::EndRelinkSearch() {
  if (!m_bAutoRelink) return;
  m_bAutoRelink = false;
  m_relink.Cancel();
  m_timers.StopTimer(FrameTimer::kKeepAlive);
}

// Restarts from a full normal period whatever period was set before. For an unlinked program, or
// none, it only stops the timer.
void LadderFrameController::StartKeepAlive() {
  m_timers.StopTimer(FrameTimer::kKeepAlive);
  if (m_pProgram != nullptr && m_pProgram->m_bLinked != 0) {
    m_timers.StartTimer(FrameTimer::kKeepAlive, FrameTimer::PeriodOf(FrameTimer::kKeepAlive));
  }
}

void LadderFrameController::SetPanelBlink(bool on) {
  if (on) {
    m_timers.StartTimer(FrameTimer::kBlink, FrameTimer::kBlinkFastMs);
  } else {
    m_timers.StopTimer(FrameTimer::kBlink);
  }
}

bool LadderFrameController::IsDocumentModified() { return m_host.IsDocumentModified(); }

bool LadderFrameController::SaveDocument() { return m_host.SaveDocument(); }

void LadderFrameController::ProgramLeaving() { m_host.ProgramLeaving(); }

void LadderFrameController::StopSimulation() { m_sim.Stop(); }

// Goes through the toggle, so a call during monitoring ends it instead.
void LadderFrameController::StartMonitor() { OnMonitor(); }

void LadderFrameController::RunRelay() { OnRun(); }

bool LadderFrameController::StopRelay() { return OnStop(); }

void LadderFrameController::HideProgress() { m_host.HideProgress(); }

}  // namespace qm
