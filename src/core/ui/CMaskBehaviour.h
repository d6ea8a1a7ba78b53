#ifndef QM_CORE_UI_CMASKBEHAVIOUR_H
#define QM_CORE_UI_CMASKBEHAVIOUR_H

#include "CEditBehaviour.h"

#include <string>
#include <string_view>

namespace qm {

/**
 * @brief A digit mask: "#" stands for one decimal digit, every other character is
 * a literal copied into the text ("##.##", "####"). An empty mask takes anything.
 * Characters can be removed only at the end of a masked text.
 */
class CMaskBehaviour : public CEditBehaviour {
public:
  CMaskBehaviour(MaskedEditModel& owner, std::string mask);

  void SetMask(const std::string& mask);
  const std::string& GetMask() const noexcept { return mMask; }
  /// The digits of the window text, in order.
  std::string GetDigitText() const;

  std::string MakeValidText() override;
  void HandleChar(char ch) override;
  void HandleKeyDown(EditKey key) override;

protected:
  /// A printable character typed at a "#" place s of the mask; the selection is
  /// s..e in a text of length n.
  virtual void typeAtDigitPlace(char ch, int s, int e, int n);
  /// Whether a literal typed at its own place inside the text always types over
  /// the character there, or only once the text is as long as the mask.
  virtual bool literalsOverwrite() const noexcept { return false; }
  /// Whether a "#" place holds c.
  virtual bool placeTakes(char c) const noexcept { return isDigitChar(c); }

  /// The selection the character ch replaces at position s of a text of length
  /// n: a selection, else a place to insert at while the text is shorter than
  /// the mask, else the character there. Where that would push a literal out of
  /// its place, ch types over the character at s instead.
  void selectForDigit(char ch, int s, int e, int n);
  /// A digit at a "#" place: appended at the end of the text, else typed over the
  /// text there after the Delete rule. Returns true when it was typed over.
  bool overwriteDigit(char ch, int s, int e, int n);

  /// Stores the mask without revalidating (the multi-mask edit keeps its last
  /// mask here).
  void storeMask(const std::string& mask) { mMask = mask; }
  friend class MultiMaskEditModel;

private:
  int maskLength() const noexcept { return static_cast<int>(mMask.size()); }
  /// Whether each character of text stands at a place of the mask that holds it.
  bool fitsMask(std::string_view text) const noexcept;
  /// Backspace inside the text removes nothing but asks the Delete rule.
  /// Returns true when ch was a control character and has been dealt with.
  bool handleControlChar(char ch);
  /// A literal typed at its own place (s < n types over, s = n appends).
  void typeLiteralAtPlace(char ch, int s, int n);
  /// A digit typed where a literal stands: the literals up to the next digit
  /// place are filled in and the digit is typed again there.
  void typeDigitAtLiteral(char ch, int s);

  std::string mMask;
};

}  // namespace qm

#endif
