#ifndef QM_CORE_MODEL_FBDPINSIGNALSOURCE_H
#define QM_CORE_MODEL_FBDPINSIGNALSOURCE_H

#include <string>

namespace qm {

/**
 * @brief Where the value that reaches a block's input comes from while the
 *        program runs: the FBD simulator answers it from its signals.
 */
class FbdPinSignalSource {
public:
  virtual ~FbdPinSignalSource() = default;

  /// True when input n of the named block has a value source (a wired operand or
  /// block, or a parameter source), with its value in *value (analog values in
  /// hundredths) held to 9999 for 4 digits and 999999 for 6; false otherwise,
  /// *value then left as it was.
  virtual bool GetPinSignal(const std::string& block, int n, int digits, int* value) const = 0;
};

}  // namespace qm

#endif
