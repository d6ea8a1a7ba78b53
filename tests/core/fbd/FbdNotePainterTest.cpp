/*
 * Paints notes into a recording draw context and checks what painting leaves behind in them.
 * Painting stores the page number, screen position and text rectangle in the note, and the hit
 * tests work from such stored values, so a note has to be painted before it can be hit. The tests
 * change the zoom, scroll or page rows of the shared input between paints.
 */
#include <core/fbd/FbdNotePainter.h>
#include <core/model/CFBDNote.h>
#include <support/RecordingDrawContext.h>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

using Kind = RecordingDrawContext::Kind;

class FbdNotePainterTest : public ::testing::Test {
protected:
  CFBDNote Note(Point pos, std::string text) {
    CFBDNote note;
    note.m_ptPos = pos;
    note.m_strText = std::move(text);
    return note;
  }
  RecordingDrawContext dc;
  FbdPaintInput input;
};

TEST_F(FbdNotePainterTest, testNewNoteIsNeverHitBeforeItsFirstPaint) {
  const CFBDNote note = Note({10, 10}, "abc");
  EXPECT_FLOAT_EQ(note.m_fZoom, 1.0f);
  EXPECT_EQ(note.m_rcText, Rect());
  EXPECT_EQ(note.m_nReserved3, 0);
  // The text rectangle is still empty here, so even the note's own position misses.
  EXPECT_FALSE(note.HitTest(10, 10));
  EXPECT_FALSE(note.RectHit(Rect(0, 0, 100, 100)));
  EXPECT_EQ(CFBDNoteList().HitTest(0, 0), -1);
}

TEST_F(FbdNotePainterTest, testNotePagesFollowThePageRows) {
  // Page numbers run down a column first: with two rows, x 1200 falls in the second column and
  // gives page 3, while y 700 gives page 2.
  input.pageRows = 2;
  CFBDNoteList list;
  list.Append(Note({1200, 100}, "a"));
  list.Append(Note({100, 700}, "b"));
  FbdNotePainter(dc, input).PaintAll(list, -1);
  EXPECT_EQ(list.m_aNotes[0].m_nPage, 3);
  EXPECT_EQ(list.m_aNotes[1].m_nPage, 2);
  // The recorder accumulates calls, so the first pass has to go before the texts of page 2 are
  // counted.
  dc.clear();
  FbdNotePainter(dc, input).PaintAll(list, 2);
  const auto texts = dc.ofKind(Kind::TextInRect);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->text, "b");
}

TEST_F(FbdNotePainterTest, testHitAreaAtZoomTwoIsTheDeviceSizeHalved) {
  CFBDNote note = Note({100, 50}, "Pump\xB1\xC3");  // GB2312 text is measured converted
  FbdNotePainter(dc, input).Paint(note);
  EXPECT_EQ(dc.ofKind(Kind::TextInRect).at(0)->text, "Pump\xE6\xB3\xB5");
  input.zoom = 2.0f;
  input.scroll = {30, 0};
  FbdNotePainter(dc, input).Paint(note);
  // The screen point is the position times the zoom, 100 * 2 and 50 * 2, without the scroll. The
  // text rectangle takes the scroll off: 200 - 30 = 170.
  EXPECT_EQ(note.m_ptScreen, (Point{200, 100}));
  EXPECT_EQ(note.m_rcText.left, 170);
  const Rect area = note.Area();
  EXPECT_EQ(area, Rect::fromSize(100, 50, note.m_rcText.width() / 2, note.m_rcText.height() / 2));
  EXPECT_GT(area.width(), 0);
  EXPECT_TRUE(note.HitTest(100, 50));
  EXPECT_TRUE(note.HitTest(area.right - 1, area.bottom - 1));
  // The right edge is exclusive, for points and for rectangles alike.
  EXPECT_FALSE(note.HitTest(area.right, 50));
  EXPECT_TRUE(note.RectHit(Rect(area.right - 1, 0, 2000, 2000)));
  EXPECT_FALSE(note.RectHit(Rect(area.right, 0, 2000, 2000)));
}

TEST_F(FbdNotePainterTest, testLaterNoteWinsAndSelectionHasFourHandles) {
  CFBDNoteList list;
  list.Append(Note({0, 0}, "first note"));
  list.Append(Note({10, 0}, "second"));
  list.m_aNotes[1].m_bSelected = 1;
  input.zoom = 0.5f;
  FbdNotePainter(dc, input).PaintAll(list, -1);
  EXPECT_EQ(list.HitTest(12, 1), 1);
  EXPECT_EQ(list.HitTest(1, 1), 0);
  const auto handles = dc.ofKind(Kind::Rect);
  ASSERT_EQ(handles.size(), 4u);
  for (const auto* h : handles) {
    EXPECT_EQ(h->rect.width(), 4);
    EXPECT_EQ(h->rect.height(), 4);
    EXPECT_EQ(h->state.brush.color, FbdNotePainter::kHandleColour);
  }
}

TEST_F(FbdNotePainterTest, testAssignmentKeepsTheTargetsPaintFields) {
  CFBDNote target = Note({0, 0}, "old");
  target.m_nPage = 4;
  target.m_fZoom = 2.0f;
  CFBDNote source = Note({5, 6}, "new");
  source.m_nPage = 9;
  source.m_bSelected = 1;
  // Assignment takes text, position and selection but leaves page 4 and zoom 2, whereas the copy
  // constructor below takes page 9 as well.
  target = source;
  EXPECT_EQ(target.m_strText, "new");
  EXPECT_EQ(target.m_ptPos, (Point{5, 6}));
  EXPECT_EQ(target.m_bSelected, 1);
  EXPECT_EQ(target.m_nPage, 4);
  EXPECT_FLOAT_EQ(target.m_fZoom, 2.0f);
  const CFBDNote copy(source);
  EXPECT_EQ(copy.m_nPage, 9);
}

}  // namespace
}  // namespace qm::tests
