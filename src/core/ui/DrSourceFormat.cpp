/*
 * Turns the three source bytes of a data register into display text and splits that text into the
 * cells of a list row.
 */
#include "DrSourceFormat.h"

#include <cstdio>

namespace qm {

namespace {
constexpr const char* kOperandFormats[] = {" V%.2X", " A%.2X", " T%.2X", " C%.2X", "AT%.2X", "AQ%.2X",
                                           "DR%.2X", "AS%.2X", "MD%.2X", "PI%.2X", "MX%.2X", "AR%.2X"};
}  // namespace

std::string FormatDrSource(const std::array<std::uint8_t, 3>& b, int* kind) {
  const int k = b[0] >> 4;
  if (kind != nullptr) *kind = k;
  char text[16];
  if (k <= 1) {
    // Kind 1 is a negative number. The digits are packed one per nibble: 0x13 0x27 0x68 gives "
    // N-32768".
    std::snprintf(text, sizeof text, k == 0 ? " N%.1X%.2X%.2X" : " N-%.1X%.2X%.2X", b[0] & 0x0F, b[1], b[2]);
  } else if (k <= 13) {
    // Kinds 2 to 13 map to entries 0 to 11, so 0x40 0x1F gives " T1F".
    std::snprintf(text, sizeof text, kOperandFormats[k - 2], b[1]);
  } else {
    return " N00000";
  }
  return text;
}

DrSourceRow DrRegisterRow(const EditableListData& data, int row) {
  DrSourceRow out;
  char number[8];
  std::snprintf(number, sizeof number, "DR%.2X", row + 1);
  out.number = number;
  std::string text = FormatDrSource(data.registerBytes(row), &out.kind);
  // A leading blank goes behind the first letter: "N " and "V " in the Type column.
  if (!text.empty() && text.front() == ' ') text = text.substr(1, 1) + ' ' + text.substr(2);
  out.type = text.substr(0, 2);
  out.value = text.substr(2);
  // Both number kinds share range 0; the others sit one below their kind.
  if (out.kind <= 13) out.range = EditableListData::rangeText(out.kind <= 1 ? 0 : out.kind - 1, data.signedFlag != 0);
  return out;
}

}  // namespace qm
