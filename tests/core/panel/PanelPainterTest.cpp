/*
 * Checks what the panel painter draws by letting it paint into a context that records each call
 * instead of showing pixels. A test calls Layout to get the geometry for a model, changes the
 * paint input, LCD cells or switch states, and calls Paint; the recorded pictures, texts and
 * bitmaps are then searched by position, id or content. Layout has to come before Paint, because
 * the cell, key and switch rectangles are taken from the stored geometry. Both the input and the
 * LCD buffer persist between paints of one test, while the recording starts anew.
 */
#include <core/panel/GlyphAtlas.h>
#include <core/panel/PanelPainter.h>
#include <core/panel/LcdBuffer.h>
#include <core/panel/PanelGeometry.h>
#include <core/panel/PanelGlyphs.h>
#include <core/panel/PanelPictures.h>
#include <support/RecordingDrawContext.h>
#include <core/platform/StringTable.h>
#include <core/panel/CharToGlyph.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace qm::tests {

namespace {

using Kind = RecordingDrawContext::Kind;

class PanelPainterTest : public ::testing::Test {
protected:
  // The flag chooses the layout alone. Whether the painter itself simulates or monitors is set by
  // a test in the input, so the two have to be kept in step by hand.
  void Layout(int code, bool simulation) {
    PanelLayoutInput layout;
    layout.modelCode = code;
    layout.simulation = simulation;
    layout.panelWidth = 1020;
    layout.panelHeight = 612;
    layout.screenWidth = 1024;
    geometry = LayoutSimulatorPanel(layout);
    input.modelCode = code;
  }

  // The input is connected to the fixture's fields here, so a test may change the cells and switch
  // states up to this call.
  void Paint() {
    input.geometry = &geometry;
    input.lcd = &lcd;
    input.inputs = inputs;
    input.outputs = outputs;
    input.panelWidth = 1020;
    input.panelHeight = 612;
    input.clientRect = {0, 0, 1020, 612};
    // Without this, Drew and PictureAt would also find pictures of an earlier paint in the same
    // test.
    dc.clear();
    PanelPainter(dc, input).DrawSimulatorView();
  }

  /// The last picture drawn with its top-left corner at the point.
  int PictureAt(Point at) const {
    // A later picture covers an earlier one at the same corner, so the last match is what would be
    // seen; 0 means that none was drawn there.
    int id = 0;
    for (const auto* e : dc.ofKind(Kind::ScaledPicture)) {
      if (e->rect.left == at.x && e->rect.top == at.y) id = e->pictureId;
    }
    return id;
  }

  // Glyph pictures are numbered from kGlyphBase, so subtracting it gives the glyph back. A lower
  // id, or no picture at all, gives -1.
  int GlyphAtWindow(int position) const {
    const Rect& r = geometry.lcdCellRects[static_cast<std::size_t>(position)];
    const int id = PictureAt({r.left, r.top});
    return id >= PanelPicture::kGlyphBase ? id - PanelPicture::kGlyphBase : -1;
  }

  bool Drew(int pictureId) const {
    const auto pictures = dc.ofKind(Kind::ScaledPicture);
    return std::any_of(pictures.begin(), pictures.end(), [&](const auto* e) { return e->pictureId == pictureId; });
  }

  PanelGeometry geometry;
  LcdBuffer lcd;
  PanelPaintInput input;
  std::array<int, 12> inputs{};
  std::array<int, 8> outputs{};
  RecordingDrawContext dc;
};

}  // namespace

TEST_F(PanelPainterTest, RelayPictureByCodeGenerationAndMode) {
  // The rows vary one input at a time: for 0x34 in simulation the generation changes 3074 to 3107,
  // and for 0x03 the yre flag changes 3115 to 844. Code 0x05 gets the generic pictures.
  struct Case {
    int code;
    bool current;
    bool yre;
    bool sim;
    int picture;
  };
  // clang-format off
  const Case cases[] = {
      {0x34, false, false, false, 878},
      {0x34, false, false, true,  3074},
      {0x34, true,  false, true,  3107},
      {0x03, true,  true,  false, 844},
      {0x03, true,  false, false, 3115},
      {0xC8, false, false, true,  893},   // the capacity bit does not choose the picture
      {0x05, true,  false, false, PanelPicture::kGenericPlain},
      {0x05, true,  false, true,  PanelPicture::kGenericSimulation},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(PanelPicture::RelayPicture(c.code, c.current, c.yre, c.sim), c.picture) << c.code;
  }
}

TEST_F(PanelPainterTest, MonitorAloneShowsMonitorTextAndSimulationPictures) {
  Layout(0x34, true);
  // The simulate flag is left alone, so the simulation picture, switches and lamps must follow
  // from monitoring by itself.
  input.monitor = true;
  Paint();
  EXPECT_NE(dc.findText(LoadString(61454)), nullptr);
  EXPECT_EQ(dc.findText(LoadString(61453)), nullptr);
  EXPECT_TRUE(Drew(3107));
  EXPECT_TRUE(Drew(PanelPicture::kSwitchOff));
  EXPECT_TRUE(Drew(PanelPicture::kLampOff));
}

TEST_F(PanelPainterTest, PlainPictureHasNoSwitchesAndShowsProgramMode) {
  Layout(0x34, false);
  Paint();
  EXPECT_TRUE(Drew(3108));
  EXPECT_FALSE(Drew(PanelPicture::kSwitchOff));
  EXPECT_NE(dc.findText(LoadString(61455)), nullptr);
}

TEST_F(PanelPainterTest, SeventhAndEighthSwitchesOfModel48ShowI09AndI0A) {
  input.currentGeneration = false;
  input.simulate = true;
  // Inputs 6 and 7 are off while 8 and 9 are on, so the picture of the seventh switch tells which
  // input it reads.
  inputs[6] = 0;
  inputs[7] = 0;
  inputs[8] = 1;
  inputs[9] = 1;
  Layout(0x48, true);
  Paint();
  EXPECT_TRUE(Drew(893));
  // A copy, because the next Layout replaces the geometry. The check after it thus also needs the
  // switch to stay at the same place.
  const Rect s6 = geometry.switchRects[6];
  EXPECT_EQ(PictureAt({s6.left, s6.top}), PanelPicture::kSwitchOn);
  // With bit 0x80 added the relay picture stays 893, but the seventh switch now shows inputs[6],
  // which is 0, and is drawn off.
  Layout(0xC8, true);
  Paint();
  EXPECT_TRUE(Drew(893));
  EXPECT_EQ(PictureAt({s6.left, s6.top}), PanelPicture::kSwitchOff);
}

TEST_F(PanelPainterTest, NoCursorOnLevelTwoDuringTimedNotice) {
  Layout(0x34, true);
  input.state.level = 2;
  input.state.menuItem = 0;
  input.state.subState = 0;
  input.state.blinkOn = true;
  input.cursorCell = 17;
  // The cell and the cursor hold the same glyph 312, so the block cursor is recognised by the
  // other glyph, 506, that is drawn in its place.
  lcd.Set(17, 312);
  input.cursorGlyph = 312;
  Paint();
  EXPECT_EQ(GlyphAtWindow(17), 506);
  input.state.timedMessage = true;
  Paint();
  EXPECT_EQ(GlyphAtWindow(17), 312);
  EXPECT_FALSE(Drew(PanelPicture::kUnderline));
  EXPECT_EQ(lcd.Get(17), 312);  // painting leaves the buffer as it was
}

TEST_F(PanelPainterTest, WideMarkerAtWindowEndTakesTheNextCell) {
  Layout(0x34, false);
  MenuGlyphTable table{};
  table[5][0] = 0x80;  // the top-left pixel of entry 5
  input.builtInGlyphs = &table;
  // The window's four lines end at cell 63. The marker there takes its table index from cell 64,
  // the first one below the window, so the painter has to read on in the buffer and not stop at
  // the last visible cell.
  lcd.Set(63, PanelGlyph::kWideBuiltIn);
  lcd.Set(64, 5);
  Paint();
  const auto bitmaps = dc.ofKind(Kind::Bitmap);
  ASSERT_EQ(bitmaps.size(), 1U);
  const Rect& cell = geometry.lcdCellRects[63];
  // The box is 20 x 20 although a cell is 10 wide, so it reaches past the right edge of its own
  // cell.
  EXPECT_EQ(bitmaps[0]->rect, Rect::fromSize(cell.left, cell.top, 20, 20));
  // The pixel lands two pixels in from the box's corner: row 2, column 2.
  EXPECT_EQ(bitmaps[0]->bits[2 * 3], 0x20);
}

// A row of 20 pixels takes 3 bytes, so index 6 is the first byte of row 2. There 0x80 moved right
// by two is 0x20, the third pixel from the left.
TEST_F(PanelPainterTest, WideGlyphIndexOutsideItsTableDrawsBlank) {
  Layout(0x34, false);
  std::array<UserGlyph, 60> user{};
  // Every user glyph is solid, so a bitmap without ink cannot have come from the table.
  for (auto& g : user) g.fill(0xFF);
  input.userGlyphs = user;
  lcd.Set(0, PanelGlyph::kWideUser);
  // The table has entries 0 to 59; 60 is the first index outside it, and 59 below is the last one
  // that must still draw.
  lcd.Set(1, 60);
  lcd.Set(2, PanelGlyph::kWideBuiltIn);  // the built-in table is not loaded
  lcd.Set(3, 0);
  lcd.Set(4, PanelGlyph::kWideUser);
  lcd.Set(5, 59);
  Paint();
  const auto bitmaps = dc.ofKind(Kind::Bitmap);
  // A bad index still draws its box, only empty, so three markers give three bitmaps.
  ASSERT_EQ(bitmaps.size(), 3U);
  const auto blank = [](const auto* e) { return std::all_of(e->bits.begin(), e->bits.end(), [](auto b) { return b == 0; }); };
  EXPECT_TRUE(blank(bitmaps[0]));
  EXPECT_TRUE(blank(bitmaps[1]));
  EXPECT_FALSE(blank(bitmaps[2]));
}

TEST_F(PanelPainterTest, PressedKeyAndUnderlineCursor) {
  Layout(0x34, true);
  input.keyPressed = true;
  input.pressedKey = 6;
  // Level 2 with item 5 and sub-state 1 is a state that asks for the underline cursor while the
  // blink is on.
  input.state.level = 2;
  input.state.menuItem = 5;
  input.state.subState = 1;
  input.state.blinkOn = true;
  input.cursorCell = 20;
  Paint();
  const auto pictures = dc.ofKind(Kind::ScaledPicture);
  const auto left = std::find_if(pictures.begin(), pictures.end(), [](const auto* e) { return e->pictureId == 932; });
  ASSERT_NE(left, pictures.end());
  EXPECT_EQ((*left)->rect, Rect::fromSize(geometry.keyPressedPos[6].x, geometry.keyPressedPos[6].y, 42, 34));
  const Rect& cell = geometry.lcdCellRects[20];
  // The underline starts 3 pixels above the cell's bottom. Its corner therefore differs from that
  // of the cell's glyph, and PictureAt can tell them apart.
  EXPECT_EQ(PictureAt({cell.left, cell.bottom - 3}), PanelPicture::kUnderline);
}

}  // namespace qm::tests

namespace qm::tests {

TEST_F(PanelPainterTest, StatusLineTextsStandApartAtTheirPlaces) {
  Layout(0x34, true);
  input.simulate = true;
  input.freeCapacity = 2376;
  Paint();
  // 3-contact layout on a client 1020 wide: x = 340. The recording face is 7
  // pixels a character, as the line was laid out for.
  struct Placed {
    std::string text;
    int left;
  };
  const Placed placed[] = {{LoadString(61450), 410}, {"2376", 480}, {LoadString(61451), 515},
                           {LoadString(61452), 890}, {LoadString(61453), 945}};
  // Starts at 0 so that the first text has to stand exactly at its own place.
  int end = 0;
  for (const Placed& p : placed) {
    const auto* e = dc.findText(p.text);
    ASSERT_NE(e, nullptr) << p.text;
    EXPECT_EQ(e->state.font.pixelSize, 14);
    // At its place, or, where the text before reaches past it, a space after that.
    EXPECT_EQ(e->points[0].x, std::max(p.left, end)) << p.text;
    // Seven pixels for each character and one more space: "2376" at 480 ends at 480 + 28 + 7 =
    // 515, just where the next text is due.
    end = e->points[0].x + 7 * static_cast<int>(p.text.size()) + 7;
  }
  // "PC Mode:" has 8 characters, 56 pixels, so the mode must start beyond its last one.
  EXPECT_GT(dc.findText(LoadString(61453))->points[0].x, dc.findText(LoadString(61452))->points[0].x + 56)
      << "\"PC Mode:\" and the mode never run together";
}

TEST_F(PanelPainterTest, AnalogBoxDigitsAreDrawnAtTheirOwnSize) {
  // The rows the digits and the point have ink in.
  int top = GlyphAtlas::kHeight;
  int bottom = -1;
  for (const char c : std::string("0123456789.")) {
    const GlyphRows* rows = GlyphAtlas::Find(CharToGlyph(c));
    ASSERT_NE(rows, nullptr) << c;
    for (int r = 0; r < GlyphAtlas::kHeight; ++r) {
      if ((*rows)[static_cast<std::size_t>(r)] == 0) continue;
      top = std::min(top, r);
      bottom = std::max(bottom, r);
    }
  }
  // Makes sure that there is enough ink for the checks below to notice a dropped row.
  ASSERT_GE(bottom - top + 1, 8);
  Layout(0x34, true);
  input.simulate = true;
  input.analogInputs = {5.25f, 0.0f, 0.0f, 0.0f};
  Paint();
  const Rect& square = geometry.analogDigitRects[0][0];
  ASSERT_EQ(square.width(), 10);
  ASSERT_EQ(square.height(), 10);
  const auto bitmaps = dc.ofKind(Kind::Bitmap);
  // The bitmap is found by lying wholly inside the square, since its exact place within it is left
  // open.
  const auto first = std::find_if(bitmaps.begin(), bitmaps.end(), [&](const auto* e) {
    return e->rect.left >= square.left && e->rect.right <= square.right && e->rect.top >= square.top &&
           e->rect.bottom <= square.bottom;
  });
  ASSERT_NE(first, bitmaps.end());
  // Pixel for pixel inside the 10 x 10 square: 8 wide, and every inked row of
  // the digits within its height (no row dropped by squeezing).
  const RecordingDrawContext::Entry& drawn = **first;
  EXPECT_EQ(drawn.bitmapSize.width, 8);
  // Equal sizes of target and bitmap mean that nothing is stretched or squeezed.
  EXPECT_EQ(drawn.rect.width(), drawn.bitmapSize.width);
  EXPECT_EQ(drawn.rect.height(), drawn.bitmapSize.height);
  ASSERT_LE(drawn.bitmapSize.height, 10);
  const GlyphRows& five = *GlyphAtlas::Find(CharToGlyph('5'));
  // At 8 pixels wide a row is one byte, so the drawn rows can be searched for as an unbroken run
  // in the glyph. A row left out in the middle would break the run.
  const auto firstRow = std::search(five.begin(), five.end(), drawn.bits.begin(), drawn.bits.end());
  ASSERT_NE(firstRow, five.end()) << "the rows of the glyph itself";
  const auto shownFrom = static_cast<int>(firstRow - five.begin());
  // The run must start no later than the first inked row and end no earlier than the last. If the
  // ink were in rows 3 to 11, ten rows from row 2 would reach 2 + 10 - 1 = 11 and pass.
  EXPECT_LE(shownFrom, top);
  EXPECT_GE(shownFrom + drawn.bitmapSize.height - 1, bottom);
}

}  // namespace qm::tests
