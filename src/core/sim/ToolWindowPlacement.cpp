#include "ToolWindowPlacement.h"

#include <algorithm>
#include <limits>
#include <tuple>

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

/// The most of one of the others, or of the place, that the two share: a tool
/// inside or around another hides one of them whole.
double WorstHidden(const Rect& place, const std::vector<Rect>& others) noexcept {
  double worst = 0.0;
  const double own = static_cast<double>(place.width()) * place.height();
  for (const Rect& other : others) {
    const Rect common = place.intersected(other);
    if (common.isEmpty()) continue;
    const double smaller = std::min(own, static_cast<double>(other.width()) * other.height());
    if (smaller > 0.0) worst = std::max(worst, static_cast<double>(common.width()) * common.height() / smaller);
  }
  return worst;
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
                                    Point* at, const std::vector<Rect>& spare) {
  // Covering the least of what is spared, then nearest the corner column by
  // column: the tools stack along the edge first, then in the next column inwards.
  const auto better = [corner](Point a, Point b) {
    switch (corner) {
      case Corner::TopLeft: return a.x != b.x ? a.x < b.x : a.y < b.y;
      case Corner::TopRight: return a.x != b.x ? a.x > b.x : a.y < b.y;
      case Corner::BottomRight: return a.x != b.x ? a.x > b.x : a.y > b.y;
    }
    return false;
  };
  // Each spared area counts by the part of it covered: a small output
  // covered whole weighs as much as a large block covered whole.
  bool found = false;
  double leastSpared = 0.0;
  for (const Point p : Candidates(area, size, obstacles)) {
    const Rect place = Rect::fromSize(p.x, p.y, size.width, size.height);
    if (std::any_of(obstacles.begin(), obstacles.end(), [&](const Rect& o) { return Overlap(place, o); })) continue;
    const double spared = Covered(place, spare);
    if (!found || spared < leastSpared || (spared == leastSpared && better(p, *at))) {
      *at = p;
      leastSpared = spared;
    }
    found = true;
  }
  return found;
}

Point ToolWindowPlacement::Place(Size size) const {
  Point at;
  return FreePlace(size, &at) ? at : LeastCovering(size);
}

bool ToolWindowPlacement::FreePlace(Size size, Point* at, Reach reach) const {
  // Beside the main window, from the view's top down.
  const int top = std::max(screen.top, view.top);
  const Rect right(mainWindow.right + kMargin, top, screen.right, screen.bottom);
  if (FreeInArea(right, size, tools, Corner::TopLeft, at)) return true;
  const Rect left(screen.left, top, mainWindow.left - kMargin, screen.bottom);
  if (FreeInArea(left, size, tools, Corner::TopRight, at)) return true;
  // On the main window: clear of the menus and the other tools always, and of
  // what the reach does not let it cover yet; from the view's bottom right,
  // where the program ends, before the rest of the screen.
  const Rect inView = view.intersected(screen);
  for (int step = 0; step <= static_cast<int>(reach); ++step) {
    const auto stepReach = static_cast<Reach>(step);
    std::vector<Rect> obstacles = tools;
    obstacles.push_back(menus);
    // Given up, the station's bars, the program's start, what is watched, the
    // panes and the rest of the program are still covered as little as the
    // place allows.
    std::vector<Rect> spare;
    const auto sort = [&](Reach givenUpAt, const std::vector<Rect>& areas) {
      std::vector<Rect>& into = stepReach < givenUpAt ? obstacles : spare;
      into.insert(into.end(), areas.begin(), areas.end());
    };
    sort(Reach::Bars, bars);
    sort(Reach::ProgramStart, programStart);
    sort(Reach::Served, served);
    sort(Reach::Panes, panes);
    sort(Reach::RestOfProgram, program);
    if (FreeInArea(inView, size, obstacles, Corner::BottomRight, at, spare)) return true;
    const Corner onScreen = stepReach == Reach::Nothing ? Corner::TopLeft : Corner::BottomRight;
    if (FreeInArea(screen, size, obstacles, onScreen, at, spare)) return true;
  }
  return false;
}

std::vector<Point> ToolWindowPlacement::PlaceTogether(const std::vector<Size>& sizes, Reach reach) const {
  std::vector<std::size_t> order(sizes.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  const auto area = [&sizes](std::size_t i) { return static_cast<long long>(sizes[i].width) * sizes[i].height; };
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return area(a) > area(b); });
  ToolWindowPlacement placing = *this;
  std::vector<Point> places(sizes.size());
  for (const std::size_t i : order) {
    if (!placing.FreePlace(sizes[i], &places[i], reach)) return {};
    placing.tools.push_back(Rect::fromSize(places[i].x, places[i].y, sizes[i].width, sizes[i].height));
  }
  return places;
}

Point ToolWindowPlacement::LeastCovering(Size size) const {
  // No free place is left: below the menus where the tool fits there, it
  // hides none of the other tools whole and covers them least, then the
  // bars, the program's start, what is watched, the panes and the rest of
  // the program.
  std::vector<Rect> edges = tools;
  edges.push_back(menus);
  edges.insert(edges.end(), bars.begin(), bars.end());
  edges.insert(edges.end(), panes.begin(), panes.end());
  edges.insert(edges.end(), served.begin(), served.end());
  edges.insert(edges.end(), program.begin(), program.end());
  Rect area = screen;
  if (!menus.isEmpty() && menus.bottom > area.top && menus.bottom + size.height <= area.bottom) area.top = menus.bottom;
  Point best{std::max(area.left, area.right - size.width), std::max(area.top, area.bottom - size.height)};
  constexpr double kNone = std::numeric_limits<double>::max();
  using Cost = std::tuple<double, double, double, double, double, double, double>;
  Cost bestCost{kNone, kNone, kNone, kNone, kNone, kNone, kNone};
  for (const Point p : Candidates(area, size, edges)) {
    const Rect place = Rect::fromSize(p.x, p.y, size.width, size.height);
    const Cost cost{WorstHidden(place, tools),    Covered(place, tools),  Covered(place, bars),
                    Covered(place, programStart), Covered(place, served), Covered(place, panes),
                    Covered(place, program)};
    if (cost < bestCost) {
      best = p;
      bestCost = cost;
    }
  }
  return best;
}

bool ToolWindowPlacement::RoomFor(Size size, Rect* room) const {
  // The rooms bounded by the screen's and the obstacles' edges, a margin away.
  std::vector<Rect> obstacles = tools;
  obstacles.push_back(menus);
  obstacles.insert(obstacles.end(), bars.begin(), bars.end());
  std::vector<int> lefts{screen.left}, rights{screen.right}, tops{screen.top}, bottoms{screen.bottom};
  for (const Rect& o : obstacles) {
    lefts.push_back(o.right + kMargin);
    rights.push_back(o.left - kMargin);
    tops.push_back(o.bottom + kMargin);
    bottoms.push_back(o.top - kMargin);
  }
  long long most = 0;
  for (const int left : lefts) {
    for (const int right : rights) {
      if (right - left < kLeastRoom.width) continue;
      for (const int top : tops) {
        for (const int bottom : bottoms) {
          const Rect r(left, top, right, bottom);
          if (bottom - top < kLeastRoom.height || !Inside(screen, r)) continue;
          if (std::any_of(obstacles.begin(), obstacles.end(), [&](const Rect& o) { return Overlap(r, o); })) continue;
          // How much of the tool the room shows; the smaller room of two that show as much.
          const long long shown = static_cast<long long>(std::min(r.width(), size.width)) * std::min(r.height(), size.height);
          if (shown > most || (shown == most && static_cast<long long>(r.width()) * r.height() <
                                                    static_cast<long long>(room->width()) * room->height())) {
            most = shown;
            *room = r;
          }
        }
      }
    }
  }
  return most > 0;
}

bool ToolWindowPlacement::Accepts(const Rect& place) const {
  if (!Inside(screen, place) || Overlap(place, menus)) return false;
  const auto clear = [&place](const std::vector<Rect>& others) {
    return std::none_of(others.begin(), others.end(), [&](const Rect& o) { return Overlap(place, o); });
  };
  return clear(tools) && clear(bars) && clear(panes) && clear(programStart) && clear(served);
}

}  // namespace qm
