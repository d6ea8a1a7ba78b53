// Fuzz target of the FBD simulator: an FBD body from the fuzz bytes that loads
// is simulated for 20 scan ticks with every clock of the frame and the rule
// timers firing in between; nothing may crash, hang or read out of bounds.

#include <support/QuietSimHosts.h>
#include <core/fbd/FbdSimulator.h>
#include <core/model/CFBDProgram.h>
#include <core/platform/Clock.h>
#include <core/sim/SimRuleEvaluator.h>

#include <cstddef>
#include <cstdint>
#include <span>

namespace {

const char* const kCatalogue = QM_SOURCE_DIR "/data/catalogue";

class FuzzClock final : public qm::Clock {
public:
  qm::LocalDateTime LocalNow() const override { return {2024, 12, 31, 23, 59, static_cast<int>(micros / 1000000 % 60), 2}; }
  std::int64_t MonotonicMicros() const override { return micros; }
  std::int64_t micros = 1000000;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qm::CFBDProgram program(kCatalogue);
  qm::Archive::Reader ar(std::span<const std::uint8_t>(data, size));
  if (!program.LoadFromFile(ar).ok()) return 0;
  qm::SimRuleEvaluator rules;
  rules.SetInputTable(qm::SimRuleEvaluator::InputTable::Fbd);
  qm::tests::QuietFbdSimHost host;
  host.rules = &rules;
  FuzzClock clock;
  qm::FbdSimulator sim(program, host, clock);
  sim.m_bCounterKeep = size % 2 == 0 ? 1 : 0;
  sim.Start();
  for (int tick = 0; tick < 20; ++tick) {
    sim.OnTimer(qm::FbdSimTimer::kScan);
    sim.OnTimer(qm::FbdSimTimer::kTick);
    sim.OnTimer(qm::FbdSimTimer::kCounterGate);
    sim.OnTimer(qm::FbdSimTimer::kPwm1Clock);
    sim.OnTimer(qm::FbdSimTimer::kPwm2Clock);
    rules.ApplySimRuleAction(&program, qm::SimRuleEvaluator::kFirstTimer + tick % 4);
    clock.micros += 400000;
  }
  int value = 0;
  (void)sim.GetPinSignal("B001", 2, 4, &value);
  (void)sim.SetPinSourceValue("B001", 2, 6, 12345);
  sim.Stop();
  return 0;
}
