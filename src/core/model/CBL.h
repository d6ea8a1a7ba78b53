#ifndef QM_CORE_MODEL_CBL_H
#define QM_CORE_MODEL_CBL_H

#include <core/model/CItemBase.h>

#include <string>

namespace qm {

/// @brief A Boolean truth table of four inputs.
class CBL final : public CItemBlock<CBL> {
public:
  static constexpr int kType = 58;

  CBL();
  ~CBL() override;

  /// The output for four input values, taken as they are: row 1 x in1 + 2 x in2 + 4 x in3 + 8 x in4.
  int Output(int in1, int in2, int in3, int in4) const noexcept;

  // Data
  /// Bit n is the output for inputs 1 x in1 + 2 x in2 + 4 x in3 + 8 x in4.
  int m_nTruthTable = 0;
  std::string m_strSpare;  ///< Set by the constructor only.

private:
  friend class CItemBlock<CBL>;
  void CopyParamsTo(CBL& to) const;
};

}  // namespace qm

#endif
