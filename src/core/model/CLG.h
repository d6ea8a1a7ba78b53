#ifndef QM_CORE_MODEL_CLG_H
#define QM_CORE_MODEL_CLG_H

#include <core/model/CItemBase.h>

#include <string_view>

namespace qm {

/**
 * @brief The Log block LG: one signal input and a preset that is a constant or a
 *        reference to a V, A, AT, AQ channel or a function block B.
 */
class CLG final : public CItemBlock<CLG> {
public:
  static constexpr int kType = 64;

  CLG();
  ~CLG() override;

  /// Decodes the relay's form of a reference: "1", the kind letters and the number
  /// (hexadecimal two digits, three decimal digits for B). Answers the kind (1 V,
  /// 2 A, 3 AT, 4 AQ, 5 B, 0 any other letter) and writes the number; answers 0
  /// and leaves the number alone when the text does not begin with "1". Reads
  /// nothing beyond the text.
  static int DecodeSourceRef(std::string_view text, int* number) noexcept;

  // Data
  int m_nPreset = 0;      ///< a constant 0..32767, or the referenced channel or block
  int m_nPresetType = 0;  ///< 0 N (constant), 1 V, 2 A, 3 AT, 4 AQ, 5 B
  int m_nExtra1 = 1;      ///< stored and copied; nothing else uses it
  int m_nExtra2 = 0;      ///< stored and copied; nothing else uses it
  int m_nPn = 0;          ///< the count shown as "PN:" while the program runs
  int m_nSpare1 = 0;
  int m_nSpare2 = 0;
  int m_nSpare3 = 16;
  int m_nReserved = 0;    ///< stored with the block

private:
  friend class CItemBlock<CLG>;
  void CopyParamsTo(CLG& to) const;
};

}  // namespace qm

#endif
