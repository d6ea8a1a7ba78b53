#ifndef QM_TESTS_GUI_APP_COMMANDTABLESLICE_H
#define QM_TESTS_GUI_APP_COMMANDTABLESLICE_H

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace qm::tests {

/// One of `count` interleaved parts of a command table whose commands each run
/// in a fresh window: the parts are cases of their own, so ctest runs them side
/// by side instead of one process trying every command of a window in turn.
struct CommandTableSlice {
  int index = 0;
  int count = 1;

  /// The places of this part, every count-th from the index.
  template <class Place>
  std::vector<Place> Take(const std::vector<Place>& all) const {
    std::vector<Place> part;
    for (std::size_t i = static_cast<std::size_t>(index); i < all.size(); i += static_cast<std::size_t>(count))
      part.push_back(all[i]);
    return part;
  }

  /// How many of the part's commands must act when `least` of all `total` must:
  /// the share, rounded up, so that the parts together ask at least as much.
  int LeastOfPart(int least, std::size_t part, std::size_t total) const {
    if (total == 0) return least;
    const auto share = (static_cast<std::size_t>(least) * part + total - 1) / total;
    return static_cast<int>(share);
  }
};

/// A case name's suffix for the slice, e.g. "Part3of8".
inline std::string SliceName(const ::testing::TestParamInfo<int>& info, int count) {
  return "Part" + std::to_string(info.param + 1) + "of" + std::to_string(count);
}

}  // namespace qm::tests

#endif
