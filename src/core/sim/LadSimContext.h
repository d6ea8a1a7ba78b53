#ifndef QM_CORE_SIM_LADSIMCONTEXT_H
#define QM_CORE_SIM_LADSIMCONTEXT_H

#include <core/platform/Clock.h>

namespace qm {

class CLADProgram;
class LadOperandValues;
class LadSimHost;
struct LadSimImage;

/// What every element family of the ladder simulator works on: the program,
/// its operand values, the simulator's records, the clock and the host. The
/// scan sets the calendar reading and the first-scan flag before it runs.
struct LadSimContext {
  CLADProgram& program;
  LadOperandValues& values;
  LadSimImage& image;
  const Clock& clock;
  LadSimHost& host;
  LocalDateTime now{};
  bool firstScan = false;
};

}  // namespace qm

#endif
