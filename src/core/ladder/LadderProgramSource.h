#ifndef QM_CORE_LADDER_LADDERPROGRAMSOURCE_H
#define QM_CORE_LADDER_LADDERPROGRAMSOURCE_H

#include <functional>

namespace qm {

class CLADProgram;

/// Gives the document's current ladder program, or none while an FBD program
/// (or nothing) is current. The ladder view asks it at the start of every
/// handler and paint and keeps no program data of its own.
using LadderProgramSource = std::function<CLADProgram*()>;

}  // namespace qm

#endif
