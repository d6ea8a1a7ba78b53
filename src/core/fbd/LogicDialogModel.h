#ifndef QM_CORE_FBD_LOGICDIALOGMODEL_H
#define QM_CORE_FBD_LOGICDIALOGMODEL_H

#include "BlockDialogModel.h"

namespace qm {

/**
 * @brief The logic dialog's model: the block's symbol and a read-only text
 *        naming the block's function; serves the logic blocks, High, Low and
 *        every type without a dialog of its own.
 */
class LogicDialogModel final : public BlockDialogModel {
public:
  /// "Basic logic"; High and Low show their own word.
  int Caption() const override { return m_nCaption; }
  void Load(const CItemBase& block, const CFBDProgram& program) override;
  /// The function text of a block (its name and the word of its type).
  static std::string FunctionText(const CItemBase& block);
  /// The caption's string id for a type.
  static int CaptionOf(int type) noexcept;

  /// 14 for High, 15 for Low, -1 for any other block.
  int m_type = -1;

private:
  int m_nCaption = 0;
};

}  // namespace qm

#endif
