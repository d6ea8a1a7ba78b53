/*
 * Keeps the drawing state and its stack for all painters; each change is made here first and then
 * passed to the implementation's hook.
 */
#include "DrawContext.h"

#include <algorithm>

namespace qm {

Rect Rect::intersected(const Rect& other) const noexcept {
  const Rect common{std::max(left, other.left), std::max(top, other.top),
                    std::min(right, other.right), std::min(bottom, other.bottom)};
  return common.isEmpty() ? Rect{} : common;
}

DrawContext::~DrawContext() = default;

void DrawContext::clipTo(const Rect& rect) {
  const Rect asked = rect.isEmpty() ? Rect{} : rect;
  // The clip can only shrink here; an empty request sets an empty clip, which differs from having
  // none.
  mState.clip = mState.clip ? mState.clip->intersected(asked) : asked;
  onClipTo(rect);
}

void DrawContext::save() {
  mSaved.push_back(mState);
  onSave();
}

void DrawContext::restore() {
  if (mSaved.empty()) return;
  mState = std::move(mSaved.back());
  mSaved.pop_back();
  onRestore();
}

}  // namespace qm
