/*
 * Checks how a page of 64 byte cells, four lines of sixteen, is split into items such as
 * characters, glyph pairs, fields and whole rows. Each test lays bytes on a blank page with
 * PageOf, runs the walker to its end through Walk, and then looks items up by the cell they start
 * at with ItemAt. The expected widths depend on the page variant, FBD unless a test passes the
 * ladder one, and on an optional hook that can override a width. An item swallows the cells it
 * covers, so finding an item at a later cell also proves that the one before it ended there.
 */
#include <core/hmi/HmiPageWalker.h>
#include <core/hmi/HmiPageWriter.h>
#include <core/panel/PanelGlyphs.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm::tests {
namespace {

// Runs are copied in order onto a default page, so a later run overwrites an earlier one where
// they overlap. The bytes are ints so that codes such as 242 can stand beside character literals
// in one list. Nothing checks the range: a run's cell plus its length must stay within 64.
HmiPage PageOf(std::initializer_list<std::pair<int, std::vector<int>>> runs) {
  HmiPage page;
  for (const auto& [cell, bytes] : runs) {
    for (std::size_t k = 0; k < bytes.size(); ++k) page.bytes[cell + k] = static_cast<std::uint8_t>(bytes[k]);
  }
  return page;
}

std::vector<HmiPageItem> Walk(const HmiPage& page, const HmiPageVariant& variant = kFbdHmiPage,
                              HmiPageWalker::WidthHook hook = {}) {
  std::vector<HmiPageItem> items;
  HmiPageWalker walker(page, variant, std::move(hook));
  while (const auto item = walker.Next()) items.push_back(*item);
  return items;
}

/// The item that starts at a cell; fails when none does.
HmiPageItem ItemAt(const std::vector<HmiPageItem>& items, int cell) {
  // The match is returned by value, so a caller may pass the temporary list that Walk returns and
  // keep the item afterwards.
  for (const HmiPageItem& item : items) {
    if (item.cell == cell) return item;
  }
  // This failure is not fatal: the caller gets a default item and its remaining expectations still
  // run, so one missing item can bring several failures with it.
  ADD_FAILURE() << "no item at cell " << cell;
  return {};
}

TEST(HmiPageWalkerTest, testItemsCoverEveryCellOnceInOrder) {
  // The third page is the hard one: a timer field cut at column 13, pair and field codes alone in
  // column 15, and a user pair in the last line.
  const HmiPage pages[] = {
      HmiPage{},
      PageOf({{0, {243, '1', '2'}}, {16, {240, 'T', '0', '1', ' ', '1'}}, {40, {242, 'C', '0', '1', '#', '#'}}}),
      PageOf({{13, {242, 'T', '0', '1', '#'}}, {31, {255}}, {47, {242}}, {50, {254, 5, 'x'}}}),
  };
  for (const HmiPage& page : pages) {
    int next = 0;
    for (const HmiPageItem& item : Walk(page)) {
      // Equality rules out both a gap and an overlap, since next is the cell just after the
      // previous item; together with the final check for 64 this proves full coverage.
      EXPECT_EQ(item.cell, next);
      EXPECT_GE(item.width, 1);
      // This bound suits the FBD variant that Walk uses by default. A ladder clock line may span
      // three rows and would not meet it.
      EXPECT_LE(item.cell + item.width, HmiPage::LineEnd(item.cell)) << "item leaves its line";
      next = item.cell + item.width;
    }
    EXPECT_EQ(next, 64);
  }
  EXPECT_EQ(Walk(HmiPage{}).size(), 64u);
}

TEST(HmiPageWalkerTest, testPrecedenceOfTheCodes) {
  const HmiPage page = PageOf({{0, {243, '5', '5', '5'}},
                               {16, {241, 'C', '1', 'F', ' ', '2'}},
                               {35, {240}},
                               {36, {242, 'J', '0', '1'}},
                               {40, {242, 'W', '0', '2', '#', '#', '#'}},
                               {48, {244, 'T', '0', '1'}}});
  const auto items = Walk(page);
  const HmiPageItem phone = ItemAt(items, 0);
  EXPECT_EQ(phone.kind, HmiItemKind::PhoneLine);
  EXPECT_EQ(phone.width, 16);
  const HmiPageItem line = ItemAt(items, 16);
  EXPECT_EQ(line.kind, HmiItemKind::LineItem);
  EXPECT_EQ(line.code, 241);
  EXPECT_EQ(line.letter, 'C');
  // The two number characters are read as hexadecimal, so '1' 'F' gives 31, while the item digit
  // comes from the last byte of the run.
  EXPECT_EQ(line.number, 0x1F);
  EXPECT_EQ(line.digit, 2);
  EXPECT_EQ(line.width, 16);
  // 240 outside column 0, J after 242 and 244 on an FBD page are characters.
  EXPECT_EQ(ItemAt(items, 35).kind, HmiItemKind::Character);
  EXPECT_EQ(ItemAt(items, 36).kind, HmiItemKind::Character);
  // That an item starts at 37 shows that the 242 before it took one cell and did not swallow the
  // J.
  EXPECT_EQ(ItemAt(items, 37).kind, HmiItemKind::Character);
  EXPECT_EQ(ItemAt(items, 48).kind, HmiItemKind::Character);
  const HmiPageItem field = ItemAt(items, 40);
  EXPECT_EQ(field.kind, HmiItemKind::ValueField);
  EXPECT_EQ(field.width, 7);
  EXPECT_EQ(field.number, 2);
}

TEST(HmiPageWalkerTest, testGlyphPairsAndTheirImages) {
  struct Case {
    int code, next, column;
    std::array<int, 2> image;
  };
  // clang-format off
  const Case cases[] = {
      {254, 5,   0,  {PanelGlyph::kWideUser, 0}},
      {254, 64,  4,  {PanelGlyph::kWideUser, 59}},
      {255, 0,   2,  {PanelGlyph::kWideBuiltIn, 0}},
      {255, 127, 14, {PanelGlyph::kWideBuiltIn, 127}},
      {255, 128, 0,  {PanelGlyph::kBlank, PanelGlyph::kBlank}},
      {254, 4,   0,  {PanelGlyph::kBlank, PanelGlyph::kBlank}},
      {254, 65,  0,  {PanelGlyph::kBlank, PanelGlyph::kBlank}},
      {255, 3,   15, {PanelGlyph::kBlank, PanelGlyph::kBlank}},  // cut by the line end
  };
  // clang-format on
  for (const Case& c : cases) {
    const int cell = 16 + c.column;
    // The pair is placed on the second line. With column 15 the code lands in cell 31 and its
    // second byte in cell 32, which belongs to the next line.
    const HmiPageItem item = ItemAt(Walk(PageOf({{cell, {c.code, c.next}}})), cell);
    EXPECT_EQ(item.kind, c.code == 254 ? HmiItemKind::UserGlyph : HmiItemKind::DeviceGlyph);
    // A second byte out of range still leaves the pair two cells wide and only blanks its image;
    // the line end is what shortens it to one.
    EXPECT_EQ(item.width, c.column == 15 ? 1 : 2);
    // For code 254 the image's second glyph is the byte less 5, so 64 gives 59; for 255 it is the
    // byte itself, up to 127.
    EXPECT_EQ(GlyphPairImage(item), c.image) << c.code << " " << c.next << " at column " << c.column;
  }
}

TEST(HmiPageWalkerTest, testFieldsAreCutAtTheLineEndAndNeverReadPastIt) {
  // A timer field from column 13 keeps 3 cells; a code in column 15 has no letter.
  const auto items = Walk(PageOf({{13, {242, 'T', '0'}}, {16, {'1', '#'}}, {31, {242}}, {32, {'A', '0', '1'}}}));
  const HmiPageItem field = ItemAt(items, 13);
  EXPECT_EQ(field.kind, HmiItemKind::ValueField);
  // Columns 13, 14 and 15 are left on the line, so 3 of the 5 cells remain, while fullWidth keeps
  // the uncut size.
  EXPECT_EQ(field.width, 3);
  EXPECT_EQ(field.fullWidth, 5);
  EXPECT_TRUE(field.Cut());
  EXPECT_EQ(field.number, 0) << "the digit in the next line is not read";
  // The A01 in the next line would complete a field if the walker read on, so both cells must come
  // out as plain characters.
  EXPECT_EQ(ItemAt(items, 31).kind, HmiItemKind::Character);
  EXPECT_EQ(ItemAt(items, 32).kind, HmiItemKind::Character);
}

TEST(HmiPageWalkerTest, testVariantsTakeTheirWidths) {
  const HmiPage page = PageOf({{0, {242, 'T', '0', '1'}}, {16, {244, 'C', '0', '1'}}, {32, {242, 'O', '0', '1'}}});
  struct Case {
    const HmiPageVariant* variant;
    int timer, preset, aq;
  };
  // clang-format off
  const Case cases[] = {
      {&kFbdHmiPage,    5, 1, 6},
      {&kLadderHmiPage, 5, 6, 6},
  };
  // clang-format on
  for (const Case& c : cases) {
    const auto items = Walk(page, *c.variant);
    EXPECT_EQ(ItemAt(items, 0).width, c.timer);
    EXPECT_EQ(ItemAt(items, 16).width, c.preset);
    // The expected preset width also selects the expected kind: on an FBD page code 244 is a
    // character one cell wide, on a ladder page it opens a field of six.
    EXPECT_EQ(ItemAt(items, 16).kind, c.preset > 1 ? HmiItemKind::PresetField : HmiItemKind::Character);
    EXPECT_EQ(ItemAt(items, 32).width, c.aq);
  }
  // The hook decides a width the program knows (a counter's mode).
  const auto hooked = Walk(PageOf({{0, {242, 'C', '0', '3', '#', '#'}}}), kFbdHmiPage,
                           [](const HmiPageItem& item) { return item.number == 3 ? 4 : item.fullWidth; });
  // The hook answers 4 for number 3, so the field ends after its digits and the first '#' becomes
  // an item of its own.
  EXPECT_EQ(ItemAt(hooked, 0).width, 4);
  EXPECT_EQ(ItemAt(hooked, 4).kind, HmiItemKind::Character);
}

TEST(HmiPageWalkerTest, testLadderClockLineTakesThreeRowsInsideThePage) {
  const HmiPage page = PageOf({{16, {240, 'R', '0', '1', ' ', '1'}}, {48, {'A'}}});
  // Three rows of 16 cells from cell 16 reach the page end, so the 'A' in cell 48 is swallowed.
  // That leaves 16 blanks plus one item on the ladder page, while the FBD page walks the last 32
  // cells one by one.
  EXPECT_EQ(ItemAt(Walk(page, kLadderHmiPage), 16).width, 48);
  EXPECT_EQ(Walk(page, kLadderHmiPage).size(), 16u + 1u);
  EXPECT_EQ(Walk(page, kFbdHmiPage).size(), 16u + 1u + 32u);
  // On row 2 it is cut at the page end; item 2 owns its own row only.
  const HmiPage low = PageOf({{32, {240, 'R', '0', '1', ' ', '1'}}});
  const HmiPageItem cut = ItemAt(Walk(low, kLadderHmiPage), 32);
  // Only 64 - 32 = 32 cells are left below row 1, yet fullWidth still reports the three rows.
  EXPECT_EQ(cut.width, 32);
  EXPECT_EQ(cut.fullWidth, 48);
  EXPECT_EQ(ItemAt(Walk(PageOf({{0, {240, 'R', '0', '1', ' ', '2'}}}), kLadderHmiPage), 0).width, 16);
}

TEST(HmiPageWalkerTest, testLadderItemDigitsAndPhoneRows) {
  // 244 G keeps its item in byte 4; a counter's is 1 when byte 4 holds '1';
  // other preset fields keep it in byte 5, or in byte 4 when byte 5 reads 0; a
  // value field and a line item in byte 5 ('A' is 10).
  const HmiPage page = PageOf({{0, {244, 'G', '0', '1', '3', '2'}},
                               {16, {244, 'C', '0', '2', '1', '3'}, },
                               {24, {244, 'C', '0', '2', ' ', '3'}, },
                               {32, {242, 'D', '0', '1', '#', 'A'}},
                               {48, {241, 'T', '0', '1', ' ', '2'}}});
  const auto items = Walk(page, kLadderHmiPage);
  EXPECT_EQ(ItemAt(items, 0).item, 3);
  // Byte 4 holds '1' here and wins over the '3' in byte 5; the field at 24 has a blank there and
  // so takes its item from byte 5.
  EXPECT_EQ(ItemAt(items, 16).item, 1);
  EXPECT_EQ(ItemAt(items, 24).item, 3);
  EXPECT_EQ(ItemAt(items, 32).item, 10);
  EXPECT_EQ(ItemAt(items, 48).item, 2);
  // A phone row on a lower line is a row for the ladder pages only.
  const HmiPage phone = PageOf({{16, {243, '1', '2'}}});
  EXPECT_EQ(ItemAt(Walk(phone, kLadderHmiPage), 16).kind, HmiItemKind::PhoneLine);
  EXPECT_EQ(ItemAt(Walk(phone, kLadderHmiPage), 16).width, 16);
  EXPECT_EQ(ItemAt(Walk(phone, kFbdHmiPage), 16).kind, HmiItemKind::Character);
}

}  // namespace
}  // namespace qm::tests
