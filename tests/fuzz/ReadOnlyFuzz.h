#ifndef QM_TESTS_FUZZ_READONLYFUZZ_H
#define QM_TESTS_FUZZ_READONLYFUZZ_H

// What the file readers' read-only fuzz targets check of one read: a refusal
// says why, and a success says nothing went wrong. They read without writing
// back, so they run thousands of inputs a second; the round-trip targets keep
// the slower write check.

#include <core/platform/AppGlobals.h>

#include <string>

namespace qm::fuzz {

inline void CheckReadOutcome(bool ok, const std::string& error) {
  if (ok != error.empty()) __builtin_trap();
}

/// A reader bounds every count by the bytes left: it cannot read more items than bytes.
inline void CheckBoundedBy(std::size_t items, std::size_t bytes) {
  if (items > bytes) __builtin_trap();
}

}  // namespace qm::fuzz

#endif
