#ifndef QM_CORE_UI_SYMBOLTEXTRULE_H
#define QM_CORE_UI_SYMBOLTEXTRULE_H

#include <cstddef>
#include <string>
#include <string_view>

namespace qm {

/**
 * @brief The limit of an operand symbol: 12 bytes as the program stores it
 *        (GB2312), so a Chinese character counts two.
 */
class SymbolTextRule final {
public:
  static constexpr std::size_t kMaxBytes = 12;

  SymbolTextRule() = delete;

  /// Bytes the UTF-8 text takes in the program.
  static std::size_t StoredBytes(std::string_view utf8);
  static bool Fits(std::string_view utf8) { return StoredBytes(utf8) <= kMaxBytes; }
  /// The longest leading part of the UTF-8 text, in whole characters, that fits.
  static std::string Clip(std::string_view utf8);
};

}  // namespace qm

#endif
