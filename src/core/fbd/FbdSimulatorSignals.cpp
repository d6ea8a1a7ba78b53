// FbdSimulator: the values that reach parameter inputs, data registers, and
// the shift and link blocks.

#include "FbdSimulator.h"

#include "FbdSimulatorRun.h"

#include <core/model/CAQ.h>
#include <core/model/CAR.h>
#include <core/model/CAS.h>
#include <core/model/CCV.h>
#include <core/model/CCounter.h>
#include <core/model/CDR.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CFilterBlock.h>
#include <core/model/CLink.h>
#include <core/model/CMD.h>
#include <core/model/CMX.h>
#include <core/model/CNAQ.h>
#include <core/model/CNAinput.h>
#include <core/model/CPID.h>
#include <core/model/CPWM.h>
#include <core/model/CShift.h>
#include <core/model/CTimer.h>

#include <cmath>
#include <cstdio>

namespace qm {

using namespace fbdsim;

namespace {
constexpr int kSysDrFirst = 201;

// Gives the timer's value as the whole number a wire carries, whatever its unit. In base 1 a value
// of 25.0 becomes 25.0 x 10 / 100 = 2.5, and Hundredths turns that into 250. Dividing by 100 first
// makes up for the factor inside Hundredths.
int TimeScaled(float value, int timeBase) noexcept {
  const double scale = timeBase == 0 ? 100.0 : (timeBase == 1 ? 10.0 : 1.0);
  return Hundredths(value * scale / 100.0);
}

template <std::size_t N>
int ChannelValue(const std::array<int, N>& table, int x) noexcept {
  // Channels count from 1 and the table from 0. A number outside the table reads as 0, and testing
  // x >= 1 first keeps a negative number out of the cast.
  return x >= 1 && static_cast<std::size_t>(x) <= N ? table[static_cast<std::size_t>(x - 1)] : 0;
}

/// The channel digit at the end of an operand name ("Ai03" -> 3).
int LastDigit(const std::string& name) noexcept {
  if (name.empty()) return 0;
  const char c = name.back();
  return c >= '0' && c <= '9' ? c - '0' : 0;
}
/// A value member of the block as class T; false when the block is not one.
template <class T, class Member>
bool ReadMember(CItemBase& block, Member member, int* value) {
  // As checks both the type code and the class, and on a mismatch the caller's value stays
  // untouched.
  const T* b = As<T>(block);
  if (b == nullptr) return false;
  *value = static_cast<int>(b->*member);
  return true;
}

}  // namespace

// Gives the simulated input as hundredths, so 3.25 becomes 325. Unlike VHundredths it applies no
// digit cap, and an unknown channel reads as 0.
int FbdSimulator::AnalogHundredths(int channel) const {
  const auto& a = m_program.m_afSimAnalog;
  if (channel < 1 || static_cast<std::size_t>(channel) > a.size()) return 0;
  return Hundredths(a[static_cast<std::size_t>(channel - 1)]);
}

int FbdSimulator::VHundredths(int channel, int digits) const {
  if (channel < 1 || channel > CFBDProgram::kAnalogChannels) return 0;
  const auto k = static_cast<std::size_t>(channel - 1);
  // The V value is worked out afresh from the analog channel at each read: gain 2, input 3.5 and
  // offset 1 give 8.0, returned as 800. The cap works from above only, so a negative result
  // passes.
  const double v = m_program.m_anAnalogGain[k] * static_cast<double>(m_program.m_afSimAnalog[k]) +
                   m_program.m_anAnalogOffset[k];
  return CapDigits(Hundredths(v), digits);
}

// Serves the PWM parameters that name a table instead of a number. V values are read with six
// digits here whatever the caller asked for.
int FbdSimulator::TableValue(int kind, int number) const {
  switch (kind) {
  case 2: return VHundredths(number, 6);
  case 3: return AnalogHundredths(number);
  case 4: return ChannelValue(m_program.m_anAtValue, number);
  case 5: return ChannelValue(m_program.m_anAqValue, number);
  default: return 0;
  }
}

// Reads the number a source block currently offers. When it returns false, *value is unchanged,
// and callers rely on that to keep their start value. Output number j matters for timers alone,
// and digits limits just V, counter and filter values.
bool FbdSimulator::SourceValue(const CItemBase& srcIn, int j, int digits, bool uncappedFilter, int* value) const {
  // As takes a non-const block, hence the cast; the block is only read below.
  CItemBase& src = const_cast<CItemBase&>(srcIn);
  const int x = LastDigit(src.m_strName);
  switch (src.m_nType) {
  case 3: *value = AnalogHundredths(x); return true;
  case 20: {
    const CTimer* t = As<CTimer>(src);
    // A timer has a number on outputs 1 and 2 alone, each with its own time base. An output that
    // could not be identified arrives as 0 and gives no value.
    if (t == nullptr || (j != 1 && j != 2)) return false;
    *value = j == 1 ? TimeScaled(t->m_fCurValue, t->m_nTimeBase) : TimeScaled(t->m_fCurValue2, t->m_nTimeBase2);
    return true;
  }
  case 21:
    if (const CCounter* c = As<CCounter>(src)) { *value = CapText(c->m_nCurValue, digits); return true; }
    return false;
  case 33: *value = VHundredths(x, digits); return true;
  case 37:
  case 38:
  case 63: *value = m_program.LiveValue(src); return true;
  case 39: return ReadMember<CDR>(src, &CDR::m_nCurrent, value);
  case 50: return ReadMember<CAS>(src, &CAS::m_nCurValue, value);
  case 51: return ReadMember<CMD>(src, &CMD::m_nCurValue, value);
  case 52: return ReadMember<CPID>(src, &CPID::m_nCurValue, value);
  case 53: return ReadMember<CMX>(src, &CMX::m_nCurValue, value);
  case 54: return ReadMember<CAR>(src, &CAR::m_nCurValue, value);
  case 59:
    if (const CFilterBlock* f = As<CFilterBlock>(src)) {
      *value = uncappedFilter ? f->m_nCurValue : CapText(f->m_nCurValue, digits);
      return true;
    }
    return false;
  case 62: return ReadMember<CNAinput>(src, &CNAinput::m_nValue, value);
  case 66: return ReadMember<CCV>(src, &CCV::m_nCurValue, value);
  default: return false;
  }
}

// True means the parameter is settled here, even if *found stays false because the B block it
// names is absent or has no number. False sends Resolve on to the ordinary wiring of the input.
bool FbdSimulator::PwmParameter(const std::string& block, int n, int* value, bool* found) const {
  for (const auto& item : m_program.m_Blocks.m_aItems) {
    if (item->m_strName != block) continue;
    const CPWM* p = As<CPWM>(*item);
    if (p == nullptr) continue;
    int kind = 0;
    int v = 0;
    const int s = p->m_nEntry;
    // Modes 1 and 3 take the parameter from the current table entry. An entry outside the table
    // leaves kind at 0, while k falls back to 0 so that the index stays valid.
    const bool inRange = s >= 0 && s < CPWM::kEntries;
    const auto k = static_cast<std::size_t>(inRange ? s : 0);
    if (p->m_nMode == 1 || p->m_nMode == 3) {
      if (inRange) {
        kind = n == 5 ? p->m_anWidthType[k] : p->m_anPeriodType[k];
        v = n == 5 ? p->m_anWidth[k] : p->m_anPeriod[k];
      }
    } else {
      // The other modes use entry 0, whatever m_nEntry holds.
      kind = n == 5 ? p->m_anPeriodType[0] : p->m_anWidthType[0];
      v = n == 5 ? p->m_anPeriod[0] : p->m_anWidth[0];
    }
    if (kind == CPWM::kNumber) { *value = v; *found = true; return true; }
    if (kind >= CPWM::kV && kind <= CPWM::kAQ) { *value = TableValue(kind, v); *found = true; return true; }
    if (kind == CPWM::kB) {
      char name[16];
      // Block names carry at least three decimal digits, so number 7 looks up B007.
      std::snprintf(name, sizeof name, "B%.3d", v);
      const CItemBase* src = Block(name);
      *found = src != nullptr && SourceValue(*src, 1, 6, false, value);
      return true;
    }
  }
  return false;
}

// Resolves input n of the block: false when the input has no source; true
// otherwise, *found telling whether a value was written. An input the block
// does not have has no source either: taken as resolved, it would hand every
// caller's start value (0 or -1) to the parameter it stands for.
bool FbdSimulator::Resolve(const std::string& block, int n, int digits, int* value, bool* found,
                           bool capFilter) const {
  *found = false;
  // P01 and P02 can hold their parameters in their own tables, so those are tried before the
  // wiring.
  const bool pwm = block == "P01" || block == "P02";
  if (pwm && PwmParameter(block, n, value, found)) return true;
  const CPinRecord* pin = InputPin(block, n);
  if (pin == nullptr) return false;
  // For P01 and P02 an empty source still counts as resolved, with *found left false; for other
  // blocks it means unwired.
  if (pin->m_strSource.empty()) return pwm;
  const CItemBase* src = Block(pin->m_strSource);
  if (src == nullptr) return true;
  int j = 0;
  bool viaSplit = false;
  if (src->m_nType == 36) {
    viaSplit = true;
    // A block of type 36 stands in for the real source, which its second label names. A label of
    // B005/3 gives k = 3 and the block name B005.
    std::string label = src->m_strLabel2;
    int k = 0;
    if (const auto slash = label.find('/'); slash != std::string::npos) {
      k = LastDigit(label);
      label.resize(slash);
    }
    const CPinRecord* out = OutputPinById(pin->m_nSourceId);
    j = out != nullptr && out->m_strOwner == src->m_strName ? out->PinNumber() : 0;
    // Without a usable output pin the label's digit decides: 3 selects output 2, while 2, 1 or no
    // digit selects output 1.
    if (j < 1) j = std::max(k - 1, 1);
    src = Block(label);
    // One such step is followed and no more, so two blocks naming each other cannot cause an
    // endless search.
    if (src == nullptr || src->m_nType == 36) return true;
  } else {
    const CPinRecord* out = OutputPinById(pin->m_nSourceId);
    j = out != nullptr && out->m_strOwner == src->m_strName ? out->PinNumber() : 0;
  }
  *found = SourceValue(*src, j, digits, viaSplit || !capFilter, value);
  return true;
}

// True does not promise a number: a wired input whose source has none also returns true and leaves
// *value alone. Callers must therefore set *value before the call.
bool FbdSimulator::GetPinSignal(const std::string& block, int n, int digits, int* value) const {
  bool found = false;
  return Resolve(block, n, digits, value, &found, true);
}

// Folds the unwired case and the missing number into -1, so a caller that must tell them apart
// asks IsInputPinWired first. A filter's value comes through uncapped here, unlike in
// GetPinSignal.
int FbdSimulator::GetPinValue(const std::string& block, int n, int digits) const {
  int value = -1;
  bool found = false;
  if (!Resolve(block, n, digits, &value, &found, false) || !found) return -1;
  return value;
}

bool FbdSimulator::IsInputPinWired(const std::string& block, int n) const {
  const CPinRecord* pin = InputPin(block, n);
  if (pin == nullptr) return false;
  return !pin->m_strSource.empty() || block == "P01" || block == "P02";
}

// Writes back to the block that feeds the input, through a type 36 block if there is one. False is
// returned only for an existing input with no source on a block other than P01 and P02, so true
// does not prove that a value was written.
bool FbdSimulator::SetPinSourceValue(const std::string& block, int n, int digits, int value) {
  const CPinRecord* pin = InputPin(block, n);
  if (pin == nullptr) return true;
  if (pin->m_strSource.empty()) return block == "P01" || block == "P02";
  CItemBase* src = Block(pin->m_strSource);
  if (src == nullptr) return true;
  int j = 0;
  if (src->m_nType == 36) {
    std::string label = src->m_strLabel2;
    int k = 0;
    if (const auto slash = label.find('/'); slash != std::string::npos) {
      k = LastDigit(label);
      label.resize(slash);
    }
    const CPinRecord* out = OutputPinById(pin->m_nSourceId);
    j = out != nullptr ? out->PinNumber() : 0;
    if (j < 1) j = std::max(k - 1, 1);
    src = Block(label);
    if (src == nullptr || src->m_nType == 36) return true;
  } else {
    const CPinRecord* out = OutputPinById(pin->m_nSourceId);
    j = out != nullptr && out->m_strOwner == src->m_strName ? out->PinNumber() : 0;
  }
  WriteSource(*src, j, digits, value);
  return true;
}

// Takes the value in the units SourceValue hands out, so hundredths go back to floats: 325 sets an
// analog channel to 3.25. A source of another type, or one whose class does not fit its type code,
// is left as it is.
void FbdSimulator::WriteSource(CItemBase& src, int j, int digits, int value) {
  const int x = LastDigit(src.m_strName);
  // Same scales as ScaledPreset: 250 becomes 2.5, 25.0 or 250.0 by time base.
  auto scaled = [value](int base) { return base == 0 ? value / 100.0f : (base == 1 ? value / 10.0f : static_cast<float>(value)); };
  switch (src.m_nType) {
  case 3:
    if (x >= 1 && x <= CFBDProgram::kAnalogChannels) m_program.m_afSimAnalog[static_cast<std::size_t>(x - 1)] = value / 100.0f;
    break;
  case 20:
    if (CTimer* t = As<CTimer>(src)) {
      if (j == 1) t->m_fCurValue = scaled(t->m_nTimeBase);
      if (j == 2) t->m_fCurValue2 = scaled(t->m_nTimeBase2);
    }
    break;
  case 21:
    if (CCounter* c = As<CCounter>(src)) c->m_nCurValue = CapText(value, digits);
    break;
  case 33:
    if (x >= 1 && x <= CFBDProgram::kAnalogChannels) m_program.m_afVValue[static_cast<std::size_t>(x - 1)] = CapDigits(value, digits) / 100.0f;
    break;
  case 37:
  case 38:
  case 63:
    if (int* e = m_program.LiveValueOf(src)) *e = value;
    break;
  case 39: if (CDR* d = As<CDR>(src)) d->m_nCurrent = value; break;
  case 50: if (CAS* a = As<CAS>(src)) a->m_nCurValue = value; break;
  case 51: if (CMD* m = As<CMD>(src)) m->m_nCurValue = value; break;
  case 52: if (CPID* p = As<CPID>(src)) p->m_nCurValue = value; break;
  case 53: if (CMX* m = As<CMX>(src)) m->m_nCurValue = value; break;
  case 54: if (CAR* a = As<CAR>(src)) a->m_nCurValue = value; break;
  case 59: if (CFilterBlock* f = As<CFilterBlock>(src)) f->m_nCurValue = CapText(value, digits); break;
  case 62: if (CNAinput* a = As<CNAinput>(src)) a->m_nValue = value; break;
  case 66: if (CCV* c = As<CCV>(src)) c->m_nCurValue = value; break;
  default: break;
  }
}

// A DR block with this register number comes first, and the first match wins. Failing that,
// numbers from 201 up are read from the system table, 201 at index 200; the rest give 0.
int FbdSimulator::GetDrValue(int reg) const {
  for (const auto& item : m_program.m_Blocks.m_aItems) {
    const CDR* d = As<CDR>(*item);
    if (d != nullptr && d->m_nRegister == reg) return d->m_nCurrent;
  }
  if (reg >= kSysDrFirst) return ChannelValue(m_program.m_elemStates.anDR, reg);
  return 0;
}

// --- Shift and link ---------------------------------------------------------

CItemBase* FbdSimulator::OperandBlock(int kind, int number) const {
  static constexpr char kLetters[] = {'I', 'X', 'Q', 'Y', 'M', 'N'};
  // The limit of 255 keeps the number to two hexadecimal digits, as the names use: kind 2 with
  // number 10 looks up Q0A.
  if (kind < 0 || kind > 5 || number < 0 || number > 255) return nullptr;
  char name[8];
  std::snprintf(name, sizeof name, "%c%.2X", kLetters[kind], number);
  return Block(name);
}

void FbdSimulator::SimulateShiftBlock() {
  CShift* shift = nullptr;
  for (auto& item : m_program.m_Blocks.m_aItems) {
    if (item->m_nType == CShift::kType) {
      shift = As<CShift>(*item);
      break;
    }
  }
  // With the shift block off, its coils keep their last values instead of being cleared.
  if (shift == nullptr || shift->m_nState == 0) return;
  // Shift kinds 0 Q, 1 Y, 2 M, other N, in the link's kind numbering.
  const int kind = shift->m_nCoilKind == 0 ? 2 : (shift->m_nCoilKind == 1 ? 3 : (shift->m_nCoilKind == 2 ? 4 : 5));
  static constexpr char kLetters[] = {'I', 'X', 'Q', 'Y', 'M', 'N'};
  const int count = Clamp(shift->m_nBits, 0, 8);
  const int first = shift->m_nFirstCoil;
  // Position 1 is the first coil. With first coil 3, four bits and position 2, coil 4 is set and
  // 3, 5 and 6 are cleared; a position outside the range clears them all.
  const int on = first + m_nShiftSimPos - 1;
  for (int op = first; op < first + count; ++op) {
    const int v = op == on ? 1 : 0;
    if (int* state = OperandState(kLetters[kind], op)) *state = v;
    if (CItemBase* b = OperandBlock(kind, op)) {
      // The old state is saved here, and the hold stops the next scan pass in SavePrevious from
      // overwriting it, so the change can still be seen as an edge.
      b->m_bHeld = 1;
      b->m_nPrevState = b->m_nState;
      b->m_nState = v;
    }
  }
}

// Links run in block order on one shared set of bits, so a later link sees what an earlier one
// stored.
void FbdSimulator::SimulateLinkBlocks() {
  for (auto& item : m_program.m_Blocks.m_aItems) {
    const CLink* link = As<CLink>(*item);
    if (link == nullptr || link->m_nState == 0) continue;
    if (link->m_nDirection == 0) {
      ReadOperandsToLinkBits(link->m_nTableStart, link->m_nCoilKind, link->m_nStartCoil, link->m_nPoints);
    } else if (m_bMonitor == 0) {
      WriteLinkBitsToOperands(link->m_nTableStart, link->m_nCoilKind, link->m_nStartCoil, link->m_nPoints);
    }
  }
}

namespace {
constexpr char kLinkLetters[] = {'I', 'X', 'Q', 'Y', 'M', 'N'};
/// The steps of a link range that stay on the link bits 1..64.
int LinkSteps(int firstBit, int count) noexcept {
  if (firstBit < 1 || firstBit > FbdSimulator::kLinkBits || count <= 0) return 0;
  // Cuts the range at the last bit: start 60 with count 8 leaves 5 steps, bits 60 to 64.
  return std::min(count, FbdSimulator::kLinkBits - firstBit + 1);
}
}  // namespace

int* FbdSimulator::LinkBit(int n) const noexcept {
  if (!m_program.m_pIntPairTable || n < 1 || n > kLinkBits) return nullptr;
  return &m_program.m_pIntPairTable->m_anFirst[static_cast<std::size_t>(n - 1)];
}

void FbdSimulator::ReadOperandsToLinkBits(int firstBit, int kind, int firstOperand, int count) {
  if (kind < 0 || kind > 5) return;
  const int steps = LinkSteps(firstBit, count);
  for (int k = 0; k < steps; ++k) {
    const int* state = OperandState(kLinkLetters[kind], firstOperand + k);
    // An operand that has no state clears its link bit, so no old value stays behind.
    if (int* bit = LinkBit(firstBit + k)) *bit = state != nullptr ? *state : 0;
  }
}

void FbdSimulator::WriteLinkBitsToOperands(int firstBit, int kind, int firstOperand, int count) {
  if (kind < 0 || kind > 5) return;
  const int steps = LinkSteps(firstBit, count);
  for (int k = 0; k < steps; ++k) {
    const int* bit = LinkBit(firstBit + k);
    const int v = bit != nullptr ? *bit : 0;
    if (CItemBase* b = OperandBlock(kind, firstOperand + k)) {
      // Held for the same reason as the shift coils: the next scan pass must not replace the
      // previous state saved here.
      b->m_bHeld = 1;
      b->m_nPrevState = b->m_nState;
      b->m_nState = v;
    }
    // The state table is written even when the diagram has no block for the operand.
    if (int* state = OperandState(kLinkLetters[kind], firstOperand + k)) *state = v;
  }
}

}  // namespace qm
