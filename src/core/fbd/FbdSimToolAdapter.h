#ifndef QM_CORE_FBD_FBDSIMTOOLADAPTER_H
#define QM_CORE_FBD_FBDSIMTOOLADAPTER_H

#include <core/model/CFBDProgram.h>
#include <core/sim/SimToolTarget.h>

#include <functional>
#include <string>

namespace qm {

class FbdSimulatorSwitch;

/**
 * @brief The simulation tools' target in an FBD frame: the tools write the
 *        program's simulated arrays, as for a ladder program, and this
 *        adapter carries their changes into the blocks the FBD simulator
 *        reads (inputs, markers, high-speed and AT values, the I/O link bits)
 *        and the blocks' states back to the tools after a scan.
 *
 * Forcing an operand of a monitored relay goes through the frame's force.
 */
class FbdSimToolAdapter final : public SimToolTarget {
public:
  using ProgramSource = std::function<CFBDProgram*()>;
  using Force = std::function<bool(const std::string& name, bool on)>;

  FbdSimToolAdapter(ProgramSource source, FbdSimulatorSwitch& engine, Force force);

  /// Called after a change, for the view to paint it.
  void SetRepaint(std::function<void()> repaint) { m_repaint = std::move(repaint); }

  // SimToolTarget
  CFBDProgram* ActiveProgram() override;
  bool ForceOperand(std::string_view operand, bool on) override;
  /// SetOperandState for every operand block whose array state changed, the
  /// high-speed and AT values, the link bits; then a repaint.
  void OnStatesChanged() override;

  /// After a scan: the tools' arrays take what the blocks and the engine hold
  /// (the link bits), so that the tools show the states of the run.
  void RefreshFromFbd();
  /// One operand block (I, X, Z, M, N) takes a state a tool set: its
  /// previous state is kept and an input is marked toggled.
  static void SetOperandState(CFBDProgram& program, int blockIndex, int state);

private:
  ProgramSource m_source;
  FbdSimulatorSwitch& m_engine;
  Force m_force;
  std::function<void()> m_repaint;
};

}  // namespace qm

#endif
