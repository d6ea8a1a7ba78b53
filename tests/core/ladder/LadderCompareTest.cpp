/*
 * Checks how two ladder images are compared and how the differences are moved to displayed rows.
 * The table test builds a PC image, copies it for the relay, applies one change and compares the
 * whole result list, so the order of the differences counts as well as their content. The other
 * tests convert hand-made differences to rows and give the relay a coil whose number is not a
 * number.
 */
#include "LadderImageTestKit.h"

#include <core/ladder/LadderCompare.h>
#include <core/model/ElementTypes.h>

#include <gtest/gtest.h>

#include <functional>

namespace qm::tests {
namespace {

/// One change of the relay's image against the PC's and what the compare finds.
struct CompareCase {
  const char* name;
  int fiveContact;
  std::function<void(LadderImage&)> change;
  std::vector<CompareDifference> expected;
};

class LadderCompareTest : public ::testing::Test {
 protected:
  /// Line 5: I01 in column 0, a contact in column 2 and timer coil T01.
  static std::unique_ptr<LadderImage> Base(int fiveContact) {
    auto img = DefaultImage();
    img->fiveContact = fiveContact;
    img->grid.fill(' ');
    PutCell(*img, 5, 0, ContactCell('I', 1, false, kConnectorNext));
    PutCell(*img, 5, 2, ContactCell('X', 2, false, kConnectorNext));
    PutCoil(*img, 5, CoilCell(CoilPrefix::Normal, 'T', 1));
    return img;
  }
};

TEST_F(LadderCompareTest, testEachKindOfDifference) {
  // The coil is the last four-byte cell of a line: 16 / 4 - 1 = 3, or 24 / 4 - 1 = 5.
  const auto coilColumn = [](int five) { return five != 0 ? 5 : 3; };
  // clang-format off
  const CompareCase cases[] = {
    {"same",            0, [](LadderImage&) {},                                        {}},
    {"contact",         0, [](LadderImage& i) { PutCell(i, 5, 2, ContactCell('X', 3, false, kConnectorNext)); },
                                                                                        {{5, 2, CompareKind::kContact}}},
    {"connector 3",     0, [](LadderImage& i) { i.grid[5 * 16 + 2 * 4 + 3] = 5; },     {}},
    {"connector 5",     1, [](LadderImage& i) { i.grid[5 * 24 + 2 * 4 + 3] = 5; },     {{5, 2, CompareKind::kContact}}},
    {"coil number",     0, [](LadderImage& i) { PutCoil(i, 5, CoilCell(CoilPrefix::Normal, 'T', 2)); },
                                                                                        {{5, 3, CompareKind::kCoil}}},
    {"timer preset",    0, [](LadderImage& i) { i.timers.Record(1)[3] ^= 0x11; },      {{5, 3, CompareKind::kParameter}}},
    {"unused record",   0, [](LadderImage& i) { i.timers.Record(2)[3] ^= 0x11; },      {}},
    {"link and cell",   0, [](LadderImage& i) { i.link[5 * 16 + 2 * 4 + 1] = 3;
                                                // Both changes hit the same cell, and the contact
                                                // difference is expected ahead of the link
                                                // difference.
                                                PutCell(i, 5, 2, ContactCell('Y', 2, false, kConnectorNext)); },
                                                {{5, 2, CompareKind::kContact}, {5, 2, CompareKind::kLink}}},
    {"other link mark", 0, [](LadderImage& i) { i.link[5 * 16 + 2] = 1; },              {}},
  };
  // clang-format on
  for (const CompareCase& c : cases) {
    const auto pc = Base(c.fiveContact);
    // The relay starts as an exact copy, so whatever the compare finds comes from the one change.
    auto relay = std::make_unique<LadderImage>(*pc);
    c.change(*relay);
    auto found = CompareImages(*pc, *relay, pc->Lines(true));
    for (CompareDifference& d : found) {
      if (d.kind == CompareKind::kParameter || d.kind == CompareKind::kCoil) {
        EXPECT_EQ(d.column, coilColumn(c.fiveContact)) << c.name;
      }
    }
    EXPECT_EQ(found, c.expected) << c.name;
  }
}

TEST_F(LadderCompareTest, testALineIsShownAmongCommentRows) {
  std::vector<CompareDifference> d = {{0, 1, 1}, {0, 3, 2}, {2, 0, 1}};
  std::vector<std::uint8_t> rows = {1, 1, 0, 0, 1, 0, 0};
  ToDisplayedLines(d, rows, static_cast<int>(rows.size()));
  EXPECT_EQ(d[0].line, 2);  // program line 0 after two comment rows
  EXPECT_EQ(d[1].line, 2);
  EXPECT_EQ(d[2].line, 5);
  std::vector<CompareDifference> beyond = {{9, 0, 1}};
  ToDisplayedLines(beyond, rows, static_cast<int>(rows.size()));
  EXPECT_EQ(beyond[0].line, 9);
}

TEST_F(LadderCompareTest, testABadRelayCoilNumberReadsNothingOutside) {
  const auto pc = Base(0);
  auto relay = std::make_unique<LadderImage>(*pc);
  // The relay's coil names a number no timer record has: the cells differ
  // and nothing outside the tables is read.
  PutCoil(*relay, 5, LadderCell{7, 'T', 'Z', 'Z'});
  // Only the coil cell is reported: no parameter difference joins it, although the letter is still
  // a timer's.
  EXPECT_EQ(CompareImages(*pc, *relay, pc->Lines(true)), (std::vector<CompareDifference>{{5, 3, CompareKind::kCoil}}));
}

}  // namespace
}  // namespace qm::tests
