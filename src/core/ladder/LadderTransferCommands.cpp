#include "LadderTransferCommands.h"

#include "ImageCommands.h"
#include <core/device/ImageLink.h>
#include "LadderImageEncoder.h"
#include "ModuleSettingsFrames.h"
#include <core/device/TransferProgress.h>

#include <core/device/CDeviceProtocol.h>
#include <core/device/CommandTable.h>
#include <core/device/DeviceReplies.h>
#include <core/device/RelayPasswordGate.h>
#include <core/device/SaveFirstOffer.h>
#include <core/device/StoppedForWrite.h>
#include <core/device/TransferGuard.h>
#include <core/model/CLADProgram.h>
#include <core/model/DeviceModelCodes.h>
#include <core/model/Digits.h>
#include <core/model/OperandCodes.h>
#include <core/platform/AppGlobals.h>
#include <core/platform/StringTable.h>
#include <core/sim/RunStateText.h>

#include <array>
#include <span>
#include <vector>

namespace qm {

namespace {

using namespace ImageCommand;

// Texts of the commands.
constexpr int kMsgMonitoring = 61594;
constexpr int kMsgModelMismatch = 61631;
constexpr int kMsgDataLost = 61632;
constexpr int kMsgStopToWrite = 61706;
constexpr int kMsgSwitchToLadder = 61591;
constexpr int kMsgFiveContact = 61774;
constexpr int kMsgWrongPassword = 61593;
constexpr int kMsgFbdNoRead = 61603;
constexpr int kMsgWriteDone = 61708;
constexpr int kMsgRunAgain = 61707;

// Reply positions.
constexpr std::size_t kMrVersion = 8;
constexpr std::size_t kSrLanguage = 7;
constexpr std::size_t kSrEditMode = 8;
constexpr std::size_t kPaRefused = 7;

CheckMessage Text(int id) {
  return CheckMessage{id, LoadString(id)};
}
CheckMessage Fixed(std::string text) {
  return CheckMessage{0, std::move(text)};
}

int Thousandths(float version) {
  return static_cast<int>(static_cast<double>(version) * 1000.0 + 0.5);
}

/// The exchanges of a command: one frame at a time through the program's link.
class CommandLink final {
 public:
  CommandLink(CDeviceProtocol& protocol, CLADProgram& program)
      : m_protocol(protocol), m_link(protocol, program) {}

  /// Builds a frame with a protocol builder and exchanges it; true for a good reply.
  template <class Build>
  bool Send(int index, Build build) {
    std::vector<std::uint8_t> frame(static_cast<std::size_t>(requestLength(index)), 0);
    build(m_protocol, frame.data());
    m_reply.fill(0);
    if (m_link.Exchange(frame, index, m_reply) == CDeviceProtocol::kResultGood) return true;
    m_failedStep = StepOfFrame(frame.data(), frame.size());
    return false;
  }

  bool SendFrames(const std::vector<ImageFrame>& frames) {
    const std::atomic<bool> cancel{false};
    NoTransferProgress progress;
    const TransferResult result = RunFrames(frames, TransferParts{m_link, progress, cancel, nullptr});
    if (!result.Ok()) m_failedStep = std::string(ImageGroupName(result.group));
    return result.Ok();
  }

  /// The frames from here on clear the relay's program first.
  void BeginClearing() noexcept { m_bClearing = true; }
  bool Clearing() const noexcept { return m_bClearing; }

  /// The request of the last exchange without a good reply; empty for none.
  const std::string& FailedStep() const noexcept { return m_failedStep; }
  /// Opens the relay when it holds a password, for each step of the command
  /// that needs it.
  RelayPasswordGate& PasswordGate() noexcept { return m_passwordGate; }

  char At(std::size_t pos) const noexcept { return static_cast<char>(m_reply[pos]); }
  std::span<const std::uint8_t> Reply() const noexcept { return m_reply; }
  int DigitAt(std::size_t pos) const noexcept { return m_reply[pos] - '0'; }

 private:
  CDeviceProtocol& m_protocol;
  ProtocolImageLink m_link;
  std::array<std::uint8_t, CDeviceProtocol::kReplyBufferSize> m_reply{};
  std::string m_failedStep;
  bool m_bClearing = false;
  RelayPasswordGate m_passwordGate;
};

/// What "MR" reports of the relay.
struct RelayIdentity {
  int code = 0;
  bool running = false;
  bool password = false;
};

std::optional<RelayIdentity> ReadIdentity(CommandLink& link, CLADProgram& program) {
  if (!link.Send(kMR, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildMRFrame(f); }))
    return std::nullopt;
  const ModuleStatus status = DeviceReplies::Status(link.Reply());
  program.m_fModuleVersion =
      static_cast<float>(link.DigitAt(kMrVersion)) + static_cast<float>(link.DigitAt(kMrVersion + 1)) / 10.0f;
  // The language rule and the language dialog look for the word, not the byte.
  program.m_strModuleVariant = status.osv ? "OSV" : "";
  return RelayIdentity{status.code, status.running, status.password};
}

bool ReadVersion(CommandLink& link, CLADProgram& program) {
  if (!link.Send(kSRV, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildSRValueFrame(f, 'V'); }))
    return false;
  program.m_fModuleVersion = VersionFromDigits(link.At(8), link.At(9), link.At(10));
  return true;
}

bool SendPassword(CommandLink& link, int password, bool& refused) {
  if (!link.Send(kPA,
                 [password](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildPAFrame(f, password); })) {
    return false;
  }
  refused = link.At(kPaRefused) == '1';
  return true;
}

/// Opens a relay that holds a password; a Write keeps the program's own, a
/// Read takes the relay's. True when the relay is open.
bool OpenWithPassword(CommandLink& link, CLADProgram& program, TransferCommandHost& host, bool writeMode) {
  return link.PasswordGate().Open(
      program, writeMode, writeMode ? TypedPassword::kOpensOnly : TypedPassword::kProgramsOwn,
      [&link](int password, bool& refused) { return SendPassword(link, password, refused); },
      [&host, writeMode] { return host.EnterPassword(writeMode); },
      [&host] { host.ShowMessage(Text(kMsgWrongPassword)); });
}

bool AnyUsed(const LadUsedFlags& used, UsedKind kind) {
  for (int n = 1; n <= LadUsedFlags::MaxNumber(kind); ++n) {
    if (used.IsUsed(kind, n)) return true;
  }
  return false;
}

/// The checks of the program's generation; false when one refused (its
/// message shown). A current-generation relay is asked for its version.
bool CheckGeneration(CLADProgram& program, CommandLink& link, TransferCommandHost& host) {
  const auto refuse = [&host](const CheckResult& r) {
    if (!r.passed() && !r.message.empty()) host.ShowMessage(r.message);
    return r.passed();
  };
  // The checks judge the blocks the coils drive now, also in a program just
  // opened or imported, which no edit has counted yet.
  program.CollectUsedOperands();
  if (!program.IsQM3Family()) {
    const int flags = LadWriteChecks::CheckRtcModesForVersion(program);
    for (const auto& [bit, text] : {std::pair{LadWriteChecks::kRtcMode4, LadWriteChecks::kMsgRtcMode4},
                                    std::pair{LadWriteChecks::kZInput, LadWriteChecks::kMsgZInput},
                                    std::pair{LadWriteChecks::kVInput, LadWriteChecks::kMsgVInput}}) {
      if ((flags & bit) != 0) {
        host.ShowMessage(Text(text));
        return false;
      }
    }
    if (!refuse(LadWriteChecks::CheckModesForVersion(program))) return false;
    const int version = Thousandths(program.m_fModuleVersion);
    if (version < 2500) {
      CheckResult old = LadWriteChecks::CheckBeforeWrite(program, 1);
      // A line from 200 on refuses without a text of its own: say why.
      if (!old.passed() && old.message.empty()) old.message = LadWriteChecks::UpperLinesMessage();
      if (!refuse(old)) return false;
      if (LadWriteChecks::UpperLinesEmpty(program) == 0) {
        host.ShowMessage(LadWriteChecks::UpperLinesMessage());
        return false;
      }
    } else if (version < 3510 && program.m_bFiveContact != 0) {
      host.ShowMessage(Text(LadWriteChecks::kMsgFiveContactMode));
      return false;
    }
    return true;
  }
  if (!ReadVersion(link, program)) return false;
  // The relay's level follows the version just read: a relay with the newer
  // blocks takes them, an older one refuses them here.
  if (program.SettingsLevel() == 2) return true;
  if (!refuse(LadWriteChecks::CheckCompareBlocks(program))) return false;
  for (const auto& [kind, text] : {std::pair{UsedKind::CV, "CV Funtion is not available"},
                                   std::pair{UsedKind::MV, "MV Funtion is not available"}}) {
    if (AnyUsed(program.m_usedFlags, kind)) {
      host.ShowMessage(Fixed(text));
      return false;
    }
  }
  return true;
}

/// Runs the keep-alive again on the way out of a command.
void ResumeKeepAlive(const CLADProgram& program, TransferCommandHost& host) {
  if (program.m_bLinked != 0) host.StartKeepAlive();
}

/// The image the write-all will send, with the Write command's own changes
/// made in the program first: blanked page zeros and the raised user rule.
std::unique_ptr<LadderImage> PrepareImage(CLADProgram& program) {
  BlankScreenZeros(program.m_hmiParams, program.m_hmiScreens);
  auto image = CaptureLadderImage(program);
  RaiseZeroUserRule(image->settings);
  program.m_anDstRules[2] = image->settings.dstRules[2];
  return image;
}

/// The steps after the questions: every value must fit before anything is
/// changed in the relay; then the settings, "CL" and "XW".
bool SendWriteSettings(CLADProgram& program, CDeviceProtocol& protocol, CommandLink& link,
                       TransferCommandHost& host, StoppedForWrite& stopped) {
  const auto image = PrepareImage(program);
  const ImageContext context = CaptureImageContext(program, protocol.m_nStation);
  const WritePlan plan = BuildWritePlan(*image, context);
  const SettingsFrames settings = BuildWriteSettingsFrames(*image, context);
  const std::optional<ImageRefusal>& refusal = plan.refusal ? plan.refusal : settings.refusal;
  if (refusal) {
    TransferResult refused;
    refused.status = TransferStatus::kRefused;
    refused.group = refusal->group;
    refused.record = refusal->record;
    refused.field = refusal->field.field;
    refused.value = refusal->field.value;
    host.ShowMessage(Fixed(DescribeTransfer(refused, true)));
    return false;
  }
  stopped.Changing();
  program.m_bWriteBusy = 1;
  if (program.m_nPanelMode != 0) host.SetPanelBlink(false);
  link.BeginClearing();
  return link.SendFrames(settings.frames);
}

}  // namespace

namespace {

/// The Write command's checks and settings, up to its transfer.
PreparedTransfer PrepareWriteSteps(CLADProgram& program, CDeviceProtocol& protocol, CommandLink& link,
                                   TransferCommandHost& host) {
  PreparedTransfer prepared;
  if (!CheckGeneration(program, link, host)) return prepared;
  for (const CheckResult& check :
       {LadWriteChecks::CheckDuplicateCoils(program), LadWriteChecks::CheckNestingDepth(program)}) {
    if (!check.passed()) {
      if (!check.message.empty()) host.ShowMessage(check.message);
      return prepared;
    }
  }

  const std::optional<RelayIdentity> relay = ReadIdentity(link, program);
  if (!relay) return prepared;
  if (program.SetModelFromDeviceCode(relay->code, 1) != CProgramBase::kCodeAccepted) {
    host.ShowMessage(Text(kMsgModelMismatch));
    return prepared;
  }
  program.m_bModuleRunning = relay->running ? 1 : 0;
  StoppedForWrite stopped([&program, &link] {
    if (program.m_bLinked != 0 && link.Send(kRU, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildRUFrame(f); }))
      program.m_bModuleRunning = 1;
  });
  if (relay->running) {
    if (!host.AskYesNo(kMsgStopToWrite, LoadString(kMsgStopToWrite))) return prepared;
    prepared.wasRunning = true;
    if (!host.StopRelay()) return prepared;
    stopped.Stopped();
  }
  if ((program.IsQM3Family() || Thousandths(program.m_fModuleVersion) > 3000) &&
      !ReadVersion(link, program)) {
    return prepared;
  }
  if (!link.Send(kSR, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildSRFrame(f); })) return prepared;
  if (link.At(kSrEditMode) != '0') {
    if (!host.AskYesNo(kMsgSwitchToLadder, LoadString(kMsgSwitchToLadder))) return prepared;
    if (relay->password && !OpenWithPassword(link, program, host, true)) return prepared;
    const auto image = CaptureLadderImage(program);
    const SettingsFrames toLadder =
        BuildSwitchToLadderFrames(*image, CaptureImageContext(program, protocol.m_nStation));
    if (toLadder.refusal) return prepared;
    stopped.Changing();
    if (!link.SendFrames(toLadder.frames)) return prepared;
  }
  if (relay->password && !OpenWithPassword(link, program, host, true)) return prepared;

  host.StopKeepAlive();
  const auto declined = [&](int id) {
    if (host.AskYesNo(id, LoadString(id))) return false;
    ResumeKeepAlive(program, host);
    return true;
  };
  if (program.m_bFiveContact != 0 && declined(kMsgFiveContact)) return prepared;
  if (!prepared.wasRunning && declined(kMsgDataLost)) return prepared;

  if (!SendWriteSettings(program, protocol, link, host, stopped)) {
    program.m_bWriteBusy = 0;
    if (program.m_nPanelMode != 0) host.SetPanelBlink(true);
    ResumeKeepAlive(program, host);
    return prepared;
  }
  if (program.m_nPanelMode != 0) host.SetPanelBlink(true);
  ResumeKeepAlive(program, host);
  prepared.start = true;
  return prepared;
}

}  // namespace

PreparedTransfer PrepareLadderWrite(CLADProgram& program, CDeviceProtocol& protocol,
                                    TransferCommandHost& host) {
  if (program.m_bMonitoring != 0) {
    host.StopKeepAlive();
    host.ShowMessage(Text(kMsgMonitoring));
    ResumeKeepAlive(program, host);
    return {};
  }
  const bool linked = program.m_bLinked != 0;
  CommandLink link(protocol, program);
  const PreparedTransfer prepared = PrepareWriteSteps(program, protocol, link, host);
  // A relay that stopped answering unlinked the program on the way: say where.
  if (!prepared.start && linked && program.m_bLinked == 0) {
    host.StopKeepAlive();  // its relink question follows this message
    host.ShowMessage(Fixed(WriteStoppedText(link.FailedStep(), link.Clearing())));
  }
  return prepared;
}

PreparedTransfer PrepareLadderRead(CLADProgram& program, CDeviceProtocol& protocol,
                                   TransferCommandHost& host) {
  PreparedTransfer prepared;
  CommandLink link(protocol, program);
  if (!link.Send(kSR, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildSRFrame(f); })) return prepared;
  if (link.At(kSrEditMode) != '0') {
    host.ShowMessage(Text(kMsgFbdNoRead));
    return prepared;
  }
  const int language = HexDigitOrZero(static_cast<unsigned char>(link.At(kSrLanguage)));

  const std::optional<RelayIdentity> relay = ReadIdentity(link, program);
  if (!relay) return prepared;
  if (relay->password && !OpenWithPassword(link, program, host, false)) return prepared;
  if (relay->running) {
    host.StartMonitor();
    prepared.monitor = true;
    return prepared;
  }
  if ((program.IsQM3Family() || Thousandths(program.m_fModuleVersion) > 3000) &&
      !ReadVersion(link, program)) {
    return prepared;
  }
  // The scan would go on over the relay's program with the states this one
  // left: the simulation ends first, as the user agrees, as for Link.
  if (program.m_bSimulating != 0) {
    if (!host.AskYesNo(RunStateText::kSimulatorEndsQuestion, LoadString(RunStateText::kSimulatorEndsQuestion))) {
      return prepared;
    }
    host.StopSimulation();
  }
  host.StopKeepAlive();
  host.ProgramLeaving();
  const auto ask = [&host](const std::string& question) {
    return host.AskYesNo(SaveFirstOffer::kQuestionText, question);
  };
  if (!SaveFirstOffer::Run(host.IsDocumentModified(), ask, [&host] { return host.SaveDocument(); })) {
    ResumeKeepAlive(program, host);
    return prepared;
  }
  // The relay's model and settings wait for its program: a read that fails
  // or is cancelled leaves the program as the user had it.
  RelayReadFacts facts{relay->code, language, std::nullopt};
  if (program.IsQM3Family() || Thousandths(program.m_fModuleVersion) > 3099) {
    if (!link.Send(kSRU, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildSRValueFrame(f, 'U'); })) {
      ResumeKeepAlive(program, host);
      return prepared;
    }
    facts.lcd = DeviceReplies::Lcd(link.Reply());
  }
  ResumeKeepAlive(program, host);
  program.m_bReadBusy = 1;
  prepared.start = true;
  prepared.relay = facts;
  return prepared;
}

ImageContext ReadContextOf(const CLADProgram& program, int headerStation, const std::optional<RelayReadFacts>& relay) {
  ImageContext context = CaptureImageContext(program, headerStation);
  if (!relay) return context;
  const CodeLookup lookup = CatalogueIndexOfCode(g_strEdition, program.IsQM3Family(), relay->modelCode);
  if (lookup.kind == CodeLookup::Kind::Index && program.ModelTypeAt(lookup.nIndex) != nullptr) {
    context.modelCode = program.DeviceCodeOfModel(lookup.nIndex);
  }
  return context;
}

void FinishLadderWrite(CLADProgram& program, TransferCommandHost& host, const WriteAllOutcome& outcome,
                       bool wasRunning) {
  if (outcome.moduleVersion) program.m_fModuleVersion = *outcome.moduleVersion;
  program.m_bWriteBusy = 0;
  if (outcome.result.Ok()) {
    program.FollowWrittenStation();
    host.HideProgress();
    CheckMessage done = Text(kMsgWriteDone);
    done.bInformation = true;
    host.ShowMessage(done);
    // The frame's Run: a linked relay runs and is monitored.
    if (wasRunning && host.AskYesNo(kMsgRunAgain, LoadString(kMsgRunAgain))) host.RunRelay();
  } else {
    host.ShowMessage(Fixed(DescribeTransfer(outcome.result, true)));
  }
  ResumeKeepAlive(program, host);
}

bool FinishLadderRead(CLADProgram& program, TransferCommandHost& host, const ReadAllOutcome& outcome,
                      const std::optional<RelayReadFacts>& relay) {
  host.HideProgress();
  program.m_bReadBusy = 0;
  if (!outcome.result.Ok() || !outcome.image) {
    host.ShowMessage(Fixed(DescribeTransfer(outcome.result, false)));
    return false;
  }
  if (relay) {
    (void)program.SetModelFromDeviceCode(relay->modelCode, 1);
    program.SetModel(program.m_nSelectedModel, program.m_nStationNo);
  }
  ApplyLadderImage(*outcome.image, program);
  if (relay) {
    program.TakeRelayLanguage(relay->language);
    if (relay->lcd) relay->lcd->ApplyTo(program);
  }
  return true;
}

}  // namespace qm
