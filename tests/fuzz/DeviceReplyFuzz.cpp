// Fuzz target of the frames' reply decoders (status, version digits, station,
// SD progress, network addresses): any bytes are a reply of exactly their
// length. Nothing may be read outside the reply, and what a decoder gives
// stays within what the characters it reads can give.

#include <core/device/DeviceReplies.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A copy of exactly the input's length, so that reading past it is caught.
  const auto bytes = std::make_unique<std::uint8_t[]>(size == 0 ? 1 : size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = data[i];
  const std::span<const std::uint8_t> reply(bytes.get(), size);

  const qm::ModuleStatus status = qm::DeviceReplies::Status(reply);
  if (status.code < 0 || status.code > 255) __builtin_trap();
  if (status.major > 9 || status.minor > 9 || (status.HasVersion() && size < 10)) __builtin_trap();
  if (const auto version = qm::DeviceReplies::Version(reply); version && (*version < 0.0f || *version > 10.0f))
    __builtin_trap();
  if (const auto text = qm::DeviceReplies::VersionText(reply); text && text->size() != 4) __builtin_trap();
  if (const auto station = qm::DeviceReplies::Station(reply); station && (*station < 0 || *station > 99))
    __builtin_trap();
  if (const auto sd = qm::DeviceReplies::SdStatus(reply); sd && (*sd < 0 || *sd > 1665)) __builtin_trap();
  for (int i = 0; i < 16; ++i) {
    if (const auto byte = qm::DeviceReplies::AddressByte(reply, i); byte && (*byte < 0 || *byte > 255))
      __builtin_trap();
  }
  return 0;
}
