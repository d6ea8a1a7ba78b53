#ifndef QM_CORE_UI_MASKEDEDITMODEL_H
#define QM_CORE_UI_MASKEDEDITMODEL_H

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace qm {

class CEditBehaviour;

/// The keys whose WM_KEYDOWN the validated edits look at.
enum class EditKey : std::uint8_t { Delete, Left, Right, Home, End, Up, Down };

/// Which of an edit's messages reach its behaviour rather than the control.
struct EditRouting {
  bool keyDownToBehaviour = true;  ///< false: every key goes to the control itself
  bool validateSetText = true;     ///< false: text set by the program is taken as given
};

/// True for the characters an edit control inserts (not control characters).
constexpr bool isPrintableChar(char c) noexcept {
  const auto u = static_cast<unsigned char>(c);
  return u >= 0x20 && u != 0x7F;
}
constexpr bool isDigitChar(char c) noexcept { return c >= '0' && c <= '9'; }
constexpr char kBackspace = 8;

/**
 * @brief A single-line edit control as its input behaviour sees it: the text, the
 * selection, the control's own processing of characters, keys and paste, and the
 * messages an edit sends to itself.
 *
 * This is the window-free half of `CMaskedEdit`. A window routes its events into
 * the message operations (typeChar, keyDown, paste, cut, clear, setWindowText) and
 * then shows text() and the selection; takeBeeps() tells it how many warning
 * beeps the edit gave. The text is single-byte; positions are byte indices.
 * A selection is ordered (start <= end); the caret is start == end.
 */
class MaskedEditModel {
public:
  explicit MaskedEditModel(EditRouting routing = {}) noexcept;
  virtual ~MaskedEditModel();
  MaskedEditModel(const MaskedEditModel&) = delete;
  MaskedEditModel& operator=(const MaskedEditModel&) = delete;

  // State
  const std::string& GetText() const noexcept { return mText; }
  int selStart() const noexcept { return mSelStart; }
  int selEnd() const noexcept { return mSelEnd; }
  int length() const noexcept { return static_cast<int>(mText.size()); }
  /// Warning beeps since the last call; the count is reset.
  int takeBeeps() noexcept;

  // Messages as the window routes them
  void typeChar(char ch);                  ///< WM_CHAR, then the key presses it synthesized
  void keyDown(EditKey key);               ///< WM_KEYDOWN
  void paste(std::string_view clipboard);  ///< WM_PASTE
  std::string cut();                       ///< WM_CUT; the text for the clipboard
  void clear();                            ///< WM_CLEAR
  void setWindowText(std::string_view text);  ///< WM_SETTEXT

  // Operations of the edit
  /// Sets the window text, then brings it to its valid form.
  void SetText(std::string_view text);
  /// Replaces the window text by MakeValidText when they differ.
  void Revalidate();
  /// The valid form of the window text, by the current behaviour.
  std::string MakeValidText();
  /// Asked before every insertion; no edit of the family refuses here.
  virtual bool AcceptsChar(char ch) const;

  // The shared handlers of the edit family
  void OnPaste(std::string_view clipboard);

  // The control's own processing, for behaviours
  void setSel(int start, int end) noexcept;
  void replaceSel(std::string_view s);
  void defaultChar(char ch);
  void defaultKeyDown(EditKey key);
  void defaultPaste(std::string_view clipboard);
  /// Sets the text exactly as given, caret at 0, without any validation.
  void setTextUnchecked(std::string_view text);
  /// WM_CHAR sent by the edit to itself (handled at once).
  void sendChar(char ch);
  /// A key press synthesized for ch: handled after the current message.
  void synthesizeKey(char ch);
  void beep() noexcept { ++mBeeps; }

protected:
  void setBehaviour(CEditBehaviour* behaviour) noexcept { mBehaviour = behaviour; }
  CEditBehaviour* behaviour() const noexcept { return mBehaviour; }

private:
  void dispatchChar(char ch);
  void eraseRange(int start, int end);

  EditRouting mRouting;
  CEditBehaviour* mBehaviour = nullptr;
  std::string mText;
  int mSelStart = 0;
  int mSelEnd = 0;
  int mBeeps = 0;
  std::deque<char> mSynthesized;
};

}  // namespace qm

#endif
