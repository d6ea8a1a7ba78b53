#include "FbdReadCommand.h"

#include "FbdFrameControllerHost.h"
#include "FbdFrameTimers.h"
#include "FbdRelayStatus.h"
#include "FbdWriteCommand.h"

#include <core/device/LadderTransferRun.h>
#include <core/device/ProgressSink.h>
#include <core/device/SaveFirstOffer.h>
#include <core/device/SinkTransferProgress.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CModelType.h>
#include <core/model/DeviceModelCodes.h>
#include <core/model/Digits.h>
#include <core/platform/AppGlobals.h>
#include <core/platform/StringTable.h>
#include <core/platform/TimerHost.h>

namespace qm {

namespace {

/// The catalogue record of a relay's model code; none when the edition's
/// table names no record for it.
const CModelType* RelayModelOf(const CFBDProgram& program, int code) {
  if (code < 0) return nullptr;
  const CodeLookup lookup = CatalogueIndexOfCode(g_strEdition, program.IsQM3Family(), code);
  return lookup.kind == CodeLookup::Kind::Index ? program.ModelTypeAt(lookup.nIndex) : nullptr;
}

}  // namespace

FbdReadCommand::FbdReadCommand(ProgramSource source, const CDeviceProtocol& protocol, TimerHost& timers,
                               FbdFrameControllerHost& host, FbdReadWindow window)
    : m_source(std::move(source)),
      m_protocol(protocol),
      m_timers(timers),
      m_host(host),
      m_window(std::move(window)),
      m_link(m_protocol, host) {}

FbdReadCommand::~FbdReadCommand() { Cancel(); }

void FbdReadCommand::Cancel() {
  const bool running = m_pRun != nullptr;
  m_timers.StopTimer(FbdFrameTimer::kUpload);
  // The worker writes the scratch program, the context and the outcome: it is
  // joined before any of them goes.
  m_pRun.reset();
  m_pRebuild.reset();
  m_pScratch.reset();
  if (running && m_window.progress != nullptr) m_window.progress->Hide();
  // Cancelled as the window or the project goes: nothing is told.
  ReleaseBusy(false);
}

void FbdReadCommand::ReleaseBusy(bool tellWindow) {
  const bool held = m_pBusy != nullptr;
  if (m_pBusy != nullptr) m_pBusy->m_bReadBusy = 0;
  m_pBusy = nullptr;
  if (held && tellWindow && m_window.transferRunning) m_window.transferRunning(false);
}

void FbdReadCommand::StartRead() {
  CFBDProgram* p = m_source ? m_source() : nullptr;
  // A monitored relay runs: a Read would have to stop it, which Read never does.
  if (p == nullptr || p->m_bLinked == 0 || IsRunning() || p->m_bReadBusy != 0 || p->m_bMonitoring != 0) return;
  m_protocol.m_port = p->m_port;
  m_protocol.m_nStation = p->FrameStation();
  const std::optional<FbdRelayStatus> status = FbdRelayStatus::Query(m_link, *p, m_host);
  if (!status) return;
  if (status->password && !m_link.OpenPassword(*p, false, TypedPassword::kProgramsOwn)) return;
  if (status->running) {
    if (m_window.toggleMonitor) m_window.toggleMonitor();
    return;
  }
  m_timers.StopTimer(FbdFrameTimer::kKeepAlive);
  const auto resumeKeepAlive = [&] {
    if (p->m_bLinked != 0) {
      m_timers.StartTimer(FbdFrameTimer::kKeepAlive, FbdFrameTimer::PeriodOf(FbdFrameTimer::kKeepAlive));
    }
  };
  if (!BeforeReplace()) return resumeKeepAlive();
  // The relay's language and marker setting become the program's with the
  // rest of its program: only when the upload completes.
  m_nLanguage = status->language;
  m_nMarkerKeep = status->markerKeep;
  m_lcd.reset();
  // The keep-alive goes on after a failed settings query; nothing changed.
  if (FbdRelayStatus::HasLcdSettings(*p) && !(m_lcd = FbdRelayStatus::QueryLcdSettings(m_link, *p))) {
    return resumeKeepAlive();
  }
  resumeKeepAlive();
  ArmUpload(status->modelCode);
}

bool FbdReadCommand::BeforeReplace() {
  // The windows bound to the program let go of it (asking about what was
  // typed there) before the save question.
  if (m_window.leaving) m_window.leaving();
  const bool modified = m_window.isModified && m_window.isModified();
  return SaveFirstOffer::Run(modified, [this](const std::string& question) { return m_host.AskYesNo(question); },
                             m_window.save);
}

void FbdReadCommand::ArmReadFirst(int relayModelCode) {
  // The monitor took the relay's settings itself; none left from an
  // earlier Read may come with this upload.
  m_nLanguage = -1;
  m_nMarkerKeep = -1;
  m_lcd.reset();
  ArmUpload(relayModelCode);
}

void FbdReadCommand::ArmUpload(int relayModelCode) {
  CFBDProgram* p = m_source ? m_source() : nullptr;
  if (p == nullptr || IsRunning()) return;
  m_nRelayCode = relayModelCode;
  p->m_bReadBusy = 1;
  m_pBusy = p;
  if (m_window.transferRunning) m_window.transferRunning(true);
  m_timers.StartTimer(FbdFrameTimer::kUpload, FbdFrameTimer::PeriodOf(FbdFrameTimer::kUpload));
}

void FbdReadCommand::OnUploadTimer() {
  CFBDProgram* p = m_source ? m_source() : nullptr;
  if (p == nullptr) return;
  if (!m_pRun) {
    BeginUpload(*p);
    return;
  }
  NoTransferProgress none;
  std::unique_ptr<SinkTransferProgress> window;
  if (m_window.progress != nullptr) window = std::make_unique<SinkTransferProgress>(*m_window.progress);
  if (!m_pRun->Drain(window ? static_cast<TransferProgress&>(*window) : none)) {
    m_timers.StartTimer(FbdFrameTimer::kUpload, kPollMs);
    return;
  }
  EndUpload(*p);
}

void FbdReadCommand::BeginUpload(CFBDProgram& p) {
  m_pScratch = std::make_unique<CFBDProgram>(p.GetCatalogueFolder());
  CFBDProgram& scratch = *m_pScratch;
  scratch.m_nGeneration = p.m_nGeneration;
  scratch.m_nProgramKind = p.m_nProgramKind;
  // The relay's model sizes the tables it sends, whatever the program's is.
  if (const CModelType* relay = RelayModelOf(p, m_nRelayCode)) {
    scratch.SetModelType(relay->Clone());
  } else if (p.m_pCurrentModelType) {
    scratch.SetModelType(p.m_pCurrentModelType->Clone());
  }
  scratch.ResetNumberPools();
  FbdUpload::CopyTables(scratch, p);
  m_pRebuild = std::make_unique<FbdUploadRebuild>(scratch);
  m_context = FbdUploadContext{};
  m_context.station = p.FrameStation();
  m_context.qm3 = p.IsQM3Family();
  m_context.version = p.m_fModuleVersion;
  m_context.edition = g_strEdition;
  // Read as the Write wrote: the same fields in the same places.
  m_context.records = FbdWriteCommand::RecordsOf(p, m_context.station);
  m_outcome = FbdUploadOutcome{};
  m_protocol.m_port = p.m_port;
  m_protocol.m_nStation = m_context.station;
  m_pRun = std::make_unique<LadderTransferRun>(m_protocol, p);
  const bool started = m_pRun->Start([this](ImageLink& link, TransferProgress& progress, const std::atomic<bool>& cancel) {
    m_outcome = FbdUpload::Run(*m_pScratch, *m_pRebuild, m_context, link, progress, cancel);
  });
  if (!started) {
    m_pRun.reset();
    p.m_bReadBusy = 0;
    ReleaseBusy();
    return;
  }
  m_timers.StartTimer(FbdFrameTimer::kUpload, kPollMs);
}

void FbdReadCommand::EndUpload(CFBDProgram& p) {
  m_pRun.reset();
  if (m_window.progress != nullptr) m_window.progress->Hide();
  if (m_outcome.Ok()) {
    Complete(p);
  } else {
    m_host.ShowMessage(FbdUpload::Describe(m_outcome));
  }
  m_pRebuild.reset();
  m_pScratch.reset();
  p.m_bReadBusy = 0;
  ReleaseBusy();
  m_host.Repaint();
}

void FbdReadCommand::Complete(CFBDProgram& p) {
  FbdUpload::Finish(*m_pRebuild);
  // The program takes the relay's model before its diagram, whose numbers it sizes.
  if (const CModelType* relay = RelayModelOf(p, m_nRelayCode); relay != nullptr && relay != p.ModelTypeAt(p.m_nModelNumber)) {
    p.SetModelFromDeviceCode(m_nRelayCode, 0);
  }
  FbdUpload::Adopt(p, *m_pScratch);
  if (m_window.adopted) m_window.adopted();
  p.TakeRelayLanguage(m_nLanguage);
  if (m_lcd) m_lcd->ApplyTo(p);
  if (m_nMarkerKeep >= 0) p.m_nMKeepOff = m_nMarkerKeep;
  // The history starts at the upload: before and after the arrangement.
  p.ResetUndoHistory();
  // The blocks arrive on one spot: a refused arrangement still spreads them out.
  if (p.AutoArrange() == 0) {
    p.PackBlocks();
    if (p.m_nErrorMessage != 0) m_host.ShowMessage(LoadString(p.m_nErrorMessage));
  }
  p.PushUndo();
  m_host.SetDocumentModified();
  if (m_pRebuild->ElementUnavailable()) m_host.ShowMessage(FbdUpload::kElementUnavailable);
  if (p.m_bMonitoring != 0) {
    for (const auto& block : p.m_Blocks.m_aItems) block->m_bSimulate = 0, block->m_bMonitor = 1;
    for (CWire& wire : p.m_Wires.m_aWires) wire.m_bSimulate = 0, wire.m_bMonitor = 1;
  }
}

}  // namespace qm
