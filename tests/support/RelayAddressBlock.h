#ifndef QM_TESTS_SUPPORT_RELAYADDRESSBLOCK_H
#define QM_TESTS_SUPPORT_RELAYADDRESSBLOCK_H

#include <cstddef>
#include <string>

namespace qm::tests {

/// The four addresses of a relay's local network block, in the order the
/// relay keeps them ("SWI" writes them, "SRI" answers them).
enum class RelayAddress { kIp = 0, kSubnetMask = 1, kGateway = 2, kMaster = 3 };

/// One address of a stored "SWI" frame ("SWI" and 32 hex digits) as dotted
/// text; empty when the frame is short or not hex.
inline std::string RelayAddressText(const std::string& swi, RelayAddress which) {
  const std::size_t first = 3 + 8 * static_cast<std::size_t>(which);
  if (swi.size() < first + 8) return {};
  std::string dotted;
  for (std::size_t b = 0; b < 4; ++b) {
    int value = 0;
    for (std::size_t d = 0; d < 2; ++d) {
      const char c = swi[first + 2 * b + d];
      const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
      if (digit < 0) return {};
      value = value * 16 + digit;
    }
    dotted += (b == 0 ? "" : ".") + std::to_string(value);
  }
  return dotted;
}

}  // namespace qm::tests

#endif
