// Fuzz target of the FBD panel's relay reply readers: an "AR" reply for a
// channel and the state memory of an SR "U" reply. Any bytes are a reply of
// exactly their length; nothing may be read past it, and what is stored
// stays within what three digits, a sign and two digits can give.

#include <core/model/CFBDProgram.h>
#include <core/panel/fbd/FbdPanelDevice.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

namespace {
const char* const kCatalogue = QM_SOURCE_DIR "/data/catalogue";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static qm::CFBDProgram program(kCatalogue);
  if (size == 0) return 0;
  // The first byte picks the channel (also outside 1..8); a copy of exactly the rest is the reply.
  const int channel = static_cast<int>(data[0] % 12) - 1;
  const auto bytes = std::make_unique<std::uint8_t[]>(size);
  for (std::size_t i = 1; i < size; ++i) bytes[i - 1] = data[i];
  const std::span<const std::uint8_t> reply(bytes.get(), size - 1);

  if (qm::FbdPanelDevice::ApplyAnalogReply(reply, program, channel)) {
    if (channel < 1 || channel > 8) __builtin_trap();
    const auto i = static_cast<std::size_t>(channel - 1);
    if (program.m_anAnalogGain[i] < 0 || program.m_anAnalogGain[i] > 999) __builtin_trap();
    if (program.m_anAnalogOffset[i] < -99 || program.m_anAnalogOffset[i] > 99) __builtin_trap();
    if ((program.m_anAnalogSign[i] != 0) != (reply[10] == '+')) __builtin_trap();
  }
  const std::optional<int> memory = qm::FbdPanelDevice::StateMemoryOf(reply);
  if (memory && (*memory < 0 || *memory > 255)) __builtin_trap();
  return 0;
}
