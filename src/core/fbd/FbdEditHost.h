#ifndef QM_CORE_FBD_FBDEDITHOST_H
#define QM_CORE_FBD_FBDEDITHOST_H

#include <string>

namespace qm {

class BlockDialogModel;
class FbdFrameHost;

/**
 * @brief What the FBD edit controller asks of its view: repaint, the scroll
 *        sizes, the modified mark, messages, the page format dialog and the
 *        frame of the program window.
 *
 * Everything has a harmless default, so a test implements only what it checks.
 */
class FbdEditHost {
public:
  FbdEditHost() = default;
  FbdEditHost(const FbdEditHost&) = delete;
  FbdEditHost& operator=(const FbdEditHost&) = delete;
  virtual ~FbdEditHost() = default;

  virtual void Invalidate() {}
  /// The zoom or the page settings changed: the main frame and the view lay out again.
  virtual void Relayout() {}
  virtual void MarkModified() {}
  virtual void ShowMessage(const std::string& /*text*/) {}
  /// Opens the modeless page format dialog (again) over the view.
  virtual void OpenPageFormat() {}
  /// Runs the find dialog over the view, modally.
  virtual void OpenFind() {}
  /// Runs the block list of the view's program (the selected blocks only, or all), modally.
  virtual void OpenBlockList(bool /*selectedOnly*/) {}
  /// The frame of the main frame's active FBD window; none outside one.
  virtual FbdFrameHost* Frame() { return nullptr; }
  /// Runs a block dialog's form (by resource id) over the model, modally; true
  /// for OK (the form has run the model's Check).
  virtual bool RunBlockDialog(BlockDialogModel& /*model*/, int /*form*/) { return false; }
  /// Runs the note text dialog at the pointer over `text`; true for OK.
  virtual bool EditNoteText(std::string& /*text*/) { return false; }
  /// Shows a mouse cursor by id (0 the arrow).
  virtual void SetCursor(int /*id*/) {}
  /// Confines the pointer to the view for a drag (the mouse grab), or frees it.
  virtual void GrabPointer(bool /*grab*/) {}
};

}  // namespace qm

#endif
