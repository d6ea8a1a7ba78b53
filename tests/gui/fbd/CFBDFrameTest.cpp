/*
 * Drives a real main window and FBD view with synthetic mouse and key events, then compares the
 * program model, undo depth, status panes and grabbed pixels with expected values. The fixtures
 * build on each other: the base opens a station and turns page units into clicks, and the derived
 * ones set a model, number the blocks and place them by mode. A modal dialog is answered by a
 * handler registered before the event that opens it, because that event returns once the dialog
 * has closed. Direct edits of the program are followed by a history reset or push wherever later
 * steps are counted.
 */
#include "../app/LadderStationWindow.h"
#include "FbdDialogTesting.h"
#include "../app/FbdStationWindow.h"
#include "../../core/panel/LcdText.h"

#include <core/app/CQM3Doc.h>
#include <core/fbd/FbdCommandPolicy.h>
#include <core/fbd/FbdDevicePanel.h>
#include <core/fbd/FbdWriteCommand.h>
#include <core/fbd/FbdSimHost.h>
#include <core/fbd/FbdSimulator.h>
#include <core/hmi/RenderHmiPage.h>
#include <core/model/CFBDNote.h>
#include <core/model/CHMI.h>
#include <core/platform/SystemClock.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CZ.h>
#include <gui/fbd/CFBDView.h>
#include <gui/ui/CPageFormatDlg.h>
#include <gui/device/CProgressDlg.h>
#include <gui/fbd/CCommentDlg.h>
#include <gui/fbd/CAnalogValueDlg.h>
#include <gui/fbd/CFBDFrame.h>
#include <gui/sim/CHSInputToolDlg.h>
#include <gui/sim/CInputStatusToolDlg.h>
#include <gui/sim/CSimToolSet.h>
#include <core/app/ShellCommandIds.h>
#include <core/fbd/FbdFrameEditCommands.h>
#include <core/model/CDif.h>
#include <core/model/CHSInput.h>
#include <core/model/COutput.h>
#include <core/sim/InputStatusToolModel.h>
#include <gui/fbd/CLogicDlg.h>
#include <gui/fbd/CBLDlg.h>
#include <gui/fbd/OperandDlgs.h>
#include <gui/fbd/ReferenceRowsDlg.h>
#include <gui/fbd/CPWMDlg.h>
#include <core/fbd/FbdBlockPlacer.h>
#include <core/fbd/FbdBlockStyles.h>
#include <core/fbd/FbdUploadDecoder.h>
#include <core/fbd/PwmPicturePainter.h>
#include <core/model/CCounter.h>
#include <core/model/CFilterBlock.h>
#include <core/model/CPWM.h>
#include <core/model/CTimer.h>
#include <core/model/FbdBlockTypes.h>
#include <core/model/FbdWireRouter.h>
#include <gui/ui/CLadPresetRow.h>
#include <gui/ui/CMaskEdit.h>
#include <gui/ui/COperandCombo.h>
#include <gui/ui/CEditListCtrl.h>
#include <gui/ui/CMessageBoxDlg.h>
#include <gui/ui/CListCellEdit.h>
#include <core/fbd/NumberedBlockDialogModel.h>
#include <core/fbd/OperandDialogModel.h>
#include <core/model/CAinput.h>
#include <core/model/CAQ.h>
#include <core/model/CBL.h>
#include <core/model/CHMI.h>
#include <core/model/CLink.h>
#include <core/model/CShift.h>
#include <core/model/CAnalogCompare.h>
#include <core/model/CAR.h>
#include <core/model/CAS.h>
#include <core/model/CCV.h>
#include <core/model/CDR.h>
#include <core/model/CLG.h>
#include <core/model/CPID.h>
#include <core/model/CRTC.h>
#include <core/model/CSymbolTable.h>

#include <core/platform/StringTable.h>
#include <gui/device/CCommPortDlg.h>

#include <support/FbdTestDiagram.h>
#include <support/FilledFbdProgram.h>
#include <support/RecordingUiHost.h>
#include <support/SimulatedFbdImage.h>
#include <support/SimulatedRelay.h>
#include <support/TransferableFbdProgram.h>

#include <QAction>
#include <QComboBox>
#include <QScrollBar>
#include <QLabel>
#include <QRegularExpression>
#include <QRadioButton>
#include <QApplication>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace qm::tests {
namespace {

/// A catalogue model with high-speed inputs.
constexpr int kHighSpeedModel = 7;

/// The main window after opening a project whose one station is a filled FBD program.
class CFBDFrameTest : public ::testing::Test, public FbdStationWindow {
protected:
  /// Opens a project of one FBD station: the program given, else a filled one.
  void OpenFbdProject(std::unique_ptr<CFBDProgram> program = nullptr) {
    // The program sits in a shared pointer because std::function needs a copyable callable, and a
    // lambda that captured the unique_ptr itself could only be moved.
    auto given = std::make_shared<std::unique_ptr<CFBDProgram>>(std::move(program));
    // Naming the std::function type selects the overload taken over from the base class. The
    // factory hands out the given program on its first call; a moved-from unique_ptr is null, so a
    // call without a given program, or a second call, builds a filled one instead.
    OpenFbdProject(std::function<std::unique_ptr<CFBDProgram>(const std::string&)>(
        [given](const std::string& folder) { return *given ? std::move(*given) : MakeFilledFbdProgram(folder, true); }));
  }
  using FbdStationWindow::OpenFbdProject;
  // Grabbing renders the viewport, so the view's paint code runs as part of the call. Some tests
  // call it for that effect alone and drop the image.
  QImage Grab() { return fbdView->viewport()->grab().toImage(); }
  /// Everything selected and deleted, the history started, page units as pixels.
  void EmptyDiagram() {
    // Goes the way a user would: Ctrl+A selects, UpdateCommandUi refreshes the enabled state of
    // Delete from that selection, and only then is the action triggered. A disabled QAction
    // ignores trigger(), so leaving out the refresh could leave the blocks in place.
    QTest::keyClick(fbdView, Qt::Key_A, Qt::ControlModifier);
    frame->UpdateCommandUi();
    frame->Action(cmd::kDelete)->trigger();
    ASSERT_EQ(fbdProgram->m_Blocks.GetCount(), 0);
    // Makes the empty diagram the starting point of the history, so that the tests can count their
    // own steps from zero: two blocks and a wire give a depth of 3.
    fbdProgram->ResetUndoHistory();
    fbdProgram->m_fViewZoom = 1.0f;
  }
  /// A move with the left button held, as a drag sends it.
  void DragTo(Point page, Qt::MouseButtons buttons = Qt::LeftButton) {
    // The event is built by hand so that the caller sets the held buttons. Passing Qt::NoButton
    // plays a move that arrives after a release was lost. The button argument is NoButton because
    // no button changes state during a move.
    QMouseEvent move(QEvent::MouseMove, At(page), fbdView->viewport()->mapToGlobal(At(page)), Qt::NoButton, buttons,
                     Qt::NoModifier);
    // sendEvent delivers the event before it returns, so a check on the next line already sees the
    // result of the move.
    QApplication::sendEvent(fbdView->viewport(), &move);
  }
  // Uses the view's own conversion, which lets the tests state positions in page units whatever
  // the zoom is. A pixel offset has to be added to the result, not to the page point.
  QPoint At(Point page) const { return fbdView->ToViewport(page); }
  // The move comes before the press because hovering over a pin changes the tool; a press without
  // it would act with the tool that was set before. Press and release fall on the same point, so
  // this is a click and never a drag.
  void Press(Point page) {
    QTest::mouseMove(fbdView->viewport(), At(page));
    QTest::mousePress(fbdView->viewport(), Qt::LeftButton, {}, At(page));
    QTest::mouseRelease(fbdView->viewport(), Qt::LeftButton, {}, At(page));
  }
  // One move takes the pointer straight to the target, with no steps between. What counts is the
  // difference of the two points: from 330,130 to 430,230 shifts the grabbed block by 100 each
  // way, wherever inside the block the drag began.
  void Drag(Point from, Point to) {
    QTest::mousePress(fbdView->viewport(), Qt::LeftButton, {}, At(from));
    DragTo(to);
    QTest::mouseRelease(fbdView->viewport(), Qt::LeftButton, {}, At(to));
  }
  // Counting replays the undo history, so the program must agree with its history when this is
  // called. A change made directly on the program has to be pushed, or the history reset, before
  // the count is taken.
  int UndoDepth() { return FbdUndoDepth(*fbdProgram); }
  // Looks at each third pixel of each third row, about a ninth of the image, which keeps the set
  // small: 300 by 300 pixels give 10,000 samples. The result is therefore a lower bound of the
  // colours present, to be compared with "greater than". An image without pixels gives 0.
  static int Colours(const QImage& image) {
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3) {
      for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
    }
    return static_cast<int>(colours.size());
  }
  // Does nothing unless QM_SCREENSHOT_DIR is set, so an ordinary run leaves no images. The
  // pictures are for people to look at; no test compares them with a stored one.
  static void Save(const QImage& image, const char* name) {
    const QByteArray folder = qgetenv("QM_SCREENSHOT_DIR");
    if (folder.isEmpty()) return;
    ASSERT_TRUE(QDir().mkpath(QString::fromLocal8Bit(folder)));
    ASSERT_TRUE(image.save(QDir(QString::fromLocal8Bit(folder)).filePath(QString::fromLatin1(name))));
  }

};

// One long session in which each stage starts from what the stage before left: open, zoom,
// palette, delete, undo, redo. Reordering the stages changes the block counts and the tool that
// the later checks expect.
TEST_F(CFBDFrameTest, testAnFbdStationOpensPaintedAndIsZoomedSelectedAndDeleted) {
  OpenFbdProject();
  ASSERT_GT(fbdProgram->m_Blocks.GetCount(), 0);
  // The diagram is painted: white pages, black lines, coloured pictures.
  const QImage opened = Grab();
  EXPECT_GT(Colours(opened), 3);
  Save(frame->grab().toImage(), "fbd-diagram.png");
  EXPECT_TRUE(fbd->ToolBar(FbdFrameHost::kEditBar)->isVisible());
  EXPECT_FALSE(fbd->ToolBar(FbdFrameHost::kLogicPalette)->isVisible());
  // The pane shows what is left of 500 function blocks, so a diagram with 31 of them would end in
  // 469. The number is computed from the program here, and the same value is used again after
  // Undo.
  const int capacity = 500 - fbdProgram->CountFunctionBlocks();
  EXPECT_TRUE(fbd->StatusPaneText(5).endsWith(QString::number(capacity))) << fbd->StatusPaneText(5).toStdString();
  // The undo history starts with the diagram as opened.
  const int blocks = fbdProgram->m_Blocks.GetCount();
  EXPECT_FALSE(fbdProgram->CanUndo());
  ASSERT_FALSE(fbdProgram->m_aBlockUndo.empty());
  // The front entry is the oldest snapshot. Finding the opened diagram there, while CanUndo is
  // false, shows that opening records a starting state and not a step that could be undone.
  EXPECT_EQ(fbdProgram->m_aBlockUndo.front().GetCount(), blocks);

  // Zoom in with Page Up; the scroll sizes follow.
  fbdView->setFocus();
  const float zoom = fbdProgram->m_fViewZoom;
  QTest::keyClick(fbdView, Qt::Key_PageUp);
  // 1.25 is a double, so the product is computed in double and then narrowed to float, the type in
  // which the zoom is held.
  EXPECT_FLOAT_EQ(fbdProgram->m_fViewZoom, static_cast<float>(zoom * 1.25));
  QCoreApplication::processEvents();
  EXPECT_NE(Grab(), opened);

  // The logic palette from its tool bar button: AND becomes the tool.
  fbd->findChild<QAction*>(QStringLiteral("cmd%1").arg(fbdcmd::kLogicPalette))->trigger();
  EXPECT_TRUE(fbd->ToolBar(FbdFrameHost::kLogicPalette)->isVisible());
  // The palette brings its own first tool: showing it sets tool 24, and command 32888 is the
  // button that must appear checked for it. Escape then drops the tool but leaves the palette up;
  // it takes the later Escape, after the Move tool, to find the palette hidden.
  EXPECT_EQ(fbdView->Controller().m_nTool, 24);
  EXPECT_TRUE(fbd->findChild<QAction*>(QStringLiteral("cmd%1").arg(32888))->isChecked());
  QTest::keyClick(fbdView, Qt::Key_Escape);
  EXPECT_EQ(fbdView->Controller().m_nTool, 0);
  // Ctrl+L is the Move tool in the FBD view, not the main window's Link.
  QTest::keyClick(fbdView, Qt::Key_L, Qt::ControlModifier);
  EXPECT_EQ(fbdView->Controller().m_nTool, 65);
  // An empty message list is the sign that the main window's Link did not react to Ctrl+L as well;
  // tool 65 alone would not rule that out.
  EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join(QLatin1Char('|')).toStdString();
  QTest::keyClick(fbdView, Qt::Key_Escape);
  EXPECT_FALSE(fbd->ToolBar(FbdFrameHost::kLogicPalette)->isVisible());

  // Select All (Ctrl+A), then Delete from the main window's Edit menu.
  QTest::keyClick(fbdView, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(fbdView->Controller().m_bHasSelection, 1);
  frame->UpdateCommandUi();
  ASSERT_TRUE(frame->Action(cmd::kDelete)->isEnabled());
  frame->Action(cmd::kDelete)->trigger();
  EXPECT_EQ(fbdProgram->m_Blocks.GetCount(), 0);
  EXPECT_EQ(fbdProgram->m_Wires.m_nCount, 0);
  EXPECT_TRUE(fbd->StatusPaneText(5).endsWith(QStringLiteral("500"))) << fbd->StatusPaneText(5).toStdString();
  EXPECT_TRUE(frame->GetDocument()->IsModified());
  // The enabled state of the menu actions is refreshed on request, so UpdateCommandUi has to run
  // before isEnabled is read. Delete goes off here because the selection went with the blocks.
  frame->UpdateCommandUi();
  EXPECT_FALSE(frame->Action(cmd::kDelete)->isEnabled());

  // Undo from the Edit menu brings the diagram back; Redo deletes it again.
  ASSERT_TRUE(frame->Action(cmd::kUndo)->isEnabled());
  frame->Action(cmd::kUndo)->trigger();
  EXPECT_EQ(fbdProgram->m_Blocks.GetCount(), blocks);
  EXPECT_TRUE(fbd->StatusPaneText(5).endsWith(QString::number(capacity))) << fbd->StatusPaneText(5).toStdString();
  frame->UpdateCommandUi();
  // The deletion was the only recorded step: zooming, changing tools and selecting added none.
  // After one Undo there is nothing left to take back.
  EXPECT_FALSE(frame->Action(cmd::kUndo)->isEnabled());
  ASSERT_TRUE(frame->Action(cmd::kRedo)->isEnabled());
  frame->Action(cmd::kRedo)->trigger();
  EXPECT_EQ(fbdProgram->m_Blocks.GetCount(), 0);
}

TEST_F(CFBDFrameTest, testAPageFormatChangeIsAnUndoStepOfItsOwn) {
  OpenFbdProject();
  fbd->showMaximized();
  const int rows = fbdProgram->m_nPageRows;
  // Leaves room for one more row in the list, since the test picks the entry after the current
  // one.
  ASSERT_LT(rows, 7);
  // An edit first: everything deleted.
  QTest::keyClick(fbdView, Qt::Key_A, Qt::ControlModifier);
  frame->UpdateCommandUi();
  frame->Action(cmd::kDelete)->trigger();
  ASSERT_EQ(fbdProgram->m_Blocks.GetCount(), 0);
  QCoreApplication::processEvents();

  // One page row more from the page format dialog.
  fbdView->OnCommand(fbdcmd::kPageFormat);
  gui::CPageFormatDlg* dialog = fbdView->PageFormatDialog();
  ASSERT_NE(dialog, nullptr);
  // List positions start at 0 and row counts at 1, so the position equal to the current count
  // stands for one row more: with 1 row, position 1 means 2 rows. Qt emits activated only for a
  // choice made by the user, hence the explicit emit after setCurrentIndex.
  dialog->m_cbxRows->setCurrentIndex(rows);
  emit dialog->m_cbxRows->activated(rows);
  dialog->accept();
  QCoreApplication::processEvents();
  ASSERT_EQ(fbdProgram->m_nPageRows, rows + 1);
  // The view scrolls over the taller grid once it has painted.
  const int tallerScroll = fbdView->verticalScrollBar()->maximum();

  // Undo takes back the page row alone; the deletion stays undone by the next Undo.
  frame->UpdateCommandUi();
  ASSERT_TRUE(frame->Action(cmd::kUndo)->isEnabled());
  frame->Action(cmd::kUndo)->trigger();
  QCoreApplication::processEvents();
  EXPECT_EQ(fbdProgram->m_nPageRows, rows);
  EXPECT_EQ(fbdProgram->m_Blocks.GetCount(), 0);
  EXPECT_LT(fbdView->verticalScrollBar()->maximum(), tallerScroll);
  // Redo gives the row back: the change is not lost.
  frame->UpdateCommandUi();
  ASSERT_TRUE(frame->Action(cmd::kRedo)->isEnabled());
  frame->Action(cmd::kRedo)->trigger();
  QCoreApplication::processEvents();
  EXPECT_EQ(fbdProgram->m_nPageRows, rows + 1);
  EXPECT_EQ(fbdProgram->m_Blocks.GetCount(), 0);
  EXPECT_EQ(fbdView->verticalScrollBar()->maximum(), tallerScroll);
}

TEST_F(CFBDFrameTest, testADiagramIsBuiltWithTheMouse) {
  OpenFbdProject();
  EmptyDiagram();
  FbdEditController& edit = fbdView->Controller();

  // An input and an AND placed by their tools.
  edit.OnBlockTool(2);
  Press({100, 100});
  edit.OnBlockTool(24);
  Press({300, 100});
  ASSERT_EQ(fbdProgram->m_Blocks.GetCount(), 2);
  EXPECT_EQ(fbdProgram->m_Blocks.At(1)->m_ptPos, (Point{300, 100}));
  ASSERT_EQ(fbdProgram->m_Pins.m_nCount, 5);

  // A wire from the input's output to the AND's first input: over a pin the tool turns into the wire tool.
  const Point out = fbdProgram->m_Pins.m_aPins[0].m_ptPos;
  const Point in = fbdProgram->m_Pins.m_aPins[2].m_ptPos;
  Press(out);
  Press(in);
  ASSERT_EQ(fbdProgram->m_Wires.m_nCount, 1);
  EXPECT_EQ(fbdProgram->m_Wires.m_aWires[0].m_nTargetPinId, fbdProgram->m_Pins.m_aPins[2].m_nId);
  // Two placements and one wire make three steps. The two clicks on the pins count as one, since a
  // wire is recorded only when it reaches its target.
  EXPECT_EQ(UndoDepth(), 3);

  // The AND dragged with the arrow tool; its pins and the wire follow.
  edit.OnToolArrow();
  // The AND stands at 300,100 and is grabbed 30 units inside its corner. The drag adds 100 to each
  // coordinate, so the block lands at 400,200 and its pin moves down by the same 100.
  Drag({330, 130}, {430, 230});
  EXPECT_EQ(fbdProgram->m_Blocks.At(1)->m_ptPos, (Point{400, 200}));
  EXPECT_EQ(fbdProgram->m_Pins.m_aPins[2].m_ptPos.y, in.y + 100);
  EXPECT_EQ(UndoDepth(), 4);

  // A band over both blocks selects them and the wire.
  Drag({50, 50}, {600, 400});
  EXPECT_EQ(edit.m_nSelBlocks, 2);
  EXPECT_EQ(edit.m_nSelLinks, 1);

  // A double-click opens the logic dialog: Cancel adds nothing, OK sets the symbol.
  WhenDialog<gui::CLogicDlg>([](gui::CLogicDlg& dialog) { dialog.reject(); });
  QTest::mouseDClick(fbdView->viewport(), Qt::LeftButton, {}, At({430, 230}));
  EXPECT_EQ(UndoDepth(), 4);
  WhenDialog<gui::CLogicDlg>([](gui::CLogicDlg& dialog) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Basic logic"));
    auto* symbol = qobject_cast<QLineEdit*>(dialog.FieldWidget(0));
    ASSERT_NE(symbol, nullptr);
    symbol->setText(QStringLiteral("start"));
    dialog.accept();
  });
  QTest::mouseDClick(fbdView->viewport(), Qt::LeftButton, {}, At({430, 230}));
  EXPECT_EQ(fbdProgram->m_Blocks.At(1)->m_strLabel2, "start");
  EXPECT_EQ(UndoDepth(), 5);

  // A note placed by the note tool.
  edit.OnToolNote();
  WhenDialog<gui::CCommentDlg>([](gui::CCommentDlg& dialog) {
    dialog.findChild<QPlainTextEdit*>()->setPlainText(QStringLiteral("pump 1 \u6CF5"));
    dialog.accept();
  });
  Press({600, 500});
  ASSERT_EQ(fbdProgram->m_Notes.m_nCount, 1);
  // The note keeps the relay's bytes (GB2312).
  EXPECT_EQ(fbdProgram->m_Notes.m_aNotes[0].m_strText, "pump 1 \xB1\xC3");
  EXPECT_EQ(UndoDepth(), 6);

  // The branch-point tool splits the link and, on a branch point, joins it again.
  const CWire link = fbdProgram->m_Wires.m_aWires[0];
  // Gives the link a fresh path of at least three points, so that the middle of the stretch
  // between points 1 and 2 can be computed and clicked.
  fbdProgram->RerouteLink(0);
  const std::vector<Point> path = fbdProgram->m_Wires.m_aWires[0].m_aPath;
  ASSERT_GE(path.size(), 3u);
  edit.OnToolBranchPoint();
  Press({(path[1].x + path[2].x) / 2, (path[1].y + path[2].y) / 2});
  // Splitting adds two blocks and turns one wire into two. A press on one of the added blocks
  // takes both away again and leaves a single wire between the original pins. Each press is one
  // step, from 6 to 8.
  EXPECT_EQ(fbdProgram->m_Blocks.GetCount(), 4);
  EXPECT_EQ(fbdProgram->m_Wires.m_nCount, 2);
  // This reference is good only until the next press, which removes the block. The position is
  // read to build the press point, before the click is sent.
  const CItemBase& split = *fbdProgram->m_Blocks.At(2);
  Press({split.m_ptPos.x + 10, split.m_ptPos.y + 10});
  EXPECT_EQ(fbdProgram->m_Blocks.GetCount(), 2);
  ASSERT_EQ(fbdProgram->m_Wires.m_nCount, 1);
  EXPECT_EQ(fbdProgram->m_Wires.m_aWires[0].m_nSourcePinId, link.m_nSourcePinId);
  EXPECT_EQ(fbdProgram->m_Wires.m_aWires[0].m_nTargetPinId, link.m_nTargetPinId);
  EXPECT_EQ(UndoDepth(), 8);
  EXPECT_TRUE(frame->GetDocument()->IsModified());
  EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join(QLatin1Char('|')).toStdString();
}

TEST_F(CFBDFrameTest, testANotesLineBreaksStayAsTheProjectFileHoldsThem) {
  OpenFbdProject();
  EmptyDiagram();
  CFBDNote note;
  note.m_strText = "pump\r\nvalve";  // a note of two lines as the project file holds it
  note.m_ptPos = {600, 500};
  // The note goes straight into the list, past the note tool, because the text must hold CR LF
  // exactly as a file would. The history and the modified flag are reset afterwards, so that both
  // start from the diagram with the note in it.
  fbdProgram->m_Notes.Append(std::move(note));
  fbdProgram->ResetUndoHistory();
  frame->GetDocument()->SetModifiedFlag(false);
  fbdView->viewport()->update();
  QCoreApplication::processEvents();
  const int depth = UndoDepth();
  const QPoint onNote = At({610, 505});

  // OK on the note as it was changes nothing.
  QString shown;
  WhenDialog<gui::CCommentDlg>([&shown](gui::CCommentDlg& dialog) {
    shown = dialog.findChild<QPlainTextEdit*>()->toPlainText();
    dialog.accept();
  });
  QTest::mouseDClick(fbdView->viewport(), Qt::LeftButton, {}, onNote);
  QCoreApplication::processEvents();
  // The editor gives back a bare LF where the stored text has CR LF. If the two were compared or
  // stored without converting, pressing OK on an untouched note would change its bytes, add an
  // undo step and mark the project modified; the next three checks rule out each of these.
  EXPECT_EQ(shown, QStringLiteral("pump\nvalve"));
  EXPECT_EQ(fbdProgram->m_Notes.m_aNotes[0].m_strText, "pump\r\nvalve");
  EXPECT_EQ(UndoDepth(), depth);
  EXPECT_FALSE(frame->GetDocument()->IsModified());

  // A line typed on is stored with the line break the file keeps.
  WhenDialog<gui::CCommentDlg>([](gui::CCommentDlg& dialog) {
    dialog.findChild<QPlainTextEdit*>()->setPlainText(QStringLiteral("pump\nvalve\nfan"));
    dialog.accept();
  });
  QTest::mouseDClick(fbdView->viewport(), Qt::LeftButton, {}, onNote);
  QCoreApplication::processEvents();
  // The new line typed with LF is stored with CR LF, and the old break is not doubled: two breaks
  // in the editor give exactly two in the note, recorded as one step.
  EXPECT_EQ(fbdProgram->m_Notes.m_aNotes[0].m_strText, "pump\r\nvalve\r\nfan");
  EXPECT_EQ(UndoDepth(), depth + 1);
  EXPECT_TRUE(frame->GetDocument()->IsModified());
}

TEST_F(CFBDFrameTest, testThePanesKeepTheirLeadingBlanksAndAPaletteLeavesTheDiagramInPlace) {
  OpenFbdProject();
  EXPECT_EQ(fbd->StatusPaneText(4), QStringLiteral(" Page:1-A"));
  // clang-format off
  const struct { int pane; const char* text; const char* shown; } panes[] = {
      {0, "3.15", " Ver:3.15"}, {1, "Stop", " Status:Stop"}, {2, "Offline", " Offline"},
      {3, "QM3-1", " Model:QM3-1"}, {4, "2-B", " Page:2-B"}, {5, "469", "Capacity:469"}};
  // clang-format on
  for (const auto& p : panes) {
    fbd->SetStatusPane(p.pane, p.text);
    EXPECT_EQ(fbd->StatusPaneText(p.pane).toStdString(), p.shown);
  }
  EmptyDiagram();
  // The loop left pane 4 at 2-B. A press on the first page must overwrite that with the page under
  // the pointer, which shows that the view sets the pane itself.
  Press({100, 100});
  EXPECT_EQ(fbd->StatusPaneText(4), QStringLiteral(" Page:1-A"));

  // A palette row shown and hidden again: the diagram stays under the pointer.
  QCoreApplication::processEvents();
  // The origin of the viewport is measured in the main window's coordinates. If the palette's row
  // pushed the view down, this point would change and a user's next click would hit another place
  // of the diagram.
  const QPoint before = fbdView->viewport()->mapTo(frame.get(), QPoint(0, 0));
  fbd->findChild<QAction*>(QStringLiteral("cmd%1").arg(fbdcmd::kLogicPalette))->trigger();
  QCoreApplication::processEvents();
  ASSERT_TRUE(fbd->ToolBar(FbdFrameHost::kLogicPalette)->isVisible());
  EXPECT_EQ(fbdView->viewport()->mapTo(frame.get(), QPoint(0, 0)), before);
  fbdView->setFocus();
  QTest::keyClick(fbdView, Qt::Key_Escape);
  QCoreApplication::processEvents();
  ASSERT_FALSE(fbd->ToolBar(FbdFrameHost::kLogicPalette)->isVisible());
  EXPECT_EQ(fbdView->viewport()->mapTo(frame.get(), QPoint(0, 0)), before);
}

TEST_F(CFBDFrameTest, testADraggedBlocksWiresAndZoomedOutPinsAskTheRouterAndScaleTheirHits) {
  OpenFbdProject();
  EmptyDiagram();
  AddFbdBlock(*fbdProgram, 2, "I01", {100, 100});
  AddFbdBlock(*fbdProgram, 24, "B001", {400, 250});
  AddFbdBlock(*fbdProgram, 5, "Q01", {700, 100});
  fbdProgram->ConnectPins(FbdPin(*fbdProgram, "I01", "0", 1), FbdPin(*fbdProgram, "Q01", "1", 0), 1);
  fbdView->OnInitialUpdate();
  // Tells whether the drawn wire touches B001. The positions of the source and target pins are put
  // at the ends of the stored path, so that the stretches next to the pins are tested too; each
  // pair of neighbouring points is then clipped against the block's drawn rectangle.
  const auto crossesAnd = [this] {
    const CWire& wire = fbdProgram->m_Wires.m_aWires[0];
    std::vector<Point> points{fbdProgram->m_Pins.PinById(wire.m_nSourcePinId)->m_ptPos};
    points.insert(points.end(), wire.m_aPath.begin(), wire.m_aPath.end());
    points.push_back(fbdProgram->m_Pins.PinById(wire.m_nTargetPinId)->m_ptPos);
    for (std::size_t i = 1; i < points.size(); ++i) {
      // Copies of the two points: whatever the clipping does to its arguments, the list stays
      // intact for the next segment.
      Point a = points[i - 1], b = points[i];
      if (FbdWireRouter::ClipSegment(a, b, fbdProgram->BlockNamed("B001")->DrawnRect())) return true;
    }
    return false;
  };
  ASSERT_FALSE(crossesAnd());
  // Q01 dragged down level with the AND: the wire's run would go through it.
  Drag({730, 130}, {730, 280});
  ASSERT_EQ(fbdProgram->BlockNamed("Q01")->m_ptPos, (Point{700, 250}));
  EXPECT_FALSE(crossesAnd());

  // Zoomed out until four pages show, a press a few pixels beside a pin still
  // starts a wire, as it does at 100%.
  for (const auto& [zoom, input] : {std::pair{1.0f, "1"}, std::pair{0.3f, "2"}}) {
    SCOPED_TRACE(zoom);
    fbdProgram->m_fViewZoom = zoom;
    fbdView->OnInitialUpdate();
    const int wires = fbdProgram->m_Wires.m_nCount;
    fbdView->Controller().OnToolWire();
    // The offsets are added after the conversion and are therefore screen pixels. For the same
    // reason the clicks below are sent directly and not through Press, which takes page units.
    const QPoint from = At(FbdPin(*fbdProgram, "I01", "0", 1).m_ptPos) + QPoint(2, 2);
    const QPoint to = At(FbdPin(*fbdProgram, "B001", input, 0).m_ptPos) + QPoint(-2, 1);
    for (const QPoint at : {from, to}) {
      QTest::mouseMove(fbdView->viewport(), at);
      QTest::mousePress(fbdView->viewport(), Qt::LeftButton, {}, at);
      QTest::mouseRelease(fbdView->viewport(), Qt::LeftButton, {}, at);
    }
    // Counted against the number before this pass, since the wire from I01 to Q01 and those of
    // earlier passes stay in the diagram.
    EXPECT_EQ(fbdProgram->m_Wires.m_nCount, wires + 1);
    EXPECT_EQ(FbdPin(*fbdProgram, "B001", input, 0).m_strSource, "I01");
    fbdView->Controller().OnToolArrow();
  }
}

TEST_F(CFBDFrameTest, testAPinsWholeStubStartsAWireAndTheBodyStaysTheBlocks) {
  OpenFbdProject();
  EmptyDiagram();
  AddFbdBlock(*fbdProgram, 2, "I01", {100, 100});
  AddFbdBlock(*fbdProgram, 5, "Q01", {400, 100});
  fbdProgram->m_fViewZoom = 1.0f;
  fbdView->OnInitialUpdate();
  const auto click = [this](Point page) {
    const QPoint at = At(page);
    QTest::mouseMove(fbdView->viewport(), at);
    QTest::mousePress(fbdView->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(fbdView->viewport(), Qt::LeftButton, {}, at);
  };
  // On each stub, next to the body: not the tip's square.
  fbdView->Controller().OnToolWire();
  const Point output = FbdPin(*fbdProgram, "I01", "0", 1).m_ptPos;
  const Point input = FbdPin(*fbdProgram, "Q01", "1", 0).m_ptPos;
  // From the tip of an output the body lies to the left, and from the tip of an input to the
  // right. Going 5 units towards the body and 2 off the line hits the stub away from its tip.
  click({output.x - 5, output.y + 2});
  click({input.x + 5, input.y - 2});
  ASSERT_EQ(fbdProgram->m_Wires.m_nCount, 1);
  EXPECT_EQ(FbdPin(*fbdProgram, "Q01", "1", 0).m_strSource, "I01");
  // Just inside the body the press selects the block, as before.
  fbdView->Controller().OnToolArrow();
  // Two units further in than the click that started a wire: at 5 units from the tip the stub
  // answers, at 7 the body does. The unchanged wire count and the selected block together show
  // which of the two was hit.
  click({input.x + 7, input.y});
  EXPECT_EQ(fbdProgram->m_Wires.m_nCount, 1);
  EXPECT_NE(fbdProgram->BlockNamed("Q01")->m_bSelected, 0);
}

TEST_F(CFBDFrameTest, testALinksSegmentIsDraggedAndALostReleaseEndsTheDrag) {
  OpenFbdProject();
  EmptyDiagram();
  FbdEditController& edit = fbdView->Controller();
  edit.OnBlockTool(2);
  Press({100, 100});
  edit.OnBlockTool(5);
  Press({400, 300});
  fbdProgram->ConnectPins(fbdProgram->m_Pins.m_aPins[0], fbdProgram->m_Pins.m_aPins[2], 1);
  fbdProgram->PushUndo();  // as the wire tool records it; counting undo steps replays the history
  ASSERT_EQ(fbdProgram->m_Wires.m_nCount, 1);
  const std::vector<Point> path = fbdProgram->m_Wires.m_aWires[0].m_aPath;
  // The drag needs a path with a vertical middle lane: four points, with points 1 and 2 at the
  // same x. The test stops here if the router gave another shape, because the lane computed below
  // would then not lie on the wire.
  ASSERT_EQ(path.size(), 4u);
  ASSERT_EQ(path[1].x, path[2].x);
  const int depth = UndoDepth();
  edit.OnToolArrow();

  // The middle lane grabbed, dragged sideways with its cursor, released: one entry.
  const Point lane{path[1].x, (path[1].y + path[2].y) / 2};
  QTest::mousePress(fbdView->viewport(), Qt::LeftButton, {}, At(lane));
  DragTo({lane.x + 40, lane.y});
  // BitmapCursor is the shape Qt reports for a cursor made from a picture, so this shows that the
  // view put its own drag cursor on the viewport while the lane was held.
  EXPECT_EQ(fbdView->viewport()->cursor().shape(), Qt::BitmapCursor);
  QTest::mouseRelease(fbdView->viewport(), Qt::LeftButton, {}, At({lane.x + 40, lane.y}));
  ASSERT_EQ(fbdProgram->m_Wires.m_nCount, 1);
  EXPECT_EQ(fbdProgram->m_Wires.m_aWires[0].m_aPath[1].x, lane.x + 40);
  EXPECT_EQ(UndoDepth(), depth + 1);
  // Let go where it was grabbed: nothing recorded.
  QTest::mousePress(fbdView->viewport(), Qt::LeftButton, {}, At({lane.x + 40, lane.y}));
  QTest::mouseRelease(fbdView->viewport(), Qt::LeftButton, {}, At({lane.x + 40, lane.y}));
  EXPECT_EQ(UndoDepth(), depth + 1);

  // The output block dragged, and its release lost: the next move without the
  // button ends the drag where it was, as one entry.
  QTest::mousePress(fbdView->viewport(), Qt::LeftButton, {}, At({430, 310}));
  // The block at 400,300 is grabbed at 430,310 and moved 100 to the right, which puts it at
  // 500,300. Had the later move without a button still dragged it, the block would have gone to
  // 570,390.
  DragTo({530, 310});
  EXPECT_EQ(QWidget::mouseGrabber(), fbdView->viewport());
  DragTo({600, 400}, Qt::NoButton);
  EXPECT_EQ(fbdProgram->m_Blocks.At(1)->m_ptPos, (Point{500, 300}));
  EXPECT_EQ(UndoDepth(), depth + 2);
  // The mouse has to be given up together with the drag. A viewport that kept the grab would go on
  // receiving the pointer's events after the release was lost.
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
  EXPECT_EQ(fbdView->Controller().m_bMovingSelection, 0);
}

TEST_F(CFBDFrameTest, testTheOperationsStayOffAndALadderProjectReplacesTheFrame) {
  OpenFbdProject();
  frame->UpdateCommandUi();
  EXPECT_FALSE(fbdView->UpdateCommand(fbdcmd::kMonitor)->enabled);
  // A ladder station again: the FBD frame gives way to the ladder frame.
  RunCommand(cmd::kNewProject);
  // The cast gives null for a frame of another class, which is how the change of frames is
  // noticed.
  EXPECT_EQ(dynamic_cast<gui::CFBDFrame*>(frame->ActiveFrame()), nullptr);
}

TEST_F(CFBDFrameTest, testTheSimulatorRunsTheProgramOnTheFramesTimers) {
  OpenFbdProject();
  AddFbdBlock(*fbdProgram, 8, "M32", {100, 100});
  auto& page = static_cast<CHMI&>(AddFbdBlock(*fbdProgram, CHMI::kType, "H01", {300, 100}));
  // An item on a text page is the code byte F2 followed by the operand's name, here M32. Because
  // the page refers to the marker by name, the rendered cells can follow its state.
  page.m_szText[0] = '\xF2', page.m_szText[1] = 'M', page.m_szText[2] = '3', page.m_szText[3] = '2';
  ASSERT_TRUE(fbdView->UpdateCommand(fbdcmd::kSimulator)->enabled);
  ASSERT_TRUE(fbdView->UpdateCommand(fbdcmd::kRun)->enabled);
  ASSERT_TRUE(fbdView->OnCommand(fbdcmd::kSimulator));
  EXPECT_EQ(fbdProgram->m_bSimulating, 1);
  ASSERT_NE(fbd->SimulatorSwitch().Simulator(), nullptr);
  // The frame's scan timer drives the engine: M32 turns on in the second scan.
  fbd->Controller().OnTimer(FbdSimTimer::kScan);
  fbd->Controller().OnTimer(FbdSimTimer::kScan);
  // The digits in a block's name are hexadecimal and the state arrays start at 0, so M32 is
  // element 0x32 - 1, that is 49.
  EXPECT_EQ(fbdProgram->m_elemStates.anM[0x32 - 1], 1);
  // An HMI/Text page shows the marker's state while the simulator runs, a placeholder after.
  const SystemClock clock;
  RenderHmiPage(*fbdProgram, 1, clock);
  // The cells hold glyph codes and not characters: a letter is stored as its character code plus
  // 247, so the O of ON, 79, becomes 326. After the simulator stops, the same cell holds the
  // placeholder's code 282.
  EXPECT_EQ(fbdProgram->m_anHmiCells[0], 'O' + 247);
  EXPECT_EQ(fbdProgram->m_anHmiCells[1], 'N' + 247);
  // The same command starts and stops the simulator, so this second call ends the run and its
  // simulator object goes away with it.
  ASSERT_TRUE(fbdView->OnCommand(fbdcmd::kSimulator));
  EXPECT_EQ(fbdProgram->m_bSimulating, 0);
  EXPECT_EQ(fbd->SimulatorSwitch().Simulator(), nullptr);
  RenderHmiPage(*fbdProgram, 1, clock);
  EXPECT_EQ(fbdProgram->m_anHmiCells[0], 282);
}

TEST_F(CFBDFrameTest, testThePanelShowsTheSimulatedRelayAndUpDrivesZ01) {
  OpenFbdProject();
  CItemBase& z1 = AddFbdBlock(*fbdProgram, CZ::kType, "Z01", {100, 100});
  fbd->showMaximized();
  QCoreApplication::processEvents();
  fbdProgram->m_nZSet = 1;
  fbdProgram->m_nPanelMode = 1;
  // The panel mode was written straight into the program, so the activation is played by hand to
  // let the frame arrange its bars for it before the panel is shown.
  fbd->OnActivateView();  // the tool bars go in panel mode
  fbd->ShowDevicePanel(true);
  FbdPanel& panel = fbd->DevicePanel().Panel();
  ASSERT_EQ(panel.m_geometry.lcdCellRects.size(), 112U);
  // The simulator switches the relay to its picture with switches and lamps.
  ASSERT_TRUE(fbdView->OnCommand(fbdcmd::kSimulator));
  ASSERT_EQ(fbdProgram->m_bSimulating, 1);
  EXPECT_FALSE(panel.m_geometry.switchRects.empty());
  // The inputs are switched in the program's state array before the scan, so that the scan itself
  // composes the status page from them.
  fbdProgram->m_elemStates.anI[0] = 1;
  fbdProgram->m_elemStates.anI[3] = 1;
  fbd->Controller().OnTimer(FbdSimTimer::kScan);
  EXPECT_EQ(fbdProgram->m_nPanelLevel, 1);
  EXPECT_EQ(fbdProgram->m_nCursorCell, 45);  // status page 0 was composed by the scan

  // Pressing Up holds Z01 and its block on; the release lets it go.
  const std::vector<Point>& up = panel.m_geometry.keyRegions[PanelGeometry::kSlotOfKey[FbdPanelKey::kUp]];
  // Corners 0 and 2 lie opposite each other, so their mean is the centre of the key. The geometry
  // is already in viewport pixels, and the click is therefore sent without the conversion from
  // page units.
  const QPoint upCentre((up[0].x + up[2].x) / 2, (up[0].y + up[2].y) / 2);
  QTest::mousePress(fbdView->viewport(), Qt::LeftButton, {}, upCentre);
  EXPECT_EQ(panel.m_nPressedKey, FbdPanelKey::kUp);
  EXPECT_EQ(panel.m_bKeyDown, 1);
  // Z01 is element 0. The key has to set both the state array and the block's own state, for the
  // program reads the one and the diagram shows the other.
  EXPECT_EQ(fbdProgram->m_elemStates.anZ[0], 1);
  EXPECT_EQ(z1.m_nState, 1);
  QTest::mouseRelease(fbdView->viewport(), Qt::LeftButton, {}, upCentre);
  EXPECT_EQ(panel.m_bKeyDown, 0);
  EXPECT_EQ(fbdProgram->m_elemStates.anZ[0], 0);
  EXPECT_EQ(z1.m_nState, 0);
  // The release moves the old state into m_nPrevState, so the block still knows that it was on:
  // state 0 with previous state 1 is the record of a falling edge.
  EXPECT_EQ(z1.m_nPrevState, 1);

  // The LCD is painted: its cells show the glyphs' paper, the relay its picture.
  fbd->Controller().OnTimer(FbdSimTimer::kScan);
  const QImage image = Grab();
  const Rect& cell = panel.m_geometry.lcdCellRects[15];
  // Pixels may only be read inside the image, so the cell's position is checked first. The sample
  // is taken 2 pixels in from the cell's corner, away from its border.
  ASSERT_TRUE(image.rect().contains(cell.left + 2, cell.top + 2));
  EXPECT_NE(image.pixel(cell.left + 2, cell.top + 2), QColor(Qt::white).rgb());
  EXPECT_GT(Colours(image), 6);
  Save(fbd->grab().toImage(), "fbd-panel-main-screen.png");

  // Stops the run and leaves panel mode, so that the fixture closes the window in the state in
  // which it was opened.
  ASSERT_TRUE(fbdView->OnCommand(fbdcmd::kSimulator));
  fbdProgram->m_nPanelMode = 0;
  fbd->ShowDevicePanel(false);
}

TEST_F(CFBDFrameTest, testThePanelsClockPageIsPaintedAndKeptCurrent) {
  OpenFbdProject();
  FbdPanel& panel = ShowFbdPanelMaximized();
  // The stopped menu's clock item, as OK opens it.
  fbdProgram->m_nPanelLevel = 2;
  fbdProgram->m_nMenuItem = 9;
  fbdProgram->m_nPanelSubState = 0;
  fbdProgram->m_nCursorCell = 64;
  panel.RenderRtcScreen(*fbdProgram);
  // Cell 18 gets a value that the clock page does not have there. If painting used the stored
  // cells as they are, 279 would survive; its disappearance shows that the page is composed anew
  // for the paint.
  panel.m_lcdCells.Set(18, 279);  // the painter composes the page again
  const QImage image = Grab();
  EXPECT_EQ(panel.m_lcdCells.Get(12), 333);
  EXPECT_NE(panel.m_lcdCells.Get(18), 279);
  const Rect& mark = panel.m_geometry.lcdCellRects[12];
  bool inked = false;
  // Searches the cell for one dark pixel, with a grey value below 64. Right and bottom are not
  // part of the rectangle, and both loops end with the first hit.
  for (int y = mark.top; y < mark.bottom && !inked; ++y) {
    for (int x = mark.left; x < mark.right && !inked; ++x) inked = qGray(image.pixel(x, y)) < 64;
  }
  EXPECT_TRUE(inked);
  Save(fbd->grab().toImage(), "fbd-panel-clock.png");
  fbdProgram->m_nPanelLevel = 1;
  fbdProgram->m_nPanelMode = 0;
  fbd->ShowDevicePanel(false);
}

TEST_F(CFBDFrameTest, testAnFbdStationLinksClosesAndReopensInAFreshFrame) {
  RecordingUiHost host;
  SimulatedRelay relay(PeerKind::kPty);
  OpenFbdProject();
  LinkTo(relay);
  ASSERT_EQ(fbdProgram->m_bLinked, 1);
  const QString online = QString::fromStdString(LoadString(61592));
  EXPECT_TRUE(fbd->StatusPaneText(2).endsWith(online)) << fbd->StatusPaneText(2).toStdString();
  EXPECT_TRUE(fbd->StatusPaneText(0).endsWith(QStringLiteral("3.15"))) << fbd->StatusPaneText(0).toStdString();
  const std::vector<std::string> shown = host.Notices();
  EXPECT_NE(std::find(shown.begin(), shown.end(), LoadString(61705)), shown.end());
  QCoreApplication::processEvents();  // the panes' new widths
  Save(frame->grab().toImage(), "fbd-frame.png");

  // The window goes: the main frame forgets it.
  QPointer<gui::CFBDFrame> first(fbd);
  fbd->close();
  // Closing only schedules the deletion of the frame. Deferred deletes are sent here explicitly,
  // because an ordinary processEvents call does not carry them out.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(first.isNull());
  EXPECT_EQ(frame->ActiveFrame(), nullptr);
  // The station chosen again comes in a fresh frame that shows the link and
  // stops the relay.
  ASSERT_TRUE(frame->SelectStation(0));
  auto* again = dynamic_cast<gui::CFBDFrame*>(frame->ActiveFrame());
  ASSERT_NE(again, nullptr);
  // The link belongs to the program and not to the window: the fresh frame has to read the online
  // state from it when it opens.
  EXPECT_TRUE(again->StatusPaneText(2).endsWith(online));
  relay.Update([](RelayState& s) { s.running = true; });
  RunCommand(cmd::kStop);
  EXPECT_EQ(relay.CountOf("ST"), 1);
  EXPECT_FALSE(relay.State().running);

  // The relay falls silent: offline, and the version it reported stays shown.
  relay.DisconnectAfter(0);
  // The loss is noticed by the link's own traffic while the event loop turns, so the test waits up
  // to 10 seconds for the flag and goes on as soon as it drops.
  ASSERT_TRUE(QTest::qWaitFor([&] { return fbdProgram->m_bLinked == 0; }, 10000));
  again->RefreshStatusBar();
  EXPECT_EQ(again->StatusPaneText(0), QStringLiteral(" Ver:3.15"));
}

TEST_F(CFBDFrameTest, testOpeningTheSymbolGridMarksTheProjectChanged) {
  OpenFbdProject();
  ASSERT_FALSE(frame->GetDocument()->IsModified());
  // Opening the grid is enough, nothing is typed into it. The window's modified mark is checked
  // along with the document's flag, since the title has to follow the document.
  RunCommand(cmd::kSymbol);
  EXPECT_TRUE(frame->GetDocument()->IsModified());
  EXPECT_TRUE(frame->isWindowModified());
}


TEST_F(CFBDFrameTest, testLinkEndsASourceEditOpenOnThePanel) {
  RecordingUiHost host;
  SimulatedRelay relay(PeerKind::kPty);
  OpenFbdProject();
  ClearDiagram();
  fbdProgram->m_nPassword = 0;
  AddFbdBlock(*fbdProgram, 2, "I01", {100, 100});
  AddFbdBlock(*fbdProgram, 5, "Q01", {300, 100});
  fbdProgram->ConnectPins(FbdPin(*fbdProgram, "I01", "0", 1), FbdPin(*fbdProgram, "Q01", "1", 0), 1);
  fbd->showMaximized();
  RunCommand(fbdframecmd::kEnterPanel);
  ASSERT_EQ(fbdProgram->m_nPanelMode, 1);
  // Q01's input opened for a new source, which the keys turn to I02 on the LCD.
  ClickFbdPanelKeys({FbdPanelKey::kEsc, FbdPanelKey::kOk, FbdPanelKey::kLeft, FbdPanelKey::kSel, FbdPanelKey::kOk,
                     FbdPanelKey::kRight, FbdPanelKey::kUp});
  ASSERT_EQ(fbdProgram->m_nPanelSubState, 2);
  LinkTo(relay);
  ASSERT_EQ(fbdProgram->m_bLinked, 1);
  // Link pressed ESC first: the edit is dropped and the link screen shows the diagram.
  EXPECT_EQ(fbdProgram->m_nPanelSubState, 0);
  // Looks at the model and at the LCD separately. The program still wires Q01 to I01, and the
  // third LCD line shows I01 in its characters 2 to 4, so neither has kept the half-made change to
  // I02.
  EXPECT_EQ(fbdProgram->InputSourceOfPin(fbdProgram->BlockNamed("Q01"), 1), "I01");
  EXPECT_EQ(LcdLines(fbd->DevicePanel().Panel().m_lcdCells)[2].substr(1, 3), "I01");
  // Leaving panel mode asks a question. The answer is set before the command, as the recording
  // host has to reply without a user.
  host.SetAnswer(false);
  RunCommand(fbdframecmd::kEnterPanel);
  EXPECT_EQ(fbdProgram->m_nPanelMode, 0);
}

/// The operand dialogs, opened by a double-click in the real view.
class FbdOperandDialogsTest : public CFBDFrameTest {
protected:
  // The order matters: the model is set first, the number pools are rebuilt from its counts, and
  // the history is reset last, so that a test starts with depth 0. The 12 inputs given here are
  // the 12 entries an input dialog lists.
  void SetUp() override {
    OpenFbdProject();
    ClearDiagram();
    CModelType model;
    model.m_nInputs = 12;
    model.m_nAnalogInputs = 4;
    model.m_nOutputs = 8;
    model.m_nMarkers = 63;
    model.m_nNMarkers = 63;
    model.m_nX = 12;
    model.m_nY = 12;
    model.m_nZ = 4;
    model.m_nH = 31;
    model.m_nL = 8;
    model.m_nAq = 4;
    model.m_nAt = 4;
    model.m_nFastInputs = 2;
    model.m_nJ = model.m_nK = 63;
    model.m_nNi = 31;
    model.m_nNq = 15;
    fbdProgram->SetModelType(std::make_unique<CModelType>(model));
    fbdProgram->m_fViewZoom = 1.0f;
    fbdProgram->RebuildNumberPools();
    fbdProgram->ResetUndoHistory();
  }
  void DoubleClick(Point page) { QTest::mouseDClick(fbdView->viewport(), Qt::LeftButton, {}, At(page)); }
  // The field number is the position in the dialog's own field list, which the tests note beside
  // each dialog. The static cast is unchecked, so the dialog must be a ParamDialog; a field that
  // is not a line edit gives null.
  static QLineEdit* Edit(QDialog& dialog, int field) {
    return qobject_cast<QLineEdit*>(static_cast<gui::ParamDialog&>(dialog).FieldWidget(field));
  }
  static QComboBox* Combo(QDialog& dialog, int field) {
    return qobject_cast<QComboBox*>(static_cast<gui::ParamDialog&>(dialog).FieldWidget(field));
  }
  /// The class of the form block `index` opens; the form is saved and cancelled.
  QString OpenForm(int index) {
    QString opened;
    // Queued before the dialog is opened: EditBlockProperties runs a modal loop and the zero timer
    // fires inside it. The captured string stays valid because this function has not returned
    // while the loop runs.
    QTimer::singleShot(0, [&opened] {
      auto* dialog = qobject_cast<gui::ParamDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      opened = dialog->objectName();
      SaveDialog(*dialog);
      dialog->reject();
    });
    fbdView->Controller().EditBlockProperties(index);
    return opened;
  }
  /// OK while the dialog refuses: the message shown, the box closed.
  static QString RefusedOk(QDialog& dialog) {
    QString message;
    QTimer::singleShot(0, [&message] {
      auto* box = qobject_cast<gui::CMessageBoxDlg*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      message = box->m_strMessage;
      box->accept();
    });
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    return message;
  }
};

TEST_F(FbdOperandDialogsTest, testAnInputIsRenumberedFromItsDialog) {
  Add(2, "I01", {100, 100});
  Add(24, "B001", {300, 100});
  auto& hmi = dynamic_cast<CHMI&>(Add(10, "H01", {100, 300}));
  // The text page names I01 by the code byte F2 and three characters. It is there to see whether
  // renumbering reaches references that are plain text and not only wires.
  hmi.m_szText[0] = static_cast<char>(0xF2);
  std::copy_n("I01", 3, hmi.m_szText.begin() + 1);
  fbdProgram->ConnectPins(FbdPin(*fbdProgram, "I01", "0", 1), FbdPin(*fbdProgram, "B001", "1", 0), 1);
  fbdProgram->ResetUndoHistory();

  // Cancel changes nothing.
  WhenDialog<gui::CInputDlg>([](gui::CInputDlg& dialog) {
    Combo(dialog, 0)->setCurrentText(QStringLiteral("I03"));
    dialog.reject();
  });
  DoubleClick({120, 120});
  EXPECT_EQ(fbdProgram->m_Blocks.At(0)->m_strName, "I01");
  EXPECT_EQ(UndoDepth(), 0);

  WhenDialog<gui::CInputDlg>([](gui::CInputDlg& dialog) {
    EXPECT_EQ(dialog.objectName(), QStringLiteral("CInputDlg"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Input"));
    QComboBox* numbers = Combo(dialog, 0);
    ASSERT_NE(numbers, nullptr);
    EXPECT_EQ(numbers->currentText(), QStringLiteral("I01"));
    EXPECT_EQ(numbers->count(), 12);
    numbers->setCurrentText(QStringLiteral("I03"));
    SaveDialog(dialog);
    dialog.accept();
  });
  DoubleClick({120, 120});
  EXPECT_EQ(fbdProgram->m_Blocks.At(0)->m_strName, "I03");
  // Renumbering has to reach each place that knows the old name: the block's pin, the source noted
  // at the AND's input, the wire, the number pool and the text page. Number 1 becomes free and 3
  // taken, and all of it is one undo step.
  EXPECT_EQ(FbdPin(*fbdProgram, "I03", "0", 1).m_nLinkCount, 1);
  EXPECT_EQ(FbdPin(*fbdProgram, "B001", "1", 0).m_strSource, "I03");
  EXPECT_EQ(fbdProgram->m_Wires.m_aWires[0].m_strSource, "I03");
  EXPECT_FALSE(fbdProgram->m_pSymbolTable->IsUsed(CSymbolTable::kInputs, 1));
  EXPECT_TRUE(fbdProgram->m_pSymbolTable->IsUsed(CSymbolTable::kInputs, 3));
  const auto& page = dynamic_cast<const CHMI&>(*fbdProgram->m_Blocks.At(2));
  EXPECT_EQ(std::string(page.m_szText.begin() + 1, page.m_szText.begin() + 4), "I03");
  EXPECT_EQ(UndoDepth(), 1);
  EXPECT_TRUE(frame->GetDocument()->IsModified());
}

TEST_F(FbdOperandDialogsTest, testAnalogDialogsEditTheirChannels) {
  // V02 and Ai02 share channel 2, which is element 1 of the arrays checked below. A value typed in
  // the V dialog must therefore turn up in the channel's array and in the Ai02 block as well.
  Add(33, "V02", {100, 100});
  Add(3, "Ai02", {300, 100});
  Add(38, "AQ01", {500, 100});
  WhenDialog<gui::CVDlg>([](gui::CVDlg& dialog) {
    // Fields: number, analog name, computed value, value, gain, offset, symbol.
    QLineEdit* gain = Edit(dialog, 4);
    ASSERT_NE(gain, nullptr);
    gain->selectAll();
    QTest::keyClicks(gain, QStringLiteral("1000"));  // the last 0 is refused
    EXPECT_EQ(gain->text(), QStringLiteral("100"));
    QLineEdit* offset = Edit(dialog, 5);
    offset->selectAll();
    QTest::keyClicks(offset, QStringLiteral("-51"));  // -51 is refused, -5 stays
    EXPECT_EQ(offset->text(), QStringLiteral("-5"));
    QLineEdit* value = Edit(dialog, 3);
    value->selectAll();
    QTest::keyClicks(value, QStringLiteral("2.5"));
    SaveDialog(dialog);
    dialog.accept();
  });
  DoubleClick({120, 120});
  EXPECT_EQ(fbdProgram->m_anAnalogGain[1], 100);
  EXPECT_EQ(fbdProgram->m_anAnalogOffset[1], -5);
  EXPECT_EQ(fbdProgram->m_anAnalogSign[1], 0);
  EXPECT_FLOAT_EQ(fbdProgram->m_afSimAnalog[1], 2.5f);
  EXPECT_FLOAT_EQ(dynamic_cast<const CAinput&>(*fbdProgram->m_Blocks.At(1)).m_fValue, 2.5f);

  WhenDialog<gui::CAQDlg>([](gui::CAQDlg& dialog) {
    // Fields: number, mode, preset, information, symbol.
    QLineEdit* preset = Edit(dialog, 2);
    preset->selectAll();
    QTest::keyClicks(preset, QStringLiteral("3000"));
    // The preset is typed before the mode is chosen, so the change of mode has to look at the
    // value already there: 3000 is cut to 2047 at once, without waiting for OK.
    Combo(dialog, 1)->setCurrentIndex(1);  // current mode: the preset is capped
    EXPECT_EQ(preset->text(), QStringLiteral("2047"));
    const auto* info = qobject_cast<QLabel*>(dialog.FieldWidget(3));
    EXPECT_TRUE(info->text().startsWith(QStringLiteral("Current mode, reset at stop   DRD4"))) << info->text().toStdString();
    SaveDialog(dialog);
    dialog.accept();
  });
  DoubleClick({520, 120});
  EXPECT_EQ(fbdProgram->m_anSysDrValues[0], 1);
  // The first four values hold the modes of the AQ channels and the presets follow, so AQ01 has
  // its mode in element 0 and its preset in element 4, the DRD4 named in the dialog. The preset
  // 2047 gives the block an output of 500.
  EXPECT_EQ(fbdProgram->m_anSysDrValues[4], 2047);
  EXPECT_EQ(dynamic_cast<const CAQ&>(*fbdProgram->m_Blocks.At(2)).m_nOutput, 500);
}

TEST_F(FbdOperandDialogsTest, testTheVDialogKeepsAGainOfOneToNineHundredNinetyNineAsTheAnalogSettingsDo) {
  Add(33, "V02", {100, 100});
  WhenDialog<gui::CVDlg>([](gui::CVDlg& dialog) {
    QLineEdit* gain = Edit(dialog, 4);
    ASSERT_NE(gain, nullptr);
    gain->selectAll();
    QTest::keyClicks(gain, QStringLiteral("0"));  // a gain of zero is refused as typed
    // The field held 10 and was fully selected. A refused key leaves the text as it was, selection
    // included, so the old 10 is still there and the next step can select and erase it.
    EXPECT_EQ(gain->text(), QStringLiteral("10"));
    gain->selectAll();
    QTest::keyClick(gain, Qt::Key_Backspace);
    // An empty field has to be possible while typing, so it is OK that refuses it and names the
    // range. The zero typed into the empty field afterwards is again refused by the key itself.
    EXPECT_EQ(RefusedOk(dialog), QStringLiteral("Out of range: enter a number from 1 to 999."));
    QTest::keyClicks(gain, QStringLiteral("0"));
    EXPECT_EQ(gain->text(), QString());
    QTest::keyClicks(gain, QStringLiteral("999"));
    SaveDialog(dialog);
    dialog.accept();
  });
  DoubleClick({120, 120});
  EXPECT_EQ(fbdProgram->m_anAnalogGain[1], 999);
}

TEST_F(FbdOperandDialogsTest, testBlCellsShiftAndLinkFieldsAreTypedKeyByKey) {
  Add(58, "B001", {100, 100});
  Add(12, "B002", {300, 100});
  Add(13, "L01", {500, 100});
  WhenDialog<gui::CBLDlg>([](gui::CBLDlg& dialog) {
    gui::CEditListCtrl* list = dialog.List();
    // The inputs of a row are the binary digits of its number, which is why row 5 shows 1 and 0 in
    // these two columns.
    EXPECT_EQ(list->item(5, 1)->text(), QStringLiteral("1"));
    EXPECT_EQ(list->item(5, 2)->text(), QStringLiteral("0"));
    // The output of row n is bit n of the stored word. Rows 1, 3, 5 and 7 give 2 + 8 + 32 + 128 =
    // 170, which is the 0xAA expected after OK.
    for (int row : {1, 3, 5, 7}) {
      const QRect cell = list->visualItemRect(list->item(row, gui::CBLDlg::kOutputColumn));
      // Clicking the cell opens its editor, so the editor is fetched anew for each row. Return
      // commits the cell before the next one is opened.
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
      gui::CListCellEdit* edit = list->openEdit();
      ASSERT_NE(edit, nullptr);
      edit->selectAll();
      QTest::keyClicks(edit, QStringLiteral("7"));  // refused
      EXPECT_EQ(edit->text(), QStringLiteral("0"));
      edit->selectAll();
      QTest::keyClicks(edit, QStringLiteral("1"));
      QTest::keyClick(edit, Qt::Key_Return);
    }
    SaveDialog(dialog);
    dialog.accept();
  });
  DoubleClick({120, 120});
  EXPECT_EQ(dynamic_cast<const CBL&>(*fbdProgram->m_Blocks.At(0)).m_nTruthTable, 0xAA);

  WhenDialog<gui::CShiftDlg>([](gui::CShiftDlg& dialog) {
    // Fields: bits, kind, start, symbol.
    Combo(dialog, 1)->setCurrentText(QStringLiteral("Y"));
    QLineEdit* start = Edit(dialog, 2);
    start->selectAll();
    QTest::keyClicks(start, QStringLiteral("0A"));  // Y0A with 8 bits runs past Y12
    EXPECT_EQ(start->text(), QStringLiteral("0A")) << "kept as typed: OK names the starts 8 bits allow";
    Combo(dialog, 0)->setCurrentText(QStringLiteral("3"));
    start->selectAll();
    // Start numbers are hexadecimal. From 0A, which is 10, only Y10, Y11 and Y12 in decimal are
    // left, so the bit list shrinks to three entries. With 2 bits the start may go up to 0B, as 11
    // and 12 still fit.
    QTest::keyClicks(start, QStringLiteral("0A"));
    EXPECT_EQ(Combo(dialog, 0)->count(), 3);
    Combo(dialog, 0)->setCurrentText(QStringLiteral("2"));
    start->selectAll();
    QTest::keyClicks(start, QStringLiteral("0B"));
    EXPECT_EQ(start->text(), QStringLiteral("0B"));
    SaveDialog(dialog);
    dialog.accept();
  });
  DoubleClick({320, 120});
  const auto& shift = dynamic_cast<const CShift&>(*fbdProgram->m_Blocks.At(1));
  EXPECT_EQ(shift.m_nCoilKind, 1);
  EXPECT_EQ(shift.m_nFirstCoil, 0x0B);
  EXPECT_EQ(shift.m_nBits, 2);

  WhenDialog<gui::CLinkDlg>([](gui::CLinkDlg& dialog) {
    // Fields: number, direction, count, kind, start, table start, symbol.
    dialog.findChild<QRadioButton*>(QStringLiteral("field1_1"))->click();
    EXPECT_TRUE(Combo(dialog, 5)->isEnabled());
    Combo(dialog, 5)->setCurrentText(QStringLiteral("57"));
    QLineEdit* start = Edit(dialog, 4);
    start->selectAll();
    // The 20 is hexadecimal too and lies past the 12 inputs, so the field falls back to the last
    // one, C. A start there leaves too few points for the count that is set, and OK still refuses
    // until 5 is typed.
    QTest::keyClicks(start, QStringLiteral("20"));
    EXPECT_EQ(start->text(), QStringLiteral("C"));
    // Points past the inputs: refused with the link bit message, the dialog stays.
    EXPECT_EQ(RefusedOk(dialog), QString::fromStdString(LoadString(62127)));
    start->selectAll();
    QTest::keyClicks(start, QStringLiteral("5"));
    SaveDialog(dialog);
    dialog.accept();
  });
  DoubleClick({520, 120});
  const auto& link = dynamic_cast<const CLink&>(*fbdProgram->m_Blocks.At(2));
  EXPECT_EQ(link.m_nDirection, 1);
  EXPECT_EQ(link.m_nTableStart, 57);
  EXPECT_EQ(link.m_nStartCoil, 5);
}

TEST_F(FbdOperandDialogsTest, testBlCellEscDropsTheTypedOutputAndTheInputColumnsStayFixed) {
  Add(58, "B001", {100, 100});
  QString inputShown;
  WhenDialog<gui::CBLDlg>([&inputShown](gui::CBLDlg& dialog) {
    // Active as under the user's hands: Esc reaches the cell, not the frame's tools.
    dialog.activateWindow();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    gui::CEditListCtrl* list = dialog.List();
    const QRect cell = list->visualItemRect(list->item(1, gui::CBLDlg::kOutputColumn));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    gui::CListCellEdit* edit = list->openEdit();
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("1"));
    // Escape must throw away the 1 typed into this cell alone and leave the dialog open. The truth
    // table of 0 at the end shows that the 1 was not stored.
    QTest::keyClick(edit, Qt::Key_Escape);
    QApplication::processEvents();
    // Shift+Tab walks into the inputs, whose pattern the table fixes.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::keyClick(list->openEdit(), Qt::Key_Backtab, Qt::ShiftModifier);
    QApplication::processEvents();
    edit = list->openEdit();
    ASSERT_NE(edit, nullptr);
    // Moving back by one column lands on the last input. The editor does open there, so the
    // protection has to lie in what is taken over: the typed text is dropped and the cell keeps
    // its 0.
    ASSERT_EQ(edit->column(), gui::CBLDlg::kOutputColumn - 1);
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("zz"));
    QTest::keyClick(edit, Qt::Key_Return);
    QApplication::processEvents();
    inputShown = list->item(1, gui::CBLDlg::kOutputColumn - 1)->text();
    SaveDialog(dialog);
    dialog.accept();
  });
  DoubleClick({120, 120});
  EXPECT_EQ(inputShown.toStdString(), "0");
  EXPECT_EQ(dynamic_cast<const CBL&>(*fbdProgram->m_Blocks.At(0)).m_nTruthTable, 0);
}

TEST_F(FbdOperandDialogsTest, testEveryOperandFormOpensFromTheView) {
  // Each row of the operand table opens its own form class from the view.
  int x = 40;
  for (const OperandDialogSpec& spec : OperandDialogModel::Table()) {
    // The name is made from the prefix of the number pool the type belongs to, so the test needs
    // no list of names and a new row in the table is covered without a change here.
    const std::string name = std::string(CSymbolTable::Prefix(CFBDProgram::PoolFamilyOfType(spec.type))) + "01";
    Add(spec.type, name, {x, 100});
    x += 70;
  }
  for (int i = 0; i < static_cast<int>(OperandDialogModel::Table().size()); ++i) {
    const OperandDialogSpec& spec = OperandDialogModel::Table()[static_cast<std::size_t>(i)];
    // The blocks were added to an empty diagram in table order, so the index of a row is also the
    // index of its block.
    const QString opened = OpenForm(i);
    EXPECT_EQ(opened, QString::fromLatin1(spec.className));
  }
}

/// The dialogs of the blocks numbered in a word, opened by a double-click.
class FbdNumberedDialogsTest : public FbdOperandDialogsTest {
protected:
  void SetUp() override {
    FbdOperandDialogsTest::SetUp();
    // A copy is changed and then set in place of the old model. The pools have to be rebuilt after
    // that, since they were made for the counts of the previous model.
    CModelType model = *fbdProgram->m_pCurrentModelType;
    GiveNumberedBlockCounts(model, 4);
    fbdProgram->SetModelType(std::make_unique<CModelType>(model));
    fbdProgram->RebuildNumberPools();
    fbdProgram->ResetUndoHistory();
  }
  // The number of these blocks is kept apart from their name: B001 can be AS 1 or AS 3. It is set
  // after the block is added, and the pools are then rebuilt so that the number counts as taken.
  CItemBase& AddNumbered(int type, const std::string& name, Point at, int number) {
    CItemBase& block = AddFbdBlock(*fbdProgram, type, name, at);
    CFBDProgram::SetPoolNumber(block, number);
    fbdProgram->RebuildNumberPools();
    fbdProgram->ResetUndoHistory();
    return block;
  }
  // Sends real keys instead of setting the text, because setText would go past the check that
  // refuses single keys. The selection makes the first accepted key replace the old text.
  static void Retype(QLineEdit* edit, const QString& text) {
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }
  // Fetches the block by index each time, so that a test does not hold on to a reference across an
  // edit or an undo. The reference cast throws on a wrong type, which ends the test as a failure.
  template <class B>
  B& Block(int index) {
    return dynamic_cast<B&>(*fbdProgram->m_Blocks.At(index));
  }
};

TEST_F(FbdNumberedDialogsTest, testAsIsTypedKeyByKeyAndRefusesATakenNumber) {
  AddNumbered(50, "B001", {100, 100}, 1);
  AddNumbered(50, "B002", {300, 100}, 2);
  // Cancel leaves block, pools and undo as they were.
  WhenDialog<gui::CASDlg>([](gui::CASDlg& dialog) {
    Retype(Edit(dialog, 3), QStringLiteral("99"));
    dialog.reject();
  });
  DoubleClick({120, 120});
  EXPECT_EQ(Block<CAS>(0).m_nV1, 0);
  EXPECT_EQ(UndoDepth(), 0);

  WhenDialog<gui::CASDlg>([](gui::CASDlg& dialog) {
    // Fields: function, number, current value, V1, V2, V3, symbol.
    EXPECT_EQ(dialog.objectName(), QStringLiteral("CASDlg"));
    QLineEdit* v1 = Edit(dialog, 3);
    Retype(v1, QStringLiteral("12a"));
    EXPECT_EQ(v1->text(), QStringLiteral("12"));
    Retype(Edit(dialog, 4), QStringLiteral("--1"));  // the second "-" is refused
    EXPECT_EQ(Edit(dialog, 4)->text(), QStringLiteral("-1"));
    Retype(Edit(dialog, 5), QStringLiteral("-32768"));
    QLineEdit* number = Edit(dialog, 1);
    Retype(number, QStringLiteral("5"));  // past the model's four: kept, OK names the range
    // The number field lets 5 stand and leaves the judgement to OK. OK then has two different
    // reasons to refuse: 5 is above the model's count of 4, and 2 belongs to the other block. Only
    // the free 3 passes.
    EXPECT_EQ(number->text(), QStringLiteral("5"));
    EXPECT_EQ(RefusedOk(dialog), QStringLiteral("Out of range: enter a number from 01 to 04."));
    Retype(number, QStringLiteral("2"));
    EXPECT_EQ(RefusedOk(dialog), QStringLiteral("AS 02 used as a double coil!"));
    Retype(number, QStringLiteral("3"));
    SaveDialog(dialog);
    dialog.accept();
  });
  DoubleClick({120, 120});
  EXPECT_EQ(Block<CAS>(0).m_nV1, 12);
  EXPECT_EQ(Block<CAS>(0).m_nV2, -1);
  EXPECT_EQ(Block<CAS>(0).m_nV3, -32768);
  EXPECT_EQ(Block<CAS>(0).m_nNumber, 3);
  // Changing the number returns the old one to the pool. The cancelled dialog and the two refused
  // tries left no steps, so the depth is 1.
  EXPECT_FALSE(fbdProgram->m_pSymbolTable->IsUsed(CSymbolTable::kAs, 1));
  EXPECT_TRUE(fbdProgram->m_pSymbolTable->IsUsed(CSymbolTable::kAs, 3));
  EXPECT_EQ(UndoDepth(), 1);
  EXPECT_TRUE(frame->GetDocument()->IsModified());
}

TEST_F(FbdNumberedDialogsTest, testDrPidAndCvStoreTheirValues) {
  AddNumbered(39, "B001", {100, 100}, 0xC9);
  AddNumbered(52, "B002", {300, 100}, 1);
  AddNumbered(66, "B003", {500, 100}, 1);
  WhenDialog<gui::CDRDlg>([](gui::CDRDlg& dialog) {
    // Fields: number, current value, preset, role, symbol.
    const auto* role = qobject_cast<QLabel*>(dialog.FieldWidget(3));
    EXPECT_EQ(role->text(), QStringLiteral("PLSY instruction for output of current value of pulse number"));
    // The role text depends on the register number and is updated while the number is typed,
    // before OK. Small letters are turned into capitals.
    Retype(Edit(dialog, 0), QStringLiteral("ca"));
    EXPECT_EQ(Edit(dialog, 0)->text(), QStringLiteral("CA"));
    EXPECT_EQ(role->text(), QStringLiteral("AT01 current Fahrenheit"));
    // The minus is refused and the 0 stays, as this register holds no negative values; 65535 is
    // the largest value of an unsigned 16-bit word.
    Retype(Edit(dialog, 2), QStringLiteral("-"));  // unsigned registers
    EXPECT_EQ(Edit(dialog, 2)->text(), QStringLiteral("0"));
    Retype(Edit(dialog, 2), QStringLiteral("65535"));
    SaveDialog(dialog);
    dialog.accept();
  });
  DoubleClick({120, 120});
  EXPECT_EQ(Block<CDR>(0).m_nPreset, 65535);
  EXPECT_EQ(Block<CDR>(0).m_nRegister, 0xCA);

  WhenDialog<gui::CPIDDlg>([](gui::CPIDDlg& dialog) {
    // Fields: number, current value, SV, PV, Ts, Kp, Ti, Td, direction, symbol.
    EXPECT_EQ(Edit(dialog, 4)->text(), QStringLiteral("1"));
    // The field does not take 0, so its lowest value, 1, stays. The set value in the next line
    // does accept a minus.
    Retype(Edit(dialog, 4), QStringLiteral("0"));
    EXPECT_EQ(Edit(dialog, 4)->text(), QStringLiteral("1"));
    Retype(Edit(dialog, 2), QStringLiteral("-500"));
    Retype(Edit(dialog, 0), QStringLiteral("1F"));  // past the model's 30: kept for OK to refuse
    EXPECT_EQ(Edit(dialog, 0)->text(), QStringLiteral("1F"));
    Retype(Edit(dialog, 0), QStringLiteral("1E"));
    EXPECT_FALSE(dialog.FieldWidget(8)->isVisible());
    SaveDialog(dialog);
    dialog.accept();
  });
  DoubleClick({320, 120});
  EXPECT_EQ(Block<CPID>(1).m_nSV, -500);
  EXPECT_EQ(Block<CPID>(1).m_nNumber, 0x1E);

  WhenDialog<gui::CCVDlg>([](gui::CCVDlg& dialog) {
    // Fields: number, current value, Source, Min1, Max1, Min2, Max2, symbol.
    Retype(Edit(dialog, 2), QStringLiteral("1-2"));  // the "-" is refused
    EXPECT_EQ(Edit(dialog, 2)->text(), QStringLiteral("12"));
    Retype(Edit(dialog, 3), QStringLiteral("-12"));
    // No block can have number 0. The typed 00 is not taken over, and the block keeps number 1
    // after OK.
    Retype(Edit(dialog, 0), QStringLiteral("00"));
    SaveDialog(dialog);
    dialog.accept();
  });
  DoubleClick({520, 120});
  EXPECT_EQ(Block<CCV>(2).m_nSource, 12);
  EXPECT_EQ(Block<CCV>(2).m_nMin1, -12);
  EXPECT_EQ(Block<CCV>(2).m_nNumber, 1);
}

TEST_F(FbdNumberedDialogsTest, testComparatorAndRampFollowTheirModesWithPins) {
  auto& compare = dynamic_cast<CAnalogCompare&>(AddNumbered(23, "B001", {100, 100}, 1));
  // The comparator is put into a mode with a fifth pin, so the pin count and the pin record for
  // input 4 are set to match. That pin takes the reference, which is then linked to Ai01.
  compare.m_nMode = 1;
  compare.m_nPinCount = 5;
  AddFbdPin(*fbdProgram, "B001", "4", 0);
  AddNumbered(54, "B002", {300, 100}, 1);
  Add(3, "Ai01", {20, 300});
  fbdProgram->ConnectPins(FbdPin(*fbdProgram, "Ai01", "0", 1), FbdPin(*fbdProgram, "B001", "4", 0), 1);
  fbdProgram->ResetUndoHistory();
  WhenDialog<gui::CAnalogCompareDlg>([](gui::CAnalogCompareDlg& dialog) {
    // Fields: mode, mode text, number, Ax, Ay, preset Ax, preset Ay, reference, symbol.
    EXPECT_FALSE(dialog.FieldWidget(7)->isEnabled());  // the reference is linked
    // The mask holds the point in place, so four digits are enough: 0250 reads 02.50 and is stored
    // as 2.5.
    Retype(Edit(dialog, 5), QStringLiteral("0250"));   // the mask keeps its point
    EXPECT_EQ(Edit(dialog, 5)->text(), QStringLiteral("02.50"));
    Combo(dialog, 0)->setCurrentText(QStringLiteral("4"));
    EXPECT_FALSE(dialog.FieldWidget(6)->isVisible());
    EXPECT_EQ(qobject_cast<QLabel*>(dialog.FieldWidget(1))->text(), QStringLiteral("Ref.>=Ax"));
    SaveDialog(dialog);
    dialog.accept();
  });
  DoubleClick({120, 120});
  EXPECT_EQ(Block<CAnalogCompare>(0).m_nMode, 3);
  EXPECT_FLOAT_EQ(Block<CAnalogCompare>(0).m_fPresetAx, 2.5f);
  // The list counts modes from 1 and the block from 0, so entry 4 is mode 3. That mode has no Ay,
  // so the reference moves up from input 4 to input 3 and its link has to move with it.
  EXPECT_EQ(FbdPin(*fbdProgram, "B001", "3", 0).m_strSource, "Ai01");

  WhenDialog<gui::CARDlg>([](gui::CARDlg& dialog) {
    // Fields: mode, number, current value, five rows, gain, Ta, offset, symbol.
    Combo(dialog, 0)->setCurrentText(QStringLiteral("2"));
    EXPECT_FALSE(dialog.FieldWidget(10)->isVisible());
    EXPECT_EQ(Edit(dialog, 7)->text(), QStringLiteral("1000"));
    QLineEdit* ta = Edit(dialog, 9);
    EXPECT_EQ(ta->text(), QStringLiteral("0010.0"));
    // Five digits fill the mask around its point: 00125 reads 0012.5. The value ends up in the
    // block's m_fGain, which is why that field is compared with 12.5.
    Retype(ta, QStringLiteral("00125"));
    EXPECT_EQ(ta->text(), QStringLiteral("0012.5"));
    SaveDialog(dialog);
    dialog.accept();
  });
  DoubleClick({320, 120});
  EXPECT_FLOAT_EQ(Block<CAR>(1).m_fGain, 12.5f);
  EXPECT_EQ(Block<CAR>(1).m_nPinCount, 11);
  EXPECT_EQ(UndoDepth(), 2);
}

TEST_F(FbdNumberedDialogsTest, testTheRtcLocationShowsItsDigitsInFull) {
  auto& rtc = dynamic_cast<CRTC&>(AddNumbered(22, "B001", {100, 100}, 1));
  rtc.m_nMode = 5;
  rtc.m_nOffWeekday = 5;  // longitude
  rtc.m_nOffHour = 7;     // latitude
  rtc.m_nOffMonth = 3;    // offset minutes
  QStringList shown;
  WhenDialog<gui::CRTCDlg>([&shown](gui::CRTCDlg& dialog) {
    // The three fields have widths of their own: 5 is filled up to three digits as 005, while 7
    // and 3 get two digits. Reading before reject is enough, as the text is made when the dialog
    // opens.
    for (const int field : {19, 21, 23}) shown << Edit(dialog, field)->text();
    dialog.reject();
  });
  DoubleClick({120, 120});
  EXPECT_EQ(shown, (QStringList{QStringLiteral("005"), QStringLiteral("07"), QStringLiteral("03")}));
}

TEST_F(FbdNumberedDialogsTest, testRtcAndLgDialogs) {
  AddNumbered(22, "B001", {100, 100}, 1);
  Add(64, "LG01", {300, 100});
  WhenDialog<gui::CRTCDlg>([](gui::CRTCDlg& dialog) {
    Combo(dialog, 0)->setCurrentText(QStringLiteral("3"));  // month interval
    EXPECT_FALSE(dialog.FieldWidget(7)->isVisible());        // no hours
    EXPECT_TRUE(dialog.FieldWidget(15)->isVisible());
    // The date is chosen for its day: February 29 does not exist in 2007, so OK refuses it, and
    // changing the year alone to 08, a leap year, makes the same month and day acceptable.
    Retype(Edit(dialog, 14), QStringLiteral("07"));
    Retype(Edit(dialog, 15), QStringLiteral("2"));
    Retype(Edit(dialog, 16), QStringLiteral("29"));
    EXPECT_EQ(RefusedOk(dialog), QString::fromStdString(LoadString(61533)));
    Retype(Edit(dialog, 14), QStringLiteral("08"));
    SaveDialog(dialog);
    dialog.accept();
  });
  DoubleClick({120, 120});
  const auto& rtc = Block<CRTC>(0);
  EXPECT_EQ(rtc.m_nMode, 2);
  EXPECT_EQ(rtc.m_strOffYear, "08");
  EXPECT_EQ(rtc.m_nOffMonth, 2);
  EXPECT_EQ(rtc.m_nOffDay, 29);

  WhenDialog<gui::CLGDlg>([](gui::CLGDlg& dialog) {
    // The operand-reference row: kind list, reference, constant.
    gui::CLadPresetRow* row = dialog.Row(0);
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->m_edtSource->isEnabled());
    row->m_cbxType->setCurrentText(QStringLiteral("B"));
    // Setting the text does not count as a user's choice in Qt, so the signal is sent by hand. The
    // row then swaps its fields: the reference opens with 001 and the constant is locked.
    emit row->m_cbxType->activated(row->m_cbxType->currentIndex());
    QCoreApplication::processEvents();
    EXPECT_TRUE(row->m_edtSource->isEnabled());
    EXPECT_FALSE(row->m_edtValue->isEnabled());
    EXPECT_EQ(row->m_edtSource->text(), QStringLiteral("001"));
    EXPECT_EQ(row->m_cbxType->RangeHint(), nullptr);  // no analog hints here
    // The constant is the log's period, in milliseconds.
    const QList<QLabel*> units = dialog.findChildren<QLabel*>(QRegularExpression(QStringLiteral("^unit\\d+$")));
    ASSERT_EQ(units.size(), 1);
    EXPECT_EQ(units.front()->text(), QStringLiteral("ms"));
    Retype(row->m_edtSource, QStringLiteral("7"));
    EXPECT_EQ(row->m_edtSource->text(), QStringLiteral("7")) << "kept as typed";
    SaveDialog(dialog);
    dialog.accept();
  });
  DoubleClick({320, 120});
  EXPECT_EQ(Block<CLG>(1).m_nPresetType, 5);
  EXPECT_EQ(Block<CLG>(1).m_nPreset, 7);
}

TEST_F(FbdNumberedDialogsTest, testCvIsNoFunctionBlockAndAFullProgramTurnsLgAndMvOff) {
  fbdProgram->m_nGeneration = 0;  // LG, MV and CV are the QM3 family's
  // Reads the number at the end of the capacity pane by walking back over its digits, so the
  // caption in front does not matter.
  const auto freeShown = [this] {
    const QString text = fbd->StatusPaneText(5);
    qsizetype digits = text.size();
    while (digits > 0 && text[digits - 1].isDigit()) --digits;
    return text.mid(digits).toInt();
  };
  AddNumbered(66, "B001", {500, 100}, 1);
  // The blocks are put straight into the list, without position or wires, since only their number
  // matters. Placing 499 of them by mouse would show nothing more about the limit.
  for (int i = 0; i < 499; ++i) fbdProgram->m_Blocks.Add(FbdBlockTypes::CreateForEditor(24));
  // Recording the step also brings the capacity pane up to date; nothing else is called between
  // adding the blocks and reading the pane.
  fbdProgram->PushUndo();
  EXPECT_EQ(freeShown(), 1);  // 499 ANDs; the CV block takes none of the 500
  fbd->UpdateToolButtons();
  const auto button = [this](int bar, int command) {
    return fbd->ToolBar(bar)->findChild<QAction*>(QStringLiteral("cmd%1").arg(command));
  };
  ASSERT_NE(button(FbdFrameHost::kIoPalette, 32857), nullptr);
  EXPECT_TRUE(button(FbdFrameHost::kIoPalette, 32857)->isEnabled());

  fbdProgram->m_Blocks.Add(FbdBlockTypes::CreateForEditor(24));
  fbdProgram->PushUndo();
  EXPECT_EQ(freeShown(), 0);
  fbd->UpdateToolButtons();
  // LG and MV would be refused now: their tools are off; CV still has room.
  EXPECT_FALSE(button(FbdFrameHost::kIoPalette, 32857)->isEnabled());
  EXPECT_FALSE(button(FbdFrameHost::kLogicPalette, 32888)->isEnabled());
  EXPECT_TRUE(button(FbdFrameHost::kFunctionPalette, 32815)->isEnabled());
  QTest::keyClick(fbdView, Qt::Key_L, Qt::ControlModifier);  // the Move tool's key
  // The shortcut has to obey the limit as the button does. If it did not, Ctrl+L would still pick
  // tool 65, whose block could not be placed any more.
  EXPECT_EQ(fbdView->Controller().m_nTool, 0);
  fbdView->Controller().OnBlockTool(66);
  QTest::mouseMove(fbdView->viewport(), At({700, 300}));
  WhenDialog<gui::ParamDialog>([](gui::ParamDialog& dialog) { dialog.accept(); });
  QTest::mousePress(fbdView->viewport(), Qt::LeftButton, {}, At({700, 300}));
  QTest::mouseRelease(fbdView->viewport(), Qt::LeftButton, {}, At({700, 300}));
  // One CV and 500 ANDs were there, so the new block is number 502, at index 501. It is accepted
  // although no function block is left, because CV is not counted as one.
  EXPECT_EQ(fbdProgram->m_Blocks.GetCount(), 502);
  EXPECT_EQ(fbdProgram->m_Blocks.At(501)->m_nType, 66);
}

TEST_F(FbdNumberedDialogsTest, testEveryNumberedFormOpensFromTheView) {
  int x = 40;
  int number = 1;
  for (const NumberedDialogSpec& spec : NumberedBlockDialogModel::Table()) {
    AddNumbered(spec.type, "B00" + std::to_string(number++), {x, 100}, 1);
    x += 70;
  }
  // This block is not in the table of numbered dialogs, so the lookup below gives null for it and
  // the expected class is named directly.
  Add(65, "MV01", {x, 100});
  for (int i = 0; i < fbdProgram->m_Blocks.GetCount(); ++i) {
    const QString opened = OpenForm(i);
    const auto* spec = NumberedBlockDialogModel::SpecOf(fbdProgram->m_Blocks.At(i)->m_nType);
    EXPECT_EQ(opened, QString::fromLatin1(spec != nullptr ? spec->className : "CMVDlg"));
  }
  EXPECT_EQ(UndoDepth(), 0);
}

/// The timer, counter, filter and PWM dialogs: blocks placed as the view
/// places them, edited by a double-click.
class FbdModeDialogsTest : public FbdNumberedDialogsTest {
protected:
  void SetUp() override {
    FbdNumberedDialogsTest::SetUp();
    // Adds counts to the model the base fixture has set, so the order of the two SetUp calls
    // matters. With only 2 PWMs, one block in a paired mode uses up the whole pool.
    CModelType model = *fbdProgram->m_pCurrentModelType;
    model.m_nTimers = 16;
    model.m_nCounters = 16;
    model.m_nF = 240;
    model.m_nPwm = 2;
    fbdProgram->SetModelType(std::make_unique<CModelType>(model));
    fbdProgram->m_nModelCode = 52;  // a model with 1 kHz counters
    fbdProgram->RebuildNumberPools();
    fbdProgram->ResetUndoHistory();
  }
  /// A block of the type placed at `at` after `setup` gave it its mode.
  template <class B>
  B& Place(Point at, std::function<void(B&)> setup = {}) {
    std::unique_ptr<CItemBase> block = FbdBlockTypes::CreateForEditor(B::kType);
    if (setup) setup(static_cast<B&>(*block));
    // The pins of its mode, as the placing dialog gives them.
    block->m_nPinCount = FbdUploadDecoder::PinCountOf(*block);
    EXPECT_EQ(FbdBlockPlacer::Place(*fbdProgram, std::move(block), at), FbdBlockPlacer::Result::Placed);
    fbdProgram->ResetUndoHistory();
    // A placed block goes to the end of the list, so the last one is the new block.
    return dynamic_cast<B&>(*fbdProgram->m_Blocks.At(fbdProgram->m_Blocks.GetCount() - 1));
  }
  void Feed(const std::string& input, const std::string& to, const std::string& pin) {
    // Makes the input block only when it is missing. The height grows with the number of blocks,
    // so inputs do not cover each other: with one block in the diagram the new one stands at 120.
    if (fbdProgram->BlockNamed(input) == nullptr) Add(2, input, {20, 60 * (fbdProgram->m_Blocks.GetCount() + 1)});
    fbdProgram->ConnectPins(FbdPin(*fbdProgram, input, "0", 1), FbdPin(*fbdProgram, to, pin, 0), 1);
    fbdProgram->ResetUndoHistory();
  }
  int Free(int family) const { return fbdProgram->m_pSymbolTable->FreeCount(family); }
};

TEST_F(FbdModeDialogsTest, testATimerBecomesAPairWithItsPresetLinkAndCancelChangesNothing) {
  Place<CTimer>({200, 100});
  const auto timer = [this]() -> CTimer& { return Block<CTimer>(0); };
  // Input 2 is the preset of the mode in which a new timer starts, so this link later locks the
  // preset field and has to survive the change to a pair.
  Feed("I01", timer().m_strName, "2");
  const int free = Free(CSymbolTable::kTimers);
  WhenDialog<gui::CTimerDlg>([](gui::CTimerDlg& dialog) {
    Combo(dialog, 0)->setCurrentText(QStringLiteral("7"));
    dialog.reject();
  });
  DoubleClick({220, 120});
  EXPECT_EQ(timer().m_nMode, 0);
  // A paired mode takes a second number. The dialog may try the mode out, but after Cancel the
  // pool must have as many free numbers as before.
  EXPECT_EQ(Free(CSymbolTable::kTimers), free);
  EXPECT_EQ(UndoDepth(), 0);

  WhenDialog<gui::CTimerDlg>([](gui::CTimerDlg& dialog) {
    // Fields: mode, text, number, two time bases, two currents, two presets, two units, symbol.
    EXPECT_EQ(dialog.objectName(), QStringLiteral("CTimerDlg"));
    EXPECT_FALSE(dialog.FieldWidget(7)->isEnabled());  // the preset input is linked
    Combo(dialog, 0)->setCurrentText(QStringLiteral("7"));
    EXPECT_TRUE(dialog.FieldWidget(8)->isVisible());
    EXPECT_EQ(qobject_cast<QLabel*>(dialog.FieldWidget(1))->text(), QString::fromStdString(LoadString(61541)));
    Combo(dialog, 4)->setCurrentText(QStringLiteral("0.1Sec"));
    // The current value takes the chosen base's digits, as the preset does.
    const auto* current = qobject_cast<QLabel*>(dialog.FieldWidget(6));
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->text(), QStringLiteral("000.0"));
    Retype(Edit(dialog, 8), QStringLiteral("0125"));  // the mask keeps its point
    EXPECT_EQ(Edit(dialog, 8)->text(), QStringLiteral("012.5"));
    SaveDialog(dialog);
    dialog.accept();
  });
  DoubleClick({220, 120});
  EXPECT_EQ(timer().m_nMode, 6);
  EXPECT_EQ(timer().m_nTimeBase2, 1);
  EXPECT_FLOAT_EQ(timer().m_fPreset2, 12.5f);
  // The second timer gets the number after the first, and the pool loses exactly one number more.
  // The first preset stays linked to I01, while the typed 12.5 belongs to the second.
  EXPECT_EQ(timer().m_nTimerNo2, timer().m_nTimerNo + 1);
  EXPECT_EQ(Free(CSymbolTable::kTimers), free - 1);
  EXPECT_EQ(FbdPin(*fbdProgram, timer().m_strName, "2", 0).m_strSource, "I01");
  EXPECT_NO_THROW(FbdPin(*fbdProgram, timer().m_strName, "2", 1));  // the pair's second output
  EXPECT_EQ(UndoDepth(), 1);
  EXPECT_TRUE(frame->GetDocument()->IsModified());
}

TEST_F(FbdModeDialogsTest, testAModeWithoutTheValueAnHmiLineShowsBlanksThatLine) {
  Place<CTimer>({200, 100});
  Place<CCounter>({200, 250}, [](CCounter& c) { c.m_nMode = 7; });
  Place<CAnalogCompare>({200, 400});
  // H01 shows timer 1, the On value (variant 2) of counter 1 and Ay (variant 2)
  // of comparator 1: whole-line items, byte 0 the item code, 1 the kind, 2 and
  // 3 the number, 5 the variant.
  auto& page = dynamic_cast<CHMI&>(AddFbdBlock(*fbdProgram, 10, "H01", {500, 100}));
  page.m_szText.fill(' ');
  // Each literal is split after the code byte because a hex escape in C++ takes all hex digits
  // that follow. Without the split the C and the digits of C01 would be read as part of the
  // number.
  const std::string items[3] = {"\xF0" "T01 0", "\xF0" "C01 2", "\xF0" "G01 2"};
  // A line of the page has 16 characters, so line n starts at 16 times n. The six bytes of an item
  // are followed by blanks.
  for (int line = 0; line < 3; ++line) std::copy(items[line].begin(), items[line].end(), page.m_szText.begin() + 16 * line);
  fbdProgram->ResetUndoHistory();
  const auto line = [this](int n) {
    const auto& text = dynamic_cast<const CHMI&>(*fbdProgram->BlockNamed("H01")).m_szText;
    return std::string(text.begin() + 16 * n, text.begin() + 16 * (n + 1));
  };
  const std::string blank(16, ' ');
  struct Case {
    const char* name;
    Point block;
    const char* item;  ///< the new mode's item in the list
    int blanked;       ///< the line that loses its item
  };
  // The timer's coil mode has no time, the counter's mode 0 no On value, the
  // comparator's mode 3 no Ay.
  const Case cases[] = {{"timer to coil mode", {220, 120}, "0", 0},
                        {"counter to mode 0", {220, 270}, "1", 1},
                        {"comparator to mode 3", {220, 420}, "4", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string item = c.item;
    // The handler takes any QDialog, since the three cases open three different classes. What they
    // share is the mode list in field 0.
    WhenDialog<QDialog>([item](QDialog& dialog) {
      Combo(dialog, 0)->setCurrentText(QString::fromStdString(item));
      dialog.accept();
    });
    DoubleClick(c.block);
    fbdView->viewport()->grab();
    // The position of the case in the table plus 1 is the number of steps so far. A mode that was
    // not accepted would leave the depth behind and make the line checks below meaningless.
    ASSERT_EQ(UndoDepth(), &c - cases + 1) << "the mode was not taken";
    for (int n = 0; n < 3; ++n) {
      // The cases build on each other, so the lines blanked earlier stay blank. The lines after
      // the current one must still hold their item, which shows that a change clears its own line
      // and no other.
      if (n <= c.blanked) {
        EXPECT_EQ(line(n), blank) << "line " << n;
      } else {
        EXPECT_EQ(line(n), items[n] + std::string(16 - items[n].size(), ' ')) << "line " << n;
      }
    }
  }
}

TEST_F(FbdModeDialogsTest, testACounterMovesItsPresetLinkIntoTheComparingLayout) {
  Place<CCounter>({200, 100});
  const auto counter = [this]() -> CCounter& { return Block<CCounter>(0); };
  // In the starting mode input 4 is the preset. Input 3 is linked as well, so that the moving
  // preset link meets an input that is already in use.
  Feed("I01", counter().m_strName, "4");
  Feed("I02", counter().m_strName, "3");
  WhenDialog<gui::CCounterDlg>([](gui::CCounterDlg& dialog) {
    // Fields: mode, text, number, current, preset, interval, On, Off, symbol.
    EXPECT_FALSE(dialog.FieldWidget(4)->isEnabled());
    EXPECT_FALSE(dialog.FieldWidget(5)->isVisible());
    Combo(dialog, 0)->setCurrentText(QStringLiteral("8"));
    EXPECT_TRUE(dialog.FieldWidget(5)->isVisible());
    EXPECT_FALSE(dialog.FieldWidget(5)->isEnabled());  // the moved link feeds the interval
    Retype(Edit(dialog, 6), QStringLiteral("120"));
    SaveDialog(dialog);
    dialog.accept();
  });
  DoubleClick({220, 120});
  EXPECT_EQ(counter().m_nMode, 7);
  EXPECT_EQ(counter().m_nUpper, 120);
  EXPECT_EQ(counter().m_nPinCount, 7);
  // The comparing mode takes the interval at input 3, so the link of I01 moves there from input 4.
  // It displaces I02, whose output must then count no links; input 5 stays empty.
  EXPECT_EQ(FbdPin(*fbdProgram, counter().m_strName, "3", 0).m_strSource, "I01");
  EXPECT_EQ(FbdPin(*fbdProgram, counter().m_strName, "5", 0).m_strSource, "");
  EXPECT_EQ(FbdPin(*fbdProgram, "I02", "0", 1).m_nLinkCount, 0);
  EXPECT_EQ(fbdProgram->m_nHighSpeedCounters, 1);
  EXPECT_EQ(UndoDepth(), 1);
}

TEST_F(FbdModeDialogsTest, testAFilterGetsItsThirdInputInTheAverageMode) {
  Place<CFilterBlock>({200, 100});
  const auto filter = [this]() -> CFilterBlock& { return Block<CFilterBlock>(0); };
  WhenDialog<gui::CFilterDlg>([](gui::CFilterDlg& dialog) {
    // Fields: mode, text, number, the data source heading, two currents, two
    // presets, time base, sampling, symbol.
    EXPECT_EQ(qobject_cast<QLabel*>(dialog.FieldWidget(3))->text(), QStringLiteral("Data source"));
    QStringList samples;
    for (int i = 0; i < Combo(dialog, 9)->count(); ++i) samples << Combo(dialog, 9)->itemText(i);
    EXPECT_EQ(samples, (QStringList{QStringLiteral("1 time"), QStringLiteral("5 times"), QStringLiteral("25 times")}));
    // Time base and sampling belong to different modes. The dialog shows one of them at a time and
    // swaps them when the mode is chosen.
    EXPECT_FALSE(dialog.FieldWidget(8)->isVisible());
    Combo(dialog, 0)->setCurrentText(QStringLiteral("2"));
    EXPECT_TRUE(dialog.FieldWidget(8)->isVisible());
    EXPECT_FALSE(dialog.FieldWidget(9)->isVisible());
    // The number is hexadecimal, so G is no digit and is refused, and the old 01 remains.
    Retype(Edit(dialog, 2), QStringLiteral("G"));
    EXPECT_EQ(Edit(dialog, 2)->text(), QStringLiteral("01"));
    Retype(Edit(dialog, 7), QStringLiteral("12345"));  // four digits
    EXPECT_EQ(Edit(dialog, 7)->text(), QStringLiteral("1234"));
    SaveDialog(dialog);
    dialog.accept();
  });
  DoubleClick({220, 120});
  EXPECT_EQ(filter().m_nMode, 2);
  EXPECT_EQ(filter().m_nSampleTime, 1234);
  EXPECT_NO_THROW(FbdPin(*fbdProgram, filter().m_strName, "3", 0));
  EXPECT_TRUE(fbdProgram->m_pSymbolTable->IsUsed(CSymbolTable::kF, filter().m_nFilterNo));
}

TEST_F(FbdModeDialogsTest, testAPwmTakesThePulseModeOnItsRowsAndPicture) {
  Place<CPWM>({200, 100});
  const auto pwm = [this]() -> CPWM& { return Block<CPWM>(0); };
  Feed("I01", pwm().m_strName, "1");
  Feed("I02", pwm().m_strName, "3");
  WhenDialog<gui::CPWMDlg>([](gui::CPWMDlg& dialog) {
    // Fields: number, mode, output, row, then the two operand rows, symbol.
    EXPECT_EQ(dialog.Picture()->Picture(), PwmPicturePainter::kTrainPicture);
    gui::CLadPresetRow* period = dialog.Row(0);
    // Period and width are both set to 100. The pulse has to be shorter than its period, so equal
    // values are refused as well.
    Retype(period->m_edtValue, QStringLiteral("100"));
    Retype(dialog.Row(1)->m_edtValue, QStringLiteral("100"));
    EXPECT_EQ(RefusedOk(dialog), QString::fromStdString(LoadString(62231)));
    Combo(dialog, 1)->setCurrentText(QStringLiteral("2"));
    EXPECT_EQ(dialog.Picture()->Picture(), PwmPicturePainter::kBurstPicture);
    EXPECT_FALSE(dialog.FieldWidget(3)->isVisible());
    // The two rows change their meaning with the mode. The first is set back to 0 and the second
    // keeps its 100, which the new mode then reads as its own value and for which it refuses 0.
    EXPECT_EQ(period->m_edtValue->text(), QStringLiteral("0"));
    EXPECT_EQ(dialog.Row(1)->m_edtValue->text(), QStringLiteral("100"));
    Retype(dialog.Row(1)->m_edtValue, QStringLiteral("0"));
    EXPECT_EQ(RefusedOk(dialog), QString::fromStdString(LoadString(62379)));
    Retype(dialog.Row(1)->m_edtValue, QStringLiteral("250"));
    Retype(period->m_edtValue, QStringLiteral("32767"));
    SaveDialog(dialog);
    dialog.accept();
  });
  DoubleClick({220, 120});
  EXPECT_EQ(pwm().m_nMode, 2);
  EXPECT_EQ(pwm().m_anPeriod[0], 32767);
  EXPECT_EQ(pwm().m_anWidth[0], 250);
  // This mode has a single pin. The link at input 1 stays, and the one at input 3 goes together
  // with its pin, so I02 has no link left.
  EXPECT_EQ(pwm().m_nPinCount, 1);
  EXPECT_EQ(FbdPin(*fbdProgram, pwm().m_strName, "1", 0).m_strSource, "I01");
  EXPECT_EQ(FbdPin(*fbdProgram, "I02", "0", 1).m_nLinkCount, 0);
  EXPECT_EQ(UndoDepth(), 1);
}

TEST_F(FbdModeDialogsTest, testThePwmFrequencyFieldTakesFourDigitsAndThePulseWidthFive) {
  Place<CPWM>({200, 100});
  WhenDialog<gui::CPWMDlg>([](gui::CPWMDlg& dialog) {
    QLineEdit* second = dialog.Row(1)->m_edtValue;
    const auto typeOver = [second](const char* keys) {
      second->setFocus();
      second->selectAll();
      QTest::keyClicks(second, QString::fromLatin1(keys));
      QApplication::processEvents();
    };
    typeOver("12345");
    EXPECT_EQ(second->text(), QStringLiteral("12345"));  // t(ms)
    Combo(dialog, 1)->setCurrentText(QStringLiteral("2"));
    // The mask is changed on the same edit when the mode changes, from five places to four. The
    // check of the mask explains the next result: of 12345 only the first four digits find room.
    EXPECT_EQ(qobject_cast<gui::CMaskEdit*>(second)->GetMask(), QStringLiteral("####"));
    typeOver("12345");
    EXPECT_EQ(second->text(), QStringLiteral("1234"));  // PF: a fifth digit has no place
    typeOver("1000");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  });
  DoubleClick({220, 120});
  EXPECT_EQ(Block<CPWM>(0).m_nMode, 2);
  EXPECT_EQ(Block<CPWM>(0).m_anWidth[0], 1000);
}

TEST_F(FbdModeDialogsTest, testDeletingAPairedPwmLeavesRoomForTwoPwmsAgain) {
  fbdProgram->m_nGeneration = 0;  // the paired modes are the QM3 family's
  fbdView->Controller().OnBlockTool(CPWM::kType);
  Press({200, 100});
  ASSERT_EQ(fbdProgram->m_Blocks.GetCount(), 1);
  // The model allows two PWMs and one is placed. The paired mode chosen below takes the other
  // number too, without a second block.
  ASSERT_EQ(Free(CSymbolTable::kPwm), 1);
  fbdView->Controller().OnToolArrow();
  WhenDialog<gui::CPWMDlg>([](gui::CPWMDlg& dialog) {
    Combo(dialog, 1)->setCurrentText(QStringLiteral("4"));
    dialog.accept();
  });
  DoubleClick({220, 120});
  ASSERT_EQ(Block<CPWM>(0).m_nMode, 4);
  EXPECT_EQ(Free(CSymbolTable::kPwm), 0);

  QTest::keyClick(fbdView, Qt::Key_A, Qt::ControlModifier);
  frame->UpdateCommandUi();
  frame->Action(cmd::kDelete)->trigger();
  ASSERT_EQ(fbdProgram->m_Blocks.GetCount(), 0);
  // Deleting has to return both numbers of the pair. If only the block's own number came back, the
  // second of the two new PWMs would find the pool empty.
  EXPECT_EQ(Free(CSymbolTable::kPwm), 2);
  // Two PWMs fit again, without an undo or a reload between.
  for (const Point at : {Point{200, 300}, Point{400, 300}}) {
    fbdView->Controller().OnBlockTool(CPWM::kType);
    Press(at);
  }
  EXPECT_EQ(fbdProgram->m_Blocks.GetCount(), 2);
  EXPECT_EQ(Free(CSymbolTable::kPwm), 0);
}

/// The mode word of a block whose picture follows its mode; none for others.
int* PictureModeWordOf(CItemBase& block) {
  // The pointer leads into the block itself, so writing through it changes the mode, and it is
  // good only as long as the block lives. Types without such a word give null and are left alone
  // by the caller.
  if (auto* b = dynamic_cast<CTimer*>(&block)) return &b->m_nMode;
  if (auto* b = dynamic_cast<CCounter*>(&block)) return &b->m_nMode;
  if (auto* b = dynamic_cast<CAnalogCompare*>(&block)) return &b->m_nMode;
  if (auto* b = dynamic_cast<CPWM*>(&block)) return &b->m_nMode;
  if (auto* b = dynamic_cast<CFilterBlock*>(&block)) return &b->m_nMode;
  if (auto* b = dynamic_cast<CAR*>(&block)) return &b->m_nMode;
  return nullptr;
}

TEST_F(FbdOperandDialogsTest, testEveryPinIsDrawnWhereItIsHitAndWired) {
  // A point with no drawing, used as the reference for the paper's colour. Blocks in this test
  // always stand at 200,200.
  const QPoint blank = At({120, 250});  // left of the block, below its labels
  int checked = 0;
  for (const FbdBlockStyle& style : FbdBlockStyles::All()) {
    if (style.type == 36) continue;  // split points' pins are never hit
    for (int pictureMode = 0; pictureMode < 4; ++pictureMode) {
      if (style.pictures[static_cast<std::size_t>(pictureMode)][0] == 0) continue;
      // A block of the type in a mode that shows this picture, with the pins of that mode.
      std::unique_ptr<CItemBase> block;
      // Tries the modes from 0 to 10 and takes the first that leads to the wanted picture. A type
      // without a mode word looks the same in each round, so it is considered in the first one
      // only.
      for (int mode = 0; mode <= 10 && block == nullptr; ++mode) {
        std::unique_ptr<CItemBase> made = FbdBlockTypes::CreateForEditor(style.type);
        ASSERT_NE(made, nullptr) << style.type;
        int* word = PictureModeWordOf(*made);
        if (word != nullptr) *word = mode;
        if (made->PictureMode() == pictureMode && (word != nullptr || mode == 0)) block = std::move(made);
      }
      ASSERT_NE(block, nullptr) << style.type << " picture " << pictureMode;
      SCOPED_TRACE(testing::Message() << "type " << style.type << " picture " << pictureMode);
      ClearDiagram();
      block->m_strName = "B001";
      block->m_ptPos = {200, 200};
      if (const auto* pwm = dynamic_cast<const CPWM*>(block.get())) {
        block->m_nPinCount = pwm->IsPulseTrain() ? 1 : 4;
      } else if (const int pins = FbdUploadDecoder::PinCountOf(*block); pins > 0) {
        block->m_nPinCount = pins;
      }
      // The pins are made while the block is still in hand, before it is moved into the diagram.
      // Their positions follow only afterwards, from the block as it stands in the list.
      for (CPinRecord& pin : FbdBlockPlacer::NewPins(*block, 0)) fbdProgram->m_Pins.Append(std::move(pin));
      const CItemBase& added = fbdProgram->m_Blocks.Add(std::move(block));
      fbdProgram->UpdatePinPositions(&added);
      fbdView->viewport()->repaint();
      const QImage image = Grab();
      const QColor background = image.pixelColor(blank);
      // A stub's pixels beside the pin, inside the block's edge, at the pin's height.
      const auto drawnAt = [&](Point page) {
        const QPoint at = At(page);
        // Looks at three rows around the pin's height, so that rounding by one pixel does not
        // matter. A pixel counts as drawn when its red, green and blue differ from the paper by
        // more than 60 in all.
        for (int dy = -1; dy <= 1; ++dy) {
          const QColor c = image.pixelColor(at.x(), at.y() + dy);
          if (std::abs(c.red() - background.red()) + std::abs(c.green() - background.green()) +
                  std::abs(c.blue() - background.blue()) > 60)
            return true;
        }
        return false;
      };
      for (const CPinRecord& pin : fbdProgram->m_Pins.m_aPins) {
        // Three units from the pin towards the block: to the left for an output, to the right for
        // an input.
        const Point beside{pin.m_ptPos.x + (pin.m_bOutput != 0 ? -3 : 3), pin.m_ptPos.y};
        EXPECT_TRUE(drawnAt(beside)) << (pin.m_bOutput != 0 ? "output " : "input ") << pin.m_strPinNo << " at y + "
                                     << pin.m_ptPos.y - 200;
        ++checked;
      }
    }
  }
  // Keeps the test from passing when the loops skip nearly everything, for instance because the
  // style table is short.
  EXPECT_GT(checked, 150);
}

TEST_F(CFBDFrameTest, testTheSimulatorRunsWithTheInputToolAndTheValueWindow) {
  auto program = std::make_unique<CFBDProgram>(appDir.path());
  AddFbdBlock(*program, 2, "I01", {100, 100});
  AddFbdBlock(*program, 5, "Q01", {400, 100});
  program->ConnectPins(FbdPin(*program, "I01", "0", 1), FbdPin(*program, "Q01", "1", 0), 1);
  AddFbdBlock(*program, 4, "HS-I02", {100, 300});
  // A model with high-speed inputs, whose tool is offered.
  program->SetModel(kHighSpeedModel, program->m_nStationNo);
  ASSERT_EQ(program->m_nModelCode & 0x08, 0) << program->m_nModelCode;
  OpenFbdProject(std::move(program));
  // The opened project holds its own copy of the program.
  // HS-I02 at 250: the block and its channel, which the tools keep in step.
  auto& fast = dynamic_cast<CHSInput&>(*fbdProgram->BlockNamed("HS-I02"));
  fast.m_nSetValue = 250;
  fbdProgram->m_anSimHsInput[1] = 250;
  frame->Action(cmd::kSimulator)->trigger();
  ASSERT_EQ(fbdProgram->m_bSimulating, 1);
  EXPECT_TRUE(fbd->StatusPaneText(1).endsWith(QString::fromStdString(LoadString(61697))));

  // The input tool switches I01; the scan lights Q01 on the diagram.
  // The simulator reopens the input tool as it was left (open by default);
  // its command hides it and shows it again.
  gui::CInputStatusToolDlg& inputs = fbd->Tools().InputTool();
  EXPECT_TRUE(inputs.isVisible());
  frame->UpdateCommandUi();
  frame->Action(cmd::kInputStatusTool)->trigger();
  EXPECT_FALSE(inputs.isVisible());
  frame->Action(cmd::kInputStatusTool)->trigger();
  ASSERT_TRUE(inputs.isVisible());
  const QRect q01(At({400, 100}), At({460, 160}));
  // The picture of Q01 before the input is switched. Only the area of this block is compared, so a
  // change elsewhere in the window cannot stand in for the lit output.
  const QImage off = Grab().copy(q01);
  inputs.Button(InputStatusToolModel::Row::I, 0)->click();
  EXPECT_EQ(fbdProgram->BlockNamed("I01")->m_nState, 1);
  fbd->SimulatorSwitch().OnTimer(FbdSimTimer::kScan);
  fbd->SimulatorSwitch().OnTimer(FbdSimTimer::kScan);
  EXPECT_EQ(fbdProgram->BlockNamed("Q01")->m_nState, 1);
  EXPECT_EQ(fbdProgram->m_elemStates.anQ[0], 1);
  QCoreApplication::processEvents();
  EXPECT_NE(Grab().copy(q01), off);
  Save(frame->grab().toImage(), "fbd-simulating.png");

  // A click on HS-I02 opens its value window; every control writes the value,
  // and only a value written changes the project.
  frame->GetDocument()->SetModifiedFlag(false);
  Press({120, 320});
  gui::CAnalogValueDlg& value = fbd->AnalogValueWindow();
  ASSERT_TRUE(value.isVisible());
  EXPECT_FALSE(frame->GetDocument()->IsModified());
  EXPECT_EQ(value.Slider()->value(), 250);
  EXPECT_EQ(value.Spin()->value(), 250);
  EXPECT_EQ(value.Edit()->text(), QStringLiteral("250"));
  value.Spin()->setValue(950);
  EXPECT_TRUE(frame->GetDocument()->IsModified());
  // From 950 a page step would go past the end, so the slider stops at its maximum of 1000. The
  // block must get the limited value.
  value.Slider()->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(value.Slider()->value(), 1000);
  EXPECT_EQ(fast.m_nSetValue, 1000);
  value.Edit()->clear();
  // Each accepted key writes the value. The fourth one would make 1500, more than 1000, and is
  // refused, so 150 is what block and channel hold.
  QTest::keyClicks(value.Edit(), QStringLiteral("1500"));
  EXPECT_EQ(value.Edit()->text(), QStringLiteral("150"));
  auto& shown = dynamic_cast<CHSInput&>(*fbdProgram->BlockNamed("HS-I02"));
  EXPECT_EQ(shown.m_nSetValue, 150);
  EXPECT_EQ(fbdProgram->m_anSimHsInput[1], 150);

  // The high-speed input tool shows what the value window wrote, and its Set
  // keeps it; a value set in the tool reaches the open value window.
  frame->UpdateCommandUi();
  gui::CHSInputToolDlg& hs = fbd->Tools().HsInputTool();
  if (!hs.isVisible()) frame->Action(cmd::kHsInputTool)->trigger();
  ASSERT_TRUE(hs.isVisible());
  value.Spin()->setValue(640);
  EXPECT_EQ(hs.Field(1)->text(), QStringLiteral("640"));
  // Set writes all channels at once. Channel 2 was not touched in the tool and must keep the 640
  // that the value window has just put there.
  hs.Field(0)->setText(QStringLiteral("7"));
  hs.OnSet();
  EXPECT_EQ(fbdProgram->m_anSimHsInput[0], 7);
  EXPECT_EQ(fbdProgram->m_anSimHsInput[1], 640);
  EXPECT_EQ(shown.m_nSetValue, 640);
  hs.Field(1)->setText(QStringLiteral("300"));
  hs.OnSet();
  EXPECT_EQ(shown.m_nSetValue, 300);
  EXPECT_EQ(value.Spin()->value(), 300);
  EXPECT_EQ(value.Slider()->value(), 300);
  EXPECT_EQ(value.Edit()->text(), QStringLiteral("300"));

  // Stopping closes the windows of the run and keeps the input tool in mind.
  frame->Action(cmd::kSimulator)->trigger();
  EXPECT_EQ(fbdProgram->m_bSimulating, 0);
  EXPECT_FALSE(value.isVisible());
  EXPECT_FALSE(inputs.isVisible());
  // The tool is hidden but the program remembers that it was open, and this lets the next run
  // bring it back.
  EXPECT_EQ(fbdProgram->m_bInputToolOpen, 1);
  EXPECT_EQ(fbdProgram->BlockNamed("Q01")->m_nState, 0);
}

TEST_F(CFBDFrameTest, testCopyPasteAlignAndThePanelSwitchRunFromTheMainFrame) {
  auto program = std::make_unique<CFBDProgram>(appDir.path());
  AddFbdBlock(*program, 2, "I01", {100, 100});
  AddFbdBlock(*program, 5, "Q01", {400, 300});
  program->ConnectPins(FbdPin(*program, "I01", "0", 1), FbdPin(*program, "Q01", "1", 0), 1);
  OpenFbdProject(std::move(program));
  // The pools have to know I01 and Q01 before the paste, as the copies take the next free numbers,
  // I02 and Q02.
  fbdProgram->RebuildNumberPools();
  frame->UpdateCommandUi();
  EXPECT_FALSE(frame->Action(cmd::kCopy)->isEnabled());
  fbdView->Controller().SelectBlock(0);
  fbdView->Controller().SelectBlock(1);
  // The wire is selected along with its two blocks, so that the paste gives a second wire between
  // the copies.
  fbdView->Controller().SelectLink(0);
  frame->UpdateCommandUi();
  ASSERT_TRUE(frame->Action(cmd::kCopy)->isEnabled());
  frame->Action(cmd::kCopy)->trigger();
  frame->UpdateCommandUi();
  ASSERT_TRUE(frame->Action(cmd::kPaste)->isEnabled());
  frame->Action(cmd::kPaste)->trigger();
  ASSERT_EQ(fbdProgram->m_Blocks.GetCount(), 4);
  EXPECT_EQ(fbdProgram->m_Blocks.At(2)->m_strName, "I02");
  EXPECT_EQ(fbdProgram->m_Blocks.At(3)->m_strName, "Q02");
  EXPECT_EQ(fbdProgram->m_Wires.m_nCount, 2);
  // The pasted pair is selected: align its tops.
  fbd->ExecuteCommand(fbdframecmd::kAlignTop);
  EXPECT_EQ(fbdProgram->m_Blocks.At(3)->m_ptPos.y, fbdProgram->m_Blocks.At(2)->m_ptPos.y);
  frame->UpdateCommandUi();
  ASSERT_TRUE(frame->Action(cmd::kUndo)->isEnabled());
  frame->Action(cmd::kUndo)->trigger();
  EXPECT_NE(fbdProgram->m_Blocks.At(3)->m_ptPos.y, fbdProgram->m_Blocks.At(2)->m_ptPos.y);

  // The panel switch of the program bar: in, and out with the question answered No.
  RecordingUiHost ui;
  ui.SetAnswer(false);
  frame->Action(fbdframecmd::kEnterPanel)->trigger();
  EXPECT_EQ(fbdProgram->m_nPanelMode, 1);
  EXPECT_FALSE(fbd->IsBarVisible(FbdFrameHost::kEditBar));
  frame->Action(fbdframecmd::kEnterPanel)->trigger();
  EXPECT_EQ(fbdProgram->m_nPanelMode, 0);
  EXPECT_TRUE(fbd->IsBarVisible(FbdFrameHost::kEditBar));
  // Exactly one question was asked for two switches: entering the panel asks nothing, leaving it
  // does.
  EXPECT_EQ(ui.Questions(), std::vector<std::string>{LoadString(62632)});
}

TEST_F(CFBDFrameTest, testReadBuildsTheRelaysDiagramAndTheMonitorPaintsItLive) {
  RecordingUiHost host;  // questions answer No: no save, no reading first
  SimulatedRelay relay(PeerKind::kPty);
  OpenFbdProject();
  LinkTo(relay);
  ASSERT_EQ(fbdProgram->m_bLinked, 1);
  // The relay holds another program, written as the download writes it.
  SimulatedFbdImage image(relay);
  const auto relays = MakeTransferableFbdProgram(appDir.path());
  AnswerWithProgram(image, *relays);
  ASSERT_TRUE(ReadFromRelay());
  ASSERT_TRUE(fbd->ReadCommand().LastOutcome().Ok());
  EXPECT_NE(fbdProgram->BlockNamed("B020"), nullptr);
  EXPECT_NE(fbdProgram->BlockNamed("Q01"), nullptr);
  const std::vector<std::string> wires = WireTexts(*fbdProgram);
  // Each text names the source block and pin, then the target block and pin: output 0 of B001 goes
  // to input 1 of B002.
  EXPECT_NE(std::find(wires.begin(), wires.end(), "B001/0>B002/1"), wires.end());
  EXPECT_TRUE(frame->GetDocument()->IsModified());

  // The relay runs with Q01 on: the monitor paints it.
  fbdView->update();
  QTest::qWait(20);
  // Taken before the relay reports any state, as the picture the live one has to differ from.
  const QImage idle = Grab();
  relay.Update([](RelayState& s) {
    s.running = true;
    s.values["Q01"] = 1;
    s.values["B003"] = 1;
    s.values["I01"] = 1;
  });
  RunCommand(cmd::kMonitor);
  ASSERT_EQ(fbdProgram->m_bMonitoring, 1);
  CItemBase* q = fbdProgram->BlockNamed("Q01");
  ASSERT_NE(q, nullptr);
  // Turns the event loop in steps of 10 ms, for 10 seconds at most, and stops with the first
  // answer that switches Q01 on. The values arrive by the link, so they cannot be there at once.
  for (int i = 0; i < 1000 && q->m_nState == 0; ++i) QTest::qWait(10);
  EXPECT_EQ(q->m_nState, 1);
  ASSERT_TRUE(fbd->MonitorSwitch().Latest());
  fbdView->update();
  QTest::qWait(20);
  const QImage live = Grab();
  EXPECT_NE(live, idle);
  Save(live, "fbd-monitor.png");
  RunCommand(cmd::kMonitor);
  EXPECT_EQ(fbdProgram->m_bMonitoring, 0);
  EXPECT_EQ(relay.CountOf("ST"), 1);
}

TEST_F(CFBDFrameTest, testWriteFromTheMainFrameShowsProgressAndWriteComplete) {
  RecordingUiHost host;
  host.SetAnswer(true);
  SimulatedRelay relay(PeerKind::kTcp);
  SimulatedFbdImage image(relay);
  // A complete program: I01 -> AND B001 -> timer B002 -> Q01.
  OpenFbdProject([](const std::string& folder) {
    auto fresh = MakeEmptyFbdProgram(folder);
    AddFbdBlock(*fresh, 2, "I01", {40, 40});
    AddFbdBlock(*fresh, 24, "B001", {140, 40});
    AddFbdBlock(*fresh, 20, "B002", {240, 40});
    AddFbdBlock(*fresh, 5, "Q01", {340, 40});
    // Chains the blocks from left to right: output 0 of each one goes to input 1 of the next.
    for (const auto& [from, to] : {std::pair{"I01", "B001"}, {"B001", "B002"}, {"B002", "Q01"}}) {
      fresh->ConnectPins(FbdPin(*fresh, from, "0", 1), FbdPin(*fresh, to, "1", 0), 1);
    }
    return fresh;
  });
  LinkOverTcp(relay, 2000);
  const int functionBlocks = fbdProgram->CountFunctionBlocks();
  ASSERT_GT(functionBlocks, 0);

  RunCommand(cmd::kWrite);
  ASSERT_EQ(relay.CountOf("CL"), 1) << host.Messages().size() << " "
                                      << (host.Messages().empty() ? "" : host.Messages().back());
  const std::string done = LoadString(61708);
  bool sawProgress = false;
  bool writeOffWhileRunning = true;
  QElapsedTimer clock;
  clock.start();
  // Compares only the beginning of the messages, because the final one may carry more text after
  // the fixed part.
  const auto ended = [&] {
    const auto shown = host.Shown();
    return std::find_if(shown.begin(), shown.end(), [&](const std::string& m) { return m.starts_with(done); }) !=
           shown.end();
  };
  // The write goes on while the event loop turns, so the test keeps processing events and samples
  // the state between them. After 30 seconds it gives up and the assertion below reports the last
  // message.
  while (!ended() && clock.elapsed() < 30000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (fbd->WriteCommand().IsRunning()) {
      sawProgress = sawProgress || fbd->ProgressDialog().isVisible();
      // Once false it stays false, so a single moment in which Write was enabled during the
      // transfer is enough to fail the test.
      writeOffWhileRunning = writeOffWhileRunning && !frame->Action(cmd::kWrite)->isEnabled();
    }
  }
  ASSERT_TRUE(ended()) << (host.Messages().empty() ? std::string("no message") : host.Messages().back());
  EXPECT_TRUE(sawProgress);
  EXPECT_TRUE(writeOffWhileRunning);
  EXPECT_FALSE(fbd->ProgressDialog().isVisible());
  EXPECT_EQ(fbdProgram->m_bWriteBusy, 0);
  EXPECT_GT(relay.CountOf("DW"), 0);
  EXPECT_EQ(relay.CountOf("PA"), 1);
  EXPECT_EQ(host.WindowCallsOffUiThread(), 0);
  EXPECT_TRUE(frame->Action(cmd::kWrite)->isEnabled());

  // The program just written runs without the offer to read it back.
  const std::size_t asked = host.Questions().size();
  RunCommand(cmd::kMonitor);
  EXPECT_EQ(fbdProgram->m_bMonitoring, 1);
  const std::vector<std::string> questions = host.Questions();
  EXPECT_EQ(std::count(questions.begin() + static_cast<std::ptrdiff_t>(asked), questions.end(), LoadString(61616)), 0);
  EXPECT_EQ(fbdProgram->m_bReadBusy, 0);
  RunCommand(cmd::kMonitor);
  EXPECT_EQ(fbdProgram->m_bMonitoring, 0);
}

}  // namespace
}  // namespace qm::tests

namespace qm::tests {
namespace {

TEST_F(CFBDFrameTest, testAClickedInputMarkerOrKeyGivesItsEdgeBlockOnePulse) {
  // I, X, Z, M and N each feed a rising-edge block that drives an output: a
  // click on the running diagram switches the operand on, and the next scan
  // sees the change as an edge, whichever kind of operand was clicked.
  OpenFbdProject();
  EmptyDiagram();
  struct Row {
    int type;
    const char* operand;
    const char* edge;
    const char* output;
    int y;
  };
  const std::vector<Row> rows{{2, "I01", "B001", "Q01", 100},
                              {6, "X01", "B002", "Q02", 250},
                              {32, "Z01", "B003", "Q03", 400},
                              {8, "M01", "B004", "Q04", 550},
                              {9, "N01", "B005", "Q05", 700}};
  // The rows are 150 units apart and use the same three columns, so one click position per row, 30
  // units inside the operand, is enough.
  for (const Row& r : rows) {
    AddFbdBlock(*fbdProgram, r.type, r.operand, {100, r.y});
    AddFbdBlock(*fbdProgram, CDif::kType, r.edge, {300, r.y});
    AddFbdBlock(*fbdProgram, COutput::kType, r.output, {500, r.y});
    fbdProgram->ConnectPins(FbdPin(*fbdProgram, r.operand, "0", 1), FbdPin(*fbdProgram, r.edge, "1", 0), 1);
    fbdProgram->ConnectPins(FbdPin(*fbdProgram, r.edge, "0", 1), FbdPin(*fbdProgram, r.output, "1", 0), 1);
  }
  fbdProgram->RebuildNumberPools();
  fbdProgram->ResetUndoHistory();
  // The lowest row starts at 700, and a click needs its place inside the viewport, so the window
  // is made large enough for all five rows.
  fbd->resize(1200, 1000);
  Grab();
  ASSERT_TRUE(fbdView->OnCommand(fbdcmd::kSimulator));
  // A first scan with the operands off gives the edge blocks their starting state; the clicks that
  // follow are then changes against it.
  fbd->Controller().OnTimer(FbdSimTimer::kScan);
  Grab();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.operand);
    Press({130, r.y + 30});
    Grab();
    // Two scans per click: in the first the output follows the edge and is on, in the second the
    // operand is still on but unchanged, so the output must be off again.
    fbd->Controller().OnTimer(FbdSimTimer::kScan);
    Grab();
    EXPECT_EQ(fbdProgram->BlockNamed(r.operand)->m_nState, 1);
    EXPECT_EQ(fbdProgram->BlockNamed(r.output)->m_nState, 1) << "no edge seen";
    fbd->Controller().OnTimer(FbdSimTimer::kScan);
    Grab();
    EXPECT_EQ(fbdProgram->BlockNamed(r.output)->m_nState, 0) << "the pulse lasts longer than a scan";
  }
  ASSERT_TRUE(fbdView->OnCommand(fbdcmd::kSimulator));
}

TEST_F(FbdModeDialogsTest, testATimersModesMoveItsPresetLinkAndKeepItsValueOutputsLink) {
  // Mode 1 takes the preset at input 2, mode 2 at input 3 (input 2 resets):
  // the link moves with the preset, the trigger and the value output's link
  // to another timer stay, and every wire is drawn square to its pins.
  const std::string timer = Place<CTimer>({300, 100}).m_strName;
  Feed("I01", timer, "1");
  Feed("I02", timer, "2");
  const std::string reader = Place<CTimer>({600, 100}).m_strName;
  // Links the first timer's value output to the preset of the second one. This link does not
  // belong to the inputs that move, and both ends are checked after each change of mode.
  fbdProgram->ConnectPins(FbdPin(*fbdProgram, timer, "1", 1), FbdPin(*fbdProgram, reader, "2", 0), 1);
  fbdProgram->ResetUndoHistory();
  const auto choose = [this](const char* shown) {
    WhenDialog<gui::CTimerDlg>([shown](gui::CTimerDlg& dialog) {
      Combo(dialog, 0)->setCurrentText(QString::fromLatin1(shown));
      dialog.accept();
    });
    DoubleClick({320, 120});
    QCoreApplication::processEvents();
  };
  struct Step {
    const char* shown;
    int mode;
    const char* preset;
  };
  // The list shows modes counted from 1. Going to the second mode and back again shows that the
  // preset link moves from input 2 to input 3 and returns, with I01 staying at the trigger.
  for (const Step& s : {Step{"2", 1, "3"}, Step{"1", 0, "2"}}) {
    SCOPED_TRACE(s.shown);
    choose(s.shown);
    EXPECT_EQ(Block<CTimer>(0).m_nMode, s.mode);
    EXPECT_EQ(FbdPin(*fbdProgram, timer, "1", 0).m_strSource, "I01");
    EXPECT_EQ(FbdPin(*fbdProgram, timer, s.preset, 0).m_strSource, "I02");
    if (s.mode == 1) {
      EXPECT_EQ(FbdPin(*fbdProgram, timer, "2", 0).m_strSource, "") << "the reset input took the preset's link";
    }
    EXPECT_EQ(FbdPin(*fbdProgram, reader, "2", 0).m_strSource, timer);
    EXPECT_EQ(FbdPin(*fbdProgram, timer, "1", 1).m_nLinkCount, 1);
    EXPECT_EQ(fbdProgram->m_Wires.m_nCount, 3);
    // Both helpers give an empty text when they find nothing: no input may name a source that is
    // gone, and no wire may run at a slant because its pin has moved away.
    EXPECT_EQ(FbdDeadSourceIds(*fbdProgram), "");
    EXPECT_EQ(FbdSlantedWire(*fbdProgram), "");
  }
}

}  // namespace
}  // namespace qm::tests
