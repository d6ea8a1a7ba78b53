/*
 * Supplies the default answers to keys and pastes by handing them to the owner.
 */
#include "CEditBehaviour.h"

namespace qm {

void CEditBehaviour::HandleKeyDown(EditKey key) {
  mOwner.defaultKeyDown(key);
}

void CEditBehaviour::HandlePaste(std::string_view clipboard) {
  mOwner.OnPaste(clipboard);
}

void CEditBehaviour::DeleteAtEndOnly() {
  const int s = mOwner.selStart();
  const int e = mOwner.selEnd();
  const int n = mOwner.length();
  // In "12/05" a caret at 4 may delete the 5, but one at 1 would shift what follows.
  if (e == n || (s == e && s == n - 1)) mOwner.defaultKeyDown(EditKey::Delete);
}

}  // namespace qm
