#ifndef QM_CORE_LADDER_LADDERPAINTINPUT_H
#define QM_CORE_LADDER_LADDERPAINTINPUT_H

#include <core/device/CDeviceProtocol.h>
#include <core/platform/DrawContext.h>

#include <array>

namespace qm {

class CLADProgram;
struct LadderProgramExtras;
struct LadderViewState;

/// A calendar reading of the PC's clock, as the clock boxes show it.
struct ClockReading {
  int year = 0;  ///< two digits
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
};

/**
 * @brief Everything one paint of the ladder reads. The painters change none of
 *        it; the view builds it anew for every paint.
 */
struct LadderPaintInput {
  const CLADProgram& program;
  const LadderViewState& view;
  const LadderProgramExtras& extras;
  /// Horizontal and vertical scroll position: the header rows stay at y = scroll.y.
  Point scroll;
  /// The part of the document to paint (the client area in document coordinates).
  Rect visible;
  /// The relay's clock as last read and the PC's clock now.
  ModuleClock relayClock;
  ClockReading pcClock;
};

/// One push button of the I/O side table as a paint leaves it, in client coordinates.
struct SideButtonPlacement {
  int id = 0;
  Rect rect;
  bool visible = false;
};

/// What a paint leaves for the view to apply to its child windows.
struct LadderPaintResult {
  std::array<SideButtonPlacement, 8> buttons;
};

}  // namespace qm

#endif
