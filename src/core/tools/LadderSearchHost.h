#ifndef QM_CORE_TOOLS_LADDERSEARCHHOST_H
#define QM_CORE_TOOLS_LADDERSEARCHHOST_H

#include <string>

namespace qm {

class CLADProgram;
class LadderEditController;
struct LadderViewState;

/// The ladder window a find or replace command acts on: its program, its view
/// state (the cursor marks) and its edit controller (scrolling, the usage
/// recount and the undo ring). Taken afresh at every command.
struct LadderSearchTarget {
  CLADProgram& program;
  LadderViewState& view;
  LadderEditController& editor;
};

/**
 * @brief What the find and replace windows ask of the application: messages,
 *        questions, a repaint of the ladder window and the modified mark.
 */
class LadderSearchHost {
public:
  virtual ~LadderSearchHost() = default;
  virtual void ShowMessage(const std::string& caption, const std::string& text) = 0;
  /// A Yes/No question; true for Yes.
  virtual bool AskYesNo(const std::string& text) = 0;
  virtual void RedrawView() = 0;
  /// The program of the window has been changed.
  virtual void MarkModified() = 0;
};

}  // namespace qm

#endif
