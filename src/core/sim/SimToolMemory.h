#ifndef QM_CORE_SIM_SIMTOOLMEMORY_H
#define QM_CORE_SIM_SIMTOOLMEMORY_H

#include <array>

namespace qm {

class CProgramBase;
class SimToolWindows;

/**
 * @brief Which simulation tool windows a program had open when its
 *        simulation stopped, kept in the program by tool command id and
 *        reopened by the next start; shared by the ladder and the FBD frame.
 */
class SimToolMemory final {
public:
  SimToolMemory() = delete;

  /// The tool windows a stop closes, in the order it closes them.
  static const std::array<int, 6> kToolIds;

  /// Where a tool's remembered visibility lives in the program; none for a
  /// tool whose visibility is not kept.
  static int* RememberedFlag(CProgramBase& program, int toolId) noexcept;
  /// Whether the program's model has the inputs a tool window sets (the
  /// high-speed, analog and temperature tools; a model the catalogue does not
  /// know keeps every tool).
  static bool ModelHasInputsFor(const CProgramBase& program, int toolId) noexcept;
  /// Before a stop: each existing tool's flag becomes its visibility. The input
  /// tool, which the device panel hides on purpose, keeps its flag there.
  static void Remember(CProgramBase& program, const SimToolWindows& tools);
  /// After a start: the tools that were open, as the panel mode allows (the
  /// panel shows the high-speed tool in place of the input tool, the analog
  /// tool only on the diagram of a model with analog inputs).
  static void Reopen(CProgramBase& program, SimToolWindows& tools);
  /// The monitor started: the input tool when it was open, the I/O link tool
  /// when the model has I/O links, the extended analog tool when it was open.
  static void ReopenForMonitor(CProgramBase& program, SimToolWindows& tools);
  /// The monitor ended: the tools that show only the relay's values close
  /// (their places kept); the analog and high-speed tools stay.
  static void CloseAfterMonitor(SimToolWindows& tools);
  /// The device panel was entered: during a run the high-speed tool stands in
  /// for the input tool; the analog tool goes.
  static void ShowPanelTools(const CProgramBase& program, SimToolWindows& tools);
  /// The diagram is back: the input tool and (during a run) the analog tool
  /// come back where they were made, the high-speed tool goes.
  static void ShowDiagramTools(const CProgramBase& program, SimToolWindows& tools);
};

}  // namespace qm

#endif
