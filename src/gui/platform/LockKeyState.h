#ifndef QM_GUI_PLATFORM_LOCKKEYSTATE_H
#define QM_GUI_PLATFORM_LOCKKEYSTATE_H

#include <array>
#include <cstdint>
#include <optional>

class QKeyEvent;

namespace qm::gui {

/**
 * @brief What the windowing system tells of the Caps, Num and Scroll Lock
 *        states, for the status bar's indicators.
 *
 * The locks are the keyboard's, not the application's: an indicator shows
 * only what the platform reports, never a guess from counting key presses.
 * X11 answers at start-up; X11 and Wayland key events carry the X modifier
 * mask, in which Caps Lock is Lock and Num Lock is Mod2 (Scroll Lock has no
 * modifier there). Elsewhere nothing is known and the indicators stay blank.
 */
class LockKeyState final {
public:
  enum Lock { kCaps, kNum, kScroll };
  using States = std::array<std::optional<bool>, 3>;
  /// Where the key events' lock states come from.
  enum class Source { kNone, kXModifiers };

  static constexpr std::uint32_t kXLockMask = 0x02;  ///< Lock: Caps Lock
  static constexpr std::uint32_t kXMod2Mask = 0x10;  ///< Mod2: Num Lock

  LockKeyState() = delete;

  /// The source of the platform the application runs on.
  static Source PlatformSource();
  /// The three locks as the display has them now; none where it cannot tell.
  static States Query();
  /// What a key event tells: its X modifier mask holds the locks as they were
  /// before the key, so a lock key's own press turns its lock over.
  static States FromKeyEvent(const QKeyEvent& event, Source source);
};

}  // namespace qm::gui

#endif
