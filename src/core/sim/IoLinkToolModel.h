#ifndef QM_CORE_SIM_IOLINKTOOLMODEL_H
#define QM_CORE_SIM_IOLINKTOOLMODEL_H

#include "SimToolModel.h"

#include <array>

namespace qm {

/**
 * @brief The I/O link tool: a copy of the 64 link bits W01..W64 of the active
 *        program, each of which a click inverts while the program is not
 *        monitored.
 */
class IoLinkToolModel final : public SimToolModel {
public:
  static constexpr int kBits = 64;

  int Bit(int k) const noexcept { return k >= 0 && k < kBits ? m_bits[static_cast<std::size_t>(k)] : 0; }
  /// Copies the program's link bits.
  void RefreshBits();
  /// Inverts bit k (0 = W01) in the tool and the program; false, nothing
  /// changed, without a program, while monitoring or outside the bits.
  bool ToggleBit(int k);

private:
  std::array<int, kBits> m_bits{};
};

}  // namespace qm

#endif
