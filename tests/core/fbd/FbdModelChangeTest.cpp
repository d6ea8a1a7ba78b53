// The number pools of an FBD program after a model change.
#include <core/fbd/FbdModelChange.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CModelType.h>

#include <support/FbdTestDiagram.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

using T = CSymbolTable;

// The MV, CV and timer counts stay the same for each model built here, so a case differs only in
// its input and comparator pools.
CModelType Model(int inputs, int comparators) {
  CModelType m;
  m.m_nInputs = inputs;
  m.m_nComparators = comparators;
  m.m_nMv = 4;
  m.m_nCv = 4;
  m.m_nTimers = 16;
  return m;
}

struct Change {
  const char* what;
  std::vector<const char*> inputs;
  int from, to;
  int comparatorsTo;
  int freeInputs;
  std::vector<int> usedInputs;
  int freeComparators;
};

TEST(FbdModelChangeTest, testThePoolsFollowTheNewModelKeepingTheNumbersInUse) {
  // clang-format off
  const Change cases[] = {
      {"same counts",   {"I01", "I03"}, 12, 12, 4, 10, {1, 3}, 3},
      {"12 to 8",       {"I01", "I03"}, 12,  8, 4,  6, {1, 3}, 3},
      {"input 10",      {"I0A"},        12,  8, 4,  7, {},     3},
      {"no comparators",{"I01"},        12, 12, 0, 11, {1},    0},
  };
  // clang-format on
  for (const Change& c : cases) {
    CFBDProgram p(ShippedCatalogueDir());
    int y = 0;
    for (const char* name : c.inputs) AddFbdBlock(p, 2, name, {100, y += 100});
    AddFbdBlock(p, 23, "B001", {300, 100});  // one comparator
    AddFbdBlock(p, 65, "MV01", {300, 200});
    // The order matters: the pools are first built for the old model with the blocks already
    // placed, then the model is swapped, and only then does Apply carry the numbers over. Apply
    // needs the old model as an argument because the program no longer holds it.
    const CModelType previous = Model(12, 4);
    p.SetModelType(std::make_unique<CModelType>(previous));
    p.RebuildNumberPools();
    p.SetModelType(std::make_unique<CModelType>(Model(c.to, c.comparatorsTo)));
    FbdModelChange::Apply(p, previous);
    const T& table = *p.m_pSymbolTable;
    EXPECT_EQ(table.Count(T::kInputs), c.to) << c.what;
    // For "12 to 8", eight inputs less I01 and I03 leave 6 free. In the "input 10" row I0A is
    // number 10 in hexadecimal; it lies above the new count but still costs one, so 7 are free.
    EXPECT_EQ(table.FreeCount(T::kInputs), c.freeInputs) << c.what;
    std::vector<int> used;
    // Numbers start at 1 and the loop ends at the new count, so a number above it is not asked
    // for.
    for (int n = 1; n <= table.Count(T::kInputs); ++n) {
      if (table.IsUsed(T::kInputs, n)) used.push_back(n);
    }
    EXPECT_EQ(used, c.usedInputs) << c.what;
    EXPECT_EQ(table.FreeCount(T::kComparators), c.freeComparators) << c.what;
    // MV numbers are carried like the others.
    EXPECT_TRUE(table.IsUsed(T::kMv, 1)) << c.what;
    EXPECT_EQ(table.FreeCount(T::kMv), 3) << c.what;
  }
}

}  // namespace
}  // namespace qm::tests
