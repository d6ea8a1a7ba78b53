// The rules that decide whether two pins may be connected.
#include "CFBDProgram.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <unordered_map>
#include <unordered_set>

namespace qm {
namespace {

using PinSet = std::uint32_t;  ///< bit k: the pin numbered k
using ModeSet = std::uint32_t; ///< bit m: mode m
// InModes compares with this exact value, so a row marked with it also matches modes that have no
// bit, such as -1 or 40.
constexpr ModeSet kAnyMode = ~ModeSet{0};
// Means every pin number, even one beyond the 32 bits. Once a pin is masked out the value differs,
// and InSet then refuses numbers outside 0 to 31.
constexpr PinSet kAllPins = ~PinSet{0};

// Numbers must lie in 0 to 31, since the shift is undefined beyond that. Pins({2, 3}) is 4 + 8 =
// 12.
constexpr PinSet Pins(std::initializer_list<int> numbers) {
  PinSet set = 0;
  for (const int n : numbers) set |= PinSet{1} << n;
  return set;
}
// Both ends are included: Range(2, 4) sets bits 2, 3 and 4, which is 28. A start above the end
// gives the empty set.
constexpr PinSet Range(int from, int to) {
  PinSet set = 0;
  for (int n = from; n <= to; ++n) set |= PinSet{1} << n;
  return set;
}
constexpr ModeSet Modes(std::initializer_list<int> modes) { return Pins(modes); }

bool InSet(PinSet set, int number) {
  if (number < 0 || number > 31) return set == kAllPins;
  return (set & (PinSet{1} << number)) != 0;
}
bool InModes(ModeSet modes, int mode) {
  return modes == kAnyMode || (mode >= 0 && mode < 32 && (modes & (ModeSet{1} << mode)) != 0);
}

/// A row of a table by type and mode; the first matching row of a type holds.
struct PinRule {
  int type;
  ModeSet modes;
  PinSet pins;
  // Output numbers are kept apart from input numbers, because output 1 and input 1 of a block are
  // different pins.
  PinSet outputs = 0;
};

// Row order matters: rows for certain modes must stand before the kAnyMode row of the same type,
// or they are never reached. A type 20 block in mode 8 finds its own row, while mode 1 falls
// through to the last one. Null means the table has nothing for the type and mode.
const PinRule* FirstRule(std::span<const PinRule> table, int type, int mode) {
  for (const PinRule& row : table) {
    if (row.type == type && InModes(row.modes, mode)) return &row;
  }
  return nullptr;
}

// clang-format off
/// Value inputs and value outputs by type and mode: the one table the
/// connection rules, the Write's value groups and the Read's wiring agree on
/// (a stopwatch timer takes its preset at input 4, an A/B phase counter at 3).
constexpr std::array kValuePins = std::to_array<PinRule>({
  {20, Modes({6}),       Pins({2, 3}),    Pins({1, 2})},
  {20, Modes({8}),       Pins({4}),       Pins({1})},
  {20, Modes({0, 4, 7}), Pins({2}),       Pins({1})},
  {20, kAnyMode,         Pins({3}),       Pins({1})},
  {21, Modes({7}),       Pins({3, 4, 5}), Pins({1})},
  {21, Modes({9}),       Pins({3}),       Pins({1})},
  {21, kAnyMode,         Pins({4}),       Pins({1})},
  {23, Modes({0, 1, 2}), Pins({2, 3, 4}), 0},
  {23, kAnyMode,         Pins({2, 3}),    0},
  {38, kAnyMode,         Pins({1}),       Pins({0})},
  {63, kAnyMode,         Pins({1}),       Pins({0})},
  {39, kAnyMode,         Pins({2}),       Pins({1})},
  {50, kAnyMode,         Pins({2, 3, 4}), Pins({1})},
  {51, kAnyMode,         Pins({2, 3, 4}), Pins({1})},
  {52, kAnyMode,         Range(2, 7),     Pins({1})},
  {53, kAnyMode,         Range(4, 7),     Pins({1})},
  {54, kAnyMode,         Range(4, 10),    Pins({1})},
  {59, kAnyMode,         Pins({2, 3}),    Pins({1})},
  {66, kAnyMode,         Range(2, 6),     Pins({1})},
});

/// The comparator's value pins while free: its mode 5 takes no value.
constexpr std::array kComparatorFreeValuePins = std::to_array<PinRule>({
  {23, Modes({3, 4, 6, 7}), Pins({2, 3})}, {23, Modes({5}), 0}, {23, kAnyMode, Pins({2, 3, 4})},
});

/// The pins of the fed block that an analog source may feed (a source wired
/// first, then the mirror with the source second); a type without a row is refused.
constexpr std::array kAnalogFeedsForward = std::to_array<PinRule>({
  {23, Modes({5}), kAllPins & ~Range(1, 4)}, {23, kAnyMode, kAllPins & ~Pins({1})},
  {21, Modes({7}), kAllPins & ~Pins({1, 2})}, {21, Modes({9}), Pins({3})}, {21, kAnyMode, Pins({4})},
  {20, Modes({0, 4}), Pins({2})}, {20, Modes({7}), 0}, {20, Modes({1, 2, 3, 5}), Pins({3})},
  {20, Modes({6}), kAllPins & ~Pins({1})}, {20, Modes({8}), kAllPins & ~Range(1, 3)},
  {20, kAnyMode, kAllPins},
  {59, kAnyMode, Pins({2, 3})}, {50, kAnyMode, Pins({2, 3, 4})}, {51, kAnyMode, Pins({2, 3, 4})},
  {52, kAnyMode, Range(2, 7)}, {53, kAnyMode, Range(4, 7)}, {66, kAnyMode, Range(2, 6)},
  {39, kAnyMode, Pins({2})}, {54, kAnyMode, Range(4, 10)},
  {38, kAnyMode, kAllPins}, {63, kAnyMode, kAllPins},
});
// Used when the source is the second pin. It differs from the forward table for type 23 in mode 5
// and type 20 in mode 7, where it lets through inputs that PinMissingInMode refuses later in
// CheckConnection. Change the two tables together.
constexpr std::array kAnalogFeedsMirror = std::to_array<PinRule>({
  {23, kAnyMode, kAllPins & ~Pins({1})},
  {21, Modes({7}), kAllPins & ~Pins({1, 2})}, {21, Modes({9}), Pins({3})}, {21, kAnyMode, Pins({4})},
  {20, Modes({0, 4, 7}), Pins({2})}, {20, Modes({1, 2, 3, 5}), Pins({3})},
  {20, Modes({6}), kAllPins & ~Pins({1})}, {20, Modes({8}), kAllPins & ~Range(1, 3)},
  {20, kAnyMode, kAllPins},
  {59, kAnyMode, Pins({2, 3})}, {50, kAnyMode, Pins({2, 3, 4})}, {51, kAnyMode, Pins({2, 3, 4})},
  {52, kAnyMode, Range(2, 7)}, {53, kAnyMode, Range(4, 7)}, {66, kAnyMode, Range(2, 6)},
  {39, kAnyMode, Pins({2})}, {54, kAnyMode, Range(4, 10)},
  {38, kAnyMode, kAllPins}, {63, kAnyMode, kAllPins},
});
// clang-format on

bool IsValueKind(int type) {
  switch (type) {
  case 3: case 20: case 21: case 23: case 38: case 39: case 50: case 51: case 52: case 53:
  case 54: case 59: case 62: case 63: case 66:
    return true;
  default:
    return false;
  }
}

bool IsJudgedType(int type) {
  // Types 3 and 62 are value kinds without a row in kValuePins, so a check judged from their side
  // would find no rule and allow the wire. The types left are exactly those with rows there.
  return IsValueKind(type) && type != 3 && type != 62;
}

bool IsAnalogSource(const CPinRecord& pin, int type) {
  // Type 38 counts only through its output, because its input 1 takes a value itself. The other
  // types count whichever pin is given.
  return type == 3 || type == 33 || type == 37 || type == 62 || (type == 38 && pin.m_bOutput != 0);
}

/// Whether input `number` of the type in its mode takes a number rather than a signal.
bool IsValueInput(int type, int mode, int number) {
  // Only the number is compared, not the direction; callers deal with outputs first where that
  // matters.
  const PinRule* row = FirstRule(kValuePins, type, mode);
  return row != nullptr && InSet(row->pins, number);
}

/// Whether an analog source may feed this pin; no row for the type refuses.
bool AnalogMayFeed(std::span<const PinRule> table, int type, int mode, const CPinRecord& fed) {
  const PinRule* row = FirstRule(table, type, mode);
  return row != nullptr && InSet(row->pins, fed.PinNumber());
}

/// Pins that a block's mode does not have.
bool PinMissingInMode(const CPinRecord& pin, int type, int mode) {
  const int n = pin.PinNumber();
  const bool input = pin.m_bOutput == 0;
  // A timer in mode 7 lacks input 2 and output 1, so neither end of a value wire can land there.
  // For the comparator in mode 5 the direction is not looked at.
  if (type == 20 && mode == 7) return (input && n == 2) || (!input && n == 1);
  if (type == 21 && mode == 8) return (input && n >= 2 && n <= 4) || (!input && n == 1);
  if (type == 23 && mode == 5) return n >= 2 && n <= 4;
  return false;
}

/// Inputs 1..m that the loop walk follows through a block.
int FollowedInputs(int type, int mode) {
  // The limit mostly stops short of the value inputs: a timer in mode 0 takes its value at input
  // 2, so only input 1 is followed, while in mode 1 the value sits at input 3 and two inputs are
  // followed. A type that is not listed ends the walk at that block.
  switch (type) {
  case 16: case 22: case 23: case 31: case 39: case 50: case 51: case 52: case 57: case 59:
  case 66:
    return 1;
  case 17: case 30: return 2;
  case 20: return (mode == 0 || mode == 4 || mode == 6 || mode == 7) ? 1 : 2;
  case 21: return mode == 7 ? 2 : 3;
  case 24: case 25: case 26: case 27: case 28: case 29: case 53: case 54: return 3;
  case 58: return 4;
  default: return 0;
  }
}

bool Walkable(int type) { return (type >= 16 && type <= 59) || type == 66; }

/// The block name a split point's second label gives ("B003/2" names B003).
std::string LabelBlock(const std::string& label) { return label.substr(0, label.find('/')); }

}  // namespace

int CFBDProgram::IsValuePin(const CPinRecord& p, int type, int mode) noexcept {
  if (type == 3) return p.m_nLinkCount == 0 ? 1 : 0;
  const int n = p.PinNumber();
  if (p.m_bOutput != 0 && (type == 37 || type == 38 || type == 62 || type == 63)) return 1;
  // Outputs 1 and 2 count as values for any type; output 0 is the signal output and falls through
  // to a lookup that has no input 0.
  if (p.m_bOutput != 0 && (n == 1 || n == 2)) return 1;
  return IsValueInput(type, mode, n) ? 1 : 0;
}

int CFBDProgram::IsFreeValuePin(const CPinRecord& p, int type, int mode) noexcept {
  if (type == 3) return p.m_nLinkCount == 0 ? 1 : 0;
  const int n = p.PinNumber();
  if (p.m_bOutput != 0 && (type == 37 || type == 38 || type == 62 || type == 63)) return 1;
  // Outputs are answered before the connected test, so an output that already feeds a wire stays
  // free for more. Inputs take one wire only.
  if (p.m_bOutput != 0 && (n == 1 || n == 2)) return 1;
  if (p.m_bConnected != 0) return 0;
  if (type == 23) {
    // The comparator has its own table here because its free pins differ from kValuePins: in mode
    // 5 no pin is free, though kValuePins still lists 2 and 3.
    const PinRule* row = FirstRule(kComparatorFreeValuePins, type, mode);
    return (row != nullptr && InSet(row->pins, n)) ? 1 : 0;
  }
  return IsValueInput(type, mode, n) ? 1 : 0;
}

int CFBDProgram::CheckValueSignalMatch(CPinRecord a, CPinRecord b, int typeA, int typeB,
                                       int modeA, int modeB, int bReattach,
                                       int bSourceEnd) const {
  // One pin, p, is judged by its type's row and the other, q, is tested against the result. Pin a
  // is preferred, but when a wire's other end is being moved (bReattach set, bSourceEnd not 1) b
  // is judged instead. The result is 1 to allow and 0 to refuse.
  const bool judgeA = (bReattach == 0 || bSourceEnd == 1) && IsJudgedType(typeA);
  const CPinRecord& p = judgeA ? a : b;
  const CPinRecord& q = judgeA ? b : a;
  const int typeP = judgeA ? typeA : typeB;
  const int modeP = judgeA ? modeA : modeB;
  const int typeQ = judgeA ? typeB : typeA;
  const int modeQ = judgeA ? modeB : modeA;
  const PinRule* row = FirstRule(kValuePins, typeP, modeP);
  if (row == nullptr) return 1;
  const int n = p.PinNumber();
  const bool valueInput = InSet(row->pins, n) && row->pins != kAllPins;
  const bool valueOutput = p.m_bOutput != 0 && InSet(row->outputs, n);
  if (!valueInput && !valueOutput) {
    // p carries a signal, so q must not be a value pin. Input 1 of a mode 0 timer refuses a
    // counter's output 1 but takes its output 0.
    return (IsValueKind(typeQ) && IsValuePin(q, typeQ, modeQ) == 1) ? 0 : 1;
  }
  // While the target end is being moved this test is skipped.
  if (valueInput && p.m_bConnected != 0 && (bReattach == 0 || bSourceEnd == 1)) return 0;
  if (!IsValueKind(typeQ)) return 0;
  // p carries a value, so q must be a free value pin. Output 1 of a timer may go to a free input 4
  // of a mode 0 counter, but not to its input 1.
  return IsFreeValuePin(q, typeQ, modeQ);
}

// Returns 1 if the block giving the output already depends on target, the owner of the input. If
// B001 feeds B002, wiring B002's output to B001 starts at B002, finds B001 as the source of its
// input, and reports the loop.
int CFBDProgram::FindFeedbackLoop(CPinRecord x, CPinRecord y, std::string target) const {
  const auto notMain = [](const CPinRecord& pin) {
    return pin.m_bOutput != 0 && pin.m_strPinNo != "0";
  };
  // Only main outputs "0" are checked for loops; wires from other outputs pass here.
  if (notMain(x) || notMain(y)) return 0;
  std::unordered_map<std::string, const CItemBase*> blocks;
  // Later blocks overwrite earlier ones of the same name, the same choice BlockNamed makes.
  for (const auto& block : m_Blocks.m_aItems) blocks[block->m_strName] = block.get();
  const auto find = [&](const std::string& name) -> const CItemBase* {
    const auto it = blocks.find(name);
    return it == blocks.end() ? nullptr : it->second;
  };
  const CItemBase* bx = find(x.m_strOwner);
  const CItemBase* by = find(y.m_strOwner);
  if (bx == nullptr || by == nullptr || !Walkable(bx->m_nType) || !Walkable(by->m_nType)) return 0;

  const auto hasMainOutput = [&](const std::string& name) {
    return m_Pins.FindPin(name, "0", 1) >= 0;
  };
  // Walk upstream from the output's block; a block entered once is never entered again.
  std::vector<const CItemBase*> stack{x.m_bOutput != 0 ? bx : by};
  std::unordered_set<std::string> visited{stack.back()->m_strName};
  while (!stack.empty()) {
    const CItemBase* current = stack.back();
    stack.pop_back();
    const int m = FollowedInputs(current->m_nType, RuleMode(current));
    for (const int i : m_Pins.IndexesOfOwner(current->m_strName)) {
      const CPinRecord& input = m_Pins.m_aPins[static_cast<std::size_t>(i)];
      const int n = input.PinNumber();
      if (input.m_bOutput != 0 || n < 0 || n > m || input.m_bConnected == 0) continue;
      std::string source = input.m_strSource;
      // The target is compared before the checks below, so it is recognised even where the walk
      // could not go on through it.
      if (source == target) return 1;
      if (IsSplitPointName(source)) {
        const CItemBase* split = find(source);
        if (split == nullptr) continue;
        // The split point is skipped over by jumping to the block in its label, so its own inputs
        // are not walked.
        source = LabelBlock(split->m_strLabel2);
        if (source == target || split->m_strLabel2 == target) return 1;
      }
      const CItemBase* next = find(source);
      if (next == nullptr || !Walkable(next->m_nType) || !hasMainOutput(source)) continue;
      // Marking a block when it is pushed ends the walk even if the stored wires already contain a
      // ring.
      if (visited.insert(source).second) stack.push_back(next);
    }
  }
  return 0;
}

int CFBDProgram::CheckConnection(CPinRecord a, CPinRecord b, int bReattach, int bSourceEnd) {
  // Cleared before the first return, so after a call it is set only if this call was refused
  // because of a loop.
  m_bLoopRefused = 0;
  if ((a.m_bOutput != 0) == (b.m_bOutput != 0)) return 0;
  // Pins of one block are refused here only if one of them is "0"; a wire between its other pins
  // goes on to the later rules.
  if (a.m_strOwner == b.m_strOwner && (a.m_strPinNo == "0" || b.m_strPinNo == "0")) return 0;
  const auto occupied = [](const CPinRecord& p) { return p.m_bOutput == 0 && p.m_bConnected != 0; };
  // An input holds one wire. During a reattach this test is off, and only the case with bSourceEnd
  // 1 below still requires b to be unconnected.
  if (bReattach == 0 && (occupied(a) || occupied(b))) return 0;
  if (bReattach == 1 && bSourceEnd == 1 && b.m_bConnected != 0) return 0;

  const CItemBase* blockA = BlockNamed(a.m_strOwner);
  const CItemBase* blockB = BlockNamed(b.m_strOwner);
  // A missing block counts as type 0, which has no row in the tables.
  const int typeA = blockA != nullptr ? blockA->m_nType : 0;
  const int typeB = blockB != nullptr ? blockB->m_nType : 0;
  const int modeA = RuleMode(blockA);
  const int modeB = RuleMode(blockB);
  if (typeA == 36 || typeB == 36) return 0;

  const int na = a.PinNumber();
  const int nb = b.PinNumber();
  const bool bFastCounter = typeB == 21 && (modeB == 6 || modeB == 7);
  if (typeA == 4) {
    // Type 4 may only feed pin 1 of a counter in mode 6 or 7, and only with no link yet, unless
    // the wire is being reattached. The branch after it keeps that input closed to other types.
    if (!bFastCounter || nb != 1 || (a.m_nLinkCount != 0 && bReattach != 1)) return 0;
  } else if (bFastCounter && b.m_bOutput == 0 && nb == 1) {
    return 0;
  }
  if (typeA == 21) {
    if ((modeA == 6 || modeA == 7) && a.m_bOutput == 0 && na == 1) {
      // The same pairing with the counter named first; here the link count must be 0 even during a
      // reattach.
      if (typeB != 4 || b.m_nLinkCount != 0) return 0;
    } else if (typeB == 4) {
      return 0;
    }
    if (typeB == 20 && modeB == 7) return 0;
    if (typeB == 23 && modeB == 5 && nb >= 2 && nb <= 4) return 0;
  } else if (typeA != 4 && typeB == 4) {
    return 0;
  }
  // A wire is judged alike from either end: the hover's answer and the
  // click's name the two pins in opposite orders.
  if (typeA == 20 && modeA == 7 && typeB == 21) return 0;
  // An analog source named first is checked against the forward table, one named second against
  // the mirror. A type 3 source may feed input 3 of a mode 1 timer, but is refused at input 1.
  if (IsAnalogSource(a, typeA) && !AnalogMayFeed(kAnalogFeedsForward, typeB, modeB, b)) return 0;
  if (IsAnalogSource(b, typeB) && !AnalogMayFeed(kAnalogFeedsMirror, typeA, modeA, a)) return 0;
  if (PinMissingInMode(a, typeA, modeA) || PinMissingInMode(b, typeB, modeB)) return 0;

  // The loop search needs the block that would receive the wire, whichever pin was named first.
  const std::string& target = a.m_bOutput != 0 ? b.m_strOwner : a.m_strOwner;
  if (FindFeedbackLoop(a, b, target) == 1) {
    m_bLoopRefused = 1;
    return 0;
  }
  // The filter's value output is judged whichever end the wire is drawn from.
  const auto judged = [](int type) {
    return type == 20 || type == 21 || type == 23 || type == 38 || type == 39 ||
           (type >= 50 && type <= 54) || type == 59 || type == 66;
  };
  const auto free = [](int type) {
    return type == 3 || type == 33 || type == 37 || type == 62 || type == 63;
  };
  // Wires with a type in free skip the value and signal match. The analog tables above have
  // already ruled on them, except type 63, which is not an analog source.
  if ((judged(typeA) || judged(typeB)) && !free(typeA) && !free(typeB) &&
      CheckValueSignalMatch(a, b, typeA, typeB, modeA, modeB, bReattach, bSourceEnd) == 0) {
    return 0;
  }
  return 1;
}

}  // namespace qm
