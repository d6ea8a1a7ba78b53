#ifndef QM_CORE_MODEL_FBDTEXTROOM_H
#define QM_CORE_MODEL_FBDTEXTROOM_H

#include <core/platform/DrawContext.h>

namespace qm {

class CItemBase;

/**
 * @brief The room a block's value and parameter text takes below its picture,
 *        in diagram units, so that routes and printed pages keep clear of it.
 *
 * The texts are made a floor up, beside the painters, which install the
 * measure once; until then a block takes no room for its text.
 */
class FbdTextRoom final {
public:
  using Measure = Size (*)(const CItemBase&);

  FbdTextRoom() = delete;

  static void Install(Measure measure) noexcept { s_measure = measure; }
  static Size Of(const CItemBase& block) { return s_measure != nullptr ? s_measure(block) : Size{}; }

private:
  static inline Measure s_measure = nullptr;
};

}  // namespace qm

#endif
