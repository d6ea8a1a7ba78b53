/*
 * Translates parameter bytes into operand references and moves values between those references and
 * the program's run-time image. Access through a parameter takes two steps: a Resolve function
 * turns the bytes into a Ref without touching the program, then Read or Write applies it. The
 * encoding travels along because the same operand is scaled or limited differently for each. Bit
 * operands take a separate path through BitStates. Reading is not free of side effects: a V
 * operand is recomputed and stored whenever it is read.
 */
#include "LadOperandValues.h"

#include "SimRegisters.h"

#include <core/model/AnalogSetting.h>
#include <core/model/CLADProgram.h>
#include <core/model/ViewDigits.h>

#include <algorithm>
#include <cstddef>
#include <span>

namespace qm {

namespace {

using Kind = LadOperandValues::Kind;
using Ref = LadOperandValues::Ref;

constexpr int kVLimit = 999999;
constexpr int kOperandWordMin = -32768;
constexpr int kOperandWordMax = 32767;
/// The comparator's source bytes from here on name a kind.
constexpr std::uint8_t kFirstCompareCode = 0xA0;

/// Element n (from 1) of a family's array; none outside it.
template <class Array>
auto* OperandAt(Array& values, int number) noexcept {
  // The test against 1 comes first, so a zero or negative number never reaches the unsigned cast,
  // where it would wrap to a huge index.
  return number >= 1 && static_cast<std::size_t>(number) <= values.size()
             ? &values[static_cast<std::size_t>(number - 1)]
             : nullptr;
}

int Bcd(std::uint8_t b) noexcept { return BcdToDecimal(b); }

/// The reference kinds of the nibble encoding's kind nibble (2..15).
constexpr Kind kNibbleKinds[16] = {Kind::Constant, Kind::Constant, Kind::V,  Kind::A,  Kind::T,  Kind::C,
                                   Kind::AT,       Kind::AQ,       Kind::DR, Kind::AS, Kind::MD, Kind::PI,
                                   Kind::MX,       Kind::AR,       Kind::NI, Kind::NQ};

/// The reference kinds of the BCD encoding's 0xA0 form, by its second byte.
constexpr Kind kBcdKinds[13] = {Kind::None, Kind::AT, Kind::AQ, Kind::DR, Kind::AS, Kind::MD, Kind::PI,
                                Kind::MX,   Kind::AR, Kind::NI, Kind::NQ, Kind::F,  Kind::CV};

/// The constant of the nibble encoding's kinds 0 and 1.
int NibbleConstant(const Param3& p) noexcept {
  // The low nibble is the fifth digit, so 0x01 0x23 0x45 gives 12345; the high nibble is left to
  // the caller, which takes the sign from it.
  return LowNibble(p[0]) * 10000 + Bcd(p[1]) * 100 + Bcd(p[2]);
}

int WidthLimit(int width) noexcept { return width >= 3 ? 999999 : 9999; }

/// State arrays of the bit operands by upper-case letter.
std::span<int> BitStates(ElementStates& s, char letter) noexcept {
  // The span refers to the live states, so a caller can write through it. An unknown letter gives
  // an empty span, which fails the callers' index check.
  switch (letter) {
    case 'C': return s.anC;
    case 'F': return s.anF;
    case 'G': return s.anG;
    case 'I': return s.anI;
    case 'J': return s.anJ;
    case 'K': return s.anK;
    case 'M': return s.anM;
    case 'N': return s.anN;
    case 'Q': return s.anQ;
    case 'R': return s.anR;
    case 'T': return s.anT;
    case 'X': return s.anX;
    case 'Y': return s.anY;
    case 'Z': return s.anZ;
    default: return {};
  }
}

}  // namespace

// --- bit operands ------------------------------------------------------------

int LadOperandValues::GetOperandState(char letter, int index) const noexcept {
  const bool inverse = letter >= 'a' && letter <= 'z';
  const char upper = inverse ? static_cast<char>(letter - 'a' + 'A') : letter;
  const std::span<int> states = BitStates(m_program.m_elemStates, upper);
  // This return precedes the inversion, so an operand outside its family reads 0 in lower case
  // too, not 1.
  if (index < 0 || static_cast<std::size_t>(index) >= states.size()) return 0;
  const int on = states[static_cast<std::size_t>(index)] != 0 ? 1 : 0;
  return inverse ? 1 - on : on;
}

bool LadOperandValues::SetOperandState(char letter, int index, int state) noexcept {
  // Fewer letters can be written than read: timer, counter and the other remaining states are
  // refused here, as are the lower-case inverses.
  switch (letter) {
    case 'I': case 'X': case 'Q': case 'Y': case 'M': case 'N': case 'K': break;
    default: return false;
  }
  const std::span<int> states = BitStates(m_program.m_elemStates, letter);
  if (index < 0 || static_cast<std::size_t>(index) >= states.size()) return false;
  states[static_cast<std::size_t>(index)] = state != 0 ? 1 : 0;
  return true;
}

void LadOperandValues::SetErrorOutput(std::uint8_t kind, std::uint8_t number, bool on) noexcept {
  // Number 0 becomes index -1, which SetOperandState refuses, so an unset number switches nothing.
  if (kind == 1) SetOperandState('M', number - 1, on ? 1 : 0);
  if (kind == 2) SetOperandState('N', number - 1, on ? 1 : 0);
}

// --- resolving -----------------------------------------------------------------

Ref LadOperandValues::ResolveNibble(const Param3& p) noexcept {
  // First bytes from 0xF0 carry the kind in their low nibble: 0xF5 with second byte 3 is C3. 0xF1
  // and 0xF2 are taken out first because the table has a constant and V in those places.
  if (p[0] >= 0xF0) {
    if (p[0] == 0xF1) return {Kind::F, p[1]};
    if (p[0] == 0xF2) return {Kind::CV, p[1]};
    const Kind kind = kNibbleKinds[LowNibble(p[0])];
    // 0xF0 is the constant of kind 0, its low nibble 0.
    return kind == Kind::Constant ? Ref{Kind::Constant, NibbleConstant(p)} : Ref{kind, p[1]};
  }
  // This test must precede the kind nibble: 0x12 0x34 0xFF is the constant 1234, though its high
  // nibble 1 would otherwise make it a negative constant.
  if (p[2] == 0xFF) return {Kind::Constant, Bcd(p[0]) * 100 + Bcd(p[1])};
  const int nibble = HighNibble(p[0]);
  if (nibble == 0) return {Kind::Constant, NibbleConstant(p)};
  // High nibble 1 is the minus sign: 0x12 0x34 0x56 gives -23456.
  if (nibble == 1) return {Kind::Constant, -NibbleConstant(p)};
  return {kNibbleKinds[nibble], p[1]};
}

Ref LadOperandValues::ResolveCompareOperand(std::uint8_t source, std::uint8_t low) noexcept {
  if (source < kFirstCompareCode) return {Kind::Constant, Bcd(source) * 100 + Bcd(low)};
  // Codes 0 and 1 are decided here because the shared table holds Constant at both places, and the
  // number would be returned as a value.
  switch (LowNibble(source)) {
    case 0: return {Kind::CV, low};
    case 1: return {Kind::F, low};
    default: return {kNibbleKinds[LowNibble(source)], low};
  }
}

Ref LadOperandValues::ResolveBcd(const Param3& p, int width) noexcept {
  const std::uint8_t b0 = p[0];
  if (b0 < 0xA0) {
    // Width 2 ignores the third byte: 0x12 0x34 0x56 is 1234 at width 2 and 123456 at width 3.
    const int value = width >= 3 ? Bcd(b0) * 10000 + Bcd(p[1]) * 100 + Bcd(p[2]) : Bcd(b0) * 100 + Bcd(p[1]);
    return {Kind::Constant, value};
  }
  const int low = LowNibble(b0);
  // In this form the second byte picks the kind and the third the number: 0xA0 0x03 0x05 is DR5. A
  // kind code past the table resolves to None, which reads 0 and is not written.
  if (b0 == 0xA0) return p[1] < std::size(kBcdKinds) ? Ref{kBcdKinds[p[1]], p[2]} : Ref{};
  // Timers and counters above 15 have their own ranges: 0xB3 is T3, 0xE3 is T19 and 0xF0 is C16.
  // These must be handled before the zero test below, since low nibble 0 is valid here.
  if (b0 >= 0xE0 && b0 <= 0xEF) return {Kind::T, low + 16};
  if (b0 >= 0xF0) return {Kind::C, low + 16};
  // 0xB0, 0xC0 and 0xD0 name no operand.
  if (low == 0) return {};
  switch (HighNibble(b0)) {
    case 0xA: return {Kind::A, low};
    case 0xB: return {Kind::T, low};
    case 0xC: return {Kind::C, low};
    default: return {Kind::V, low};
  }
}

// --- public reads and writes -----------------------------------------------------

int LadOperandValues::DecodeParam(const Param3& p) noexcept { return Read(ResolveNibble(p), Encoding::Nibble); }

int LadOperandValues::WriteParamTarget(const Param3& p, int value) noexcept {
  const Ref ref = ResolveNibble(p);
  // A constant has no storage, so the value is dropped. For other kinds the caller gets back the
  // value it passed, even where Write stores a limited one.
  if (ref.kind == Kind::Constant) return ref.number;
  Write(ref, value, Encoding::Nibble);
  return value;
}

int LadOperandValues::DecodeCompareOperand(std::uint8_t source, std::uint8_t low) noexcept {
  return Read(ResolveCompareOperand(source, low), Encoding::Nibble);
}

int LadOperandValues::DecodeBcdParam(const Param3& p, int width) noexcept {
  // There is no lower limit, so a signed DR can come back negative; callers that need a range from
  // 0 must clamp it themselves.
  return std::min(Read(ResolveBcd(p, width), Encoding::Bcd), WidthLimit(width));
}

int LadOperandValues::WriteBcdParamTarget(const Param3& p, int width, int value) noexcept {
  const Ref ref = ResolveBcd(p, width);
  // For a constant or an analog input Write finds no slot and changes nothing; the result then
  // depends on the reference alone, not on the value.
  Write(ref, std::min(value, WidthLimit(width)), Encoding::Bcd);
  if (ref.kind == Kind::Constant) return ref.number != 0 ? 1 : 0;
  if (ref.kind == Kind::A) return AnalogInputValue(ref.number) != 0 ? 1 : 0;
  return 0;
}

// --- analog inputs ---------------------------------------------------------------

int LadOperandValues::ScaledAnalogValue(int number) noexcept {
  const float* volts = OperandAt(m_program.m_afSimAnalog, number);
  int* stored = OperandAt(m_program.m_runState.anV, number);
  if (volts == nullptr || stored == nullptr) return 0;
  const AnalogSetting setting = ReadAnalogSetting(m_program.m_analogParams.Record(number));
  // With gain 2, offset 0.5 and 1.5 V this is (3.0 + 0.5) * 100 = 350.
  const double scaled = (setting.gain * static_cast<double>(*volts) + setting.SignedOffset()) * 100.0;
  const double limited = std::clamp(scaled, -static_cast<double>(kVLimit), static_cast<double>(kVLimit));
  *stored = static_cast<int>(limited);
  // Gain and offset keep the unlimited value far inside int.
  return static_cast<int>(scaled);
}

int LadOperandValues::AnalogInputValue(int number) const noexcept {
  const float* volts = OperandAt(m_program.m_afSimAnalog, number);
  // The added 0.1 keeps a product that falls just short of a whole number, such as 229.99, from
  // being truncated to 229.
  return volts != nullptr ? static_cast<int>(*volts * 100.0f + 0.1f) : 0;
}

float LadOperandValues::ElapsedInTimeBase(float elapsed, int timeBase) noexcept {
  // An elapsed count of 900 is 1.5 minutes in time base 4 and 90 seconds in the others.
  if (timeBase == 4) return elapsed < 60.0f ? 0.0f : elapsed / 600.0f;
  return elapsed / 10.0f;
}

// --- value slots -------------------------------------------------------------------

int* LadOperandValues::ValueSlot(Kind kind, int number) noexcept {
  LadRunState& run = m_program.m_runState;
  // The current value is the first field of these records; a null record from OperandAt passes
  // through as null.
  const auto first = [](auto* record) -> int* { return record != nullptr ? &(*record)[0] : nullptr; };
  switch (kind) {
    case Kind::T: return first(OperandAt(run.aTimers, number));
    case Kind::C: return first(OperandAt(run.aCounters, number));
    case Kind::AT: return first(OperandAt(run.aAT, number));
    case Kind::DR: return SimRegister::Value(m_program, number);
    case Kind::AS: return first(OperandAt(run.aAS, number));
    case Kind::MD: return first(OperandAt(run.aMD, number));
    case Kind::PI: return first(OperandAt(run.aPI, number));
    case Kind::MX: return first(OperandAt(run.aMX, number));
    case Kind::AR: return first(OperandAt(run.aAR, number));
    case Kind::CV: return first(OperandAt(run.aCV, number));
    case Kind::F: {
      FilterState* f = OperandAt(run.aFilters, number);
      return f != nullptr ? &f->anFields[0] : nullptr;
    }
    default: return nullptr;
  }
}

int LadOperandValues::AnalogOutputParam(int number) noexcept {
  // A ring of analog outputs naming each other would never end: a chain
  // longer than there are outputs reads 0.
  if (number < 1 || number > kLadAnalogOutputs || m_aqDepth >= kLadAnalogOutputs) return 0;
  // The decode below can come back here through Read, so the depth must be restored on the way
  // out; a leaked count would make later AQ reads return 0.
  ++m_aqDepth;
  const int value = DecodeParam(RecParam(m_program.m_aqParams.Record(number), 2));
  --m_aqDepth;
  return value;
}

int LadOperandValues::Read(const Ref& ref, Encoding encoding) noexcept {
  switch (ref.kind) {
    case Kind::Constant: return ref.number;
    case Kind::V: return ScaledAnalogValue(ref.number);
    case Kind::A: return AnalogInputValue(ref.number);
    case Kind::AQ:
      if (encoding == Encoding::Nibble) return AnalogOutputParam(ref.number);
      if (ref.number < 1 || ref.number > kLadAnalogOutputs) return 0;
      // The raw register's 0 to 4095 maps to 0 to 1000, rounded: 2048 reads as 500.
      return static_cast<int>(SimRegister::Get(m_program, SimRegister::kAqRaw + ref.number - 1) * 1000.0 / 4095.0 +
                              0.5);
    case Kind::DR: {
      const int value = SimRegister::Get(m_program, ref.number);
      if (encoding == Encoding::Nibble) return value;
      return m_program.m_nDrSigned != 0 ? std::clamp(value, kOperandWordMin, kOperandWordMax) : std::clamp(value, 0, 65535);
    }
    case Kind::None:
    case Kind::NI:
    case Kind::NQ: return 0;
    default: {
      const int* slot = ValueSlot(ref.kind, ref.number);
      return slot != nullptr ? *slot : 0;
    }
  }
}

void LadOperandValues::Write(const Ref& ref, int value, Encoding encoding) noexcept {
  if (ref.kind == Kind::V) {
    // A value written here lasts until the next read of this V, which recomputes it from the
    // voltage.
    if (int* v = OperandAt(m_program.m_runState.anV, ref.number); v != nullptr && ref.number <= kLadAnalogInputs) {
      *v = std::clamp(value, -kVLimit, kVLimit);
    }
    return;
  }
  if (ref.kind == Kind::AQ) {
    // Only a BCD reference writes an analog output: its value and its raw value.
    if (encoding == Encoding::Nibble || ref.number < 1 || ref.number > kLadAnalogOutputs) return;
    // Value and raw register must change together, since BCD reads use the raw one: 500 is stored
    // as 2048 and reads back as 500.
    m_program.m_runState.aAQ[static_cast<std::size_t>(ref.number - 1)][0] = value;
    SimRegister::Set(m_program, SimRegister::kAqRaw + ref.number - 1,
                     static_cast<int>(value * 4095.0 / 1000.0 + 0.5));
    return;
  }
  // CV is read-only through the BCD encoding, while a nibble reference can write it.
  if (encoding == Encoding::Bcd && ref.kind == Kind::CV) return;
  int* slot = ValueSlot(ref.kind, ref.number);
  if (slot == nullptr) return;
  // The BCD path gets no limits by kind; the upper limit was already applied by
  // WriteBcdParamTarget.
  if (encoding == Encoding::Bcd) {
    *slot = value;
    return;
  }
  switch (ref.kind) {
    case Kind::T: *slot = std::clamp(value, 0, 9999); break;
    case Kind::C: *slot = std::clamp(value, 0, 999999); break;
    case Kind::AT: *slot = std::clamp(value, 0, 999); break;
    case Kind::DR: *slot = std::clamp(value, 0, 65535); break;
    case Kind::AR: *slot = std::clamp(value, 0, kOperandWordMax); break;
    // 10000 and above wrap to 0 as on the relay, not to 9999.
    case Kind::F: *slot = value < 0 || value >= 10000 ? 0 : value; break;
    default: *slot = std::clamp(value, kOperandWordMin, kOperandWordMax); break;
  }
}

}  // namespace qm
