/*
 * Runs single commands on a linked relay: coil forcing, SD card operations, clock, error check,
 * update mode, settings and password. Those that talk to the relay fetch the current program from
 * m_source each time and give up when there is none. They send a request through m_link and read
 * the reply from it before sending another. An SD operation spans several calls: StartSd sends it,
 * notes its code in the program and starts a timer, and OnSdPollTick asks for the status until it
 * is no longer running. Messages, dialogs and document changes go through m_host.
 */
#include <core/device/LadderDeviceCommands.h>

#include <core/device/DeviceCommandHost.h>
#include <core/device/DeviceCommandIndex.h>
#include <core/device/DeviceReplies.h>
#include <core/model/CLADProgram.h>
#include <core/model/CProgramBase.h>
#include <core/model/ContactLayoutConversion.h>
#include <core/model/Digits.h>
#include <core/platform/StringTable.h>
#include <core/platform/TimerHost.h>

#include <optional>
#include <string>

namespace qm {

namespace {

// Texts.
constexpr int kMsgSdFailed = 62480;
constexpr int kMsgSdDone = 62481;
constexpr int kFirstErrorText = 62470;     // + the error digit
constexpr int kMsgApiEnterError = 62564;
constexpr int kMsgApiEnterOk = 62565;
constexpr int kMsgApiCancelError = 62566;
constexpr int kMsgApiCancelOk = 62567;
constexpr int kMsgLayoutMismatch = 61582;

// SD operation codes.
constexpr int kSdWrite = 1;
constexpr int kSdRead = 2;
constexpr int kSdFormat = 3;
constexpr int kSdModuleRead = 4;
// The highest code OnSdPollTick accepts. Codes are sent as one character, so they must stay single
// digits, and a new one must move that bound.
constexpr int kSdOutputRecord = 5;
// This and the next are statuses from the relay's reply, not operation codes.
constexpr int kSdRunning = 0;
constexpr int kSdFinished = 100;

// The same byte that DeviceReplies::Status reads for its password flag; the two must agree.
constexpr std::size_t kMrPassword = 12;

}  // namespace

LadderDeviceCommands::LadderDeviceCommands(ProgramSource source, CDeviceProtocol& protocol, TimerHost& timers,
                                           DeviceCommandHost& host, DeviceCommandRules rules)
    : m_source(std::move(source)),
      m_protocol(protocol),
      m_timers(timers),
      m_host(host),
      m_rules(rules),
      m_link(protocol, host) {}

// Sends the first three characters of the operand and a state digit: "M01" switched on gives
// "CWM011". A shorter operand is refused, a longer one is cut. Unlike most commands here it does
// not test m_bLinked itself.
bool LadderDeviceCommands::WriteCoil(std::string_view operand, bool on) {
  CProgramBase* p = m_source ? m_source() : nullptr;
  if (p == nullptr || operand.size() < 3) return false;
  std::string text = "CW" + std::string(operand.substr(0, 3)) + (on ? '1' : '0');
  return m_link.SendText(*p, m_rules.forceIndex, text);
}

// Starts a card operation and returns without waiting for it to end. With password set, the
// relay's lock state is asked first and a locked relay must be opened, or the operation is not
// sent. A failed status query or an unopened lock ends it with no message from here; a failed
// operation request reports the SD failure.
void LadderDeviceCommands::StartSd(int code, int index, const LadderFrameLink::Builder& build, bool password) {
  CProgramBase* p = m_source ? m_source() : nullptr;
  if (p == nullptr || p->m_bLinked == 0) return;
  m_protocol.m_port = p->m_port;
  if (password) {
    if (!m_link.Send(*p, devcmd::kMR, [](const CDeviceProtocol& d, std::uint8_t* f) { d.BuildMRFrame(f); })) return;
    if (m_link.At(kMrPassword) == '1') {
      p->m_nPasswordState = 1;
      // Without "clear everything": the card operation needs the relay unlocked.
      if (!m_link.OpenPassword(*p, false, TypedPassword::kOpensOnly)) return;
    }
  }
  if (!m_link.Send(*p, index, build)) {
    m_host.ShowMessage(LoadString(kMsgSdFailed));
    return;
  }
  // Set only once the relay has taken the request, and before the timer starts, because the poll
  // builds its query from this code.
  p->m_nSdCommand = code;
  m_timers.StartTimer(m_rules.sdPollTimer, m_rules.sdPollMs);
}

void LadderDeviceCommands::OnWriteToSD() {
  StartSd(kSdWrite, devcmd::kSDW, [](const CDeviceProtocol& d, std::uint8_t* f) { d.BuildSDWFrame(f); }, true);
}

void LadderDeviceCommands::OnReadFromSD() {
  StartSd(kSdRead, devcmd::kSDR, [](const CDeviceProtocol& d, std::uint8_t* f) { d.BuildSDRFrame(f); }, true);
}

// Goes without the password step, unlike writing to and reading from the card.
void LadderDeviceCommands::OnFormatSD() {
  StartSd(kSdFormat, devcmd::kSDC, [](const CDeviceProtocol& d, std::uint8_t* f) { d.BuildSDCFrame(f); }, false);
}

void LadderDeviceCommands::SendClearProgram() {
  CProgramBase* p = m_source ? m_source() : nullptr;
  if (p == nullptr || p->m_bLinked == 0) return;
  m_link.Send(*p, devcmd::kCL, [](const CDeviceProtocol& d, std::uint8_t* f) { d.BuildCLFrame(f); });
}

// Sends g_ModuleClock as it stands, so the caller must fill it first. ReadRelayClock decodes into
// the same global, and a read in between would change what is sent.
bool LadderDeviceCommands::WriteRelayClock() {
  CProgramBase* p = m_source ? m_source() : nullptr;
  if (p == nullptr || p->m_bLinked == 0) return false;
  return m_link.Send(*p, devcmd::kBWR,
                     [](const CDeviceProtocol& d, std::uint8_t* f) { d.BuildBWRFrame(f, g_ModuleClock); });
}

void LadderDeviceCommands::ShowNotice(const std::string& text) { m_host.ShowNotice(text); }

// True only when the exchange worked and the reply could be decoded; the result is left in
// g_ModuleClock and g_bClockStatus.
bool LadderDeviceCommands::ReadRelayClock() {
  CProgramBase* p = m_source ? m_source() : nullptr;
  if (p == nullptr || p->m_bLinked == 0) return false;
  if (!m_link.Send(*p, devcmd::kBRR, [](const CDeviceProtocol& d, std::uint8_t* f) { d.BuildBRRFrame(f); })) return false;
  return CDeviceProtocol::decodeClockReply(m_link.Reply(), g_ModuleClock, g_bClockStatus) != 0;
}

void LadderDeviceCommands::OnModuleReadSD() {
  StartSd(kSdModuleRead, devcmd::kSDU, [](const CDeviceProtocol& d, std::uint8_t* f) { d.BuildSDUFrame(f); }, false);
}

// Shares the command index of OnModuleReadSD but notes code 5 instead of 4, so the status query
// asks about the right operation. The command is captured by value for the frame builder.
void LadderDeviceCommands::SendSDCommand(char command) {
  StartSd(kSdOutputRecord, devcmd::kSDU,
          [command](const CDeviceProtocol& d, std::uint8_t* f) { d.BuildSDFrame(f, command); }, false);
}

void LadderDeviceCommands::OnSdPollTick() {
  // Makes the timer one-shot: it is started again below only while the relay reports a running
  // operation, so ticks do not pile up during a slow exchange.
  m_timers.StopTimer(m_rules.sdPollTimer);
  CProgramBase* p = m_source ? m_source() : nullptr;
  // A code of 0, left by a finished operation, falls out here, so a late tick sends nothing.
  if (p == nullptr || p->m_bLinked == 0 || p->m_nSdCommand < kSdWrite || p->m_nSdCommand > kSdOutputRecord) return;
  const char code = static_cast<char>('0' + p->m_nSdCommand);
  if (!m_link.Send(*p, devcmd::kSDA, [code](const CDeviceProtocol& d, std::uint8_t* f) { d.BuildSDAFrame(f, code); })) {
    m_host.ShowMessage(LoadString(kMsgSdFailed));
    return;
  }
  // Only a running status asks again; a status that is no number ends the
  // operation as failed, like an error status.
  const std::optional<int> status = DeviceReplies::SdStatus(m_link.Reply());
  if (status && *status == kSdRunning) {
    m_timers.StartTimer(m_rules.sdPollTimer, m_rules.sdPollMs);
    return;
  }
  // Cleared before a message is shown, so a tick that comes in meanwhile finds no operation to ask
  // about.
  p->m_nSdCommand = 0;
  if (!status) {
    // Success is told only if the rules ask for it; any other status that ended the operation is
    // always told.
    m_host.ShowMessage(LoadString(kMsgSdFailed));
  } else if (*status != kSdFinished || m_rules.sdDoneMessage) {
    m_host.ShowMessage(SdStatusText(*status));
  }
}

// Tests 100 first, then the range that has texts of its own. A status of 250 outside that range
// gives the failure text, followed by " (250)" when sdOtherWithCode is set.
std::string LadderDeviceCommands::SdStatusText(int status) const {
  if (status == kSdFinished) return LoadString(kMsgSdDone);
  // Another status would pick an unrelated text from the table: it is a failure.
  if (status >= m_rules.sdTextFirst && status <= m_rules.sdTextLast) return LoadString(m_rules.sdTextBase + status);
  std::string text = LoadString(kMsgSdFailed);
  if (m_rules.sdOtherWithCode) text += " (" + std::to_string(status) + ")";
  return text;
}

void LadderDeviceCommands::OnCheckError() {
  CProgramBase* p = m_source ? m_source() : nullptr;
  if (p == nullptr || p->m_bLinked == 0 || !m_rules.errorCheck) return;
  if (!m_link.Send(*p, devcmd::kER, [](const CDeviceProtocol& d, std::uint8_t* f) { d.BuildERFrame(f); })) return;
  const int digit = m_link.Digit(7);
  // Digits without a text of their own show nothing.
  if (digit >= 0 && digit <= 9) m_host.ShowMessage(LoadString(kFirstErrorText + digit));
}

// Enter sends 1 and cancel 0 in the same frame. Success goes out as a notice and failure as a
// message, each with its own text for the direction.
void LadderDeviceCommands::SendUpdateMode(bool enter) {
  CProgramBase* p = m_source ? m_source() : nullptr;
  if (p == nullptr || p->m_bLinked == 0) return;
  m_protocol.m_port = p->m_port;
  const bool ok =
      m_link.Send(*p, devcmd::kSWF, [enter](const CDeviceProtocol& d, std::uint8_t* f) { d.BuildSWFFrame(f, enter ? 1 : 0); });
  if (ok) {
    m_host.ShowNotice(LoadString(enter ? kMsgApiEnterOk : kMsgApiCancelOk));
  } else {
    m_host.ShowMessage(LoadString(enter ? kMsgApiEnterError : kMsgApiCancelError));
  }
}

void LadderDeviceCommands::OnApiEnter() { SendUpdateMode(true); }

void LadderDeviceCommands::OnApiCancel() { SendUpdateMode(false); }

// Asks for station, system settings and module settings in turn. A failed exchange ends the
// sequence, and what earlier replies gave stays in the program.
void LadderDeviceCommands::ReadModuleSystem() {
  CProgramBase* p = m_source ? m_source() : nullptr;
  if (p == nullptr || p->m_bLinked == 0) return;
  if (!m_link.Send(*p, devcmd::kIR, [](const CDeviceProtocol& d, std::uint8_t* f) { d.BuildIRFrame(f); })) return;
  // An unreadable station changes nothing and the sequence goes on. A good one goes to the
  // protocol object and the program together, so that they do not disagree on the relay addressed.
  if (const std::optional<int> station = DeviceReplies::Station(m_link.Reply())) {
    m_protocol.m_nStation = *station;
    p->m_nStationNo = *station;
    p->m_nStation = *station;
    p->m_nLinkStation = *station;
  }
  if (!m_link.Send(*p, devcmd::kSR, [](const CDeviceProtocol& d, std::uint8_t* f) { d.BuildSRFrame(f); })) return;
  DeviceReplies::ApplySystemSettings(m_link.Reply(), *p);
  if (!m_link.Send(*p, devcmd::kSRM, [](const CDeviceProtocol& d, std::uint8_t* f) { d.BuildSRMFrame(f); })) return;
  DeviceReplies::ApplyModuleSettings(m_link.Reply(), *p);
  // Taken apart from the other settings because a ladder grid may have to be converted, which can
  // fail and show a message.
  if (const std::optional<bool> five = DeviceReplies::ContactLayout(m_link.Reply())) TakeContactLayout(*p, *five);
}

void LadderDeviceCommands::TakeContactLayout(CProgramBase& program, bool fiveContact) {
  auto* ladder = dynamic_cast<CLADProgram*>(&program);
  // Without a ladder grid there is nothing to convert, so the flag alone is set.
  if (ladder == nullptr) {
    program.m_bFiveContact = fiveContact ? 1 : 0;
    return;
  }
  switch (ContactLayoutConversion::FollowRelay(*ladder, fiveContact, m_host.ViewCursorMarks())) {
    case ContactLayoutConversion::Result::kConverted:
      // Only a real conversion refreshes the view and marks the document; the other two results
      // leave it unmarked.
      m_host.AfterLayoutChange();
      m_host.SetDocumentModified();
      return;
    case ContactLayoutConversion::Result::kRefused:
      // The grid stays in the program's layout: it does not fit the relay's.
      m_host.ShowMessage(LoadString(kMsgLayoutMismatch) + "\n" +
                         LoadString(fiveContact ? ContactLayoutConversion::kFiveRefusedText
                                                : ContactLayoutConversion::kThreeRefusedText));
      return;
    case ContactLayoutConversion::Result::kNotApplicable: return;
  }
}

// Asks the relay for its present lock state, so the dialog opens knowing whether a password is
// set. If the query fails, no dialog opens.
void LadderDeviceCommands::OnPasswordSet() {
  CProgramBase* p = m_source ? m_source() : nullptr;
  if (p == nullptr) return;
  m_protocol.m_port = p->m_port;
  if (!m_link.Send(*p, devcmd::kMR, [](const CDeviceProtocol& d, std::uint8_t* f) { d.BuildMRFrame(f); })) return;
  m_host.SetDocumentModified();
  m_host.OpenPasswordDialog(m_link.At(kMrPassword) == '1');
}

void LadderDeviceCommands::OnWebPassword() { m_host.OpenWebPasswordDialog(); }

}  // namespace qm
