// Keeping pins and wires in step when connections are taken away, blocks are
// renamed or their inputs change.
#include "CFBDProgram.h"

#include "CCounter.h"

#include <array>
#include <charconv>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qm {
namespace {

// Emptying the source name matters as much as the flag: PurgeBrokenLinks wires an input again when
// its record still names a source whose output pin exists.
void ClearSource(CPinRecord& pin) {
  pin.m_bConnected = 0;
  pin.m_strSource.clear();
}

}  // namespace

// Callers pass clearTarget as false when they have already cleared the target pin. The index must
// be valid; it is not checked here.
void CFBDProgram::DropWire(int index, bool clearTarget) {
  const CWire& wire = m_Wires.m_aWires[static_cast<std::size_t>(index)];
  if (clearTarget) {
    const int target = m_Pins.FirstIndexOfId(wire.m_nTargetPinId);
    if (target >= 0) ClearSource(m_Pins.m_aPins[static_cast<std::size_t>(target)]);
  }
  const int source = m_Pins.FirstIndexOfId(wire.m_nSourcePinId);
  if (source >= 0) --m_Pins.m_aPins[static_cast<std::size_t>(source)].m_nLinkCount;
  // The erase comes last because "wire" refers into the list, and the wires behind it move down by
  // one index.
  m_Wires.EraseAt(index);
}

// Takes away only the first wire found at the pin, so an output feeding several inputs loses one
// per call. The purge runs even when the block is null or the pin has no wire.
void CFBDProgram::DisconnectPin(const CItemBase* block, int n, int output) {
  const int index =
      block != nullptr ? m_Pins.FindPin(block->m_strName, std::to_string(n), output) : -1;
  const int w = index >= 0 ? m_Wires.FirstAtPin(m_Pins.m_aPins[static_cast<std::size_t>(index)].m_nId)
                           : -1;
  if (w >= 0) DropPinWire(m_Pins.m_aPins[static_cast<std::size_t>(index)], w);
  PurgeBrokenLinks();
}

void CFBDProgram::DropPinWire(CPinRecord& pin, int w) {
  const CWire& wire = m_Wires.m_aWires[static_cast<std::size_t>(w)];
  const bool atTarget = wire.m_nTargetPinId == pin.m_nId;
  // The far block's name is copied now, since DropWire erases the wire it is read from before
  // RemoveSplitBlock needs it.
  std::string far = atTarget ? wire.m_strSource : wire.m_strTarget;
  if (atTarget) ClearSource(pin);
  // Both end pins are copied while they still exist, because the split block removal below can
  // erase them. When the pin is the target, its copy already has an empty source.
  if (m_bRelinkPending == 1) {
    if (const CPinRecord* t = m_Pins.PinById(wire.m_nTargetPinId)) m_pinRelinkTarget = *t;
    if (const CPinRecord* s = m_Pins.PinById(wire.m_nSourcePinId)) m_pinRelinkSource = *s;
  }
  DropWire(w, !atTarget);
  // This can remove pins from the list, so the "pin" reference must not be used after it.
  RemoveSplitBlock(std::move(far));
}

// Removes a split point together with its partner and the first wire found at the partner. Names
// that are not split points are left alone, so callers can pass whatever block was at the far end.
void CFBDProgram::RemoveSplitBlock(std::string name) {
  if (!IsSplitPointName(name)) return;
  auto& items = m_Blocks.m_aItems;
  const auto eraseFirstBlock = [&items](const std::string& blockName) {
    for (auto it = items.begin(); it != items.end(); ++it) {
      if ((*it)->m_strName == blockName) {
        items.erase(it);
        return true;
      }
    }
    return false;
  };
  if (eraseFirstBlock(name)) m_Pins.EraseOwner(name);
  long long value = 0;
  const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), value);
  // Only a name that is a decimal number from start to end has a partner that can be worked out.
  if (ec != std::errc() || end != name.data() + name.size()) return;
  // Split points pair as an odd number and the next even one: 7 belongs with 8, and 8 with 7.
  const std::string partner = std::to_string(value % 2 != 0 ? value + 1 : value - 1);
  eraseFirstBlock(partner);
  for (int w = 0; w < m_Wires.m_nCount; ++w) {
    const CWire& wire = m_Wires.m_aWires[static_cast<std::size_t>(w)];
    if (wire.m_strSource != partner && wire.m_strTarget != partner) continue;
    // The pins at both ends are settled while the wire is still there to name them. The partner's
    // pins and the wire go afterwards, and the return ends the loop before the erased wire's
    // reference could be read again.
    for (CPinRecord& pin : m_Pins.m_aPins) {
      if (pin.m_nId == wire.m_nSourcePinId) {
        --pin.m_nLinkCount;
      } else if (pin.m_nId == wire.m_nTargetPinId) {
        ClearSource(pin);
      }
    }
    m_Pins.EraseOwner(partner);
    m_Wires.EraseAt(w);
    return;
  }
}

// Brings wires and input records into agreement in two passes, with the input's source record as
// the authority: first wires that contradict it go, then wires it asks for are made.
void CFBDProgram::PurgeBrokenLinks() {
  // Wires whose pins are gone or whose target now names another source.
  for (int w = 0; w < m_Wires.m_nCount;) {
    const CWire& wire = m_Wires.m_aWires[static_cast<std::size_t>(w)];
    const CPinRecord* source = m_Pins.PinById(wire.m_nSourcePinId);
    const CPinRecord* target = m_Pins.PinById(wire.m_nTargetPinId);
    // The index advances only past a wire that is kept; after an erase the next wire has moved
    // into the same place.
    if (source != nullptr && target != nullptr && target->m_strSource == wire.m_strSource) {
      ++w;
      continue;
    }
    // The input keeps its source record: the second pass wires it again to
    // the output its record names, when there is one.
    for (CPinRecord& pin : m_Pins.m_aPins) {
      if (pin.m_nId == wire.m_nSourcePinId) --pin.m_nLinkCount;
    }
    m_Wires.EraseAt(w);
  }
  // Inputs whose source record asks for a wire that is missing.
  std::unordered_multimap<int, std::string> wired;
  // A multimap, because several wires may end at one pin id; hasWire looks among them for the one
  // with the recorded source.
  for (const CWire& wire : m_Wires.m_aWires) wired.emplace(wire.m_nTargetPinId, wire.m_strSource);
  const auto hasWire = [&wired](const CPinRecord& pin) {
    const auto [from, to] = wired.equal_range(pin.m_nId);
    for (auto it = from; it != to; ++it) {
      if (it->second == pin.m_strSource) return true;
    }
    return false;
  };
  for (int i = 0; i < m_Pins.m_nCount; ++i) {
    const CPinRecord& input = m_Pins.m_aPins[static_cast<std::size_t>(i)];
    if (input.m_bOutput != 0 || input.m_strSource.empty() || hasWire(input)) continue;
    for (const int o : m_Pins.IndexesOfOwner(input.m_strSource)) {
      const CPinRecord& output = m_Pins.m_aPins[static_cast<std::size_t>(o)];
      // The source block's name is not enough, as it may have several outputs; the pin id in the
      // input's record picks the right one.
      if (output.m_bOutput == 0 || output.m_nId != input.m_nSourceId) continue;
      // Noted at once, so a later record with the same id and source counts as wired and gets no
      // second wire.
      wired.emplace(input.m_nId, input.m_strSource);
      ConnectPins(output, input, 1);
      break;
    }
  }
}

// Carries a new block name into pins, wires and split-point labels; the block's own m_strName is
// not changed here. The names are taken by value, so rewriting the records cannot alter the
// strings being compared.
void CFBDProgram::RenameBlockPins(std::string oldName, std::string newName) {
  // Wire indexes grouped by pin id spare a scan of all wires for each pin. They stay valid because
  // no wire is added or erased below.
  std::unordered_map<int, std::vector<int>> wiresAtPin;
  for (int w = 0; w < m_Wires.m_nCount; ++w) {
    const CWire& wire = m_Wires.m_aWires[static_cast<std::size_t>(w)];
    wiresAtPin[wire.m_nSourcePinId].push_back(w);
    if (wire.m_nTargetPinId != wire.m_nSourcePinId) wiresAtPin[wire.m_nTargetPinId].push_back(w);
  }
  for (CPinRecord& pin : m_Pins.m_aPins) {
    if (pin.m_strOwner == oldName) {
      if (const auto it = wiresAtPin.find(pin.m_nId); it != wiresAtPin.end()) {
        for (const int w : it->second) {
          // A wire stores a block name at each end, and only the end at this pin takes the new
          // one.
          CWire& wire = m_Wires.m_aWires[static_cast<std::size_t>(w)];
          (wire.m_nSourcePinId == pin.m_nId ? wire.m_strSource : wire.m_strTarget) = newName;
        }
      }
      pin.m_strOwner = newName;
    } else if (pin.m_strSource == oldName) {
      pin.m_strSource = newName;
    }
  }
  // Owner names were changed in place, so the pin list's lookup has to be rebuilt before anyone
  // searches by owner.
  m_Pins.Reindex();
  // Split-point labels name their far block, "/" and a pin: they follow the
  // rename whatever the name's length, so the simulator reads the new source.
  for (const auto& block : m_Blocks.m_aItems) {
    if (block->m_nType != 36) continue;
    const std::string& label = block->m_strLabel2;
    const std::size_t slash = label.find('/');
    // With "B001" renamed to "B005", the label "B001/2" becomes "B005/2". Without a slash the
    // whole label is compared and replaced.
    if (label.substr(0, slash) != oldName) continue;
    block->SetLabel2(newName + (slash == std::string::npos ? std::string() : label.substr(slash)));
  }
}

int CFBDProgram::HasInputSource(std::string name, int n) const {
  const std::string number = std::to_string(n);
  for (const int i : m_Pins.IndexesOfOwner(name)) {
    const CPinRecord& pin = m_Pins.m_aPins[static_cast<std::size_t>(i)];
    // Goes by the recorded source name, not by the connected flag or the presence of a wire.
    if (pin.m_strPinNo == number && pin.m_bOutput == 0 && !pin.m_strSource.empty()) return 1;
  }
  return 0;
}

// Adds or removes one pin, then spaces the block's pins again by type. Wires are not touched here.
void CFBDProgram::AddBlockPin(const CItemBase* block, int n, int add, int output) {
  if (block == nullptr) return;
  const std::string& name = block->m_strName;
  if (add != 0) {
    CPinRecord pin;
    pin.m_strOwner = name;
    pin.m_strPinNo = std::to_string(n);
    pin.m_bOutput = output;
    // One above the highest id in use, so that wires, which find their pins by id, cannot mistake
    // this one for another.
    pin.m_nId = m_Pins.GetMaxPinId() + 1;
    m_Pins.Append(std::move(pin));
  } else {
    m_Pins.EraseAt(m_Pins.FindPin(name, std::to_string(n), output));
  }
  const int bx = block->m_ptPos.x;
  const int by = block->m_ptPos.y;
  const auto place = [&](int number, int out, Point at) {
    const int i = m_Pins.FindPin(name, std::to_string(number), out);
    if (i >= 0) m_Pins.m_aPins[static_cast<std::size_t>(i)].m_ptPos = at;
  };
  if (block->m_nType == 11) {
    // Only the new pin is placed, for example pin 3 at 36 below the block's top; the others stay
    // where they are.
    if (add != 0) m_Pins.m_aPins.back().m_ptPos = {bx, by + 12 * n};
    return;
  }
  if (block->m_nType == 54) {
    // After adding, pins 0 to 10 stand 11 apart and end at 110; after removing, pins 0 to 9 stand
    // 12 apart and end at 108.
    const int last = add != 0 ? 10 : 9;
    const int step = add != 0 ? 11 : 12;
    for (int i = 0; i <= last; ++i) place(i, 0, {bx, by + step * i});
    return;
  }
  if (block->m_nType == 20 && output == 1) {
    // Mode 6 has three outputs at 15, 30 and 45; other modes have two, at 20 and 40.
    const int d = RuleMode(block) == 6 ? 4 : 3;
    for (int k = 0; k <= d - 2; ++k) place(k, 1, {bx + 60, by + (60 / d) * (k + 1)});
    return;
  }
  // q is the number of inputs that share the block's height of 60. It divides that height below,
  // so it must be above zero there.
  int q = block->m_nPinCount - 1;
  if (block->m_nType == 23) q = block->m_nPinCount;
  if (block->m_nType == 20 && RuleMode(block) == 6) q = block->m_nPinCount - 2;
  // A block left without inputs to space keeps its pins where they are.
  if (q <= 0) return;
  static constexpr std::array<double, 5> kMode7{3.75, 15.0, 27.5, 40.0, 52.5};
  const int counterMode = block->m_nType == 21 ? RuleMode(block) : -1;
  int count = 0;
  // Numbers with no pin are skipped without raising count, so gaps close: with q = 3 and number 2
  // missing, pins 1, 3 and 4 land at 20, 40 and 60.
  for (int s = 1; s <= q + 1; ++s) {
    const int i = m_Pins.FindPin(name, std::to_string(s), 0);
    if (i < 0) continue;
    CPinRecord& pin = m_Pins.m_aPins[static_cast<std::size_t>(i)];
    ++count;
    pin.m_ptPos.x = bx;
    if (counterMode == 7) {
      // Mode 7 uses fixed places chosen by pin number; an input numbered above 5 keeps its height.
      // The sum is cut to a whole number, so 100 + 3.75 gives 103.
      if (s <= 5) pin.m_ptPos.y = static_cast<int>(by + kMode7[static_cast<std::size_t>(s - 1)]);
    } else if (counterMode == 9) {
      pin.m_ptPos.y = by + 15 * count;
    } else {
      // The division drops the remainder: seven inputs stand 8 apart and end at 56, not 60.
      pin.m_ptPos.y = by + (60 / q) * count;
    }
  }
}

// Gives indexes into the pin list, not pin ids, for the first wire at the pin. Nothing is written
// when no wire is found, so the caller must set both results beforehand.
void CFBDProgram::FindPinWireEnds(const CItemBase* block, int n, int output, int* sourceIndex,
                                  int* targetIndex) const {
  if (block == nullptr) return;
  const std::string number = std::to_string(n);
  for (const int i : m_Pins.IndexesOfOwner(block->m_strName)) {
    const CPinRecord& pin = m_Pins.m_aPins[static_cast<std::size_t>(i)];
    if (pin.m_strPinNo != number || (pin.m_bOutput != 0) != (output != 0)) continue;
    const int w = m_Wires.FirstAtPin(pin.m_nId);
    if (w < 0) continue;
    const CWire& wire = m_Wires.m_aWires[static_cast<std::size_t>(w)];
    if (wire.m_nTargetPinId == pin.m_nId) {
      *targetIndex = i;
      *sourceIndex = m_Pins.IndexOfId(wire.m_nSourcePinId);
    } else {
      *sourceIndex = i;
      *targetIndex = m_Pins.IndexOfId(wire.m_nTargetPinId);
    }
    return;
  }
}

// Takes the pin's wires off and connects the same pairs again.
void CFBDProgram::RewireBlockPin(const CItemBase* block, int n, int output) {
  if (block == nullptr) return;
  const std::string number = std::to_string(n);
  int k = 0;
  for (const int i : m_Pins.IndexesOfOwner(block->m_strName)) {
    const CPinRecord& pin = m_Pins.m_aPins[static_cast<std::size_t>(i)];
    // The count is read before any wire is dropped, because each drop lowers it at the source pin.
    if (pin.m_strPinNo == number && (pin.m_bOutput != 0) == (output != 0)) k = pin.m_nLinkCount;
  }
  // Ids are kept rather than indexes or pointers, since dropping a wire can erase split-point pins
  // and shift the list. For the same reason the pin is looked up afresh in each round.
  std::vector<std::pair<int, int>> pairs;  // (source id, target id)
  for (int r = 0; r < k; ++r) {
    const int index = m_Pins.FindPin(block->m_strName, number, output);
    const int w = index >= 0 ? m_Wires.FirstAtPin(m_Pins.m_aPins[static_cast<std::size_t>(index)].m_nId)
                             : -1;
    if (w < 0) continue;
    const CWire& wire = m_Wires.m_aWires[static_cast<std::size_t>(w)];
    pairs.emplace_back(wire.m_nSourcePinId, wire.m_nTargetPinId);
    DropPinWire(m_Pins.m_aPins[static_cast<std::size_t>(index)], w);
  }
  for (const auto& [sourceId, targetId] : pairs) {
    const CPinRecord* source = m_Pins.PinById(sourceId);
    const CPinRecord* target = m_Pins.PinById(targetId);
    // An end that vanished along with a split point is passed over.
    if (source != nullptr && target != nullptr) ConnectPins(*source, *target, 1);
  }
  PurgeBrokenLinks();
}

// Wires hold pin ids and block names, not pin numbers, so they survive this change. Whether m is
// already taken is not checked; when shifting several inputs, choose an order that keeps their
// numbers distinct.
void CFBDProgram::RenumberPin(const CItemBase* block, int n, int m) {
  if (block == nullptr) return;
  const int i = m_Pins.FindPin(block->m_strName, std::to_string(n), 0);
  if (i >= 0) m_Pins.m_aPins[static_cast<std::size_t>(i)].m_strPinNo = std::to_string(m);
}

void CFBDProgram::DisconnectFirstInput(std::string name) {
  const int i = m_Pins.FindPin(name, "1", 0);
  if (i < 0) return;
  CPinRecord& pin = m_Pins.m_aPins[static_cast<std::size_t>(i)];
  // Cleared even if no wire is found; DropWire is therefore told not to clear the target again.
  ClearSource(pin);
  for (int w = 0; w < m_Wires.m_nCount; ++w) {
    if (m_Wires.m_aWires[static_cast<std::size_t>(w)].m_nTargetPinId != pin.m_nId) continue;
    // Copied before DropWire erases the wire that holds it.
    std::string far = m_Wires.m_aWires[static_cast<std::size_t>(w)].m_strSource;
    DropWire(w, false);
    RemoveSplitBlock(std::move(far));
    return;
  }
}

// Acts only during simulation, on counters in mode 0 or 2: with a preset of 10, a current value of
// 14 becomes 10 and one of 8 stays.
void CFBDProgram::ClampCurrentToPreset(std::string name) {
  if (m_bSimulating == 0) return;
  for (const auto& block : m_Blocks.m_aItems) {
    auto* counter = dynamic_cast<CCounter*>(block.get());
    if (counter == nullptr || block->m_nType != 21 || block->m_strName != name) continue;
    if ((counter->m_nMode == 0 || counter->m_nMode == 2) && counter->m_nCurValue >= counter->m_nPreset) {
      counter->m_nCurValue = counter->m_nPreset;
    }
  }
}

}  // namespace qm
