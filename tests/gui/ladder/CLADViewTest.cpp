#include <gui/ladder/CLADView.h>
#include <gui/ladder/LadderChildFrame.h>

#include <core/ladder/LadderGeometry.h>
#include <core/model/CLADProgram.h>
#include <core/model/ElementTypes.h>
#include <core/model/LadderCell.h>
#include <core/platform/AppGlobals.h>

#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace qm::tests {
namespace {

using gui::CLADView;

/// A program with contacts of both kinds, coils, a timer with its function box
/// pinned, a counter, an arithmetic element and a comment row.
std::unique_ptr<CLADProgram> DemoProgram(bool fiveContact) {
  g_pFontFile = nullptr;
  auto p = std::make_unique<CLADProgram>(QM_TEST_DATA_DIR "/../../data/catalogue");
  if (fiveContact) {
    p->m_bFiveContact = 1;
    p->SetupDimensions();
  }
  const int bpl = p->m_bytesPerLine;
  const int contacts = bpl / 4 - 1;
  const auto put = [&](int line, int cell, const LadderCell& c) {
    const int at = line * bpl + (cell < 0 ? bpl - 4 : 4 * cell);
    std::copy(c.begin(), c.end(), p->m_grid.begin() + at);
  };
  const LadderCell line{'-', ' ', ' ', 0};
  // Row 0 (line 0): start/stop latch.
  put(0, 0, ContactCell('I', 1, false));
  put(0, 1, ContactCell('I', 2, true));
  for (int c = 2; c < contacts; ++c) put(0, c, line);
  put(0, -1, CoilCell(CoilPrefix::Normal, 'Q', 1));
  // Row 1 (line 1): the latch contact joins the first cell of line 0.
  put(1, 0, ContactCell('Q', 1, false));
  p->m_linkArea[static_cast<std::size_t>(1 * bpl + 2)] = 3;
  // Row 2: a comment.
  p->m_rowKind[2] = kRowComment;
  std::strcpy(p->m_commentText[2][0].data(), "Delay the pump by 12.5 s after the start");
  std::strcpy(p->m_commentText[2][1].data(), "\xB1\xC3\xC6\xF4\xB6\xAF\xD1\xD3\xCA\xB1");  // GB2312
  // Row 3 (line 2): timer T01, 12.5 s, box pinned.
  put(2, 0, ContactCell('Q', 1, false));
  put(2, 1, ContactCell('M', 3, true));
  for (int c = 2; c < contacts; ++c) put(2, c, line);
  put(2, -1, CoilCell(CoilPrefix::Normal, 'T', 1));
  std::uint8_t* t1 = p->m_timerParams.bytes.data();
  t1[2] = 0x32;  // mode 3, tenths
  t1[3] = 0x01;
  t1[4] = 0x25;
  // Row 4 (line 3): the timer sets the pump.
  put(3, 0, ContactCell('T', 1, false));
  put(3, -1, CoilCell(CoilPrefix::Set, 'Q', 2));
  // Row 5 (line 4): a counter with its box pinned.
  put(4, 0, ContactCell('X', 3, false));
  put(4, -1, CoilCell(CoilPrefix::Normal, 'C', 2));
  std::uint8_t* c2 = p->m_counterParams.bytes.data() + 10;
  c2[2] = 0x10;
  c2[3] = 0x00;
  c2[4] = 0x50;
  // Row 6 (line 5): an adder; row 7 (line 6): reset.
  put(5, 0, ContactCell('M', 3, false));
  put(5, -1, TwoLetterCoilCell("AS", 1));
  put(6, 0, ContactCell('I', 3, false));
  put(6, -1, CoilCell(CoilPrefix::Reset, 'Q', 2));
  p->m_pElemNote->AddList(NoteKind::I).Set(0, "Start");
  p->m_pElemNote->AddList(NoteKind::Q).Set(1, "Pump");
  p->m_rowsInUse = 8;
  p->m_commentLineCount = 1;
  p->RecountUsage();
  return p;
}

class CLADViewTest : public ::testing::Test {
protected:
  static constexpr QSize kClient{1200, 640};

  void Open(CLADProgram* program, QSize client = kClient) {
    current = program;
    frame = std::make_unique<gui::LadderChildFrame>([this] { return current; });
    view = frame->View();
    frame->resize(client + (frame->size() - view->viewport()->size()));
    view->resize(view->size() + (client - view->viewport()->size()));
    frame->show();
    view->OnInitialUpdate();
  }
  QImage Grab() { return view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
  /// Saves a picture for the documentation when QM_SCREENSHOT_DIR names a folder.
  static void SaveScreenshot(const QImage& image, const char* name) {
    const QByteArray dir = qgetenv("QM_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    ASSERT_TRUE(QDir().mkpath(QString::fromLocal8Bit(dir)));
    ASSERT_TRUE(image.save(QDir(QString::fromLocal8Bit(dir)).filePath(QString::fromLatin1(name))));
  }

  CLADProgram* current = nullptr;
  std::unique_ptr<gui::LadderChildFrame> frame;
  CLADView* view = nullptr;
};

TEST_F(CLADViewTest, WithoutALadderProgramNothingIsPainted) {
  Open(nullptr);
  EXPECT_EQ(view->GetLadderProgram(), nullptr);
  const Rect before = view->ViewState().m_rcView;
  Grab();
  EXPECT_FALSE(view->SideButton(CLADView::kMoreButtonId)->isVisibleTo(view->viewport()));
  EXPECT_EQ(view->ViewState().m_rcView, before);
}

TEST_F(CLADViewTest, FetchesTheCurrentProgramAtEveryPaint) {
  auto three = DemoProgram(false);
  auto five = DemoProgram(true);
  Open(three.get());
  EXPECT_TRUE(view->IsThreeContactMode());
  const int y = 62 * 2 + 25;  // in the comment row: nothing but the rails
  QImage image = Grab();
  EXPECT_EQ(image.pixelColor(kClient.width() / 3 - 20, y), QColor(Qt::black)) << "left rail, 3-contact";
  current = five.get();  // the document switched programs: no copy is kept
  image = Grab();
  const int x0 = kClient.width() / 3 - kClient.width() / 12;
  EXPECT_EQ(image.pixelColor(x0 - 20, y), QColor(Qt::black)) << "left rail, 5-contact";
  EXPECT_EQ(image.pixelColor(x0 + 662, y), QColor(Qt::black)) << "right rail";
  view->ComputeVisibleRect();
  EXPECT_FALSE(view->IsThreeContactMode());
}

TEST_F(CLADViewTest, ScrollExtentFollowsWidthAndRows) {
  auto p = DemoProgram(false);
  p->m_rowsInUse = 40;
  Open(p.get(), QSize(1000, 500));
  EXPECT_EQ(view->horizontalScrollBar()->maximum(), 1150 - 1000);
  EXPECT_EQ(view->verticalScrollBar()->maximum(), 2500 - 500);
  view->resize(view->width() + 600, view->height());
  Grab();  // the paint follows the wider window
  const int wide = view->viewport()->width();
  ASSERT_GT(wide, 1500);
  EXPECT_EQ(view->ViewState().m_rcView.width(), wide);
  EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0) << "the width minus 10: all visible";
  EXPECT_EQ(view->verticalScrollBar()->singleStep(), 62);
  EXPECT_TRUE(frame->AreLadderToolBarsShown());
}

TEST_F(CLADViewTest, ViewRectangleFollowsOnlyAWiderWindow) {
  auto p = DemoProgram(false);
  Open(p.get());
  EXPECT_EQ(view->ViewState().m_rcView.width(), 1200);
  view->resize(view->width() + 200, view->height());
  Grab();
  EXPECT_EQ(view->ViewState().m_rcView.width(), 1400);
  view->resize(view->width() - 500, view->height());
  Grab();
  EXPECT_EQ(view->ViewState().m_rcView.width(), 1400) << "never shrinks";
}

TEST_F(CLADViewTest, SideTableButtonsFollowTheIoSwitch) {
  auto p = DemoProgram(false);
  Open(p.get());
  Grab();
  QPushButton* more = view->SideButton(CLADView::kMoreButtonId);
  ASSERT_NE(more, nullptr);
  EXPECT_TRUE(more->isVisibleTo(view->viewport()));
  EXPECT_EQ(more->geometry(), QRect(5, 511, 100, 20));
  EXPECT_EQ(view->SideButton(32873)->geometry(), QRect(165, 241, 15, 14));
  EXPECT_FALSE(view->SideButton(32874)->isVisibleTo(view->viewport()));
  view->SetShowIO(false);
  Grab();
  for (const int id : CLADView::kBrowseButtonIds) {
    EXPECT_FALSE(view->SideButton(id)->isVisibleTo(view->viewport())) << id;
  }
  EXPECT_FALSE(more->isVisibleTo(view->viewport()));
}

TEST_F(CLADViewTest, ClockDialogOpensOnceAfterABadLoad) {
  auto p = DemoProgram(false);
  p->m_bOpenClockDialog = 1;
  Open(p.get());
  QSignalSpy spy(view, &CLADView::mainCommandRequested);
  Grab();
  Grab();
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy.at(0).at(0).toInt(), CLADView::kClockDialogCommand);
}

TEST_F(CLADViewTest, FunctionBoxesAndLiveColours) {
  auto p = DemoProgram(true);
  Open(p.get());
  view->ProgramExtras().m_anPinned[3] = 1;  // the timer row
  const int x0 = kClient.width() / 4;
  const int boxLeft = x0 + 248 + 424;
  QImage image = Grab();
  EXPECT_EQ(image.pixelColor(boxLeft, 62 * 3 + 50), QColor(Qt::black)) << "the box's left side";
  // Simulating: an element that is on is drawn with the 2-pixel green pen.
  p->m_bSimulating = 1;
  p->m_cellState[0][0] = 1;
  image = Grab();
  EXPECT_EQ(image.pixelColor(x0, 51), QColor(0, 255, 0));
}

TEST_F(CLADViewTest, Screenshots) {
  auto three = DemoProgram(false);
  auto five = DemoProgram(true);
  for (CLADProgram* p : {three.get(), five.get()}) {
    Open(p);
    auto& extras = view->ProgramExtras();
    extras.m_anPinned[3] = 1;
    extras.m_anPinned[5] = 1;
    view->ViewState().SetSingleMark({0, 4});
    const QImage image = Grab();
    const int x0 = p->m_bFiveContact != 0 ? kClient.width() / 4 : kClient.width() / 3;
    EXPECT_EQ(image.pixelColor(x0 - 20, 300), QColor(Qt::black));
    SaveScreenshot(image, p->m_bFiveContact != 0 ? "ladder-5-contact.png" : "ladder-3-contact.png");
  }
  // The 5-contact program while simulated: elements that are on in green.
  five->m_bSimulating = 1;
  five->m_cellState[0][0] = five->m_cellState[0][2] = five->m_cellState[0][3] = 1;
  five->m_cellState[0][4] = five->m_cellState[0][5] = five->m_cellState[1][0] = 1;
  five->m_stateTexts[CLADProgram::MapI] = "  *           ";
  five->m_stateTexts[CLADProgram::MapQ] = "  *           ";
  five->m_runState.aTimers[0] = {73, 125};
  five->m_runState.aCounters[1] = {12, 5000};
  five->m_cellPower[5][5] = {0, 0};  // the adder's output is off
  SaveScreenshot(Grab(), "ladder-5-contact-simulated.png");
}

}  // namespace
}  // namespace qm::tests
