// What a new user does first, driven with the mouse and keys through QTest on
// the application's own main window, its ladder frame, view, element editors
// and simulation tools. QM_SCREENSHOT_DIR=docs saves the pictures of README.

#include "ScaledRun.h"
#include "ScriptedPrompts.h"
#include "StartAtOnce.h"

#include <core/app/ShellCommandIds.h>
#include <core/fbd/FbdCommandPolicy.h>
#include <core/fbd/FbdDevicePanel.h>
#include <core/fbd/FbdFrameEditCommands.h>
#include <core/fbd/FbdFrameHost.h>
#include <core/ladder/LadderPanelSwitch.h>
#include <core/model/CFBDProgram.h>
#include <core/ladder/LadderEditController.h>
#include <core/ladder/LadderGeometry.h>
#include <core/model/CLADProgram.h>
#include <core/model/CTimer.h>
#include <core/panel/PanelGeometry.h>
#include <core/platform/AppGlobals.h>
#include <core/print/FbdPrintPlan.h>
#include <core/sim/SimToolMemory.h>
#include <gui/app/CCJTreeCtrl.h>
#include <gui/app/CHelpWindow.h>
#include <gui/app/CMainFrame.h>
#include <gui/app/CNewStationDlg.h>
#include <gui/app/CQM3App.h>
#include <gui/fbd/CFBDFrame.h>
#include <gui/fbd/CFBDView.h>
#include <gui/ladder/CEditContactCoilDlg.h>
#include <gui/ladder/CEditContactDlg.h>
#include <gui/ladder/CLADView.h>
#include <gui/ladder/CLadTimerPage.h>
#include <gui/ladder/CLadderFrame.h>
#include <gui/ui/CEditCommentDlg.h>
#include <gui/sim/CInputStatusToolDlg.h>
#include <gui/sim/CSimToolSet.h>
#include <gui/sim/CSimToolWindow.h>
#include <gui/ui/CDecimalMaskEdit.h>

#include <support/FbdTestDiagram.h>
#include <support/TempDir.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QStandardPaths>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace qm::tests {
namespace {

/// A catalogue model with digital, analog, high-speed and temperature inputs.
constexpr int kModel = 7;
/// A catalogue model that has every simulation tool, the I/O link's too.
constexpr int kEveryToolModel = 13;
constexpr QSize kWindow(1600, 1000);
const QColor kGreen(0, 255, 0);
const QColor kBlack(0, 0, 0);

class NewUserRoadTest : public ::testing::Test {
protected:
  NewUserRoadTest() {
    QStandardPaths::setTestModeEnabled(true);
    QSettings().remove(QStringLiteral("SimTools"));  // the tool windows open as the first time
    const char* env = std::getenv("QM_DATA_DIR");
    dataDir = env ? QString::fromLocal8Bit(env) : QCoreApplication::applicationDirPath();
  }
  ~NewUserRoadTest() override { QSettings().remove(QStringLiteral("SimTools")); }

  gui::CMainFrame& Frame() { return *app.MainFrame(); }
  void Run(int id) { Frame().Action(id)->trigger(); }
  QString Path(const char* name) const { return QString::fromStdString(dir.file(name)); }
  gui::CLadderFrame& Ladder() {
    auto* ladder = dynamic_cast<gui::CLadderFrame*>(Frame().MdiArea()->subWindowList().value(0));
    EXPECT_NE(ladder, nullptr);
    return *ladder;
  }
  gui::CLADView& View() { return *Ladder().View(); }
  CLADProgram& Program() { return *static_cast<CLADProgram*>(Frame().GetActiveProgram()); }

  /// Viewport point of a display column and row (the view is not scrolled).
  QPoint Cell(int column, int row) {
    const int x0 = LadderGeometry::ForProgram(Program(), View().ViewState().m_rcView).originX();
    return View().ToViewport({x0 + 62 * column - 10, 62 * row + 30});
  }
  /// Viewport point in the middle of the horizontal stroke of a contact cell.
  QPoint Stroke(int contact, int row) {
    const int x0 = LadderGeometry::ForProgram(Program(), View().ViewState().m_rcView).originX();
    return View().ToViewport({x0 + 124 * contact + 30, 62 * row + 51});
  }
  void ClickTool(int command) {
    QAction* action = Ladder().findChild<QAction*>(QStringLiteral("cmd%1").arg(command));
    ASSERT_NE(action, nullptr) << command;
    for (int bar = 0; bar < 3; ++bar) {
      if (QWidget* button = Ladder().ToolBar(bar)->widgetForAction(action)) {
        QTest::mouseClick(button, Qt::LeftButton);
        return;
      }
    }
    ADD_FAILURE() << "no button for " << command;
  }
  void Click(QPoint at) { QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, at); }
  LadderGeometry Geometry() { return LadderGeometry::ForProgram(Program(), View().ViewState().m_rcView); }
  /// The coil column's first cell lies whole in the view's window, as scrolled now.
  bool CoilColumnInView() {
    const LadderGeometry geometry = Geometry();
    const Rect cell = geometry.cellRect({geometry.coilColumn(), 0});
    const QRect place(View().ToViewport({cell.left, cell.top}), View().ToViewport({cell.right - 1, cell.bottom - 1}));
    return View().viewport()->rect().contains(place);
  }
  QImage Grab() { return View().viewport()->grab().toImage(); }
  /// Waits for two and a half scans of the simulator, whose timers the case
  /// runs four times faster (a scan every 100 ms, not 400).
  static void Scans() { QTest::qWait(1000 / kSimulationFaster); }
  static constexpr int kSimulationFaster = 4;

  /// The main window with its tool windows where they stand on the screen.
  QImage Desktop() { return Desktop(Ladder().Tools()); }
  QImage Desktop(gui::CSimToolSet& tools) {
    QImage image = Frame().grab().toImage();
    QPainter painter(&image);
    const QPoint origin = Frame().mapToGlobal(QPoint(0, 0));
    for (const int id : SimToolMemory::kToolIds) {
      gui::CSimToolWindow* tool = tools.Window(id);
      if (tool != nullptr && tool->isVisible()) painter.drawPixmap(tool->pos() - origin, tool->grab());
    }
    return image;
  }
  static void Save(const QImage& image, const char* name) {
    const QByteArray folder = qgetenv("QM_SCREENSHOT_DIR");
    if (folder.isEmpty()) return;
    ASSERT_TRUE(QDir().mkpath(QString::fromLocal8Bit(folder)));
    ASSERT_TRUE(image.save(QDir(QString::fromLocal8Bit(folder)).filePath(QString::fromLatin1(name))));
  }

  /// Answers the next dialog the application runs, which must be of type D: the
  /// action presses its buttons, the dialog's own result counts.
  template <class D>
  void WhenOpen(std::function<void(D&)> action) {
    prompts.dialogs.push_back([action](QDialog& shown) {
      auto* dialog = qobject_cast<D*>(&shown);
      if (dialog == nullptr) {
        ADD_FAILURE() << "no dialog of the expected kind";
        return false;
      }
      action(*dialog);
      return false;
    });
  }

  /// The main window at its test size with a new project of one ladder station.
  void NewLadderProject();

  /// Runs the current test again at scale 2 on a screen of the given size, in
  /// a process of its own (the scale is fixed when Qt starts).
  void RunScaledChild(QSize screen);
  /// The application's main window, maximized, with a new project of one ladder station.
  void MaximizedLadderProject(int model = kModel);
  /// A new FBD station of the model with every tool, shown: its frame in *fbd.
  void NewFbdStation(gui::CFBDFrame** fbd);
  /// The active station's tool windows, all opened by their commands in the
  /// simulator, stand on the screen clear of the menus and of each other:
  /// first, when their remembered places are off the screen or over the
  /// menus, and when all remember one place.
  void ExpectToolsPlacedWell(gui::CSimToolSet& tools, const QRect& keepClear);

  TempDir dir;
  QString dataDir;
  ScriptedPrompts prompts;
  gui::CQM3App app{&prompts};
};

/// The New Station dialog answered with a station of the model: ladder (0) or FBD (1).
std::function<bool(QDialog&)> LadderStation(int kind = 0, int model = kModel) {
  return [kind, model](QDialog& dialog) {
    dialog.findChild<QComboBox*>(QStringLiteral("cbxKind"))->setCurrentIndex(kind);
    dialog.findChild<QComboBox*>(QStringLiteral("cbxModel"))->setCurrentIndex(model);
    return true;
  };
}

void NewUserRoadTest::NewLadderProject() {
  Frame().showNormal();
  Frame().resize(kWindow);
  QTest::qWait(50);
  prompts.dialogs.push_back(LadderStation());
  Run(cmd::kNewProject);
  ASSERT_NE(Frame().GetDocument(), nullptr) << prompts.messages.join(QLatin1Char('|')).toStdString();
}

void NewUserRoadTest::NewFbdStation(gui::CFBDFrame** fbd) {
  prompts.dialogs.push_back(LadderStation(1, kEveryToolModel));
  Run(cmd::kNewStation);
  *fbd = dynamic_cast<gui::CFBDFrame*>(Frame().ActiveFrame());
  ASSERT_NE(*fbd, nullptr);
}

void NewUserRoadTest::MaximizedLadderProject(int model) {
  ASSERT_EQ(app.InitInstance(dataDir, {}), 0);
  Frame().showMaximized();
  QTest::qWait(50);
  prompts.dialogs.push_back(LadderStation(0, model));
  Run(cmd::kNewProject);
  ASSERT_NE(Frame().GetDocument(), nullptr);
  QTest::qWait(50);
}

void NewUserRoadTest::RunScaledChild(QSize screen) {
  RunCurrentTestOnScreen(screen, 2, Path("screen.json"), dataDir);
}

/// A screen a case runs on, in a process of its own.
struct RoadScreen {
  QSize size;
  int scale;
};

void PrintTo(const RoadScreen& screen, std::ostream* out) {
  *out << screen.size.width() << 'x' << screen.size.height() << " at scale " << screen.scale;
}

std::string RoadScreenName(const ::testing::TestParamInfo<RoadScreen>& info) {
  return "On" + std::to_string(info.param.size.width()) + "x" + std::to_string(info.param.size.height()) + "AtScale" +
         std::to_string(info.param.scale);
}

/// The road's cases that run once on each of their screens, each screen a
/// case of its own so that the screens run side by side.
class RoadScreenTest : public NewUserRoadTest, public ::testing::WithParamInterface<RoadScreen> {
protected:
  /// In the test's own process: runs it again on its screen (with the other
  /// cases of its suite on that screen, in one process), true. In that run: false.
  bool RunOnTheScreen() {
    if (IsScaledChild()) return false;
    const RoadScreen& screen = GetParam();
    RunCurrentTestWithItsScreensNeighbours(screen.size, screen.scale, Path("screen.json"), dataDir);
    return true;
  }
};
/// The screens where tool windows open beside the view and clear of the menus.
class ToolWindowScreenTest : public RoadScreenTest {};
/// The screens where tool windows leave the program in sight.
class ToolSightScreenTest : public RoadScreenTest {};

TEST_F(NewUserRoadTest, FromANewProjectThroughSimulationToAFileThatIsNoProject) {
  ASSERT_EQ(app.InitInstance(dataDir, {}), 0);
  Save(Frame().grab().toImage(), "main-window-first-start.png");
  // A new project with one ladder station.
  ASSERT_NO_FATAL_FAILURE(NewLadderProject());
  ASSERT_EQ(Program().m_nModelNumber, kModel);
  View().setFocus();

  // I01 - - Q01 and I01 - - T01, placed with the tools and their editors.
  ClickTool(32789);  // I
  for (int row : {0, 1}) {
    WhenOpen<gui::CEditContactDlg>([](gui::CEditContactDlg& dialog) { dialog.m_btnOk->click(); });
    Click(Cell(0, row));
  }
  ClickTool(32796);  // line
  for (int row : {0, 1}) {
    for (int column : {2, 4}) Click(Cell(column, row));
  }
  ClickTool(32776);  // Q
  WhenOpen<gui::CEditContactCoilDlg>([](gui::CEditContactCoilDlg& dialog) { dialog.m_btnOk->click(); });
  Click(Cell(6, 0));
  ClickTool(32782);  // T, with a preset of 5.00 s
  WhenOpen<gui::CEditContactCoilDlg>([](gui::CEditContactCoilDlg& dialog) {
    auto* page = qobject_cast<gui::CLadTimerPage*>(dialog.CurrentPage());
    ASSERT_NE(page, nullptr);
    page->m_edtPreset[0]->setFocus();
    page->m_edtPreset[0]->selectAll();
    QTest::keyClicks(page->m_edtPreset[0], "5.00");
    dialog.m_btnOk->click();
  });
  Click(Cell(6, 1));
  QTest::keyClick(&View(), Qt::Key_Escape);
  const int bpl = Program().m_bytesPerLine;
  const auto text = [&](int line, int cell) {
    return std::string(reinterpret_cast<const char*>(Program().m_grid.data() + line * bpl + 4 * cell), 3);
  };
  EXPECT_EQ(text(0, 0), "I01");
  EXPECT_EQ(text(0, 1), "---");
  EXPECT_EQ(text(0, 3).substr(1), "Q0");
  EXPECT_EQ(text(1, 3).substr(1), "T0");
  const std::vector<std::uint8_t> timer(Program().m_timerParams.bytes.begin(), Program().m_timerParams.bytes.begin() + 10);
  EXPECT_TRUE(Frame().isWindowModified());

  // A comment row under the lines, with the comment tool.
  ClickTool(32800);
  WhenOpen<gui::CEditCommentDlg>([](gui::CEditCommentDlg& dialog) {
    dialog.m_edtLine[0]->setText(QStringLiteral("Pump"));
    dialog.accept();
  });
  Click(Cell(1, 2));
  QTest::keyClick(&View(), Qt::Key_Escape);
  ASSERT_EQ(Program().m_rowKind[2], 1);

  // Save, close and open again: the timer's box shows at once.
  prompts.paths.push_back(Path("first.kxp"));
  Run(cmd::kSave);
  EXPECT_FALSE(Frame().isWindowModified());
  Run(cmd::kCloseProject);
  ASSERT_EQ(Frame().GetDocument(), nullptr);
  prompts.paths.push_back(Path("first.kxp"));
  Run(cmd::kOpenProject);
  ASSERT_NE(Frame().GetDocument(), nullptr);
  EXPECT_EQ(std::vector<std::uint8_t>(Program().m_timerParams.bytes.begin(), Program().m_timerParams.bytes.begin() + 10),
            timer);
  QTest::qWait(50);
  const int x0 = LadderGeometry::ForProgram(Program(), View().ViewState().m_rcView).originX();
  // The box shows while the pointer is over the timer's coil.
  QTest::mouseMove(View().viewport(), View().ToViewport({x0, 62 * 4 + 30}));
  QTest::mouseMove(View().viewport(), View().ToViewport({x0 + 62 * 6 - 10, 62 + 30}));
  EXPECT_EQ(Grab().pixelColor(View().ToViewport({x0 + 424, 62 + 50})), kBlack) << "the timer's box";
  EXPECT_EQ(Program().m_rowKind[2], 1) << "the comment row";
  EXPECT_STREQ(Program().m_commentText[2][0].data(), "Pump");

  // The station window's close box, then the station in the tree: it is back.
  QMdiSubWindow* window = Frame().MdiArea()->subWindowList().front();
  window->close();
  QTreeWidgetItem* station = Frame().Tree()->FindItemByData(1);
  ASSERT_NE(station, nullptr);
  QTest::mouseClick(Frame().Tree()->viewport(), Qt::LeftButton, {},
                    Frame().Tree()->visualItemRect(station).center());
  ASSERT_TRUE(window->isVisible());
  EXPECT_TRUE(View().isVisible());

  // Simulate: with I01 off no power passes it, with I01 on the line is green.
  ASSERT_TRUE(RunTimersFaster(Ladder(), kSimulationFaster));
  Run(cmd::kSimulator);
  ASSERT_EQ(Program().m_bSimulating, 1) << prompts.messages.join(QLatin1Char('|')).toStdString();
  Scans();
  QImage image = Grab();
  EXPECT_NE(image.pixelColor(Stroke(1, 0)), kGreen) << "the line after I01 while I01 is off";
  EXPECT_EQ(Program().m_elemStates.anQ[0], 0);
  auto& inputs = Ladder().Tools().InputTool();
  ASSERT_TRUE(inputs.isVisible());
  QTest::mouseClick(inputs.Button(gui::CInputStatusToolDlg::Row::I, 0), Qt::LeftButton);
  Scans();
  image = Grab();
  EXPECT_EQ(image.pixelColor(Stroke(1, 0)), kGreen) << "the line after I01 while I01 is on";
  EXPECT_EQ(Program().m_elemStates.anQ[0], 1);
  // The tool windows stand apart, none over another.
  std::vector<QRect> places;
  for (const int id : {cmd::kInputStatusTool, cmd::kAnalogTool, cmd::kHsInputTool, cmd::kAtTool}) {
    const gui::CSimToolWindow* tool = Ladder().Tools().Window(id);
    ASSERT_TRUE(tool != nullptr && tool->isVisible()) << id;
    for (const QRect& other : places) EXPECT_FALSE(other.intersects(tool->frameGeometry())) << id;
    places.push_back(tool->frameGeometry());
  }
  Save(Desktop(), "simulation-tools.png");
  Run(cmd::kQuit);
  EXPECT_EQ(Program().m_bSimulating, 0);

  // A second station, deleted again after the question.
  prompts.dialogs.push_back(LadderStation());
  Run(cmd::kNewStation);
  ASSERT_EQ(Frame().GetDocument()->StationCount(), 2);
  prompts.answers.push_back(true);
  Run(cmd::kDeleteStation);
  ASSERT_EQ(prompts.questions.size(), 1);
  EXPECT_TRUE(prompts.questions.front().contains(QStringLiteral("station1")));
  EXPECT_EQ(Frame().GetDocument()->StationCount(), 1);

  // A damaged file: one message, and the project stays open as it was.
  const ShellDocument* project = Frame().GetDocument();
  std::ofstream(dir.file("damaged.kxp"), std::ios::binary) << std::string("\xFC\xFE\x00\x00garbage", 11);
  prompts.saves.push_back(QMessageBox::No);
  prompts.paths.push_back(Path("damaged.kxp"));
  const qsizetype before = prompts.messages.size();
  Run(cmd::kOpenProject);
  ASSERT_EQ(prompts.messages.size(), before + 1);
  EXPECT_TRUE(prompts.messages.back().contains(QStringLiteral("damaged.kxp")));
  const QString why = prompts.messages.back().section(QStringLiteral("damaged.kxp"), 1);
  EXPECT_FALSE(why.contains(QRegularExpression(QStringLiteral("\\d")))) << "a raw number in: " << why.toStdString();
  EXPECT_EQ(Frame().GetDocument(), project);
  EXPECT_EQ(Frame().ProjectPath(), Path("first.kxp"));
  EXPECT_EQ(Frame().GetDocument()->StationCount(), 1);
  EXPECT_TRUE(Frame().isWindowModified());

  // Saved into a folder that is not there: one message, written as a sentence.
  prompts.paths.push_back(Path("gone") + QStringLiteral("/second.kxp"));
  Run(cmd::kSaveAs);
  ASSERT_EQ(prompts.messages.size(), before + 2);
  EXPECT_TRUE(prompts.messages.back().at(0).isUpper()) << prompts.messages.back().toStdString();
  EXPECT_EQ(Frame().ProjectPath(), Path("first.kxp"));
}

TEST_F(NewUserRoadTest, EveryCommandFollowsTheWindowsAndEachStationPrintsToAFileOfItsOwn) {
  ASSERT_EQ(app.InitInstance(dataDir, {}), 0);
  ASSERT_NO_FATAL_FAILURE(NewLadderProject());
  EXPECT_TRUE(Frame().StatusPane(0).contains(QStringLiteral("Model:"))) << Frame().StatusPane(0).toStdString();
  View().setFocus();
  const auto cell = [&](int line, int at) {
    return std::string(reinterpret_cast<const char*>(Program().m_grid.data() + line * Program().m_bytesPerLine + 4 * at), 3);
  };
  const auto enabled = [&](int id) { return Frame().Action(id)->isEnabled(); };

  // The first element of a new station is one undo step; Ctrl+Z takes it back, Ctrl+Y again.
  EXPECT_FALSE(enabled(cmd::kUndo));
  ClickTool(32789);  // I
  WhenOpen<gui::CEditContactDlg>([](gui::CEditContactDlg& dialog) { dialog.m_btnOk->click(); });
  Click(Cell(0, 0));
  QTest::keyClick(&View(), Qt::Key_Escape);
  ASSERT_EQ(cell(0, 0), "I01");
  EXPECT_TRUE(enabled(cmd::kUndo));
  QTest::keyClick(&View(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_NE(cell(0, 0), "I01");
  EXPECT_FALSE(enabled(cmd::kUndo));
  QTest::keyClick(&View(), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(cell(0, 0), "I01");
  // A second element: Undo takes back that one alone.
  ClickTool(32796);  // line
  Click(Cell(2, 0));
  QTest::keyClick(&View(), Qt::Key_Escape);
  ASSERT_EQ(cell(0, 1), "---");
  QTest::keyClick(&View(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_NE(cell(0, 1), "---");
  EXPECT_EQ(cell(0, 0), "I01");
  ClickTool(32800);  // a comment row, for Clear Comments
  WhenOpen<gui::CEditCommentDlg>([](gui::CEditCommentDlg& dialog) {
    dialog.m_edtLine[0]->setText(QStringLiteral("Pump"));
    dialog.accept();
  });
  Click(Cell(1, 1));
  QTest::keyClick(&View(), Qt::Key_Escape);

  // Panel, then Ladder, with the buttons under the ladder: the editing commands
  // and the main tool bar's Panel button follow at once, with no click into the ladder.
  const auto clickFrameButton = [&](int id) {
    QAction* action = Ladder().findChild<QAction*>(QStringLiteral("cmd%1").arg(id));
    ASSERT_NE(action, nullptr) << id;
    QTest::mouseClick(Ladder().ToolBar(0)->widgetForAction(action), Qt::LeftButton);
  };
  const std::vector<int> editing = {cmd::kFind, cmd::kReplace, cmd::kClearComments, cmd::kUndo};
  QAction* panelButton = Frame().Action(LadderPanelSwitch::kShowPanel);
  ASSERT_TRUE(Frame().ProgramBar()->widgetForAction(panelButton) != nullptr);
  for (const int id : editing) EXPECT_TRUE(enabled(id)) << id;
  clickFrameButton(LadderPanelSwitch::kShowPanel);
  for (const int id : editing) EXPECT_FALSE(enabled(id)) << id;
  EXPECT_TRUE(panelButton->isChecked());
  clickFrameButton(LadderPanelSwitch::kShowLadder);
  for (const int id : editing) EXPECT_TRUE(enabled(id)) << id;
  EXPECT_FALSE(panelButton->isChecked());

  // The Simulation menu's tool items agree with the tool windows, on the panel and back.
  const auto toolsAgree = [&](const char* where) {
    for (const int id : {cmd::kInputStatusTool, cmd::kAnalogTool, cmd::kHsInputTool, cmd::kAtTool,
                         cmd::kExtAnalogTool}) {
      const bool shown = Ladder().Tools().Window(id)->isVisible();
      EXPECT_EQ(Frame().Action(id)->isChecked(), shown) << where << ' ' << id;
      if (shown) {
        EXPECT_TRUE(enabled(id)) << where << ' ' << id;
      }
    }
  };
  Run(cmd::kSimulator);
  ASSERT_EQ(Program().m_bSimulating, 1);
  ASSERT_TRUE(Ladder().Tools().InputTool().isVisible());
  toolsAgree("simulating");
  clickFrameButton(LadderPanelSwitch::kShowPanel);
  toolsAgree("panel");
  clickFrameButton(LadderPanelSwitch::kShowLadder);
  toolsAgree("ladder");
  EXPECT_TRUE(Ladder().Tools().InputTool().isVisible());
  Run(cmd::kQuit);
  ASSERT_EQ(Program().m_bSimulating, 0);
  // Check Error needs a linked relay; 5-Contact converts this ladder.
  EXPECT_FALSE(enabled(cmd::kCheckError));
  EXPECT_TRUE(enabled(cmd::kFiveContact));

  // An FBD station: a block placed, selected with a click and deleted with Del.
  prompts.dialogs.push_back(LadderStation(1));
  Run(cmd::kNewStation);
  auto* fbd = dynamic_cast<gui::CFBDFrame*>(Frame().ActiveFrame());
  ASSERT_NE(fbd, nullptr);
  auto& program = *static_cast<CFBDProgram*>(Frame().GetActiveProgram());
  gui::CFBDView& diagram = *fbd->View();
  fbd->findChild<QAction*>(QStringLiteral("cmd%1").arg(fbdcmd::kLogicPalette))->trigger();  // AND is the tool
  const int before = program.m_Blocks.GetCount();
  QTest::mouseMove(diagram.viewport(), diagram.ToViewport({300, 200}));
  QTest::mouseClick(diagram.viewport(), Qt::LeftButton, {}, diagram.ToViewport({300, 200}));
  ASSERT_EQ(program.m_Blocks.GetCount(), before + 1) << prompts.messages.join(QLatin1Char('|')).toStdString();
  QTest::keyClick(&diagram, Qt::Key_Escape);  // the arrow again
  const Point block = program.m_Blocks.m_aItems.back()->m_ptPos;
  EXPECT_FALSE(enabled(cmd::kDelete));
  QTest::mouseMove(diagram.viewport(), diagram.ToViewport({block.x + 30, block.y + 30}));
  QTest::mouseClick(diagram.viewport(), Qt::LeftButton, {}, diagram.ToViewport({block.x + 30, block.y + 30}));
  ASSERT_TRUE(enabled(cmd::kDelete));
  QTest::keyClick(&diagram, Qt::Key_Delete);
  EXPECT_EQ(program.m_Blocks.GetCount(), before);
  EXPECT_FALSE(enabled(cmd::kDelete));
  // The ladder's Check Error and contact layouts mean nothing here.
  for (const int id : {cmd::kCheckError, cmd::kThreeContact, cmd::kFiveContact}) {
    EXPECT_FALSE(enabled(id)) << id;
    EXPECT_FALSE(Frame().Action(id)->isChecked()) << id;
  }

  // Print to PDF files: the user names the first file; the second station
  // starts from a name of its own in that folder, so two files are written.
  QStringList offered;
  Frame().SetPrintDialogStep([&](QPrinter& printer, int, QWidget*) {
    offered << printer.outputFileName();
    printer.setOutputFormat(QPrinter::PdfFormat);
    if (offered.size() == 1) printer.setOutputFileName(Path("first.pdf"));
    return true;
  });
  Run(cmd::kPrintAll);
  ASSERT_EQ(offered.size(), 2) << prompts.messages.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(offered[0], QDir::current().filePath(QStringLiteral("Station.pdf"))) << "the first station's own name";
  EXPECT_EQ(offered[1], Path("station1.pdf"));
  for (const QString& file : {Path("first.pdf"), Path("station1.pdf")}) {
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << file.toStdString();
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
  }
  // A second Print starts each station from its own name.
  offered.clear();
  Run(cmd::kPrintAll);
  ASSERT_EQ(offered.size(), 2);
  EXPECT_EQ(offered[0], Path("Station.pdf"));
  EXPECT_EQ(offered[1], Path("station1.pdf"));

  // Close: the closed project's model leaves the status bar.
  prompts.saves.push_back(QMessageBox::No);
  Run(cmd::kCloseProject);
  ASSERT_EQ(Frame().GetDocument(), nullptr);
  EXPECT_FALSE(Frame().StatusPane(0).contains(QStringLiteral("Model"))) << Frame().StatusPane(0).toStdString();
}

/// The links of a help page, in the order they stand.
QStringList HelpPageLinks(const QTextDocument& page) {
  QStringList links;
  for (QTextBlock block = page.begin(); block.isValid(); block = block.next()) {
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
      const QTextCharFormat format = fragment.fragment().charFormat();
      if (format.isAnchor() && !format.anchorHref().isEmpty() && !links.contains(format.anchorHref()))
        links << format.anchorHref();
    }
  }
  return links;
}

TEST_F(NewUserRoadTest, F1ShowsTheHelpInTheApplicationsOwnWindowWithEveryPageReachableFromItsContents) {
  ASSERT_EQ(app.InitInstance(dataDir, {}), 0);
  Frame().show();
  Frame().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
  QTest::keyClick(&Frame(), Qt::Key_F1);
  gui::CHelpWindow* help = Frame().HelpWindow();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join(QLatin1Char('|')).toStdString();
  QTextBrowser& browser = *help->Browser();
  EXPECT_EQ(browser.source().fileName(), QStringLiteral("lad.html"));
  EXPECT_FALSE(browser.documentTitle().isEmpty());

  help->findChild<QAction*>(QStringLiteral("helpContents"))->trigger();
  ASSERT_EQ(browser.source().fileName(), QStringLiteral("index.html"));
  const QUrl contents = browser.source();
  const QStringList links = HelpPageLinks(*browser.document());
  // Every page shipped is listed, and each opens with a title and text of its own.
  const QStringList pages = QDir(dataDir + QStringLiteral("/help")).entryList({QStringLiteral("*.html")});
  ASSERT_GE(pages.size(), 10);
  for (const QString& page : pages) {
    if (page != QStringLiteral("index.html")) {
      EXPECT_TRUE(links.contains(page)) << page.toStdString();
    }
  }
  QStringList titles;
  for (const QString& link : links) {
    browser.setSource(contents.resolved(QUrl(link)));
    EXPECT_TRUE(QFileInfo(browser.source().toLocalFile()).isFile()) << link.toStdString();
    EXPECT_FALSE(titles.contains(browser.documentTitle())) << link.toStdString();
    titles << browser.documentTitle();
    EXPECT_GT(browser.toPlainText().size(), 600) << link.toStdString();
    // Each page leads back to the contents.
    EXPECT_TRUE(HelpPageLinks(*browser.document()).contains(QStringLiteral("index.html"))) << link.toStdString();
  }
  // A second F1 in an FBD station shows the FBD page in the same window.
  prompts.dialogs.push_back(LadderStation(1));
  Run(cmd::kNewProject);
  ASSERT_NE(Frame().GetDocument(), nullptr);
  Run(cmd::kHelp);
  EXPECT_EQ(Frame().HelpWindow(), help);
  EXPECT_EQ(browser.source().fileName(), QStringLiteral("fbd.html"));
}

/// The main window's menu bar and tool bars, in screen coordinates.
QRect MainMenusArea(gui::CMainFrame& frame) {
  const QRect window = frame.frameGeometry();
  const int below = frame.centralWidget()->mapToGlobal(QPoint(0, 0)).y();
  return QRect(window.topLeft(), QPoint(window.right(), below - 1));
}

/// Area of a place that the other places cover.
long long CoveredArea(const QRect& place, const std::vector<QRect>& others) {
  long long covered = 0;
  for (const QRect& other : others) {
    const QRect common = place & other;
    if (other != place) covered += static_cast<long long>(common.width()) * common.height();
  }
  return covered;
}

void NewUserRoadTest::ExpectToolsPlacedWell(gui::CSimToolSet& tools, const QRect& keepClear) {
  const QRect screen = Frame().screen()->availableGeometry();
  const QRect menus = MainMenusArea(Frame());
  const auto* station = dynamic_cast<const QWidget*>(Frame().ActiveFrame());
  ASSERT_NE(station, nullptr);
  const QRect view(station->mapToGlobal(QPoint(0, 0)), station->size());
  const std::vector<int> ids(SimToolMemory::kToolIds.begin(), SimToolMemory::kToolIds.end());
  const auto placedWell = [&](const char* when) {
    std::vector<QRect> places;
    for (const int id : ids) {
      const gui::CSimToolWindow* tool = tools.Window(id);
      if (!tool->isVisible()) continue;
      const QRect place = tool->frameGeometry();
      EXPECT_FALSE(place.intersects(menus)) << when << ' ' << id;
      EXPECT_TRUE(screen.contains(place.topLeft())) << when << ' ' << id;
      places.push_back(place);
    }
    // None over another where the screen has room for all; the smallest
    // (800 x 800, and 960 x 540 at scale 2) have none: there none hides whole
    // under the others.
    for (const QRect& place : places) {
      const long long covered = CoveredArea(place, places);
      std::string all = " on " + std::to_string(screen.width()) + 'x' + std::to_string(screen.height()) + ':';
      for (const QRect& p : places) {
        all += ' ' + std::to_string(p.x()) + ',' + std::to_string(p.y()) + ' ' + std::to_string(p.width()) + 'x' +
               std::to_string(p.height());
      }
      if (screen.width() < 1000) {
        EXPECT_LT(covered, static_cast<long long>(place.width()) * place.height()) << when << all;
      } else {
        EXPECT_EQ(covered, 0) << when << all;
      }
    }
  };
  for (const int id : ids) {
    if (!tools.Window(id)->isVisible()) Run(id);
  }
  for (const int id : ids) ASSERT_TRUE(tools.Window(id)->isVisible()) << id;
  Save(Desktop(tools), QStringLiteral("tools-%1-%2x%3.png")
                      .arg(dynamic_cast<const gui::CFBDFrame*>(station) != nullptr ? "fbd" : "ladder")
                      .arg(screen.width())
                      .arg(screen.height())
                      .toLatin1()
                      .constData());
  placedWell("first");
  // Where the screen has room, the tools leave the project tree free (its
  // stations are switched while simulating), the tool bars and what they
  // serve in sight: beside a ladder from 1400 pixels on; an FBD diagram's
  // view keeps less room beside the blocks, there from 1600 on.
  const QRect tree(Frame().Tree()->mapToGlobal(QPoint(0, 0)), Frame().Tree()->size());
  const int roomFrom = dynamic_cast<const gui::CFBDFrame*>(station) != nullptr ? 1600 : 1400;
  for (const int id : ids) {
    if (screen.width() < roomFrom) break;
    const QRect place = tools.Window(id)->frameGeometry();
    EXPECT_FALSE(place.intersects(keepClear)) << id << " on " << screen.width() << 'x' << screen.height();
    EXPECT_FALSE(place.intersects(tree)) << id << " on " << screen.width() << 'x' << screen.height();
    for (const QToolBar* bar : Frame().findChildren<QToolBar*>()) {
      if (!bar->isVisible()) continue;
      EXPECT_FALSE(place.intersects(QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size())))
          << id << " over the bar " << bar->objectName().toStdString() << ' ' << bar->mapToGlobal(QPoint(0, 0)).x()
          << ',' << bar->mapToGlobal(QPoint(0, 0)).y() << ' ' << bar->width() << 'x' << bar->height() << " tool "
          << place.x() << ',' << place.y() << ' ' << place.width() << 'x' << place.height();
    }
  }

  // Closed, then remembered off the screen and over the menus: not taken again.
  for (const int id : ids) Run(id);
  QSettings settings;
  for (const int id : ids) {
    const QString key = QStringLiteral("SimTools/") + tools.Window(id)->objectName();
    ASSERT_TRUE(settings.contains(key)) << id;
    settings.setValue(key, id % 2 == 0 ? QRect(screen.right() + 400, 40, 200, 100) : QRect(menus.topLeft(), QSize(200, 100)));
  }
  for (const int id : ids) Run(id);
  placedWell("remembered");
  // Remembered all at one place in the view: only the first takes it.
  for (const int id : ids) Run(id);
  for (const int id : ids) {
    const QString key = QStringLiteral("SimTools/") + tools.Window(id)->objectName();
    settings.setValue(key, QRect(view.topLeft() + QPoint(40, 40), QSize(100, 60)));
  }
  for (const int id : ids) Run(id);
  placedWell("remembered at one place");
  for (const int id : ids) EXPECT_TRUE(tools.Window(id)->isVisible()) << id;
}

// Small screens with a maximized main window: the tools go over the view,
// yet there is room for all of them side by side.
INSTANTIATE_TEST_SUITE_P(Screens, ToolWindowScreenTest,
                         ::testing::Values(RoadScreen{{1920, 1080}, 2}, RoadScreen{{1920, 1080}, 1},
                                           RoadScreen{{1400, 900}, 1}, RoadScreen{{1024, 768}, 1},
                                           RoadScreen{{1280, 720}, 1}),
                         RoadScreenName);

TEST_P(ToolWindowScreenTest, ToolWindowsOpenBesideTheViewAndClearOfTheMenus) {
  if (RunOnTheScreen()) return;
  ASSERT_NO_FATAL_FAILURE(MaximizedLadderProject(kEveryToolModel));
  Run(cmd::kSimulator);
  ASSERT_EQ(Program().m_bSimulating, 1);
  // On a large screen the ladder's first row and its function box stay in sight.
  const LadderGeometry geometry = LadderGeometry::ForProgram(Program(), View().ViewState().m_rcView);
  const QRect firstRow(View().viewport()->mapToGlobal(View().ToViewport({geometry.leftRailX(), 20})),
                       View().viewport()->mapToGlobal(View().ToViewport({geometry.originX() + 540, 82})));
  ASSERT_NO_FATAL_FAILURE(ExpectToolsPlacedWell(Ladder().Tools(), firstRow));
  Run(cmd::kSimulator);
  ASSERT_EQ(Program().m_bSimulating, 0);

  // The same in an FBD station of the model.
  gui::CFBDFrame* fbd = nullptr;
  ASSERT_NO_FATAL_FAILURE(NewFbdStation(&fbd));
  QTest::qWait(50);
  Run(cmd::kSimulator);
  ASSERT_NO_FATAL_FAILURE(ExpectToolsPlacedWell(fbd->Tools(), {}));
  Run(cmd::kQuit);
}

/// Where a tool window stands against what it must leave in sight: the
/// main window's menus (never), the other tools, the project tree, the tool
/// bars and the program's start (contacts or blocks) as far as the screen
/// has room.
struct ToolsInSight {
  bool apart = true;    ///< no tool over another
  bool offBars = true;  ///< none over a tool bar
  bool offTree = true;  ///< none over the project tree
  int overStart = 0;    ///< how many may cover the program's start (-1: any)
};

std::string Places(const std::vector<std::pair<int, QRect>>& tools) {
  std::string all;
  for (const auto& [id, p] : tools) {
    all += ' ' + std::to_string(id) + '@' + std::to_string(p.x()) + ',' + std::to_string(p.y()) + ' ' +
           std::to_string(p.width()) + 'x' + std::to_string(p.height());
  }
  return all;
}

/// Opens the tools in the order given by their commands (closing first the
/// ones shown), and checks where all the tools shown stand.
void ExpectToolsInSight(gui::CMainFrame& frame, gui::CSimToolSet& tools, const std::vector<int>& ids,
                        const QRect& start, const ToolsInSight& expected, const std::string& when) {
  for (const int id : ids) {
    if (tools.Window(id)->isVisible()) frame.Action(id)->trigger();  // one the simulator opened: closed first
    ASSERT_FALSE(tools.Window(id)->isVisible()) << when << ' ' << id;
    frame.Action(id)->trigger();
    ASSERT_TRUE(tools.Window(id)->isVisible()) << when << ' ' << id;
  }
  const QRect screen = frame.screen()->availableGeometry();
  const QRect menus = MainMenusArea(frame);
  const QRect tree(frame.Tree()->mapToGlobal(QPoint(0, 0)), frame.Tree()->size());
  std::vector<QRect> bars;
  for (const QToolBar* bar : frame.findChildren<QToolBar*>()) {
    if (bar->isVisible()) bars.emplace_back(bar->mapToGlobal(QPoint(0, 0)), bar->size());
  }
  std::vector<std::pair<int, QRect>> placed;
  for (const int id : SimToolMemory::kToolIds) {
    if (tools.Window(id)->isVisible()) placed.emplace_back(id, tools.Window(id)->frameGeometry());
  }
  const std::string where = when + " on " + std::to_string(screen.width()) + 'x' + std::to_string(screen.height()) +
                            ':' + Places(placed);
  for (const auto& [id, place] : placed) {
    EXPECT_TRUE(screen.contains(place)) << id << ' ' << where;
    EXPECT_FALSE(place.intersects(menus)) << id << ' ' << where;
    for (const auto& [otherId, other] : placed) {
      if (otherId == id) continue;
      if (expected.apart) {
        EXPECT_FALSE(place.intersects(other)) << id << " over " << otherId << ' ' << where;
      }
      // Where they cannot stand apart, none stands wholly on another.
      EXPECT_FALSE(other.contains(place)) << id << " inside " << otherId << ' ' << where;
    }
    if (expected.offBars) {
      for (const QRect& bar : bars) EXPECT_FALSE(place.intersects(bar)) << id << " over a bar " << where;
    }
    if (expected.offTree) {
      EXPECT_FALSE(place.intersects(tree)) << id << " over the tree " << where;
    }
  }
  if (expected.overStart >= 0) {
    const auto over =
        std::count_if(placed.begin(), placed.end(), [&](const auto& tool) { return tool.second.intersects(start); });
    EXPECT_LE(over, expected.overStart) << "tools over the program's start " << where;
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ToolSightScreenTest,
                         ::testing::Values(RoadScreen{{1400, 900}, 1}, RoadScreen{{1024, 768}, 1},
                                           RoadScreen{{1400, 900}, 2}),
                         RoadScreenName);

TEST_P(ToolSightScreenTest, ToolWindowsLeaveTheTreeTheBarsAndTheProgramsStartInSightWhereTheScreenHasRoom) {
  if (RunOnTheScreen()) return;
  ASSERT_NO_FATAL_FAILURE(MaximizedLadderProject(kEveryToolModel));
  const int width = Frame().screen()->availableGeometry().width();
  // Four rungs: I01..I04 on, a line, then Q01, T01 with its box, Q02, Q03.
  View().setFocus();
  ClickTool(32789);  // I
  for (int row = 0; row < 4; ++row) {
    WhenOpen<gui::CEditContactDlg>([](gui::CEditContactDlg& dialog) { dialog.m_btnOk->click(); });
    Click(Cell(0, row));
  }
  ClickTool(32796);  // line
  for (int row = 0; row < 4; ++row) {
    for (int column : {2, 4}) Click(Cell(column, row));
  }
  for (const auto& [tool, row] : {std::pair{32776, 0}, {32782, 1}, {32776, 2}, {32776, 3}}) {
    ClickTool(tool);
    WhenOpen<gui::CEditContactCoilDlg>([](gui::CEditContactCoilDlg& dialog) { dialog.m_btnOk->click(); });
    Click(Cell(6, row));
  }
  QTest::keyClick(&View(), Qt::Key_Escape);
  QTest::qWait(50);
  Run(cmd::kSimulator);
  ASSERT_EQ(Program().m_bSimulating, 1);
  // The contacts I01..I04, from the left rail.
  const LadderGeometry geometry = LadderGeometry::ForProgram(Program(), View().ViewState().m_rcView);
  const QRect contacts(View().viewport()->mapToGlobal(View().ToViewport({geometry.leftRailX(), 0})),
                       View().viewport()->mapToGlobal(View().ToViewport({geometry.originX() + 124, 62 * 4})) -
                           QPoint(1, 1));
  // AT and Expansion Analog first (the simulator opens them with the others the program
  // remembers), then every other.
  const std::vector<int> first{cmd::kAtTool, cmd::kExtAnalogTool};
  std::vector<int> all = first;
  for (const int id : SimToolMemory::kToolIds) {
    if (std::find(all.begin(), all.end(), id) == all.end()) all.push_back(id);
  }
  // Room for all at 1400 x 900, where the ladder's operand list, which the
  // simulation is watched on, keeps the tree's room. At 1024 x 768 the five
  // the simulator opens for the model (AT and Expansion Analog among them)
  // stand apart below the bars, over the tree, and one of the large three at
  // most over the program's start (three abreast are wider than the room
  // beside it); all six still stand apart, the I/O link's tool among them. At
  // 700 x 450 (scale 2) they share the room below the menus and off the bars,
  // made smaller, none on another.
  const ToolsInSight room{true, true, true, 0};
  const ToolsInSight small{true, true, false, 1};
  const ToolsInSight crowded{true, true, false, 1};
  const ToolsInSight tiny{true, true, false, -1};
  const ToolsInSight& two = width >= 1400 ? room : width >= 1000 ? small : tiny;
  const ToolsInSight& six = width >= 1400 ? room : width >= 1000 ? crowded : tiny;
  const ToolsInSight listKept{true, true, false, 0};
  const ToolsInSight& ladderTwo = width >= 1400 ? listKept : two;
  const ToolsInSight& ladderSix = width >= 1400 ? listKept : six;
  ASSERT_NO_FATAL_FAILURE(ExpectToolsInSight(Frame(), Ladder().Tools(), first, contacts, ladderTwo, "ladder, two"));
  ASSERT_NO_FATAL_FAILURE(ExpectToolsInSight(Frame(), Ladder().Tools(), all, contacts, ladderSix, "ladder, all"));
  // Where all have room, T01's box on the second rung stays in sight too.
  const QRect timerBox(View().viewport()->mapToGlobal(View().ToViewport({geometry.rightRailX(), 62})),
                       View().viewport()->mapToGlobal(View().ToViewport({geometry.functionBoxRight(), 124})));
  for (const int id : all) {
    EXPECT_FALSE(width >= 1400 && Ladder().Tools().Window(id)->frameGeometry().intersects(timerBox)) << id;
  }
  Save(Desktop(Ladder().Tools()), QStringLiteral("tools-in-sight-ladder-%1.png").arg(width).toLatin1().constData());
  Run(cmd::kSimulator);

  // An FBD station: I01..I04 down the left, feeding B001 and B002 beside them.
  gui::CFBDFrame* fbd = nullptr;
  ASSERT_NO_FATAL_FAILURE(NewFbdStation(&fbd));
  auto& program = *static_cast<CFBDProgram*>(Frame().GetActiveProgram());
  for (int i = 1; i <= 4; ++i) AddFbdBlock(program, 2, FbdPrintPlan::OperandBlockName(2, i), {60, 80 * i - 40});
  AddFbdBlock(program, 24, "B001", {200, 60});
  AddFbdBlock(program, 24, "B002", {200, 220});
  for (int i = 1; i <= 4; ++i) {
    program.ConnectPins(FbdPin(program, FbdPrintPlan::OperandBlockName(2, i), "0", 1),
                        FbdPin(program, i <= 2 ? "B001" : "B002", i % 2 == 1 ? "1" : "2", 0), 1);
  }
  program.RebuildNumberPools();
  fbd->View()->viewport()->update();
  QTest::qWait(50);
  QRect blocks;
  for (const auto& block : program.m_Blocks.m_aItems) {
    const Rect r = block->DrawnRect();
    blocks |= QRect(fbd->View()->ToViewport({r.left, r.top}), fbd->View()->ToViewport({r.right, r.bottom}));
  }
  blocks.moveTopLeft(fbd->View()->viewport()->mapToGlobal(blocks.topLeft()));
  Run(cmd::kSimulator);
  ASSERT_EQ(program.m_bSimulating, 1);
  ASSERT_NO_FATAL_FAILURE(ExpectToolsInSight(Frame(), fbd->Tools(), first, blocks, two, "fbd, two"));
  ASSERT_NO_FATAL_FAILURE(ExpectToolsInSight(Frame(), fbd->Tools(), all, blocks, six, "fbd, all"));
  Save(Desktop(fbd->Tools()), QStringLiteral("tools-in-sight-fbd-%1.png").arg(width).toLatin1().constData());
  Run(cmd::kQuit);
}

TEST_P(ToolSightScreenTest, OnTheFbdPanelTheToolsLeaveTheRelayInSight) {
  if (RunOnTheScreen()) return;
  ASSERT_NO_FATAL_FAILURE(MaximizedLadderProject(kEveryToolModel));
  const int width = Frame().screen()->availableGeometry().width();
  gui::CFBDFrame* fbd = nullptr;
  ASSERT_NO_FATAL_FAILURE(NewFbdStation(&fbd));
  const auto& program = *static_cast<const CFBDProgram*>(Frame().GetActiveProgram());
  Frame().UpdateCommandUi();
  Run(fbdframecmd::kEnterPanel);
  Run(cmd::kSimulator);
  ASSERT_EQ(program.m_bSimulating, 1);
  ASSERT_NE(program.m_nPanelMode, 0);
  QTest::qWait(50);
  // The relay: its terminals, lamps, keys, LCD and the analog boxes A1..A4.
  const PanelGeometry& g = fbd->DevicePanel().Panel().m_geometry;
  const QRect relay(fbd->View()->viewport()->mapToGlobal(fbd->View()->PanelToViewport(g.origin)),
                    QSize(g.picture.width, g.picture.height));
  ASSERT_FALSE(relay.isEmpty());
  // AT and Expansion Analog opened by their commands, beside the tools the
  // simulator opens for the model. With room (1400 x 900) they stand apart
  // and off the relay, the tree given up first; at 1024 x 768 the view
  // beside the relay is narrower than a tool: one at most covers a part of
  // it; at scale 2 they stand apart and off the bars, made smaller.
  const std::vector<int> opened{cmd::kAtTool, cmd::kExtAnalogTool};
  const ToolsInSight room{true, true, false, 0};
  const ToolsInSight small{true, true, false, 1};
  const ToolsInSight tiny{true, true, false, -1};
  const ToolsInSight& expected = width >= 1400 ? room : width >= 1000 ? small : tiny;
  ASSERT_NO_FATAL_FAILURE(ExpectToolsInSight(Frame(), fbd->Tools(), opened, relay, expected, "panel"));
  Save(Desktop(fbd->Tools()), QStringLiteral("tools-fbd-panel-%1.png").arg(width).toLatin1().constData());
  Run(cmd::kQuit);
}

/// What the tools serve while simulating, each by its name, in screen coordinates.
using ServedAreas = std::vector<std::pair<std::string, QRect>>;

/// Opens every tool (the simulator's first, then each by its command), lets
/// the windows paint and checks them against what they serve: never over the
/// menus, the tool bars or each other; with room (1400 x 900) none over what
/// they serve (mayCover 0; less than 0: the screen has too little room to ask).
void ExpectServedInSight(gui::CMainFrame& frame, gui::CSimToolSet& tools, const ServedAreas& served, int mayCover,
                         const std::string& when) {
  std::vector<int> ids;
  for (const int id : SimToolMemory::kToolIds) ids.push_back(id);
  const ToolsInSight apart{true, true, false, -1};
  ASSERT_NO_FATAL_FAILURE(ExpectToolsInSight(frame, tools, ids, {}, apart, when));
  QCoreApplication::processEvents();
  (void)frame.grab();
  int covered = 0;
  std::string over;
  for (const int id : ids) {
    const QRect place = tools.Window(id)->frameGeometry();
    // A tool squeezed into what room is left still shows a part one can use.
    EXPECT_GE(place.width(), 120) << when << ' ' << id;
    EXPECT_GE(place.height(), 80) << when << ' ' << id;
    for (const auto& [name, area] : served) {
      if (!place.intersects(area)) continue;
      ++covered;
      over += ' ' + std::to_string(id) + " over " + name;
    }
  }
  if (mayCover >= 0) {
    EXPECT_LE(covered, mayCover) << when << ':' << over;
  }
}

TEST_P(ToolSightScreenTest, WhileSimulatingTheToolsLeaveTheLaddersTimerAndCounterBoxesAndTheOperandListInSight) {
  if (RunOnTheScreen()) return;
  ASSERT_NO_FATAL_FAILURE(MaximizedLadderProject(kEveryToolModel));
  const int width = Frame().screen()->availableGeometry().width();
  // Eight rungs from I01, each to a coil: a timer on the sixth, a counter on the eighth.
  View().setFocus();
  constexpr int kRows = 8;
  ClickTool(32789);  // I
  for (int row = 0; row < kRows; ++row) {
    WhenOpen<gui::CEditContactDlg>([](gui::CEditContactDlg& dialog) { dialog.m_btnOk->click(); });
    Click(Cell(0, row));
  }
  ClickTool(32796);  // line
  for (int row = 0; row < kRows; ++row) {
    for (int column : {2, 4}) Click(Cell(column, row));
  }
  constexpr int kTimerRow = 5;
  constexpr int kCounterRow = 7;
  for (int row = 0; row < kRows; ++row) {
    ClickTool(row == kTimerRow ? 32782 : row == kCounterRow ? 32784 : 32776);  // T, C, Q
    WhenOpen<gui::CEditContactCoilDlg>([](gui::CEditContactCoilDlg& dialog) { dialog.m_btnOk->click(); });
    Click(Cell(6, row));
  }
  QTest::keyClick(&View(), Qt::Key_Escape);
  Run(cmd::kSimulator);
  ASSERT_EQ(Program().m_bSimulating, 1);
  QTest::qWait(50);
  const LadderGeometry geometry = Geometry();
  const auto onScreen = [this](QPoint topLeft, QPoint bottomRight) {
    return QRect(View().viewport()->mapToGlobal(View().ToViewport(topLeft)),
                 View().viewport()->mapToGlobal(View().ToViewport(bottomRight)));
  };
  // The boxes as they are painted: from the right rail to the names beside them.
  const auto box = [&](int row) {
    return onScreen({geometry.rightRailX(), 62 * row + 20}, {geometry.functionBoxRight(), 62 * row + 82});
  };
  ServedAreas served{{"T01's box", box(kTimerRow)}, {"C01's box", box(kCounterRow)}};
  // The operand list stays at the view's top left, whatever the scroll.
  if (geometry.sideTableShown()) {
    served.emplace_back("the operand list",
                        QRect(View().viewport()->mapToGlobal(QPoint(0, 0)), QSize(180, LadderGeometry::kSideTableBottom)));
  }
  // Room at 1400 x 900; at 1024 x 768 and at scale 2 the screen is too small
  // to keep all four clear of six tools: they stand apart, off the bars.
  const int mayCover = width >= 1400 ? 0 : -1;
  ASSERT_NO_FATAL_FAILURE(ExpectServedInSight(Frame(), Ladder().Tools(), served, mayCover, "ladder"));
  Save(Desktop(Ladder().Tools()), QStringLiteral("tools-served-ladder-%1.png").arg(width).toLatin1().constData());
  Run(cmd::kQuit);
}

TEST_P(ToolSightScreenTest, WhileSimulatingTheToolsLeaveTheFbdOutputsAndTheTimersValuesInSight) {
  if (RunOnTheScreen()) return;
  ASSERT_NO_FATAL_FAILURE(MaximizedLadderProject(kEveryToolModel));
  const int width = Frame().screen()->availableGeometry().width();
  gui::CFBDFrame* fbd = nullptr;
  ASSERT_NO_FATAL_FAILURE(NewFbdStation(&fbd));
  auto& program = *static_cast<CFBDProgram*>(Frame().GetActiveProgram());
  // I01..I05 down the left, B001 and B002 beside them, the timer B003 in the
  // middle and the outputs Q01..Q05 down the right edge of the diagram.
  for (int i = 1; i <= 5; ++i) {
    AddFbdBlock(program, 2, FbdPrintPlan::OperandBlockName(2, i), {60, 100 * i - 60});
    AddFbdBlock(program, 5, FbdPrintPlan::OperandBlockName(5, i), {760, 100 * i - 60});
  }
  AddFbdBlock(program, 24, "B001", {220, 60});
  AddFbdBlock(program, 24, "B002", {220, 260});
  AddFbdBlock(program, CTimer::kType, "B003", {480, 200});
  for (int i = 1; i <= 4; ++i) {
    program.ConnectPins(FbdPin(program, FbdPrintPlan::OperandBlockName(2, i), "0", 1),
                        FbdPin(program, i <= 2 ? "B001" : "B002", i % 2 == 1 ? "1" : "2", 0), 1);
  }
  program.ConnectPins(FbdPin(program, "B001", "0", 1), FbdPin(program, "Q01", "1", 0), 1);
  program.ConnectPins(FbdPin(program, "B002", "0", 1), FbdPin(program, "Q02", "1", 0), 1);
  program.RebuildNumberPools();
  fbd->View()->viewport()->update();
  QTest::qWait(50);
  Run(cmd::kSimulator);
  ASSERT_EQ(program.m_bSimulating, 1);
  QTest::qWait(50);
  // Each block as painted while simulating: its picture, name and values.
  ServedAreas served;
  for (const auto& block : program.m_Blocks.m_aItems) {
    const std::string name = block->m_strName;
    if (name[0] != 'Q' && name != "B003") continue;
    const Rect r = block->DrawnRect();
    // At scale 2 the view shows a part of the diagram: what it shows counts.
    const QRect area = QRect(fbd->View()->ToViewport({r.left, r.top}), fbd->View()->ToViewport({r.right, r.bottom}))
                           .intersected(fbd->View()->viewport()->rect());
    if (area.isEmpty()) continue;
    served.emplace_back(name, QRect(fbd->View()->viewport()->mapToGlobal(area.topLeft()), area.size()));
  }
  if (width >= 1000) {
    ASSERT_EQ(served.size(), 6U);
  }
  ASSERT_FALSE(served.empty());
  const int mayCover = width >= 1400 ? 0 : -1;
  ASSERT_NO_FATAL_FAILURE(ExpectServedInSight(Frame(), fbd->Tools(), served, mayCover, "fbd"));
  Save(Desktop(fbd->Tools()), QStringLiteral("tools-served-fbd-%1.png").arg(width).toLatin1().constData());
  Run(cmd::kQuit);
}

/// The panes of every status bar of the main window (its own and the station
/// window's) stand side by side inside their bar, none over another.
void ExpectStatusPanesApart(gui::CMainFrame& frame, const char* when) {
  int bars = 0;
  for (const QStatusBar* bar : frame.findChildren<QStatusBar*>()) {
    if (!bar->isVisible()) continue;
    ++bars;
    const QRect inside = bar->rect();
    std::vector<QRect> panes;
    for (const QLabel* pane : bar->findChildren<QLabel*>()) {
      if (!pane->isVisible() || pane->text().isEmpty()) continue;
      const QRect place = pane->geometry();
      EXPECT_TRUE(inside.contains(place)) << when << ' ' << pane->objectName().toStdString();
      for (const QRect& other : panes) {
        EXPECT_FALSE(other.intersects(place)) << when << ' ' << pane->objectName().toStdString();
      }
      panes.push_back(place);
    }
    EXPECT_GE(panes.size(), 4U) << when;
  }
  EXPECT_EQ(bars, 2) << when << ": the main window's and the station window's";
}

TEST_F(NewUserRoadTest, StatusBarPanesStandApartAtScaleOneAndTwoAndInASmallWindow) {
  if (!IsScaledChild()) {
    // Scale 2 on a 1280 x 1024 screen leaves a 640 pixel wide main window.
    ASSERT_NO_FATAL_FAILURE(RunScaledChild({1280, 1024}));
  }
  ASSERT_NO_FATAL_FAILURE(MaximizedLadderProject());
  // The lock indicators show while their locks are on.
  for (const auto& [pane, text] : {std::pair{1, "CAP"}, std::pair{2, "NUM"}, std::pair{3, "SCRL"}})
    Frame().SetStatusPane(pane, QString::fromLatin1(text));
  QTest::qWait(50);
  ExpectStatusPanesApart(Frame(), "ladder");
  EXPECT_TRUE(Ladder().StatusPaneText(3).contains(QStringLiteral("Model:")));
  prompts.dialogs.push_back(LadderStation(1));
  Run(cmd::kNewStation);
  ASSERT_NE(dynamic_cast<gui::CFBDFrame*>(Frame().ActiveFrame()), nullptr);
  QTest::qWait(50);
  ExpectStatusPanesApart(Frame(), "fbd");
  if (IsScaledChild()) return;
  Frame().showNormal();
  Frame().resize(900, 600);
  QTest::qWait(50);
  ExpectStatusPanesApart(Frame(), "fbd at 900 x 600");
  QTest::mouseClick(Frame().Tree()->viewport(), Qt::LeftButton, {},
                    Frame().Tree()->visualItemRect(Frame().Tree()->FindItemByData(1)).center());
  ASSERT_NE(dynamic_cast<gui::CLadderFrame*>(Frame().ActiveFrame()), nullptr);
  QTest::qWait(50);
  ExpectStatusPanesApart(Frame(), "ladder at 900 x 600");
}

TEST_F(NewUserRoadTest, AtNineHundredBySixHundredTheUserReachesTheLaddersCoilColumn) {
  ASSERT_EQ(app.InitInstance(dataDir, {}), 0);
  Frame().showNormal();
  Frame().resize(900, 600);
  QTest::qWait(50);
  prompts.dialogs.push_back(LadderStation());
  Run(cmd::kNewProject);
  ASSERT_NE(Frame().GetDocument(), nullptr);
  QTest::qWait(50);
  QScrollBar& across = *View().horizontalScrollBar();
  // The side table gives way: the coil column is in the window from the start.
  EXPECT_TRUE(CoilColumnInView());
  EXPECT_FALSE(Geometry().sideTableShown());
  ASSERT_TRUE(across.isVisible());

  // With the keys: Right to the coil column brings it into view, Home back to the first.
  View().setFocus();
  const int coil = Geometry().coilColumn();
  for (int press = 0; press < 12 && View().ViewState().CursorCell(Program().m_rowsInUse)->column < coil; ++press) {
    QTest::keyClick(&View(), Qt::Key_Right);
  }
  ASSERT_EQ(View().ViewState().CursorCell(Program().m_rowsInUse)->column, coil);
  EXPECT_TRUE(CoilColumnInView()) << across.value();
  // A coil placed there with the Q tool and its editor.
  ClickTool(32776);  // Q
  WhenOpen<gui::CEditContactCoilDlg>([](gui::CEditContactCoilDlg& dialog) { dialog.m_btnOk->click(); });
  Click(Cell(coil, 0));
  QTest::keyClick(&View(), Qt::Key_Escape);
  const std::string coilText(reinterpret_cast<const char*>(Program().m_grid.data()) + 4 * (coil / 2), 3);
  EXPECT_EQ(coilText.substr(1), "Q0");

  // Back to the first column, the coils are still in view.
  across.setValue(0);
  EXPECT_TRUE(CoilColumnInView());
}

TEST_F(NewUserRoadTest, AWindowNarrowedToNineHundredBySixHundredShowsTheCoilColumnAsOneOpenedThere) {
  ASSERT_EQ(app.InitInstance(dataDir, {}), 0);
  ASSERT_NO_FATAL_FAILURE(NewLadderProject());
  QTest::qWait(50);
  ASSERT_TRUE(Geometry().sideTableShown());
  const int wideOrigin = Geometry().originX();
  // A little narrower, the coils still in the window: nothing moves.
  Frame().resize(kWindow.width() - 150, kWindow.height());
  QTest::qWait(50);
  EXPECT_EQ(Geometry().originX(), wideOrigin);
  // At 900 x 600 the side table gives way to the coils, as in a window opened at that size.
  Frame().resize(900, 600);
  QTest::qWait(50);
  EXPECT_EQ(View().horizontalScrollBar()->value(), 0);
  EXPECT_TRUE(CoilColumnInView()) << Geometry().originX();
  EXPECT_FALSE(Geometry().sideTableShown());
  // Each contact column is reached by a click on it, the coil column's included.
  ClickTool(32776);  // Q
  WhenOpen<gui::CEditContactCoilDlg>([](gui::CEditContactCoilDlg& dialog) { dialog.m_btnOk->click(); });
  Click(Cell(Geometry().coilColumn(), 0));
  QTest::keyClick(&View(), Qt::Key_Escape);
  const std::string coilText(reinterpret_cast<const char*>(Program().m_grid.data()) + 4 * (Geometry().coilColumn() / 2), 3);
  EXPECT_EQ(coilText.substr(1), "Q0");
  // Wide again, the side table comes back beside the ladder.
  Frame().resize(kWindow);
  QTest::qWait(50);
  EXPECT_TRUE(Geometry().sideTableShown());
  EXPECT_TRUE(CoilColumnInView());
}

TEST_F(NewUserRoadTest, ThePanelAndLadderButtonsStayInPlaceSoASecondClickSwitchesBack) {
  ASSERT_NO_FATAL_FAILURE(MaximizedLadderProject());
  const auto button = [&](int id) -> QWidget* {
    QAction* action = Ladder().findChild<QAction*>(QStringLiteral("cmd%1").arg(id));
    return action != nullptr ? Ladder().ToolBar(0)->widgetForAction(action) : nullptr;
  };
  const auto globalSpot = [&](int id) { return button(id)->mapToGlobal(button(id)->rect().center()); };
  ASSERT_NE(button(LadderPanelSwitch::kShowPanel), nullptr);
  ASSERT_NE(button(LadderPanelSwitch::kShowLadder), nullptr);
  const QPoint panelSpot = globalSpot(LadderPanelSwitch::kShowPanel);
  const QPoint ladderSpot = globalSpot(LadderPanelSwitch::kShowLadder);
  QTest::mouseClick(button(LadderPanelSwitch::kShowPanel), Qt::LeftButton);
  QTest::qWait(50);
  ASSERT_NE(Program().m_nPanelMode, 0);
  EXPECT_EQ(globalSpot(LadderPanelSwitch::kShowLadder), ladderSpot);
  QTest::mouseClick(button(LadderPanelSwitch::kShowLadder), Qt::LeftButton);
  QTest::qWait(50);
  EXPECT_EQ(Program().m_nPanelMode, 0);
  EXPECT_EQ(globalSpot(LadderPanelSwitch::kShowPanel), panelSpot);
  EXPECT_EQ(View().Controller().Tool(), LadderTool::None) << "no element tool armed";
}

TEST_F(NewUserRoadTest, TheTimerCoilEditorKeepsOkAndCancelOnTheScreenAtScaleOneAndTwo) {
  if (!IsScaledChild()) {
    // Scale 2 on a 900 pixel high screen leaves 450 pixels for the editor.
    ASSERT_NO_FATAL_FAILURE(RunScaledChild({1440, 900}));
  }
  ASSERT_NO_FATAL_FAILURE(MaximizedLadderProject());
  const QRect screen = Frame().screen()->availableGeometry();
  bool seen = false;
  WhenOpen<gui::CEditContactCoilDlg>([&](gui::CEditContactCoilDlg& dialog) {
    seen = true;
    EXPECT_TRUE(screen.contains(dialog.frameGeometry())) << dialog.frameGeometry().height();
    for (QPushButton* button : {dialog.m_btnOk, dialog.m_btnCancel}) {
      EXPECT_TRUE(button->isVisible());
      EXPECT_TRUE(screen.contains(QRect(button->mapToGlobal(QPoint(0, 0)), button->size())));
    }
    // The page's lowest field is reached by scrolling the page.
    auto* page = qobject_cast<gui::CLadTimerPage*>(dialog.CurrentPage());
    ASSERT_NE(page, nullptr);
    auto* scroll = dialog.findChild<QScrollArea*>(QStringLiteral("scrPages"));
    ASSERT_NE(scroll, nullptr);
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    const QRect bottom(page->mapTo(scroll->viewport(), QPoint(0, page->height() - 1)), QSize(1, 1));
    EXPECT_TRUE(scroll->viewport()->rect().contains(bottom.topLeft()));
    QTest::mouseClick(dialog.m_btnCancel, Qt::LeftButton);
  });
  ClickTool(32782);  // T
  const int coil = LadderGeometry::ForProgram(Program(), View().ViewState().m_rcView).coilColumn();
  View().horizontalScrollBar()->setValue(View().horizontalScrollBar()->maximum());
  Click(Cell(coil, 0));
  EXPECT_TRUE(seen);
  Run(cmd::kQuit);
}

TEST_F(NewUserRoadTest, InAnFbdStationCompareAndTheRegisterSetsLeaveThePalettesAlone) {
  ASSERT_EQ(app.InitInstance(dataDir, {}), 0);
  Frame().showNormal();
  Frame().resize(kWindow);
  prompts.dialogs.push_back(LadderStation(1));
  Run(cmd::kNewProject);
  auto* fbd = dynamic_cast<gui::CFBDFrame*>(Frame().ActiveFrame());
  ASSERT_NE(fbd, nullptr);
  QTest::qWait(50);
  const auto palettes = [&] {
    std::vector<bool> shown;
    for (const int bar : {FbdFrameHost::kIoPalette, FbdFrameHost::kLogicPalette, FbdFrameHost::kFunctionPalette})
      shown.push_back(fbd->ToolBar(bar)->isVisible());
    return shown;
  };
  const std::vector<bool> none(3, false);
  ASSERT_EQ(palettes(), none);
  // The ladder's commands of the palettes' numbers: off, and nothing happens
  // when they reach the main frame anyway (a disabled action never fires, so
  // the command goes in where the actions hand it on).
  const int runs = prompts.runs;
  for (const int id : {cmd::kDataRegisterSet, cmd::kCompare, cmd::kAnalogOutputSet}) {
    Frame().UpdateCommandUi();
    EXPECT_FALSE(Frame().Action(id)->isEnabled()) << id;
    Frame().OnProgramCommand(id);
    EXPECT_EQ(palettes(), none) << id;
  }
  EXPECT_EQ(prompts.runs, runs);
  // The palette buttons of the FBD window show their palettes, one each, and
  // leave the ladder's commands off.
  for (const int id : {fbdcmd::kIoPalette, fbdcmd::kLogicPalette, fbdcmd::kFunctionPalette}) {
    QAction* button = fbd->findChild<QAction*>(QStringLiteral("cmd%1").arg(id));
    ASSERT_NE(button, nullptr) << id;
    QTest::mouseClick(fbd->ToolBar(FbdFrameHost::kEditBar)->widgetForAction(button), Qt::LeftButton);
    std::vector<bool> expected = none;
    expected[static_cast<std::size_t>(id - fbdcmd::kIoPalette)] = true;
    EXPECT_EQ(palettes(), expected) << id;
    EXPECT_FALSE(Frame().Action(id)->isEnabled()) << id;
  }
  EXPECT_EQ(prompts.runs, runs);
}

}  // namespace
}  // namespace qm::tests
