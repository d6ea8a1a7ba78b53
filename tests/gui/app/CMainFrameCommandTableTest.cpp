#include "CommandTableSlice.h"
#include "LadderStationWindow.h"

#include <core/app/RecentFileList.h>
#include <core/app/ShellCommandIds.h>
#include <core/ladder/LadderCommands.h>
#include <core/ladder/LadderEditController.h>
#include <core/model/CLADProgram.h>
#include <gui/app/CMainFrame.h>
#include <gui/ladder/CLADView.h>
#include <gui/ladder/CLadderFrame.h>
#include <core/ladder/LadderImage.h>
#include <gui/device/CCommPortDlg.h>
#include <support/RecordingUiHost.h>
#include <support/SimulatedLadderImage.h>
#include <support/SimulatedRelay.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace qm::tests {
namespace {

/// Where a command sits: a menu of the main window, a tool bar, or the ladder
/// view's context menu.
struct CommandPlace {
  std::string where;
  int id = 0;
  std::string text;
};

/// The view's context menu, run as its items run.
const std::vector<std::pair<int, const char*>> kContextMenu = {
    {LadderCmd::MarkStart, "Mark Start"}, {LadderCmd::MarkEnd, "Mark End"}, {LadderCmd::Cut, "Cut"},
    {LadderCmd::Copy, "Copy"},           {LadderCmd::Paste, "Paste"},      {LadderCmd::Hex, "HEX"}};

int IdOf(const QAction& action) {
  if (action.data().isValid() && action.data().toInt() > 0) return action.data().toInt();
  const QString name = action.objectName();
  return name.startsWith(QStringLiteral("cmd")) ? name.mid(3).toInt() : 0;
}

/// The recent files are the list's own entries, tested with the list.
bool IsRecentFile(int id) {
  return id >= RecentFileList::kFirstCommandId &&
         id < RecentFileList::kFirstCommandId + static_cast<int>(RecentFileList::kMaxEntries);
}

void CollectMenu(const QMenu& menu, const std::string& where, std::vector<CommandPlace>& places) {
  for (QAction* action : menu.actions()) {
    if (action->isSeparator()) continue;
    if (action->menu() != nullptr) {
      CollectMenu(*action->menu(), where + "/" + action->text().toStdString(), places);
    } else if (const int id = IdOf(*action); id > 0 && !IsRecentFile(id)) {
      places.push_back({where, id, action->text().toStdString()});
    }
  }
}

/// Every command of the main window's menus and tool bars (the ladder frame's
/// among them) and of the view's context menu.
std::vector<CommandPlace> CommandsOf(gui::CMainFrame& frame) {
  std::vector<CommandPlace> places;
  for (QAction* top : frame.menuBar()->actions()) {
    if (top->menu() != nullptr) CollectMenu(*top->menu(), top->text().toStdString(), places);
  }
  for (QToolBar* bar : frame.findChildren<QToolBar*>()) {
    for (QAction* action : bar->actions()) {
      if (const int id = IdOf(*action); id > 0 && !action->isSeparator())
        places.push_back({"toolbar " + bar->objectName().toStdString(), id, action->text().toStdString()});
    }
  }
  for (const auto& [id, text] : kContextMenu) places.push_back({"context menu", id, text});
  return places;
}

QAction* ActionAt(gui::CMainFrame& frame, const CommandPlace& place) {
  const auto matches = [&](QAction* action) { return IdOf(*action) == place.id && !action->isSeparator(); };
  if (place.where.starts_with("toolbar ")) {
    auto* bar = frame.findChild<QToolBar*>(QString::fromStdString(place.where.substr(8)));
    if (bar == nullptr) return nullptr;
    const auto actions = bar->actions();
    const auto at = std::find_if(actions.begin(), actions.end(), matches);
    return at == actions.end() ? nullptr : *at;
  }
  const auto actions = frame.findChildren<QAction*>();
  const auto at = std::find_if(actions.begin(), actions.end(), matches);
  return at == actions.end() ? nullptr : *at;
}

/// What a user can see of the windows and the project, as one text.
class Observed final : public LadderStationWindow {
public:
  std::string Snapshot() {
    std::ostringstream out;
    out << "prompts " << prompts.runs << ' ' << prompts.savesAsked << ' ' << prompts.pathsAsked << ' '
        << prompts.messages.size() << ' ' << prompts.questions.size() << " boxes " << boxes.texts.size()
        << " device " << deviceHost.Messages().size() << ' ' << deviceHost.Questions().size();
    int visible = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) visible += w->isVisible() ? 1 : 0;
    if (relay != nullptr) out << " frames " << relay->FrameCount();
    out << " windows " << visible << ' ' << frame->ProjectPath().toStdString();
    const ShellDocument* doc = frame->GetDocument();
    out << " doc " << (doc != nullptr) << ' ' << (doc && doc->IsModified()) << ' ' << (doc ? doc->StationCount() : 0);
    const auto* current = dynamic_cast<CLADProgram*>(frame->GetActiveProgram());
    out << " program " << (current == program);
    if (current == program && program != nullptr) {
      const CLADProgram& p = *program;
      out << ' ' << p.m_bSimulating << p.m_bMonitoring << p.m_bLinked << p.m_nPanelMode << p.m_bFiveContact
          << p.m_bSimPaused << ' ' << p.m_rowsInUse << ' ' << p.m_nModelNumber << ' '
          << std::hash<std::string_view>()(std::string_view(reinterpret_cast<const char*>(p.m_grid.data()), p.m_grid.size()));
      for (int row = 0; row < p.m_rowsInUse; ++row) {
        if (p.m_rowKind[static_cast<std::size_t>(row)] != 0) out << " c" << row;
      }
    }
    if (auto* shown = dynamic_cast<gui::CLadderFrame*>(frame->ActiveFrame()); shown == ladder && ladder != nullptr) {
      const LadderViewState& v = view->ViewState();
      out << " view " << view->isEnabled() << ' ' << view->Controller().Tool() << view->Controller().IsSelecting() << ' ' << v.m_bShowIO
          << v.m_bShowFunction << v.m_bShowCapacity << v.m_bMarkStartSet << v.m_bMarkEndSet << ' '
          << view->ProgramExtras().m_bHexDisplay << " bars";
      for (int i = 0; i < 3; ++i) out << ladder->ToolBar(i)->isVisible();
      out << ' ' << ladder->AreLadderToolBarsShown();
    }
    return out.str();
  }

  RecordingUiHost deviceHost;
  MessageBoxAnswerer boxes;
  const SimulatedRelay* relay = nullptr;  ///< a linked window's relay: what reached it counts
};

enum class Outcome { kDisabled, kRun, kChosenAgain };

/// Runs a command as its place runs it. An item whose check mark says it is
/// the state already (Stop while stopped, 3-Contact in the 3-contact layout)
/// is chosen again, which keeps that state as any choice among exclusive
/// items does.
/// Whether the window offers the command: enabled where the user would choose it.
bool Offered(Observed& window, const CommandPlace& place) {
  if (place.where == "context menu") return window.view->UpdateCommand(place.id).enabled;
  window.frame->UpdateCommandUi();
  const QAction* action = ActionAt(*window.frame, place);
  return action != nullptr && action->isEnabled();
}

Outcome Trigger(Observed& window, const CommandPlace& place) {
  if (!Offered(window, place)) return Outcome::kDisabled;
  if (place.where == "context menu") {
    window.view->OnCommand(place.id);
    return Outcome::kRun;
  }
  QAction* action = ActionAt(*window.frame, place);
  const bool checked = action->isCheckable() && action->isChecked();
  action->trigger();
  return checked ? Outcome::kChosenAgain : Outcome::kRun;
}

/// Every command of every place, in a fresh window brought into a state,
/// either is disabled there or changes what the user sees. What a window in the
/// state offers is seen once, in a window of its own. A slice runs its own part
/// of the commands offered, and its share of the 21 that must act does.
void ExpectEveryCommandActsOrIsDisabled(const std::function<void(Observed&)>& prepare, CommandTableSlice slice = {}) {
  std::vector<CommandPlace> places;
  {
    Observed window;
    places = CommandsOf(*window.frame);
    ASSERT_GT(places.size(), 60u);
    prepare(window);
    if (::testing::Test::HasFatalFailure()) return;
    std::erase_if(places, [&window](const CommandPlace& place) { return !Offered(window, place); });
  }
  const std::size_t offered = places.size();
  places = slice.Take(places);
  int acted = 0;
  for (const CommandPlace& place : places) {
    SCOPED_TRACE(place.where + ": " + std::to_string(place.id) + " " + place.text);
    Observed window;
    prepare(window);
    if (::testing::Test::HasFatalFailure()) return;
    const std::string before = window.Snapshot();
    const Outcome outcome = Trigger(window, place);
    if (outcome == Outcome::kDisabled) continue;
    QApplication::processEvents();
    const std::string after = window.Snapshot();
    if (outcome == Outcome::kChosenAgain && after == before) continue;
    EXPECT_NE(after, before) << "enabled, and nothing changed";
    ++acted;
  }
  EXPECT_GE(acted, slice.LeastOfPart(21, places.size(), offered));
}

/// The commands of each window state run in this many slices, each a case of its own.
constexpr int kLadderTableSlices = 4;

class CMainFrameCommandTableTest : public ::testing::TestWithParam<int> {
protected:
  static CommandTableSlice Slice() { return {GetParam(), kLadderTableSlices}; }
};

TEST_P(CMainFrameCommandTableTest, testEveryCommandOfAStoppedLadderWindowActsOrIsDisabled) {
  ExpectEveryCommandActsOrIsDisabled([](Observed&) {}, Slice());
}

TEST_P(CMainFrameCommandTableTest, testEveryCommandOfASimulatingLadderWindowActsOrIsDisabled) {
  ExpectEveryCommandActsOrIsDisabled([](Observed& window) {
    window.RunCommand(cmd::kRun);
    ASSERT_EQ(window.program->m_bSimulating, 1);
  }, Slice());
}

TEST_P(CMainFrameCommandTableTest, testEveryCommandOfALinkedLadderWindowActsOrIsDisabled) {
  std::unique_ptr<SimulatedRelay> relay;
  std::unique_ptr<SimulatedLadderImage> image;
  ExpectEveryCommandActsOrIsDisabled([&](Observed& window) {
    image.reset();
    relay = std::make_unique<SimulatedRelay>(PeerKind::kPty);
    window.relay = relay.get();
    const int code = window.program->DeviceCodeOfModel(window.program->m_nModelNumber);
    window.program->m_nModelCode = code;
    relay->Update([code](RelayState& s) {
      s.version = "310";
      s.modelCode = code;
    });
    image = std::make_unique<SimulatedLadderImage>(*relay, *CaptureLadderImage(*window.program), ImageContext{});
    window.prompts.ListPorts({relay->DeviceName()}, {});
    window.prompts.dialogs.push_back([&](QDialog& dialog) {
      EXPECT_EQ(relay->Open(theCommPort), CSerial::kOk);
      dynamic_cast<gui::CCommPortDlg&>(dialog).m_model.m_bConnected = 1;
      dialog.done(QDialog::Accepted);
      return false;
    });
    window.RunCommand(cmd::kLink);
    ASSERT_EQ(window.program->m_bLinked, 1);
    window.prompts.beforeShow = {};
    window.boxes.texts.clear();
  }, Slice());
}

INSTANTIATE_TEST_SUITE_P(Slices, CMainFrameCommandTableTest, ::testing::Range(0, kLadderTableSlices),
                         [](const auto& info) { return SliceName(info, kLadderTableSlices); });

}  // namespace
}  // namespace qm::tests
