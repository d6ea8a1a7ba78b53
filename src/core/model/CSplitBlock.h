#ifndef QM_CORE_MODEL_CSPLITBLOCK_H
#define QM_CORE_MODEL_CSPLITBLOCK_H

#include <core/model/CItemBase.h>

namespace qm {

/**
 * @brief A split point: one of the two connectors that stand in for a long wire.
 *
 * Its second label names the block at the other end: the target and its pin
 * ("B003/2") on the source side (direction 0), the source (and its value output
 * after a "/") on the target side (direction 1). It occupies 48 x 24 units.
 */
class CSplitBlock final : public CItemBlock<CSplitBlock> {
public:
  static constexpr int kType = 36;

  CSplitBlock();
  ~CSplitBlock() override;

  int PictureMode() const noexcept override { return m_nDirection; }

  // Data
  int m_nDirection = 0;  ///< 0 source side (input at the left), 1 target side (output at the right)

private:
  friend class CItemBlock<CSplitBlock>;
  /// A split point's clone keeps the direction but not the third label.
  void CopyParamsTo(CSplitBlock& to) const;
};

}  // namespace qm

#endif
