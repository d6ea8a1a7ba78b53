// What a new user does first, driven with the mouse and keys through QTest on
// the application's own main window, its ladder frame, view, element editors
// and simulation tools. QM_SCREENSHOT_DIR=docs saves the pictures of README.

#include "ScriptedPrompts.h"

#include <core/app/ShellCommandIds.h>
#include <core/ladder/LadderEditController.h>
#include <core/ladder/LadderGeometry.h>
#include <core/model/CLADProgram.h>
#include <core/platform/AppGlobals.h>
#include <gui/app/CCJTreeCtrl.h>
#include <gui/app/CMainFrame.h>
#include <gui/app/CNewStationDlg.h>
#include <gui/app/CQM3App.h>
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

#include <support/TempDir.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace qm::tests {
namespace {

/// A catalogue model with digital, analog, high-speed and temperature inputs.
constexpr int kModel = 7;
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
  QImage Grab() { return View().viewport()->grab().toImage(); }
  /// Waits for scans of the simulator (one every 400 ms).
  static void Scans() { QTest::qWait(1000); }

  /// The main window with its tool windows where they stand on the screen.
  QImage Desktop() {
    QImage image = Frame().grab().toImage();
    QPainter painter(&image);
    const QPoint origin = Frame().mapToGlobal(QPoint(0, 0));
    for (const int id : {cmd::kInputStatusTool, cmd::kAnalogTool, cmd::kHsInputTool, cmd::kAtTool,
                         cmd::kExtAnalogTool}) {
      gui::CSimToolWindow* tool = Ladder().Tools().Window(id);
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

  TempDir dir;
  QString dataDir;
  ScriptedPrompts prompts;
  gui::CQM3App app{&prompts};
};

/// The New Station dialog answered with a ladder station of the model.
std::function<bool(QDialog&)> LadderStation() {
  return [](QDialog& dialog) {
    dialog.findChild<QComboBox*>(QStringLiteral("cbxKind"))->setCurrentIndex(0);
    dialog.findChild<QComboBox*>(QStringLiteral("cbxModel"))->setCurrentIndex(kModel);
    return true;
  };
}

TEST_F(NewUserRoadTest, FromANewProjectThroughSimulationToAFileThatIsNoProject) {
  ASSERT_EQ(app.InitInstance(dataDir, {}), 0);
  Save(Frame().grab().toImage(), "main-window-first-start.png");
  Frame().showNormal();
  Frame().resize(kWindow);
  QTest::qWait(50);

  // A new project with one ladder station.
  prompts.dialogs.push_back(LadderStation());
  Run(cmd::kNewProject);
  ASSERT_NE(Frame().GetDocument(), nullptr) << prompts.messages.join(QLatin1Char('|')).toStdString();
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
  // The tool windows stand beside the ladder, none over another.
  std::vector<QRect> places;
  for (const int id : {cmd::kInputStatusTool, cmd::kAnalogTool, cmd::kHsInputTool, cmd::kAtTool}) {
    const gui::CSimToolWindow* tool = Ladder().Tools().Window(id);
    ASSERT_TRUE(tool != nullptr && tool->isVisible()) << id;
    for (const QRect& other : places) EXPECT_FALSE(other.intersects(tool->frameGeometry())) << id;
    places.push_back(tool->frameGeometry());
  }
  EXPECT_GT(places.front().left(), View().mapToGlobal(QPoint(x0 + 200, 0)).x()) << "clear of the ladder's contacts";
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
  EXPECT_EQ(Frame().GetDocument(), project);
  EXPECT_EQ(Frame().ProjectPath(), Path("first.kxp"));
  EXPECT_EQ(Frame().GetDocument()->StationCount(), 1);
  EXPECT_TRUE(Frame().isWindowModified());
}

}  // namespace
}  // namespace qm::tests
