#ifndef QM_CORE_MODEL_COUNTERINTERVALBYTE_H
#define QM_CORE_MODEL_COUNTERINTERVALBYTE_H

#include <core/model/CLADProgram.h>

#include <cstddef>

namespace qm {

/**
 * The counter table byte that holds the third byte of counter n's interval
 * time (mode 8): one byte per counter from table byte 350, counter n (1..31)
 * at 350 + (n - 1), so bytes 350..380. The page, the program body, the
 * transfer, the simulator, the monitor, the panels, the annotations and the
 * print texts all find it here.
 */
constexpr std::size_t CounterIntervalThirdAt(int n) noexcept {
  return CLADProgram::kCounterThirdPresetBase + static_cast<std::size_t>(n - 1);
}

}  // namespace qm

#endif
