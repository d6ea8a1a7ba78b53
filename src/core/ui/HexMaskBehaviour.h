#ifndef QM_CORE_UI_HEXMASKBEHAVIOUR_H
#define QM_CORE_UI_HEXMASKBEHAVIOUR_H

#include "CMaskBehaviour.h"

#include <string_view>

namespace qm {

/**
 * @brief The typing rule of `CHexMaskEdit`: each "#" of the mask takes a hex digit
 * (0-9, A-F, a-f, case kept). Pasted and validated text still follows the decimal
 * digit mask, so hex text is put into the field unvalidated.
 */
class HexMaskBehaviour final : public CMaskBehaviour {
public:
  using CMaskBehaviour::CMaskBehaviour;

  /// The value of a hex text: each character's HexDigitValue times 16 to the power
  /// of its place from the right, in 32-bit arithmetic; a non-hex character counts
  /// -1 times its place value; the empty text is 0.
  static int HexTextValue(std::string_view text) noexcept;

protected:
  void typeAtDigitPlace(char ch, int s, int e, int n) override;
  bool literalsOverwrite() const noexcept override { return true; }
  bool placeTakes(char c) const noexcept override;
};

}  // namespace qm

#endif
