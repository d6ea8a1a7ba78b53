// Fuzz target of the FBD monitor cycle: every query of a cycle over a program
// with a block of every kind is answered from the input (a result byte, a
// length byte, then the reply bytes after the envelope); the published
// snapshot is then applied to the program, with the wired parameters resolved.
// Nothing may be read outside a reply or a table, whatever the numbers in it.

#include "ReplyInputLink.h"

#include <core/device/CDeviceProtocol.h>
#include <core/fbd/FbdFrameControllerHost.h>
#include <core/fbd/FbdMonitorCycle.h>
#include <core/fbd/FbdMonitorSwitch.h>
#include <core/model/CFBDProgram.h>
#include <core/model/FbdBlockTypes.h>
#include <core/platform/SystemClock.h>
#include <core/platform/TimerHost.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>

namespace {

const char* const kCatalogue = QM_SOURCE_DIR "/data/catalogue";

class NoTimers final : public qm::TimerHost {
public:
  void SetTickHandler(TickHandler) override {}
  void StartTimer(int, int) override {}
  void StopTimer(int) override {}
  bool IsTimerRunning(int) const override { return false; }
  int TimerPeriod(int) const override { return 0; }
};

/// A block of every kind, named as the relay names them; numbers from 1.
qm::CFBDProgram& Program() {
  static qm::CFBDProgram* program = [] {
    auto* p = new qm::CFBDProgram(kCatalogue);
    p->m_nProgramKind = 1;
    int place = 0;
    for (const qm::FbdBlockType& row : qm::FbdBlockTypes::All()) {
      auto block = qm::FbdBlockTypes::CreateForEditor(row.code);
      if (!block) continue;
      char name[16];
      if (qm::CFBDProgram::PoolFamilyOfType(row.code) >= 0 && !qm::CFBDProgram::SetPoolNumber(*block, 1)) {
        std::snprintf(name, sizeof name, "%s0%d", std::string(row.prefix).c_str(), 1 + place % 9);
      } else {
        std::snprintf(name, sizeof name, "B%.3d", ++place);
      }
      block->m_strName = name;
      p->m_Blocks.Add(std::move(block));
    }
    return p;
  }();
  return *program;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qm::CFBDProgram& program = Program();
  qm::fuzz::ReplyInputLink link(data, size, {3, 3, 11, 3});
  qm::FbdMonitorCycle cycle(link);
  cycle.PrepareCycle(program);
  (void)cycle.PollMonitor();
  if (const auto values = cycle.Latest()) {
    NoTimers timers;
    qm::FbdFrameControllerHost host;
    qm::SystemClock clock;
    qm::CDeviceProtocol protocol;
    qm::FbdMonitorSwitch monitor([&] { return &program; }, protocol, timers, host, clock);
    monitor.Apply(program, *values);
    for (int f = 0; f < qm::FbdLiveValues::kFamilies; ++f) {
      for (int n = -1; n < 140; ++n) (void)values->FamilyState(static_cast<qm::FbdLiveValues::Family>(f), n);
    }
  }
  return 0;
}
