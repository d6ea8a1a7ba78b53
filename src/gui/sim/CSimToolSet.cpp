/*
 * Creates the simulation tool windows on first use, shows and hides them by command id, and finds
 * each a place on the screen. ShowToolWindow hands the window two callbacks: one judges a place,
 * the other, PlaceBesideView, picks one. That search collects the obstacles in PlacementFor and
 * tries ever costlier steps: a free spot, moving other tools, shrinking, tiling, and last whatever
 * Place offers. m_ruledPlaces remembers the corner each window was given here, which tells the
 * windows the search may move from those moved since.
 */
#include "CSimToolSet.h"

#include "CATInputToolDlg.h"
#include "CAnalogInputSimDlg.h"
#include "CExtAnalogInputToolDlg.h"
#include "CHSInputToolDlg.h"
#include "CIOLinkToolDlg.h"
#include "CInputStatusToolDlg.h"

#include "CSimToolWindow.h"

#include <core/app/ShellCommandIds.h>
#include <core/model/CProgramBase.h>
#include <core/sim/SimToolMemory.h>
#include <core/sim/ToolWindowPlacement.h>
#include <gui/ui/ScreenFit.h>

#include <QDockWidget>
#include <QGuiApplication>
#include <QMainWindow>
#include <QRect>
#include <QScreen>
#include <QToolBar>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace qm::gui {

namespace {
Rect ToolPlaceRect(const QRect& r) { return Rect::fromSize(r.x(), r.y(), r.width(), r.height()); }
}  // namespace

CSimToolSet::CSimToolSet(QWidget* parent) : m_parent(parent) {
  // A window not made yet shows what the tools hold when it is (ShowTool refreshes it).
  m_tools.SetRefreshListener([this] {
    // These two are refreshed even while hidden; the two further down only while visible and
    // monitoring.
    if (m_inputs) m_inputs->Refresh();
    if (m_ioLink) m_ioLink->Refresh();
    // A monitored relay's analog and temperature readings reach their tools
    // through the program; while simulating only the tools change them.
    const CProgramBase* program = m_tools.Program();
    if (program == nullptr || program->m_bMonitoring == 0) return;
    for (CSimToolWindow* tool : {static_cast<CSimToolWindow*>(m_extAnalog.get()), static_cast<CSimToolWindow*>(m_temperature.get())}) {
      if (tool != nullptr && tool->isVisible()) tool->Refresh();
    }
  });
}

ProgramTransitions::Hooks CSimToolSet::TransitionHooks() {
  ProgramTransitions::Hooks hooks;
  // The hook holds a pointer to this set, so it must not run after the set is gone. Pending rules
  // are cancelled whatever the reason for leaving.
  hooks.release = [this](ProgramLeaveReason) { m_tools.Rules().CancelPending(); };
  return hooks;
}

CSimToolSet::~CSimToolSet() {
  // The windows refer to the tools: they go first.
  m_tools.SetRefreshListener({});
  // The keys are raw window pointers, so the map is emptied before the windows are deleted.
  m_ruledPlaces.clear();
  m_ioLink.reset();
  m_hsInput.reset();
  m_extAnalog.reset();
  m_temperature.reset();
  m_inputs.reset();
  m_analog.reset();
}

// With make false this only looks and returns null for a window not made yet. Otherwise the first
// call builds the window and later calls return the same one.
template <class Tool>
Tool* CSimToolSet::Made(std::unique_ptr<Tool>& tool, bool make) {
  if (!tool && make) tool = std::make_unique<Tool>(m_tools, m_parent);
  return tool.get();
}

CAnalogInputSimDlg& CSimToolSet::AnalogTool() { return *Made(m_analog); }
CInputStatusToolDlg& CSimToolSet::InputTool() { return *Made(m_inputs); }
CATInputToolDlg& CSimToolSet::TemperatureTool() { return *Made(m_temperature); }
CExtAnalogInputToolDlg& CSimToolSet::ExtAnalogTool() { return *Made(m_extAnalog); }
CHSInputToolDlg& CSimToolSet::HsInputTool() { return *Made(m_hsInput); }
CIOLinkToolDlg& CSimToolSet::IoLinkTool() { return *Made(m_ioLink); }

CSimToolWindow* CSimToolSet::Find(int commandId, bool make) {
  switch (commandId) {
    case cmd::kAnalogTool: return Made(m_analog, make);
    case cmd::kInputStatusTool: return Made(m_inputs, make);
    case cmd::kAtTool: return Made(m_temperature, make);
    case cmd::kExtAnalogTool: return Made(m_extAnalog, make);
    case cmd::kHsInputTool: return Made(m_hsInput, make);
    case cmd::kIoLinkTool: return Made(m_ioLink, make);
    default: return nullptr;
  }
}

bool CSimToolSet::IsToolWindowVisible(int toolId) const {
  const CSimToolWindow* tool = Existing(toolId);
  return tool != nullptr && tool->isVisible();
}

void CSimToolSet::ShowToolWindow(int toolId) {
  CSimToolWindow* tool = Window(toolId);
  if (tool == nullptr) return;
  CSimToolWindow::Placement placement;
  // The obstacles are collected anew when the callback runs, so the answer fits the screen at that
  // moment.
  placement.accepts = [this, tool](const QRect& place) { return PlacementFor(tool).Accepts(ToolPlaceRect(place)); };
  placement.placeFirst = [this](QWidget& window) { PlaceBesideView(window); };
  tool->ShowTool(placement);
  tool->raise();
  m_opened.insert(toolId);
}

void CSimToolSet::HideToolWindow(int toolId) {
  if (CSimToolWindow* tool = Find(toolId, false)) tool->HideTool();
}

void CSimToolSet::CloseToolWindow(int toolId) {
  if (m_opened.erase(toolId) == 0) return;
  // Hiding keeps the window's place for the next opening.
  HideToolWindow(toolId);
}

void CSimToolSet::ToggleToolWindow(int toolId) {
  if (IsToolWindowVisible(toolId)) {
    HideToolWindow(toolId);
  } else {
    ShowToolWindow(toolId);
  }
}

// Gathers what a tool should keep clear of, in screen coordinates. Without an anchor only the
// screen is filled in. The tool being placed is left out of the other tools, or it would block
// itself.
ToolWindowPlacement CSimToolSet::PlacementFor(const QWidget* tool) {
  ToolWindowPlacement placement;
  const QScreen* screen = m_anchor != nullptr ? m_anchor->screen() : nullptr;
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen != nullptr) placement.screen = ToolPlaceRect(screen->availableGeometry());
  if (m_anchor == nullptr) return placement;
  placement.mainWindow = ToolPlaceRect(m_anchor->window()->frameGeometry());
  placement.view = ToolPlaceRect(QRect(m_anchor->mapToGlobal(QPoint(0, 0)), m_anchor->size()));
  // The main window's menu bar and tool bars: everything above its central widget.
  const auto* main = qobject_cast<const QMainWindow*>(m_anchor->window());
  if (main != nullptr && main->centralWidget() != nullptr) {
    const QRect frame = main->frameGeometry();
    const int bottom = main->centralWidget()->mapToGlobal(QPoint(0, 0)).y();
    // QRect counts its lower corner as inside the area: with the frame's top at 100 and the
    // central widget at 190, the corner is 189 and the height 90.
    placement.menus = ToolPlaceRect(QRect(frame.topLeft(), QPoint(frame.right(), bottom - 1)));
  }
  // The main window's docked panes (the project tree) and every tool bar,
  // the station window's palette rows among them.
  if (main != nullptr) {
    const auto area = [](const QWidget& pane) {
      return ToolPlaceRect(QRect(pane.mapToGlobal(QPoint(0, 0)), pane.size()));
    };
    for (const QDockWidget* dock : main->findChildren<QDockWidget*>()) {
      if (dock->isVisible() && !dock->isFloating()) placement.panes.push_back(area(*dock));
    }
    for (const QToolBar* bar : main->findChildren<QToolBar*>()) {
      if (bar->isVisible()) placement.bars.push_back(area(*bar));
    }
  }
  if (m_programAreas) {
    for (const QRect& area : m_programAreas()) placement.program.push_back(ToolPlaceRect(area));
  }
  if (m_programStart) {
    for (const QRect& area : m_programStart()) placement.programStart.push_back(ToolPlaceRect(area));
  }
  if (m_served) {
    for (const QRect& area : m_served()) placement.served.push_back(ToolPlaceRect(area));
  }
  for (const QWidget* other : OtherTools(tool)) placement.tools.push_back(ToolPlaceRect(other->frameGeometry()));
  return placement;
}

std::vector<QWidget*> CSimToolSet::OtherTools(const QWidget* tool) {
  std::vector<QWidget*> others;
  for (const int id : SimToolMemory::kToolIds) {
    // Looking with make false keeps the search from creating windows just to ask where they are.
    CSimToolWindow* other = Find(id, false);
    if (other != nullptr && other != tool && other->isVisible()) others.push_back(other);
  }
  return others;
}

void CSimToolSet::PlaceBesideView(QWidget& tool) {
  if (m_anchor == nullptr) return;
  // Taken once: fitting the tool and moving it leave the rest of the screen as it is.
  const ToolWindowPlacement placement = PlacementFor(&tool);
  // This may resize the window, so its size is read afterwards.
  FitBelowMenus(tool, placement);
  const QSize size = tool.frameGeometry().size();
  const Size wanted{size.width(), size.height()};
  // Each reach in turn, the tools placed before moved along where that keeps
  // this one from covering more; then smaller, where the screen has too little
  // room for all; covering other tools comes last.
  Point at;
  bool placed = false;
  for (const auto reach : {ToolWindowPlacement::Reach::Nothing, ToolWindowPlacement::Reach::RestOfProgram,
                           ToolWindowPlacement::Reach::Panes, ToolWindowPlacement::Reach::Served,
                           ToolWindowPlacement::Reach::ProgramStart}) {
    // FreePlace moves nothing; MakeRoom moves other tools, but only once it has places for all of
    // them. The first reach that succeeds ends the search.
    placed = placement.FreePlace(wanted, &at, reach) || MakeRoom(tool, placement, &at, reach);
    if (placed) break;
  }
  if (!placed) placed = SqueezeIntoRoom(tool, placement, &at);
  // Tiling has already moved the window and noted its corner, so nothing is left to do here.
  if (!placed && TileInRoom(tool, placement)) return;
  if (!placed) at = placement.Place(wanted);
  // move() places the frame's top left corner, as frameGeometry() reports it.
  tool.move(at.x, at.y);
  m_ruledPlaces[&tool] = QPoint(at.x, at.y);
}

// placement is a copy because MovableTools rewrites its list of tools. A false result leaves the
// windows where they were, as the cell size is checked before the first move.
bool CSimToolSet::TileInRoom(QWidget& tool, ToolWindowPlacement placement) {
  // The tools the rule placed share the largest room left by the others.
  std::vector<QWidget*> tiled = MovableTools(tool, &placement);
  tiled.push_back(&tool);
  Rect room;
  if (!placement.RoomFor(Size{placement.screen.width(), placement.screen.height()}, &room)) return false;
  // Columns as many as rows or one more, each cell a margin from the next.
  const int count = static_cast<int>(tiled.size());
  // Five windows give ceil(2.24) = 3 columns and (5 + 2) / 3 = 2 rows.
  const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
  const int rows = (count + columns - 1) / columns;
  const int m = ToolWindowPlacement::kMargin;
  const int width = (room.width() - (columns - 1) * m) / columns;
  const int height = (room.height() - (rows - 1) * m) / rows;
  if (width < ToolWindowPlacement::kLeastRoom.width || height < ToolWindowPlacement::kLeastRoom.height) return false;
  for (int i = 0; i < count; ++i) {
    QWidget& window = *tiled[static_cast<std::size_t>(i)];
    // Cells fill column by column: with two rows, i = 3 lands in column 1, row 1. The new tool is
    // last in the list and takes the last cell used.
    const QRect cell(room.left + (i / rows) * (width + m), room.top + (i % rows) * (height + m), width, height);
    window.move(cell.topLeft());
    FitIntoRoom(window, cell);
    // Read back from the window, so the record holds the corner it really has after fitting.
    m_ruledPlaces[&window] = window.frameGeometry().topLeft();
  }
  return true;
}

void CSimToolSet::FitBelowMenus(QWidget& tool, const ToolWindowPlacement& placement) {
  const Rect& screen = placement.screen;
  // A menu edge beyond the screen is pulled onto it: -40 becomes 0 on a screen starting at 0. Rect
  // ends just past its last pixel while a QRect corner is the last pixel itself, hence the - 1
  // below.
  const int top = std::clamp(placement.menus.bottom, screen.top, screen.bottom);
  const QRect room(QPoint(screen.left, top), QPoint(screen.right - 1, screen.bottom - 1));
  const QSize frame = tool.frameGeometry().size();
  if (frame.height() > room.height() || frame.width() > room.width()) FitIntoRoom(tool, room);
}

// Splits the other visible tools in two: those still at the corner noted for them are returned,
// the rest become the obstacles in placement. Only the corner is compared, so a tool resized
// without moving that corner stays movable.
std::vector<QWidget*> CSimToolSet::MovableTools(const QWidget& tool, ToolWindowPlacement* placement) {
  placement->tools.clear();
  std::vector<QWidget*> movable;
  for (QWidget* other : OtherTools(&tool)) {
    const QRect frame = other->frameGeometry();
    const auto ruled = m_ruledPlaces.find(other);
    if (ruled != m_ruledPlaces.end() && ruled->second == frame.topLeft()) {
      movable.push_back(other);
    } else {
      // Placed by the user, or remembered: it stays.
      placement->tools.push_back(ToolPlaceRect(frame));
    }
  }
  return movable;
}

// When no room is found the window keeps its size. Otherwise it is resized first and a place is
// sought for the size it then has; moving it there is left to the caller.
bool CSimToolSet::SqueezeIntoRoom(QWidget& tool, const ToolWindowPlacement& placement, Point* at) {
  const QSize size = tool.frameGeometry().size();
  Rect room;
  if (!placement.RoomFor({size.width(), size.height()}, &room)) return false;
  FitIntoRoom(tool, QRect(room.left, room.top, room.width(), room.height()));
  const QSize fitted = tool.frameGeometry().size();
  // Within the room it takes the place that covers the least of the program.
  return placement.FreePlace({fitted.width(), fitted.height()}, at, ToolWindowPlacement::Reach::ProgramStart);
}

// Moves the other tools itself but only reports the new tool's place through at. placement is a
// copy, so the caller's list of obstacles stays whole for the next reach.
bool CSimToolSet::MakeRoom(const QWidget& tool, ToolWindowPlacement placement, Point* at,
                           ToolWindowPlacement::Reach reach) {
  const std::vector<QWidget*> moving = MovableTools(tool, &placement);
  if (moving.empty()) return false;
  std::vector<Size> sizes;
  for (const QWidget* other : moving) sizes.push_back({other->frameGeometry().width(), other->frameGeometry().height()});
  // The new tool's size goes in last and the places are read in the same order, so places.back()
  // is its own.
  sizes.push_back({tool.frameGeometry().width(), tool.frameGeometry().height()});
  const std::vector<Point> places = placement.PlaceTogether(sizes, reach);
  if (places.empty()) return false;
  for (std::size_t i = 0; i < moving.size(); ++i) {
    moving[i]->move(places[i].x, places[i].y);
    // Noting the new corner keeps this tool movable the next time.
    m_ruledPlaces[moving[i]] = QPoint(places[i].x, places[i].y);
  }
  *at = places.back();
  return true;
}

}  // namespace qm::gui
