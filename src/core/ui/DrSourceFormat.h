#ifndef QM_CORE_UI_DRSOURCEFORMAT_H
#define QM_CORE_UI_DRSOURCEFORMAT_H

#include <core/ui/EditableListData.h>

#include <array>
#include <cstdint>
#include <string>

namespace qm {

/// The cells of one data-register row of the DR register list.
struct DrSourceRow {
  std::string number;  ///< "DR01"
  std::string type;    ///< "N ", "V ", "AT" ...
  std::string value;   ///< "00000", "-32768", "1F"
  std::string range;   ///< "0~65535", "01~1F"; empty for a kind of no list item
  int kind = 0;        ///< the source byte's high nibble
};

/// The text of a source record's bytes 1..3 (" N00012", " N-32768", " T1F",
/// "DRF0") and its kind code.
std::string FormatDrSource(const std::array<std::uint8_t, 3>& bytes, int* kind);

/// Row r (0..239) of the data-register list: the register's cells from the
/// list's record table.
DrSourceRow DrRegisterRow(const EditableListData& data, int row);

/// The registers a program has: DR01..DRF0.
inline constexpr int kDrRegisterRows = 240;

}  // namespace qm

#endif
