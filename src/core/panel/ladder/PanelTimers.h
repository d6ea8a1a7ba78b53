#ifndef QM_CORE_PANEL_LADDER_PANELTIMERS_H
#define QM_CORE_PANEL_LADDER_PANELTIMERS_H

#include <array>

namespace qm {

/// The ladder view's panel timers: every id and period in one table. Each is
/// one-shot (its first tick ends it); the blink timer is the frame's.
namespace PanelTimer {

inline constexpr int kTimedNotice = 8;   ///< a timed notice on the main menu
inline constexpr int kLineNotice = 16;   ///< the LCD ladder's line notice on opening
inline constexpr int kCellNotice = 17;   ///< a notice over four cells of the LCD ladder
inline constexpr int kTempScreen = 18;   ///< a one-second temporary screen

struct Entry {
  int id;
  int periodMs;
};

inline constexpr std::array<Entry, 4> kTable = {{
    {kTimedNotice, 1000},
    {kLineNotice, 1000},
    {kCellNotice, 1000},
    {kTempScreen, 1000},
}};

/// The blink period once a temporary screen has ended.
inline constexpr int kBlinkRestartMs = 400;

/// The table's period of an id; 0 for an id not in the table.
constexpr int PeriodOf(int id) noexcept {
  for (const Entry& e : kTable) {
    if (e.id == id) return e.periodMs;
  }
  return 0;
}

}  // namespace PanelTimer

}  // namespace qm

#endif
