// FbdSimulator: the value of a block for the current tick, computed
// recursively over its inputs, and the simple block kinds.

#include "FbdSimulator.h"

#include "FbdSimulatorRun.h"

#include <core/model/CBL.h>
#include <core/model/CCounter.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CFilterBlock.h>
#include <core/model/CHSInput.h>
#include <core/model/CAinput.h>
#include <core/model/CPWM.h>
#include <core/model/CRTC.h>
#include <core/model/CShift.h>
#include <core/model/CSplitBlock.h>
#include <core/model/CTimer.h>

#include <array>
#include <climits>
#include <cmath>

namespace qm {

using namespace fbdsim;

namespace {
/// Deeper than any diagram the relay takes; a damaged file stops here.
constexpr int kMaxDepth = 2000;

// Converting a float outside the int range is undefined in C++, so such values are caught first.
// The test is written negated so that NaN, which fails every comparison, lands here too and gives
// 0. 3000000000 gives INT_MAX, and -3.7 gives -3.
int Truncated(float v) noexcept {
  if (!(v > -2147483648.0f && v < 2147483648.0f)) return v > 0 ? INT_MAX : (v < 0 ? INT_MIN : 0);
  return static_cast<int>(v);
}

// The destructor lowers the count on every way out of ValueAt, an exception included, so the depth
// cannot creep up from pass to pass.
struct DepthGuard {
  explicit DepthGuard(int& depth) noexcept : m_depth(depth) { ++m_depth; }
  ~DepthGuard() { --m_depth; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;
  int& m_depth;
};
}  // namespace

float FbdSimulator::BlockValueByName(const std::string& name) { return OutputValueAt(BlockIndex(name)); }

// What a wire reads from its source block. An index below 0, from a name that is not found, counts
// as 0.
float FbdSimulator::OutputValueAt(int index) {
  if (index < 0) return 0.0f;
  const CItemBase& b = *m_program.m_Blocks.m_aItems[static_cast<std::size_t>(index)];
  // These types hand out their stored state without being evaluated, so a feedback loop through
  // one of them ends here and sees the value last stored.
  if (b.m_nType == 5 || b.m_nType == 7 || b.m_nType == 8 || b.m_nType == 9) return static_cast<float>(b.m_nState);
  return ValueAt(index);
}

// Unlike BlockValueByName, this always goes to ValueAt, so the types with a stored output are
// evaluated as well.
float FbdSimulator::SimAnalogValue(const std::string& name) { return ValueAt(BlockIndex(name)); }

// Evaluates a block at most once per pass and recurses through Compute, InputValue and
// OutputValueAt into its sources. m_bEvaluated marks a finished block and has to be cleared before
// the next pass, or the old state would be returned again.
float FbdSimulator::ValueAt(int index) {
  if (index < 0) return 0.0f;  // a stale source name
  CItemBase& b = *m_program.m_Blocks.m_aItems[static_cast<std::size_t>(index)];
  if (b.m_bEvaluated != 0) return static_cast<float>(b.m_nState);
  // A held block keeps its state, and its sources are not evaluated on its behalf.
  if (b.m_bHeld != 0) {
    b.m_bEvaluated = 1;
    return static_cast<float>(b.m_nState);
  }
  if (m_run.size() < m_program.m_Blocks.m_aItems.size()) m_run.resize(m_program.m_Blocks.m_aItems.size());
  BlockRun& run = m_run[static_cast<std::size_t>(index)];
  // A wiring loop through no output or marker came back to this block: it
  // gives its stored state for this pass.
  if (run.computing != 0 || m_nDepth >= kMaxDepth) return static_cast<float>(b.m_nState);
  const DepthGuard depth(m_nDepth);
  const CurrentBlock current(m_nCurrent, index);
  // Set before the parameters are refreshed and the block computed, so a loop that returns here
  // during either step meets the mark.
  run.computing = 1;
  RefreshBlockParameters(index);
  const float value = Compute(index);
  // Indexed again instead of using run: a nested ValueAt may have resized m_run, which would leave
  // the reference dangling.
  m_run[static_cast<std::size_t>(index)].computing = 0;
  // Returning before the store keeps the fraction: a reading of 2.5 reaches each reader as 2.5,
  // while m_nState could only hold 2.
  if (b.m_nType == 3 || b.m_nType == 4) return value;  // read afresh by every reader
  b.m_nState = Truncated(value);
  b.m_bEvaluated = 1;
  return value;
}

// The caller's default covers a missing pin as well as an unconnected one. A connected source is
// cut to a whole number, so 0.9 reads as 0.
int FbdSimulator::ValueOfInput(int pin, int unconnected) {
  const auto& pins = m_program.m_Pins.m_aPins;
  if (pin < 0 || static_cast<std::size_t>(pin) >= pins.size() || pins[static_cast<std::size_t>(pin)].m_bConnected == 0) {
    return unconnected;
  }
  return Truncated(OutputValueAt(SourceIndex(pin)));
}

namespace {
int PrevOfPin(const CPinRecord* pin, int unconnected) noexcept {
  if (pin == nullptr) return unconnected;
  // INT_MIN as the default means "use the stored state even if the pin is unconnected"; any other
  // default replaces it.
  return pin->m_bConnected != 0 || unconnected == INT_MIN ? pin->m_nSimPrevState : unconnected;
}
}  // namespace

int FbdSimulator::InputValue(const std::string& owner, int n, int unconnected) {
  return ValueOfInput(InputPinAt(owner, n), unconnected);
}

int FbdSimulator::PrevInput(const std::string& owner, int n, int unconnected) const {
  return PrevOfPin(InputPin(owner, n), unconnected);
}

// Evaluates the input, hands back its previous state and notes the new value in m_nSimState. It
// does not move that value on to m_nSimPrevState, so a second call in the same pass still sees the
// same edge.
int FbdSimulator::RecordedInput(const std::string& owner, int n, int unconnected, int* prev, int prevUnconnected) {
  auto& pins = m_program.m_Pins.m_aPins;
  const int k = InputPinAt(owner, n);
  const int value = ValueOfInput(k, unconnected);
  // Found by its place after the source was computed, which leaves the pin list as it is.
  CPinRecord* pin = k >= 0 && static_cast<std::size_t>(k) < pins.size() ? &pins[static_cast<std::size_t>(k)] : nullptr;
  if (prev != nullptr) {
    *prev = PrevOfPin(pin, prevUnconnected);
    if (*prev == INT_MIN) *prev = 0;
  }
  if (pin != nullptr) pin->m_nSimState = value;
  return value;
}

float FbdSimulator::Compute(int index) {
  CItemBase& b = *m_program.m_Blocks.m_aItems[static_cast<std::size_t>(index)];
  const std::string name = b.m_strName;
  switch (b.m_nType) {
  // Nothing is worked out for these types; their state is whatever was last stored in the block.
  case 2: case 6: case 32: case 60: return static_cast<float>(b.m_nState);
  case 3:
    if (const CAinput* a = As<CAinput>(b)) return a->m_fValue;
    return 0.0f;
  case 4:
    if (const CHSInput* h = As<CHSInput>(b)) return static_cast<float>(h->m_nSimValue);
    return 0.0f;
  case 14: return 1.0f;
  // These follow their first input pin, and without a connection they keep the state they have.
  case 5: case 7: case 8: case 9: case 10: case 13: case 61: {
    const CPinRecord* pin = FirstInputPin(name);
    if (pin == nullptr || pin->m_bConnected == 0) return static_cast<float>(b.m_nState);
    return static_cast<float>(InputValue(name, pin->PinNumber(), 0));
  }
  case 11: if (CPWM* p = As<CPWM>(b)) return static_cast<float>(p->m_nMode == 1 || p->m_nMode == 3 ? EvalPwm(*p) : EvalPulseTrain(*p)); return 0.0f;
  case 12: return static_cast<float>(EvalShift(b));
  case 20: if (CTimer* t = As<CTimer>(b)) return static_cast<float>(EvalTimer(*t)); return 0.0f;
  case 21:
    if (CCounter* c = As<CCounter>(b)) return static_cast<float>(EvalCounter(*c, m_run[static_cast<std::size_t>(index)]));
    return 0.0f;
  case 22: if (CRTC* r = As<CRTC>(b)) return static_cast<float>(EvalClock(*r)); return 0.0f;
  case 59:
    if (CFilterBlock* f = As<CFilterBlock>(b)) return static_cast<float>(EvalFilter(*f, m_run[static_cast<std::size_t>(index)]));
    return 0.0f;
  case 23: case 39: case 50: case 51: case 52: case 53: case 54: case 66: return static_cast<float>(EvalAnalog(b));
  case 36: return static_cast<float>(EvalSplit(b));
  case 64:
  case 65: {
    CPinRecord* pin = InputPin(name, 1);
    if (pin == nullptr || pin->m_bConnected == 0) return 0.0f;
    const int in = InputValue(name, 1, 0);
    // Looked up again because evaluating the source ran other blocks in between; the pointer taken
    // before is not relied on.
    pin = InputPin(name, 1);
    if (pin == nullptr) return 0.0f;
    const int prev = pin->m_nSimPrevState;
    pin->m_nSimPrevState = pin->m_nSimState;
    pin->m_nSimState = in;
    if (b.m_nType == 64) return prev == 0 && in != 0 ? 1.0f : 0.0f;
    return in != 0 ? 1.0f : 0.0f;
  }
  case 57: return InputValue(name, 1, 0) != 0 ? 1.0f : 0.0f;
  default: return static_cast<float>(EvalGate(b));
  }
}

int FbdSimulator::EvalGate(CItemBase& b) {
  const std::string& name = b.m_strName;
  switch (b.m_nType) {
  case 24: case 25: case 26: case 27: {
    int pr[3] = {};
    bool all = true;
    bool allPrev = true;
    for (int k = 0; k < 3; ++k) {
      // The call stands before "&& all" on purpose. The other way round, the first low input would
      // skip the rest, and their sources and recorded states would fall behind. Unconnected inputs
      // count as 1, now and before.
      all = RecordedInput(name, k + 1, 1, &pr[k], 1) != 0 && all;
      allPrev = allPrev && pr[k] != 0;
    }
    if (b.m_nType == 24) return all ? 1 : 0;
    // Fires when the AND becomes true: previous 1, 1, 0 and now 1, 1, 1 gives 1, and the next pass
    // with all three still on gives 0.
    if (b.m_nType == 25) return !allPrev && all ? 1 : 0;
    if (b.m_nType == 26) return all ? 0 : 1;
    // The opposite edge: previous 1, 1, 1 and now 1, 0, 1 gives 1.
    return allPrev ? (all ? 0 : 1) : 0;
  }
  case 28: case 29: {
    bool any = false;
    // InputValue comes first here for the same reason, so each source is evaluated even after one
    // was found on.
    for (int k = 1; k <= 3; ++k) any = InputValue(name, k, 0) != 0 || any;
    // Type 28 gives 1 when any input is on, type 29 when none is.
    return (b.m_nType == 28) == any ? 1 : 0;
  }
  case 30: return InputValue(name, 1, 0) == InputValue(name, 2, 0) ? 0 : 1;
  case 31: {
    const CPinRecord* pin = FirstInputPin(name);
    // An unconnected inverter reads 1 and therefore gives 0.
    const int in = pin == nullptr ? 1 : InputValue(name, pin->PinNumber(), 1);
    return in == 0 ? 1 : 0;
  }
  case 17: {
    const int set = InputValue(name, 1, 0);
    const int reset = InputValue(name, 2, 0);
    // Reset wins over set. With both off the block keeps m_nPrevState, so that member must hold
    // the output of the pass before.
    if (reset != 0) return 0;
    return set != 0 ? 1 : b.m_nPrevState;
  }
  case 16: case 18: case 19: {
    const CPinRecord* pin = FirstInputPin(name);
    const int n = pin == nullptr ? 1 : pin->PinNumber();
    int prev = 0;
    const int in = RecordedInput(name, n, 0, &prev, 0);
    const bool rise = prev == 0 && in != 0;
    const bool fall = prev != 0 && in == 0;
    // Type 16 flips on each rising edge: the first turns it on, the second off, and between edges
    // it repeats its previous output.
    if (b.m_nType == 16) return rise ? (b.m_nPrevState != 0 ? 0 : 1) : b.m_nPrevState;
    return (b.m_nType == 18 ? rise : fall) ? 1 : 0;
  }
  case 58: {
    const CBL* bl = As<CBL>(b);
    std::array<int, 4> in{};
    for (int k = 0; k < 4; ++k) in[static_cast<std::size_t>(k)] = RecordedInput(name, k + 1, 0, nullptr, 0);
    return bl != nullptr ? bl->Output(in[0], in[1], in[2], in[3]) : 0;
  }
  default: return 0;  // AQ, network AQ, constants Low, values and unknown codes
  }
}

int FbdSimulator::EvalSplit(CItemBase& b) {
  const CSplitBlock* split = As<CSplitBlock>(b);
  if (split != nullptr && split->m_nDirection == 1) {
    const long long number = SplitPointNumber(b.m_strName);
    // Direction 1 takes its value from the block whose name is one number lower, so split point 12
    // reads block "11". Numbers of 0 or less give 0.
    return number > 0 ? Truncated(SimAnalogValue(std::to_string(number - 1))) : 0;
  }
  const CPinRecord* pin = FirstInputPin(b.m_strName);
  if (pin == nullptr || pin->m_strSource.empty()) return 0;
  // A copy, so the name stays valid while the recursion below evaluates other blocks.
  const std::string source = pin->m_strSource;
  return Truncated(BlockValueByName(source));
}

int FbdSimulator::EvalShift(CItemBase& b) {
  const CShift* shift = As<CShift>(b);
  const int enable = InputValue(b.m_strName, 1, 0);
  int prev = 0;
  // The default of 1 for the previous state means an unconnected pulse pin never shows a rising
  // edge. It is recorded before the enable test, so a pulse already high while disabled is not
  // taken as new later.
  const int pulse = RecordedInput(b.m_strName, 2, 0, &prev, 1);
  if (enable == 0) {
    m_nShiftSimPos = 1;
    return 0;
  }
  if (prev == 0 && pulse != 0) {
    const int count = shift != nullptr ? shift->m_nBits : 8;
    // Positions run from 1 to count and wrap: with 8 bits, 7 goes to 8 and 8 goes to 1.
    m_nShiftSimPos = m_nShiftSimPos >= count ? 1 : m_nShiftSimPos + 1;
  }
  return 1;
}

}  // namespace qm
