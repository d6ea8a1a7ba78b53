#ifndef QM_CORE_MODEL_CARITHMETIC_H
#define QM_CORE_MODEL_CARITHMETIC_H

#include <core/model/CItemBase.h>

namespace qm {

/**
 * @brief The twin fields of the arithmetic blocks AS and MD: three presets, the
 *        current result and the block number; a clone keeps them all.
 */
template <class D>
class CArithmetic : public CItemBlock<D> {
public:
  // Data
  int m_nV1;            ///< preset V1, -32768..32767
  int m_nV2;            ///< preset V2
  int m_nV3;            ///< preset V3 (MD's divisor)
  int m_nCurValue = 0;  ///< current result
  int m_nNumber = 0;    ///< block number, 1-based; 0 until numbered

protected:
  /// A block of the type code with every preset at `preset`.
  CArithmetic(int type, int preset) noexcept : m_nV1(preset), m_nV2(preset), m_nV3(preset) {
    this->m_nType = type;
  }

private:
  friend class CItemBlock<D>;
  void CopyParamsTo(D& to) const {
    to.m_nV1 = m_nV1;
    to.m_nV2 = m_nV2;
    to.m_nV3 = m_nV3;
    to.m_nCurValue = m_nCurValue;
    to.m_nNumber = m_nNumber;
  }
};

}  // namespace qm

#endif
