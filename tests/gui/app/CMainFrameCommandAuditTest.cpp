// Every command the main window offers in each run mode of a ladder and an FBD
// station, and without a project: the menu item, its tool bar button and its
// key agree with the command's rule, and a command the rule refuses does
// nothing however it is reached (its key, or an item that was enabled a
// moment before). Then the refusals that must come before any question.

#include "FbdStationWindow.h"

#include <core/app/ShellCommandIds.h>
#include <core/ladder/LadderCommands.h>
#include <core/ladder/LadderPanelSwitch.h>
#include <core/model/CProgramBase.h>
#include <gui/app/CCJTreeCtrl.h>
#include <gui/app/CMainFrame.h>
#include <gui/app/CNewStationDlg.h>
#include <gui/ui/UiText.h>

#include <support/RecordingUiHost.h>
#include <support/SimulatedFbdImage.h>
#include <support/SimulatedRelay.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMessageBox>
#include <QMenu>
#include <QPrinter>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace qm::tests {
namespace {

using namespace cmd;

/// The states a user brings the main window into.
enum class AuditMode {
  kNoProject, kLadder, kLadderSimulating, kLadderMonitoring, kFbd, kFbdSimulating, kFbdMonitoring, kLadderPanel, kFbdPanel
};

/// A command and whether each mode offers it, in the order of AuditMode.
struct AuditRow {
  int id;
  const char* name;
  bool offered[9];
};


// clang-format off
const AuditRow kAudit[] = {
  //  command              name                 none   lad    ladSim ladMon fbd    fbdSim fbdMon ladPnl fbdPnl
  {kLink,              "Link",              {false, true,  true,  false, true,  true,  false, true,  true }},
  {kRead,              "Read",              {false, false, false, false, false, false, false, false, false}},
  {kWrite,             "Write",             {false, false, false, false, false, false, false, false, false}},
  {kSimulator,         "Simulator",         {false, true,  true,  false, true,  true,  false, true,  true }},
  {kMonitor,           "Monitor",           {false, false, false, true,  false, false, true,  false, false}},
  {kRun,               "Run",               {false, true,  true,  false, true,  true,  false, true,  true }},
  {kPause,             "Pause",             {false, false, true,  false, false, true,  false, false, false}},
  {kQuit,              "Quit",              {false, false, true,  true,  false, true,  true,  false, false}},
  {kPower,             "Power",             {false, false, true,  false, false, true,  false, false, false}},
  {kPasswordSet,       "PasswordSet",       {false, false, false, true,  false, false, true,  false, false}},
  {kWebPassword,       "WebPassword",       {false, false, false, true,  false, false, true,  false, false}},
  {kModuleToSd,        "ModuleToSd",        {false, false, false, true,  false, false, true,  false, false}},
  {kIapEnter,          "IapEnter",          {false, false, false, true,  false, false, true,  false, false}},
  {kSimulatorControl,  "SimulatorControl",  {false, true,  false, false, true,  false, false, true,  true }},
  {kNetworkSet,        "NetworkSet",        {false, true,  false, false, true,  false, false, true,  true }},
  {kClockSet,          "ClockSet",          {false, true,  true,  true,  true,  true,  true,  true,  true }},
  {kLanguageSet,       "LanguageSet",       {false, true,  true,  false, true,  true,  false, true,  true }},
  {kModuleSystemSet,   "ModuleSystemSet",   {false, true,  true,  false, true,  true,  false, true,  true }},
  {kSelectModel,       "SelectModel",       {false, true,  true,  false, true,  true,  false, true,  true }},
  {kIoDisplaySet,      "IoDisplaySet",      {false, true,  true,  true,  true,  true,  true,  true,  true }},
  {kInputStatusTool,   "InputStatusTool",   {false, false, true,  true,  false, true,  true,  false, false}},
  {kExtAnalogTool,     "ExtAnalogTool",     {false, false, true,  false, false, true,  false, false, false}},
  {kAtTool,            "AtTool",            {false, false, true,  false, false, true,  false, false, false}},
  {kFind,              "Find",              {false, true,  false, false, true,  true,  true,  false, false}},
  {kReplace,           "Replace",           {false, true,  false, false, false, false, false, false, false}},
  {kThreeContact,      "ThreeContact",      {false, true,  false, false, false, false, false, true,  false}},
  {kCheckError,        "CheckError",        {false, false, false, true,  false, false, false, false, false}},
  {kPrintAll,          "PrintAll",          {false, true,  false, false, true,  false, false, false, false}},
  {kNewStation,        "NewStation",        {false, true,  true,  true,  true,  true,  false, true,  true }},
  {kHmiText,           "HmiText",           {false, true,  true,  false, true,  true,  false, true,  true }},
  {kSymbol,            "Symbol",            {false, true,  true,  true,  true,  true,  true,  true,  true }},
  {kViewIo,            "ViewIo",            {false, true,  true,  true,  false, false, false, true,  false}},
  // It shows and hides a ladder window's tool bars: nothing to do without one.
  {kLadderToolbar,     "LadderToolbar",     {false, true,  true,  true,  false, false, false, true,  false}},
  // The project and its stations; a monitored FBD station holds its stations
  // and files, while New, Open and Close end its monitor as the project goes.
  {kNewProject,        "NewProject",        {true,  true,  true,  true,  true,  true,  true,  true,  true }},
  {kOpenProject,       "OpenProject",       {true,  true,  true,  true,  true,  true,  true,  true,  true }},
  {kSave,              "Save",              {false, true,  true,  true,  true,  true,  false, true,  true }},
  {kSaveAs,            "SaveAs",            {false, true,  true,  true,  true,  true,  false, true,  true }},
  {kCloseProject,      "CloseProject",      {false, true,  true,  true,  true,  true,  true,  true,  true }},
  {kImportProgram,     "ImportProgram",     {false, true,  false, false, true,  false, false, true,  true }},
  {kExportProgram,     "ExportProgram",     {false, true,  true,  true,  true,  true,  false, true,  true }},
  // The program bar's own buttons of the simulated relay.
  {LadderCmd::Simulator, "SimulatorButton", {false, true,  true,  false, true,  true,  false, true,  true }},
  {LadderCmd::Quit,    "QuitButton",        {false, false, true,  true,  false, true,  true,  false, false}},
  {LadderCmd::Pause,   "PauseButton",       {false, false, true,  false, false, true,  false, false, false}},
  {LadderCmd::Power,   "PowerButton",       {false, false, true,  false, false, true,  false, false, false}},
  {kHelp,              "Help",              {true,  true,  true,  true,  true,  true,  true,  true,  true }},
};
// clang-format on

const char* const kModeNames[] = {"NoProject", "Ladder",        "LadderSimulating", "LadderMonitoring", "Fbd",
                                  "FbdSimulating", "FbdMonitoring", "LadderPanel",      "FbdPanel"};

/// The main window brought into a mode by the user's own commands; a relay
/// answers over a pseudo-terminal where the mode needs one.
class AuditedWindow final : public FbdStationWindow {
public:
  explicit AuditedWindow(AuditMode mode) {
    host.SetAnswer(false);  // monitor without reading first
    const bool fbdMode = mode == AuditMode::kFbd || mode == AuditMode::kFbdSimulating ||
                         mode == AuditMode::kFbdMonitoring || mode == AuditMode::kFbdPanel;
    if (fbdMode) OpenFbdProject(MakeWritableProgram);
    switch (mode) {
      case AuditMode::kNoProject:
        prompts.saves.push_back(QMessageBox::No);
        RunCommand(kCloseProject);
        EXPECT_EQ(frame->GetDocument(), nullptr);
        break;
      case AuditMode::kLadderSimulating:
      case AuditMode::kFbdSimulating: RunCommand(kRun); break;
      case AuditMode::kLadderMonitoring:
        LinkLadderTo(relay);
        RunCommand(kMonitor);
        WaitForRelayRun();
        break;
      case AuditMode::kFbdMonitoring:
        image = std::make_unique<SimulatedFbdImage>(relay);
        LinkTo(relay);
        RunCommand(kMonitor);
        WaitForRelayRun();
        break;
      case AuditMode::kLadderPanel:
      case AuditMode::kFbdPanel:
        RunCommand(LadderPanelSwitch::kShowPanel);  // the FBD frame's Enter Panel, of the same number
        EXPECT_NE(frame->GetActiveProgram()->m_nPanelMode, 0);
        break;
      case AuditMode::kLadder:
      case AuditMode::kFbd: break;
    }
    const CProgramBase* shown = frame->GetActiveProgram();
    const bool simulating = mode == AuditMode::kLadderSimulating || mode == AuditMode::kFbdSimulating;
    const bool monitoring = mode == AuditMode::kLadderMonitoring || mode == AuditMode::kFbdMonitoring;
    EXPECT_EQ(shown != nullptr && shown->m_bSimulating != 0, simulating);
    EXPECT_EQ(shown != nullptr && shown->m_bMonitoring != 0, monitoring);
    frame->SetPrintDialogStep([this](QPrinter&, int, QWidget*) {
      ++printJobs;
      return false;
    });
    QCoreApplication::processEvents();
  }
  ~AuditedWindow() override { frame.reset(); }  // while the relay still answers

  /// The monitor tells the relay's RUN from the first reply it takes after
  /// starting it, on its own ticks: the commands are tried from there, so
  /// that a row sees what the command did, not how far the monitor had come.
  void WaitForRelayRun() {
    ASSERT_TRUE(relay.State().running);
    EXPECT_TRUE(QTest::qWaitFor(
        [this] {
          const CProgramBase* shown = frame->GetActiveProgram();
          return shown != nullptr && shown->m_bModuleRunning != 0;
        },
        10000));
  }

  /// What the user can tell of the project, the shown program and the questions asked.
  std::string Snapshot() {
    QCoreApplication::processEvents();
    std::ostringstream out;
    out << prompts.runs << ' ' << prompts.messages.size() << ' ' << prompts.questions.size() << ' '
        << prompts.savesAsked << ' ' << prompts.pathsAsked << ' ' << host.Questions().size() << ' '
        << host.Messages().size() << " print " << printJobs;
    const ShellDocument* doc = frame->GetDocument();
    out << " doc " << (doc != nullptr) << ' ' << (doc ? doc->StationCount() : 0) << ' ' << frame->CurrentStation();
    if (const CProgramBase* p = frame->GetActiveProgram()) {
      out << " run " << p->m_bLinked << p->m_bSimulating << p->m_bMonitoring << p->m_bSimPaused << p->m_nPanelMode
          << p->m_bModuleRunning << ' ' << p->m_nModelNumber;
    }
    // A command that reached the relay shows there at once, before any reply tells the window.
    out << " relay " << relay.State().running;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->isVisible()) out << ' ' << w->metaObject()->className();
    }
    return out.str();
  }

  RecordingUiHost host;
  SimulatedRelay relay{PeerKind::kPty};
  std::unique_ptr<SimulatedFbdImage> image;
  int printJobs = 0;
};

/// Opens every menu that holds the action, as the user does before choosing.
void OpenMenusOf(QAction& action) {
  for (QObject* holder : action.associatedObjects()) {
    if (auto* menu = qobject_cast<QMenu*>(holder)) emit menu->aboutToShow();
  }
}

class CMainFrameCommandAuditTest : public ::testing::TestWithParam<AuditMode> {};

TEST_P(CMainFrameCommandAuditTest, testMenuBarAndKeyFollowTheRuleAndARefusedCommandDoesNothing) {
  const AuditMode mode = GetParam();
  const auto column = static_cast<std::size_t>(mode);
  AuditedWindow window(mode);
  ASSERT_FALSE(::testing::Test::HasFailure());
  for (const AuditRow& row : kAudit) {
    SCOPED_TRACE(row.name);
    const bool offered = row.offered[column];
    QAction* action = window.frame->Action(row.id);
    ASSERT_NE(action, nullptr);
    OpenMenusOf(*action);
    EXPECT_EQ(action->isEnabled(), offered) << "menu";
    for (QToolBar* bar : window.frame->findChildren<QToolBar*>()) {
      if (QWidget* button = bar->widgetForAction(action); button != nullptr && bar->isVisible()) {
        EXPECT_EQ(button->isEnabled(), offered) << bar->objectName().toStdString();
      }
    }
    if (offered) continue;
    const std::string before = window.Snapshot();
    QSignalSpy triggered(action, &QAction::triggered);
    // The key of a refused command runs nothing.
    if (!action->shortcut().isEmpty()) {
      const QKeyCombination key = action->shortcut()[0];
      QTest::keyClick(window.frame.get(), key.key(), key.keyboardModifiers());
      EXPECT_EQ(triggered.count(), 0) << "key";
    }
    // An item enabled a moment before the mode changed, chosen: the command
    // keeps to its rule when it runs.
    action->setEnabled(true);
    action->trigger();
    EXPECT_EQ(window.Snapshot(), before) << "ran though refused";
    window.frame->UpdateCommandUi();
  }
  // Run shows its mark while something runs, Stop while nothing does.
  if (mode != AuditMode::kNoProject) {
    const bool running = mode == AuditMode::kLadderSimulating || mode == AuditMode::kLadderMonitoring ||
                         mode == AuditMode::kFbdSimulating || mode == AuditMode::kFbdMonitoring;
    OpenMenusOf(*window.frame->Action(kRun));
    EXPECT_EQ(window.frame->Action(kRun)->isChecked(), running);
    EXPECT_EQ(window.frame->Action(kStop)->isChecked(), !running);
  }
  // Keys do reach the commands here: the key of one offered runs it.
  QAction* help = window.frame->Action(kHelp);
  QSignalSpy helped(help, &QAction::triggered);
  const QKeyCombination f1 = help->shortcut()[0];
  QTest::keyClick(window.frame.get(), f1.key(), f1.keyboardModifiers());
  EXPECT_EQ(helped.count(), 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, CMainFrameCommandAuditTest,
                         ::testing::Values(AuditMode::kNoProject, AuditMode::kLadder, AuditMode::kLadderSimulating,
                                           AuditMode::kLadderMonitoring, AuditMode::kFbd, AuditMode::kFbdSimulating,
                                           AuditMode::kFbdMonitoring, AuditMode::kLadderPanel, AuditMode::kFbdPanel),
                         [](const auto& info) { return std::string(kModeNames[static_cast<int>(info.param)]); });

/// A project of two ladder stations.
class CMainFrameDeleteStationTest : public ::testing::Test, public LadderStationWindow {
protected:
  void AddSecondStation() {
    prompts.dialogs.push_back([](QDialog& dialog) {
      return static_cast<gui::CNewStationDlg&>(dialog).findChild<QComboBox*>(QStringLiteral("cbxModel"))->count() > 0;
    });
    RunCommand(kNewStation);
    ASSERT_EQ(frame->GetDocument()->StationCount(), 2);
  }
};

TEST_F(CMainFrameDeleteStationTest, testARunningStationRefusesBeforeTheQuestion) {
  AddSecondStation();
  ASSERT_EQ(frame->CurrentStation(), 1);
  Bind();
  RunCommand(kRun);
  ASSERT_EQ(program->m_bSimulating, 1);
  // The tree's station 2, shown and simulating, chosen for deletion: it cannot give way.
  frame->SelectCurrentStationItem();
  const int questions = prompts.questions.size();
  RunCommand(kDeleteStation);
  EXPECT_EQ(prompts.questions.size(), questions) << "asked, then refused";
  ASSERT_FALSE(prompts.messages.isEmpty());
  EXPECT_EQ(prompts.messages.back(), gui::TableText(62607));  // "Simulator Mode!Can't switch!"
  EXPECT_EQ(frame->GetDocument()->StationCount(), 2);
  EXPECT_EQ(frame->CurrentStation(), 1);
  EXPECT_EQ(program->m_bSimulating, 1);
  // Stopped, the same choice asks and deletes.
  RunCommand(kQuit);
  ASSERT_EQ(program->m_bSimulating, 0);
  prompts.answers.push_back(true);
  RunCommand(kDeleteStation);
  EXPECT_EQ(prompts.questions.size(), questions + 1);
  EXPECT_EQ(frame->GetDocument()->StationCount(), 1);
  EXPECT_EQ(frame->CurrentStation(), 0);
}

TEST_F(CMainFrameDeleteStationTest, testOnlyAHighlightedStationAfterTheFirstIsOffered) {
  AddSecondStation();
  gui::CCJTreeCtrl& tree = *frame->Tree();
  QAction* remove = frame->Action(kDeleteStation);
  // Chosen with the mouse, the window painting between clicks, as the user does.
  const auto clickItem = [&](int data) {
    const QPoint at = tree.visualItemRect(tree.FindItemByData(data)).center();
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, at);
    frame->grab();
    OpenMenusOf(*remove);
  };
  const auto tryDelete = [&] {
    prompts.answers.push_back(true);
    remove->setEnabled(true);  // as a key or a stale menu would reach it
    remove->trigger();
    frame->UpdateCommandUi();
  };
  // The first station cannot go, and the root is no station: nothing is offered.
  for (const int data : {1, 0}) {
    SCOPED_TRACE(data);
    clickItem(data);
    EXPECT_EQ(frame->CurrentStation(), 0);
    EXPECT_FALSE(remove->isEnabled());
    tryDelete();
    EXPECT_TRUE(prompts.questions.isEmpty());
    EXPECT_EQ(frame->GetDocument()->StationCount(), 2);
    prompts.answers.clear();
  }
  // The second station is offered, and goes.
  clickItem(2);
  EXPECT_EQ(frame->CurrentStation(), 1);
  EXPECT_TRUE(remove->isEnabled());
  tryDelete();
  EXPECT_EQ(prompts.questions.size(), 1);
  EXPECT_EQ(frame->GetDocument()->StationCount(), 1);
  EXPECT_EQ(frame->CurrentStation(), 0);
  EXPECT_FALSE(remove->isEnabled());
}

}  // namespace
}  // namespace qm::tests
