// Whole-program checks: completeness for the keypad panel, what older relay
// firmware cannot run, and the linked relay's firmware version.
#include "CFBDProgram.h"

#include "CAnalogCompare.h"
#include "CCounter.h"
#include "CPWM.h"
#include "CRTC.h"
#include "CShift.h"
#include "CTimer.h"
#include "Digits.h"

#include <core/platform/StringTable.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace qm {
namespace {

/// A function block's number: the three characters after "B" as digits.
int FunctionBlockNumber(const std::string& name) {
  // A name shorter than four characters counts as 0, which keeps the fixed indexes inside the
  // string and passes the "above 99" test in FindingBelow30.
  if (name.size() < 4) return 0;
  return HexDigitValue(name[1]) * 100 + HexDigitValue(name[2]) * 10 + HexDigitValue(name[3]);
}

/// An operand block's number: the two characters after its letter, hexadecimal.
int OperandNumber(const std::string& name) {
  // Two digits in base 16: a name ending in "0F" gives 0 * 16 + 15 = 15 and passes the "> 15"
  // tests below, while one ending in "10" gives 16 and fails them.
  if (name.size() < 3) return 0;
  return HexDigitValue(name[1]) * 16 + HexDigitValue(name[2]);
}

/// What the refusal names: the block's name; an unnamed block must still fail.
std::string RefusedName(const CItemBase& block) { return block.m_strName.empty() ? std::string("?") : block.m_strName; }

bool IsFastInputCounter(const CItemBase& block) {
  // The type code has to be tested first, because the static_cast that follows is unchecked and
  // valid only for a counter.
  if (block.m_nType != 21) return false;
  const int mode = static_cast<const CCounter&>(block).m_nMode;
  return mode == 6 || mode == 7;
}

}  // namespace

// These types may stand with an unused output as long as one of their pins is connected.
// FirstIncompleteBlock refuses other types with an unused output, apart from the three it exempts
// itself.
bool CFBDProgram::NeedsDrivenInput(int type) noexcept {
  switch (type) {
  case 5: case 7: case 8: case 9: case 10: case 11: case 12: case 13: case 61: case 64: case 65:
    return true;
  default:
    return false;
  }
}

int CFBDProgram::CheckCompleteness() const { return FirstIncompleteBlock().empty() ? 1 : 0; }

std::string CFBDProgram::CompletenessRefusal() const {
  constexpr int kMsgIncomplete = 62133;
  const std::string block = FirstIncompleteBlock();
  return block.empty() ? std::string() : LoadString(kMsgIncomplete) + "\n\n" + block;
}

// Walks the blocks in list order and returns the first that fails; an empty string means the
// program is complete. That is why RefusedName must not return an empty name: both callers would
// take it for success.
std::string CFBDProgram::FirstIncompleteBlock() const {
  for (const auto& item : m_Blocks.m_aItems) {
    const CItemBase& block = *item;
    const bool used = IsOutputLinked(block.m_strName, 0) != 0;
    bool hasInput = false;
    // This loop runs before the test of "used", so a fast-input counter with input 1 open is
    // refused even when its output is linked.
    for (const int i : m_Pins.IndexesOfOwner(block.m_strName)) {
      const CPinRecord& pin = m_Pins.m_aPins[static_cast<std::size_t>(i)];
      if (pin.m_bConnected == 1) {
        hasInput = true;
      } else if (IsFastInputCounter(block) && pin.m_strPinNo == "1" && pin.m_bOutput == 0) {
        return RefusedName(block);  // a fast-input counter counts only what reaches input 1
      }
    }
    if (used) continue;
    const int type = block.m_nType;
    // These three types pass with neither a linked output nor a connected pin.
    if (type == 36 || type == 38 || type == 63) continue;
    if (!NeedsDrivenInput(type) || !hasInput) return RefusedName(block);
  }
  return {};
}

// Returns a set of bits that can add up: at 1.65 (165) a program with a mode 3 clock, a type 32
// and a type 33 block gives 4 + 2 + 1 = 7. At 1.75 only the clock bit remains possible, and from
// 1.80 on the result is 0.
int CFBDProgram::CheckFeaturesBelow18() const {
  // The version text in hundredths, so that 1.7 and 1.8 compare exactly.
  const int version = FbdProgramBody::VersionOf(":" + m_strModuleVersion);
  if (version >= 180) return 0;
  int bits = 0;
  for (const auto& block : m_Blocks.m_aItems) {
    const int type = block->m_nType;
    if (type == 22 && static_cast<const CRTC&>(*block).m_nMode == 3) bits |= 4;
    if (version < 170 && type == 32) bits |= 2;
    if (version < 170 && (type == 33 || type == 37)) bits |= 1;
  }
  return bits;
}

CFBDProgram::CheckFinding CFBDProgram::CheckModesBelow19() const {
  for (const auto& block : m_Blocks.m_aItems) {
    const int type = block->m_nType;
    int message = 0;
    if (type == 20 && static_cast<const CTimer&>(*block).m_nMode == 7) message = 62359;
    if (type == 22 && static_cast<const CRTC&>(*block).m_nMode == 4) message = 62360;
    if (type == 23 && static_cast<const CAnalogCompare&>(*block).m_nMode == 5) message = 62361;
    // Stops at the first block found, so further offending blocks show up only when the check is
    // run again.
    if (message != 0) return {message, block->m_strName};
  }
  return {};
}

namespace {

/// The message of the first thing firmware below 3.0 lacks in one block; 0 for none.
int FindingBelow30(const CItemBase& block) {
  const std::string& name = block.m_strName;
  // The name is judged before the type, so a timer named "B100" yields this message whatever its
  // own number is.
  if (name.starts_with('B') && FunctionBlockNumber(name) > 99) return 62362;
  switch (block.m_nType) {
  case 37: case 38: case 39: case 63: case 50: case 51: case 52: case 53: case 54: case 66:
    return 62363;
  case 20: {
    // In mode 6 number 14 is the last allowed, since it occupies 14 and 15; number 15 would also
    // need 16.
    const auto& timer = static_cast<const CTimer&>(block);
    // Mode 6 takes two consecutive timers.
    return timer.m_nTimerNo > (timer.m_nMode == 6 ? 14 : 15) ? 62364 : 0;
  }
  case 21: {
    const auto& counter = static_cast<const CCounter&>(block);
    if (counter.m_nMode == 8) return 62365;
    return counter.m_nCounterNo > 15 ? 62366 : 0;
  }
  case 22: return static_cast<const CRTC&>(block).m_nRtcNo > 15 ? 62367 : 0;
  case 23: {
    const auto& compare = static_cast<const CAnalogCompare&>(block);
    // The number is tested before the mode, so a comparator that breaks both limits reports its
    // number.
    if (compare.m_nCompareNo > 15) return 62368;
    return compare.m_nMode == 6 || compare.m_nMode == 7 ? 62413 : 0;
  }
  case 10: return OperandNumber(name) > 15 ? 62369 : 0;
  case 11: {
    const auto& pwm = static_cast<const CPWM&>(block);
    if (OperandNumber(name) > CFBDProgram::kPwmLimitBelow30) return 62370;
    if (pwm.m_nMode == 2) return 62371;
    const auto nonZero = [](int v) { return v != 0; };
    if (std::any_of(pwm.m_anWidthType.begin(), pwm.m_anWidthType.end(), nonZero) ||
        std::any_of(pwm.m_anPeriodType.begin(), pwm.m_anPeriodType.end(), nonZero)) {
      return 62414;
    }
    return 0;
  }
  case 8: return OperandNumber(name) > 15 ? 62372 : 0;
  case 9: return OperandNumber(name) > 15 ? 62373 : 0;
  case 12: return static_cast<const CShift&>(block).m_nCoilKind > 1 ? 62415 : 0;
  default: return 0;
  }
}

}  // namespace

CFBDProgram::CheckFinding CFBDProgram::CheckBlocksBelow30() const {
  for (const auto& block : m_Blocks.m_aItems) {
    if (const int message = FindingBelow30(*block); message != 0) return {message, block->m_strName};
  }
  return {};
}

std::optional<float> CFBDProgram::DecodeModuleVersion(int result,
                                                      std::span<const std::uint8_t> reply) noexcept {
  // The three version digits sit in bytes 8 to 10, hence at least 11 bytes; the size must be
  // tested before they are read.
  if (result != kResultGood || reply.size() < 11) return std::nullopt;
  std::array<int, 3> digits{};
  for (std::size_t i = 0; i < digits.size(); ++i) {
    digits[i] = HexDigitValue(static_cast<char>(reply[8 + i]));
    if (digits[i] < 0) return std::nullopt;
  }
  // The digits '2', '1', '5' give 2 + 0.1 + 0.05 = 2.15.
  return static_cast<float>(digits[0] + digits[1] * 0.1 + digits[2] * 0.01);
}

int CFBDProgram::QueryModuleVersion() {
  // QM2 relays up to 3.0 have no version request.
  if (!IsQM3Family() && std::lround(m_fModuleVersion * 100.0f) <= 300) return 1;
  g_pLinkProgram = this;
  std::array<std::uint8_t, 40> request{};
  std::array<std::uint8_t, kReplyBufferSize> reply{};
  BuildSRValueFrame(request.data(), 'V');
  const int result = Transact(request, kIndexVersion, reply);
  const std::optional<float> version = DecodeModuleVersion(result, reply);
  // A failed exchange or unreadable reply returns 0 and keeps the previous version.
  if (!version) return 0;
  m_fModuleVersion = *version;
  return 1;
}

}  // namespace qm
