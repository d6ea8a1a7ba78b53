#ifndef QM_CORE_UI_ANALOGRANGEHINTMODEL_H
#define QM_CORE_UI_ANALOGRANGEHINTMODEL_H

#include "HintPopupModel.h"

namespace qm {

/**
 * @brief The analog input hint: 10 bit (the input A itself), 12 bit (data
 *        registers E8..EF for A01..A08) or the current input of A5..A8 (data
 *        registers E4..E7).
 */
class AnalogRangeHintModel final : public HintPopupModel {
public:
  void Arm(int slot);
  void ChooseTenBit();
  void ChooseTwelveBit();
  void ChooseCurrent();
  void ChooseRegister(int index);
  HintOperand Operand() const;
};

}  // namespace qm

#endif
