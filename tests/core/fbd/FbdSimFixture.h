#ifndef QM_TESTS_CORE_FBD_FBDSIMFIXTURE_H
#define QM_TESTS_CORE_FBD_FBDSIMFIXTURE_H

#include <core/fbd/FbdSimHost.h>
#include <core/fbd/FbdSimulator.h>
#include <core/model/CFBDProgram.h>
#include <core/sim/SimRuleEvaluator.h>

#include <support/FbdTestDiagram.h>
#include <support/ManualClock.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace qm::tests {

/// A frame that records its armed timers and counts its hooks; its rules
/// arm its timers as an FBD frame's do.
class FbdRecordingHost final : public FbdSimHost {
public:
  FbdRecordingHost() {
    rules.SetInputTable(SimRuleEvaluator::InputTable::Fbd);
    rules.SetTimerArm([this](int id, int periodMs) { SetFrameTimer(id, periodMs); });
  }
  void SetFrameTimer(int id, int periodMs) override {
    if (periodMs > 0) timers[id] = periodMs;
    else timers.erase(id);
  }
  void RefreshPanel() override { ++panel; }
  void RefreshTools() override { ++tools; }
  void Repaint() override { ++repaints; }
  SimRuleEvaluator* Rules() override { return &rules; }
  bool Armed(int id) const { return timers.count(id) != 0; }

  std::map<int, int> timers;
  SimRuleEvaluator rules;
  int panel = 0;
  int tools = 0;
  int repaints = 0;
};

/// A program the test wires block by block, and the simulator over it.
class FbdSimFixture : public ::testing::Test {
protected:
  template <class T>
  T& Add(const std::string& name) {
    y += 100;
    return dynamic_cast<T&>(AddFbdBlock(program, T::kType, name, {100, y}));
  }
  CItemBase& AddType(int type, const std::string& name) {
    y += 100;
    return AddFbdBlock(program, type, name, {100, y});
  }
  /// Wires output pin fromPin of one block to input toPin of another (the pin
  /// is added when the block lacks it).
  void Wire(const std::string& from, const std::string& to, int toPin, const std::string& fromPin = "0") {
    if (program.m_Pins.FindPin(from, fromPin, 1) < 0) AddFbdPin(program, from, fromPin, 1);
    if (program.m_Pins.FindPin(to, std::to_string(toPin), 0) < 0) AddFbdPin(program, to, std::to_string(toPin), 0);
    program.ConnectPins(FbdPin(program, from, fromPin, 1), FbdPin(program, to, std::to_string(toPin), 0), 1);
  }
  FbdSimulator& Sim() {
    if (!sim) sim = std::make_unique<FbdSimulator>(program, host, clock);
    return *sim;
  }
  /// Starts the simulator on the diagram as built.
  FbdSimulator& Run() {
    Sim().Start();
    return *sim;
  }
  void Scan(int n = 1) {
    for (int i = 0; i < n; ++i) Sim().ScanTick();
  }
  /// One scan, then one tick of the time base (as the frame's timers 1 and 2).
  void ScanAndTick(int n = 1) {
    for (int i = 0; i < n; ++i) {
      Sim().ScanTick();
      Sim().TimerTick();
    }
  }
  int State(const std::string& name) { return program.BlockNamed(name)->m_nState; }

  CFBDProgram program{ShippedCatalogueDir()};
  FbdRecordingHost host;
  ManualClock clock;
  std::unique_ptr<FbdSimulator> sim;
  int y = 0;
};

}  // namespace qm::tests

#endif
