#ifndef QM_CORE_TOOLS_BLOCKLISTPANE_H
#define QM_CORE_TOOLS_BLOCKLISTPANE_H

#include <string>

namespace qm {

struct BlockListEntry;

/**
 * @brief The block list's parameter pane: the lines of one entry, its kind
 *        first and its label last, the labelled parameters of its type and
 *        mode between, joined by line feeds. The PWM table lines up in a
 *        fixed-pitch face.
 */
class BlockListPane final {
public:
  BlockListPane() = delete;

  /// Our label of a CV block's fifth value (the string table has four).
  static constexpr int kPreValue5 = 64781;

  static std::string Text(const BlockListEntry& entry);
};

}  // namespace qm

#endif
