#ifndef QM_CORE_MODEL_CMU_H
#define QM_CORE_MODEL_CMU_H

#include <core/model/CItemBase.h>

namespace qm {

/**
 * @brief The Modbus block MU: one request of the relay to a slave (function,
 *        slave ID, address, data registers). The relay carries it out; here it is
 *        held, drawn, stored and sent.
 */
class CMU final : public CItemBlock<CMU> {
public:
  static constexpr int kType = 57;

  CMU();
  ~CMU() override;

  /// The function mode 1..6 of m_nModeLen (its low four bits, with its sign).
  int FunctionMode() const noexcept { return m_nModeLen % 16; }

  // Data
  int m_nNumber = 0;       ///< MU number; set by the dialog when the block is placed
  int m_nSlaveId = 1;      ///< slave ID, 0x00..0x7F
  int m_nModeLen = 1;      ///< function mode + 16 x data length
  int m_nAddrDr = 0;       ///< register DR holding the address; 0: the constant m_nAddress
  int m_nAddress = 1;      ///< constant address, 0x0000..0xFFFF
  int m_nDataDr = 1;       ///< register DR of the data (the first of several words)
  int m_nCurAddress = 0;   ///< effective address, refreshed while running
  int m_nCurData = 0;      ///< value of register DR m_nDataDr, refreshed while running

private:
  friend class CItemBlock<CMU>;
  /// Keeps the six parameters; the working values restart at 0.
  void CopyParamsTo(CMU& to) const;
  /// The effective address and data go on with a successor.
  void CopyWorkTo(CMU& to) const noexcept;
};

}  // namespace qm

#endif
