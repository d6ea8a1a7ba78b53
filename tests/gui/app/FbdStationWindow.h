#ifndef QM_TESTS_GUI_APP_FBDSTATIONWINDOW_H
#define QM_TESTS_GUI_APP_FBDSTATIONWINDOW_H

#include "LadderStationWindow.h"

#include <core/app/CQM3Doc.h>
#include <core/fbd/FbdDevicePanel.h>
#include <core/fbd/FbdDownload.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CModelType.h>
#include <gui/device/CCommPortDlg.h>
#include <gui/fbd/CFBDFrame.h>
#include <gui/fbd/CFBDView.h>

#include <support/FbdTestDiagram.h>
#include <support/FilledFbdProgram.h>
#include <support/SimulatedFbdImage.h>
#include <support/SimulatedRelay.h>

#include <QAction>
#include <QPushButton>

#include <QTest>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace qm::tests {

/// A plain relay: 12 inputs, 8 outputs and `timers` timers.
inline CModelType TwelveInEightOutModel(int timers = 16) {
  CModelType model;
  model.m_nInputs = 12;
  model.m_nOutputs = 8;
  model.m_nTimers = timers;
  return model;
}

/// A relay with analog inputs and outputs, the I/O link and `timers` timers.
inline CModelType AnalogTestModel(int timers = 31) {
  CModelType model;
  model.m_nInputs = 12;
  model.m_nAnalogInputs = model.m_nAq = 4;
  model.m_nOutputs = 8;
  model.m_nMarkers = model.m_nNMarkers = 63;
  model.m_nTimers = timers;
  model.m_nL = 8;
  return model;
}

/// The main window of LadderStationWindow after opening a project whose one
/// station is an FBD program, shown in the FBD frame.
class FbdStationWindow : public LadderStationWindow {
public:
  using FbdProgramMaker = std::function<std::unique_ptr<CFBDProgram>(const std::string&)>;

  explicit FbdStationWindow(FirstProject first = FirstProject::kNewLadder) : LadderStationWindow(first) {}

  /// Opens a project of one FBD station holding the program made (the filled one by default).
  void OpenFbdProject(FbdProgramMaker make) { OpenFbdStations({std::move(make)}); }

  /// Opens a project of one FBD station per maker (none: the filled program),
  /// the first one shown.
  void OpenFbdStations(const std::vector<FbdProgramMaker>& makers) {
    const std::string path = appDir.file("fbd.kxp");
    {
      CQM3Doc doc(appDir.path());
      for (std::size_t i = 0; i < makers.size(); ++i) {
        ProgramEntry entry;
        entry.nKind = kProgramFbd;
        entry.pProgram = makers[i] ? makers[i](appDir.path()) : MakeFilledFbdProgram(appDir.path(), true);
        entry.strName = "Station" + std::to_string(i + 1);
        doc.InsertProgram(static_cast<int>(i), std::move(entry));
      }
      const ProjectResult saved = doc.SaveProject(path);
      ASSERT_TRUE(saved.bOk) << saved.strError;
    }
    // Nothing to ask about the new project, if one is open.
    if (ShellDocument* open = frame->GetDocument()) open->SetModifiedFlag(false);
    ASSERT_TRUE(frame->OpenProjectFromPath(QString::fromStdString(path)))
        << prompts.messages.join(QLatin1Char('|')).toStdString();
    BindFbd();
    QCoreApplication::processEvents();
  }

  /// The FBD frame, view and program the main window shows now.
  void BindFbd() {
    fbd = dynamic_cast<gui::CFBDFrame*>(frame->ActiveFrame());
    ASSERT_NE(fbd, nullptr);
    StartAtOnce(*fbd);
    fbdView = fbd->View();
    fbdProgram = dynamic_cast<CFBDProgram*>(frame->GetActiveProgram());
    ASSERT_NE(fbdProgram, nullptr);
  }

  /// A tool or palette command of the FBD frame's tool bars.
  QAction* ToolAction(int id) {
    auto* action = fbd->findChild<QAction*>(QStringLiteral("cmd%1").arg(id));
    EXPECT_NE(action, nullptr) << id;
    return action;
  }

  /// A click on the diagram, the pointer moved there first as a hand moves it.
  void PressAt(Point page) {
    const QPoint at = fbdView->ToViewport(page);
    QTest::mouseMove(fbdView->viewport(), at);
    QTest::mousePress(fbdView->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(fbdView->viewport(), Qt::LeftButton, {}, at);
  }

  /// An empty program of the filled program's model.
  static std::unique_ptr<CFBDProgram> MakeEmptyFbdProgram(const std::string& folder) {
    return MakeEmptyFbdProgramOf(folder, true);
  }

  /// An empty program of the filled program's model, of the current relays or the older ones.
  static std::unique_ptr<CFBDProgram> MakeEmptyFbdProgramOf(const std::string& folder, bool current) {
    const auto filled = MakeFilledFbdProgram(folder, current);
    auto program = std::make_unique<CFBDProgram>(folder);
    program->m_nModelNumber = filled->m_nModelNumber;
    program->m_nGeneration = filled->m_nGeneration;
    program->m_nModelCode = filled->m_nModelCode;
    return program;
  }

  /// A program of the filled program's model that a Write and the panel
  /// take: I01 wired to Q01.
  static std::unique_ptr<CFBDProgram> MakeWritableProgram(const std::string& folder) {
    return MakeWritableProgramOf(folder, true);
  }

  /// The same for an older relay, whose panel menu has WRITE and READ.
  static std::unique_ptr<CFBDProgram> MakeOlderWritableProgram(const std::string& folder) {
    return MakeWritableProgramOf(folder, false);
  }

  static std::unique_ptr<CFBDProgram> MakeWritableProgramOf(const std::string& folder, bool current) {
    auto program = MakeEmptyFbdProgramOf(folder, current);
    program->LoadModelCatalogue();
    AddFbdBlock(*program, 2, "I01", {40, 40});
    AddFbdBlock(*program, 5, "Q01", {240, 40});
    program->ConnectPins(FbdPin(*program, "I01", "0", 1), FbdPin(*program, "Q01", "1", 0), 1);
    return program;
  }

  /// Linked over loopback TCP as the Link command leaves it, the relay in FBD
  /// edit mode reporting the program's model and firmware 3.15.
  void LinkOverTcp(SimulatedRelay& relay, int replyTimeoutMs) {
    const int code = fbdProgram->DeviceCodeOfModel(fbdProgram->m_nModelNumber);
    fbdProgram->m_nModelCode = code;
    relay.Update([code](RelayState& s) {
      s.version = "315";
      s.modelCode = code;
      s.editMode = 1;
    });
    fbdProgram->m_port.setReplyTimeout(replyTimeoutMs);
    ASSERT_EQ(relay.Open(fbdProgram->m_port), 0);
    fbdProgram->m_bLinked = 1;
    fbd->RefreshStatusBar();
  }

  /// Where the user clicks a key of the painted FBD panel: the centre of its outline, in the viewport.
  QPoint FbdPanelKeyCentre(const FbdPanel& panel, int key) const {
    const std::vector<Point>& region = panel.m_geometry.keyRegions[PanelGeometry::kSlotOfKey[static_cast<std::size_t>(key)]];
    Point sum;
    for (const Point q : region) sum = {sum.x + q.x, sum.y + q.y};
    const int n = static_cast<int>(region.size());
    return fbdView->PanelToViewport({sum.x / n, sum.y / n});
  }
  /// A click on a key of the painted FBD panel, at the centre of its outline.
  void ClickFbdPanelKey(const FbdPanel& panel, int key) {
    const QPoint centre = FbdPanelKeyCentre(panel, key);
    QTest::mousePress(fbdView->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseRelease(fbdView->viewport(), Qt::LeftButton, {}, centre);
    PaintAfterKey(fbdView->viewport(), fbd->DevicePanel().Panel().m_bBlinkPhase);
  }

  /// Links through the port dialog onto the relay's line, the relay reporting
  /// the program's model and firmware 3.15.
  void LinkTo(SimulatedRelay& relay) {
    RelayOfTheStationsModel(relay, *fbdProgram, "315");
    prompts.ConnectThroughPortDialog(relay.DeviceName());
    RunCommand(cmd::kLink);
  }

  /// The relay's image answers an upload with `program`, as the download writes it.
  static void AnswerWithProgram(SimulatedFbdImage& image, const CFBDProgram& program) {
    for (const FbdFrame& f : FbdDownload::Plan(program, TableContext{}, RecordContext{}, 0).frames) {
      image.Answer(std::string(f.bytes.begin() + 5, f.bytes.end() - 3));
    }
  }

  /// Ticks the event loop until the Read started has ended; false when it ran past `ms`.
  /// The steps the window posts at the end (the keys back to the diagram) run too.
  [[nodiscard]] bool WaitForReadEnd(int ms = 30000) {
    const bool ended = QTest::qWaitFor([&] { return fbdProgram->m_bReadBusy == 0 && !fbd->ReadCommand().IsRunning(); }, ms);
    QCoreApplication::processEvents();
    return ended;
  }

  /// Online > Read of an unmodified project (so nothing asks to save first),
  /// until the Read has ended.
  [[nodiscard]] bool ReadFromRelay() {
    frame->GetDocument()->SetModifiedFlag(false);
    RunCommand(cmd::kRead);
    return WaitForReadEnd();
  }

  /// Opens the station, empties it and gives it a model of the counts given.
  void OpenEmptyFbdStation(const CModelType& model) {
    OpenFbdProject(nullptr);
    ClearDiagram();
    UseFbdModel(*fbdProgram, model);
  }

  /// No blocks, pins or wires left in the opened program.
  void ClearDiagram() {
    fbdProgram->m_Blocks.m_aItems.clear();
    fbdProgram->m_Pins = {};
    fbdProgram->m_Wires = {};
  }

  /// Adds a block to the program shown, the number pools taken again so the
  /// editor and the panel see it as placed.
  CItemBase& Add(int type, const std::string& name, Point at) {
    CItemBase& block = AddFbdBlock(*fbdProgram, type, name, at);
    fbdProgram->RebuildNumberPools();
    return block;
  }
  /// A wire from the output of `from` to input `pin` of `to`.
  void Wire(const std::string& from, const std::string& to, const std::string& pin) {
    fbdProgram->ConnectPins(FbdPin(*fbdProgram, from, "0", 1), FbdPin(*fbdProgram, to, pin, 0), 1);
    ASSERT_EQ(FbdPin(*fbdProgram, to, pin, 0).m_strSource, from);
  }

  /// The station window maximized with its device panel shown.
  FbdPanel& ShowFbdPanelMaximized() {
    fbd->showMaximized();
    QCoreApplication::processEvents();
    fbdProgram->m_nPanelMode = 1;
    fbd->OnActivateView();
    fbd->ShowDevicePanel(true);
    return fbd->DevicePanel().Panel();
  }

  /// A click on a key of the FBD view's painted panel, at the centre of its outline.
  void ClickFbdPanelKey(int key) { ClickFbdPanelKey(fbd->DevicePanel().Panel(), key); }

  /// Clicks on the panel keys one after the other.
  void ClickFbdPanelKeys(std::initializer_list<int> keys) {
    for (const int key : keys) ClickFbdPanelKey(key);
  }

  gui::CFBDFrame* fbd = nullptr;
  gui::CFBDView* fbdView = nullptr;
  CFBDProgram* fbdProgram = nullptr;
};

}  // namespace qm::tests

#endif
