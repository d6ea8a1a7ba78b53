#ifndef QM_CORE_APP_MODELSELECTION_H
#define QM_CORE_APP_MODELSELECTION_H

namespace qm {

class CLADProgram;
class CProgramBase;
class ProgramFrame;

/// What the Select Model dialog chose.
struct ModelChoice {
  int nModel = 0;       ///< catalogue index
  int nGeneration = 0;  ///< 0 current, 1 previous generation
  int nIoCount = 0;     ///< expansion I/O count index
};

/**
 * @brief Applies a Select Model choice to the current program.
 *
 * The generation is set before the model's device code is looked up, so the
 * code belongs to the chosen generation, and the catalogue of that generation
 * is read. A ladder program takes the choice every time: its line count
 * follows generation and layout, its display rows follow the generation's
 * limit, its comment rows stay and its undo ring starts again from the new
 * state. A choice whose line count would drop program lines that hold
 * elements, or whose display rows cannot hold the comment rows beside its
 * lines, is refused and changes nothing. Another program takes it only when
 * model or generation changed; its frame then gets the previous model record.
 * An FBD program's number pools are rebuilt for the new model and its undo
 * history starts anew.
 */
class ModelSelection final {
public:
  enum class Result { kApplied, kUnchanged, kRefused, kCommentsDoNotFit };
  /// "The program has elements beyond the line count of that model!"
  static constexpr int kLinesInUseText = 65325;
  /// "The program's comment rows do not fit beside that model's lines (max=%d rows, ...)!"
  static constexpr int kCommentsDoNotFitText = 65491;

  ModelSelection() = delete;

  /// The line count of a generation and layout.
  static int LineCount(int generation, bool fiveContact) noexcept;
  static Result ApplyLadder(CLADProgram& program, const ModelChoice& choice);
  static Result ApplyOther(CProgramBase& program, const ModelChoice& choice, ProgramFrame* frame);

private:
  /// Generation, catalogue, model number, record and device code.
  static void SetModel(CProgramBase& program, const ModelChoice& choice);
};

}  // namespace qm

#endif
