#ifndef QM_CORE_SIM_SIMREGISTERS_H
#define QM_CORE_SIM_SIMREGISTERS_H

// Data registers with a fixed role in the simulator, and bounded access to the
// value of a data register by its number.

#include <core/model/CLADProgram.h>

#include <cstddef>

namespace qm::SimRegister {

inline constexpr int kCount = CLADProgram::kDrValueRecords;  ///< DR01..DRF0
inline constexpr int kPulseTotal = 0xC9;  ///< pulses of the PWM pulse train
inline constexpr int kSunrise = 0xCE;     ///< hours x 100 + minutes
inline constexpr int kSunset = 0xCF;
inline constexpr int kAqMode = 0xD0;      ///< DRD0..DRD3: modes of AQ1..AQ4
inline constexpr int kAqRaw = 0xD4;       ///< DRD4..DRD7: raw 12-bit values of AQ1..AQ4
inline constexpr int kClock = 0xD9;       ///< DRD9..DRDF: year, month, day, hour, minute, second, weekday

/// The value of data register n (from 1); none outside DR01..DRF0.
inline int* Value(CLADProgram& program, int number) noexcept {
  if (number < 1 || number > kCount) return nullptr;
  return &program.m_dataRegisterValues[static_cast<std::size_t>(number - 1)][0];
}

/// The value of data register n, 0 outside the registers.
inline int Get(CLADProgram& program, int number) noexcept {
  const int* v = Value(program, number);
  return v != nullptr ? *v : 0;
}

inline void Set(CLADProgram& program, int number, int value) noexcept {
  if (int* v = Value(program, number)) *v = value;
}

/// A tool's register of either program kind: only a ladder program keeps
/// these registers (an FBD program's blocks read the tool's values directly).
inline void Set(CProgramBase& program, int number, int value) noexcept {
  if (auto* ladder = dynamic_cast<CLADProgram*>(&program)) Set(*ladder, number, value);
}

}  // namespace qm::SimRegister

#endif
