#ifndef QM_CORE_MODEL_CMV_H
#define QM_CORE_MODEL_CMV_H

#include <core/model/CItemBase.h>

#include <string_view>

namespace qm {

/// @brief A move block: two operands, each a constant or a reference to a value.
class CMV final : public CItemBlock<CMV> {
public:
  static constexpr int kType = 65;

  CMV();
  ~CMV() override;

  /// The relay's operand reference decoded as CLG::DecodeSourceRef does it.
  static int DecodeSourceRef(std::string_view text, int* number) noexcept;

  // Data
  int m_nReserved = 0;  ///< Copied and stored; no operation reads it.
  int m_nKind1 = 0;  ///< Kind of the first operand: 0 constant, 1 V, 2 A, 3 AT, 4 AQ, 5 B.
  int m_nValue1 = 1;  ///< The first operand's constant or number.
  int m_nKind2 = 0;  ///< Kind of the second operand.
  int m_nValue2 = 1;  ///< The second operand's constant or number.

private:
  friend class CItemBlock<CMV>;
  void CopyParamsTo(CMV& to) const;
};

}  // namespace qm

#endif
