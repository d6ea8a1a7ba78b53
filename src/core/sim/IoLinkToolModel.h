#ifndef QM_CORE_SIM_IOLINKTOOLMODEL_H
#define QM_CORE_SIM_IOLINKTOOLMODEL_H

#include "SimToolModel.h"

namespace qm {

class CIntPairTable64;
class CProgramBase;

/**
 * @brief The I/O link tool: the 64 link bits W01..W64 of the active program,
 *        each of which a click inverts while the program is not monitored.
 *
 * It keeps no copy: it shows and toggles the table the program's I/O links
 * exchange, which the simulator and the monitor write.
 */
class IoLinkToolModel final : public SimToolModel {
public:
  static constexpr int kBits = 64;

  /// Bit k (0 = W01) of the active program; 0 without one.
  int Bit(int k) const;
  /// The window shows the bits as they are now.
  void RefreshBits();
  /// Inverts bit k in the program; false, nothing changed, without a
  /// program, while monitoring or outside the bits.
  bool ToggleBit(int k);
  /// The link bits of a program: a ladder program's own table, an FBD
  /// program's the base's.
  static CIntPairTable64* LinkBitTable(CProgramBase& program) noexcept;
};

}  // namespace qm

#endif
