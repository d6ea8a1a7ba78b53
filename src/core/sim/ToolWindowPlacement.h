#ifndef QM_CORE_SIM_TOOLWINDOWPLACEMENT_H
#define QM_CORE_SIM_TOOLWINDOWPLACEMENT_H

#include <core/platform/DrawContext.h>

#include <vector>

namespace qm {

/**
 * @brief Where a simulation tool window opens, one rule for every tool of
 *        both frames (screen coordinates, frame rectangles).
 *
 * A tool keeps clear of, most important first: the main window's menu bar and
 * tool bars (always, as long as it fits the screen below them; a taller tool
 * is made to fit by its window); the other tool windows; the tool bars of the
 * station window (its palette rows); the start of the program (where its first
 * contacts and blocks stand); what the simulation is watched on (the outputs,
 * the values of the blocks, the timer and counter boxes, the operand list);
 * the docked panes (the project tree, whose stations are switched while
 * simulating); the rest of the program. It takes
 * the first free place of: the screen beside the main window (right, then
 * left); the view where it clears all of them, nearest the view's bottom
 * right corner; the screen clear of all of them. Where none is left, it gives
 * up the least important one at a time (first the rest of the program, then
 * the panes, what is watched, the program's start, the station's tool bars),
 * each time nearest the view's bottom right corner, where the program ends,
 * and covering the least of what it has given up. A tool that finds no such
 * place clear of the bars is made smaller, its contents scrolled, to fit the
 * largest room left clear of the menus, the bars and the other tools
 * (RoomFor). Only when none is left it covers them, as little of each as it
 * can, so that none is hidden whole.
 */
class ToolWindowPlacement final {
public:
  static constexpr int kMargin = 8;

  /// What a place may cover, each reach one more than the one before.
  enum class Reach { Nothing, RestOfProgram, Panes, Served, ProgramStart, Bars };

  Rect screen;                  ///< the screen's available area
  Rect mainWindow;              ///< the main window's frame
  Rect view;                    ///< the view the tools act on
  Rect menus;                   ///< the main window's menu and tool bars
  std::vector<Rect> program;    ///< where the view shows the program
  std::vector<Rect> programStart;  ///< where its first contacts or blocks stand
  std::vector<Rect> served;     ///< what the simulation is watched on
  std::vector<Rect> panes;      ///< the docked panes: the project tree
  std::vector<Rect> bars;       ///< every tool bar
  std::vector<Rect> tools;      ///< the other tool windows shown

  /// The top left corner of a window of this size.
  Point Place(Size size) const;
  /// The free place of a window of this size by the rule, covering at most
  /// what the reach lets it; false when there is none.
  bool FreePlace(Size size, Point* at, Reach reach = Reach::Bars) const;
  /// Free places for several windows at once, each clear of the other tools
  /// and of the ones placed before it; the largest are placed first, so that
  /// the small ones fill the gaps. Empty when one of them finds no free place.
  std::vector<Point> PlaceTogether(const std::vector<Size>& sizes, Reach reach = Reach::Bars) const;
  /// The largest room clear of the menus, the bars and the other tools where
  /// a window of at most this size shows the most of itself, at least
  /// kLeastRoom; false when none is that large.
  bool RoomFor(Size size, Rect* room) const;
  /// Less than this a tool made smaller no longer serves.
  static constexpr Size kLeastRoom{120, 80};
  /// Whether a remembered frame may be taken again: whole on the screen,
  /// clear of the menus, the bars, the panes, the program's start, what is
  /// watched and every other tool window (a place kept from another station
  /// or screen may cover them).
  bool Accepts(const Rect& place) const;

private:
  enum class Corner { TopLeft, TopRight, BottomRight };
  /// The free place of the size in the area that covers the least of spare,
  /// then nearest to the corner, avoiding the obstacles; false when there is none.
  static bool FreeInArea(const Rect& area, Size size, const std::vector<Rect>& obstacles, Corner corner,
                        Point* at, const std::vector<Rect>& spare = {});
  /// Corners the free places in an area can have: its edges and the edges of
  /// the obstacles, a margin away.
  static std::vector<Point> Candidates(const Rect& area, Size size, const std::vector<Rect>& obstacles);
  Point LeastCovering(Size size) const;
};

}  // namespace qm

#endif
