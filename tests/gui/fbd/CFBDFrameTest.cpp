#include "../app/LadderStationWindow.h"

#include <core/app/CQM3Doc.h>
#include <core/fbd/FbdCommandPolicy.h>
#include <core/fbd/FbdWriteCommand.h>
#include <core/fbd/FbdSimHost.h>
#include <core/fbd/FbdSimulator.h>
#include <core/model/CFBDProgram.h>
#include <gui/fbd/CFBDView.h>
#include <gui/device/CProgressDlg.h>
#include <gui/fbd/CCommentDlg.h>
#include <gui/fbd/CFBDFrame.h>
#include <gui/fbd/CLogicDlg.h>

#include <core/platform/StringTable.h>
#include <gui/device/CCommPortDlg.h>

#include <support/FbdTestDiagram.h>
#include <support/FilledFbdProgram.h>
#include <support/RecordingUiHost.h>
#include <support/SimulatedFbdImage.h>
#include <support/SimulatedRelay.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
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

/// The main window after opening a project whose one station is a filled FBD program.
class CFBDFrameTest : public ::testing::Test, public LadderStationWindow {
protected:
  /// The project's one station holds the program made (the filled one by default).
  void OpenFbdProject(std::function<std::unique_ptr<CFBDProgram>(const std::string&)> make = nullptr) {
    const std::string path = appDir.file("fbd.kxp");
    {
      CQM3Doc doc(appDir.path());
      ProgramEntry entry;
      entry.nKind = kProgramFbd;
      entry.pProgram = make ? make(appDir.path()) : MakeFilledFbdProgram(appDir.path(), true);
      entry.strName = "Station1";
      doc.InsertProgram(0, std::move(entry));
      const ProjectResult saved = doc.SaveProject(path);
      ASSERT_TRUE(saved.bOk) << saved.strError;
    }
    frame->GetDocument()->SetModifiedFlag(false);  // nothing to ask about the new project
    ASSERT_TRUE(frame->OpenProjectFromPath(QString::fromStdString(path)))
        << prompts.messages.join(QLatin1Char('|')).toStdString();
    fbd = dynamic_cast<gui::CFBDFrame*>(frame->ActiveFrame());
    ASSERT_NE(fbd, nullptr);
    fbdView = fbd->View();
    fbdProgram = dynamic_cast<CFBDProgram*>(frame->GetActiveProgram());
    ASSERT_NE(fbdProgram, nullptr);
    QCoreApplication::processEvents();
  }
  QImage Grab() { return fbdView->viewport()->grab().toImage(); }
  /// Acts on the modal dialog of class D once it runs.
  template <class D>
  static void WhenModal(std::function<void(D&)> act) {
    QTimer::singleShot(0, [act] {
      auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      act(*dialog);
    });
  }
  QPoint At(Point page) const { return fbdView->ToViewport(page); }
  void Press(Point page) {
    QTest::mouseMove(fbdView->viewport(), At(page));
    QTest::mousePress(fbdView->viewport(), Qt::LeftButton, {}, At(page));
    QTest::mouseRelease(fbdView->viewport(), Qt::LeftButton, {}, At(page));
  }
  void Drag(Point from, Point to) {
    QTest::mousePress(fbdView->viewport(), Qt::LeftButton, {}, At(from));
    QMouseEvent move(QEvent::MouseMove, At(to), fbdView->viewport()->mapToGlobal(At(to)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(fbdView->viewport(), &move);
    QTest::mouseRelease(fbdView->viewport(), Qt::LeftButton, {}, At(to));
  }
  int UndoDepth() {
    int depth = 0;
    while (fbdProgram->Undo()) ++depth;
    for (int i = 0; i < depth; ++i) fbdProgram->Redo();
    return depth;
  }
  static int Colours(const QImage& image) {
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3) {
      for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
    }
    return static_cast<int>(colours.size());
  }
  static void Save(const QImage& image, const char* name) {
    const QByteArray folder = qgetenv("QM_SCREENSHOT_DIR");
    if (folder.isEmpty()) return;
    ASSERT_TRUE(QDir().mkpath(QString::fromLocal8Bit(folder)));
    ASSERT_TRUE(image.save(QDir(QString::fromLocal8Bit(folder)).filePath(QString::fromLatin1(name))));
  }

  gui::CFBDFrame* fbd = nullptr;
  gui::CFBDView* fbdView = nullptr;
  CFBDProgram* fbdProgram = nullptr;
};

TEST_F(CFBDFrameTest, testAnFbdStationOpensPaintedAndIsZoomedSelectedAndDeleted) {
  OpenFbdProject();
  ASSERT_GT(fbdProgram->m_Blocks.GetCount(), 0);
  // The diagram is painted: white pages, black lines, coloured pictures.
  const QImage opened = Grab();
  EXPECT_GT(Colours(opened), 3);
  Save(frame->grab().toImage(), "fbd-diagram.png");
  EXPECT_TRUE(fbd->ToolBar(FbdFrameHost::kEditBar)->isVisible());
  EXPECT_FALSE(fbd->ToolBar(FbdFrameHost::kLogicPalette)->isVisible());
  const int capacity = 500 - fbdProgram->CountFunctionBlocks();
  EXPECT_TRUE(fbd->StatusPaneText(5).endsWith(QString::number(capacity))) << fbd->StatusPaneText(5).toStdString();
  // The undo history starts with the diagram as opened.
  const int blocks = fbdProgram->m_Blocks.GetCount();
  EXPECT_FALSE(fbdProgram->CanUndo());
  ASSERT_FALSE(fbdProgram->m_aBlockUndo.empty());
  EXPECT_EQ(fbdProgram->m_aBlockUndo.front().GetCount(), blocks);

  // Zoom in with Page Up; the scroll sizes follow.
  fbdView->setFocus();
  const float zoom = fbdProgram->m_fViewZoom;
  QTest::keyClick(fbdView, Qt::Key_PageUp);
  EXPECT_FLOAT_EQ(fbdProgram->m_fViewZoom, static_cast<float>(zoom * 1.25));
  QCoreApplication::processEvents();
  EXPECT_NE(Grab(), opened);

  // The logic palette from its tool bar button: AND becomes the tool.
  fbd->findChild<QAction*>(QStringLiteral("cmd%1").arg(fbdcmd::kLogicPalette))->trigger();
  EXPECT_TRUE(fbd->ToolBar(FbdFrameHost::kLogicPalette)->isVisible());
  EXPECT_EQ(fbdView->Controller().m_nTool, 24);
  EXPECT_TRUE(fbd->findChild<QAction*>(QStringLiteral("cmd%1").arg(32888))->isChecked());
  QTest::keyClick(fbdView, Qt::Key_Escape);
  EXPECT_EQ(fbdView->Controller().m_nTool, 0);
  // Ctrl+L is the Move tool in the FBD view, not the main window's Link.
  QTest::keyClick(fbdView, Qt::Key_L, Qt::ControlModifier);
  EXPECT_EQ(fbdView->Controller().m_nTool, 65);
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
  frame->UpdateCommandUi();
  EXPECT_FALSE(frame->Action(cmd::kDelete)->isEnabled());

  // Undo from the Edit menu brings the diagram back; Redo deletes it again.
  ASSERT_TRUE(frame->Action(cmd::kUndo)->isEnabled());
  frame->Action(cmd::kUndo)->trigger();
  EXPECT_EQ(fbdProgram->m_Blocks.GetCount(), blocks);
  EXPECT_TRUE(fbd->StatusPaneText(5).endsWith(QString::number(capacity))) << fbd->StatusPaneText(5).toStdString();
  frame->UpdateCommandUi();
  EXPECT_FALSE(frame->Action(cmd::kUndo)->isEnabled());
  ASSERT_TRUE(frame->Action(cmd::kRedo)->isEnabled());
  frame->Action(cmd::kRedo)->trigger();
  EXPECT_EQ(fbdProgram->m_Blocks.GetCount(), 0);
}

TEST_F(CFBDFrameTest, testADiagramIsBuiltWithTheMouse) {
  OpenFbdProject();
  // Start from an empty diagram.
  QTest::keyClick(fbdView, Qt::Key_A, Qt::ControlModifier);
  frame->UpdateCommandUi();
  frame->Action(cmd::kDelete)->trigger();
  ASSERT_EQ(fbdProgram->m_Blocks.GetCount(), 0);
  fbdProgram->ResetUndoHistory();
  fbdProgram->m_fViewZoom = 1.0f;  // page units are pixels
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
  EXPECT_EQ(UndoDepth(), 3);

  // The AND dragged with the arrow tool; its pins and the wire follow.
  edit.OnToolArrow();
  Drag({330, 130}, {430, 230});
  EXPECT_EQ(fbdProgram->m_Blocks.At(1)->m_ptPos, (Point{400, 200}));
  EXPECT_EQ(fbdProgram->m_Pins.m_aPins[2].m_ptPos.y, in.y + 100);
  EXPECT_EQ(UndoDepth(), 4);

  // A band over both blocks selects them and the wire.
  Drag({50, 50}, {600, 400});
  EXPECT_EQ(edit.m_nSelBlocks, 2);
  EXPECT_EQ(edit.m_nSelLinks, 1);

  // A double-click opens the logic dialog: Cancel adds nothing, OK sets the symbol.
  WhenModal<gui::CLogicDlg>([](gui::CLogicDlg& dialog) { dialog.reject(); });
  QTest::mouseDClick(fbdView->viewport(), Qt::LeftButton, {}, At({430, 230}));
  EXPECT_EQ(UndoDepth(), 4);
  WhenModal<gui::CLogicDlg>([](gui::CLogicDlg& dialog) {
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
  WhenModal<gui::CCommentDlg>([](gui::CCommentDlg& dialog) {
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
  fbdProgram->RerouteLink(0);
  const std::vector<Point> path = fbdProgram->m_Wires.m_aWires[0].m_aPath;
  ASSERT_GE(path.size(), 3u);
  edit.OnToolBranchPoint();
  Press({(path[1].x + path[2].x) / 2, (path[1].y + path[2].y) / 2});
  EXPECT_EQ(fbdProgram->m_Blocks.GetCount(), 4);
  EXPECT_EQ(fbdProgram->m_Wires.m_nCount, 2);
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

TEST_F(CFBDFrameTest, testFindSaysItIsNotAvailableYetAndTheOperationsStayOff) {
  OpenFbdProject();
  frame->UpdateCommandUi();
  frame->Action(cmd::kFind)->trigger();
  ASSERT_FALSE(prompts.messages.isEmpty());
  EXPECT_EQ(prompts.messages.back(), QStringLiteral("Not available yet"));
  EXPECT_FALSE(fbdView->UpdateCommand(fbdcmd::kMonitor)->enabled);
  // A ladder station again: the FBD frame gives way to the ladder frame.
  RunCommand(cmd::kNewProject);
  EXPECT_EQ(dynamic_cast<gui::CFBDFrame*>(frame->ActiveFrame()), nullptr);
}

TEST_F(CFBDFrameTest, testTheSimulatorRunsTheProgramOnTheFramesTimers) {
  OpenFbdProject();
  AddFbdBlock(*fbdProgram, 8, "M32", {100, 100});
  ASSERT_TRUE(fbdView->UpdateCommand(fbdcmd::kSimulator)->enabled);
  ASSERT_TRUE(fbdView->UpdateCommand(fbdcmd::kRun)->enabled);
  ASSERT_TRUE(fbdView->OnCommand(fbdcmd::kSimulator));
  EXPECT_EQ(fbdProgram->m_bSimulating, 1);
  ASSERT_NE(fbd->SimulatorSwitch().Simulator(), nullptr);
  // The frame's scan timer drives the engine: M32 turns on in the second scan.
  fbd->Controller().OnTimer(FbdSimTimer::kScan);
  fbd->Controller().OnTimer(FbdSimTimer::kScan);
  EXPECT_EQ(fbdProgram->m_elemStates.anM[0x32 - 1], 1);
  ASSERT_TRUE(fbdView->OnCommand(fbdcmd::kSimulator));
  EXPECT_EQ(fbdProgram->m_bSimulating, 0);
  EXPECT_EQ(fbd->SimulatorSwitch().Simulator(), nullptr);
}

TEST_F(CFBDFrameTest, testAnFbdStationLinksClosesAndReopensInAFreshFrame) {
  RecordingUiHost host;
  SimulatedRelay relay(PeerKind::kPty);
  OpenFbdProject();
  const int code = fbdProgram->DeviceCodeOfModel(fbdProgram->m_nModelNumber);
  fbdProgram->m_nModelCode = code;
  relay.Update([code](RelayState& s) {
    s.version = "315";
    s.modelCode = code;
  });
  // Link through the port dialog onto the relay's line.
  const std::string device = relay.DeviceName();
  prompts.beforeShow = [device](QDialog& dialog) {
    if (auto* ports = dynamic_cast<gui::CCommPortDlg*>(&dialog)) ports->SetPortSources({device}, {});
  };
  prompts.dialogs.push_back([](QDialog& dialog) {
    auto& ports = dynamic_cast<gui::CCommPortDlg&>(dialog);
    ports.m_btnConnect->click();
    return ports.result() == QDialog::Accepted;
  });
  RunCommand(cmd::kLink);
  ASSERT_EQ(fbdProgram->m_bLinked, 1);
  const QString online = QString::fromStdString(LoadString(61592));
  EXPECT_TRUE(fbd->StatusPaneText(2).endsWith(online)) << fbd->StatusPaneText(2).toStdString();
  EXPECT_TRUE(fbd->StatusPaneText(0).endsWith(QStringLiteral("3.15"))) << fbd->StatusPaneText(0).toStdString();
  const std::vector<std::string> shown = host.Messages();
  EXPECT_NE(std::find(shown.begin(), shown.end(), LoadString(61705)), shown.end());
  QCoreApplication::processEvents();  // the panes' new widths
  Save(frame->grab().toImage(), "fbd-frame.png");

  // The window goes: the main frame forgets it.
  QPointer<gui::CFBDFrame> first(fbd);
  fbd->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(first.isNull());
  EXPECT_EQ(frame->ActiveFrame(), nullptr);
  // The station chosen again comes in a fresh frame that shows the link and
  // stops the relay.
  ASSERT_TRUE(frame->SelectStation(0));
  auto* again = dynamic_cast<gui::CFBDFrame*>(frame->ActiveFrame());
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->StatusPaneText(2).endsWith(online));
  relay.Update([](RelayState& s) { s.running = true; });
  RunCommand(cmd::kStop);
  EXPECT_EQ(relay.CountOf("ST"), 1);
  EXPECT_FALSE(relay.State().running);
}

TEST_F(CFBDFrameTest, testWriteFromTheMainFrameShowsProgressAndWriteComplete) {
  RecordingUiHost host;
  host.SetAnswer(true);
  SimulatedRelay relay(PeerKind::kTcp);
  SimulatedFbdImage image(relay);
  // A complete program: I01 -> AND B001 -> timer B002 -> Q01.
  OpenFbdProject([](const std::string& folder) {
    const auto p = MakeFilledFbdProgram(folder, true);  // its model
    auto fresh = std::make_unique<CFBDProgram>(folder);
    fresh->m_nModelNumber = p->m_nModelNumber;
    fresh->m_nGeneration = p->m_nGeneration;
    fresh->m_nModelCode = p->m_nModelCode;
    AddFbdBlock(*fresh, 2, "I01", {40, 40});
    AddFbdBlock(*fresh, 24, "B001", {140, 40});
    AddFbdBlock(*fresh, 20, "B002", {240, 40});
    AddFbdBlock(*fresh, 5, "Q01", {340, 40});
    for (const auto& [from, to] : {std::pair{"I01", "B001"}, {"B001", "B002"}, {"B002", "Q01"}}) {
      fresh->ConnectPins(FbdPin(*fresh, from, "0", 1), FbdPin(*fresh, to, "1", 0), 1);
    }
    return fresh;
  });
  const int code = fbdProgram->DeviceCodeOfModel(fbdProgram->m_nModelNumber);
  fbdProgram->m_nModelCode = code;
  relay.Update([code](RelayState& s) {
    s.version = "315";
    s.modelCode = code;
    s.editMode = 1;
  });
  // Linked over loopback TCP as the Link command leaves it.
  fbdProgram->m_port.setReplyTimeout(2000);
  ASSERT_EQ(relay.Open(fbdProgram->m_port), 0);
  fbdProgram->m_bLinked = 1;
  fbd->RefreshStatusBar();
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
  const auto ended = [&] {
    const auto shown = host.Messages();
    return std::find_if(shown.begin(), shown.end(), [&](const std::string& m) { return m.starts_with(done); }) !=
           shown.end();
  };
  while (!ended() && clock.elapsed() < 30000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (fbd->WriteCommand().IsRunning()) {
      sawProgress = sawProgress || fbd->ProgressDialog().isVisible();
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
}

}  // namespace
}  // namespace qm::tests
