#include "LadArithmeticElements.h"

#include "LadOperandValues.h"
#include "LadSimRecords.h"
#include "SimRecord.h"
#include "SimRegisters.h"

#include <core/model/CLADProgram.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace qm {

namespace {

constexpr int kWordMin = -32768;
constexpr int kWordMax = 32767;
// Bytes of the error output of AS and MD: kind, then number.
constexpr int kErrorByte = 11;

template <class Array>
bool Valid(const Array& a, int index) noexcept {
  return index >= 0 && static_cast<std::size_t>(index) < a.size();
}

std::size_t At(int index) noexcept { return static_cast<std::size_t>(index); }

int Word(int value) noexcept { return std::clamp(value, kWordMin, kWordMax); }

/// Slots 1..3 of an AS or MD record show its three operands, as the monitor's do.
void ShowOperands(std::array<int, 7>& shown, int a, int b, int c) noexcept {
  shown[1] = a;
  shown[2] = b;
  shown[3] = c;
}

/// A wide result as a word: the saturated value, and whether it had to be.
struct Saturated {
  int value;
  bool overflow;
};
Saturated Saturate(std::int64_t value) noexcept {
  if (value > kWordMax) return {kWordMax, true};
  if (value < kWordMin) return {kWordMin, true};
  return {static_cast<int>(value), false};
}

}  // namespace

// AS and MD share their record layout: three operands, the result shown first,
// an error output raised when the result does not fit (or MD divides by zero).
int LadArithmeticElements::EvaluateThreeOperands(int index, const auto& table, auto& shownRows,
                                                 auto& runs, auto compute) noexcept {
  if (!Valid(runs, index)) return 0;
  const auto record = table.Record(index + 1);
  auto& shown = shownRows[At(index)];
  const int a = m_cx.values.DecodeParam(RecParam(record, 2));
  const int b = m_cx.values.DecodeParam(RecParam(record, 5));
  const int c = m_cx.values.DecodeParam(RecParam(record, 8));
  ShowOperands(shown, a, b, c);
  ValueRun& run = runs[At(index)];
  const std::uint8_t kind = RecByte(record, kErrorByte);
  const std::uint8_t marker = RecByte(record, kErrorByte + 1);
  if (run.in.now == 0) {
    m_cx.values.SetErrorOutput(kind, marker, false);
    return 0;
  }
  run.prevValue = shown[0];
  const Saturated result = compute(a, b, c);
  shown[0] = result.value;
  if (result.overflow) m_cx.values.SetErrorOutput(kind, marker, true);
  return 0;
}

int LadArithmeticElements::EvaluateAs(int index) noexcept {
  return EvaluateThreeOperands(index, m_cx.program.m_asParams, m_cx.program.m_runState.aAS,
                               m_cx.image.as, [](int a, int b, int c) {
                                 return Saturate(static_cast<std::int64_t>(a) + b - c);
                               });
}

int LadArithmeticElements::EvaluateMd(int index) noexcept {
  return EvaluateThreeOperands(index, m_cx.program.m_mdParams, m_cx.program.m_runState.aMD,
                               m_cx.image.md, [](int a, int b, int c) {
                                 // Division by zero shows 0 with the error output; the
                                 // product fits in 64 bits; the quotient truncates
                                 // toward zero.
                                 if (c == 0) return Saturated{0, true};
                                 return Saturate(static_cast<std::int64_t>(a) * b / c);
                               });
}

int LadArithmeticElements::EvaluateMx(int index) noexcept {
  if (!Valid(m_cx.image.mx, index)) return 0;
  const auto record = m_cx.program.m_mxParams.Record(index + 1);
  auto& shown = m_cx.program.m_runState.aMX[At(index)];
  std::array<int, 4> values{};
  for (int k = 0; k < 4; ++k) {
    values[At(k)] = Word(m_cx.values.DecodeParam(RecParam(record, 3 + 3 * k)));
    shown[At(4 + k)] = values[At(k)];
  }
  const ValueRun& run = m_cx.image.mx[At(index)];
  if (run.in.now == 0) {
    shown[0] = 0;
    return 0;
  }
  const auto input = [&](int at) {
    return m_cx.values.GetOperandState(static_cast<char>(RecByte(record, at)), RecByte(record, at + 1) - 1);
  };
  const int selected = (input(17) != 0 ? 1 : 0) + (input(15) != 0 ? 2 : 0);
  shown[0] = values[At(selected)];
  return 0;
}

int LadArithmeticElements::EvaluateDr(int index) noexcept {
  if (!Valid(m_cx.image.dr, index)) return 0;
  const int value = m_cx.values.DecodeParam(RecParam(m_cx.program.m_drParams.Record(index + 1), 2));
  const ValueRun& run = m_cx.image.dr[At(index)];
  if (run.in.now == 0) return 0;
  const int limited = m_cx.program.m_nDrSigned != 0 ? Word(value) : std::clamp(value, 0, 65535);
  SimRegister::Set(m_cx.program, index + 1, limited);
  return 1;
}

int LadArithmeticElements::EvaluateMu(int index) noexcept {
  if (!Valid(m_cx.image.mu, index)) return 0;
  const auto record = m_cx.program.m_muParams.Record(index + 1);
  auto& shown = m_cx.program.m_runState.aMU[At(index)];
  // Slots 0..2 hold the slave ID, the address and the data, the box's three rows.
  shown[0] = RecByte(record, 9) * 100 + HighNibble(RecByte(record, 10)) * 10 + LowNibble(RecByte(record, 10));
  shown[1] = m_cx.values.DecodeParam(RecParam(record, 3));
  shown[2] = m_cx.values.DecodeParam(RecParam(record, 6));
  return m_cx.image.mu[At(index)].in.now;
}

int LadArithmeticElements::EvaluateMv(int index) noexcept {
  if (!Valid(m_cx.image.mv, index)) return 0;
  const auto record = m_cx.program.m_mvParams.Record(index + 1);
  // A move runs every scan, whatever the input.
  const int source = Word(m_cx.values.DecodeParam(RecParam(record, 3)));
  auto& shown = m_cx.program.m_runState.aMV[At(index)];
  shown[3] = source;
  shown[4] = m_cx.values.WriteParamTarget(RecParam(record, 6), source);
  return m_cx.image.mv[At(index)].in.now;
}

int LadArithmeticElements::EvaluateCv(int index) noexcept {
  if (!Valid(m_cx.image.cv, index)) return 0;
  const auto record = m_cx.program.m_cvParams.Record(index + 1);
  auto& shown = m_cx.program.m_runState.aCV[At(index)];
  std::array<int, 5> p{};  // x, input low, input high, output low, output high
  for (int k = 0; k < 5; ++k) {
    p[At(k)] = Word(m_cx.values.DecodeParam(RecParam(record, 3 + 3 * k)));
    shown[At(3 + k)] = p[At(k)];
  }
  const auto [x, inLow, inHigh, outLow, outHigh] = p;
  if (inLow < inHigh && outLow < outHigh) {
    const double scaled = static_cast<double>(x - inLow) * (outHigh - outLow) / (inHigh - inLow) + outLow;
    shown[0] = static_cast<int>(scaled);
  } else {
    shown[0] = x;
  }
  return m_cx.image.cv[At(index)].in.now;
}

}  // namespace qm
