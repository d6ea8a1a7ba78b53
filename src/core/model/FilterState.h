#ifndef QM_CORE_MODEL_FILTERSTATE_H
#define QM_CORE_MODEL_FILTERSTATE_H

#include <array>

namespace qm {

/// Run-time state of one filter block (F01..F1F): fifteen words (0 the current
/// value, 1 and 2 the shown parameters) and three sample histories of five.
struct FilterState {
  std::array<int, 15> anFields{};
  std::array<std::array<int, 5>, 3> aHistories{};
};

}  // namespace qm

#endif
