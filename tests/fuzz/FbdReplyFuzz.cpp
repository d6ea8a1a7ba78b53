// Fuzz target of every FBD reply applier: any bytes are a reply to a block
// record read, the block map, a data register run, an entry of each
// operand-block table, a network entry, the Modbus, mail, address and
// panel settings, a glyph and an analog channel. The first byte picks the
// applier and its record, the rest is the reply. Nothing may be read outside
// the reply, and an applier that refuses the reply must leave the program as
// it was.

#include <core/fbd/FbdBlockRecord.h>
#include <core/fbd/FbdDeviceTables.h>
#include <core/model/CFBDProgram.h>
#include <core/model/FbdBlockTypes.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace {

const char* const kCatalogue = QM_SOURCE_DIR "/data/catalogue";

qm::CFBDProgram& Program() {
  static qm::CFBDProgram program(kCatalogue);
  return program;
}

/// The entry-table kinds an entry reply may be applied to.
constexpr int kEntryTypes[] = {5, 10, 11, 12, 13, 64, 65};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int pick = data[0];
  const auto bytes = std::make_unique<std::uint8_t[]>(size);
  for (std::size_t i = 1; i < size; ++i) bytes[i - 1] = data[i];
  const std::span<const std::uint8_t> reply(bytes.get(), size - 1);
  qm::CFBDProgram& p = Program();
  const qm::RecordContext ctx{1, (pick & 0x80) != 0};
  switch (pick % 11) {
  case 0: {
    const qm::DecodedRecord r = qm::FbdBlockRecord::Decode(reply, ctx);
    if (r.block && !r.error.empty()) __builtin_trap();
    if (r.block) (void)qm::FbdBlockRecord::Build(p, *r.block, ctx);
    break;
  }
  case 1: (void)qm::FbdBlockRecord::DecodeBlockMap(reply); break;
  case 2: {
    const auto before = p.m_anSysDrValues;
    if (!qm::FbdDeviceTables::ApplyRegisters(p, 208 + 4 * (pick / 16 % 5), reply).empty() &&
        before != p.m_anSysDrValues) {
      __builtin_trap();
    }
    break;
  }
  case 3: {
    auto block = qm::FbdBlockTypes::CreateForEditor(kEntryTypes[pick / 16 % 7]);
    (void)qm::FbdDeviceTables::ApplyEntry(*block, reply);
    break;
  }
  case 4: (void)qm::FbdDeviceTables::ApplyNetIo(p, pick / 16 % 4, pick / 64, reply); break;
  case 5: (void)qm::FbdDeviceTables::ApplyModbus(p, reply); break;
  case 6: (void)qm::FbdDeviceTables::ApplyMail(p, reply); break;
  case 7: (void)qm::FbdDeviceTables::ApplyLocalAddresses(p, reply); break;
  case 8: (void)qm::FbdDeviceTables::ApplyHmiSetting(p, reply); break;
  case 9: (void)qm::FbdDeviceTables::ApplyGlyph(p, pick / 16, reply); break;
  case 10: (void)qm::FbdDeviceTables::ApplyAnalog(p, pick / 16 % 9, reply); break;
  default: break;
  }
  return 0;
}
