#ifndef QM_CORE_FBD_FBDUPLOADDECODER_H
#define QM_CORE_FBD_FBDUPLOADDECODER_H

#include "FbdRecordLayout.h"

#include <core/device/ImageGroup.h>
#include <core/platform/DrawContext.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace qm {

class CFBDProgram;
class CItemBase;
class FbdUploadRebuild;

/// The coil and operand tables an upload reads after the block records, in order.
enum class FbdUploadTable { Aq, Nq, Q, K, Y, M, N, H, L, P, Lg, Mv, S };

/// How one table is read: the request letter, block type, pool family, the
/// download's fill index, the progress text and range and the group it counts in.
struct FbdUploadTableInfo {
  FbdUploadTable table;
  char letter;  ///< "OR" letter; 'A' and 'N' the "PRAQ0" and "PRNQ0" reads
  int type;
  int family;
  int fillIndex;
  int text;
  int range;
  ImageGroup group;
};

/// What became of one block record.
struct RecordOutcome {
  enum class Kind { kMade, kSkipped, kRejected };
  Kind kind = Kind::kSkipped;
  std::string error;  ///< the rejection's reason
};

/**
 * @brief Turns the block map, the block records and the table entries of an
 *        upload into blocks of the program: class and type by the record's
 *        kind, parameters through the download's layout table, pin count by
 *        mode, numbers taken from the pools, name and place, then the pins
 *        and sources (FbdUploadRebuild).
 *
 * A record whose number lies outside its family's pool is rejected (it would
 * index no pool entry); so is a record of group '0' with an unknown letter or
 * fields that are not of their code. Unknown groups and letters of groups '1'
 * to '3' are skipped.
 */
class FbdUploadDecoder final {
public:
  FbdUploadDecoder(CFBDProgram& program, FbdUploadRebuild& rebuild, Point origin, const RecordContext& records);

  /// The record of a used place (1..260).
  RecordOutcome DecodeRecord(int place, std::span<const std::uint8_t> reply);
  /// Entry i (from 0) of a table; the error, empty when the entry was sound.
  std::string DecodeTableEntry(FbdUploadTable table, int entry, std::span<const std::uint8_t> reply);

  /// The pins of an uploaded block of the type by its mode.
  static int PinCountOf(const CItemBase& block) noexcept;
  static const FbdUploadTableInfo& Info(FbdUploadTable table) noexcept;
  static constexpr int kTables = 13;

private:
  CItemBase& Append(std::unique_ptr<CItemBase> block, std::span<const std::uint8_t> reply, int fillIndex);

  CFBDProgram& m_program;
  FbdUploadRebuild& m_rebuild;
  Point m_origin;
  RecordContext m_records;
};

}  // namespace qm

#endif
