#include <core/ui/BehaviourEdit.h>
#include <core/ui/CNumberBehaviour.h>

#include <support/EditScript.h>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

using NumberEdit = BehaviourEdit<CNumberBehaviour>;
using NumberCase = MaskCase;

class CNumberBehaviourTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(CNumberBehaviourTest, typesNumbersByTheMask) {
  NumberEdit edit(EditRouting{}, 9, 4, EditLocale::usDefaults());
  edit.behaviour().SetMask(GetParam().mask);
  expectEditCase(edit, GetParam().edit);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rows, CNumberBehaviourTest, ::testing::Values(
  // A full integer part takes no more digits at its end.
  NumberCase{"###.#",  {"123",   3, 3, "4",    "123",   3, 3}},
  NumberCase{"###.#",  {"123",   3, 3, ".5",   "123.5", 5, 5}},
  NumberCase{"###.#",  {"123",   3, 3, ".56",  "123.5", 5, 5}},
  NumberCase{"###.#",  {"123.4", 4, 4, "7",    "123.7", 5, 5}},
  // A digit typed into a full integer part replaces the next one.
  NumberCase{"###.#",  {"123.4", 0, 0, "5",    "523.4", 1, 1}},
  // The sign toggles wherever it is typed; the caret keeps its digit.
  NumberCase{"###.#",  {"12.5",  2, 2, "-",    "-12.5", 3, 3}},
  NumberCase{"###.#",  {"12.5",  2, 2, "--",   "12.5",  2, 2}},
  NumberCase{"###.#",  {"",      0, 0, "-4",   "-4",    2, 2}},
  // The point moves the caret when there is one already.
  NumberCase{"###.#",  {"12.5",  0, 0, ".",    "12.5",  3, 3}},
  NumberCase{"#####",  {"12",    2, 2, ".x",   "12",    2, 2}},
  // Group separators come and go as digits are typed and deleted.
  NumberCase{"#,###",  {"",      0, 0, "1234", "1,234", 5, 5}},
  NumberCase{"#,###",  {"1,234", 0, 0, "{Del}","234",   0, 0}},
  NumberCase{"#,###",  {"1,234", 5, 5, "\b",   "123",   3, 3}},
  // A prefix is completed before the first digit and kept while the number is empty.
  NumberCase{"$#,###.##", {"",   0, 0, "1234.5", "$1,234.5", 8, 8}},
  NumberCase{"$#,###.##", {"$5", 2, 2, "\b",     "$",        1, 1}}));
// clang-format on

TEST(CNumberBehaviourMask, derivesSettingsAndGivesThemBack) {
  struct Row {
    const char* mask;
    int whole;
    int places;
    int group;
    const char* prefix;
  };
  // clang-format off
  const Row rows[] = {
      {"###.#",     3, 1, 0, ""},
      {"#####",     5, 0, 0, ""},
      {"$#,###.##", 4, 2, 3, "$"},
      {"#,##,###",  6, 0, 3, ""},
      {"No.##.#",   2, 1, 0, "No."}};
  // clang-format on
  for (const Row& r : rows) {
    NumberEdit edit(EditRouting{}, -2, 0, EditLocale::usDefaults());
    CNumberBehaviour& b = edit.behaviour();
    b.SetMask(r.mask);
    EXPECT_EQ(b.GetWholeDigits(), r.whole) << r.mask;
    EXPECT_EQ(b.GetDecimalPlaces(), r.places) << r.mask;
    EXPECT_EQ(b.GetGroupSize(), r.group) << r.mask;
    EXPECT_EQ(b.GetPrefix(), r.prefix) << r.mask;
    EXPECT_TRUE(b.IsSignAllowed()) << r.mask;
  }
  NumberEdit edit(EditRouting{}, 0, 0, EditLocale::usDefaults());
  edit.behaviour().SetMask("$#,###.##");
  EXPECT_EQ(edit.behaviour().GetMask(), "$#,###.##");
}

TEST(CNumberBehaviourMask, validatesTextAndSettings) {
  NumberEdit edit(EditRouting{}, 9, 2, EditLocale::usDefaults());
  CNumberBehaviour& b = edit.behaviour();
  edit.SetText("abc");
  EXPECT_EQ(edit.GetText(), "");
  edit.SetText("-1234567.891");
  EXPECT_EQ(edit.GetText(), "-1234567.89");
  b.SetGroupSize(3);
  EXPECT_EQ(edit.GetText(), "-1,234,567.89");
  EXPECT_DOUBLE_EQ(b.GetNumber(), -1234567.89);
  b.SetWholeDigits(-5);
  EXPECT_FALSE(b.IsSignAllowed());
  EXPECT_EQ(edit.GetText(), "12,345.89");
  b.SetMask("#####");
  EXPECT_TRUE(b.IsSignAllowed());
  EXPECT_EQ(edit.GetText(), "12345");
}

TEST(CNumberBehaviourLocale, usesTheLocaleCharacters) {
  EditLocale german = EditLocale::usDefaults();
  german.decimalSeparator = ",";
  german.thousandSeparator = ".";
  NumberEdit edit(EditRouting{}, 6, 2, german);
  edit.behaviour().SetGroupSize(3);
  runEditScript(edit, "12345,678");
  EXPECT_EQ(edit.GetText(), "12.345,67");
  EXPECT_DOUBLE_EQ(edit.behaviour().GetNumber(), 12345.67);
  EXPECT_EQ(edit.behaviour().GetNumericText(edit.GetText(), true), "12345.67");
}

TEST(CNumberBehaviourInteger, integerEditKeepsFiveDigitsAndReadsItsValue) {
  // The integer edit: 9 digits narrowed by the mask, keys straight to the control.
  NumberEdit edit(EditRouting{false, true}, 9, 0, EditLocale::usDefaults());
  edit.behaviour().SetMask("#####");
  runEditScript(edit, "123456");
  EXPECT_EQ(edit.GetText(), "12345");
  expectEditCase(edit, {"", 0, 0, "-42", "-42", 3, 3});
  EXPECT_EQ(CNumberBehaviour::LeadingInteger(edit.GetText()), -42);
  EXPECT_EQ(CNumberBehaviour::LeadingInteger("  +17x"), 17);
  EXPECT_EQ(CNumberBehaviour::LeadingInteger(""), 0);
  // Delete is the control's own: no reformatting.
  expectEditCase(edit, {"12345", 0, 0, "{Del}", "2345", 0, 0});
}

}  // namespace
}  // namespace qm::tests
