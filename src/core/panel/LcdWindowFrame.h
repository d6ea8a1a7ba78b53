#ifndef QM_CORE_PANEL_LCDWINDOWFRAME_H
#define QM_CORE_PANEL_LCDWINDOWFRAME_H

#include <array>

namespace qm {

/// What one paint shows on the LCD: the 64 glyphs of the window, the cell just
/// past it (the index of a 16 x 16 character that starts in the last
/// position; -1 past the buffer's end) and the window position of the
/// underline cursor (-1 for none).
struct LcdWindowFrame {
  std::array<int, 64> glyphs{};
  int pastWindow = -1;
  int underline = -1;
};

}  // namespace qm

#endif
