#ifndef QM_CORE_LADDER_LADDEREDITHOST_H
#define QM_CORE_LADDER_LADDEREDITHOST_H

#include <core/platform/DrawContext.h>

#include <string>

namespace qm {

struct LadderProgramExtras;

/// Mouse cursors of the ladder view by resource id; 0 is the system arrow.
namespace LadderCursor {
inline constexpr int Arrow = 0;
inline constexpr int Grid = 163;
inline constexpr int LinkOn = 165;
inline constexpr int LinkOff = 166;
inline constexpr int LineOff = 171;
inline constexpr int CoilBand = 198;
inline constexpr int CoilOnly = 199;
inline constexpr int NoTool = 182;
inline constexpr int PanelHand = 221;
inline constexpr int PanelModifier = 222;
}  // namespace LadderCursor

/**
 * @brief What the ladder edit controller asks of the window that drives it:
 *        questions and messages, the mouse cursor, repaints, the layout and the
 *        vertical scroll position, the document's modified flag and the
 *        display data it keeps per program.
 *
 * Scroll positions and heights are in document units (pixels of the grid).
 */
class LadderEditHost {
public:
  virtual ~LadderEditHost() = default;

  // Questions and messages
  /// A Yes/No question with the question icon; true for Yes.
  virtual bool AskYesNo(const std::string& text, const std::string& caption) = 0;
  /// A message with an OK button.
  virtual void ShowMessage(const std::string& text, const std::string& caption) = 0;

  // Pointer
  virtual void SetCursor(int cursorId) = 0;
  /// The mouse pointer in document coordinates.
  virtual Point PointerPosition() const = 0;

  // Repaint and layout
  virtual void InvalidateLadder() = 0;
  virtual void InvalidateAnnotations() = 0;
  /// Lays the view out again from the rows in use (scroll extent, tool bars).
  virtual void Relayout() = 0;

  // Scrolling
  virtual int ScrollY() const = 0;
  virtual void SetScrollY(int y) = 0;
  virtual int ClientHeight() const = 0;

  // Document
  virtual void MarkModified() = 0;
  /// The function-box flags and the HEX switch of the current program.
  virtual LadderProgramExtras& Extras() = 0;
};

}  // namespace qm

#endif
