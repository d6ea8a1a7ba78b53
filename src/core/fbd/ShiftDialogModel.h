#ifndef QM_CORE_FBD_SHIFTDIALOGMODEL_H
#define QM_CORE_FBD_SHIFTDIALOGMODEL_H

#include "BlockDialogModel.h"

namespace qm {

/**
 * @brief The shift block's dialog: the kind of the coils it drives (Q, Y, M,
 *        N), the first coil (two hex digits within the kind's range) and the
 *        number of bits, so that the last coil stays inside the range. The
 *        block keeps its name.
 */
class ShiftDialogModel final : public BlockDialogModel {
public:
  int Caption() const override;
  void Load(const CItemBase& block, const CFBDProgram& program) override;
  bool Accept(int field, const std::string& text) const override;
  std::optional<BlockDialogRefusal> Check() const override;
  bool Changed(int field) override;
  BlockChange Store(const CItemBase& block) const override;

  int BitsField() const noexcept { return m_nBits; }
  int KindField() const noexcept { return m_nKind; }
  int StartField() const noexcept { return m_nStart; }
  /// The highest coil of a kind (0 Q, 1 Y, 2 M, 3 N).
  static int HighestCoil(int kind) noexcept;
  /// The bits a run from `start` may have.
  static int MostBits(int kind, int start) noexcept;

private:
  int Kind() const noexcept;
  int Start() const noexcept;
  int Bits() const noexcept;
  /// Whether the start typed is a number whose run of coils stays inside its kind.
  bool StartFits() const noexcept;
  /// The bit list after the kind or the start changed.
  void Refresh(int bits);

  int m_nBits = -1;
  int m_nKind = -1;
  int m_nStart = -1;
};

}  // namespace qm

#endif
