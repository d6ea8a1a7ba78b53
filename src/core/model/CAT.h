#ifndef QM_CORE_MODEL_CAT_H
#define QM_CORE_MODEL_CAT_H

#include <core/model/CItemBase.h>

namespace qm {

/// @brief A temperature input AT: its value in tenths of a degree.
class CAT final : public CItemBlock<CAT> {
public:
  static constexpr int kType = 37;

  CAT();
  ~CAT() override;

  // Data
  int m_nValue = 0;  ///< Current temperature in tenths: what blocks wired to it read.

private:
  friend class CItemBlock<CAT>;
  void CopyParamsTo(CAT& to) const;
};

}  // namespace qm

#endif
