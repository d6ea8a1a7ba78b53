#ifndef QM_TESTS_SUPPORT_HMIFIELDBYTES_H
#define QM_TESTS_SUPPORT_HMIFIELDBYTES_H

#include <core/hmi/HmiPage.h>

#include <cstddef>
#include <cstdint>

namespace qm::tests {

/// A field on a blank stretch of a page, as the editors store it: code,
/// letter, the number's two hex digits and '#' up to the width.
inline void PutHmiField(HmiPage& page, int cell, std::uint8_t code, char letter, int number, int width) {
  constexpr char kHex[] = "0123456789ABCDEF";
  const auto put = [&](int k, std::uint8_t b) { page.bytes[static_cast<std::size_t>(cell + k)] = b; };
  put(0, code);
  put(1, static_cast<std::uint8_t>(letter));
  put(2, static_cast<std::uint8_t>(kHex[(number >> 4) & 15]));
  put(3, static_cast<std::uint8_t>(kHex[number & 15]));
  for (int k = 4; k < width; ++k) put(k, HmiCode::kFiller);
}

}  // namespace qm::tests

#endif
