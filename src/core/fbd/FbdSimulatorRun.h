#ifndef QM_CORE_FBD_FBDSIMULATORRUN_H
#define QM_CORE_FBD_FBDSIMULATORRUN_H

#include "FbdSimulator.h"

#include <core/model/CItemBase.h>

#include <algorithm>
#include <string>
#include <vector>

namespace qm {

/// What the simulator keeps per block beside the block's own members.
struct FbdSimulator::BlockRun {
  int initCount = 1;         ///< a counter initialises its count at its next evaluation
  int computing = 0;         ///< the block is being computed: a wiring loop came back to it
  std::vector<int> samples;  ///< the averaging filter's window
};

namespace fbdsim {

/// The block as its class when its type code and class agree, else none (a
/// damaged file may pair them wrongly).
template <class T>
T* As(CItemBase& block) noexcept {
  return block.m_nType == T::kType ? dynamic_cast<T*>(&block) : nullptr;
}

/// The last two characters of a name read as a number in the base; 0 when
/// they are no such number.
int NameNumber(const std::string& name, int base) noexcept;

inline int Clamp(int v, int lo, int hi) noexcept { return std::clamp(v, lo, hi); }
/// value x 100 + 0.1, truncated: the relay's hundredths of a float.
int Hundredths(double value) noexcept;
/// Caps a value to 9999 for 4 digits and 999999 for 6 (above only).
int CapDigits(int value, int digits) noexcept;
/// A counter's cap: a value whose decimal text is longer than four characters
/// becomes 9999 for 4 digits.
int CapText(int value, int digits) noexcept;

}  // namespace fbdsim

}  // namespace qm

#endif
