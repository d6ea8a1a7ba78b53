#ifndef QM_CORE_SIM_RUNSTATETEXT_H
#define QM_CORE_SIM_RUNSTATETEXT_H

#include <string>

namespace qm {

class CProgramBase;

/**
 * @brief The run state a station window's status bar shows for a program,
 *        one rule for both program kinds: "Pause" while its simulation is
 *        paused, "Run" while it is simulated or monitored, "Stop" otherwise.
 */
class RunStateText final {
public:
  RunStateText() = delete;

  static constexpr int kMsgRun = 61697;
  static constexpr int kMsgStop = 61709;
  static constexpr int kMsgPause = 65463;

  static constexpr int kMonitorEndsQuestion = 62483;    ///< "Monitor Will Auto Abort..."
  static constexpr int kSimulatorEndsQuestion = 62484;  ///< "Simulator Will Auto Abort..."

  static int TextId(const CProgramBase& program) noexcept;
  static std::string Of(const CProgramBase& program);
  /// The question a command asks before it ends the program's monitor or
  /// simulation; 0 while the program runs neither.
  static int EndRunQuestion(const CProgramBase& program) noexcept;
};

}  // namespace qm

#endif
