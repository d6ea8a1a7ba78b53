// Fuzz target of the web login reply ("WR"): any bytes, taken as a reply of
// exactly their length, are decoded. Nothing may be read outside the reply,
// and what comes out keeps the login rules: a user name of at most 8 letters
// and digits, a password of at most 8 printable characters without blanks.

#include <core/device/NetPasswordModel.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto bytes = std::make_unique<std::uint8_t[]>(size == 0 ? 1 : size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = data[i];
  std::string user = "stale", password = "stale";
  qm::NetPasswordModel::DecodeLogin(std::span<const std::uint8_t>(bytes.get(), size), user, password);
  if (!qm::NetPasswordModel::IsValidUser(user)) __builtin_trap();
  if (!qm::NetPasswordModel::IsValidPassword(password)) __builtin_trap();
  return 0;
}
