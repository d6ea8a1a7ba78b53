// Fuzz target of the firmware version reply: any bytes, handed over as a reply
// of exactly their length with the transaction result their first byte picks,
// are decoded. Nothing may be read outside the reply, a version comes only from
// a good reply with three hexadecimal digits in bytes 8 to 10, and it stays
// within what three such digits can give.

#include <core/model/CFBDProgram.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

namespace {

bool IsHex(std::uint8_t c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // Results 0, 1, 3 and 11 and a few the transaction never gives.
  const int result = data[0] % 13;
  const std::size_t length = size - 1;
  const auto bytes = std::make_unique<std::uint8_t[]>(length == 0 ? 1 : length);
  for (std::size_t i = 0; i < length; ++i) bytes[i] = data[i + 1];
  const std::span<const std::uint8_t> reply(bytes.get(), length);

  const std::optional<float> version = qm::CFBDProgram::DecodeModuleVersion(result, reply);
  const bool decodable = result == qm::CFBDProgram::kResultGood && length >= 11 && IsHex(reply[8]) &&
                         IsHex(reply[9]) && IsHex(reply[10]);
  if (version.has_value() != decodable) __builtin_trap();
  if (version && (*version < 0.0f || *version > 16.66f)) __builtin_trap();
  return 0;
}
