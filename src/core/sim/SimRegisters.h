#ifndef QM_CORE_SIM_SIMREGISTERS_H
#define QM_CORE_SIM_SIMREGISTERS_H

// Data registers with a fixed role in the simulator, and bounded access to the
// value of a data register by its number.

#include <core/model/CFBDProgram.h>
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
inline constexpr int kAnalogRaw = 0xE8;   ///< DRE8..DREB: converter counts of A1..A4
inline constexpr int kAnalogRawInputs = 4;
/// An FBD program keeps the converter counts of A1..A4 in its settings words
/// 63 to 66; its extended settings hold the words from 32 on.
inline constexpr std::size_t kFbdAnalogRawWord = 63 - 32;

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

/// A tool's register of either program kind. An FBD program keeps no data
/// registers (its blocks read the tool's values directly) but the converter
/// counts, which its file stores: kept current here, never stale.
inline void Set(CProgramBase& program, int number, int value) noexcept {
  if (auto* ladder = dynamic_cast<CLADProgram*>(&program)) return Set(*ladder, number, value);
  auto* fbd = dynamic_cast<CFBDProgram*>(&program);
  if (fbd == nullptr || number < kAnalogRaw || number >= kAnalogRaw + kAnalogRawInputs) return;
  fbd->m_anExtSettings[kFbdAnalogRawWord + static_cast<std::size_t>(number - kAnalogRaw)] = value;
}

}  // namespace qm::SimRegister

#endif
