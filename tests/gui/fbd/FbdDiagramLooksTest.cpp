// What a new user sees of an FBD diagram and its palettes, through the main
// window and the FBD frame: the hover caption beside a block's parameter
// text, parameter texts at the page's right border, the function palette's
// block pictures.

#include "../app/FbdStationWindow.h"

#include <core/model/CFBDProgram.h>
#include <core/model/CItemBase.h>

#include <support/FbdTestDiagram.h>

#include <QImage>
#include <QRect>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace qm::tests {
namespace {

/// The value colour of a parameter text (blue), tolerant of smoothing.
bool IsValueInk(QRgb pixel) { return qBlue(pixel) - std::max(qRed(pixel), qGreen(pixel)) > 60; }
/// The hover caption's green box.
bool IsCaptionGreen(QRgb pixel) { return qGreen(pixel) > 150 && qRed(pixel) < 60 && qBlue(pixel) < 60; }

/// The pixels of an image that pass, within an area.
std::vector<QPoint> Inked(const QImage& image, const QRect& area, bool (*test)(QRgb)) {
  std::vector<QPoint> points;
  const QRect inside = area.intersected(image.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) {
      if (test(image.pixel(x, y))) points.emplace_back(x, y);
    }
  }
  return points;
}

class FbdDiagramLooksTest : public ::testing::Test, public FbdStationWindow {
protected:
  void SetUp() override {
    OpenEmptyFbdStation(AnalogTestModel());
    // Two page columns in sight.
    fbdProgram->m_fViewZoom = 0.4f;
  }
  QImage Grab() {
    fbdView->viewport()->update();
    QCoreApplication::processEvents();
    return fbdView->viewport()->grab().toImage();
  }
  /// The pointer over a diagram point, as a hand moves it there.
  QImage HoverAt(Point page) {
    QTest::mouseMove(fbdView->viewport(), fbdView->ToViewport(page));
    return Grab();
  }
  /// The viewport area below a block, where its text and caption stand.
  QRect BelowBlock(const CItemBase& block) {
    const QPoint corner = fbdView->ToViewport({block.m_ptPos.x - 20, block.m_ptPos.y + block.Footprint().height});
    return {corner, QSize(260, 120)};
  }
};

TEST_F(FbdDiagramLooksTest, TheHoverCaptionLeavesTheBlocksParameterTextInSight) {
  struct Case {
    int type;
    const char* name;
    Point at;
  };
  // A counter, an AS block and a PID block (a tall one), far apart.
  const std::vector<Case> cases{{21, "B001", {120, 120}}, {50, "B002", {520, 120}}, {52, "B003", {120, 480}}};
  for (const Case& c : cases) Add(c.type, c.name, c.at);
  const QImage still = HoverAt({900, 1300});
  for (const Case& c : cases) {
    const CItemBase& block = *fbdProgram->m_Blocks.m_aItems.at(static_cast<std::size_t>(&c - cases.data()));
    const QRect area = BelowBlock(block);
    const std::vector<QPoint> text = Inked(still, area, IsValueInk);
    ASSERT_FALSE(text.empty()) << c.name << ": no parameter text under the block";
    const QImage hovered = HoverAt({c.at.x + 30, c.at.y + 30});
    ASSERT_FALSE(Inked(hovered, area, IsCaptionGreen).empty()) << c.name << ": no caption under the block";
    int covered = 0;
    for (const QPoint& p : text) covered += hovered.pixel(p) != still.pixel(p) ? 1 : 0;
    EXPECT_EQ(covered, 0) << c.name << ": the caption covers its parameter text";
  }
}

TEST_F(FbdDiagramLooksTest, ParameterTextsNearThePagesRightBorderStayInsideThePage) {
  // Two page columns, the border between them a line of the grid, in sight
  // at the zoom the editor starts with; a counter's texts ("Counter: 00",
  // "Cur Value: 0") are wider than the room its block leaves before it.
  fbdProgram->m_nPageColumns = 2;
  fbdProgram->m_fViewZoom = 0.8f;
  const CItemBase& block = Add(21, "B001", {g_nPageCellWidth - 70, 200});
  const QImage image = Grab();
  const int border = fbdView->ToViewport({g_nPageCellWidth, 0}).x();
  ASSERT_LT(border + 20, image.width());
  const std::vector<QPoint> text = Inked(image, BelowBlock(block), IsValueInk);
  ASSERT_FALSE(text.empty());
  int beyond = 0;
  for (const QPoint& p : text) beyond += p.x() >= border - 1 ? 1 : 0;
  EXPECT_EQ(beyond, 0) << "the block's text runs over the page's border";
}

TEST_F(FbdDiagramLooksTest, TheFunctionPalettesTallBlocksShowAsWideAsTheOthers) {
  CModelType model = AnalogTestModel();
  model.m_nPid = model.m_nMx = model.m_nAr = 4;
  UseFbdModel(*fbdProgram, model);
  frame->resize(1900, 900);
  ToolAction(32872)->trigger();  // the function palette
  frame->UpdateCommandUi();
  QCoreApplication::processEvents();
  // The width of the drawn block (its blue box) on a palette button.
  const auto boxWidth = [this](int command) {
    QAction* action = ToolAction(command);
    QToolButton* button = nullptr;
    for (QToolBar* bar : fbd->findChildren<QToolBar*>()) {
      if (bar->isVisible() && bar->widgetForAction(action) != nullptr)
        button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
    }
    EXPECT_TRUE(button != nullptr && button->isVisible() && button->isEnabled()) << command;
    if (button == nullptr) return 0;
    const QImage image = button->grab().toImage();
    const auto isBox = [](QRgb p) { return qBlue(p) > 100 && qRed(p) < 60 && qGreen(p) < 60; };
    const std::vector<QPoint> box = Inked(image, image.rect(), +isBox);
    int left = image.width();
    int right = -1;
    for (const QPoint& p : box) {
      left = std::min(left, p.x());
      right = std::max(right, p.x());
    }
    return right - left + 1;
  };
  const int timer = boxWidth(32901);
  ASSERT_GT(timer, 6);
  for (const int command : {33060, 33062, 33063}) {  // PID, MX, AR
    EXPECT_GE(boxWidth(command), timer * 3 / 4) << command << " squashed";
  }
}

TEST_F(FbdDiagramLooksTest, AnUncoveredStripShowsTheLinesOfTheParameterTextItHolds) {
  // A ramp's ten lines and a counter's wide running line reach well past its
  // picture: when a closing dialog or tip uncovers only part of such a text,
  // the repaint of that part draws the text again, not the bare page.
  fbdProgram->m_fViewZoom = 1.0f;
  const CItemBase& ramp = Add(54, "B001", {120, 120});
  const QImage whole = Grab();
  const QPoint textTop = fbdView->ToViewport({ramp.m_ptPos.x, ramp.m_ptPos.y + 230});
  const QRect strip(textTop, QSize(200, 100));
  const std::vector<QPoint> text = Inked(whole, strip, IsValueInk);
  ASSERT_FALSE(text.empty()) << "the ramp's lower parameter lines are not in the strip";
  QImage part(fbdView->viewport()->size(), QImage::Format_RGB32);
  part.fill(Qt::red);
  fbdView->viewport()->render(&part, strip.topLeft(), QRegion(strip));
  int lost = 0;
  for (const QPoint& p : text) lost += part.pixel(p) != whole.pixel(p) ? 1 : 0;
  EXPECT_EQ(lost, 0) << "the repainted strip lost " << lost << " of " << text.size() << " text pixels";
}

}  // namespace
}  // namespace qm::tests
