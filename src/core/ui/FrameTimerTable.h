#ifndef QM_CORE_UI_FRAMETIMERTABLE_H
#define QM_CORE_UI_FRAMETIMERTABLE_H

#include <array>
#include <cstddef>

namespace qm {

/// One timer of a program frame: its id, its usual period and whether its own
/// tick stops it. Both frames keep every timer of theirs in one table of these.
struct FrameTimerEntry {
  int id;
  int periodMs;
  bool oneShot;
};

/// The period of an id in a frame's table; 0 for an id not in it.
template <std::size_t N>
constexpr int TimerPeriodIn(const std::array<FrameTimerEntry, N>& table, int id) noexcept {
  for (const FrameTimerEntry& s : table) {
    if (s.id == id) return s.periodMs;
  }
  return 0;
}

}  // namespace qm

#endif
