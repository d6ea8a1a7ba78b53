/*
 * Answers which input pin stands on each line of a block's link page, and rewires an input when
 * its source name changes. A change drops the old wire, stores the new name with no pin id, and
 * then looks for an output owned by that name. While no such block exists the input keeps the name
 * alone, and a later WireInputSource call can connect it.
 */
#include "FbdLinkFields.h"

#include "CCounter.h"
#include "CFBDProgram.h"
#include "CPWM.h"
#include "CTimer.h"

#include <array>
#include <charconv>

namespace qm {

namespace {

/// The pins a link page shows on lines 0..3 (0: none), as the page draws
/// them; a comparator's analog inputs 2 and 3 are edited on lines 1 and 2,
/// where its formula stands.
std::array<int, 4> LinkLinePins(const CItemBase& block) noexcept {
  // The static_casts below need this word to agree with the object's real class, as it does for
  // blocks made through the type table.
  const int type = block.m_nType;
  switch (type) {
  case 12: return {0, 1, 2, 0};
  case 11: return static_cast<const CPWM&>(block).m_nMode == 1 ? std::array{1, 2, 3, 4} : std::array{1, 0, 0, 0};
  case 16: case 18: case 19: case 31: case 22: case 39: case 50: case 51: case 52: case 57: case 66:
    return {0, 1, 0, 0};
  case 17: case 30: return {0, 1, 2, 0};
  case 24: case 25: case 26: case 27: case 28: case 29: return {0, 1, 2, 3};
  case 20: {
    const int mode = static_cast<const CTimer&>(block).m_nMode;
    const bool two = mode == 1 || mode == 2 || mode == 3 || mode == 5;
    return {0, 1, two ? 2 : 0, 0};
  }
  case 21:
    switch (static_cast<const CCounter&>(block).m_nMode) {
    case 8: return {1, 0, 0, 0};
    case 7: return {1, 2, 0, 0};
    default: return {1, 2, 3, 0};
    }
  case 23: return {1, 2, 3, 0};
  case 53: case 54: return {1, 2, 3, 0};
  case 58: return {1, 2, 3, 4};
  default: break;
  }
  constexpr int kFirstFunctionType = 14;
  // Types 11 and 12 have returned above, so this takes the remaining codes below 14, and 61, which
  // the type table gives to CKOutput.
  constexpr int kNetworkInput = 61;
  // Input and output blocks show their one input (an input block "Nop") on line 2.
  if (type < kFirstFunctionType || type == kNetworkInput) return {0, 0, 1, 0};
  return {0, 0, 0, 0};
}

}  // namespace

int LinkFieldPin(const CItemBase* block, int field) noexcept {
  constexpr int kLineCells = 16;
  if (block == nullptr || field < 0 || field > 3 * kLineCells || field % kLineCells != 0) return 0;
  return LinkLinePins(*block)[static_cast<std::size_t>(field / kLineCells)];
}

bool SetInputSourceName(CFBDProgram& program, const std::string& blockName, const std::string& pin,
                        const std::string& source) {
  // This runs before the block is looked up, so a pending pin can take the name even when the
  // function then returns false.
  for (CPinRecord& pending : program.m_NewBlockPins.m_aPins) {
    if (pending.m_bOutput != 0 || pending.m_strOwner != blockName || pending.m_strPinNo != pin) continue;
    pending.m_strSource = source;
    pending.m_nSourceId = -1;
    pending.m_bConnected = source.empty() ? 0 : 1;
    break;
  }
  const CItemBase* block = program.BlockNamed(blockName);
  if (block == nullptr || program.m_Pins.FindPin(blockName, pin, 0) < 0) return false;
  int n = 0;
  std::from_chars(pin.data(), pin.data() + pin.size(), n);
  program.DisconnectPin(block, n, 0);
  const int input = program.m_Pins.FindPin(blockName, pin, 0);
  if (input >= 0 && !source.empty()) {
    CPinRecord& target = program.m_Pins.m_aPins[static_cast<std::size_t>(input)];
    target.m_strSource = source;
    target.m_nSourceId = -1;
    target.m_bConnected = 1;
    WireInputSource(program, blockName, pin);
  }
  program.m_bPanelChanged = 1;
  return true;
}

void WireInputSource(CFBDProgram& program, const std::string& blockName, const std::string& pin) {
  CPinList& pins = program.m_Pins;
  const int i = pins.FindPin(blockName, pin, 0);
  if (i < 0) return;
  // Copied, as the output is below, because ConnectPins works on the program that owns this pin
  // list and a reference into it might not survive the call.
  const CPinRecord target = pins.m_aPins[static_cast<std::size_t>(i)];
  if (target.m_strSource.empty()) return;
  const CPinRecord* wired = pins.PinById(target.m_nSourceId);
  // A wire counts as present only when the id leads to an output pin of the named block; an id
  // that leads to another block's pin does not stop the search.
  if (wired != nullptr && wired->m_bOutput != 0 && wired->m_strOwner == target.m_strSource) return;
  for (const int j : pins.IndexesOfOwner(target.m_strSource)) {
    const CPinRecord output = pins.m_aPins[static_cast<std::size_t>(j)];
    if (output.m_bOutput == 0) continue;
    program.ConnectPins(output, target, 1);
    return;
  }
}

}  // namespace qm
