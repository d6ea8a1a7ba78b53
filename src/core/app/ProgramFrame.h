#ifndef QM_CORE_APP_PROGRAMFRAME_H
#define QM_CORE_APP_PROGRAMFRAME_H

#include <core/app/FrameCommandRules.h>
#include <core/app/ProgramTransitions.h>
#include <core/model/LadderLayout.h>

#include <memory>
#include <optional>
#include <string>

namespace qm {

class CModelType;

/**
 * @brief What the main frame asks of the window of the current program (the
 *        ladder or the FBD frame with its view).
 *
 * The main frame offers a command's enabling to the frame first, hands it the
 * forwarded commands by id, and reads the few states its own rules and
 * commands need. Everything has a harmless default, so a frame implements what
 * it has.
 */
class ProgramFrame {
public:
  virtual ~ProgramFrame() = default;

  /// The frame's own enabling of a command (its view answers first); none
  /// leaves it to the main frame's rules.
  virtual std::optional<CommandUi> UpdateOwnCommand(int /*id*/) const { return std::nullopt; }
  /// Runs a forwarded command (or a tool-window toggle); false when the
  /// frame has no such operation.
  virtual bool ExecuteCommand(int /*id*/) { return false; }

  // States the main frame's rules read
  virtual bool IsToolWindowVisible(int /*id*/) const { return false; }
  virtual bool AreLadderToolBarsShown() const { return false; }
  virtual bool ViewSwitch(int /*id*/) const { return true; }
  virtual void SetViewSwitch(int /*id*/, bool /*on*/) {}
  virtual void SetLadderToolBarsShown(bool /*shown*/) {}
  virtual int FbdUndoPosition() const { return 0; }
  virtual int FbdUndoSize() const { return 0; }

  // Operations the main frame's own commands use
  /// Reads the relay's system settings into the program ("IR", "SR", "SRM").
  virtual void ReadModuleSystem() {}
  /// The ladder view's cursor marks (a contact-layout conversion moves them).
  virtual CursorMarks* ViewCursorMarks() { return nullptr; }
  /// After a contact-layout conversion or a model change: lay the view out
  /// again, take the first undo snapshot and repaint.
  virtual void AfterLayoutChange() {}
  /// The FBD frame takes the previous model record after a model change.
  virtual void ApplyModelChange(std::unique_ptr<CModelType> /*previous*/) {}
  virtual void SetStatusPane(int /*pane*/, const std::string& /*text*/) {}
  /// The current program gives way (another station is chosen, or an import
  /// replaces it): the windows that show it close, and the view lets go of
  /// its selection and gestures. The frame registers it in the transition
  /// table; the table's leave step calls it.
  virtual void ReleaseProgram() {}

  /// The table of the transition steps (the main frame's): the frame's own
  /// windows and its view register there as they open.
  void AttachTransitions(ProgramTransitions* table) {
    m_pTransitions = table;
    OnTransitionsAttached();
  }
  ProgramTransitions* Transitions() const noexcept { return m_pTransitions; }
  /// The leave step: every participant applies (asking), closes or lets go.
  void LeaveProgram(ProgramLeaveReason why) {
    if (m_pTransitions != nullptr) m_pTransitions->ProgramLeaving(why);
  }
  /// The run-mode step for the program shown: every participant follows the
  /// change from the mode the last step (or the program's showing) left. False
  /// when the frame has no table: a frame outside the shell follows on its own.
  bool StepRunMode(const CProgramBase* program) {
    const RunModeState now = program != nullptr ? RunModeOf(*program) : RunModeState{};
    const RunModeChange change{m_runMode, now};
    m_runMode = now;
    if (m_pTransitions == nullptr) return false;
    m_pTransitions->RunModeChanged(change);
    return true;
  }
  /// The program now shown: the run-mode step reports changes from its mode.
  void TakeRunModeOf(const CProgramBase& program) { m_runMode = RunModeOf(program); }

protected:
  /// The table is there: the frame registers what lives as long as it does.
  virtual void OnTransitionsAttached() {}

private:
  ProgramTransitions* m_pTransitions = nullptr;
  RunModeState m_runMode;  ///< of the program shown, as the last run-mode step left it
};

}  // namespace qm

#endif
