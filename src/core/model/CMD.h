#ifndef QM_CORE_MODEL_CMD_H
#define QM_CORE_MODEL_CMD_H

#include <core/model/CItemBase.h>

namespace qm {

/// @brief The arithmetic block MD: V1 x V2 / V3, limited to 16 bits, while enabled.
class CMD final : public CItemBlock<CMD> {
public:
  static constexpr int kType = 51;

  CMD();
  ~CMD() override;

  // Data
  int m_nV1 = 1;        ///< preset V1, -32768..32767
  int m_nV2 = 1;        ///< preset V2
  int m_nV3 = 1;        ///< preset V3
  int m_nCurValue = 0;  ///< current result
  int m_nNumber = 0;    ///< MD number, 1-based; 0 until numbered

private:
  friend class CItemBlock<CMD>;
  void CopyParamsTo(CMD& to) const;
};

}  // namespace qm

#endif
