#ifndef QM_CORE_UI_BLOCKNUMBERFIELD_H
#define QM_CORE_UI_BLOCKNUMBERFIELD_H

#include <string>
#include <string_view>

namespace qm {

/**
 * @brief The number field of the function blocks numbered in a word of their
 *        own (AS, MD, MX, DR, PID, AR, CV, RTC, comparator; timer, counter,
 *        filter and MU alike): one or two hexadecimal digits, shown upper-case,
 *        at most the model's count of the kind.
 *
 * "0" and "00" pass while typing and stand for 01 at OK; any two digits may
 * stand while typing, OK refuses empty and a number past the limit. The limit is the
 * model's count, never a fixed 250: the kind's in-use table holds only that
 * many numbers.
 */
class BlockNumberField final {
public:
  BlockNumberField() = delete;

  /// Whether a typed text may stand: empty, 1 or 2 hex digits (either case).
  static bool Accept(std::string_view text) noexcept;
  /// Whether a text OK takes: 1 or 2 hex digits, value 0..highest.
  static bool InRange(std::string_view text, int highest) noexcept;
  /// The text as the field shows it: upper-case.
  static std::string Shown(std::string_view text);
  /// The number a text stands for at OK: "0", "00" and empty are 1; -1 for a
  /// text that is no number.
  static int Number(std::string_view text) noexcept;
  /// A number as the field shows it ("%.2X").
  static std::string Text(int number);
  /// String 62380 ("%.2X used as a double coil!"), shown after a kind's prefix ("AS ").
  static constexpr int kDoubleUse = 62380;
};

}  // namespace qm

#endif
