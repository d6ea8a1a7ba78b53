#ifndef QM_CORE_DEVICE_PROGRESSMARK_H
#define QM_CORE_DEVICE_PROGRESSMARK_H

#include <string>

namespace qm {

/// A value that its frame field cannot carry: the transfer refuses it before
/// anything is sent.
struct FieldRefusal {
  std::string field;
  long long value = 0;
};

/// Progress of a transfer: a step text (string-table number) and bar range
/// shown before a frame, and the bar position. -1 leaves a value as it is.
struct ProgressMark {
  int textId = -1;
  int range = -1;
  int position = -1;
};

}  // namespace qm

#endif
