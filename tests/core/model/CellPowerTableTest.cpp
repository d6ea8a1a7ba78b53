/*
 * Compares CellPowerTable with a plain array in which each powered pair is written at once.
 * PowerAll marks an area of lines and cells as powered, and writing to a cell makes the table.
 * What can be read has to be the same before and after that step, and also when the table was made
 * before PowerAll was called.
 */
#include <core/model/CellPowerTable.h>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qm::tests {
namespace {

using PowerRows = std::array<CellPowerTable::Row, kMaxDisplayRows>;
using Area = std::pair<std::size_t, std::size_t>;  // lines, cells

/// The table as writing every pair at once gives it.
void PowerEagerly(PowerRows& rows, Area area) {
  for (std::size_t line = 0; line < area.first; ++line) {
    for (std::size_t cell = 0; cell < area.second; ++cell) rows[line][cell] = {1, 1};
  }
}

// Takes the table as const, so the comparison can only use read access and can't itself be the
// first write. It returns the first place that differs, or an empty string when all rows agree.
std::string FirstDifference(const CellPowerTable& table, const PowerRows& expected) {
  for (std::size_t line = 0; line < expected.size(); ++line) {
    for (std::size_t cell = 0; cell < expected[line].size(); ++cell) {
      if (table[line][cell] != expected[line][cell]) {
        return "line " + std::to_string(line) + " cell " + std::to_string(cell);
      }
    }
  }
  return "";
}

// The layouts a program passes through: made with 600 lines of 4 cells, then
// read as 5-contact (400 of 6), 3-contact previous generation (300 of 4), ...
TEST(CellPowerTableTest, ReadsTheSameBeforeAndAfterItsFirstWrite) {
  // The areas overlap in different ways. 600 by 4 with 400 by 6 isn't a rectangle, since cells 4
  // and 5 are powered on the first 400 lines only; 600 by 6 swallows 300 by 4; and an area with 0
  // lines or 0 cells adds nothing.
  const std::vector<std::vector<Area>> sequences = {
      {{600, 4}},
      {{600, 4}, {400, 6}},
      {{400, 6}, {600, 4}},
      {{600, 4}, {300, 4}},
      {{300, 4}, {600, 6}},
      {{200, 6}, {600, 4}, {400, 6}},
      {{600, 4}, {0, 6}, {600, 0}},
  };
  for (const std::vector<Area>& areas : sequences) {
    CellPowerTable table;
    // The array is value-initialised, which gives the pairs outside all areas their expected
    // starting value.
    auto expected = std::make_unique<PowerRows>();
    for (const Area& area : areas) {
      table.PowerAll(area.first, area.second);
      PowerEagerly(*expected, area);
    }
    const std::string label = std::to_string(areas.size()) + " areas, first " + std::to_string(areas[0].first);
    EXPECT_EQ(FirstDifference(table, *expected), "") << label;

    // Each sequence has an area of 600 lines, so this is a cell on its last powered line. Only
    // this pair may change.
    table[599][3] = {-1, 0};
    (*expected)[599][3] = {-1, 0};
    EXPECT_TRUE(table.IsMade());
    EXPECT_EQ(FirstDifference(table, *expected), "") << label << ", after a write";
  }
}

TEST(CellPowerTableTest, PoweringAMadeTableKeepsWhatLiesOutside) {
  CellPowerTable table;
  table[3][2] = {0, 0};
  table[3][5] = {-1, -1};
  table[700][0] = {-1, 1};
  table.PowerAll(600, 4);
  EXPECT_EQ(table[3][2], (CellPowerTable::Pair{1, 1}));
  EXPECT_EQ(table[3][5], (CellPowerTable::Pair{-1, -1}));
  EXPECT_EQ(table[700][0], (CellPowerTable::Pair{-1, 1}));
  EXPECT_EQ(table.data()[0][0], (CellPowerTable::Pair{1, 1}));
}

}  // namespace
}  // namespace qm::tests
