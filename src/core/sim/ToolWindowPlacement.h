#ifndef QM_CORE_SIM_TOOLWINDOWPLACEMENT_H
#define QM_CORE_SIM_TOOLWINDOWPLACEMENT_H

#include <core/platform/DrawContext.h>

#include <vector>

namespace qm {

/**
 * @brief Where a simulation tool window opens, one rule for every tool of
 *        both frames (screen coordinates, frame rectangles).
 *
 * In this order, the first that has room: the screen beside the main window
 * (right, then left); the view where it shows no program (right of the
 * ladder's function boxes, below its rows, around the diagram's blocks); any
 * part of the screen clear of the menus, the panes (the project tree, whose
 * stations are switched while simulating, and the tool bars) and the program;
 * the same over the program; then clear of the menus. A tool never covers
 * another tool window while the screen has a free place for it; when none is
 * left, it goes where it covers the other tools least.
 */
class ToolWindowPlacement final {
public:
  static constexpr int kMargin = 8;

  Rect screen;                  ///< the screen's available area
  Rect mainWindow;              ///< the main window's frame
  Rect view;                    ///< the view the tools act on
  Rect menus;                   ///< the main window's menu and tool bars
  std::vector<Rect> program;    ///< where the view shows the program
  std::vector<Rect> panes;      ///< the project tree and the tool bars
  std::vector<Rect> tools;      ///< the other tool windows shown

  /// The top left corner of a window of this size.
  Point Place(Size size) const;
  /// The free place of a window of this size by the rule; false when the
  /// screen has none left beside the other tools.
  bool FreePlace(Size size, Point* at) const;
  /// Free places for several windows at once, each clear of the other tools
  /// and of the ones placed before it; the largest are placed first, so that
  /// the small ones fill the gaps. Empty when one of them finds no free place.
  std::vector<Point> PlaceTogether(const std::vector<Size>& sizes) const;
  /// Whether a remembered frame may be taken again: whole on the screen,
  /// clear of the menus, the panes and every other tool window.
  bool Accepts(const Rect& place) const;

private:
  enum class Corner { TopLeft, TopRight, BottomRight };
  /// The free place of the size in the area nearest to the corner, avoiding
  /// the obstacles; false when there is none.
  static bool FreeInArea(const Rect& area, Size size, const std::vector<Rect>& obstacles, Corner corner,
                        Point* at);
  /// Corners the free places in an area can have: its edges and the edges of
  /// the obstacles, a margin away.
  static std::vector<Point> Candidates(const Rect& area, Size size, const std::vector<Rect>& obstacles);
  Point LeastCovering(Size size) const;
};

}  // namespace qm

#endif
