#ifndef QM_CORE_FBD_FBDPINLABELS_H
#define QM_CORE_FBD_FBDPINLABELS_H

#include <optional>
#include <string>

namespace qm {

class CItemBase;

/**
 * @brief The labels the editor shows beside the pin under the pointer: what an
 *        input of a block type (and mode) means, and the two outputs of a timer
 *        in mode 6.
 *
 * Texts come from the string table by number, so an edition may replace them.
 */
class FbdPinLabels final {
public:
  FbdPinLabels() = delete;

  /// The label of input n (inputs count from 1); empty for a pin the table does
  /// not name (the box is drawn all the same).
  static std::string InputLabel(int type, int mode, int n);
  /// The label of output n; none for every output but a mode-6 timer's.
  static std::optional<std::string> OutputLabel(int type, int mode, int n);
  /// The mode the labels follow: timers, counters, comparators and AR blocks; else 0.
  static int LabelMode(const CItemBase& block) noexcept;
};

}  // namespace qm

#endif
