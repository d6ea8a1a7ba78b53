// Fuzz target of the replies the simulated panel reads from a linked relay's
// settings: any bytes, handed over as a reply of exactly their length (the
// first byte picks the read), are stored into a program and into an analog
// settings record. Nothing may be read outside the reply, and every stored
// setting stays within what decimal or hex digits can give.

#include <core/device/DeviceCommandIndex.h>
#include <core/model/CLADProgram.h>
#include <core/panel/ladder/PanelRelaySettings.h>
#include <core/platform/AppGlobals.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace {

constexpr int kReads[] = {qm::devcmd::kIR, qm::devcmd::kSR, qm::devcmd::kSRM, qm::devcmd::kXR, qm::devcmd::kSRU};

bool Digit(int value) { return value >= 0 && value <= 9; }

qm::CLADProgram& Program() {
  static const std::unique_ptr<qm::CLADProgram> program = [] {
    qm::g_pFontFile = nullptr;
    return std::make_unique<qm::CLADProgram>(QM_SOURCE_DIR "/data/catalogue");
  }();
  return *program;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int read = kReads[data[0] % 5];
  const std::size_t length = size - 1;
  const auto bytes = std::make_unique<std::uint8_t[]>(length == 0 ? 1 : length);
  for (std::size_t i = 0; i < length; ++i) bytes[i] = data[i + 1];
  const std::span<const std::uint8_t> reply(bytes.get(), length);

  qm::CLADProgram& p = Program();
  qm::PanelRelaySettings::StoreSystemReply(read, reply, p);
  if (p.m_nStationNo < 0 || p.m_nStationNo > 99 || p.m_nScanTime < 0 || p.m_nScanTime > 99) __builtin_trap();
  for (int v : {p.m_nMKeepOff, p.m_nRemoteIoMode, p.m_nBacklight, p.m_nCKeep, p.m_nRs485Mode, p.m_nBaudIndex,
                p.m_nWatchdog, p.m_nDrSigned, p.m_nIoCountIndex}) {
    if (!Digit(v)) __builtin_trap();
  }
  if (p.m_nKeepCode < 0 || p.m_nKeepCode > 255 || (p.m_bFiveContact != 0 && p.m_bFiveContact != 1)) __builtin_trap();

  std::array<std::uint8_t, 10> record{};
  qm::PanelRelaySettings::StoreAnalogReply(reply, record);
  if (record[0] > 9 || (record[1] >> 4) > 9 || (record[1] & 0x0F) > 9 || (record[2] != 0 && record[2] != 16) ||
      (record[3] >> 4) > 9 || (record[3] & 0x0F) > 9) {
    __builtin_trap();
  }
  return 0;
}
