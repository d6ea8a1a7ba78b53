#ifndef QM_CORE_UI_DECIMALMASKBEHAVIOUR_H
#define QM_CORE_UI_DECIMALMASKBEHAVIOUR_H

#include "CMaskBehaviour.h"

namespace qm {

/**
 * @brief The typing rule of `CDecimalMaskEdit`: the digit mask, except that a
 * digit never steps over the point by itself, and a point typed before the
 * mask's point pads the integer part with leading zeros ("5" + "." = "05.").
 */
class DecimalMaskBehaviour final : public CMaskBehaviour {
public:
  using CMaskBehaviour::CMaskBehaviour;

protected:
  void typeAtDigitPlace(char ch, int s, int e, int n) override;
};

}  // namespace qm

#endif
