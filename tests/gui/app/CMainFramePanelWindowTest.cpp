// The relay panels of both editors in the application's own main window: in a
// small window and at scale 2 every key can be scrolled to and is hit where it
// is drawn, a station switch shows the relay (or the diagram) as it was, and
// the keys the panel does not map stay the application's.

#include "FbdStationWindow.h"

#include <core/app/CQM3Doc.h>
#include <core/fbd/FbdCommandPolicy.h>
#include <core/fbd/FbdFrameEditCommands.h>
#include <core/ladder/LadderCommands.h>
#include <core/ladder/LadderPanelSwitch.h>
#include <core/panel/PanelGeometry.h>
#include <core/panel/fbd/FbdPanel.h>
#include <core/panel/fbd/FbdPanelKeys.h>
#include <gui/app/CCJTreeCtrl.h>
#include <gui/app/CHelpWindow.h>
#include <gui/fbd/CFBDFrame.h>
#include <gui/fbd/CFBDView.h>
#include <gui/ladder/CLADView.h>
#include <gui/ladder/CLadderFrame.h>

#include <support/FilledLadProgram.h>
#include <support/RecordingUiHost.h>

#include <QImage>
#include <QScrollBar>
#include <QTextBrowser>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <iterator>
#include <string>

namespace qm::tests {
namespace {

constexpr int kEscKey = 2;
/// The largest pressed key picture, either way round; a switch is smaller.
constexpr int kLargestPressedKey = 42;

class CMainFramePanelWindowTest : public ::testing::Test, public FbdStationWindow {
protected:
  /// A project of an FBD station and two ladder stations, the FBD one shown.
  void OpenMixedProject() {
    const std::string path = appDir.file("mixed.kxp");
    {
      CQM3Doc doc(appDir.path());
      const auto insert = [&doc](int at, int kind, std::unique_ptr<CProgramBase> program) {
        ProgramEntry entry;
        entry.nKind = kind;
        entry.pProgram = std::move(program);
        entry.strName = "Station" + std::to_string(at + 1);
        doc.InsertProgram(at, std::move(entry));
      };
      insert(0, kProgramFbd, MakeEmptyFbdProgram(appDir.path()));
      insert(1, kProgramLadder, MakeLadderProgram());
      insert(2, kProgramLadder, MakeLadderProgram());
      const ProjectResult saved = doc.SaveProject(path);
      ASSERT_TRUE(saved.bOk) << saved.strError;
    }
    frame->GetDocument()->SetModifiedFlag(false);
    ASSERT_TRUE(frame->OpenProjectFromPath(QString::fromStdString(path)));
    BindFbd();
  }

  /// An empty ladder of the filled program's model, with more rows than a small window shows.
  std::unique_ptr<CLADProgram> MakeLadderProgram() {
    const auto filled = MakeFilledLadProgram(appDir.path(), true, false);
    auto program = std::make_unique<CLADProgram>(appDir.path());
    program->m_nModelNumber = filled->m_nModelNumber;
    program->m_nGeneration = filled->m_nGeneration;
    program->m_nModelCode = filled->m_nModelCode;
    program->m_rowsInUse = 250;
    return program;
  }

  /// A click on the station's line in the project tree, as the user switches.
  void ClickStation(int station) {
    QTreeWidget& tree = *frame->Tree();
    QTreeWidgetItem* found = nullptr;
    for (QTreeWidgetItemIterator it(&tree); *it != nullptr; ++it) {
      if (gui::CCJTreeCtrl::ItemData(*it) == station + 1) found = *it;
    }
    ASSERT_NE(found, nullptr) << station;
    tree.scrollToItem(found);
    const QPoint at = tree.visualItemRect(found).center();
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
    ASSERT_EQ(frame->GetActiveProgram(), frame->GetDocument()->StationProgram(station));
  }

  using ToViewport = std::function<QPoint(Point)>;

  /// Scrolls the view until the panel point is in the middle of its viewport
  /// (as far as the bars go); at is where it then lies. The point must be reachable.
  static void ScrollToPoint(QAbstractScrollArea& view, Point point, const ToViewport& toViewport, QPoint& at) {
    QScrollBar& across = *view.horizontalScrollBar();
    QScrollBar& down = *view.verticalScrollBar();
    across.setValue(std::clamp(point.x - view.viewport()->width() / 2, 0, across.maximum()));
    down.setValue(std::clamp(point.y - view.viewport()->height() / 2, 0, down.maximum()));
    at = toViewport(point);
    ASSERT_TRUE(view.viewport()->rect().contains(at))
        << point.x << ',' << point.y << " beyond " << view.viewport()->width() << 'x' << view.viewport()->height()
        << " scrolled " << across.value() << ',' << down.value() << " of " << across.maximum() << ',' << down.maximum();
  }

  /// Scrolls to the panel point, then presses and releases there.
  static void ScrollToAndClick(QAbstractScrollArea& view, Point point, const ToViewport& toViewport) {
    QPoint at;
    ASSERT_NO_FATAL_FAILURE(ScrollToPoint(view, point, toViewport, at));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
  }

  /// The box of the pixels within `near` that differ between two grabs of one
  /// viewport, in the grabs' own (device) pixels; empty when none do.
  static QRect ChangedPixels(const QImage& before, const QImage& after, const QRect& near) {
    QRect box;
    const QRect within = near & before.rect() & after.rect();
    for (int y = within.top(); y <= within.bottom(); ++y) {
      for (int x = within.left(); x <= within.right(); ++x) {
        if (before.pixel(x, y) != after.pixel(x, y)) box |= QRect(x, y, 1, 1);
      }
    }
    return box;
  }

  enum class Shown { WhileDown, AfterRelease };

  /// Clicks the panel point and checks, on the viewport's own pixels, that what
  /// the click changed around the mouse (a key drawn pressed while the button
  /// is down, a switch turned after it) is drawn under it. A screen that
  /// changes with the key lies further off than a key's size.
  static void ClickWhereDrawn(QAbstractScrollArea& view, Point point, const ToViewport& toViewport, Shown shown,
                              const std::function<void()>& whilePressed = {}) {
    QPoint at;
    ASSERT_NO_FATAL_FAILURE(ScrollToPoint(view, point, toViewport, at));
    const QImage before = view.viewport()->grab().toImage();
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, at);
    if (whilePressed) whilePressed();
    QImage after;
    if (shown == Shown::WhileDown) after = view.viewport()->grab().toImage();
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, at);
    if (shown == Shown::AfterRelease) after = view.viewport()->grab().toImage();
    const qreal ratio = after.devicePixelRatio();
    const QPoint atPixel(qRound(at.x() * ratio), qRound(at.y() * ratio));
    const int reach = qRound(kLargestPressedKey * ratio);
    const QRect changed = ChangedPixels(before, after, QRect(atPixel, atPixel).adjusted(-reach, -reach, reach, reach));
    EXPECT_TRUE(changed.contains(atPixel)) << "clicked at " << atPixel.x() << ',' << atPixel.y() << ", changed near it "
                                           << changed.x() << ',' << changed.y() << ' ' << changed.width() << 'x'
                                           << changed.height();
    EXPECT_LE(changed.width(), reach);
    EXPECT_LE(changed.height(), reach);
  }

  static Point KeyCentre(const PanelGeometry& g, int key) {
    const std::vector<Point>& region = g.keyRegions[PanelGeometry::kSlotOfKey[static_cast<std::size_t>(key)]];
    Point sum;
    for (const Point q : region) sum = {sum.x + q.x, sum.y + q.y};
    return {sum.x / static_cast<int>(region.size()), sum.y / static_cast<int>(region.size())};
  }

  /// Every key of the ladder panel is pressed by a click where it is drawn.
  void ClickEveryLadderKey() {
    for (int key = 0; key < 8; ++key) {
      SCOPED_TRACE(key);
      ClickWhereDrawn(*view, KeyCentre(view->Panel().m_geometry, key),
                      [this](Point p) { return view->ToViewport(QPoint(p.x, p.y)); }, Shown::WhileDown,
                      [&] { EXPECT_EQ(view->Panel().m_nPressedKey, key); });
    }
  }

  /// Every key of the FBD panel is pressed by a click where it is drawn.
  void ClickEveryFbdKey() {
    FbdPanel& panel = fbd->DevicePanel().Panel();
    for (int key = 0; key < 8; ++key) {
      SCOPED_TRACE(key);
      ClickWhereDrawn(*fbdView, KeyCentre(panel.m_geometry, key),
                      [this](Point p) { return fbdView->PanelToViewport(p); }, Shown::WhileDown,
                      [&] { EXPECT_EQ(panel.m_nPressedKey, key); });
    }
  }

  /// Pixels of the viewport that are not white.
  static int Drawn(QWidget& viewport) {
    const QImage image = viewport.grab().toImage();
    int drawn = 0;
    for (int y = 0; y < image.height(); y += 3) {
      for (int x = 0; x < image.width(); x += 3) drawn += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
    }
    return drawn;
  }

  MessageBoxAnswerer boxes;
};

}  // namespace

TEST_F(CMainFramePanelWindowTest, testEveryKeyIsHitWhereItIsDrawnIn900x600OnALargeScreenAndAtScaleTwo) {
  if (!InASmallWindowOnALargeScreen({1, 2})) return;

  // The ladder panel, plain and with the simulation's larger picture.
  RunCommand(LadderPanelSwitch::kShowPanel);
  ASSERT_EQ(program->m_nPanelMode, 1);
  ClickEveryLadderKey();
  RunCommand(LadderCmd::Simulator);
  ASSERT_EQ(program->m_bSimulating, 1);
  ClickEveryLadderKey();
  // A switch of the simulation is hit where it is drawn too.
  const PanelGeometry& g = view->Panel().m_geometry;
  ASSERT_FALSE(g.switchRects.empty());
  const int before = program->m_elemStates.anI[0];
  const Rect& s = g.switchRects[0];
  ClickWhereDrawn(*view, {(s.left + s.right) / 2, (s.top + s.bottom) / 2},
                  [this](Point p) { return view->ToViewport(QPoint(p.x, p.y)); }, Shown::AfterRelease);
  EXPECT_NE(program->m_elemStates.anI[0], before);
  RunCommand(LadderCmd::Simulator);

  // The FBD panel in the same window.
  ASSERT_NO_FATAL_FAILURE(OpenFbdProject(MakeEmptyFbdProgram));
  RunCommand(fbdframecmd::kEnterPanel);
  ASSERT_EQ(fbdProgram->m_nPanelMode, 1);
  ClickEveryFbdKey();
}

TEST_F(CMainFramePanelWindowTest, testAStationSwitchShowsEachStationsRelayOrDiagramAsItWas) {
  ASSERT_NO_FATAL_FAILURE(OpenMixedProject());
  frame->resize(900, 600);
  // An FBD station in panel mode, another station, the first again: its relay is drawn and its keys act.
  RunCommand(fbdframecmd::kEnterPanel);
  ASSERT_EQ(fbdProgram->m_nPanelMode, 1);
  ASSERT_NO_FATAL_FAILURE(ClickStation(1));
  ASSERT_NO_FATAL_FAILURE(ClickStation(0));
  BindFbd();
  ASSERT_EQ(fbdProgram->m_nPanelMode, 1);
  EXPECT_GT(Drawn(*fbdView->viewport()), 100);
  ClickEveryFbdKey();
  ScrollToAndClick(*fbdView, KeyCentre(fbd->DevicePanel().Panel().m_geometry, kEscKey),
                   [this](Point p) { return fbdView->PanelToViewport(p); });
  EXPECT_EQ(fbdProgram->m_nPanelLevel, 2);  // ESC opened the menu

  // A ladder station in panel mode, the ladder of another, scrolled, then back.
  ASSERT_NO_FATAL_FAILURE(ClickStation(1));
  Bind();
  RunCommand(LadderPanelSwitch::kShowPanel);
  ASSERT_EQ(program->m_nPanelMode, 1);
  ASSERT_NO_FATAL_FAILURE(ClickStation(2));
  Bind();
  QCoreApplication::processEvents();
  // The ladder shown has its bars and tool bars at once, not after a resize.
  EXPECT_GT(view->verticalScrollBar()->maximum(), 0);
  EXPECT_TRUE(view->verticalScrollBar()->isVisible());
  EXPECT_TRUE(ladder->ToolBar(1)->isVisible());
  view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
  ASSERT_NO_FATAL_FAILURE(ClickStation(1));
  Bind();
  ASSERT_EQ(program->m_nPanelMode, 1);
  EXPECT_FALSE(ladder->ToolBar(1)->isVisible());
  ClickEveryLadderKey();
  ScrollToAndClick(*view, KeyCentre(view->Panel().m_geometry, kEscKey),
                   [this](Point p) { return view->ToViewport(QPoint(p.x, p.y)); });
  EXPECT_EQ(program->m_nPanelLevel, 2);
}

TEST_F(CMainFramePanelWindowTest, testLeavingTheFbdPanelBringsTheDiagramBackWhereItWas) {
  ASSERT_NO_FATAL_FAILURE(OpenFbdProject(MakeEmptyFbdProgram));
  frame->resize(900, 600);
  fbdProgram->m_nPageColumns = 2;  // wider than the window
  fbdView->ScrollTo({0, 0});  // the ranges of the two columns
  QScrollBar& across = *fbdView->horizontalScrollBar();
  ASSERT_GT(across.maximum(), 0);
  const int diagramRange = across.maximum();
  across.setValue(diagramRange / 2);
  const QPoint before = fbdView->ToViewport({0, 0});

  RunCommand(fbdframecmd::kEnterPanel);
  ASSERT_EQ(fbdProgram->m_nPanelMode, 1);
  fbdView->viewport()->grab();
  // The panel opens on its relay, whole in this window.
  const PanelGeometry& g = fbd->DevicePanel().Panel().m_geometry;
  EXPECT_TRUE(fbdView->viewport()->rect().contains(
      QRect(fbdView->PanelToViewport(g.origin), QSize(g.picture.width, g.picture.height))))
      << across.value();
  RecordingUiHost ui;
  ui.SetAnswer(false);  // the blocks stay where they stand
  RunCommand(fbdframecmd::kEnterPanel);  // again: leaves
  ASSERT_EQ(fbdProgram->m_nPanelMode, 0);
  fbdView->viewport()->grab();
  EXPECT_EQ(across.maximum(), diagramRange);
  EXPECT_EQ(across.value(), diagramRange / 2);
  EXPECT_EQ(fbdView->ToViewport({0, 0}), before);
}

TEST_F(CMainFramePanelWindowTest, testThePalettesThePanelPutAwayAreNotTickedWhenTheDiagramComesBack) {
  ASSERT_NO_FATAL_FAILURE(OpenFbdStations({MakeEmptyFbdProgram, MakeEmptyFbdProgram}));
  const std::array<int, 3> palettes{fbdcmd::kIoPalette, fbdcmd::kLogicPalette, fbdcmd::kFunctionPalette};
  // What the user sees of the palettes: each one's bar and the ticks of its button and of "all".
  const auto shown = [this, &palettes] {
    fbd->UpdateToolButtons();
    std::string seen;
    for (std::size_t i = 0; i < palettes.size(); ++i) {
      seen += fbd->ToolBar(static_cast<int>(i) + 1)->isVisible() ? 'V' : '-';
      seen += ToolAction(palettes[i])->isChecked() ? 'T' : '-';
    }
    return seen + (ToolAction(fbdcmd::kAllPalettes)->isChecked() ? 'T' : '-');
  };
  // The panel entered and left, and a station shown on its panel, each with all palettes up.
  const std::function<void()> ways[] = {
      [this] {
        RunCommand(fbdframecmd::kEnterPanel);
        ASSERT_EQ(fbdProgram->m_nPanelMode, 1);
        RecordingUiHost ui;
        ui.SetAnswer(false);  // the blocks stay where they stand
        RunCommand(fbdframecmd::kEnterPanel);  // again: leaves
        ASSERT_EQ(fbdProgram->m_nPanelMode, 0);
      },
      [this] {
        ASSERT_NO_FATAL_FAILURE(ClickStation(1));
        BindFbd();
        ASSERT_EQ(fbdProgram->m_nPanelMode, 1);
        ASSERT_NO_FATAL_FAILURE(ClickStation(0));
        BindFbd();
      },
  };
  // The second station waits on its panel.
  ASSERT_NO_FATAL_FAILURE(ClickStation(1));
  BindFbd();
  RunCommand(fbdframecmd::kEnterPanel);
  ASSERT_EQ(fbdProgram->m_nPanelMode, 1);
  ASSERT_NO_FATAL_FAILURE(ClickStation(0));
  BindFbd();
  for (std::size_t way = 0; way < std::size(ways); ++way) {
    ToolAction(fbdcmd::kAllPalettes)->trigger();
    ASSERT_EQ(shown(), "VTVTVTT") << way;
    ways[way]();
    QCoreApplication::processEvents();
    EXPECT_EQ(shown(), "-------") << way << ": no palette is shown, none is ticked";
    // One press of a palette's button shows it.
    ToolAction(fbdcmd::kLogicPalette)->trigger();
    EXPECT_EQ(shown(), "--VT---") << way;
    ToolAction(fbdcmd::kLogicPalette)->trigger();
    ASSERT_EQ(shown(), "-------") << way;
  }
}

TEST_F(CMainFramePanelWindowTest, testF1InPanelModeOpensThePanelsPage) {
  // The help pages come from the data folder beside the catalogue.
  g_strAppDir = DataDir();
  frame->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
  const auto f1 = [this](QWidget& focus) {
    focus.setFocus();
    QTest::keyClick(&focus, Qt::Key_F1);
    gui::CHelpWindow* help = frame->HelpWindow();
    return help != nullptr ? help->Browser()->source().fileName() : QString();
  };
  RunCommand(LadderPanelSwitch::kShowPanel);
  EXPECT_EQ(f1(*view), QStringLiteral("panel.html"));
  ASSERT_TRUE(ladder->ExecuteCommand(LadderPanelSwitch::kShowLadder));
  EXPECT_EQ(f1(*view), QStringLiteral("lad.html"));

  ASSERT_NO_FATAL_FAILURE(OpenFbdProject(MakeEmptyFbdProgram));
  RunCommand(fbdframecmd::kEnterPanel);
  ASSERT_EQ(fbdProgram->m_nPanelMode, 1);
  EXPECT_EQ(f1(*fbdView), QStringLiteral("panel.html"));
}

TEST_F(CMainFramePanelWindowTest, testAfterLeavingTheFbdPanelTheFirstEscOfTheNextVisitOpensTheMenu) {
  ASSERT_NO_FATAL_FAILURE(OpenFbdProject(MakeEmptyFbdProgram));
  FbdPanel& panel = fbd->DevicePanel().Panel();
  RunCommand(fbdframecmd::kEnterPanel);
  ASSERT_EQ(fbdProgram->m_nPanelMode, 1);
  // The alternate OK on the main screen opens the clock quick-set, which the user leaves open.
  const Point ok = KeyCentre(panel.m_geometry, 3);
  QTest::mouseClick(fbdView->viewport(), Qt::RightButton, {}, fbdView->PanelToViewport(ok));
  ASSERT_NE(fbdProgram->m_nFbdPanelWord, 0);
  ClickFbdPanelKey(3);
  ASSERT_EQ(fbd->DevicePanel().Keys().m_bClockQuickSet, 1);
  RunCommand(fbdframecmd::kEnterPanel);  // again: leaves
  RunCommand(fbdframecmd::kEnterPanel);
  ASSERT_EQ(fbdProgram->m_nPanelLevel, 1);
  ClickFbdPanelKey(kEscKey);
  EXPECT_EQ(fbdProgram->m_nPanelLevel, 2);
  EXPECT_EQ(fbdProgram->m_nMenuItem, 0);
}

TEST_F(CMainFramePanelWindowTest, testAfterLeavingTheLadderPanelTheFirstEscOfTheNextVisitActs) {
  const auto leaveAndComeBack = [this] {
    ASSERT_TRUE(ladder->ExecuteCommand(LadderPanelSwitch::kShowLadder));
    RunCommand(LadderPanelSwitch::kShowPanel);
    ASSERT_EQ(program->m_nPanelLevel, 1);
    ClickPanelKey(PanelKey::Esc);
  };
  RunCommand(LadderPanelSwitch::kShowPanel);
  ASSERT_EQ(program->m_nPanelMode, 1);
  // The alternate OK on the main screen opens the clock shortcut, which the user leaves open.
  ClickPanelKey(PanelKey::Ok, Qt::RightButton);
  ClickPanelKey(PanelKey::Ok);
  ASSERT_EQ(view->Keypad().m_bClockShortcut, 1);
  leaveAndComeBack();
  EXPECT_EQ(program->m_nPanelLevel, 2);  // the menu
  EXPECT_EQ(program->m_nMenuItem, 0);

  // A relay with a password: ESC opens its prompt, which the user leaves open.
  ClickPanelKey(PanelKey::Esc);
  program->m_nPassword = 0xA123;
  ClickPanelKey(PanelKey::Esc);
  ASSERT_EQ(program->m_bPanelEditing, 1);
  leaveAndComeBack();
  EXPECT_EQ(program->m_nPanelLevel, 2);  // the prompt again
  EXPECT_EQ(program->m_bPanelEditing, 1);
}

}  // namespace qm::tests
