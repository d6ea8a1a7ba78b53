#ifndef QM_TESTS_FUZZ_ROUNDTRIPFUZZ_H
#define QM_TESTS_FUZZ_ROUNDTRIPFUZZ_H

// The round trip the file readers' fuzz targets check: any bytes are read
// without a crash; what reads is written again, and reading and writing that
// once more gives the same bytes.

#include <core/platform/AppGlobals.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace qm::fuzz {

/// What one read-and-write gave.
struct Outcome {
  bool ok = false;
  std::vector<std::uint8_t> written;
};

/// Runs the round trip with a target's read-and-write; traps when the second
/// pass fails or writes other bytes.
template <class ReadAndWrite>
int CheckRoundTrip(const std::uint8_t* data, std::size_t size, ReadAndWrite readAndWrite) {
  g_pFontFile = nullptr;
  const Outcome first = readAndWrite(std::span<const std::uint8_t>(data, size));
  if (!first.ok) return 0;
  const Outcome second = readAndWrite(std::span<const std::uint8_t>(first.written));
  if (!second.ok || second.written != first.written) __builtin_trap();
  return 0;
}

}  // namespace qm::fuzz

#endif
