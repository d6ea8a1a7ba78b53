#ifndef QM_CORE_MODEL_FBDBLOCKTYPES_H
#define QM_CORE_MODEL_FBDBLOCKTYPES_H

#include <memory>
#include <span>
#include <string_view>

namespace qm {

class CItemBase;

/**
 * @brief One row of the FBD type table: the class of a type code, its caption,
 *        operand prefix, the pin count the editor gives a new block and the one
 *        the panel's factory gives (0: the panel makes no such block).
 */
struct FbdBlockType {
  int code = 0;
  std::string_view className;
  std::string_view caption;
  std::string_view prefix;
  int pins = 0;
  int panelPins = 0;
  std::unique_ptr<CItemBase> (*make)() = nullptr;
};

/// The type table shared by the model's factory, the body reader and the editor.
class FbdBlockTypes final {
public:
  FbdBlockTypes() = delete;

  static std::span<const FbdBlockType> All() noexcept;
  /// The row of a code; none outside the table.
  static const FbdBlockType* Find(int code) noexcept;
  /// A new block of the code's class with its type code and the editor's pin
  /// count; none outside the table.
  static std::unique_ptr<CItemBase> CreateForEditor(int code);
  /// Whether blocks of this type have no output (displays, PWM, shift, link, sinks).
  static bool IsSinkType(int code) noexcept;
};

}  // namespace qm

#endif
