// Every command an FBD station window offers (the main window's menus and tool
// bars, the FBD frame's tool bars and palettes, the diagram's context menus on
// empty page space, a block, a note and a wire), in a stopped, a simulating and
// a linked window: each is disabled or changes what the user sees.
#include "../app/CommandTableSlice.h"
#include "../app/FbdStationWindow.h"

#include <core/app/RecentFileList.h>
#include <core/app/ShellCommandIds.h>
#include <core/fbd/FbdCommandPolicy.h>
#include <core/fbd/FbdCopyBuffer.h>
#include <core/fbd/FbdFrameHost.h>
#include <gui/device/CCommPortDlg.h>

#include <support/FbdTestDiagram.h>
#include <support/RecordingUiHost.h>
#include <support/SimulatedRelay.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace qm::tests {
namespace {

/// Where a command sits: a path of menu titles, a tool bar, or a context menu
/// opened on a spot of the diagram, and the item's position there.
struct CommandPlace {
  enum class Kind { kMenu, kMainBar, kFrameBar, kContext };
  Kind kind = Kind::kMenu;
  std::vector<std::string> path;  ///< menu titles; the bar's object name; the spot's name
  int index = 0;
  int id = 0;
  std::string text;
  std::string Describe() const {
    std::string where;
    for (const std::string& p : path) where += p + "/";
    return where + std::to_string(id) + " " + text;
  }
};

int IdOf(const QAction& action) {
  if (action.data().isValid() && action.data().toInt() > 0) return action.data().toInt();
  const QString name = action.objectName();
  return name.startsWith(QStringLiteral("cmd")) ? name.mid(3).toInt() : 0;
}

bool IsRecentFile(int id) {
  return id >= RecentFileList::kFirstCommandId &&
         id < RecentFileList::kFirstCommandId + static_cast<int>(RecentFileList::kMaxEntries);
}

/// The spots of the diagram a right click opens a menu on.
struct Spot {
  const char* name;
  Point page;
  bool selectWireFirst;
};
const Spot kSpots[] = {{"empty page", {700, 500}, false},
                       {"block", {120, 120}, false},
                       {"note", {110, 410}, false},
                       {"wire", {0, 0}, true}};

/// The FBD station of the test: I01 and I02 into an AND, the AND into Q01, a
/// timer beside them and a note below; page units are pixels.
std::unique_ptr<CFBDProgram> MakeStation(const std::string& folder) {
  auto p = std::make_unique<CFBDProgram>(folder);
  p->LoadModelCatalogue();
  AddFbdBlock(*p, 2, "I01", {100, 100});
  AddFbdBlock(*p, 2, "I02", {100, 200});
  AddFbdBlock(*p, 24, "B001", {300, 120});
  AddFbdBlock(*p, 5, "Q01", {500, 120});
  AddFbdBlock(*p, 20, "B002", {300, 300});
  p->ConnectPins(FbdPin(*p, "I01", "0", 1), FbdPin(*p, "B001", "1", 0), 1);
  p->ConnectPins(FbdPin(*p, "I02", "0", 1), FbdPin(*p, "B001", "2", 0), 1);
  p->ConnectPins(FbdPin(*p, "B001", "0", 1), FbdPin(*p, "Q01", "1", 0), 1);
  CFBDNote note;
  note.m_ptPos = {100, 400};
  note.m_strText = "pump";
  note.m_rcText = Rect(100, 400, 180, 430);
  p->m_Notes.Append(note);
  p->m_fViewZoom = 1.0f;
  p->m_nPageRows = 2;
  p->m_nPageColumns = 2;
  p->RebuildNumberPools();
  return p;
}

/// What a user can see of the windows and the project, as one text.
class Observed final : public FbdStationWindow {
public:
  // The FBD project opens in a window that showed no project before.
  Observed() : FbdStationWindow(FirstProject::kNone) {
    OpenFbdProject(MakeStation);
    fbdFrame = fbd;
    // Edited since it was saved, at a zoom Zoom Back changes.
    fbdProgram->m_fViewZoom = 1.0f;
    frame->GetDocument()->SetModifiedFlag(true);
    FbdCopyBuffer::Instance().copyHasContent = 0;  // what another window copied is not this one's
  }
  ~Observed() override {
    // The windows go before the relay they are linked to.
    frame.reset();
    image.reset();
    relay.reset();
    FbdCopyBuffer::Instance().copyHasContent = 0;
  }

  /// The FBD frame while the main window still shows it.
  gui::CFBDFrame* Shown() const {
    return fbdFrame && frame->ActiveFrame() == static_cast<ProgramFrame*>(fbdFrame.data()) ? fbdFrame.data() : nullptr;
  }

  std::string Snapshot() {
    frame->UpdateCommandUi();
    std::ostringstream out;
    out << "prompts " << prompts.runs << ' ' << prompts.savesAsked << ' ' << prompts.pathsAsked << ' '
        << prompts.messages.size() << ' ' << prompts.questions.size()
        << " boxes " << boxes.texts.size() << " device " << deviceHost.Messages().size() << ' '
        << deviceHost.Questions().size();
    int visible = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) visible += w->isVisible() ? 1 : 0;
    if (relay != nullptr) out << " frames " << relay->FrameCount();
    out << " windows " << visible << ' ' << frame->ProjectPath().toStdString();
    // A save changes only the file (Ctrl+S keeps the project marked changed).
    std::error_code none;
    const auto written = std::filesystem::last_write_time(frame->ProjectPath().toStdString(), none);
    out << " file " << written.time_since_epoch().count();
    const ShellDocument* doc = frame->GetDocument();
    out << " doc " << (doc != nullptr) << ' ' << (doc && doc->IsModified()) << ' ' << (doc ? doc->StationCount() : 0);
    out << " copy " << FbdCopyBuffer::Instance().copyHasContent;
    gui::CFBDFrame* shown = Shown();
    out << " fbd " << (shown != nullptr);
    if (shown == nullptr) return out.str();
    const CFBDProgram* p = shown->View()->GetFbdProgram();
    if (p == nullptr) return out.str();
    out << " program " << p->m_bSimulating << p->m_bMonitoring << p->m_bLinked << p->m_nPanelMode << p->m_bSimPaused
        << ' ' << p->m_fViewZoom << ' ' << p->m_nPageRows << 'x' << p->m_nPageColumns << ' ' << p->m_nModelNumber
        << " undo " << p->CanUndo() << p->CanRedo() << " blocks";
    for (const auto& b : p->m_Blocks.m_aItems)
      out << ' ' << b->m_nType << b->m_strName << '@' << b->m_ptPos.x << ',' << b->m_ptPos.y << b->m_strLabel2;
    out << " wires " << p->m_Wires.m_nCount << " notes";
    for (const CFBDNote& n : p->m_Notes.m_aNotes) out << ' ' << n.m_ptPos.x << ',' << n.m_ptPos.y << n.m_strText;
    const FbdEditController& edit = shown->View()->Controller();
    out << " view " << shown->View()->isEnabled() << ' ' << edit.m_nTool << edit.m_bInsertMode << edit.m_bAllPalettes
        << ' ' << edit.m_nSelBlocks << edit.m_nSelNotes << edit.m_nSelLinks << " bars";
    for (int bar = 0; bar < FbdFrameHost::kBarCount; ++bar) out << shown->IsBarVisible(bar);
    const QPoint scroll = shown->View()->ScrollPosition();
    out << " scroll " << scroll.x() << ',' << scroll.y() << " panes";
    for (int pane = 0; pane < FbdFrameHost::kPaneCount; ++pane) out << '|' << shown->StatusPaneText(pane).toStdString();
    return out.str();
  }

  RecordingUiHost deviceHost;
  MessageBoxAnswerer boxes;
  QPointer<gui::CFBDFrame> fbdFrame;
  std::unique_ptr<SimulatedRelay> relay;  ///< a linked window's relay: what reached it counts
  std::unique_ptr<SimulatedFbdImage> image;  ///< the relay's FBD program, for a monitoring window
};

void CollectMenu(const QMenu& menu, std::vector<std::string> path, std::vector<CommandPlace>& places) {
  const QList<QAction*> actions = menu.actions();
  for (int i = 0; i < actions.size(); ++i) {
    const QAction* action = actions[i];
    if (action->isSeparator() || !action->isVisible()) continue;
    if (action->menu() != nullptr) {
      std::vector<std::string> deeper = path;
      deeper.push_back(action->text().toStdString());
      CollectMenu(*action->menu(), deeper, places);
    } else if (const int id = IdOf(*action); id > 0 && !IsRecentFile(id)) {
      places.push_back({CommandPlace::Kind::kMenu, path, i, id, action->text().toStdString()});
    }
  }
}

void CollectBar(const QToolBar& bar, CommandPlace::Kind kind, std::vector<CommandPlace>& places) {
  const QList<QAction*> actions = bar.actions();
  for (int i = 0; i < actions.size(); ++i) {
    if (const int id = IdOf(*actions[i]); id > 0 && !actions[i]->isSeparator())
      places.push_back({kind, {bar.objectName().toStdString()}, i, id, actions[i]->text().toStdString()});
  }
}

/// Every command of an FBD station window, as a stopped window shows them.
std::vector<CommandPlace> CommandsOf(Observed& window) {
  std::vector<CommandPlace> places;
  window.frame->UpdateCommandUi();
  for (QAction* top : window.frame->menuBar()->actions()) {
    if (top->menu() != nullptr && top->isVisible()) CollectMenu(*top->menu(), {top->text().toStdString()}, places);
  }
  for (QToolBar* bar : window.frame->findChildren<QToolBar*>(Qt::FindDirectChildrenOnly)) {
    if (!bar->isHidden()) CollectBar(*bar, CommandPlace::Kind::kMainBar, places);
  }
  // The FBD frame's bars, the palettes among them (their buttons show them).
  for (int bar = 0; bar < FbdFrameHost::kBarCount; ++bar)
    CollectBar(*window.fbd->ToolBar(bar), CommandPlace::Kind::kFrameBar, places);
  for (const Spot& spot : kSpots) {
    for (const int menu : {FbdCommandPolicy::kSelectionMenu, FbdCommandPolicy::kDiagramMenu}) {
      const auto items = FbdCommandPolicy::ContextMenu(menu);
      for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        if (items[static_cast<std::size_t>(i)].command == 0) continue;
        places.push_back({CommandPlace::Kind::kContext, {spot.name, std::to_string(menu)}, i,
                          items[static_cast<std::size_t>(i)].command, items[static_cast<std::size_t>(i)].english});
      }
    }
  }
  return places;
}

QMenu* MenuAt(Observed& window, const std::vector<std::string>& path) {
  QMenu* menu = nullptr;
  QList<QAction*> actions = window.frame->menuBar()->actions();
  for (const std::string& title : path) {
    const auto at = std::find_if(actions.begin(), actions.end(), [&title](QAction* a) {
      return a->menu() != nullptr && a->text().toStdString() == title;
    });
    if (at == actions.end()) return nullptr;
    menu = (*at)->menu();
    actions = menu->actions();
  }
  return menu;
}

QAction* ActionAt(Observed& window, const CommandPlace& place) {
  QList<QAction*> actions;
  if (place.kind == CommandPlace::Kind::kMenu) {
    if (QMenu* menu = MenuAt(window, place.path)) actions = menu->actions();
  } else {
    const QString name = QString::fromStdString(place.path.front());
    QToolBar* bar = nullptr;
    for (QToolBar* b : window.frame->findChildren<QToolBar*>()) {
      if (b->objectName() == name) bar = b;
    }
    if (bar != nullptr) actions = bar->actions();
  }
  if (place.index >= actions.size()) return nullptr;
  QAction* action = actions[place.index];
  return IdOf(*action) == place.id ? action : nullptr;
}

enum class Outcome { kDisabled, kRun, kChosenAgain };

/// A right click on the spot; the item is offered when the menu shown is the
/// place's and has it enabled, and it runs when `choose` says so.
Outcome TriggerContext(Observed& window, const CommandPlace& place, bool choose = true) {
  const Spot* spot = nullptr;
  for (const Spot& s : kSpots) {
    if (place.path.front() == s.name) spot = &s;
  }
  gui::CFBDFrame* shown = window.Shown();
  if (spot == nullptr || shown == nullptr) return Outcome::kDisabled;
  gui::CFBDView* view = shown->View();
  const CFBDProgram* p = view->GetFbdProgram();
  Point page = spot->page;
  if (spot->selectWireFirst) {
    // A point of the link into Q01, selected first as a click selects it.
    if (p == nullptr || p->m_Wires.m_nCount < 3) return Outcome::kDisabled;
    const CWire& wire = p->m_Wires.m_aWires[2];
    const auto& path = wire.m_aPath;
    bool onWire = false;
    for (std::size_t i = 1; i < path.size() && !onWire; ++i) {
      page = {(path[i - 1].x + path[i].x) / 2, (path[i - 1].y + path[i].y) / 2};
      onWire = wire.HitTest(page, p->m_Pins);
    }
    if (!onWire) return Outcome::kDisabled;
    view->Controller().SelectLink(2);
  }
  bool offered = false;
  view->SetMenuTracker([&](QMenu& menu, const QPoint&) -> QAction* {
    if (menu.objectName() != QStringLiteral("menu%1").arg(QString::fromStdString(place.path[1]))) return nullptr;
    const QList<QAction*> actions = menu.actions();
    if (place.index < 0 || place.index >= actions.size() || !actions[place.index]->isEnabled()) return nullptr;
    offered = true;
    return choose ? actions[place.index] : nullptr;
  });
  const QPointF at(view->ToViewport(page));
  QMouseEvent press(QEvent::MouseButtonPress, at, view->viewport()->mapToGlobal(at), Qt::RightButton, Qt::RightButton,
                    Qt::NoModifier);
  QApplication::sendEvent(view->viewport(), &press);
  view->SetMenuTracker({});
  return offered ? Outcome::kRun : Outcome::kDisabled;
}

/// Runs a command as its place runs it. An item whose check mark says it is
/// the state already (the arrow tool while it is the tool) is chosen again.
Outcome Trigger(Observed& window, const CommandPlace& place) {
  if (place.kind == CommandPlace::Kind::kContext) return TriggerContext(window, place);
  window.frame->UpdateCommandUi();
  QAction* action = ActionAt(window, place);
  if (action == nullptr || !action->isEnabled()) return Outcome::kDisabled;
  const bool checked = action->isCheckable() && action->isChecked();
  action->trigger();
  return checked ? Outcome::kChosenAgain : Outcome::kRun;
}

/// The shell's commands whose state in an FBD station another change mends
/// (they follow the ladder layout): not asserted here.
bool LeftToTheShell(int id) { return id == cmd::kFiveContact || id == cmd::kThreeContact || id == cmd::kCheckError; }

/// Whether a place offers its command in the window, without running it: a
/// menu or bar item as the last update of the commands' state left it, a
/// context menu's item as the right click shows it.
bool Offered(Observed& window, const CommandPlace& place) {
  if (LeftToTheShell(place.id)) return false;
  if (place.kind == CommandPlace::Kind::kContext) return TriggerContext(window, place, false) == Outcome::kRun;
  const QAction* action = ActionAt(window, place);
  return action != nullptr && action->isEnabled();
}

/// A menu entry as the user reads it: the menu titles and the item's text,
/// without accelerator marks and the key shown after a tab.
std::string EntryName(const CommandPlace& place) {
  std::string name;
  for (const std::string& title : place.path) name += title + "/";
  name += place.text.substr(0, place.text.find('\t'));
  std::erase(name, '&');
  return name;
}

/// Menu entries users need. The walk below takes whatever the menus hold, so
/// it would not miss one of these if it went: they are named here.
const std::vector<std::string> kNeededEntries = {
    "View/Page Format...", "View/Zoom Back",       "View/Alignment/Automatic", "View/Alignment/Top",
    "View/Alignment/Bottom", "View/Alignment/Left", "View/Alignment/Right",     "Online/Analog Set..."};

/// Every command of every place, in a fresh window brought into a state,
/// either is disabled there or changes what the user sees; the right click
/// that opens a context menu is part of the "before". What a window in the
/// state offers is seen once, in a window of its own. The needed entries are
/// on the menus, and those of `mustAct` act in the state. A slice runs its own
/// part of the commands offered, and its share of `leastActing` must act.
void ExpectEveryCommandActsOrIsDisabled(const std::function<void(Observed&)>& prepare, int leastActing,
                                        const std::vector<std::string>& mustAct = {},
                                        CommandTableSlice slice = {}) {
  std::vector<CommandPlace> places;
  {
    Observed window;
    places = CommandsOf(window);
    ASSERT_GT(places.size(), 150u);
    std::vector<std::string> onMenus;
    for (const CommandPlace& place : places) {
      if (place.kind == CommandPlace::Kind::kMenu) onMenus.push_back(EntryName(place));
    }
    for (const std::string& entry : kNeededEntries) EXPECT_EQ(std::ranges::count(onMenus, entry), 1) << entry;
    prepare(window);
    if (::testing::Test::HasFatalFailure()) return;
    // One update serves every menu and bar item, since reading them changes nothing; the
    // right clicks, which select what they land on, come after them all.
    ASSERT_TRUE(std::ranges::is_partitioned(
        places, [](const CommandPlace& place) { return place.kind != CommandPlace::Kind::kContext; }));
    window.frame->UpdateCommandUi();
    std::erase_if(places, [&window](const CommandPlace& place) { return !Offered(window, place); });
  }
  ASSERT_GE(static_cast<int>(places.size()), leastActing);
  // Each entry that must act is offered once, so it falls in one slice and acts there.
  std::vector<std::string> offeredEntries;
  for (const CommandPlace& place : places) {
    if (place.kind == CommandPlace::Kind::kMenu) offeredEntries.push_back(EntryName(place));
  }
  for (const std::string& entry : mustAct) EXPECT_EQ(std::ranges::count(offeredEntries, entry), 1) << entry;
  const std::size_t offered = places.size();
  places = slice.Take(places);
  const int leastOfPart = slice.LeastOfPart(leastActing, places.size(), offered);
  std::vector<std::string> mustActHere;
  for (const CommandPlace& place : places) {
    if (place.kind == CommandPlace::Kind::kMenu && std::ranges::count(mustAct, EntryName(place)) > 0)
      mustActHere.push_back(EntryName(place));
  }
  int acted = 0;
  std::vector<std::string> actedEntries;
  for (const CommandPlace& place : places) {
    SCOPED_TRACE(place.Describe());
    Observed window;
    prepare(window);
    if (::testing::Test::HasFatalFailure()) return;
    if (place.kind == CommandPlace::Kind::kContext) {
      // The click itself selects what it lands on: "before" is after a click that chooses nothing.
      CommandPlace none = place;
      none.index = -1;
      TriggerContext(window, none);
      QApplication::processEvents();
    }
    const std::string before = window.Snapshot();
    const Outcome outcome = Trigger(window, place);
    if (outcome == Outcome::kDisabled) continue;
    QApplication::processEvents();
    const std::string after = window.Snapshot();
    if (outcome == Outcome::kChosenAgain && after == before) continue;
    EXPECT_NE(after, before) << "enabled, and nothing changed";
    ++acted;
    if (place.kind == CommandPlace::Kind::kMenu && after != before) actedEntries.push_back(EntryName(place));
  }
  EXPECT_GE(acted, leastOfPart);
  for (const std::string& entry : mustActHere) EXPECT_EQ(std::ranges::count(actedEntries, entry), 1) << entry;
}

/// The commands of each window state run in this many slices, each a case of its own.
constexpr int kFbdTableSlices = 8;

class CFBDFrameCommandTableTest : public ::testing::TestWithParam<int> {
protected:
  static CommandTableSlice Slice() { return {GetParam(), kFbdTableSlices}; }
};

TEST_P(CFBDFrameCommandTableTest, testEveryCommandOfAStoppedFbdWindowActsOrIsDisabled) {
  ExpectEveryCommandActsOrIsDisabled([](Observed&) {}, 80,
                                     {"View/Page Format...", "View/Zoom Back", "View/Alignment/Automatic",
                                      "Online/Analog Set..."},
                                     Slice());
}

TEST_P(CFBDFrameCommandTableTest, testEveryCommandOfASimulatingFbdWindowActsOrIsDisabled) {
  ExpectEveryCommandActsOrIsDisabled(
      [](Observed& window) {
        window.RunCommand(cmd::kRun);
        ASSERT_EQ(window.fbdProgram->m_bSimulating, 1);
      },
      15, {}, Slice());
}

TEST_P(CFBDFrameCommandTableTest, testEveryCommandOfAPausedFbdWindowActsOrIsDisabled) {
  ExpectEveryCommandActsOrIsDisabled(
      [](Observed& window) {
        window.RunCommand(cmd::kRun);
        window.RunCommand(cmd::kPause);
        ASSERT_EQ(window.fbdProgram->m_bSimulating, 1);
        ASSERT_EQ(window.fbdProgram->m_bSimPaused, 1);
      },
      15, {}, Slice());
}

/// Links the window to its own relay, running or stopped as `running` says;
/// a running relay is monitored at once.
void LinkObserved(Observed& window, bool running) {
  window.relay = std::make_unique<SimulatedRelay>(PeerKind::kPty);
  SimulatedRelay* relay = window.relay.get();
  // A monitored relay is in FBD edit mode.
  if (running) window.image = std::make_unique<SimulatedFbdImage>(*relay);
  const int code = window.fbdProgram->DeviceCodeOfModel(window.fbdProgram->m_nModelNumber);
  window.fbdProgram->m_nModelCode = code;
  relay->Update([code, running](RelayState& s) {
    s.version = "315";
    s.modelCode = code;
    s.running = running;
  });
  window.prompts.ConnectThroughPortDialog(relay->DeviceName());
  window.RunCommand(cmd::kLink);
  ASSERT_EQ(window.fbdProgram->m_bLinked, 1);
  ASSERT_EQ(window.fbdProgram->m_bMonitoring, running ? 1 : 0);
  window.prompts.beforeShow = {};
  window.boxes.texts.clear();
}

TEST_P(CFBDFrameCommandTableTest, testEveryCommandOfALinkedFbdWindowActsOrIsDisabled) {
  ExpectEveryCommandActsOrIsDisabled([](Observed& window) { LinkObserved(window, false); }, 40, {}, Slice());
}

TEST_P(CFBDFrameCommandTableTest, testEveryCommandOfAMonitoringFbdWindowActsOrIsDisabled) {
  ExpectEveryCommandActsOrIsDisabled([](Observed& window) { LinkObserved(window, true); }, 15, {}, Slice());
}

INSTANTIATE_TEST_SUITE_P(Slices, CFBDFrameCommandTableTest, ::testing::Range(0, kFbdTableSlices),
                         [](const auto& info) { return SliceName(info, kFbdTableSlices); });

}  // namespace
}  // namespace qm::tests
