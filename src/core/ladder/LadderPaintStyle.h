#ifndef QM_CORE_LADDER_LADDERPAINTSTYLE_H
#define QM_CORE_LADDER_LADDERPAINTSTYLE_H

// Colours, pens and fonts of the ladder view, in one place.

#include <core/platform/DrawContext.h>
#include <core/ui/PaintFaces.h>

namespace qm::ladderstyle {

// Colours
inline constexpr Color kWhite = 0xFFFFFF;
inline constexpr Color kBlack = 0x000000;
inline constexpr Color kBlue = 0x0000FF;
inline constexpr Color kMagenta = 0xFF00FF;
inline constexpr Color kGreen = 0x00FF00;
inline constexpr Color kGridDots = 0xC8C8C8;      ///< (200, 200, 200)
inline constexpr Color kCursor = 0x4B7D64;        ///< (75, 125, 100)
inline constexpr Color kHeaderLabel = 0x329638;   ///< (50, 150, 56)
inline constexpr Color kCapacityLabel = 0x509638; ///< (80, 150, 56)
inline constexpr Color kCommentText = 0x827302;   ///< (130, 115, 2)
inline constexpr Color kMarkedLine = 0xC8DCF5;    ///< (200, 220, 245), the marked range

// Pens
inline constexpr Pen kRailPen{kBlack, 3, PenStyle::Solid};
inline constexpr Pen kGridPen{kGridDots, 1, PenStyle::Dot};
inline constexpr Pen kCursorPen{kCursor, 1, PenStyle::Solid};
inline constexpr Pen kMarkedLinePen{kMarkedLine, 1, PenStyle::Solid};
inline constexpr Pen kWhitePen{kWhite, 1, PenStyle::Solid};
inline constexpr Pen kElementPen{kBlue, 1, PenStyle::Solid};
inline constexpr Pen kMonitorOnPen{kMagenta, 2, PenStyle::Solid};
inline constexpr Pen kSimulationOnPen{kGreen, 2, PenStyle::Solid};
inline constexpr Pen kBoxPen{kBlack, 1, PenStyle::Solid};
inline constexpr Pen kBracketPen{kBlack, 2, PenStyle::Solid};

// Brushes
inline constexpr Brush kCursorBrush{kCursor, BrushStyle::Solid};
inline constexpr Brush kMarkedLineBrush{kMarkedLine, BrushStyle::Solid};
inline constexpr Brush kWhiteBrush{kWhite, BrushStyle::Solid};

// Fonts: one fixed-pitch face at the two pixel sizes of the view; characters
// the face lacks (Chinese comments) come from the platform's fallback.
using uistyle::kFace;
inline constexpr int kSmallPixels = 14;  ///< header labels, names, symbols, boxes
inline constexpr int kLargePixels = 16;  ///< side table, line numbers, header texts
/// Character widths the layout's positions assume for the two sizes.
inline constexpr int kSmallAdvance = 7;
inline constexpr int kLargeAdvance = 8;

/// Advance of every character of the I/O side table.
inline constexpr int kSideTableAdvance = 9;

}  // namespace qm::ladderstyle

namespace qm {

/**
 * @brief The two fonts of one paint, with their character spacing set so that
 *        the face advances by the widths the layout was made for (7 pixels at
 *        14, 8 at 16), whatever its own advance on the target.
 */
struct LadderFonts {
  Font small;
  Font large;

  /// Measures the face on the context (its state is left as it was).
  static LadderFonts Fit(DrawContext& dc);
};

}  // namespace qm

#endif
