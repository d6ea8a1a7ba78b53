#ifndef QM_BENCH_NUMBERED_H
#define QM_BENCH_NUMBERED_H

// Names of the benchmarks' blocks and operands: "B001", "I0A", ...

#include <cstdio>
#include <string>

namespace qm {

/// `format` with its one number, e.g. Numbered("B%03d", 7) is "B007".
inline std::string Numbered(const char* format, int n) {
  char text[24];
  std::snprintf(text, sizeof text, format, n);
  return text;
}

}  // namespace qm

#endif
