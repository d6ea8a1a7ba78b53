#ifndef QM_CORE_MODEL_CNAQ_H
#define QM_CORE_MODEL_CNAQ_H

#include <core/model/CItemBase.h>

namespace qm {

/// @brief A network analog output NQ with its preset value.
class CNAQ final : public CItemBlock<CNAQ> {
public:
  static constexpr int kType = 63;

  CNAQ();
  ~CNAQ() override;

  // Data
  int m_nOutput = 0;  ///< Current output value in hundredths.
  int m_nPreset = 0;  ///< Preset value 0 to 9999, output while the input has no value.

private:
  friend class CItemBlock<CNAQ>;
  void CopyParamsTo(CNAQ& to) const;
};

}  // namespace qm

#endif
