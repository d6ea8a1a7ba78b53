/*
 * Turns the replies of an upload into blocks of the program. A block record goes from its two code
 * characters to a layout kind, is decoded, has its numbers checked and taken from the pools, and
 * then gets its pin count and name. A table entry draws its type, family and fill index from
 * kTableInfo instead. Both paths end in Append, which hands the block to the program before
 * FbdUploadRebuild reads its inputs from the same reply, so name, mode and pin count are set by
 * then.
 */
#include "FbdUploadDecoder.h"

#include "AnalogCompareDialogModel.h"
#include "FbdBlockRecord.h"
#include "FbdDeviceTables.h"
#include "FbdUploadRebuild.h"

#include <core/device/CommandTable.h>
#include <core/model/CAQ.h>
#include <core/model/CAR.h>
#include <core/model/CAnalogCompare.h>
#include <core/model/CCounter.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CFilterBlock.h>
#include <core/model/CNAQ.h>
#include <core/model/CPWM.h>
#include <core/model/CTimer.h>
#include <core/model/FbdBlockTypes.h>

#include <array>
#include <cstdio>

namespace qm {
namespace {

using UploadPool = CSymbolTable;
using UploadGroup = ImageGroup;

// clang-format off
constexpr std::array<FbdUploadTableInfo, FbdUploadDecoder::kTables> kTableInfo{{
    {FbdUploadTable::Aq, 'A', 38, UploadPool::kAq,       262, 61681, 8,  UploadGroup::AnalogOutputs},
    {FbdUploadTable::Nq, 'N', 63, UploadPool::kNq,       262, 62557, 15, UploadGroup::NetOutputs},
    {FbdUploadTable::Q,  'Q', 5,  UploadPool::kOutputs,  222, 62174, 12, UploadGroup::Outputs},
    {FbdUploadTable::K,  'K', 61, UploadPool::kK,        222, 62555, 63, UploadGroup::Outputs},
    {FbdUploadTable::Y,  'Y', 7,  UploadPool::kY,        222, 62175, 12, UploadGroup::Outputs},
    {FbdUploadTable::M,  'M', 8,  UploadPool::kMarkers,  222, 62176, 63, UploadGroup::Outputs},
    {FbdUploadTable::N,  'N', 9,  UploadPool::kNMarkers, 222, 62177, 63, UploadGroup::Outputs},
    {FbdUploadTable::H,  'H', 10, UploadPool::kH,        236, 62178, 31, UploadGroup::Screens},
    {FbdUploadTable::L,  'L', 13, UploadPool::kL,        222, 62179, 8,  UploadGroup::IoLink},
    {FbdUploadTable::P,  'P', 11, UploadPool::kPwm,      238, 62180, 2,  UploadGroup::Pwm},
    {FbdUploadTable::Lg, 'O', 64, UploadPool::kLg,       239, 62560, 15, UploadGroup::Lg},
    {FbdUploadTable::Mv, 'E', 65, UploadPool::kMv,       329, 62560, 15, UploadGroup::Mv},
    {FbdUploadTable::S,  'S', 12, UploadPool::kShift,    239, 62181, 1,  UploadGroup::Shift},
}};
// clang-format on

constexpr int kTimerPins[] = {4, 5, 5, 5, 4, 5, 6, 4, 6};
// A timer in this mode holds a second pool number in m_nTimerNo2, which is checked and taken along
// with the first.
constexpr int kTwoTimerMode = 6;
constexpr int kNqFirstConstant = 5;

// Takes the bytes unchecked, so the caller must test the reply's length first, as DecodeTableEntry
// does.
std::string Text(std::span<const std::uint8_t> r, std::size_t pos, std::size_t count) {
  return std::string(reinterpret_cast<const char*>(r.data()) + pos, count);
}

/// Five decimal digits; -1 when one is not a digit.
int FiveDigits(std::span<const std::uint8_t> r, std::size_t pos) {
  int v = 0;
  for (std::size_t i = pos; i < pos + 5; ++i) {
    if (r[i] < '0' || r[i] > '9') return -1;
    v = v * 10 + (r[i] - '0');
  }
  return v;
}

/// The pool entries a record's block takes: its number, and a two-timer's second.
bool TakeRecordNumbers(CFBDProgram& program, FbdUploadRebuild& rebuild, const CItemBase& block) {
  const int family = CFBDProgram::PoolFamilyOfType(block.m_nType);
  if (family < 0) return true;
  const int n = CFBDProgram::PoolNumberOf(block);
  const UploadPool* table = program.m_pSymbolTable.get();
  const auto inRange = [&](int number) { return table != nullptr && number >= 1 && number <= table->Count(family); };
  const auto* timer = dynamic_cast<const CTimer*>(&block);
  const bool two = timer != nullptr && timer->m_nMode == kTwoTimerMode;
  // Both numbers are tested before either is taken; otherwise a timer with a good first and a bad
  // second number would leave the first one used by no block.
  if (!inRange(n) || (two && !inRange(timer->m_nTimerNo2))) return false;
  rebuild.TakeNumber(family, n, {});
  if (two) rebuild.TakeNumber(family, timer->m_nTimerNo2, {});
  return true;
}

}  // namespace

FbdUploadDecoder::FbdUploadDecoder(CFBDProgram& program, FbdUploadRebuild& rebuild, Point origin,
                                   const RecordContext& records)
    : m_program(program), m_rebuild(rebuild), m_origin(origin), m_records(records) {}

// The enum value is the row index, so the rows of kTableInfo must stay in the order of
// FbdUploadTable; the row's own table field is not compared.
const FbdUploadTableInfo& FbdUploadDecoder::Info(FbdUploadTable table) noexcept {
  return kTableInfo[static_cast<std::size_t>(table)];
}

// Casts by type code without a check, so m_nType must match the block's class and the mode must
// already be decoded.
int FbdUploadDecoder::PinCountOf(const CItemBase& block) noexcept {
  switch (block.m_nType) {
  case 20: {
    const int mode = static_cast<const CTimer&>(block).m_nMode;
    // Mode 6 gives 6 pins; a mode outside 0 to 8 falls back on the count the block already has.
    return mode >= 0 && mode < static_cast<int>(std::size(kTimerPins)) ? kTimerPins[mode] : block.m_nPinCount;
  }
  case 21: {
    const int mode = static_cast<const CCounter&>(block).m_nMode;
    return mode == 7 ? 7 : mode == 9 ? 5 : 6;
  }
  // The two-value modes (0, 1, 2 and the coil mode) take Ay on pin 4, as
  // the block's pictures, its dialog and its pin cost have it.
  case 23: return AnalogCompareDialogModel::IsTwoValueMode(static_cast<const CAnalogCompare&>(block).m_nMode) ? 5 : 4;
  case 59: return static_cast<const CFilterBlock&>(block).m_nMode == 2 ? 5 : 4;
  case 54: return static_cast<const CAR&>(block).m_nMode == 1 ? 12 : 11;
  default: return block.m_nPinCount;
  }
}

CItemBase& FbdUploadDecoder::Append(std::unique_ptr<CItemBase> block, std::span<const std::uint8_t> reply,
                                    int fillIndex) {
  block->m_ptPos = m_origin;
  // The wiring works on the reference from Add, because the pointer has been moved from.
  CItemBase& added = m_program.m_Blocks.Add(std::move(block));
  m_rebuild.RebuildBlockWiring(added, reply, fillIndex);
  return added;
}

RecordOutcome FbdUploadDecoder::DecodeRecord(int place, std::span<const std::uint8_t> reply) {
  using K = RecordOutcome::Kind;
  if (reply.size() <= static_cast<std::size_t>(FbdBlockRecord::kCodePos + 1)) return {K::kRejected, "short record"};
  const char group = static_cast<char>(reply[FbdBlockRecord::kCodePos]);
  const char letter = static_cast<char>(reply[FbdBlockRecord::kCodePos + 1]);
  if (letter == '0') return {K::kSkipped, {}};  // an empty place
  const RecordKind* kind = FbdRecordLayout::ForDeviceCode(group, letter);
  // Only group '0' makes an unknown letter an error; for other groups the default outcome is
  // kSkipped with no text.
  if (kind == nullptr) return group == '0' ? RecordOutcome{K::kRejected, "unknown block kind"} : RecordOutcome{};
  DecodedRecord decoded = FbdBlockRecord::Decode(reply, m_records);
  if (!decoded.block) return {K::kRejected, decoded.error};
  std::unique_ptr<CItemBase> block = std::move(decoded.block);
  // Runs before Append, so a record refused here puts no block in the program.
  if (!TakeRecordNumbers(m_program, m_rebuild, *block)) return {K::kRejected, "number outside its family"};
  block->m_nPinCount = PinCountOf(*block);
  char name[8];
  // Place 7 becomes "B007" and 260 becomes "B260", the three-digit form ResolveShortBlockNames
  // looks for. The remainder keeps the text within the buffer.
  std::snprintf(name, sizeof name, "B%.3d", place % 1000);
  block->m_strName = name;
  Append(std::move(block), reply, kind->fillIndex);
  return {K::kMade, {}};
}

std::string FbdUploadDecoder::DecodeTableEntry(FbdUploadTable table, int entry, std::span<const std::uint8_t> r) {
  const FbdUploadTableInfo& info = Info(table);
  const bool output = table == FbdUploadTable::Aq || table == FbdUploadTable::Nq;
  // AQ and NQ entries are read up to position 19 (five digits from 15), hence 20 characters.
  if (r.size() < (output ? 20u : 16u)) return "short reply";
  std::string name;
  int preset = 0;
  if (output) {
    name = Text(r, 7, 4);
    if (r[13] == '0') {
      const int v = FiveDigits(r, 15);
      if (v < 0) return "constant";
      // Stored before the zero test, because CreateUploadedSourceBlocks reads it when an input
      // names an output that got no block here.
      m_rebuild.SetOutputConstant(table == FbdUploadTable::Aq ? entry + 1 : entry + kNqFirstConstant, v);
      if (v == 0) return {};
      preset = v;
    }
  } else {
    const bool pair = table == FbdUploadTable::Lg || table == FbdUploadTable::Mv || table == FbdUploadTable::S;
    // A blank field means an unused entry, which is no error. LG, MV and S have a second field at
    // 13, and either one filled is enough to go on.
    if (r[10] == ' ' && (!pair || r[13] == ' ')) return {};
    // LG and MV names get their own prefix before the two characters at 8: "01" gives "LG01" or
    // "MV01".
    name = table == FbdUploadTable::Lg ? "LG" + Text(r, 8, 2)
           : table == FbdUploadTable::Mv ? "MV" + Text(r, 8, 2)
                                         : Text(r, 7, 3);
  }
  // An entry numbered outside its family makes no block.
  if (!m_rebuild.TakeNumber(info.family, CFBDProgram::OperandNumber(name), name)) return {};
  std::unique_ptr<CItemBase> block = FbdBlockTypes::CreateForEditor(info.type);
  block->m_strName = name;
  int fillIndex = info.fillIndex;
  if (output) {
    block->m_nPinCount = table == FbdUploadTable::Aq ? 2 : 1;
    if (table == FbdUploadTable::Aq) static_cast<CAQ&>(*block).m_nPreset = preset;
    else static_cast<CNAQ&>(*block).m_nPreset = preset;
  } else {
    // A field the applier cannot read leaves its member at the class default.
    FbdDeviceTables::ApplyEntry(*block, r);
    if (table == FbdUploadTable::P) {
      // The mode is read only after ApplyEntry has filled it in. Modes 1 and 3 give four pins and
      // fill index 237, others one pin and 238; the fill index decides where the inputs are read.
      const int mode = static_cast<const CPWM&>(*block).m_nMode;
      const bool stages = mode == 1 || mode == 3;
      block->m_nPinCount = stages ? 4 : 1;
      fillIndex = stages ? 237 : 238;
    }
  }
  Append(std::move(block), r, fillIndex);
  return {};
}

}  // namespace qm
