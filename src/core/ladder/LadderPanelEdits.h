#ifndef QM_CORE_LADDER_LADDERPANELEDITS_H
#define QM_CORE_LADDER_LADDERPANELEDITS_H

#include <core/model/LadderLayout.h>
#include <core/panel/ladder/PanelLadderEdits.h>

#include <functional>

namespace qm {

struct LadderProgramExtras;

/**
 * @brief The ladder editor's row edits for the panel's LCD ladder: a program
 *        line's display row is found by counting program rows, and the row
 *        edits move the lines, rows, comments and box flags together; the
 *        editor's cursor marks move with the rows and go into every undo
 *        snapshot.
 */
class LadderPanelEdits final : public PanelLadderEdits {
public:
  /// The box flags of the program being edited (none: rows move without them).
  using ExtrasSource = std::function<LadderProgramExtras*()>;

  LadderPanelEdits(CursorMarks& marks, ExtrasSource extras) : m_marks(marks), m_extras(std::move(extras)) {}

  bool InsertLine(CLADProgram& program, int line) override;
  bool DeleteLine(CLADProgram& program, int line) override;
  bool ToggleLink(CLADProgram& program, int connector) override;
  void PushUndo(CLADProgram& program) override;

  /// The display row of a program line; -1 when the rows in use hold fewer lines.
  static int RowOfLine(const CLADProgram& program, int line) noexcept;

private:
  LadderProgramExtras* Extras() const { return m_extras ? m_extras() : nullptr; }

  CursorMarks& m_marks;
  ExtrasSource m_extras;
};

}  // namespace qm

#endif
