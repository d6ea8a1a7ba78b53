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

#include <QGuiApplication>
#include <QMainWindow>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace qm::gui {

namespace {
constexpr int kToolMargin = 8;
constexpr int kToolColumns = 3;
}  // namespace

CSimToolSet::CSimToolSet(QWidget* parent)
    : m_analog(std::make_unique<CAnalogInputSimDlg>(m_tools, parent)),
      m_inputs(std::make_unique<CInputStatusToolDlg>(m_tools, parent)),
      m_temperature(std::make_unique<CATInputToolDlg>(m_tools, parent)),
      m_extAnalog(std::make_unique<CExtAnalogInputToolDlg>(m_tools, parent)),
      m_hsInput(std::make_unique<CHSInputToolDlg>(m_tools, parent)),
      m_ioLink(std::make_unique<CIOLinkToolDlg>(m_tools, parent)) {
  m_tools.SetRefreshListener([this] {
    m_inputs->Refresh();
    m_ioLink->Refresh();
    // A monitored relay's analog and temperature readings reach their tools
    // through the program; while simulating only the tools change them.
    const CProgramBase* program = m_tools.Program();
    if (program == nullptr || program->m_bMonitoring == 0) return;
    for (CSimToolWindow* tool : {static_cast<CSimToolWindow*>(m_extAnalog.get()), static_cast<CSimToolWindow*>(m_temperature.get())}) {
      if (tool->isVisible()) tool->Refresh();
    }
  });
}

CSimToolSet::~CSimToolSet() {
  // The windows refer to the tools: they go first.
  m_tools.SetRefreshListener({});
  m_ioLink.reset();
  m_hsInput.reset();
  m_extAnalog.reset();
  m_temperature.reset();
  m_inputs.reset();
  m_analog.reset();
}

CSimToolWindow* CSimToolSet::Window(int commandId) noexcept {
  switch (commandId) {
    case cmd::kAnalogTool: return m_analog.get();
    case cmd::kInputStatusTool: return m_inputs.get();
    case cmd::kAtTool: return m_temperature.get();
    case cmd::kExtAnalogTool: return m_extAnalog.get();
    case cmd::kHsInputTool: return m_hsInput.get();
    case cmd::kIoLinkTool: return m_ioLink.get();
    default: return nullptr;
  }
}

bool CSimToolSet::IsToolWindowVisible(int toolId) const {
  const CSimToolWindow* tool = const_cast<CSimToolSet*>(this)->Window(toolId);
  return tool != nullptr && tool->isVisible();
}

void CSimToolSet::ShowToolWindow(int toolId) {
  CSimToolWindow* tool = Window(toolId);
  if (tool == nullptr) return;
  CSimToolWindow::Placement placement;
  placement.accepts = [this](const QRect& place) { return AcceptsPlace(place); };
  placement.placeFirst = [this](QWidget& window) { PlaceBesideView(window); };
  tool->ShowTool(placement);
  tool->raise();
  m_opened.insert(toolId);
}

void CSimToolSet::HideToolWindow(int toolId) {
  if (CSimToolWindow* tool = Window(toolId)) tool->HideTool();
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

QRect CSimToolSet::AvailableArea() const {
  const QScreen* screen = m_anchor != nullptr ? m_anchor->screen() : nullptr;
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry() : QRect();
}

QRect CSimToolSet::MenuArea() const {
  // The main window's menu bar and tool bars: everything above its central widget.
  const auto* main = m_anchor != nullptr ? qobject_cast<const QMainWindow*>(m_anchor->window()) : nullptr;
  if (main == nullptr || main->centralWidget() == nullptr) return {};
  const QRect frame = main->frameGeometry();
  const int bottom = main->centralWidget()->mapToGlobal(QPoint(0, 0)).y();
  return QRect(QPoint(frame.left(), frame.top()), QPoint(frame.right(), bottom - 1));
}

bool CSimToolSet::AcceptsPlace(const QRect& place) const {
  const QScreen* screen = QGuiApplication::screenAt(place.center());
  return screen != nullptr && screen->availableGeometry().contains(place) && !place.intersects(MenuArea());
}

std::vector<QRect> CSimToolSet::TakenPlaces(const QWidget& tool) {
  std::vector<QRect> taken;
  for (const int id : SimToolMemory::kToolIds) {
    const CSimToolWindow* other = Window(id);
    if (other != nullptr && other != &tool && other->isVisible()) taken.push_back(other->frameGeometry());
  }
  return taken;
}

std::optional<QPoint> CSimToolSet::PlaceBesideWindow(const QRect& view, QSize size,
                                                     const std::vector<QRect>& taken) const {
  // The screen beside the main window, right then left, from the view's top down.
  const QRect screen = AvailableArea();
  const QRect main = m_anchor->window()->frameGeometry();
  for (const int x : {main.right() + 1 + kToolMargin, main.left() - kToolMargin - size.width()}) {
    QRect place(QPoint(x, std::max(view.top(), screen.top())), size);
    for (bool moved = true; moved;) {
      moved = false;
      for (const QRect& other : taken) {
        if (!other.intersects(place)) continue;
        place.moveTop(other.bottom() + 1 + kToolMargin);
        moved = true;
      }
    }
    if (screen.contains(place)) return place.topLeft();
  }
  return std::nullopt;
}

void CSimToolSet::PlaceBesideView(QWidget& tool) {
  if (m_anchor == nullptr) return;
  const QRect view(m_anchor->mapToGlobal(QPoint(0, 0)), m_anchor->size());
  const QSize size = tool.frameGeometry().size();
  const std::vector<QRect> taken = TakenPlaces(tool);
  if (const std::optional<QPoint> beside = PlaceBesideWindow(view, size, taken)) {
    tool.move(*beside);
    return;
  }
  // Inside the view: up from its bottom right corner, where a program that
  // starts at the top leaves room, in columns from the right; never above the
  // view's top, so that the menus and tool bars stay free.
  int right = view.right() - kToolMargin;
  const int bottom = view.bottom() - kToolMargin;
  for (int column = 0; column < kToolColumns; ++column) {
    QRect place(QPoint(right - size.width(), bottom - size.height()), size);
    for (bool moved = true; moved;) {
      moved = false;
      for (const QRect& other : taken) {
        if (!other.intersects(place)) continue;
        place.moveBottom(other.top() - kToolMargin);
        moved = true;
      }
    }
    if (place.top() >= view.top() + kToolMargin || column + 1 == kToolColumns) {
      tool.move(std::max(place.left(), view.left()), std::max(place.top(), view.top()));
      return;
    }
    // The next column stands left of every tool in this one.
    for (const QRect& other : taken) {
      if (other.right() >= right - size.width()) right = std::min(right, other.left() - kToolMargin);
    }
  }
}

}  // namespace qm::gui
