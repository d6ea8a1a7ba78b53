#ifndef QM_CORE_LADDER_LADDERUNDO_H
#define QM_CORE_LADDER_LADDERUNDO_H

#include <core/model/LadderLayout.h>

namespace qm {

class CLADProgram;

/**
 * @brief The arithmetic of a ladder program's undo ring of four snapshots:
 *        the push after every edit, and the undo and redo steps that restore a
 *        slot.
 *
 * The slot at the ring position always holds the current state, so at most
 * three steps can be undone. A step restores the slot's program data and
 * hands back the cursor marks kept with it.
 */
class LadderUndo final {
public:
  LadderUndo() = delete;

  /// Takes the snapshot that ends an edit, with the view's cursor marks.
  static void Push(CLADProgram& program, const CursorMarks& marks);
  /// Takes the state a program is shown with as the ring's first slot when the
  /// ring holds none yet (a new program), so that its first edit can be undone.
  static void PushFirst(CLADProgram& program, const CursorMarks& marks);
  static bool CanUndo(const CLADProgram& program) noexcept;
  static bool CanRedo(const CLADProgram& program) noexcept;
  /// One step back; false, nothing changed, when none is left.
  static bool Undo(CLADProgram& program, CursorMarks& marks);
  /// One undone step forward again.
  static bool Redo(CLADProgram& program, CursorMarks& marks);
};

}  // namespace qm

#endif
