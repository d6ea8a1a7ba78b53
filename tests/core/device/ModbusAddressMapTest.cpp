// The relay's Modbus map and the Modbus data dialog's model.
#include <core/device/ModbusAddressMap.h>
#include <core/model/MessageText.h>
#include <core/platform/StringTable.h>
#include <core/ui/ModbusDataModel.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace qm::tests {
namespace {

using M = ModbusAddressMap;
// The two kinds differ only in the first flag, which is enough to change the number range of AS
// from 0x1F to 0xFA.
constexpr ModbusProgramKind kFbd{true, true, true};
constexpr ModbusProgramKind kLadder{false, true, true};

// Gives the position of a named parameter in the list for this type, mode and kind, or -1 when the
// list lacks it. The cases can so name a parameter without depending on its index.
int Param(const std::string& type, int mode, int kind, const std::string& name) {
  const auto items = M::Parameters(type, mode, kind);
  const auto it = std::find(items.begin(), items.end(), name);
  return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

TEST(ModbusAddressMapTest, testRegisterBitAndCoilAddressesFollowTheRelaysMap) {
  struct Case {
    const char* type;
    int n, mode, kind;
    const char* param;
    int address;
  };
  // Bit states pack sixteen numbers into a register: for B33, (33 - 1) / 16 = 2, so it is in
  // 0x0622, two past the first B register 0x0620. Coils have one address each: B16 is 0x2D00 + 15
  // = 0x2D0F. M is split, and from 0x40 on it continues in another area, both as bits and as
  // coils.
  const Case cases[] = {
      {"AR", 2, 1, M::kParameterValues, "preset value3", 0x2509},
      {"PID", 1, 1, M::kParameterValues, "Kp", 0x2003},
      {"C", 3, 6, M::kParameterValues, "00+high byte", 0x1305},
      {"R", 1, 1, M::kCurrentValues, "minute", 0x0B09},
      {"R", 7, 1, M::kCurrentValues, "minute", 0x0B09},  // one clock: the number is not used
      {"M", 0x40, 1, M::kBitStates, nullptr, 0x0640},
      {"M", 0x3F, 1, M::kBitStates, nullptr, 0x060B},
      {"N", 0x70, 1, M::kBitStates, nullptr, 0x0647},
      {"B", 33, 1, M::kBitStates, nullptr, 0x0622},
      {"M", 0x3F, 4, 0, nullptr, 0x2BBE},
      {"M", 0x40, 4, 0, nullptr, 0x2F20},
      {"N", 0x40, 5, 0, nullptr, 0x2F60},
      {"J", 1, 4, 0, nullptr, 0x2FA0},
      {"B", 16, 4, 0, nullptr, 0x2D0F},
      {"Q", 3, 4, 0, nullptr, 0x2C32},
      // Number 0 counts as 01: never the address before the type's area.
      {"I", 0, 4, 0, nullptr, 0x2C00},
      {"DR", 0, 2, M::kParameterValues, "preset value", 0x2600},
  };
  for (const Case& c : cases) {
    const int p = c.param != nullptr ? Param(c.type, c.mode, c.kind, c.param) : 0;
    // Stops the test when a name is not found, before -1 is used as a parameter index.
    ASSERT_GE(p, 0) << c.type << " " << c.param;
    EXPECT_EQ(M::ComputeAddress(c.type, c.n, p, c.mode, c.kind), c.address) << c.type << " " << c.n;
  }
  EXPECT_EQ(M::ComputeAddress("AT", 1, 0, 1, M::kParameterValues), 0);  // no table names it
}

// Sends each number to an address and back. If two areas overlapped, the shared address could
// decode to only one type and the round trip of the other would fail.
TEST(ModbusAddressMapTest, testEveryCoilDecodesToItsTypeAndNumber) {
  for (const int mode : {4, 5}) {
    for (const std::string& type : M::Types(mode, 0, kFbd)) {
      const int highest = M::NumberRange(type, mode, 0, kFbd).highest;
      for (int n = 1; n <= highest; ++n) {
        if (type == "W" && n == 64) continue;  // the relay's W coils end at 63
        const int address = M::ComputeAddress(type, n, 0, mode, 0);
        const auto decoded = M::DecodeAddress(address, mode, 0, kFbd);
        ASSERT_TRUE(decoded.has_value()) << type << n;
        EXPECT_EQ(decoded->type, type);
        EXPECT_EQ(decoded->number, n);
      }
    }
  }
  // S has no known coil; addresses beside every area and register kinds decode to nothing.
  const auto coilTypes = M::Types(4, 0, kFbd);
  EXPECT_EQ(std::count(coilTypes.begin(), coilTypes.end(), "S"), 0);
  EXPECT_FALSE(M::DecodeAddress(0x2B1F, 4, 0, kFbd).has_value());
  EXPECT_FALSE(M::DecodeAddress(0x0604, 1, M::kParameterValues, kFbd).has_value());
  // One register covers sixteen M bits and decodes to the number it begins with: 0x0640 begins at
  // 64, so 0x0641 begins at 80.
  const auto bits = M::DecodeAddress(0x0641, 1, M::kBitStates, kFbd);
  ASSERT_TRUE(bits.has_value());
  EXPECT_EQ(bits->type, "M");
  EXPECT_EQ(bits->number, 80);
}

TEST(ModbusAddressMapTest, testListsAndRangesFollowTheModeKindAndProgram) {
  const ModbusProgramKind qm2Ladder{false, false, true};
  // These checks look at the last entry, so they depend on the order of the list as well as on its
  // content.
  EXPECT_EQ(M::Types(1, M::kBitStates, kFbd).back(), "B");
  EXPECT_EQ(M::Types(2, M::kBitStates, kFbd).back(), "K");
  EXPECT_EQ(M::Types(1, M::kBitStates, qm2Ladder).back(), "W");
  EXPECT_EQ(M::Types(3, M::kCurrentValues, kFbd), std::vector<std::string>{"DR"});
  EXPECT_TRUE(M::Parameters("M", 1, M::kBitStates).empty());
  EXPECT_EQ(M::Parameters("P", 1, M::kParameterValues).size(), 16u);
  EXPECT_EQ(M::NumberRange("AS", 1, 0, kLadder).highest, 0x1F);
  EXPECT_EQ(M::NumberRange("AS", 1, 0, kFbd).highest, 0xFA);
  EXPECT_EQ(M::NumberRange("M", 1, M::kBitStates, {true, true, false}).highest, 127);
  // Higher R, G, T and C numbers would fall in the next type's area.
  EXPECT_EQ(M::NumberRange("T", 4, 0, kFbd).highest, 31);
  // The highest T is 31 as a coil, 32 as a bit state and 250 as a parameter value, so a range
  // holds only for the mode and kind it was asked for.
  EXPECT_EQ(M::NumberRange("T", 1, M::kBitStates, kFbd).highest, 32);
  EXPECT_EQ(M::NumberRange("T", 1, M::kParameterValues, kFbd).highest, 250);
  EXPECT_TRUE(M::NumberRange("B", 4, 0, kFbd).decimal);
}

TEST(ModbusAddressMapTest, testTheRequestLinesNameTheirRegisters) {
  // The expected lines are built from the same string table entries, so the test checks which
  // entry is chosen and which numbers fill it, not the wording. The address 5 fills in both 5 and
  // 6.
  EXPECT_EQ(M::AddressLine(1, true, 5), FormatMessageText(LoadString(61758), {5LL, 6LL}));
  EXPECT_EQ(M::DataLine(1, true, 0x0A), FormatMessageText(LoadString(61759), {10LL}));
  EXPECT_EQ(M::AddressLine(5, false, 0), "");
  EXPECT_EQ(M::DataLine(5, false, 0x0A), FormatMessageText(LoadString(61771), {10LL}));
  // This is a single blank, while AddressLine above gives an empty text.
  EXPECT_EQ(M::DataLine(7, false, 1), " ");
}

TEST(ModbusDataModelTest, testOpeningDecodesTheTypeAndStartsAtItsFirstNumber) {
  // Only the type is kept from the address. The number goes back to 01, so the address shown
  // becomes 2C30 and not the 2C32 passed in.
  ModbusDataModel coils(4, 0x2C32, kFbd);  // Q03's coil
  EXPECT_EQ(coils.Type(), "Q");
  EXPECT_EQ(coils.m_numberText, "01");
  EXPECT_EQ(coils.AddressText(), "2C30");
  EXPECT_FALSE(coils.KindsEnabled());
  ModbusDataModel registers(1, 0x2509, kFbd);  // a register address is not decoded
  EXPECT_EQ(registers.Type(), "T");
  EXPECT_EQ(registers.m_address, 0x1200);
}

TEST(ModbusDataModelTest, testChoicesAndTypedNumbersComputeTheAddress) {
  ModbusDataModel data(1, 0, kFbd);
  const auto types = data.Types();
  // SelectType takes a position in the current list, which depends on the mode, kind and program,
  // so the position is looked up by name and the list is fetched again after SelectKind.
  data.SelectType(static_cast<int>(std::find(types.begin(), types.end(), "AR") - types.begin()));
  EXPECT_TRUE(data.EditNumber("2", 1).accepted);
  EXPECT_EQ(data.m_numberText, "02");
  data.SelectParameter(2);
  EXPECT_EQ(data.AddressText(), "2509");
  // 1F is 31, one above the limit of 30. A refused entry leaves the earlier number in place.
  EXPECT_FALSE(data.EditNumber("1F", 2).accepted);  // AR reaches 1E
  EXPECT_EQ(data.m_numberText, "02");

  data.SelectKind(M::kBitStates);
  EXPECT_FALSE(data.ParametersEnabled());
  const auto bitTypes = data.Types();
  data.SelectType(static_cast<int>(std::find(bitTypes.begin(), bitTypes.end(), "B") - bitTypes.begin()));
  // Selecting B starts again at its first number and widens the text to three digits, where AR has
  // two.
  EXPECT_EQ(data.m_numberText, "001");
  EXPECT_TRUE(data.EditNumber("0016", 4).accepted);  // the fourth digit pushes the first out
  EXPECT_EQ(data.m_numberText, "016");
  // B16 is still in the first register, as (16 - 1) / 16 = 0.
  EXPECT_EQ(data.m_address, 0x0620);
  EXPECT_FALSE(data.EditNumber("501", 3).accepted);
  // Three zeros fill the width and are refused, while the two zeros below are accepted.
  EXPECT_FALSE(data.EditNumber("000", 3).accepted);
  EXPECT_TRUE(data.EditNumber("00", 2).accepted);
  EXPECT_EQ(data.m_address, 0x0620);  // 00 counts as 001

  ModbusDataModel ladder(1, 0, kLadder);
  const auto ladderTypes = ladder.Types();
  ladder.SelectType(static_cast<int>(std::find(ladderTypes.begin(), ladderTypes.end(), "AS") - ladderTypes.begin()));
  EXPECT_TRUE(ladder.EditNumber("1F", 2).accepted);
  EXPECT_FALSE(ladder.EditNumber("20", 2).accepted);
  // AS takes three registers for each number, counted from number 1: 0x1F is 31, so the offset is
  // 3 * (31 - 1) = 90.
  EXPECT_EQ(ladder.m_address, 0x1A00 + 3 * 30);
}

}  // namespace
}  // namespace qm::tests
