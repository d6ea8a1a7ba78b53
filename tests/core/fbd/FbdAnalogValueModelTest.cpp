// The analog value window of a simulated high-speed input.
#include <core/fbd/FbdAnalogValueModel.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CHSInput.h>

#include <support/FbdTestDiagram.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

// Opens the model on a program with a plain input at index 0, which Open must refuse, and a
// high-speed input at index 1 that starts at 250. The tests then compare three places: the model's
// position, the block's set value and the program's simulation table.
class FbdAnalogValueModelTest : public ::testing::Test {
protected:
  FbdAnalogValueModelTest() {
    AddFbdBlock(program, 2, "I01", {100, 100});
    // The cast to a reference throws if block type 4 is not a CHSInput, so the pointer is not null
    // once the fixture is built.
    block = &dynamic_cast<CHSInput&>(AddFbdBlock(program, 4, "HS-I02", {100, 200}));
    block->m_nSetValue = 250;
  }
  CFBDProgram program{ShippedCatalogueDir()};
  // Points at the block added to the program, to see writes the model makes there.
  CHSInput* block = nullptr;
  FbdAnalogValueModel model;
};

TEST_F(FbdAnalogValueModelTest, testOpensOnAHighSpeedInputWithItsValue) {
  EXPECT_FALSE(model.Open(program, 0));
  ASSERT_TRUE(model.Open(program, 1));
  EXPECT_EQ(model.Position(), 250);
  EXPECT_EQ(model.EditText(), "250");
}

TEST_F(FbdAnalogValueModelTest, testEveryControlWritesTheBlockAndTheProgram) {
  ASSERT_TRUE(model.Open(program, 1));
  // Paging stops at 0 and at 1000. Text without a number counts as 0 but stays as typed, and 1500
  // loses its last digit and becomes 150.
  struct Step {
    const char* what;
    int start;
    void (*act)(FbdAnalogValueModel&);
    int expected;
  };
  // clang-format off
  const Step steps[] = {
      {"page down at 950", 950, [](FbdAnalogValueModel& m) { m.PageDown(); }, 1000},
      {"page up at 50",     50, [](FbdAnalogValueModel& m) { m.PageUp(); },      0},
      {"drag",             300, [](FbdAnalogValueModel& m) { m.ThumbTrack(123); }, 123},
      {"typed no number",  300, [](FbdAnalogValueModel& m) { EXPECT_EQ(m.EditChanged("x"), "x"); }, 0},
      {"typed 1500",       300, [](FbdAnalogValueModel& m) { EXPECT_EQ(m.EditChanged("1500"), "150"); }, 150},
  };
  // clang-format on
  for (const Step& s : steps) {
    // Sets the start value through the model, so a step does not depend on the one before it.
    model.ThumbTrack(s.start);
    s.act(model);
    EXPECT_EQ(model.Position(), s.expected) << s.what;
    EXPECT_EQ(block->m_nSetValue, s.expected) << s.what;
    EXPECT_EQ(program.m_anSimHsInput[1], s.expected) << s.what;
  }
  // Closed, nothing is written.
  model.Close();
  model.ThumbTrack(7);
  // 150 is what the last step left; the drag to 7 after Close did not reach the block.
  EXPECT_EQ(block->m_nSetValue, 150);
}

}  // namespace
}  // namespace qm::tests
