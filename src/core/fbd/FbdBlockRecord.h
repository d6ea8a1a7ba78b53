#ifndef QM_CORE_FBD_FBDBLOCKRECORD_H
#define QM_CORE_FBD_FBDBLOCKRECORD_H

#include "FbdRecordLayout.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qm {

class CFBDProgram;

/// A value a frame field cannot carry, named by block (or table entry) and field.
struct RecordRefusal {
  std::string block;
  std::string field;
  long long value = 0;
};

/// One request frame ready to send, or the refusal that keeps it back.
struct RecordFrame {
  int index = 0;
  std::vector<std::uint8_t> bytes;
  std::optional<RecordRefusal> refusal;
};

/// A block decoded from a record reply.
struct DecodedRecord {
  std::unique_ptr<CItemBase> block;  ///< none for an empty place or an error
  std::string error;                 ///< what was wrong; empty when the reply was sound
};

/**
 * @brief The relay's block records, both ways, from the declarative layout
 *        table: the record of a block (inputs by the program), a record reply
 *        back into a block, and the block map.
 */
class FbdBlockRecord final {
public:
  FbdBlockRecord() = delete;

  /// The frame buffer a record is built in.
  static constexpr int kBufferSize = 256;
  /// Positions of the name and the device type code.
  static constexpr int kNamePos = 7;
  static constexpr int kCodePos = 11;

  /// Whether blocks of the type have a record.
  static bool HasRecord(int type);
  /// The record of a block: prefill, envelope, name and type code, the layout's
  /// fields, the inputs, sum and ETX. Refused, naming block and field, when a
  /// value does not fit its field or the block has no valid mode.
  static RecordFrame Build(const CFBDProgram& program, const CItemBase& block, const RecordContext& ctx);
  /// Writes a value group's constant right-aligned ending at last; false when
  /// its text is wider than the group (it would reach the flag).
  static bool PutGroupConstant(std::span<std::uint8_t> frame, long long value, GroupFormat format,
                               int flagPos, int width);
  /// The integer a scaled value goes out as: rounded symmetrically (value x
  /// scale, 0.1 added to the magnitude, truncated).
  static long long ScaledValue(double value, int scale) noexcept;

  /// A record reply (or a written record) back into a new block of its kind.
  static DecodedRecord Decode(std::span<const std::uint8_t> reply, const RecordContext& ctx);

  /// The block map request ("DRB999").
  static std::vector<std::uint8_t> BlockMapRequest(int station);
  /// The read request of one place.
  static std::vector<std::uint8_t> ReadRequest(int station, int place);
  /// The used places of a block map reply (bit p for place p, 1..260); none
  /// when a digit is not hexadecimal or the reply is short.
  static std::optional<std::bitset<FbdRecordLayout::kPlaces + 1>> DecodeBlockMap(
      std::span<const std::uint8_t> reply);
};

}  // namespace qm

#endif
