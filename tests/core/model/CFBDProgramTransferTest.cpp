/*
 * Checks how the sources of a block's inputs are written as text into a 256-byte transfer frame.
 * Each test builds a small diagram, lets FillInputFields write at positions that depend on the
 * table index, and reads the characters back with At. The texts come from the source block's name
 * and type, with fixed forms for constants and analog inputs.
 */
#include <core/model/CCounter.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CTimer.h>
#include <support/FbdTestDiagram.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

class CFBDProgramTransferTest : public ::testing::Test {
protected:
  // The frame holds the character '0', not zero bytes, so places that were not written can be
  // recognised.
  CFBDProgramTransferTest() : program(ShippedCatalogueDir()) { frame.fill('0'); }

  CItemBase& Add(int type, const std::string& name) { return AddFbdBlock(program, type, name, {100, 100}); }
  /// Wires the source's output pin to input pin k of the target.
  void Wire(const std::string& source, const std::string& target, int k, const std::string& out = "0") {
    // The id is copied before the target pin is looked up, since that lookup may add a pin to the
    // same table.
    const int from = Pin(source, out, 1).m_nId;
    CPinRecord& to = Pin(target, std::to_string(k), 0);
    to.m_strSource = source;
    to.m_nSourceId = from;
  }
  /// The pin, added when the block's default pins lack it.
  CPinRecord& Pin(const std::string& owner, const std::string& number, int output) {
    if (program.m_Pins.FindPin(owner, number, output) < 0) return AddFbdPin(program, owner, number, output);
    return FbdPin(program, owner, number, output);
  }
  // The range has to lie within the frame; nothing is checked here.
  std::string At(int pos, int count) const {
    return std::string(frame.begin() + pos, frame.begin() + pos + count);
  }
  void Fill(const std::string& name, int index) {
    program.FillInputFields(program.BlockNamed(name), name, frame, index);
  }

  CFBDProgram program;
  std::array<std::uint8_t, 256> frame{};
};

// Each input has four places from 13 on: "I01 " at 13 to 16, "B012" at 17 to 20 and "HHH0" at 21
// to 24.
TEST_F(CFBDProgramTransferTest, testLogicInputs) {
  Add(24, "B001");
  Add(2, "I01");
  Add(24, "B012");
  Add(14, "High01");
  Wire("I01", "B001", 1);
  Wire("B012", "B001", 2);
  Wire("High01", "B001", 3);
  std::fill(frame.begin() + 13, frame.begin() + 22, ' ');
  Fill("B001", 221);
  EXPECT_EQ(At(13, 12), "I01 B012HHH0");
}

// An input without a source writes nothing, not even spaces, so the caller's prefill decides what
// is sent.
TEST_F(CFBDProgramTransferTest, testUnwiredInputKeepsThePrefill) {
  Add(24, "B001");
  Fill("B001", 221);
  EXPECT_EQ(At(7, 30), std::string(30, '0'));
}

TEST_F(CFBDProgramTransferTest, testCoilTableInputs) {
  Add(8, "M01");
  Add(8, "M05");
  Add(15, "Low01");
  Add(8, "M02");
  Wire("M05", "M01", 1);
  Wire("Low01", "M02", 1);
  Fill("M01", 222);
  EXPECT_EQ(At(10, 4), "M05 ");
  // Refilled so that the second check cannot pass on characters left by the first.
  frame.fill('0');
  Fill("M02", 222);
  EXPECT_EQ(At(10, 4), "LLL0");
}

// Only the last three characters of HS-I02 go into the field; the prefix is dropped.
TEST_F(CFBDProgramTransferTest, testFastCounterInput) {
  auto& counter = static_cast<CCounter&>(Add(21, "B002"));
  counter.m_nMode = 6;
  Add(4, "HS-I02");
  Wire("HS-I02", "B002", 1);
  Fill("B002", 226);
  EXPECT_EQ(At(21, 3), "I02");
}

// An analog source is written as A and its number, with a leading 1 in the frame and a leading
// space in the text.
TEST_F(CFBDProgramTransferTest, testTimerPresetFromAnalogInputAndSecondOutput) {
  Add(20, "B003");
  Add(3, "Ai03");
  Wire("Ai03", "B003", 2);
  Fill("B003", 224);
  EXPECT_EQ(At(26, 5), "1A03 ");
  EXPECT_EQ(program.InputSourceText(program.BlockNamed("B003"), 2), " A03");

  Add(20, "B004");
  Add(20, "B005");
  // A source taken from output "2" is told apart from output "0" by the lower-case letter.
  Wire("B005", "B004", 2, "2");
  EXPECT_EQ(program.InputSourceText(program.BlockNamed("B004"), 2), "b005");
}

// The field holds the letter and the last two digits: B123 becomes B23, and the 0 after it is
// prefill.
TEST_F(CFBDProgramTransferTest, testFilterTakesThreeCharacters) {
  Add(59, "B006");
  Add(24, "B123");
  Wire("B123", "B006", 1);
  Fill("B006", 299);
  EXPECT_EQ(At(15, 4), "B230");
}

// The label I04 is written, not the split point's own name 1001.
TEST_F(CFBDProgramTransferTest, testSplitPointIsTransparent) {
  Add(24, "B007");
  Add(2, "I04");
  CItemBase& split = Add(36, "1001");
  split.m_strLabel2 = "I04";
  Wire("1001", "B007", 1);
  std::fill(frame.begin() + 13, frame.begin() + 22, ' ');
  Fill("B007", 221);
  EXPECT_EQ(At(13, 4), "I04 ");
}

// A digital input gives a single space, the same as an input that has no source, while a function
// block gives its name.
TEST_F(CFBDProgramTransferTest, testInputSourceTexts) {
  Add(24, "B008");
  Add(2, "I01");
  Add(3, "Ai02");
  Add(24, "B009");
  Wire("I01", "B008", 1);
  Wire("Ai02", "B008", 2);
  Wire("B009", "B008", 3);
  const CItemBase* b = program.BlockNamed("B008");
  EXPECT_EQ(program.InputSourceText(b, 1), " ");
  EXPECT_EQ(program.InputSourceText(b, 2), " A02");
  EXPECT_EQ(program.InputSourceText(b, 3), "B009");
  EXPECT_EQ(program.InputSourceText(b, 4), " ");
}

// Numbers are written as two hex digits, so 10 becomes 0A. In reading, B123 is decimal 123, but
// M1A is hex: 16 + 10 = 26. Text without a number gives 0.
TEST_F(CFBDProgramTransferTest, testOperandNamesAndNumbers) {
  EXPECT_EQ(CFBDProgram::OperandName(29, 10), "AT0A");
  EXPECT_EQ(CFBDProgram::OperandName(1, 3), "I030");
  EXPECT_EQ(CFBDProgram::OperandName(3, 3), "0000");
  EXPECT_EQ(CFBDProgram::OperandName(31, 0xF0), "DRF0");
  EXPECT_EQ(CFBDProgram::OperandNumber("B123"), 123);
  EXPECT_EQ(CFBDProgram::OperandNumber("M1A"), 26);
  EXPECT_EQ(CFBDProgram::OperandNumber("HS-I02"), 2);
  EXPECT_EQ(CFBDProgram::OperandNumber("Bx"), 0);
}

// Only the exact words High and Low match, so High01 leaves the field as it was.
TEST_F(CFBDProgramTransferTest, testPutConstantField) {
  CFBDProgram::PutConstantField(frame, "High", 10);
  CFBDProgram::PutConstantField(frame, "Low", 20);
  CFBDProgram::PutConstantField(frame, "High01", 30);
  EXPECT_EQ(At(10, 4), "HHH0");
  EXPECT_EQ(At(20, 4), "LLL0");
  EXPECT_EQ(At(30, 4), "0000");
  CFBDProgram::PutConstantField(frame, "High", 254);  // bounded by the frame
  EXPECT_EQ(frame[255], 'H');
}

}  // namespace
}  // namespace qm::tests
