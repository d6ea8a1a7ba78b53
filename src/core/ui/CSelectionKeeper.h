#ifndef QM_CORE_UI_CSELECTIONKEEPER_H
#define QM_CORE_UI_CSELECTIONKEEPER_H

#include "MaskedEditModel.h"

namespace qm {

/**
 * @brief Remembers an edit's selection and puts it back when it goes out of scope,
 * so a behaviour can rewrite the text without losing the caret.
 */
class CSelectionKeeper final {
public:
  explicit CSelectionKeeper(MaskedEditModel& edit) noexcept
      : mEdit(edit), mStart(edit.selStart()), mEnd(edit.selEnd()) {}
  ~CSelectionKeeper() { mEdit.setSel(mStart, mEnd); }
  CSelectionKeeper(const CSelectionKeeper&) = delete;
  CSelectionKeeper& operator=(const CSelectionKeeper&) = delete;

  void MoveBy(int n) noexcept {
    mStart += n;
    mEnd += n;
  }
  int start() const noexcept { return mStart; }
  int end() const noexcept { return mEnd; }

private:
  MaskedEditModel& mEdit;
  int mStart;
  int mEnd;
};

}  // namespace qm

#endif
