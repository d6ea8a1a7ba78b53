#ifndef QM_CORE_FBD_FBDWIREDPARAMS_H
#define QM_CORE_FBD_FBDWIREDPARAMS_H

#include <core/model/FbdConfiguredMembers.h>

#include <span>

namespace qm {

class CItemBase;

/**
 * @brief One parameter input of a block: the value a wire brings to the pin
 *        replaces the parameter, limited to [min, max] and divided by `divisor`.
 */
struct FbdWiredParam {
  int type = 0;
  int pin = 0;  ///< the input pin's number ("9" is 9)
  int min = 0;
  int max = 0;
  int divisor = 1;  ///< 100 for a gain entered in hundredths
  FbdMemberAccess member;
};

/**
 * @brief The six-digit parameter inputs of the ramp, PID, AS, MD, MX and CV
 *        blocks with their ranges: what the FBD simulator's refresh writes into
 *        a block before its step when a value source is wired to one of them,
 *        for the simulation and the monitor alike.
 */
class FbdWiredParams final {
public:
  FbdWiredParams() = delete;

  static std::span<const FbdWiredParam> All() noexcept;
  /// The row of a block type's input pin; none for a pin that feeds no parameter.
  static const FbdWiredParam* For(int type, int pin) noexcept;
  /// Writes the value arriving at the pin into the parameter it feeds, limited to
  /// its range; false (and nothing written) when the pin feeds none of the block's.
  /// With `kept`, the configured value is kept there before the first write.
  static bool Apply(CItemBase& block, int pin, int value, FbdConfiguredMembers* kept = nullptr);
};

}  // namespace qm

#endif
