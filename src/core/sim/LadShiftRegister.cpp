/*
 * Steps a single position through the outputs on clock rises and later writes that position out as
 * operand states. Evaluate moves the position kept in the image's ShiftRun; DistributeShiftOutputs
 * reads it, so it must run after Evaluate in the same scan.
 */
#include "LadShiftRegister.h"

#include "LadOperandValues.h"
#include "LadSimRecords.h"
#include "SimRecord.h"

#include <core/model/CLADProgram.h>

#include <algorithm>

namespace qm {

namespace {

// Record bytes of the shift register.
constexpr int kCountByte = 2;
constexpr int kShiftLetterByte = 3;
constexpr int kShiftFirstByte = 4;
constexpr int kClockInput = 5;

/// The output family: M, N and Q as named, Y for any other letter.
char OutputLetter(std::uint8_t letter) noexcept {
  return letter == 'M' || letter == 'N' || letter == 'Q' ? static_cast<char>(letter) : 'Y';
}

}  // namespace

int LadShiftRegister::OutputCount() const noexcept {
  return std::clamp<int>(RecByte(m_cx.program.m_shiftParams.Record(1), kCountByte), 0, kMaxOutputs);
}

int LadShiftRegister::Evaluate() noexcept {
  ShiftRun& run = m_cx.image.shift;
  if (run.in.now == 0) {
    run.position = 1;
    return 0;
  }
  const auto record = m_cx.program.m_shiftParams.Record(1);
  run.clock.Shift(m_cx.values.GetOperandState(static_cast<char>(RecByte(record, kClockInput)),
                                              RecByte(record, kClockInput + 1) - 1));
  // Position counts from 1: with 4 outputs a rise takes 3 to 4 and 4 back to 1. With a count of 0
  // it stays at 1.
  if (run.clock.Rose()) run.position = run.position >= OutputCount() ? 1 : run.position + 1;
  return 1;
}

void LadShiftRegister::DistributeShiftOutputs() noexcept {
  const ShiftRun& run = m_cx.image.shift;
  const auto record = m_cx.program.m_shiftParams.Record(1);
  const char letter = OutputLetter(RecByte(record, kShiftLetterByte));
  const int first = RecByte(record, kShiftFirstByte);
  const int count = OutputCount();
  // The panel's shift screen shows the output being driven.
  m_cx.program.m_runState.nShiftPosition = run.position;
  m_cx.program.m_runState.bShiftOutput = run.in.now != 0 ? 1 : 0;
  // In the scan where the input drops, prev is still set, so the outputs are written OFF once
  // more; after that the register leaves them alone.
  if (run.in.now == 0 && run.in.prev == 0) return;
  for (int j = 1; j <= count; ++j) {
    const int state = run.in.now != 0 && j == run.position ? 1 : 0;
    // Both first and j count from 1: first 5 and j 1 give index 4.
    m_cx.values.SetOperandState(letter, first + j - 2, state);
  }
}

}  // namespace qm
