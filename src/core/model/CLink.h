#ifndef QM_CORE_MODEL_CLINK_H
#define QM_CORE_MODEL_CLINK_H

#include <core/model/CItemBase.h>

namespace qm {

/// @brief An I/O link L between coils and the 64-bit link table.
class CLink final : public CItemBlock<CLink> {
public:
  static constexpr int kType = 13;

  CLink();
  ~CLink() override;

  // Data
  int m_nDirection = 0;  ///< 0 send, 1 receive.
  int m_nCoilKind = 0;  ///< 0 I, 1 X, 2 Q, 3 Y, 4 M, 5 N.
  int m_nStartCoil = 1;  ///< Number of the first linked coil.
  int m_nTableStart = 1;  ///< Start position in the link table: 1, 9, ... 57.
  int m_nPoints = 8;  ///< Number of linked points.
  int m_nReserved = 0;  ///< Stored and copied; nothing sets it.

private:
  friend class CItemBlock<CLink>;
  void CopyParamsTo(CLink& to) const;
};

}  // namespace qm

#endif
