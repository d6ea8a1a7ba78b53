#ifndef QM_CORE_FBD_FBDSIMTOOLADAPTER_H
#define QM_CORE_FBD_FBDSIMTOOLADAPTER_H

#include <core/model/CFBDProgram.h>
#include <core/sim/SimToolTarget.h>

#include <functional>
#include <string>

namespace qm {

/**
 * @brief The simulation tools' target in an FBD frame: the tools write the
 *        program's simulated arrays, as for a ladder program, and this
 *        adapter carries their changes into the blocks the FBD simulator
 *        reads (inputs, markers and the high-speed values).
 *
 * The link bits, the AT, analog and high-speed values need no carrying: the
 * simulator reads them where the tools write them. Forcing an operand of a
 * monitored relay goes through the frame's force.
 */
class FbdSimToolAdapter final : public SimToolTarget {
public:
  using ProgramSource = std::function<CFBDProgram*()>;
  using Force = std::function<bool(const std::string& name, bool on)>;

  FbdSimToolAdapter(ProgramSource source, Force force);

  /// Called after a change, for the view to paint it.
  void SetRepaint(std::function<void()> repaint) { m_repaint = std::move(repaint); }

  // SimToolTarget
  CFBDProgram* ActiveProgram() override;
  bool ForceOperand(std::string_view operand, bool on) override;
  /// TakeToolStates, then a repaint.
  void OnStatesChanged() override;
  /// Only the blocks of the inputs the rule switched take their states, then a repaint.
  void OnRuleAction(const ElementStates& before) override;

  /// Every operand block (I, X, Z, M, N, J) takes its array state (with
  /// `before`, only where the array changed since: what a simulation rule
  /// switched); the high-speed input blocks take the tool's values.
  static void TakeToolStates(CFBDProgram& program, const ElementStates* before = nullptr);
  /// One operand block (I, X, Z, M, N) takes a state a tool set: its
  /// previous state is kept and an input is marked toggled.
  static void SetOperandState(CFBDProgram& program, int blockIndex, int state);

private:
  ProgramSource m_source;
  Force m_force;
  std::function<void()> m_repaint;
};

}  // namespace qm

#endif
