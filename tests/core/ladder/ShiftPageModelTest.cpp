/*
 * Drives the shift page through its list choices and number keystrokes and checks the bytes they
 * leave in the table. Byte 2 holds the bit count, bytes 3 and 4 the letter and number of the first
 * coil, bytes 5 and 6 the pulse coil. The page consults the program during edits, so a new model
 * code moves the ranges without a reload. A number in range is stored at once; a refused one may
 * stay visible but leaves its byte alone.
 */
#include <core/ladder/ShiftPageModel.h>
#include <support/TestPaths.h>

#include <core/ladder/InstructionPages.h>
#include <core/model/CLADProgram.h>
#include <core/model/ElementTypes.h>
#include <core/platform/AppGlobals.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace qm::tests {
namespace {

const std::string kCatalogue = ::qm::tests::ShippedCatalogueDir();

class ShiftPageModelTest : public ::testing::Test {
protected:
  ShiftPageModelTest() {
    g_pFontFile = nullptr;
    p = std::make_unique<CLADProgram>(kCatalogue);
    Reload();
  }
  // Builds a new page on the same program and loads it from the program's shift bytes; tests use
  // it after changing the generation.
  void Reload() {
    page = std::make_unique<ShiftPageModel>(*FindInstructionPage(ElemType::S), *p);
    page->LoadTable(p->m_shiftParams.bytes);
    page->ShowElement(0);
  }
  void SetStart(char letter, int number, int count) {
    page->m_Table[2] = static_cast<std::uint8_t>(count);
    page->m_Table[3] = static_cast<std::uint8_t>(letter);
    page->m_Table[4] = static_cast<std::uint8_t>(number);
    // The bytes were written without the page's own methods, so the element is shown again to
    // bring the lists and texts in line with them.
    page->ShowElement(0);
  }

  // Declared before the page, which refers to it, so that it is destroyed after the page.
  std::unique_ptr<CLADProgram> p;
  std::unique_ptr<ShiftPageModel> page;
};

TEST_F(ShiftPageModelTest, ANewProgramShowsOneBitFromQ01PulsedByLow) {
  EXPECT_EQ(page->CountSelection(), 0);
  EXPECT_EQ(page->StartSelection(), 0);
  EXPECT_EQ(page->m_strStartNumber, "01");
  EXPECT_EQ(page->PulseSelection(), 0);
  EXPECT_FALSE(page->IsPulseNumberEnabled());
  EXPECT_EQ(page->m_strPulseNumber, "");
  EXPECT_EQ(page->PulseEntries().size(), 29u);
  p->m_nGeneration = 1;
  Reload();
  EXPECT_EQ(page->PulseEntries().size(), 23u);
}

TEST_F(ShiftPageModelTest, TheCountListFollowsTheStartCoil) {
  // The list offers last coil - start + 1 counts, at most 8: Q03 gives 8 - 3 + 1 = 6, Y0A gives 12
  // - 10 + 1 = 3 and M3C gives 63 - 60 + 1 = 4. An unknown letter offers none.
  const struct {
    char letter;
    int number;
    int counts;
  } cases[] = {{'Q', 3, 6}, {'Y', 0x0A, 3}, {'M', 0x3C, 4}, {'N', 1, 8}, {'Y', 1, 8}, {'?', 1, 0}};
  for (const auto& c : cases) {
    SetStart(c.letter, c.number, 1);
    EXPECT_EQ(page->CountEntries(), c.counts) << c.letter << c.number;
  }
}

TEST_F(ShiftPageModelTest, ChoosingAStartCoilRestartsItsNumberAndKeepsTheCount) {
  SetStart('Q', 3, 4);
  page->ChooseStartCoil(1);
  EXPECT_EQ(page->m_Table[3], 'Y');
  EXPECT_EQ(page->m_Table[4], 1);
  EXPECT_EQ(page->m_Table[2], 4);
  page->ChooseCount(6);
  // The list counts from zero and the byte from one, so entry 6 is stored as 7.
  EXPECT_EQ(page->m_Table[2], 7);
}

TEST_F(ShiftPageModelTest, StartNumberKeystrokes) {
  struct Case {
    char letter;
    const char* previous;
    const char* typed;
    int caret;
    bool accepted;
    const char* shown;
    int stored;  ///< byte 4 afterwards
  };
  // An out-of-range number, "0", "00" and empty stay as typed and store
  // nothing: OK refuses them with the range.
  const Case cases[] = {
      {'Q', "01", "9", 1, false, "9", 1},    // Q goes to 08
      {'Q', "01", "08", 2, true, "08", 8},
      {'Q', "01", "00", 2, false, "00", 1},
      {'Q', "01", "0", 1, false, "0", 1},
      {'Q', "01", "", 0, false, "", 1},
      {'M', "01", "3F", 2, true, "3F", 0x3F},
      {'M', "01", "40", 2, false, "40", 1},
      {'Y', "05", "075", 2, true, "07", 7},  // the typed 7 replaces the 5 after it
      {'M', "01", "015", 3, true, "15", 0x15},  // typed at the end: the last two stay
      {'Y', "01", "0G", 2, false, "01", 1},  // no number at all: undone
  };
  for (const Case& c : cases) {
    // Byte 4 starts at 1 in each case, so a stored value of 1 afterwards shows that the keystroke
    // wrote nothing.
    SetStart(c.letter, 1, 1);
    const ShiftPageModel::FieldEdit edit = page->EditStartNumber(c.previous, c.typed, c.caret);
    EXPECT_EQ(edit.accepted, c.accepted) << c.typed;
    EXPECT_EQ(edit.text, c.shown) << c.typed;
    EXPECT_EQ(page->m_Table[4], c.stored) << c.typed;
    // A refused text that stays visible has to be held against OK; one that was undone equals the
    // previous text and leaves nothing to refuse.
    EXPECT_EQ(page->HeldNumberRefusal().has_value(), !c.accepted && edit.text != c.previous) << c.typed;
  }
}

TEST_F(ShiftPageModelTest, AStartNumberKeepsTheBitCountInsideTheCoils) {
  SetStart('Y', 1, 4);
  EXPECT_TRUE(page->EditStartNumber("01", "0B", 2).accepted);
  EXPECT_EQ(page->m_Table[2], 1);  // 0B + 4 > 13
  SetStart('Y', 1, 2);
  EXPECT_TRUE(page->EditStartNumber("01", "0B", 2).accepted);
  // 0B + 2 = 13 still fits, as the two bits end at 0C.
  EXPECT_EQ(page->m_Table[2], 2);
  SetStart('Q', 1, 3);
  EXPECT_TRUE(page->EditStartNumber("01", "02", 2).accepted);
  // The Q start goes back to one bit here although 02 + 3 = 5 stays below the last coil, 08.
  EXPECT_EQ(page->m_Table[2], 1);
  // M and N end at the model's last marker: 3F, or 7F on a large model;
  // the count list follows at once.
  SetStart('M', 1, 8);
  EXPECT_TRUE(page->EditStartNumber("01", "3C", 2).accepted);
  // 3C + 8 runs past 3F, so the count falls back to 1, not to the 4 that would fit.
  EXPECT_EQ(page->m_Table[2], 1);
  EXPECT_EQ(page->CountEntries(), 4);
  EXPECT_EQ(page->CountSelection(), 0);
  p->m_nModelCode = 0x80 | 0x24;
  SetStart('N', 1, 8);
  EXPECT_TRUE(page->EditStartNumber("01", "3C", 2).accepted);
  // With markers up to 7F, 60 + 8 = 68 is inside the range and the count is kept.
  EXPECT_EQ(page->m_Table[2], 8);
  EXPECT_EQ(page->CountEntries(), 8);
}

TEST_F(ShiftPageModelTest, PulseCoilAndItsNumber) {
  p->m_nGeneration = 1;
  Reload();
  const auto entries = page->PulseEntries();
  const int x = static_cast<int>(std::find(entries.begin(), entries.end(), "x") - entries.begin());
  page->ChoosePulseCoil(x);
  EXPECT_EQ(page->m_Table[5], 'x');
  EXPECT_EQ(page->m_Table[6], 1);
  EXPECT_TRUE(page->IsPulseNumberEnabled());
  EXPECT_EQ(page->m_strPulseNumber, "01");
  EXPECT_FALSE(page->EditPulseNumber("01", "0D", 2).accepted);  // X goes to 0C
  const ShiftPageModel::FieldEdit five = page->EditPulseNumber("", "5", 1);
  EXPECT_TRUE(five.accepted);
  EXPECT_EQ(five.text, "05");
  EXPECT_EQ(page->m_Table[6], 5);
  EXPECT_FALSE(page->EditPulseNumber("05", "00", 2).accepted);
  page->ChoosePulseCoil(0);
  EXPECT_EQ(page->m_Table[5], 'L');
  // The constant Lo uses both bytes for its letters, so byte 6 holds 'o' here and there is no
  // number to edit.
  EXPECT_EQ(page->m_Table[6], 'o');
  EXPECT_FALSE(page->IsPulseNumberEnabled());
  EXPECT_EQ(page->m_strPulseNumber, "");
}

TEST_F(ShiftPageModelTest, PulseRangesByLetter) {
  const struct {
    char letter;
    const char* last;
    const char* beyond;
  } cases[] = {{'T', "1F", "20"}, {'i', "0C", "0D"}, {'J', "3F", "40"}, {'m', "3F", "40"},
               {'Q', "08", "09"}, {'z', "04", "05"}};
  const auto choose = [this](char letter) {
    const auto entries = page->PulseEntries();
    const auto it = std::find(entries.begin(), entries.end(), std::string(1, letter));
    // ASSERT_NE returns from the lambda only, and it compiles here because the lambda returns
    // nothing.
    ASSERT_NE(it, entries.end()) << letter;
    page->ChoosePulseCoil(static_cast<int>(it - entries.begin()));
  };
  for (const auto& c : cases) {
    choose(c.letter);
    EXPECT_TRUE(page->EditPulseNumber("01", c.last, 2).accepted) << c.letter;
    EXPECT_FALSE(page->EditPulseNumber("01", c.beyond, 2).accepted) << c.letter;
  }
  p->m_nModelCode = 0x80 | 0x24;  // extended capacity: M and N go to 7F
  choose('N');
  EXPECT_TRUE(page->EditPulseNumber("01", "7F", 2).accepted);
}

TEST_F(ShiftPageModelTest, OnlyBytesTwoToSixChange) {
  std::vector<std::uint8_t> before = page->m_Table;
  page->ChooseStartCoil(2);
  page->ChooseCount(3);
  page->ChoosePulseCoil(4);
  page->EditPulseNumber("01", "03", 2);
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (i < 2 || i > 6) {
      EXPECT_EQ(page->m_Table[i], before[i]) << i;
    }
  }
}

}  // namespace
}  // namespace qm::tests
