#include "ToolWindowPlacement.h"

#include <algorithm>
#include <limits>

namespace qm {

namespace {

bool Overlap(const Rect& a, const Rect& b) noexcept { return !a.intersected(b).isEmpty(); }

bool Inside(const Rect& outer, const Rect& inner) noexcept {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right && inner.bottom <= outer.bottom;
}

/// How much of the others a place covers: each as the part of it covered, so
/// that a small tool is not buried whole to spare a corner of a large one.
double Covered(const Rect& place, const std::vector<Rect>& others) noexcept {
  double part = 0.0;
  for (const Rect& other : others) {
    const Rect common = place.intersected(other);
    const double area = static_cast<double>(other.width()) * other.height();
    if (area > 0.0) part += static_cast<double>(common.width()) * common.height() / area;
  }
  return part;
}

}  // namespace

std::vector<Point> ToolWindowPlacement::Candidates(const Rect& area, Size size, const std::vector<Rect>& obstacles) {
  std::vector<int> xs{area.left, area.right - size.width};
  std::vector<int> ys{area.top, area.bottom - size.height};
  for (const Rect& o : obstacles) {
    xs.push_back(o.right + kMargin);
    xs.push_back(o.left - kMargin - size.width);
    ys.push_back(o.bottom + kMargin);
    ys.push_back(o.top - kMargin - size.height);
  }
  std::vector<Point> points;
  for (const int x : xs) {
    for (const int y : ys) {
      if (Inside(area, Rect::fromSize(x, y, size.width, size.height))) points.push_back({x, y});
    }
  }
  return points;
}

bool ToolWindowPlacement::FreeInArea(const Rect& area, Size size, const std::vector<Rect>& obstacles, Corner corner,
                                    Point* at) {
  // Nearest the corner column by column: the tools stack along the edge
  // first, then in the next column inwards.
  const auto better = [corner](Point a, Point b) {
    switch (corner) {
      case Corner::TopLeft: return a.x != b.x ? a.x < b.x : a.y < b.y;
      case Corner::TopRight: return a.x != b.x ? a.x > b.x : a.y < b.y;
      case Corner::BottomRight: return a.x != b.x ? a.x > b.x : a.y > b.y;
    }
    return false;
  };
  bool found = false;
  for (const Point p : Candidates(area, size, obstacles)) {
    const Rect place = Rect::fromSize(p.x, p.y, size.width, size.height);
    if (std::any_of(obstacles.begin(), obstacles.end(), [&](const Rect& o) { return Overlap(place, o); })) continue;
    if (!found || better(p, *at)) *at = p;
    found = true;
  }
  return found;
}

Point ToolWindowPlacement::Place(Size size) const {
  Point at;
  return FreePlace(size, &at) ? at : LeastCovering(size);
}

bool ToolWindowPlacement::FreePlace(Size size, Point* at) const {
  // Beside the main window, from the view's top down.
  const int top = std::max(screen.top, view.top);
  const Rect right(mainWindow.right + kMargin, top, screen.right, screen.bottom);
  if (FreeInArea(right, size, tools, Corner::TopLeft, at)) return true;
  const Rect left(screen.left, top, mainWindow.left - kMargin, screen.bottom);
  if (FreeInArea(left, size, tools, Corner::TopRight, at)) return true;
  // In the view, off the program, the menus and the panes, from its bottom
  // right corner.
  std::vector<Rect> obstacles = tools;
  obstacles.push_back(menus);
  const std::size_t toolsAndMenus = obstacles.size();
  obstacles.insert(obstacles.end(), panes.begin(), panes.end());
  const std::size_t clearOfPanes = obstacles.size();
  obstacles.insert(obstacles.end(), program.begin(), program.end());
  const Rect inView = view.intersected(screen);
  if (FreeInArea(inView, size, obstacles, Corner::BottomRight, at)) return true;
  // Anywhere on the screen clear of them, then over the program but not the
  // panes, and at last clear of the menus and the other tools only.
  if (FreeInArea(screen, size, obstacles, Corner::TopLeft, at)) return true;
  obstacles.resize(clearOfPanes);
  if (FreeInArea(screen, size, obstacles, Corner::TopLeft, at)) return true;
  obstacles.resize(toolsAndMenus);
  return FreeInArea(screen, size, obstacles, Corner::TopLeft, at);
}

std::vector<Point> ToolWindowPlacement::PlaceTogether(const std::vector<Size>& sizes) const {
  std::vector<std::size_t> order(sizes.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  const auto area = [&sizes](std::size_t i) { return static_cast<long long>(sizes[i].width) * sizes[i].height; };
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return area(a) > area(b); });
  ToolWindowPlacement placing = *this;
  std::vector<Point> places(sizes.size());
  for (const std::size_t i : order) {
    if (!placing.FreePlace(sizes[i], &places[i])) return {};
    placing.tools.push_back(Rect::fromSize(places[i].x, places[i].y, sizes[i].width, sizes[i].height));
  }
  return places;
}

Point ToolWindowPlacement::LeastCovering(Size size) const {
  // No free place is left: cover the other tools, then the program, least.
  std::vector<Rect> edges = tools;
  edges.push_back(menus);
  Rect area = screen;
  if (!menus.isEmpty() && menus.bottom > area.top && menus.bottom + size.height <= area.bottom) area.top = menus.bottom;
  Point best{std::max(area.left, area.right - size.width), std::max(area.top, area.bottom - size.height)};
  double bestTools = std::numeric_limits<double>::max();
  double bestProgram = std::numeric_limits<double>::max();
  for (const Point p : Candidates(area, size, edges)) {
    const Rect place = Rect::fromSize(p.x, p.y, size.width, size.height);
    const double onTools = Covered(place, tools);
    const double onProgram = Covered(place, program);
    if (onTools < bestTools || (onTools == bestTools && onProgram < bestProgram)) {
      best = p;
      bestTools = onTools;
      bestProgram = onProgram;
    }
  }
  return best;
}

bool ToolWindowPlacement::Accepts(const Rect& place) const {
  if (!Inside(screen, place) || Overlap(place, menus)) return false;
  const auto clear = [&place](const std::vector<Rect>& others) {
    return std::none_of(others.begin(), others.end(), [&](const Rect& o) { return Overlap(place, o); });
  };
  return clear(tools) && clear(panes);
}

}  // namespace qm
