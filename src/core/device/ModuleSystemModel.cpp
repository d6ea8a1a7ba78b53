/*
 * Carries the relay's system settings from a program into dialog positions and back, then sends
 * them to a linked relay. Load turns stored codes into list and radio positions, and Store
 * reverses each conversion. WriteToRelay builds its frames from the program's fields, not from the
 * members, so Store has to run first. Store also notes the station the relay still answers to,
 * which the first frames need while the program already holds the new number.
 */
#include "ModuleSystemModel.h"

#include "DeviceCommandIndex.h"

#include <core/model/CLADProgram.h>
#include <core/ui/EntryMessages.h>

#include <array>

namespace qm {

namespace {

// Indexed by the position in the retention range list, 0 to 3.
constexpr std::array<int, 4> kRetainedCounts = {16, 32, 48, 63};
constexpr int kKeepCodeM = 1;  ///< keep codes 1..4: M ranges
constexpr int kKeepCodeN = 5;  ///< keep codes 5..8: N ranges
constexpr int kMaxSigned = 32767;

int HighNibble(std::uint8_t b) noexcept { return b >> 4; }
// Two decimal digits packed in one byte: 0x27 gives 2 * 10 + 7 = 27.
int Bcd(std::uint8_t b) noexcept { return HighNibble(b) * 10 + (b & 0x0F); }

}  // namespace

bool ModuleSystemModel::IsLinked() const noexcept {
  return m_pProgram != nullptr && m_pProgram->m_bLinked != 0;
}

bool ModuleSystemModel::NeedsStopQuestion() const noexcept {
  return IsLinked() && m_pProgram->m_bModuleRunning != 0;
}

void ModuleSystemModel::Load() {
  if (m_pProgram == nullptr) return;
  const CProgramBase& p = *m_pProgram;
  m_nCurrentId = m_nNewId = p.m_nStationNo;
  m_bBacklight = p.m_nBacklight;
  // The program stores "keep off" and "alarm off" while the dialog shows "keep" and "alarm", so
  // both flags are inverted here and again in Store.
  m_bMKeep = p.m_nMKeepOff == 0 ? 1 : 0;
  // Modes 1 to 3 become list positions 0 to 2; Store adds the 1 back.
  m_nRemoteIo = p.m_nRemoteIoMode - 1;
  m_bCKeep = p.m_nCKeep;
  m_bZSet = p.m_nZSet;
  m_bIoAlarm = p.m_nIoAlarmOff == 0 ? 1 : 0;
  m_nIoCount = p.m_nIoCountIndex;
  m_nRs485Mode = p.m_nRs485Mode;
  m_nBaud = p.m_nBaudIndex;
  m_nWatchdog = p.m_nWatchdog;
  m_nInterfaceSpeed = p.m_nInterfaceSpeed;
  m_nDrSign = p.m_nDrSigned;
  // Any stored time outside 6 to 90, including the 0 that stands for not set, shows as the choice
  // "No".
  if (p.m_nScanTime < kMinScanTime || p.m_nScanTime > kMaxScanTime) {
    m_nScanChoice = kScanNone;
    m_nUserScanTime = kMinScanTime;
  } else {
    m_nScanChoice = kScanUser;
    m_nUserScanTime = p.m_nScanTime;
  }
  if (p.m_nKeepCode == 0) {
    m_nKeepChoice = kKeepNone;
    m_nKeepRange = 0;
  } else if (p.m_nKeepCode >= kKeepCodeM && p.m_nKeepCode < kKeepCodeN) {
    m_nKeepChoice = kKeepM;
    m_nKeepRange = p.m_nKeepCode - kKeepCodeM;
  } else {
    // The code joins choice and range in one number: code 7 gives N with range 7 - 5 = 2, and
    // Store turns that back into 2 + 5 = 7.
    m_nKeepChoice = kKeepN;
    m_nKeepRange = p.m_nKeepCode - kKeepCodeN;
  }
}

// M or N with range 2 gives "SUM=48". No retention, or a range outside the table such as the
// initial -1, gives "SUM=0".
std::string ModuleSystemModel::RetainedCountText() const {
  int count = 0;
  if (m_nKeepChoice != kKeepNone && m_nKeepRange >= 0 && m_nKeepRange < static_cast<int>(kRetainedCounts.size())) {
    count = kRetainedCounts[static_cast<std::size_t>(m_nKeepRange)];
  }
  return "SUM=" + std::to_string(count);
}

void ModuleSystemModel::SelectScanChoice(int choice) noexcept {
  m_nScanChoice = choice;
  if (choice == kScanNone) m_nUserScanTime = kMinScanTime;
}

// The scan time counts only under the user choice, because Store writes 0 for "No" whatever the
// member holds.
std::string ModuleSystemModel::Validate() const {
  if (m_nNewId < 0 || m_nNewId > kMaxStationId) return EntryMessages::IntegerRange(0, kMaxStationId);
  if (m_nScanChoice == kScanUser && (m_nUserScanTime < kMinScanTime || m_nUserScanTime > kMaxScanTime))
    return EntryMessages::IntegerRange(kMinScanTime, kMaxScanTime);
  return {};
}

// Bytes 1 to 3 of a record hold the value as decimal digits, two per byte, with the high nibble of
// byte 1 as a sign or reference mark. Going to unsigned, a record with mark 1 becomes 0. Going to
// signed, values above 32767 are cut to it: 06 55 35 is 65535 and becomes 03 27 67.
void ModuleSystemModel::ConvertDataRegisters(CLADProgram& ladder, bool toSigned) {
  for (int n = 1; n <= CLADProgram::DrTable::kRecords; ++n) {
    const std::span<std::uint8_t> record = ladder.m_drParams.Record(n);
    std::uint8_t& v1 = record[1];
    std::uint8_t& v2 = record[2];
    std::uint8_t& v3 = record[3];
    const int sign = HighNibble(v1);
    if (!toSigned) {
      if (sign == 1) v1 = v2 = v3 = 0;
      continue;
    }
    if (sign > 1) continue;  // a reference to another value
    // With a mark of 0 the whole first byte is the ten-thousands digit, so it needs no Bcd.
    const int value = v1 * 10000 + Bcd(v2) * 100 + Bcd(v3);
    if (value > kMaxSigned) {
      v1 = 0x03;
      v2 = 0x27;
      v3 = 0x67;
    }
  }
}

// Needs a program: callers check for null first. OnStationChanged runs after all three numbers are
// set, and not at all when the station is already the wanted one.
void ModuleSystemModel::KeepStation(int station) {
  CProgramBase& p = *m_pProgram;
  if (p.m_nStationNo == station && p.m_nStation == station) return;
  p.m_nStationNo = station;
  p.m_nStation = station;
  p.m_nLinkStation = station;
  p.OnStationChanged();
}

void ModuleSystemModel::Store() {
  if (m_pProgram == nullptr) return;
  CProgramBase& p = *m_pProgram;
  // Must be read before KeepStation changes the number; WriteToRelay addresses "ST" and "IW" with
  // it.
  m_nStationBefore = p.FrameStation();
  // A change of sign is found by comparing with the program's m_nDrSigned, so this block must come
  // before that field is overwritten below. Converting without a change would be wrong for
  // registers already in the chosen form.
  if (auto* ladder = dynamic_cast<CLADProgram*>(m_pProgram); ladder != nullptr && ladder->m_nProgramKind == 0) {
    // Settings are no editing step: an Undo or Redo of the ladder keeps them.
    const bool convert = m_nDrSign != p.m_nDrSigned;
    const bool toSigned = m_nDrSign != 0;
    const int zSet = m_bZSet;
    ladder->CarryIntoUndoRing([convert, toSigned, zSet](CLADProgram& program) {
      if (convert) ConvertDataRegisters(program, toSigned);
      program.m_nZSet = zSet;
    });
  }
  // The link and the I/O-link records follow the new number.
  KeepStation(m_nNewId);
  p.m_nMKeepOff = m_bMKeep == 0 ? 1 : 0;
  p.m_nRemoteIoMode = m_nRemoteIo + 1;
  p.m_nCKeep = m_bCKeep;
  p.m_nIoCountIndex = m_nIoCount;
  p.m_nBacklight = m_bBacklight;
  p.m_nZSet = m_bZSet;
  p.m_nIoAlarmOff = m_bIoAlarm != 0 ? 0 : 1;
  p.m_nRs485Mode = m_nRs485Mode;
  p.m_nBaudIndex = m_nBaud;
  p.m_nWatchdog = m_nWatchdog;
  p.m_nInterfaceSpeed = m_nInterfaceSpeed;
  p.m_nDrSigned = m_nDrSign;
  p.m_nScanTime = m_nScanChoice == kScanNone ? 0 : m_nUserScanTime;
  switch (m_nKeepChoice) {
    case kKeepNone: p.m_nKeepCode = 0; break;
    case kKeepM: p.m_nKeepCode = m_nKeepRange + kKeepCodeM; break;
    default: p.m_nKeepCode = m_nKeepRange + kKeepCodeN; break;
  }
  // KeepStation returns early for an unchanged number without touching the link station, so it is
  // set here in either case.
  p.m_nLinkStation = m_nNewId;
}

WriteReport ModuleSystemModel::WriteToRelay(bool stopFirst) {
  if (!IsLinked()) return {};
  const CProgramBase& p = *m_pProgram;
  // The exchange starts at the old station, since the relay answers there until "IW" has gone
  // through.
  SettingsExchange exchange(*m_pProgram, m_nStationBefore);
  CDeviceProtocol& protocol = exchange.Protocol();
  SettingsExchange::Frame frame{};
  if (stopFirst) {
    protocol.BuildSTFrame(frame.data());
    if (!exchange.Send("ST", frame, devcmd::kST)) return exchange.Report();
  }
  // The frame goes to the old station and carries the new number as its content.
  protocol.BuildIWFrame(frame.data(), p.m_nStationNo);
  if (!exchange.Send("IW", frame, devcmd::kIW)) {
    // The relay keeps its number: so does the link.
    KeepStation(m_nStationBefore);
    return exchange.Report();
  }
  // The relay has taken its new number, so the remaining frames must go there. If one of them
  // fails, the program keeps the new station.
  exchange.SetStation(p.m_nStationNo);
  protocol.BuildSWFrame(frame.data(), {p.m_nLcdLanguage, p.m_nProgramKind, p.m_nMKeepOff, p.m_nRemoteIoMode,
                                       p.m_nBacklight, p.m_nCKeep});
  if (!exchange.Send("SW", frame, devcmd::kSW)) return exchange.Report();
  protocol.BuildSWMFrame(frame.data(), {p.m_nRs485Mode, p.m_nBaudIndex, p.m_nWatchdog, p.m_bFiveContact,
                                        p.m_nScanTime, p.m_nDrSigned});
  if (!exchange.Send("SWM", frame, devcmd::kSWM)) return exchange.Report();
  protocol.BuildSWValueFrame(frame.data(), 'U',
                             {p.m_nLcdLanguage, p.m_nLanguageVariant, p.m_nPanelOption * 16, p.m_nKeepCode, 0, 0});
  if (!exchange.Send("SWU", frame, devcmd::kSWValue)) return exchange.Report();
  // Bit 0 is alarm off and bit 1 is Z set: alarm on with Z set gives 0 | 2 = 2, and both flags set
  // give 3.
  protocol.BuildXWFrame(frame.data(), p.m_nIoCountIndex, (p.m_nIoAlarmOff & 1) | ((p.m_nZSet & 1) << 1));
  // The result needs no test, as success and failure both end in the report.
  exchange.Send("XW", frame, devcmd::kXW);
  return exchange.Report();
}

}  // namespace qm
