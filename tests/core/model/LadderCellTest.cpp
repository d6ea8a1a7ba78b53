/*
 * Compares the four bytes that the contact and coil builders produce with the bytes expected in
 * the ladder grid.
 */
#include <core/model/ElementTypes.h>
#include <core/model/LadderCell.h>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

// A contact's letter is small when normally closed, and numbers become two hex digits: 10 gives
// '0', 'A'. A number above 255 is capped, not wrapped, so 300 (0x12C) gives FF and not 2C.
TEST(LadderCellTest, CellsEncodeAsTheGridHoldsThem) {
  const struct {
    const char* what;
    LadderCell cell;
    LadderCell bytes;
  } cases[] = {
      {"normally closed I10 joined", ContactCell('I', 10, true, kConnectorNext), {'i', '0', 'A', '-'}},
      {"normally open M7F", ContactCell('m', 0x7F, false), {'M', '7', 'F', 0}},
      {"set coil Q3", CoilCell(CoilPrefix::Set, 'Q', 3), {226, 'Q', '0', '3'}},
      {"reset coil M1", CoilCell(CoilPrefix::Reset, 'M', 1), {227, 'M', '0', '1'}},
      {"pulse timer T5", CoilCell(CoilPrefix::Pulse, 'T', 5), {'P', 'T', '0', '5'}},
      {"coil AS05", TwoLetterCoilCell("AS", 5), {'A', 'S', '0', '5'}},
      {"coil DRF0", TwoLetterCoilCell("DR", 240), {'D', 'R', 'F', '0'}},
      {"number kept to two digits", CoilCell(CoilPrefix::Normal, 'Q', 300), {7, 'Q', 'F', 'F'}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.cell, c.bytes) << c.what;
}

}  // namespace
}  // namespace qm::tests
