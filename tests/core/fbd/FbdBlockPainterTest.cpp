/*
 * Paints diagram blocks into a recording draw context and compares the recorded pictures, texts
 * and rectangles with expected ones. Tables supplies the channel values and turns them into a
 * paint input, and the fixture clears the recording, paints one block and hands the record back. A
 * paint also writes to the block, for example its screen position and page, so many tests read the
 * block afterwards. The later tests cover printing a list page by page, building the input from a
 * program, and the style table.
 */
#include <core/fbd/FbdBlockPainter.h>
#include <core/fbd/FbdBlockStyles.h>
#include <core/model/CAQ.h>
#include <core/model/CAT.h>
#include <core/model/CAinput.h>
#include <core/model/CAnd.h>
#include <core/model/CCV.h>
#include <core/model/CDR.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CHSInput.h>
#include <core/model/CInput.h>
#include <core/model/CItemList.h>
#include <core/model/CLG.h>
#include <core/model/CLowInput.h>
#include <core/model/CMV.h>
#include <core/model/CNAQ.h>
#include <core/model/CNAinput.h>
#include <core/model/CSplitBlock.h>
#include <core/model/CV.h>
#include <core/platform/AppGlobals.h>
#include <support/RecordingDrawContext.h>
#include <core/ui/PaintFaces.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <memory>

namespace qm::tests {
namespace {

using Kind = RecordingDrawContext::Kind;

/// The program's tables as a paint reads them, with a few entries set.
struct Tables {
  std::array<float, 8> analogIn{};
  // A gain of 10 and an offset of 0 keep a V block at 0.00 while its analog input is 0, which is
  // what the kind cases expect.
  std::array<int, 8> gain{10, 10, 10, 10, 10, 10, 10, 10};
  std::array<int, 8> offset{};
  std::array<int, 8> at{};
  std::array<int, 8> aq{};
  // Fifteen entries, reached by the names NQ01 to NQ0F, since the channel in a name is
  // hexadecimal.
  std::array<int, 15> nq{};

  FbdPaintInput Input(float zoom, FbdPaintTarget target = FbdPaintTarget::Screen) const {
    FbdPaintInput input;
    input.target = target;
    input.zoom = zoom;
    input.pageRows = 1;
    input.analogIn = analogIn;
    input.analogGain = gain;
    input.analogOffset = offset;
    input.atValue = at;
    input.aqValue = aq;
    input.nqValue = nq;
    return input;
  }
};

class FbdBlockPainterTest : public ::testing::Test {
protected:
  /// Paints one block and returns what was drawn.
  const RecordingDrawContext& Paint(CItemBase& block, float zoom = 1.0f,
                                    FbdPaintTarget target = FbdPaintTarget::Screen) {
    // Without this the record would still hold the previous paint and the counts would add up. The
    // reference returned is to the shared recording, so the next paint replaces what it shows.
    dc.clear();
    const FbdPaintInput input = tables.Input(zoom, target);
    FbdBlockPainter(dc, input).Paint(block);
    return dc;
  }
  int PictureOf(CItemBase& block, FbdPaintTarget target = FbdPaintTarget::Screen) {
    // A block without a picture gives 0, which the tests use as "nothing drawn".
    const auto pictures = Paint(block, 1.0f, target).ofKind(Kind::ScaledPicture);
    return pictures.empty() ? 0 : pictures.front()->pictureId;
  }
  /// The text drawn below the picture, or "" when none.
  std::string ValueOf(CItemBase& block, FbdPaintTarget target = FbdPaintTarget::Screen) {
    // Asking for the text is a full paint with its effects on the block: a V block is refreshed by
    // it and its previous value moves on.
    const auto texts = Paint(block, 1.0f, target).ofKind(Kind::TextInRect);
    return texts.empty() ? std::string() : texts.front()->text;
  }

  Tables tables;
  RecordingDrawContext dc;
};

// Makes a block of the given type at the point the expected coordinates are worked out from, (100,
// 200) unless a test says otherwise.
template <class T>
std::unique_ptr<T> Named(const char* name, int x = 100, int y = 200) {
  auto block = std::make_unique<T>();
  block->m_strName = name;
  block->m_ptPos = {x, y};
  return block;
}

// A recorded paint of each kind at both zooms: picture, name and value text where
// the diagram point (100, 200) lands, by trunc(zoom x v).
struct KindCase {
  const char* name;
  std::function<std::unique_ptr<CItemBase>()> make;
  int picture;
  // In diagram units, before the zoom is applied.
  Size footprint;
  const char* value;  ///< "" when the block shows none
};

class FbdBlockKindTest : public FbdBlockPainterTest,
                         public ::testing::WithParamInterface<std::tuple<int, float>> {};

// The rows are picked by index, and the range in the suite's instantiation must cover them.
std::vector<KindCase> KindCases() {
  return {
      {"AND", [] { return Named<CAnd>("B001"); }, 231, {60, 60}, ""},
      {"input", [] { return Named<CInput>("I01"); }, 205, {60, 60}, ""},
      {"analog in", [] { return Named<CAinput>("Ai01"); }, 206, {60, 60}, "value:0.00"},
      {"1 kHz", [] { return Named<CHSInput>("HS-I01"); }, 517, {60, 60}, "Value:1\n"},
      {"net analog in", [] { return Named<CNAinput>("NI01"); }, 3063, {60, 60}, "value: 0.0"},
      {"temperature", [] { return Named<CAT>("AT01"); }, 3012, {60, 60}, "value: 0.0"},
      {"V", [] { return Named<CV>("V01"); }, 3007, {60, 60}, "value:0.00"},
      {"analog out", [] { return Named<CAQ>("AQ01"); }, 3010, {60, 60}, "value:0.00"},
      {"net analog out", [] { return Named<CNAQ>("NQ01"); }, 3066, {60, 60}, "value:0.00"},
      {"move", [] { return Named<CMV>("MV01"); }, 166, {60, 60}, ""},
      {"log", [] { return Named<CLG>("LG01"); }, 3071, {60, 60}, ""},
      {"data register", [] { return Named<CDR>("B002"); }, 3011, {60, 60},
       "DR:00\nCur Value: 0\nPre Value: 0\n"},
      {"split", [] { return Named<CSplitBlock>("1"); }, 574, {48, 24}, ""},
      {"CV", [] { return Named<CCV>("B003"); }, 164, {60, 120},
       "CV:00\nCur Value: 0\nSource:0\nMin.1:0\nMax.1:0\nMin.2:0\nMax.2:0\n"},
  };
}

TEST_P(FbdBlockKindTest, testRecordedPaint) {
  const auto [index, zoom] = GetParam();
  // Copied, because the vector it comes from is a temporary that ends with this statement.
  const KindCase c = KindCases()[static_cast<std::size_t>(index)];
  SCOPED_TRACE(c.name);
  auto block = c.make();
  // A wrong page is planted so that the check for page 1 below proves that the paint works it out
  // anew.
  block->m_nPage = 9;
  Paint(*block, zoom);
  // Cuts towards zero as the painter does. At zoom 0.8 the y value 184 gives 147.2 and so 147.
  const auto z = [zoom](int v) { return static_cast<int>(zoom * static_cast<float>(v)); };

  const auto pictures = dc.ofKind(Kind::ScaledPicture);
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0]->pictureId, c.picture);
  // At zoom 0.8 a block of 60 by 60 is expected at (80, 160) with a size of 48 by 48.
  EXPECT_EQ(pictures[0]->rect, Rect::fromSize(z(100), z(200), z(c.footprint.width),
                                              z(c.footprint.height)));
  EXPECT_EQ(block->m_ptScreen, (Point{z(100), z(200)}));
  EXPECT_EQ(block->m_nPage, 1);

  const auto lines = dc.ofKind(Kind::Text);
  if (dynamic_cast<CSplitBlock*>(block.get()) != nullptr) {
    EXPECT_TRUE(lines.empty());  // a split point shows no name
  } else {
    ASSERT_EQ(lines.size(), 1u);
    // A name is centred over 60 units at 8 units a character, and the zoom comes afterwards. B001
    // takes 32, leaves 14 on each side and starts at 114, which is 91 at zoom 0.8. HS-I01 takes 48
    // and starts at 106.
    const int x = 100 + (60 - 8 * static_cast<int>(block->m_strName.size())) / 2;
    EXPECT_EQ(lines[0]->points[0], (Point{z(x), z(184)}));
    EXPECT_EQ(lines[0]->text, block->m_strName);
    EXPECT_EQ(lines[0]->state.font.pixelSize, FbdBlockPainter::FontPixels(zoom));
  }

  const auto values = dc.ofKind(Kind::TextInRect);
  if (std::string(c.value).empty()) {
    EXPECT_TRUE(values.empty());
  } else {
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0]->text, c.value);
    EXPECT_EQ(values[0]->rect.left, z(100));
    // The value text starts at the lower edge of the picture, so for the taller CV block it begins
    // at 320 and not at 260.
    EXPECT_EQ(values[0]->rect.top, z(200 + c.footprint.height));
    EXPECT_EQ(values[0]->state.textColor, FbdBlockPainter::kValueColour);
    EXPECT_EQ(values[0]->state.font.face, uistyle::kFace);
  }
}

// The end of the range is excluded: 0 to 13 match the fourteen rows of KindCases, each at two
// zooms. A row added there is not run until the range grows with it.
INSTANTIATE_TEST_SUITE_P(Kinds, FbdBlockKindTest,
                         ::testing::Combine(::testing::Range(0, 14), ::testing::Values(0.8f, 1.0f)));

TEST_F(FbdBlockPainterTest, testFontAtZooms) {
  EXPECT_EQ(FbdBlockPainter::FontPixels(1.0f), 13);  // 10 points at 96 dpi
  // 13.33 pixels times 0.8 is 10.67, which rounds to 11. Scaling the already rounded 13 would give
  // 10.4 and so 10.
  EXPECT_EQ(FbdBlockPainter::FontPixels(0.8f), 11);
  auto block = Named<CAnd>("B001");
  // The typeface depends on the target: the name is drawn in one face on screen and in another on
  // paper.
  EXPECT_EQ(Paint(*block).ofKind(Kind::Text)[0]->state.font.face, uistyle::kDefaultFace);
  EXPECT_EQ(Paint(*block, 1.0f, FbdPaintTarget::Print).ofKind(Kind::Text)[0]->state.font.face,
            uistyle::kFace);
}

TEST_F(FbdBlockPainterTest, testLabelsOfSevenAndEightCharacters) {
  // Seven characters take 56 of the 60 units and start 2 inside the block. Eight take 64, so the
  // margin turns negative and the text starts 2 outside; it is not held at the edge.
  auto block = Named<CAnd>("ABCDEFG", 100, 200);
  block->m_strLabel2 = "ABCDEFGH";
  Paint(*block);
  const auto lines = dc.ofKind(Kind::Text);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]->text, "ABCDEFGH");
  EXPECT_EQ(lines[0]->points[0], (Point{98, 168}));  // 2 left of the block, 32 above
  EXPECT_EQ(lines[1]->points[0], (Point{102, 184}));  // 2 right of it, 16 above
}

TEST_F(FbdBlockPainterTest, testSplitPointLabel) {
  auto split = Named<CSplitBlock>("17");
  split->m_nDirection = 1;
  // This label is the one text a split point draws. It stands in the row 16 above the block, where
  // other kinds have their name, and the name 17 is not shown.
  split->m_strLabel2 = "B003/2";
  Paint(*split);
  const auto lines = dc.ofKind(Kind::Text);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]->text, "B003/2");
  EXPECT_EQ(lines[0]->points[0], (Point{100, 184}));  // (48 - 48) / 2 over the split point
  EXPECT_EQ(dc.ofKind(Kind::ScaledPicture)[0]->pictureId, 575);
  split->m_nDirection = 2;
  // Direction 0 has picture 574 and direction 1 has 575, but direction 2 draws no picture at all.
  EXPECT_EQ(PictureOf(*split), 0);
}

// One block state with the picture expected on screen and on paper. The same block is painted for
// both targets, so a paint must not change its state or its mode flags.
struct PictureCase {
  const char* name;
  std::function<std::unique_ptr<CItemBase>()> make;
  int state, simulate, monitor;
  int screen, print;
};

class FbdPictureChoiceTest : public FbdBlockPainterTest,
                             public ::testing::WithParamInterface<PictureCase> {};

TEST_P(FbdPictureChoiceTest, testPictureChoice) {
  const PictureCase& c = GetParam();
  auto block = c.make();
  // An AND block that is on shows its on picture on screen just when it is simulated or monitored;
  // with neither flag it keeps 231 there, while paper takes 604, the monitored picture. The AQ and
  // DR rows expect the same picture on both targets without a mode, and the low input keeps 633 in
  // all its rows.
  block->m_nState = c.state;
  block->m_bSimulate = c.simulate;
  block->m_bMonitor = c.monitor;
  EXPECT_EQ(PictureOf(*block), c.screen) << c.name;
  EXPECT_EQ(PictureOf(*block, FbdPaintTarget::Print), c.print) << c.name;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(States, FbdPictureChoiceTest, ::testing::Values(
  //                                                             state sim mon screen print
  PictureCase{"AND off",       [] { return Named<CAnd>("B"); },      0, 0, 0,  231,  231},
  PictureCase{"AND on, no mode",[] { return Named<CAnd>("B"); },     1, 0, 0,  231,  604},
  PictureCase{"AND simulated", [] { return Named<CAnd>("B"); },      1, 1, 0,  526,  526},
  PictureCase{"AND monitored", [] { return Named<CAnd>("B"); },      1, 0, 1,  604,  604},
  PictureCase{"Low off",       [] { return Named<CLowInput>("L"); }, 0, 0, 0,  633,  633},
  PictureCase{"Low simulated", [] { return Named<CLowInput>("L"); }, 1, 1, 0,  633,  633},
  PictureCase{"Low monitored", [] { return Named<CLowInput>("L"); }, 1, 0, 1,  633,  633},
  PictureCase{"AQ on, no mode",[] { return Named<CAQ>("AQ01"); },    1, 0, 0, 3033, 3033},
  PictureCase{"DR on, no mode",[] { return Named<CDR>("B"); },       1, 0, 0, 3031, 3031},
  PictureCase{"AI any state",  [] { return Named<CAinput>("Ai01"); },1, 1, 0,  206,  206},
  PictureCase{"CV simulated",  [] { return Named<CCV>("B"); },       1, 1, 0,  169,  169},
  PictureCase{"CV monitored",  [] { return Named<CCV>("B"); },       1, 0, 1,  165,  165},
  PictureCase{"MV simulated",  [] { return Named<CMV>("MV01"); },    1, 1, 0,  167,  167}));
// clang-format on

TEST_F(FbdBlockPainterTest, testValueTexts) {
  auto at = Named<CAT>("AT02");
  // Channel 2 is entry 1 of the table and counts in tenths, so 253 reads 25.3. The number is
  // padded to four characters, which puts a blank before 0.0 but none before -1.5.
  tables.at[1] = 253;
  EXPECT_EQ(ValueOf(*at), "value:25.3");
  tables.at[1] = 0;
  EXPECT_EQ(ValueOf(*at), "value: 0.0");
  tables.at[1] = -15;
  EXPECT_EQ(ValueOf(*at), "value:-1.5");

  auto aq = Named<CAQ>("AQ03");
  tables.aq[2] = 1000;
  EXPECT_EQ(ValueOf(*aq), "value:10.00");
  tables.aq[2] = 1050;
  EXPECT_EQ(ValueOf(*aq), "value:10.50");  // hundredths, not whole units

  // The channel is read as hexadecimal: 0C is 12, which is entry 11.
  auto nq = Named<CNAQ>("NQ0C");
  tables.nq[11] = 1234;
  EXPECT_EQ(ValueOf(*nq), "value:12.34");
  EXPECT_EQ(ValueOf(*nq, FbdPaintTarget::Print), "value:12.34");

  auto ni = Named<CNAinput>("NI01");
  // This kind takes its value from the block itself, again in tenths, and not from one of the
  // tables.
  ni->m_nValue = 125;
  EXPECT_EQ(ValueOf(*ni), "value:12.5");

  auto ai = Named<CAinput>("Ai02");
  tables.analogIn[1] = 2.5f;
  ai->m_fValue = 1.25f;
  EXPECT_EQ(ValueOf(*ai), "value:2.50");  // the table on screen
  EXPECT_EQ(ValueOf(*ai, FbdPaintTarget::Print), "value:1.25");  // the block's value on paper

  auto hs = Named<CHSInput>("HS-I01");
  hs->m_nSetValue = 250;
  EXPECT_EQ(ValueOf(*hs), "Value:250\n");
  // Painting on screen also stores the text in the block's third label, line end included.
  EXPECT_EQ(hs->m_strLabel3, "Value:250\n");
}

TEST_F(FbdBlockPainterTest, testChannelOutsideItsTableShowsNoValue) {
  // Channel 9 lies beyond the eight entries, channel 0 would be entry -1, and the last two names
  // hold no channel number. In these cases no text is drawn and no neighbouring entry is shown.
  for (const char* name : {"AQ09", "AQ00", "AQ", "AQzz"}) {
    auto aq = Named<CAQ>(name);
    EXPECT_EQ(ValueOf(*aq), "") << name;
  }
  auto nq = Named<CNAQ>("NQ10");  // channel 16 of a 15-entry table
  EXPECT_EQ(ValueOf(*nq), "");
  auto v = Named<CV>("V09");
  v->m_fValue = 3.0f;
  EXPECT_EQ(ValueOf(*v), "");
  // Channel 9 has no input to refresh from, so the paint must leave the block's value alone.
  EXPECT_FLOAT_EQ(v->m_fValue, 3.0f);
}

TEST_F(FbdBlockPainterTest, testVBlockRefreshesItsValue) {
  auto v = Named<CV>("V02");
  tables.gain[1] = 10;
  tables.offset[1] = 5;
  // The new value is gain times input plus offset: 10 x 1.5 + 5 = 20. The 7 set below moves to the
  // previous value when the paint refreshes the block.
  tables.analogIn[1] = 1.5f;
  v->m_fValue = 7.0f;
  EXPECT_EQ(ValueOf(*v), "value:20.00");
  EXPECT_FLOAT_EQ(v->m_fValue, 20.0f);
  EXPECT_FLOAT_EQ(v->m_fPrevValue, 7.0f);
  // The refresh is the model's own call, for the simulator's tick as well.
  tables.analogIn[1] = 2.0f;
  // The same sum without a paint: 10 x 2.0 + 5 = 25, and the 20 of the paint becomes the previous
  // value.
  v->RefreshValue(tables.analogIn, tables.gain, tables.offset);
  EXPECT_FLOAT_EQ(v->m_fValue, 25.0f);
  EXPECT_FLOAT_EQ(v->m_fPrevValue, 20.0f);
}

TEST_F(FbdBlockPainterTest, testDataRegisterAndConversionLines) {
  auto dr = Named<CDR>("B004");
  // The register is shown as two hexadecimal digits, 10 as 0A, while the current and preset values
  // stay decimal.
  dr->m_nRegister = 10;
  dr->m_nCurrent = 25;
  dr->m_nPreset = 100;
  EXPECT_EQ(ValueOf(*dr), "DR:0A\nCur Value: 25\nPre Value: 100\n");
  EXPECT_EQ(dr->m_strLabel3, "DR:0A\nCur Value: 25\nPre Value: 100\n");

  auto cv = Named<CCV>("B005");
  // 250 is shown as FA; the other numbers stay decimal and keep their sign.
  cv->m_nNumber = 250;
  cv->m_nCurValue = -3;
  cv->m_nSource = 500;
  cv->m_nMin1 = 0;
  cv->m_nMax1 = 1000;
  cv->m_nMin2 = -100;
  cv->m_nMax2 = 100;
  const std::string text =
      "CV:FA\nCur Value: -3\nSource:500\nMin.1:0\nMax.1:1000\nMin.2:-100\nMax.2:100\n";
  // A marker text, to tell whether a paint rewrites the label.
  cv->m_strLabel3 = "kept";
  EXPECT_EQ(ValueOf(*cv, FbdPaintTarget::Print), text);
  EXPECT_EQ(cv->m_strLabel3, "kept");  // paper leaves the label alone
  EXPECT_EQ(ValueOf(*cv), text);       // the screen reads "Source:" as well
  EXPECT_EQ(cv->m_strLabel3, text);
}

TEST_F(FbdBlockPainterTest, testLogCountOnlyOnScreenWhileRunning) {
  auto lg = Named<CLG>("LG01");
  EXPECT_EQ(ValueOf(*lg), "");
  dc.clear();
  FbdPaintInput input = tables.Input(1.0f);
  // The fixture's own Paint does not set this flag, so the input is built here and the painter
  // called directly.
  input.showRunValues = true;
  FbdBlockPainter(dc, input).Paint(*lg);
  ASSERT_EQ(dc.ofKind(Kind::TextInRect).size(), 1u);
  EXPECT_EQ(dc.ofKind(Kind::TextInRect)[0]->text, "PN:0 ");
  // The log count is drawn in black and not in the colour the other value texts use.
  EXPECT_EQ(dc.ofKind(Kind::TextInRect)[0]->state.textColor, 0x000000u);
  dc.clear();
  // The run flag is still set, so it is the print target alone that suppresses the count.
  input.target = FbdPaintTarget::Print;
  FbdBlockPainter(dc, input).Paint(*lg);
  EXPECT_TRUE(dc.ofKind(Kind::TextInRect).empty());
}

TEST_F(FbdBlockPainterTest, testSelectionCorners) {
  auto block = Named<CAnd>("B001", 100, 200);
  // Each corner of a selected block gets a square of 8 by 8 units centred on it. The edges are
  // scaled and cut one by one: 96 becomes 76 and 104 becomes 83 at zoom 0.8, which makes the
  // square 7 pixels wide.
  block->m_bSelected = 1;
  Paint(*block, 0.8f);
  const auto rects = dc.ofKind(Kind::Rect);
  ASSERT_EQ(rects.size(), 4u);
  EXPECT_EQ(rects[0]->rect, (Rect{76, 156, 83, 163}));    // (96, 196)-(104, 204) at 0.8
  EXPECT_EQ(rects[3]->rect, (Rect{124, 204, 131, 211}));  // (156, 256)-(164, 264)
  EXPECT_EQ(rects[0]->state.brush.color, FbdBlockPainter::kSelectionColour);

  auto cv = Named<CCV>("B002", 0, 0);
  cv->m_bSelected = 1;
  Paint(*cv);
  // The last square sits on the lower right corner (60, 120), so the corners follow the CV block's
  // real height and not a fixed 60.
  EXPECT_EQ(dc.ofKind(Kind::Rect)[3]->rect, (Rect{56, 116, 64, 124}));
}

TEST_F(FbdBlockPainterTest, testOriginAndScroll) {
  auto block = Named<CAnd>("B001", 100, 200);
  dc.clear();
  FbdPaintInput input = tables.Input(0.8f);
  // The zoom applies to the diagram point alone; origin and scroll are added and taken off
  // afterwards in pixels.
  input.origin = {7, 9};
  input.scroll = {30, 50};
  FbdBlockPainter(dc, input).Paint(*block);
  // trunc(0.8 x 100 - 30 + 7) = 57, trunc(0.8 x 200 - 50 + 9) = 119
  EXPECT_EQ(dc.ofKind(Kind::ScaledPicture)[0]->rect, Rect::fromSize(57, 119, 48, 48));
  EXPECT_EQ(block->m_ptScreen, (Point{87, 169}));  // the screen position ignores scrolling
}

TEST_F(FbdBlockPainterTest, testAPrintedPageDrawsTheBlocksReachingItAtItsOrigin) {
  CItemList list;
  // A page is 680 units high, so a block from 650 to 710 crosses the edge between cells 1 and 2.
  // The references are used after more blocks are added, so the list must keep its blocks in place
  // when it grows.
  auto& straddling = list.Add(Named<CAnd>("B001", 100, 650));  // cell 1, reaches into 2
  auto& below = list.Add(Named<CAnd>("B002", 100, 700));
  list.Add(Named<CAnd>("B003", 300, 100));  // cell 1 alone
  FbdPaintInput input = tables.Input(1.0f, FbdPaintTarget::Print);
  input.pageRows = 2;
  // Stale cells from an earlier paint decide nothing.
  straddling.m_nPage = 2;
  dc.clear();
  // Page 2 is drawn as if it began at 0, so its blocks move up by 680. B003 ends at 160 and is
  // left out.
  FbdBlockPainter(dc, input).PaintAll(list, 2);
  auto pictures = dc.ofKind(Kind::ScaledPicture);
  // B001 over the edge as well, one page height up, where the page's frame cuts it.
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_EQ(pictures[0]->rect, Rect::fromSize(100, 650 - 680, 60, 60));
  EXPECT_EQ(pictures[1]->rect, Rect::fromSize(100, 700 - 680, 60, 60));
  EXPECT_EQ(below.m_nPrintPage, 2);
  // The straddling block also records the cell it reaches into.
  EXPECT_EQ(straddling.m_nPageBelow, 2);
  // A page window given: a block in its margin is drawn there too.
  input.window = Rect(-20, 660, 1110, 1380);
  list.Add(Named<CAnd>("B004", 500, 610));  // cell 1 alone, in the page's top margin
  dc.clear();
  FbdBlockPainter(dc, input).PaintAll(list, 2);
  EXPECT_EQ(dc.ofKind(Kind::ScaledPicture).size(), 3u);
  dc.clear();
  // An empty window goes back to choosing by cells.
  input.window = Rect();
  FbdBlockPainter(dc, input).PaintAll(list, 1);
  pictures = dc.ofKind(Kind::ScaledPicture);
  ASSERT_EQ(pictures.size(), 3u);  // B001, B003, B004: not B002 of the cell below
  EXPECT_EQ(pictures[0]->rect, Rect::fromSize(100, 650, 60, 60));
  // The print page follows the page being printed: this block also appears on page 2, but the last
  // print was page 1.
  EXPECT_EQ(straddling.m_nPrintPage, 1);
}

TEST_F(FbdBlockPainterTest, testEmptyListDrawsNothing) {
  CItemList list;
  FbdPaintInput input = tables.Input(1.0f);
  FbdBlockPainter(dc, input).PaintAll(list, -1);
  // Checks the whole record and not just the pictures, so a stray line or text would be noticed as
  // well.
  EXPECT_TRUE(dc.entries().empty());
}

TEST_F(FbdBlockPainterTest, testInputForProgramReadsItsTables) {
  g_pFontFile = nullptr;
  CFBDProgram program(ShippedCatalogueDir());
  program.m_nPageRows = 3;
  program.m_bShowRunValues = 1;
  program.m_anAqValue[0] = 1000;
  program.m_afSimAnalog[2] = 4.0f;
  const FbdPaintInput input =
      FbdPaintInput::ForProgram(program, FbdPaintTarget::Print, {1, 2}, {3, 4}, 0.8f);
  EXPECT_EQ(input.pageRows, 3);
  EXPECT_TRUE(input.showRunValues);
  EXPECT_EQ(input.aqValue[0], 1000);
  EXPECT_FLOAT_EQ(input.analogIn[2], 4.0f);
  EXPECT_EQ(input.nqValue.size(), 15u);
  auto block = Named<CAnd>("B001", 1100, 700);
  FbdBlockPainter(dc, input).Paint(*block);
  // Pages are numbered down a column first. The point (1100, 700) lies in the second column and
  // second row, so with 3 rows a column it is 3 + 2 = 5. The unscaled point counts: at zoom 0.8
  // the 700 would become 560 and fall into the first row.
  EXPECT_EQ(block->m_nPage, 5);
}

TEST(FbdBlockStylesTest, testEveryRowHasPicturesAndUniqueType) {
  std::set<int> types;
  for (const FbdBlockStyle& style : FbdBlockStyles::All()) {
    // The insert reports false for a type already seen, so two rows for one type fail here.
    EXPECT_TRUE(types.insert(style.type).second) << style.type;
    EXPECT_NE(style.pictures[0][0], 0) << style.type;
  }
  // An unknown type gets a style whose first picture is 0 and not a failure. That is why no real
  // row may have 0 there: it could not be told from a missing one.
  EXPECT_EQ(FbdBlockStyles::For(999).pictures[0][0], 0);
}

}  // namespace
}  // namespace qm::tests
