#ifndef QM_CORE_PANEL_PANELKEYHOST_H
#define QM_CORE_PANEL_PANELKEYHOST_H

#include <core/platform/DrawContext.h>

namespace qm {

class PanelLadderEdits;

/// Mouse cursors of the panel by resource id; 0 is the system arrow.
namespace PanelCursor {
inline constexpr int kArrow = 0;
inline constexpr int kHand = 221;     ///< over a key, switch or button
inline constexpr int kAltMode = 222;  ///< while the alternate key mode is on
}  // namespace PanelCursor

/**
 * @brief What the panel keypad asks of the window that shows the panel:
 *        repaints, the mouse cursor and pointer, messages by string number,
 *        the document's modified flag and the editor's buffers.
 */
class PanelKeyHost {
public:
  virtual ~PanelKeyHost() = default;

  virtual void Repaint() = 0;
  virtual void SetCursor(int cursorId) = 0;
  /// Moves the mouse pointer to a document point (the keypad's key centre);
  /// best effort: a window system may refuse.
  virtual void MovePointerTo(Point /*documentPoint*/) {}
  /// A modal message box with the string table's text.
  virtual void ShowMessage(int textId) = 0;
  virtual void SetModified() = 0;
  /// Clearing the program from the panel: the editor's copy buffer and line
  /// tables are emptied and the used elements recounted.
  virtual void ClearEditorBuffers() {}
  virtual void RecountUsedElements() {}
  /// The ladder editor's line, link and undo edits for the panel's LCD
  /// ladder; none: the panel moves no lines and links nothing.
  virtual PanelLadderEdits* LadderEdits() { return nullptr; }
};

}  // namespace qm

#endif
