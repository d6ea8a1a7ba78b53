/*
 * Asks a linked relay for its state over the frame link and turns fixed character positions of the
 * replies into fields. Query sends SR first and goes on to MR once FBD mode is confirmed, so its
 * caller gets either a complete status or nothing. HasLcdSettings decides from the program alone,
 * without an exchange, whether QueryLcdSettings applies.
 */
#include "FbdRelayStatus.h"

#include "FbdFrameControllerHost.h"

#include <core/device/DeviceCommandIndex.h>
#include <core/device/LadderFrameLink.h>
#include <core/model/CFBDProgram.h>
#include <core/model/Digits.h>
#include <core/platform/StringTable.h>

namespace qm {
namespace {

constexpr std::size_t kSrLanguage = 7;
constexpr std::size_t kSrFbdMode = 8;
constexpr std::size_t kSrMarkerKeep = 9;
constexpr std::size_t kFbdMrRun = 7;
constexpr std::size_t kMrPassword = 12;
constexpr std::size_t kMrModelCode = 10;
constexpr float kLanguagePairFrom = 3.099f;

}  // namespace

std::optional<FbdRelayStatus> FbdRelayStatus::Query(LadderFrameLink& link, CFBDProgram& program,
                                                    FbdFrameControllerHost& host) {
  if (!link.Send(program, devcmd::kSR, [](const CDeviceProtocol& d, std::uint8_t* f) { d.BuildSRFrame(f); })) {
    return std::nullopt;
  }
  if (link.At(kSrFbdMode) != '1') {
    host.ShowMessage(LoadString(kMsgNotFbdMode));
    return std::nullopt;
  }
  FbdRelayStatus status;
  // kSrLanguage and kFbdMrRun are both position 7, so the SR digits have to be read before MR is
  // sent and its reply takes their place.
  status.language = HexDigitValue(link.At(kSrLanguage));
  status.markerKeep = link.Digit(kSrMarkerKeep);
  if (!link.Send(program, devcmd::kMR, [](const CDeviceProtocol& d, std::uint8_t* f) { d.BuildMRFrame(f); })) {
    return std::nullopt;
  }
  status.running = link.At(kFbdMrRun) == '1';
  status.password = link.At(kMrPassword) == '1';
  // Two hex digits, high one first: '2' and 'A' give 2 * 16 + 10 = 42.
  status.modelCode = HexDigitOrZero(link.At(kMrModelCode)) * 16 + HexDigitOrZero(link.At(kMrModelCode + 1));
  return status;
}

bool FbdRelayStatus::HasLcdSettings(const CFBDProgram& program) noexcept {
  return program.IsQM3Family() || program.m_fModuleVersion > kLanguagePairFrom;
}

std::optional<LcdSettings> FbdRelayStatus::QueryLcdSettings(LadderFrameLink& link, CFBDProgram& program) {
  if (!link.Send(program, devcmd::kSRU, [](const CDeviceProtocol& d, std::uint8_t* f) { d.BuildSRValueFrame(f, 'U'); })) {
    return std::nullopt;
  }
  return DeviceReplies::Lcd(link.Reply());
}

}  // namespace qm
