#ifndef QM_CORE_MODEL_ELEMENTSTATES_H
#define QM_CORE_MODEL_ELEMENTSTATES_H

#include <array>

namespace qm {

/// Run-time states of a program's elements, one array per family; entry n - 1
/// belongs to element n. Written by the simulators and the monitor cycle.
struct ElementStates {
  std::array<int, 12> anI{};  ///< entries 9..12 are the analog inputs' on/off states
  std::array<int, 12> anX{};
  std::array<int, 8> anQ{};
  std::array<int, 12> anY{};
  std::array<int, 127> anM{};
  std::array<int, 31> anT{};
  std::array<int, 31> anC{};
  std::array<int, 31> anH{};
  std::array<int, 127> anN{};
  std::array<int, 31> anR{};
  std::array<int, 31> anG{};
  std::array<int, 2> anP{};
  std::array<int, 8> anL{};
  std::array<int, 31> anF{};
  std::array<int, 4> anZ{};
  std::array<int, 31> anS{};
  std::array<int, 31> anMD{};
  std::array<int, 15> anPI{};
  std::array<int, 15> anMX{};
  std::array<int, 15> anAR{};
  std::array<int, 240> anDR{};
  std::array<int, 15> anMU{};
  std::array<int, 15> anCV{};
  std::array<int, 31> anTimerWords{};  ///< a further word per timer number
  std::array<int, 31> anHCopy{};       ///< H states of the previous monitor cycle
  std::array<int, 63> anJ{};
  std::array<int, 63> anK{};
};

}  // namespace qm

#endif
