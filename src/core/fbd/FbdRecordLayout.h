#ifndef QM_CORE_FBD_FBDRECORDLAYOUT_H
#define QM_CORE_FBD_FBDRECORDLAYOUT_H

#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace qm {

class CItemBase;

/// How a record field carries its value.
enum class RecordCode {
  Digit,     ///< one hex digit character, 0..15
  Decimal2,  ///< two decimal digits, 0..99
  Decimal3,  ///< three decimal digits, 0..999
  Hex2,      ///< "%.2X", 0..255
  Hex4,      ///< "%.4X", 0..65535
  Group,     ///< a flag ('0' constant) and value characters, right-aligned
  Text,      ///< fixed characters
};

/// The constant format of a value group.
enum class GroupFormat { Plain, Five, Six };  // "%d", "%.5d", "%.6d"

/// What the record builder and decoder know beyond the block.
struct RecordContext {
  int station = 1;
  /// The PID direction goes out (and comes back) only in one edition on the
  /// current generation; elsewhere position 19 holds '0'.
  bool pidDirection = false;
};

/**
 * @brief One field of a block record: where it sits, how it is coded and the
 *        block member it carries, both ways.
 *
 * For a group, pos is the flag and width the value characters after it; a
 * scaled float member is multiplied by scale(block) on the way out and divided
 * on the way back.
 */
struct RecordField {
  int pos = 0;
  int width = 1;
  RecordCode code = RecordCode::Digit;
  std::string_view name;
  double (*get)(const CItemBase&) = nullptr;
  void (*set)(CItemBase&, double) = nullptr;
  int (*scale)(const CItemBase&) = nullptr;  ///< none: 1
  int offset = 0;  ///< added on the way out (a time base goes out as base + 1)
  GroupFormat format = GroupFormat::Plain;
  std::string_view text;  ///< a Text field's characters
  bool pidDirection = false;  ///< written and read only with RecordContext::pidDirection
};

/// One layout of a kind, chosen by the selector character.
struct RecordVariant {
  std::string_view selectors;  ///< the selector characters it serves; empty: any
  int index = 0;               ///< command index the record goes out with
  std::vector<RecordField> fields;
  /// Input-field ranges (first, last) the builder writes blank.
  std::vector<std::pair<int, int>> blanks;
};

/**
 * @brief The record of one block kind: device type code, the command index the
 *        input filler takes, the selector (the device mode digit or another
 *        character that picks the layout) and its layouts.
 *
 * The download builds records from this table and the upload decodes them with
 * it, so both ways read one set of positions.
 */
struct RecordKind {
  int type = 0;
  std::string_view deviceCode;
  int fillIndex = 0;
  int selectorPos = -1;                         ///< -1: no selector
  char (*selector)(const CItemBase&) = nullptr;  ///< 0: the block has no valid one
  bool (*applySelector)(CItemBase&, char) = nullptr;  ///< false: unknown character
  std::vector<RecordVariant> variants;

  /// The layout serving the selector character; none when no layout does.
  const RecordVariant* VariantFor(char selector) const noexcept;
};

/// The table of every kind that has a record.
class FbdRecordLayout final {
public:
  FbdRecordLayout() = delete;

  static std::span<const RecordKind> All();
  static const RecordKind* ForType(int type);
  static const RecordKind* ForDeviceCode(char first, char second);
  /// Places of the relay's block table.
  static constexpr int kPlaces = 260;
  /// The block map's and a record read's command indexes.
  static constexpr int kIndexBlockMap = 277;
  static constexpr int kIndexReadRecord = 245;
};

}  // namespace qm

#endif
