#ifndef QM_CORE_LADDER_LADDERKEYS_H
#define QM_CORE_LADDER_LADDERKEYS_H

namespace qm {

/// The keys the ladder view tells apart; the window maps its own key codes.
enum class LadderKey {
  Other,
  Left,
  Right,
  Up,
  Down,
  PageUp,
  PageDown,
  Home,
  End,
  Enter,
  Space,
  Insert,
  Delete,
  Escape,
  Control,
  Shift,
  Letter,  ///< 'A'..'Z' in LadderKeyEvent::letter
  Numpad,  ///< keypad digit 0..9 in LadderKeyEvent::digit
};

/// One key press or release as the ladder edit controller takes it.
struct LadderKeyEvent {
  LadderKey key = LadderKey::Other;
  char letter = 0;
  int digit = 0;
  bool ctrl = false;
  bool shift = false;
};

}  // namespace qm

#endif
