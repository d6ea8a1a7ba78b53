#ifndef QM_CORE_FBD_PINSCRIPT_H
#define QM_CORE_FBD_PINSCRIPT_H

#include <span>
#include <string>

namespace qm {

class CFBDProgram;

/// One step of a change of a block's input pins, as data.
struct PinStep {
  enum class Op {
    Unlink,    ///< the first link of input `pin` goes
    Drop,      ///< the pin record of input `pin` goes (its links must be gone)
    Add,       ///< an unlinked input `pin` is added
    Renumber,  ///< input `pin` becomes input `to`, keeping its id and links
    Relay,     ///< the link of input `pin` is taken off and made again, routed to the pin's place
    FreeFirst, ///< input "1" loses its link and its source, wired or not (`pin` unused)
  };
  Op op = Op::Relay;
  int pin = 0;
  int to = 0;
  /// The step is on output `pin`: Unlink and Relay take every link of it,
  /// Drop and Add its record; Renumber is for inputs only.
  bool output = false;
};

/**
 * @brief Runs the pin changes of a block dialog (comparator, ramp, timer,
 *        counter, filter and PWM) on the named block of a program, from
 *        a table of steps. A dialog's change runs it inside its commit, after
 *        the block took its new mode, so pins are laid out by the new mode.
 *        Steps on a pin the block lacks do nothing.
 */
class PinScript final {
public:
  PinScript() = delete;
  static void Run(CFBDProgram& program, const std::string& block, std::span<const PinStep> steps);
};

}  // namespace qm

#endif
