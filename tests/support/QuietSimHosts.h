#ifndef QM_TESTS_SUPPORT_QUIETSIMHOSTS_H
#define QM_TESTS_SUPPORT_QUIETSIMHOSTS_H

#include <core/fbd/FbdSimHost.h>
#include <core/sim/LadSimHost.h>
#include <core/sim/SimRuleEvaluator.h>

namespace qm::tests {

/// A simulator run without a window: nothing outside the program is told anything.
struct QuietLadSimHost final : LadSimHost {
  void SetFrameTimer(int, int) override {}
  void OnHmiPageChoice(const HmiPageChoice&) override {}
};

struct QuietFbdSimHost final : FbdSimHost {
  void SetFrameTimer(int, int) override {}
  void RefreshPanel() override {}
  SimRuleEvaluator* Rules() override { return rules; }
  SimRuleEvaluator* rules = nullptr;  ///< the frame's rules, none by default
};

}  // namespace qm::tests

#endif
