#ifndef QM_CORE_MODEL_FBDTEXTROOM_H
#define QM_CORE_MODEL_FBDTEXTROOM_H

#include <core/platform/DrawContext.h>

#include <array>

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
  /// The boxes of a block's texts (diagram units): its symbol label and its name
  /// over the picture, its value and parameter text below; a box it does not
  /// show is empty. A wire keeps off them, its own blocks' as well.
  static std::array<Rect, 3> BoxesOf(const CItemBase& block);

private:
  static inline Measure s_measure = nullptr;
};

}  // namespace qm

#endif
