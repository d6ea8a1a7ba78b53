#ifndef QM_CORE_MODEL_CHSINPUT_H
#define QM_CORE_MODEL_CHSINPUT_H

#include <core/model/CItemBase.h>

namespace qm {

/// @brief A 1 kHz high-speed input HS-I with its set value.
class CHSInput final : public CItemBlock<CHSInput> {
public:
  static constexpr int kType = 4;

  CHSInput();
  ~CHSInput() override;

  // Data
  int m_nSetValue = 1;  ///< Set value, 1 to 1000.
  int m_nSimValue = 1;  ///< The set value as the simulator last took it.

private:
  friend class CItemBlock<CHSInput>;
  void CopyParamsTo(CHSInput& to) const;
};

}  // namespace qm

#endif
