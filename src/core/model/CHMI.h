#ifndef QM_CORE_MODEL_CHMI_H
#define QM_CORE_MODEL_CHMI_H

#include <core/model/CItemBase.h>

#include <array>

namespace qm {

/// @brief An HMI message H: 64 character cells with an item code each.
class CHMI final : public CItemBlock<CHMI> {
public:
  static constexpr int kType = 10;

  CHMI();
  ~CHMI() override;

  // Data
  int m_nMode = 0;  ///< 0 shows the message (mode 1), 1 does not (mode 2).
  int m_nSpare = 16;  ///< Set by the constructor only.
  std::array<int, 64> m_anItems{};  ///< One item code per character cell.
  std::array<char, 64> m_szText{};  ///< The 64 character cells; blanks when new.

private:
  friend class CItemBlock<CHMI>;
  void CopyParamsTo(CHMI& to) const;
};

}  // namespace qm

#endif
