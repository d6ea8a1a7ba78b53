#include "FbdWriteCommand.h"

#include "FbdFrameController.h"
#include "FbdFrameHooks.h"
#include "FbdFrameTimers.h"
#include "FbdTransferHost.h"

#include <core/device/CDeviceProtocol.h>
#include <core/device/DeviceCommandHost.h>
#include <core/device/DeviceCommandIndex.h>
#include <core/device/ImageLink.h>
#include <core/device/LadderTransferRun.h>
#include <core/device/StoppedForWrite.h>
#include <core/device/TransferGuard.h>
#include <core/device/ModuleSettings.h>
#include <core/model/CAR.h>
#include <core/model/CFBDProgram.h>
#include <core/model/Digits.h>
#include <core/model/MessageText.h>
#include <core/platform/AppGlobals.h>
#include <core/platform/StringTable.h>
#include <core/panel/fbd/FbdPanel.h>
#include <core/platform/TimerHost.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <utility>

namespace qm {

namespace {

// Reply positions.
constexpr std::size_t kMrRun = 7;
constexpr std::size_t kMrCode = 10;
constexpr std::size_t kMrPassword = 12;
constexpr std::size_t kSrEditMode = 8;

// Texts.
constexpr int kMsgMonitoring = 61594;
constexpr int kMsgModeNotAvailable = 61736;
constexpr int kMsgModelMismatch = 61631;
constexpr int kMsgStopToWrite = 61706;
constexpr int kMsgSwitchToFbd = 62550;
constexpr int kMsgDataLost = 61632;
constexpr int kMsgWriteDone = 61708;
constexpr int kMsgRunAgain = 61707;
constexpr int kMsgEdgeDetectors = 65461;

/// An FBD program goes out as program kind 1.
constexpr int kFbdProgramKind = 1;
/// Timer 10's period after a write, in panel mode.
/// Old relays (previous generation below 3.21) know only the first AR mode.
constexpr int kArModeTwoFrom = 3210;

int Thousandths(float version) { return static_cast<int>(std::lround(static_cast<double>(version) * 1000.0)); }

SettingsContext SettingsOf(const CFBDProgram& p, int station) {
  return SettingsContext{station, p.IsQM3Family(), Thousandths(p.m_fModuleVersion), p.m_strModuleVariant,
                         kFbdSettingsIndexes};
}

/// 61736 with the kind's letters, its number as two hex digits and the mode.
std::string ModeNotAvailable(const std::string& kind, int number, int mode) {
  std::string text = LoadString(kMsgModeNotAvailable);
  char hex[8];
  std::snprintf(hex, sizeof hex, "%.2X", static_cast<unsigned>(number) & 0xFFu);
  for (const auto& [token, value] : {std::pair<std::string, std::string>{"%s", kind}, {"%.2X", hex},
                                     {"%d", std::to_string(mode)}}) {
    if (const std::size_t at = text.find(token); at != std::string::npos) text.replace(at, token.size(), value);
  }
  return text;
}

std::string EdgeDetectorQuestion(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
  return FormatMessageText(LoadString(kMsgEdgeDetectors), {list});
}

}  // namespace

FbdWriteCommand::FbdWriteCommand(ProgramSource source, FbdFrameController& frame, TimerHost& timers,
                                 DeviceCommandHost& dialogs, FbdTransferHost& window)
    : m_source(std::move(source)),
      m_frame(frame),
      m_timers(timers),
      m_dialogs(dialogs),
      m_window(window),
      m_link(frame.Protocol(), dialogs) {}

FbdWriteCommand::~FbdWriteCommand() {
  // A download still running is cancelled; its end no longer matters.
  m_pRun.reset();
  if (m_pRunning != nullptr) m_pRunning->m_bWriteBusy = 0;
}

void FbdWriteCommand::Attach(FbdFrameHooks& hooks) {
  hooks.download = [this] { WriteProgramToModule(); };
  hooks.transferPoll = [this] { OnTransferPoll(); };
}

TableContext FbdWriteCommand::TablesOf(const CFBDProgram& program, int station) {
  TableContext ctx;
  ctx.station = station;
  ctx.qm3 = program.IsQM3Family();
  ctx.version = program.m_fModuleVersion;
  ctx.edition = g_strEdition;
  return ctx;
}

RecordContext FbdWriteCommand::RecordsOf(const CFBDProgram& program, int station) {
  // Only this edition's current-generation relays take the PID direction;
  // the Read decodes with the same context.
  return RecordContext{station, program.IsQM3Family() && g_strEdition == "BRAVEN"};
}

SettingsFrames FbdWriteCommand::FinalSettingsFrames(const CFBDProgram& program, int station) {
  ModuleSettings s = CaptureModuleSettings(program);
  RaiseZeroUserRule(s);
  const SettingsContext ctx = SettingsOf(program, station);
  SettingsFrameBuilder b(s, ctx);
  b.AddCl();
  b.AddSw(s.lcdLanguage, kFbdProgramKind, true);
  // The language byte keeps the ladder Write's rule, as the system settings
  // do: language 8 goes out as 0 to an older relay below 3.2 unless it is OSV.
  // Language variants above 2 go out as 1 after a clear.
  if (ctx.SendsLanguageFrame()) b.AddSwu(b.RuledLanguage(false), s.languageVariant > 2 ? 1 : s.languageVariant);
  b.AddSwm(program.m_bFiveContact);
  b.AddSwn();
  if (ctx.qm3) b.AddSwr();
  b.AddXw(true);
  return b.Take();
}

SettingsFrames FbdWriteCommand::SwitchToFbdFrames(const CFBDProgram& program, int station) {
  ModuleSettings s = CaptureModuleSettings(program);
  RaiseZeroUserRule(s);
  const SettingsContext ctx = SettingsOf(program, station);
  SettingsFrameBuilder b(s, ctx);
  b.AddSw(s.lcdLanguage, kFbdProgramKind);
  if (ctx.SendsLanguageFrame()) b.AddSwu(b.RuledLanguage(false), s.languageVariant);
  b.AddSwm(program.m_bFiveContact);
  b.AddSwn();
  if (ctx.qm3) b.AddSwr();
  return b.Take();
}

CFBDProgram* FbdWriteCommand::Fetch() { return m_source ? m_source() : nullptr; }

bool FbdWriteCommand::Send(CFBDProgram& program, int index, const LadderFrameLink::Builder& build) {
  const LadderFrameLink::Builder recorded = [this, &build](const CDeviceProtocol& protocol, std::uint8_t* frame) {
    build(protocol, frame);
    m_step = StepOfFrame(frame, 8);
  };
  if (m_link.Send(program, index, recorded)) return true;
  m_failedStep = m_step;
  return false;
}

void FbdWriteCommand::ReportStopped(CFBDProgram& program, bool wasLinked) {
  // A relay that stopped answering unlinked the program on the way: the
  // user learns where, and the panes show the link as it is.
  if (wasLinked && program.m_bLinked == 0) m_dialogs.ShowMessage(WriteStoppedText(m_failedStep, false));
  m_frame.RefreshStatusBar();
}

bool FbdWriteCommand::SendFrames(CFBDProgram& program, const std::vector<ImageFrame>& frames, int* failed) {
  ProtocolImageLink link(m_frame.Protocol(), program);
  std::array<std::uint8_t, CDeviceProtocol::kReplyBufferSize> reply{};
  for (const ImageFrame& f : frames) {
    reply.fill(0);
    if (link.Exchange(f.bytes, f.index, reply) == CDeviceProtocol::kResultGood) continue;
    if (f.optional) {
      // Its reply does not stop the command ("SW", "XW"); the closing message names it.
      m_unconfirmed.push_back("settings " + std::string(f.Text().substr(5, 2)));
      continue;
    }
    if (failed != nullptr) *failed = f.record;
    return false;
  }
  return true;
}

void FbdWriteCommand::Resume(CFBDProgram& program) {
  m_timers.StopTimer(FbdFrameTimer::kKeepAlive);
  if (program.m_bLinked != 0) {
    m_timers.StartTimer(FbdFrameTimer::kKeepAlive, FbdFrameTimer::PeriodOf(FbdFrameTimer::kKeepAlive));
  }
}

// --- the Write command ----------------------------------------------------------------

bool FbdWriteCommand::CheckProgram(CFBDProgram& program) {
  if (const std::string refusal = program.CompletenessRefusal(); !refusal.empty()) {
    m_dialogs.ShowMessage(refusal);
    return false;
  }
  // No record carries an edge detector: the user decides before anything goes.
  if (const std::vector<std::string> edges = FbdDownload::EdgeDetectors(program);
      !edges.empty() && !m_dialogs.AskYesNo(EdgeDetectorQuestion(edges))) {
    return false;
  }
  if (program.QueryModuleVersion() == 0) return false;
  if (!program.IsQM3Family() && Thousandths(program.m_fModuleVersion) < kArModeTwoFrom) {
    for (const auto& block : program.m_Blocks.m_aItems) {
      const auto* ar = dynamic_cast<const CAR*>(block.get());
      if (ar != nullptr && ar->m_nMode == 2) {
        m_dialogs.ShowMessage(ModeNotAvailable("AR", ar->m_nNumber, 2));
        return false;
      }
    }
  }
  return true;
}

bool FbdWriteCommand::CheckModule(CFBDProgram& program, bool& passwordSet) {
  if (!Send(program, devcmd::kMRFbd, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildMRFrame(f); })) return false;
  const int code = HexDigitOrZero(static_cast<unsigned char>(m_link.At(kMrCode))) * 16 +
                   HexDigitOrZero(static_cast<unsigned char>(m_link.At(kMrCode + 1)));
  const bool running = m_link.At(kMrRun) == '1';
  passwordSet = m_link.At(kMrPassword) == '1';
  if (program.SetModelFromDeviceCode(code, 1) != CProgramBase::kCodeAccepted) {
    m_dialogs.ShowMessage(LoadString(kMsgModelMismatch));
    return false;
  }
  // Every value must fit its field before the relay is changed in any way.
  const int station = m_frame.Protocol().m_nStation;
  const FbdDownloadPlan plan = FbdDownload::Plan(program, TablesOf(program, station), RecordsOf(program, station), 0);
  const SettingsFrames settings = FinalSettingsFrames(program, station);
  if (plan.refusal || settings.refusal) {
    FbdDownloadOutcome refused;
    refused.result.status = TransferStatus::kRefused;
    if (plan.refusal) {
      refused.result.group = ImageGroup::FbdBlocks;
      refused.result.name = plan.refusal->block;
      refused.result.field = plan.refusal->field;
      refused.result.value = plan.refusal->value;
    } else {
      refused.result.group = settings.refusal->group;
      refused.result.record = settings.refusal->record;
      refused.result.field = settings.refusal->field.field;
      refused.result.value = settings.refusal->field.value;
    }
    m_dialogs.ShowMessage(FbdDownload::Describe(refused));
    return false;
  }
  if (running) {
    if (!m_dialogs.AskYesNo(LoadString(kMsgStopToWrite))) return false;
    m_bWasRunning = true;
    m_frame.StopModule();
  }
  return true;
}

bool FbdWriteCommand::SwitchToFbd(CFBDProgram& program, bool passwordSet, StoppedForWrite& stopped) {
  if (!Send(program, devcmd::kSRFbd, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildSRFrame(f); })) return false;
  if (m_link.At(kSrEditMode) == '1') return true;
  if (!m_dialogs.AskYesNo(LoadString(kMsgSwitchToFbd))) return false;
  if (passwordSet && !m_link.OpenPassword(program, true, TypedPassword::kOpensOnly)) return false;
  const SettingsFrames frames = SwitchToFbdFrames(program, m_frame.Protocol().m_nStation);
  if (frames.refusal) return false;
  stopped.Changing();
  return SendFrames(program, frames.frames);
}

bool FbdWriteCommand::ClearAndSendSettings(CFBDProgram& program, StoppedForWrite& stopped) {
  stopped.Changing();
  program.m_bWriteBusy = 1;
  SetPanelBlink(program, false);
  const SettingsFrames settings = FinalSettingsFrames(program, m_frame.Protocol().m_nStation);
  program.m_anDstRules[2] = [&] {
    ModuleSettings s = CaptureModuleSettings(program);
    RaiseZeroUserRule(s);
    return s.dstRules[2];
  }();
  int failed = 0;
  if (!settings.refusal && SendFrames(program, settings.frames, &failed)) return true;
  // The relay's program may be cleared already: say where it stopped.
  FbdDownloadOutcome outcome;
  outcome.result.status = TransferStatus::kNotAcknowledged;
  outcome.result.group = ImageGroup::Settings;
  outcome.result.record = failed;
  Finish(program, outcome);
  return false;
}

void FbdWriteCommand::SetPanelBlink(const CFBDProgram& program, bool on) {
  // The panel's cursor blink is the view's timer; the frame's timer 10 does nothing.
  if (program.m_nPanelMode == 0 || m_pPanelTimers == nullptr) return;
  if (on) {
    m_pPanelTimers->StartTimer(FbdPanelTimer::kBlink, FbdPanelTimer::kBlinkMs);
  } else {
    m_pPanelTimers->StopTimer(FbdPanelTimer::kBlink);
  }
}

void FbdWriteCommand::StartWrite() {
  CFBDProgram* p = Fetch();
  if (p == nullptr || m_pRun) return;
  m_frame.Protocol().m_port = p->m_port;
  m_bWasRunning = false;
  m_unconfirmed.clear();
  if (p->m_bMonitoring != 0) {
    m_timers.StopTimer(FbdFrameTimer::kKeepAlive);
    m_dialogs.ShowMessage(LoadString(kMsgMonitoring));
    Resume(*p);
    return;
  }
  bool passwordSet = false;
  const bool linked = p->m_bLinked != 0;
  m_failedStep = "version request";  // the first exchange goes through the program itself
  if (!CheckProgram(*p)) return ReportStopped(*p, linked);
  m_failedStep.clear();
  StoppedForWrite stopped([this, p] {
    if (p->m_bLinked != 0 &&
        m_link.Send(*p, devcmd::kRU, [](const CDeviceProtocol& d, std::uint8_t* f) { d.BuildRUFrame(f); })) {
      p->m_bModuleRunning = 1;
    }
  });
  if (!CheckModule(*p, passwordSet)) return ReportStopped(*p, linked);
  if (m_bWasRunning) stopped.Stopped();
  if (!SwitchToFbd(*p, passwordSet, stopped)) return ReportStopped(*p, linked);
  m_failedStep = "\"PA\" request";
  if (passwordSet && !m_link.OpenPassword(*p, true, TypedPassword::kOpensOnly)) return ReportStopped(*p, linked);
  m_timers.StopTimer(FbdFrameTimer::kKeepAlive);
  if (!m_bWasRunning && !m_dialogs.AskYesNo(LoadString(kMsgDataLost))) {
    Resume(*p);
    return;
  }
  if (!ClearAndSendSettings(*p, stopped)) return;
  // The diagram and its dialogs take no edits from here: the download sends
  // the program as its timer finds it, and "Write complete" must mean that.
  m_window.SetTransferRunning(true);
  m_timers.StartTimer(FbdFrameTimer::kDownload, FbdFrameTimer::PeriodOf(FbdFrameTimer::kDownload));
  SetPanelBlink(*p, true);
  Resume(*p);
}

// --- the download ---------------------------------------------------------------------

void FbdWriteCommand::WriteProgramToModule() {
  CFBDProgram* p = Fetch();
  if (m_pRun) return;
  if (p == nullptr) return m_window.SetTransferRunning(false);
  if (!p->m_Blocks.m_aItems.empty()) m_window.ShowProgress();
  const int station = m_frame.Protocol().m_nStation;
  auto plan = std::make_shared<const FbdDownloadPlan>(
      FbdDownload::Plan(*p, TablesOf(*p, station), RecordsOf(*p, station), p->m_nPassword));
  m_outcome = std::make_shared<FbdDownloadOutcome>();
  g_pLinkProgram = p;
  m_pRun = std::make_unique<LadderTransferRun>(m_frame.Protocol(), *p);
  m_pRunning = p;
  m_pRun->Start([plan, outcome = m_outcome](ImageLink& link, TransferProgress& progress,
                                            const std::atomic<bool>& cancel) {
    *outcome = FbdDownload::Run(*plan, link, progress, cancel);
  });
  m_timers.StartTimer(FbdFrameTimer::kTransferPoll, FbdFrameTimer::PeriodOf(FbdFrameTimer::kTransferPoll));
}

void FbdWriteCommand::OnTransferPoll() {
  if (m_pRun && !m_pRun->Drain(m_window.Progress())) return;
  m_timers.StopTimer(FbdFrameTimer::kTransferPoll);
  if (!m_pRun) return;
  m_pRun.reset();
  CFBDProgram* started = std::exchange(m_pRunning, nullptr);
  // The commands that talk to the relay come back with the program free.
  if (started != nullptr) started->m_bWriteBusy = 0;
  m_window.SetTransferRunning(false);
  if (started == nullptr) return;
  // The download wrote the program it started with, even if another station
  // became current meanwhile: its flags are that program's.
  Finish(*started, *m_outcome);
}

void FbdWriteCommand::Finish(CFBDProgram& program, const FbdDownloadOutcome& done) {
  FbdDownloadOutcome outcome = done;
  outcome.unconfirmed.insert(outcome.unconfirmed.begin(), m_unconfirmed.begin(), m_unconfirmed.end());
  m_unconfirmed.clear();
  program.m_bWriteBusy = 0;
  m_window.HideProgress();
  SetPanelBlink(program, true);
  // The relay took the program's number, whatever came after: the link follows it there.
  if (done.movedTo) program.FollowWrittenStation();
  if (outcome.result.Ok()) {
    if (m_frame.Hooks().programWritten) m_frame.Hooks().programWritten(program);
    // Frames without a good reply make the success a warning.
    const std::string unconfirmed = FbdDownload::Unconfirmed(outcome);
    if (unconfirmed.empty()) {
      m_dialogs.ShowNotice(LoadString(kMsgWriteDone));
    } else {
      m_dialogs.ShowMessage(LoadString(kMsgWriteDone) + unconfirmed);
    }
    if (m_bWasRunning && m_dialogs.AskYesNo(LoadString(kMsgRunAgain))) m_frame.StartRunOrMonitor();
  } else {
    m_dialogs.ShowMessage(FbdDownload::Describe(outcome));
  }
  Resume(program);
  m_frame.RefreshStatusBar();
}

}  // namespace qm
