// Block names and numbers, and the operand blocks the panel keeps in step with
// the sources it edits.
#include "CFBDProgram.h"

#include "CAinput.h"
#include "CCounter.h"
#include "CDR.h"
#include "CSymbolTable.h"
#include "CTimer.h"
#include "Digits.h"
#include "FbdBlockTypes.h"
#include "FbdLinkFields.h"
#include "OperandCodes.h"

#include <array>
#include <cstdio>
#include <deque>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace qm {
namespace {

/// The LCD glyph of a letter or digit: its character code + 247.
constexpr int GlyphOf(char c) noexcept { return static_cast<unsigned char>(c) + 247; }

std::string Dec3(int number) {
  char text[16];
  std::snprintf(text, sizeof text, "%.3d", number);
  return text;
}

/// Analog and network analog outputs stay as they are; the other sinks
/// (outputs, markers, displays, PWM, shift, links, K outputs, logs, moves) stay
/// while something feeds them. One left unfed (the panel cleared its input, or
/// made it and wired nothing) goes, as the completeness check would refuse it.
bool KeepsUnusedSink(const CItemBase& block, const CPinList& pins) {
  if (block.m_nType == 38 || block.m_nType == 63) return true;
  if (!CFBDProgram::NeedsDrivenInput(block.m_nType)) return false;
  for (const int i : pins.IndexesOfOwner(block.m_strName)) {
    const CPinRecord& pin = pins.m_aPins[static_cast<std::size_t>(i)];
    if (pin.m_bOutput == 0 && !pin.m_strSource.empty()) return true;
  }
  return false;
}

}  // namespace

std::string CFBDProgram::TypePrefix(int type) {
  const FbdBlockType* row = FbdBlockTypes::Find(type);
  return row != nullptr && type != 36 ? std::string(row->prefix) : std::string("B");
}

std::string CFBDProgram::NextFreeBlockName(std::string prefix) const {
  std::unordered_set<std::string> taken;
  for (const auto& block : m_Blocks.m_aItems) taken.insert(block->m_strName);
  const bool split = prefix == "1";
  // Split points come in odd/even pairs: "1099" would pair with "1100", which is
  // never made, so the numbers above 98 go on at "201".
  const int last = m_Blocks.GetCount() + (split ? 2 : 1);
  for (int n = 1; n <= last; ++n) {
    if (split && n == 99) continue;
    std::string candidate = split && n > 99 ? std::to_string(n + 101) : prefix + Dec3(n);
    if (!taken.contains(candidate)) return candidate;
  }
  return prefix + Dec3(last + 1);
}

std::string CFBDProgram::BlockNameFor(int kind, int number) {
  const std::string prefix = TypePrefix(OutputKindToType(kind));
  // Function blocks are numbered in decimal, as NextFreeBlockName makes them.
  return prefix + (prefix.starts_with('B') ? Dec3(number) : FormatHex2(number));
}

std::string CFBDProgram::InputOperandName(int kind, int number) {
  static constexpr std::array<int, 8> kTypes{2, 6, 5, 7, 8, 9, 14, 15};
  if (kind < 0 || kind >= static_cast<int>(kTypes.size())) return {};
  return TypePrefix(kTypes[static_cast<std::size_t>(kind)]) + FormatHex2(number);
}

int CFBDProgram::BlockTypeFromName(std::string name) const {
  for (const auto& block : m_Blocks.m_aItems) {
    if (block->m_strName == name) return block->m_nType;
  }
  if (name.empty()) return 0;
  switch (name[0]) {
  case 'A': return 3;
  case 'H': return name.size() > 1 && name[1] == 'i' ? 14 : 4;
  case 'I': return 2;
  case 'L': return 15;
  case 'M': return 8;
  case 'N': return 9;
  case 'Q': return 5;
  case 'V': return 33;
  case 'X': return 6;
  case 'Y': return 7;
  case 'Z': return 32;
  default: return 0;
  }
}

int CFBDProgram::IsBlockNumberUsed(int type, int number) const {
  if (type == 3 || type == 33 || type == 37 || type == 38) return 1;
  for (const auto& block : m_Blocks.m_aItems) {
    if (type == 20 && block->m_nType == 20) {
      const auto& timer = static_cast<const CTimer&>(*block);
      if (timer.m_nTimerNo == number || (timer.m_nMode == 6 && timer.m_nTimerNo2 == number)) return 1;
    } else if (type == 21 && block->m_nType == 21) {
      if (static_cast<const CCounter&>(*block).m_nCounterNo == number) return 1;
    }
  }
  return 0;
}

int CFBDProgram::OperandKindFromLetters(char first, char second) noexcept {
  // The ladder's network tables carry the same letters: one table reads both.
  return qm::OperandKindFromLetters(first, second);
}

int CFBDProgram::IsSourceLetter(int glyph) noexcept { return TypeFromSourceLetter(glyph) >= 0 ? 1 : 0; }

int CFBDProgram::TypeFromSourceLetter(int glyph) noexcept {
  static constexpr std::array<std::pair<char, int>, 6> kKinds{
      {{'T', 37}, {'Q', 38}, {'A', 3}, {'V', 33}, {'B', 55}, {'b', 56}}};
  for (const auto& [letter, type] : kKinds) {
    if (GlyphOf(letter) == glyph) return type;
  }
  return -1;
}

CItemBase& CFBDProgram::AppendWithNewPins(std::unique_ptr<CItemBase> block, const CItemBase* feeds) {
  block->m_ptPos = FreePlaceFor(*block, feeds);  // not on top of another block's picture, label or wires
  // The pins of a block the panel is building stay its own.
  CPinList pending = std::move(m_NewBlockPins);
  m_NewBlockPins.Clear();
  BuildNewBlockPins(block.get());
  for (const CPinRecord& pin : m_NewBlockPins.m_aPins) m_Pins.Append(pin);
  m_NewBlockPins = std::move(pending);
  CItemBase& added = m_Blocks.Add(std::move(block));
  UpdatePinPositions(&added);
  return added;
}

void CFBDProgram::CreateMissingSourceBlocks() {
  bool changed = false;
  std::unordered_map<std::string, const CItemBase*> byName;
  for (const auto& block : m_Blocks.m_aItems) byName.try_emplace(block->m_strName, block.get());

  // Fixed sources and missing source blocks; the walk reaches the pins it appends.
  std::vector<std::pair<std::string, std::string>> fixedInputs;  // (block, pin) given a fixed source
  for (int i = 0; i < m_Pins.m_nCount; ++i) {
    CPinRecord& pin = m_Pins.m_aPins[static_cast<std::size_t>(i)];
    if (pin.m_bOutput == 0 && pin.m_strSource.empty()) {
      const auto owner = byName.find(pin.m_strOwner);
      const CItemBase* block = owner != byName.end() ? owner->second : nullptr;
      std::string fixed;
      if (block != nullptr && block->m_nType == 21 && pin.m_strPinNo == "1") {
        const int mode = static_cast<const CCounter&>(*block).m_nMode;
        // The first 1 kHz input taken, the counter counts on the second.
        if (mode == 6 || mode == 7) {
          const bool firstTaken = m_pSymbolTable && m_pSymbolTable->IsUsed(CSymbolTable::kFastInputs, 1);
          fixed = firstTaken ? "HS-I02" : "HS-I01";
        }
      } else if (block != nullptr && block->m_nType == 23 &&
                 (pin.m_strPinNo == "2" || pin.m_strPinNo == "3")) {
        fixed = "Ai01";
      }
      if (!fixed.empty()) {
        pin.m_strSource = fixed;
        pin.m_bConnected = 1;
        fixedInputs.emplace_back(pin.m_strOwner, pin.m_strPinNo);
        changed = true;
      }
    }
    const std::string source = pin.m_strSource;
    if (source.empty() || byName.contains(source)) continue;
    std::unique_ptr<CItemBase> made = CreateBlock(BlockTypeFromName(source));
    if (!made) continue;
    made->m_strName = source;
    if (made->m_nType == 3) {
      // Only the eight analog channels have a value; any other number reads none.
      const int channel = static_cast<int>(HexStringValue(source.size() >= 2 ? source.substr(source.size() - 2) : source));
      if (channel >= 1 && channel <= kAnalogChannels) {
        static_cast<CAinput&>(*made).m_fValue = m_afSimAnalog[static_cast<std::size_t>(channel - 1)];
      }
    }
    const auto fed = byName.find(pin.m_strOwner);
    byName.emplace(source, &AppendWithNewPins(std::move(made), fed != byName.end() ? fed->second : nullptr));
    changed = true;
  }

  // Blocks that feed nothing. A block's users are the pins that name it; each
  // removal takes its users away from its own sources, which are looked at again.
  std::unordered_map<std::string, int> users;
  for (const CPinRecord& pin : m_Pins.m_aPins) {
    if (!pin.m_strSource.empty()) ++users[pin.m_strSource];
  }
  std::unordered_set<std::string> removed;
  std::deque<std::string> queue;
  std::unordered_set<std::string> freed;  // split points whose last user went
  for (const auto& block : m_Blocks.m_aItems) queue.push_back(block->m_strName);
  const auto removeBlock = [&](const std::string& name) {
    removed.insert(name);
    for (const int p : m_Pins.IndexesOfOwner(name)) {
      const std::string& source = m_Pins.m_aPins[static_cast<std::size_t>(p)].m_strSource;
      if (source.empty() || --users[source] > 0) continue;
      if (IsSplitPointName(source)) freed.insert(source);
      queue.push_back(source);
    }
  };
  while (!queue.empty()) {
    const std::string name = std::move(queue.front());
    queue.pop_front();
    const auto it = byName.find(name);
    if (it == byName.end() || removed.contains(name) || users[name] > 0) continue;
    if (IsSplitPointName(name)) {
      // Split points stay, unless the blocks removed here were all they fed:
      // then the pair goes, when its other half feeds nothing either.
      const std::string partner = SplitPartnerName(name);
      if (!freed.contains(name) || users[partner] > 0) continue;
      removeBlock(name);
      if (byName.contains(partner) && !removed.contains(partner)) removeBlock(partner);
      continue;
    }
    if (KeepsUnusedSink(*it->second, m_Pins)) continue;
    removeBlock(name);
  }
  if (!removed.empty()) {
    for (int w = m_Wires.m_nCount - 1; w >= 0; --w) {
      const CWire& wire = m_Wires.m_aWires[static_cast<std::size_t>(w)];
      if (removed.contains(wire.m_strSource) || removed.contains(wire.m_strTarget)) {
        DropWire(w, !removed.contains(wire.m_strTarget));
      }
    }
    for (int p = m_Pins.m_nCount - 1; p >= 0; --p) {
      if (removed.contains(m_Pins.m_aPins[static_cast<std::size_t>(p)].m_strOwner)) m_Pins.EraseAt(p);
    }
    // The panel's selection never outlives its block.
    if (m_pPanelBlock != nullptr && removed.contains(m_pPanelBlock->m_strName)) m_pPanelBlock = nullptr;
    std::erase_if(m_Blocks.m_aItems, [&removed](const auto& block) { return removed.contains(block->m_strName); });
    changed = true;
  }
  // A fixed source is a connection like any other: the diagram draws its wire.
  for (const auto& [owner, pinNo] : fixedInputs) {
    if (!removed.contains(owner)) WireInputSource(*this, owner, pinNo);
  }
  RebuildNumberPools();
  if (changed) NotifyModified();
}

void CFBDProgram::SetInputSource(CItemBase* block, int n, int kind, int number, Size /*viewArea*/) {
  if (block == nullptr) return;
  DisconnectPin(block, n, 0);
  if (kind == 3 || kind == 33 || kind == 37 || kind == 38) EnsureSourceBlock(kind, number, block);
  const int input = m_Pins.FindPin(block->m_strName, std::to_string(n), 0);
  if (input < 0) return;
  if (kind == 55 || kind == 56) {
    const int output = BlockReferenceOutput(kind, number);
    if (output < 0) return;
    AddWire(output, input);
    NotifyModified();
    return;
  }
  std::string sourcePin = "1";
  const CItemBase* match = nullptr;
  for (const auto& item : m_Blocks.m_aItems) {
    const CItemBase& b = *item;
    if (kind == 3 || kind == 33 || kind == 37 || kind == 38) {
      if (b.m_nType != kind || b.m_strName.empty() || DecimalDigitValue(b.m_strName.back()) != number) continue;
      sourcePin = "0";
    } else if (kind == 20 && b.m_nType == 20) {
      const auto& timer = static_cast<const CTimer&>(b);
      if (timer.m_nTimerNo != number && !(timer.m_nMode == 6 && timer.m_nTimerNo2 == number)) continue;
      if (timer.m_nTimerNo != number) sourcePin = "2";
    } else if (kind == 21 && b.m_nType == 21) {
      if (static_cast<const CCounter&>(b).m_nCounterNo != number) continue;
    } else if (kind == 39 && b.m_nType == 39) {
      if (static_cast<const CDR&>(b).m_nRegister != number) continue;
    } else {
      continue;
    }
    match = &b;
    break;
  }
  if (match == nullptr) return;
  const int output = m_Pins.FindPin(match->m_strName, sourcePin, 1);
  if (output < 0) return;
  // A wire like one drawn in the editor: the diagram shows it and the input
  // takes its source (and the connected flag the simulator reads) with it.
  AddWire(output, input);
  NotifyModified();
}

int CFBDProgram::BlockReferenceOutput(int kind, int number) const {
  const std::string name = "B" + Dec3(number);
  if (kind == 56) return m_Pins.FindPin(name, "2", 1);
  if (kind != 55) return -1;
  const int value = m_Pins.FindPin(name, "1", 1);
  return value >= 0 ? value : m_Pins.FindPin(name, "0", 1);
}


void CFBDProgram::EnsureSourceBlock(int type, int n, const CItemBase* feeds) {
  const char* prefix = type == 3 ? "Ai0" : type == 33 ? "V0" : type == 37 ? "AT0" : "AQ0";
  const std::string name = prefix + std::to_string(n);
  if (BlockNamed(name) != nullptr) return;
  std::unique_ptr<CItemBase> block = CreateBlock(type);
  if (!block) return;
  if (m_pSymbolTable) {
    const int family = PoolFamilyOfType(type);
    m_pSymbolTable->Take(family, n);
    m_pSymbolTable->SetName(family, n, name);
  }
  block->m_strName = name;
  // Clear of the other blocks and wires: a corner of the view would stand on them.
  AppendWithNewPins(std::move(block), feeds);
  NotifyModified();
}

}  // namespace qm
