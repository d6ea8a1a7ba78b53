#ifndef QM_CORE_UI_NUMBERLISTTYPING_H
#define QM_CORE_UI_NUMBERLISTTYPING_H

namespace qm {

/// Virtual-key codes of the keys the number lists take.
namespace VirtualKey {
inline constexpr int Digit0 = 0x30;  ///< '0'..'9' are 0x30..0x39
inline constexpr int LetterA = 0x41;  ///< 'A'..'F' are 0x41..0x46
inline constexpr int Numpad0 = 0x60;  ///< keypad 0..9 are 0x60..0x69
}  // namespace VirtualKey

/**
 * @brief Two-key hexadecimal entry into a drop-down number list ("01", "02",
 *        ...) of the element editors.
 *
 * The first hex key, typed into the closed list, selects the element of that
 * digit and drops the list down; the second, typed into the dropped list,
 * selects the element of both digits and closes it. A value above the bound
 * selects the element of the second digit alone. Whatever is typed, the entry
 * chosen is always one the list holds (the last entry for a number past its
 * end), so the list is never left without a selection.
 */
class NumberListTyping final {
public:
  struct Outcome {
    bool consumed = false;  ///< the key was taken; the list handles nothing more
    int entry = -1;         ///< the entry to select (0-based); -1 when not consumed
    bool dropDown = false;  ///< drop the list down
    bool closeUp = false;   ///< close the dropped list
  };

  /// 0..9 for '0'..'9' and the keypad digits, 10..15 for 'A'..'F', else -1.
  static int HexKeyValue(int key) noexcept;

  /// One key-down while the list has the focus. bound: the highest number
  /// typing accepts; entries: how many numbers the list holds.
  Outcome OnKey(int key, bool listDropped, int bound, int entries) noexcept;

  /// The last key typed into the closed list (a main-keyboard 0 included).
  int m_nLastKey = 0;
};

}  // namespace qm

#endif
