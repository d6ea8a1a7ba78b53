/*
 * Checks how a CSymbolTable built from one count per family names the members of each family, and
 * how their numbers are taken and given back. Tests that need a table build their own, from
 * CountsWith or from a CModelType, so none depends on another. Numbers run from 1 while positions
 * in a name list run from 0. The free count moves even when no number is marked, so the tests look
 * at the count and the used marks separately.
 */
#include <core/model/CModelType.h>
#include <core/model/CSymbolTable.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm::tests {
namespace {

using T = CSymbolTable;

/// Counts with the digital and analog inputs given and every other family of `others`.
T::Counts CountsWith(int inputs, int analog, int others = 0) {
  T::Counts counts;
  // The fill comes first, because it would otherwise overwrite the two input counts.
  counts.fill(others);
  counts[T::kInputs] = inputs;
  counts[T::kAnalogInputs] = analog;
  return counts;
}

// Two digits are a minimum width and not a limit: 5 is padded to 05, while 256 needs three digits
// and gets them.
TEST(CSymbolTableTest, testFormatHex2) {
  EXPECT_EQ(FormatHex2(5), "05");
  EXPECT_EQ(FormatHex2(255), "FF");
  EXPECT_EQ(FormatHex2(256), "100");
}

// One row gives a pair of counts and the full name list expected from it, so a wrong length fails
// as well as a wrong name.
struct InputNamesCase {
  int inputs;
  int analog;
  std::vector<std::string> names;
};

class CSymbolTableInputNames : public ::testing::TestWithParam<InputNamesCase> {};

// The analog count can change which digital names exist, not how many. With 8 inputs and 4 analog
// ones, I07 and I08 drop out and I09 and I0A follow I06, still eight names; with 12 inputs the
// list has no gap.
TEST_P(CSymbolTableInputNames, testDigitalInputNames) {
  const InputNamesCase& c = GetParam();
  const T table(CountsWith(c.inputs, c.analog));
  EXPECT_EQ(table.Names(T::kInputs), c.names);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rules, CSymbolTableInputNames, ::testing::Values(
    InputNamesCase{8,  4, {"I01", "I02", "I03", "I04", "I05", "I06", "I09", "I0A"}},
    InputNamesCase{8,  0, {"I01", "I02", "I03", "I04", "I05", "I06", "I07", "I08"}},
    InputNamesCase{12, 4, {"I01", "I02", "I03", "I04", "I05", "I06", "I07", "I08", "I09", "I0A", "I0B", "I0C"}},
    InputNamesCase{0,  4, {}}));
// clang-format on

TEST(CSymbolTableTest, testFamiliesAreSizedAndNamedByTheirCounts) {
  // The families not set here keep the count 0 from CountsWith, which the checks on kAq rely on.
  T::Counts counts = CountsWith(8, 4);
  counts[T::kMarkers] = 16;
  counts[T::kFastInputs] = 2;
  counts[T::kTimers] = 3;
  counts[T::kPid] = 1;
  counts[T::kCv] = 999;  // beyond what a family holds
  const T table(counts);

  const std::vector<std::string>& markers = table.Names(T::kMarkers);
  ASSERT_EQ(markers.size(), 16u);
  // Names carry the number in hexadecimal, one above the position: position 9 is number 10, so
  // M0A, and position 15 is number 16, so M10.
  EXPECT_EQ(markers[8], "M09");
  EXPECT_EQ(markers[9], "M0A");
  EXPECT_EQ(markers[15], "M10");
  EXPECT_EQ(table.Names(T::kFastInputs), (std::vector<std::string>{"HS-I01", "HS-I02"}));
  EXPECT_EQ(table.Names(T::kPid), std::vector<std::string>{"PID01"});
  // V takes the analog inputs' count.
  EXPECT_EQ(table.Names(T::kV), (std::vector<std::string>{"V01", "V02", "V03", "V04"}));
  EXPECT_EQ(table.Count(T::kV), table.Count(T::kAnalogInputs));
  // Timers have numbers but no names.
  EXPECT_EQ(table.Count(T::kTimers), 3);
  EXPECT_EQ(table.FreeCount(T::kTimers), 3);
  EXPECT_TRUE(table.Names(T::kTimers).empty());
  EXPECT_EQ(table.Symbols(T::kTimers).size(), 3u);
  // A family of count 0 is empty, with nothing free.
  EXPECT_EQ(table.Count(T::kAq), 0);
  EXPECT_EQ(table.FreeCount(T::kAq), 0);
  EXPECT_TRUE(table.Names(T::kAq).empty());
  EXPECT_EQ(table.Count(T::kCv), T::kMaxPerFamily);
  // Families outside the table have nothing.
  EXPECT_EQ(table.Count(-1), 0);
  EXPECT_EQ(table.Count(T::kFamilyCount), 0);
  EXPECT_TRUE(table.Names(T::kFamilyCount).empty());
}

// A position is the place in the name list, not the number in the name: I0A is number 10 but
// stands at 7, because I07 and I08 are left out for these counts. An unknown name, a family
// without names and a family outside the table all give -1.
TEST(CSymbolTableTest, testPositionOfAName) {
  const T table(CountsWith(8, 4));
  EXPECT_EQ(table.PositionOf(T::kInputs, "I01"), 0);
  EXPECT_EQ(table.PositionOf(T::kInputs, "I0A"), 7);
  EXPECT_EQ(table.PositionOf(T::kInputs, "I07"), -1);  // an analog channel on this model
  EXPECT_EQ(table.PositionOf(T::kTimers, ""), -1);
  EXPECT_EQ(table.PositionOf(99, "I01"), -1);
}

TEST(CSymbolTableTest, testTakeMarksOnlyNumbersOfTheFamily) {
  T table(CountsWith(0, 0, 4));
  EXPECT_TRUE(table.Take(T::kTimers, 2));
  EXPECT_TRUE(table.IsUsed(T::kTimers, 2));
  EXPECT_FALSE(table.IsUsed(T::kTimers, 1));
  // One of four places is taken, which leaves three. The loop below starts from this value.
  EXPECT_EQ(table.FreeCount(T::kTimers), 3);
  // Numbers outside 1..4 still take a place but never mark (or index) anything.
  for (int number : {0, -1, 5, 1000}) {
    EXPECT_FALSE(table.Take(T::kTimers, number)) << number;
    EXPECT_FALSE(table.IsUsed(T::kTimers, number)) << number;
  }
  // The four refused calls each took a place: 3 - 4 = -1. The free count can therefore go below
  // zero and isn't a count of unmarked numbers.
  EXPECT_EQ(table.FreeCount(T::kTimers), -1);
  EXPECT_FALSE(table.Take(T::kFamilyCount, 1));
  EXPECT_FALSE(table.Take(-3, 1));
}

// TakeFirstFree hands out the lowest free number, so 1 comes back before 3 once it has been given
// back. The result 0 means that none is free, which can't be mistaken for a number because numbers
// start at 1.
TEST(CSymbolTableTest, testTakeFirstFreeAndGiveBack) {
  T table(CountsWith(0, 0, 3));
  EXPECT_EQ(table.TakeFirstFree(T::kAs), 1);
  EXPECT_EQ(table.TakeFirstFree(T::kAs), 2);
  EXPECT_TRUE(table.GiveBack(T::kAs, 1));
  EXPECT_FALSE(table.GiveBack(T::kAs, 1));  // already free: the count stays right
  EXPECT_EQ(table.FreeCount(T::kAs), 2);
  EXPECT_EQ(table.TakeFirstFree(T::kAs), 1);
  EXPECT_EQ(table.TakeFirstFree(T::kAs), 3);
  EXPECT_EQ(table.TakeFirstFree(T::kAs), 0);  // none left
  EXPECT_EQ(table.FreeCount(T::kAs), 0);
  // An unnumbered block gives its place back, never above the family's size.
  table.Take(T::kMd, 0);
  EXPECT_EQ(table.FreeCount(T::kMd), 2);
  // The result is false because no mark was cleared, yet the first call raises the free count from
  // 2 to 3. The second finds it at the family's size and leaves it there.
  EXPECT_FALSE(table.GiveBack(T::kMd, 0));
  EXPECT_FALSE(table.GiveBack(T::kMd, 0));
  EXPECT_EQ(table.FreeCount(T::kMd), 3);
}

TEST(CSymbolTableTest, testSetNameAndReset) {
  T table(CountsWith(8, 2, 4));
  EXPECT_TRUE(table.SetName(T::kAnalogInputs, 2, "Ai02"));
  // The family has two analog inputs, so number 3 has no name to replace.
  EXPECT_FALSE(table.SetName(T::kAnalogInputs, 3, "Ai03"));
  EXPECT_FALSE(table.SetName(T::kTimers, 1, "T01"));  // no names
  table.Take(T::kTimers, 4);
  table.Take(T::kTimers, 1);
  table.Take(T::kOutputs, 3);

  // Timers stood at 2 free and outputs at 3 before this call; both return to their full 4, and the
  // mark on timer 4 is gone.
  table.ResetPools();
  EXPECT_FALSE(table.IsUsed(T::kTimers, 4));
  EXPECT_EQ(table.FreeCount(T::kTimers), 4);
  EXPECT_EQ(table.FreeCount(T::kOutputs), 4);
}

// One model field can feed two families: m_nAnalogInputs gives the count of kAnalogInputs and of
// kV.
TEST(CSymbolTableTest, testCountsOfAModel) {
  CModelType model;
  model.m_nInputs = 12;
  model.m_nAnalogInputs = 4;
  model.m_nMv = 7;
  model.m_nFastInputs = 2;
  const T table(T::CountsOf(model));
  EXPECT_EQ(table.Count(T::kInputs), 12);
  EXPECT_EQ(table.Count(T::kV), 4);
  EXPECT_EQ(table.Count(T::kMv), 7);
  EXPECT_EQ(table.Count(T::kFastInputs), 2);
  EXPECT_TRUE(table.HasCounts(T::CountsOf(model)));
  // The table keeps the counts it was built with, so a later change to the model shows up as a
  // mismatch in HasCounts.
  model.m_nAnalogInputs = 2;
  EXPECT_FALSE(table.HasCounts(T::CountsOf(model)));
}

}  // namespace
}  // namespace qm::tests
