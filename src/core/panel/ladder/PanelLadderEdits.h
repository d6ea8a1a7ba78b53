#ifndef QM_CORE_PANEL_LADDER_PANELLADDEREDITS_H
#define QM_CORE_PANEL_LADDER_PANELLADDEREDITS_H

namespace qm {

class CLADProgram;

/**
 * @brief The ladder editor's edits that the LCD ladder of the panel makes:
 *        whole lines and vertical links, which move or change the editor's
 *        display rows (row kinds, comments, box flags, cursor marks) with the
 *        program's lines, and the undo snapshot that ends every edit, which
 *        keeps the editor's cursor marks.
 *
 * Lines are program lines (0 the first); the program's whole extent moves,
 * not only the 300 lines the LCD shows.
 */
class PanelLadderEdits {
public:
  virtual ~PanelLadderEdits() = default;
  /// A blank line before a program line; false, nothing moved, when the
  /// line has no display row or the last row in use is not empty.
  virtual bool InsertLine(CLADProgram& program, int line) = 0;
  /// Removes a program line, the lines below closing up; false when the
  /// line has no display row.
  virtual bool DeleteLine(CLADProgram& program, int line) = 0;
  /// Adds or removes the vertical link from a connector (grid offset, not
  /// on the first line) up to the line above.
  virtual bool ToggleLink(CLADProgram& program, int connector) = 0;
  /// The snapshot that ends an edit, with the editor's cursor marks.
  virtual void PushUndo(CLADProgram& program) = 0;
};

}  // namespace qm

#endif
