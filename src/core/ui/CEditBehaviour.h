#ifndef QM_CORE_UI_CEDITBEHAVIOUR_H
#define QM_CORE_UI_CEDITBEHAVIOUR_H

#include "MaskedEditModel.h"

#include <string>
#include <string_view>

namespace qm {

/**
 * @brief An input behaviour: decides which typed characters an edit takes, where
 * the caret goes and what the valid form of its text is.
 *
 * A behaviour serves one edit (its owner) and lives and dies with it.
 */
class CEditBehaviour {
public:
  explicit CEditBehaviour(MaskedEditModel& owner) noexcept : mOwner(owner) {}
  virtual ~CEditBehaviour() = default;
  CEditBehaviour(const CEditBehaviour&) = delete;
  CEditBehaviour& operator=(const CEditBehaviour&) = delete;

  /// The valid form of the owner's current text.
  virtual std::string MakeValidText() = 0;
  /// The answer to a typed character (WM_CHAR).
  virtual void HandleChar(char ch) = 0;
  /// The answer to a key (WM_KEYDOWN); by default the control's own processing.
  virtual void HandleKeyDown(EditKey key);
  /// The answer to a paste; by default the edit's shared paste handler.
  virtual void HandlePaste(std::string_view clipboard);

protected:
  /// Lets the control insert the character itself (replacing the selection).
  void DefaultChar(char ch) { mOwner.defaultChar(ch); }
  /// The Delete rule of the fixed-layout fields: characters go only at the end.
  void DeleteAtEndOnly();
  /// Stores a setting that changes and brings the owner's text to its new valid form.
  template <class T>
  void changeSetting(T& setting, const T& value) {
    if (setting == value) return;
    setting = value;
    mOwner.Revalidate();
  }

  MaskedEditModel& mOwner;
};

}  // namespace qm

#endif
