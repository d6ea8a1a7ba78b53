#include <core/sim/TrimmedMeanAccumulator.h>

#include <gtest/gtest.h>

#include <vector>

namespace qm::tests {

TEST(TrimmedMeanAccumulatorTest, LeavesOutOneLargestAndOneSmallestWhereItHasADivisor) {
  const struct {
    std::vector<int> samples;
    int mean;
  } cases[] = {{{1, 2, 3}, 2},           {{10, 10, 10, 10}, 10}, {{5, -7, 3, 9, 9}, 5},
               {{100, 0, 0, 50, 7, -3}, 14}, {{-5, -5, -6}, -5},    {{1000, 2, 3, 4}, 3}};
  for (const auto& c : cases) {
    EXPECT_EQ(TrimmedMeanAccumulator::MeanOf(c.samples), c.mean);
    TrimmedMeanAccumulator running;
    for (const int v : c.samples) running.Add(v);
    EXPECT_EQ(running.Mean(), c.mean);
  }
}

TEST(TrimmedMeanAccumulatorTest, SmallSampleSetsAverageWhatTheyHave) {
  // One sample is its own mean, two different samples their plain mean: a
  // filter window of one or two samples shows the input, not 0 or the sum.
  EXPECT_EQ(TrimmedMeanAccumulator::MeanOf(std::vector<int>{}), 0);
  EXPECT_EQ(TrimmedMeanAccumulator::MeanOf(std::vector<int>{42}), 42);
  EXPECT_EQ(TrimmedMeanAccumulator::MeanOf(std::vector<int>{100, 300}), 200);
  EXPECT_EQ(TrimmedMeanAccumulator::MeanOf(std::vector<int>{-3, 4}), 0);
  EXPECT_EQ(TrimmedMeanAccumulator::MeanOf(std::vector<int>{7, 7}), 7);
}

}  // namespace qm::tests
