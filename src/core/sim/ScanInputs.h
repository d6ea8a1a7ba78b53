#ifndef QM_CORE_SIM_SCANINPUTS_H
#define QM_CORE_SIM_SCANINPUTS_H

#include <array>

namespace qm {

/// The operand states a scan found before it ran, for the simulation rules.
struct ScanInputs {
  std::array<int, 8> q{};
  std::array<int, 12> i{};
  std::array<int, 12> x{};
  std::array<int, 12> y{};
};

}  // namespace qm

#endif
