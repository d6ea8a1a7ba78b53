#ifndef QM_TESTS_CORE_SIM_SIMTOOLFIXTURE_H
#define QM_TESTS_CORE_SIM_SIMTOOLFIXTURE_H

// The simulator fixture with the tools and rules attached to its program
// through a frame stand-in that records forces and repaints, and rule timers
// kept in a table the test fires by hand.

#include "LadSimFixture.h"

#include <core/sim/LadSimTools.h>

#include <map>
#include <string>
#include <vector>

namespace qm::tests {

class RecordingToolFrame final : public SimToolTarget {
public:
  explicit RecordingToolFrame(CLADProgram*& program) : m_program(program) {}
  CLADProgram* ActiveProgram() override { return m_program; }
  bool ForceOperand(std::string_view operand, bool on) override {
    forces.push_back(std::string(operand) + (on ? "1" : "0"));
    return acceptForces;
  }
  void OnStatesChanged() override { ++changes; }

  std::vector<std::string> forces;
  bool acceptForces = true;
  int changes = 0;

private:
  CLADProgram*& m_program;
};

class SimToolFixture : public LadSimFixture {
public:
  SimToolFixture() {
    active = prog.get();
    tools.Attach(&frame);
    tools.Rules().SetTimerArm([this](int id, int periodMs) {
      if (periodMs == 0) {
        ruleTimers.erase(id);
      } else {
        ruleTimers[id] = periodMs;
      }
    });
  }
  /// A scan, then the rules look at what it changed.
  void ScanWithRules(int times = 1) {
    for (int k = 0; k < times; ++k) {
      Scan();
      tools.Rules().EvaluateSimRules(sim->InputsBeforeScan());
    }
  }
  /// Fires every armed rule timer once.
  void FireRuleTimers() {
    const auto armed = ruleTimers;
    for (const auto& [id, period] : armed) tools.Rules().ApplySimRuleAction(id);
  }

  CLADProgram* active = nullptr;
  RecordingToolFrame frame{active};
  LadSimTools tools;
  std::map<int, int> ruleTimers;  ///< armed rule timers and their delays
};

}  // namespace qm::tests

#endif
