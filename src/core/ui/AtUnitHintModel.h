#ifndef QM_CORE_UI_ATUNITHINTMODEL_H
#define QM_CORE_UI_ATUNITHINTMODEL_H

#include "HintPopupModel.h"

namespace qm {

/**
 * @brief The temperature (AT: C or F) and analog-output (AQ: 10 or 12 bit)
 *        hint. Choice 1 refers to the channel itself, choice 2 to its data
 *        register (CA..CD for AT, D4..D7 for AQ).
 */
class AtUnitHintModel final : public HintPopupModel {
public:
  /// The list arms the popup for kind 1 (AT) or 2 (AQ) in a slot and shows it.
  void Arm(int kind, int slot);
  void ChooseFirst();
  void ChooseSecond();
  void ChooseRegister(int index);
  HintOperand Operand() const;

  int m_nKind = 1;
  std::string m_strFirstText;
  std::string m_strSecondText;

private:
  void Init();
  void UpdateLabel();
};

}  // namespace qm

#endif
