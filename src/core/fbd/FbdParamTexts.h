#ifndef QM_CORE_FBD_FBDPARAMTEXTS_H
#define QM_CORE_FBD_FBDPARAMTEXTS_H

#include <core/fbd/FbdParamText.h>

#include <span>

namespace qm {

/// The parameter-text tables of the parameterised blocks, one per class.
class FbdParamTexts final {
public:
  FbdParamTexts() = delete;

  static std::span<const FbdTextTable> All() noexcept;
  /// The table of a type code; none for a block without a parameter text.
  static const FbdTextTable* For(int type) noexcept;
};

}  // namespace qm

#endif
