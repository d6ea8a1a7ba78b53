/*
 * Sends single commands to the relay through LadderFrameLink and turns the replies into messages
 * or program fields. SD operations outlast their command: StartSd sends the frame, notes the
 * operation in m_nSdCommand and starts a timer, and OnSdPollTick then asks for the status until it
 * is no longer "running". The other commands finish within one call. Replies are read by position
 * from m_link right after a successful Send, so they must be taken before the next Send. The
 * program is fetched anew in each handler that needs it and may be null.
 */
#include "LadderDeviceCommands.h"

#include "LadderFrameHost.h"
#include "LadderFrameTimers.h"

#include <core/model/CLADProgram.h>
#include <core/model/Digits.h>
#include <core/platform/StringTable.h>
#include <core/platform/TimerHost.h>

namespace qm {

namespace {

// Command indexes.
constexpr int kIndexIR = 0;
constexpr int kIndexMR = 3;
constexpr int kIndexCW = 50;
constexpr int kIndexSR = 59;
constexpr int kIndexER = 70;
constexpr int kIndexSRM = 93;
constexpr int kIndexSDW = 295;
constexpr int kIndexSDR = 296;
constexpr int kIndexSDC = 297;
constexpr int kIndexSDU = 298;
constexpr int kIndexSWF = 310;
constexpr int kIndexSDA = 317;

// Texts.
constexpr int kMsgSdFailed = 62480;
constexpr int kMsgSdDone = 62481;
constexpr int kFirstSdStatusText = 62508;  // + the status value
/// The card's file-system errors, the statuses with a text of their own.
constexpr int kFirstSdFileError = 101;  // 62609 "Assertion failed"
constexpr int kLastSdFileError = 118;   // 62626 "Given parameter is invalid"
// Error digits 0 to 9 give 62470 to 62479. The next number is already the SD failure text, which
// is why OnCheckError bounds the digit.
constexpr int kFirstErrorText = 62470;     // + the error digit
constexpr int kMsgApiEnterError = 62564;
constexpr int kMsgApiEnterOk = 62565;
constexpr int kMsgApiCancelError = 62566;
constexpr int kMsgApiCancelOk = 62567;

// SD operation codes.
constexpr int kSdWrite = 1;
constexpr int kSdRead = 2;
constexpr int kSdFormat = 3;
constexpr int kSdModuleRead = 4;
constexpr int kSdOutputRecord = 5;
// Running and finished are values of the three-digit status that OnSdPollTick reads from the
// reply.
constexpr int kSdRunning = 0;
constexpr int kSdFinished = 100;

// Position in the "MR" reply that holds '1' when a password is set.
constexpr std::size_t kMrPassword = 12;

}  // namespace

// Protocol, timers and host are kept as references and must outlive this object. m_link works on
// the same protocol object, so a port or station set there applies to its frames.
LadderDeviceCommands::LadderDeviceCommands(LadderProgramSource source, CDeviceProtocol& protocol, TimerHost& timers,
                                           LadderFrameHost& host)
    : m_source(std::move(source)), m_protocol(protocol), m_timers(timers), m_host(host), m_link(protocol, host) {}

// Operand "Q01" switched on becomes the text "CWQ011". Shorter operands are refused because the
// frame takes three characters, and longer ones are cut to three.
bool LadderDeviceCommands::WriteCoil(std::string_view operand, bool on) {
  CLADProgram* p = m_source ? m_source() : nullptr;
  if (p == nullptr || operand.size() < 3) return false;
  std::string text = "CW" + std::string(operand.substr(0, 3)) + (on ? '1' : '0');
  return m_link.SendText(*p, kIndexCW, text);
}

// With password set, the relay is first asked whether it has one, and the user must open it before
// the operation's own frame goes out. A failed query or a password that was not opened ends the
// command without the SD failure message.
void LadderDeviceCommands::StartSd(int code, int index, const LadderFrameLink::Builder& build, bool password) {
  CLADProgram* p = m_source ? m_source() : nullptr;
  if (p == nullptr || p->m_bLinked == 0) return;
  m_protocol.m_port = p->m_port;
  if (password) {
    if (!m_link.Send(*p, kIndexMR, [](const CDeviceProtocol& d, std::uint8_t* f) { d.BuildMRFrame(f); })) return;
    if (m_link.At(kMrPassword) == '1') {
      p->m_nPasswordState = 1;
      // Without "clear everything": the card operation needs the relay unlocked.
      if (!m_link.OpenPassword(*p, false)) return;
    }
  }
  if (!m_link.Send(*p, index, build)) {
    m_host.ShowMessage(LoadString(kMsgSdFailed));
    return;
  }
  // Noted only after the frame went through, because the poll tick builds its status request from
  // this code and does nothing when it is 0.
  p->m_nSdCommand = code;
  m_timers.StartTimer(FrameTimer::kSdPoll, FrameTimer::PeriodOf(FrameTimer::kSdPoll));
}

void LadderDeviceCommands::OnWriteToSD() {
  StartSd(kSdWrite, kIndexSDW, [](const CDeviceProtocol& d, std::uint8_t* f) { d.BuildSDWFrame(f); }, true);
}

void LadderDeviceCommands::OnReadFromSD() {
  StartSd(kSdRead, kIndexSDR, [](const CDeviceProtocol& d, std::uint8_t* f) { d.BuildSDRFrame(f); }, true);
}

void LadderDeviceCommands::OnFormatSD() {
  StartSd(kSdFormat, kIndexSDC, [](const CDeviceProtocol& d, std::uint8_t* f) { d.BuildSDCFrame(f); }, false);
}

void LadderDeviceCommands::OnModuleReadSD() {
  StartSd(kSdModuleRead, kIndexSDU, [](const CDeviceProtocol& d, std::uint8_t* f) { d.BuildSDUFrame(f); }, false);
}

// Uses the command index of the module read but its own operation code, so the poll asks for the
// status of the output record.
void LadderDeviceCommands::SendSDCommand(char command) {
  StartSd(kSdOutputRecord, kIndexSDU,
          [command](const CDeviceProtocol& d, std::uint8_t* f) { d.BuildSDFrame(f, command); }, false);
}

void LadderDeviceCommands::OnSdPollTick() {
  // Stopped first and started again only while the status says running, so each poll is a single
  // shot and any failure or final status ends the polling.
  m_timers.StopTimer(FrameTimer::kSdPoll);
  CLADProgram* p = m_source ? m_source() : nullptr;
  if (p == nullptr || p->m_bLinked == 0 || p->m_nSdCommand < kSdWrite || p->m_nSdCommand > kSdOutputRecord) return;
  // The status request names the operation as a character: code 3, the format, is sent as '3'.
  const char code = static_cast<char>('0' + p->m_nSdCommand);
  if (!m_link.Send(*p, kIndexSDA, [code](const CDeviceProtocol& d, std::uint8_t* f) { d.BuildSDAFrame(f, code); })) {
    m_host.ShowMessage(LoadString(kMsgSdFailed));
    return;
  }
  const auto digit = [this](std::size_t k) { return HexDigitOrZero(static_cast<unsigned char>(m_link.At(k))); };
  // Three reply characters form the status: '1', '0', '0' gives 100, which is finished, and '1',
  // '0', '1' gives 101, the first file error.
  const int status = 100 * digit(8) + 10 * digit(9) + digit(10);
  if (status == kSdRunning) {
    m_timers.StartTimer(FrameTimer::kSdPoll, FrameTimer::PeriodOf(FrameTimer::kSdPoll));
    return;
  }
  p->m_nSdCommand = 0;
  // Another status would pick an unrelated text from the table: it is a failure.
  const bool fileError = status >= kFirstSdFileError && status <= kLastSdFileError;
  m_host.ShowMessage(LoadString(status == kSdFinished ? kMsgSdDone
                                : fileError           ? kFirstSdStatusText + status
                                                      : kMsgSdFailed));
}

void LadderDeviceCommands::OnCheckError() {
  CLADProgram* p = m_source ? m_source() : nullptr;
  if (p == nullptr || p->m_bLinked == 0) return;
  if (!m_link.Send(*p, kIndexER, [](const CDeviceProtocol& d, std::uint8_t* f) { d.BuildERFrame(f); })) return;
  const int digit = m_link.Digit(7);
  // Digits without a text of their own show nothing.
  if (digit >= 0 && digit <= 9) m_host.ShowMessage(LoadString(kFirstErrorText + digit));
}

// Entering and cancelling differ only in the flag in the frame and in the pair of texts, so both
// commands share this path and show a message on success and on failure.
void LadderDeviceCommands::SendUpdateMode(bool enter) {
  CLADProgram* p = m_source ? m_source() : nullptr;
  if (p == nullptr || p->m_bLinked == 0) return;
  m_protocol.m_port = p->m_port;
  const bool ok =
      m_link.Send(*p, kIndexSWF, [enter](const CDeviceProtocol& d, std::uint8_t* f) { d.BuildSWFFrame(f, enter ? 1 : 0); });
  const int text = enter ? (ok ? kMsgApiEnterOk : kMsgApiEnterError) : (ok ? kMsgApiCancelOk : kMsgApiCancelError);
  m_host.ShowMessage(LoadString(text));
}

void LadderDeviceCommands::OnApiEnter() { SendUpdateMode(true); }

void LadderDeviceCommands::OnApiCancel() { SendUpdateMode(false); }

// Three requests run one after another, and each needs the one before it to succeed. If a later
// one fails, the values already stored from the earlier replies stay.
void LadderDeviceCommands::ReadModuleSystem() {
  CLADProgram* p = m_source ? m_source() : nullptr;
  if (p == nullptr || p->m_bLinked == 0) return;
  if (!m_link.Send(*p, kIndexIR, [](const CDeviceProtocol& d, std::uint8_t* f) { d.BuildIRFrame(f); })) return;
  // Digits 0 and 5 give station 5. A value outside 0 to 99 leaves the protocol and the program as
  // they were; otherwise both get the same number before the next request is built.
  const int station = m_link.Digit(7) * 10 + m_link.Digit(8);
  if (station >= 0 && station <= 99) {
    m_protocol.m_nStation = station;
    p->m_nStationNo = station;
  }
  if (!m_link.Send(*p, kIndexSR, [](const CDeviceProtocol& d, std::uint8_t* f) { d.BuildSRFrame(f); })) return;
  // These positions belong to the "SR" reply and must be read before the "SRM" request below
  // brings a new one.
  p->m_nMKeepOff = m_link.Digit(9);
  p->m_nRemoteIoMode = m_link.Digit(10);
  p->m_nBacklight = m_link.Digit(11);
  p->m_nCKeep = m_link.Digit(12);
  if (!m_link.Send(*p, kIndexSRM, [](const CDeviceProtocol& d, std::uint8_t* f) { d.BuildSRMFrame(f); })) return;
  p->m_nRs485Mode = m_link.Digit(8);
  p->m_nBaudIndex = m_link.Digit(9);
  p->m_nWatchdog = m_link.Digit(10);
  p->m_bFiveContact = m_link.Digit(11);
  p->m_nScanTime = m_link.Digit(12) * 10 + m_link.Digit(13);
  p->m_nDrSigned = m_link.Digit(14);
}

// The relay is asked first whether it has a password, because the dialog is opened with that
// answer. If the question fails, no dialog opens and the document is not marked.
void LadderDeviceCommands::OnPasswordSet() {
  CLADProgram* p = m_source ? m_source() : nullptr;
  if (p == nullptr) return;
  m_protocol.m_port = p->m_port;
  if (!m_link.Send(*p, kIndexMR, [](const CDeviceProtocol& d, std::uint8_t* f) { d.BuildMRFrame(f); })) return;
  m_host.SetDocumentModified();
  m_host.OpenPasswordDialog(m_link.At(kMrPassword) == '1');
}

void LadderDeviceCommands::OnWebPassword() { m_host.OpenWebPasswordDialog(); }

}  // namespace qm
