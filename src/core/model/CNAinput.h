#ifndef QM_CORE_MODEL_CNAINPUT_H
#define QM_CORE_MODEL_CNAINPUT_H

#include <core/model/CItemBase.h>

namespace qm {

/// @brief A network analog input NI: its value in tenths.
class CNAinput final : public CItemBlock<CNAinput> {
public:
  static constexpr int kType = 62;

  CNAinput();
  ~CNAinput() override;

  // Data
  int m_nReserved1 = 0;  ///< No operation reads it.
  int m_nReserved2 = 0;  ///< Copied by the clone; no operation reads it.
  int m_nReserved3 = 16;  ///< No operation reads it.
  int m_nValue = 0;  ///< Current value in tenths: what blocks wired to it read.

private:
  friend class CItemBlock<CNAinput>;
  void CopyParamsTo(CNAinput& to) const;
};

}  // namespace qm

#endif
