#ifndef QM_CORE_FBD_FBDVALUETEXT_H
#define QM_CORE_FBD_FBDVALUETEXT_H

#include <core/fbd/FbdBlockStyles.h>

#include <optional>
#include <string>

namespace qm {

class CItemBase;
struct FbdPaintInput;

/**
 * @brief The text a block shows below its picture, composed from its fields and
 *        the program's value tables. Numbers use the C locale.
 *
 * A channel outside its table shows no value. Composing brings the block up to
 * date as painting shows it: a V block takes its scaled value (CV::RefreshValue),
 * and the 1 kHz input and, on screen, the CV block keep the text in their third label;
 * the parameterised blocks' texts come from their tables (FbdParamText).
 */
class FbdValueText final {
public:
  FbdValueText() = delete;

  /// The text of the kind, or none where the block shows nothing.
  static std::optional<std::string> Compose(CItemBase& block, FbdValueKind kind,
                                            const FbdPaintInput& input);
  /// The room, in diagram units, the block's text may take below its picture
  /// when the program is not running: a column a character (two for a wide
  /// one) and a row a line, as the labels above are measured.
  static Size Room(const CItemBase& block);
  /// Whether the kind's text is drawn in the value colour (blue) rather than the
  /// context's text colour.
  static bool IsColoured(FbdValueKind kind) noexcept {
    return kind != FbdValueKind::LogCount && kind != FbdValueKind::RunValues;
  }
};

}  // namespace qm

#endif
