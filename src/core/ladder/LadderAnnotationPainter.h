#ifndef QM_CORE_LADDER_LADDERANNOTATIONPAINTER_H
#define QM_CORE_LADDER_LADDERANNOTATIONPAINTER_H

#include "LadderGeometry.h"
#include "LadderPaintInput.h"

#include <cstdint>

namespace qm {

class AnnotationCanvas;
class CLADProgram;
class DrawContext;
struct LadderFonts;
struct AnnotationContext;
struct LadderProgramExtras;

/**
 * @brief Paints the function boxes right of the ladder: for every function
 *        element not hidden and every display row whose hover or pin flag is
 *        set, a framed box with the coil element's
 *        name, mode, inputs and parameters while editing, or its live values
 *        while the program is monitored or simulated.
 *
 * Both layouts draw the same boxes, the 5-contact one 248 pixels further
 * right, with the few differences of that layout (counter mode 9, PWM mode 3,
 * the filter's decimal point, clock modes 5 and up). A flagged comment row
 * ends the pass. Element numbers outside a kind's table get the box and name
 * but no texts. The context's pen, font and colours are restored at the end.
 */
class LadderAnnotationPainter final {
public:
  // Constructors
  LadderAnnotationPainter(DrawContext& dc, const LadderPaintInput& input, const LadderGeometry& geometry,
      const LadderFonts& fonts) noexcept;
  LadderAnnotationPainter(const LadderAnnotationPainter&) = delete;
  LadderAnnotationPainter& operator=(const LadderAnnotationPainter&) = delete;

  // General methods
  void Paint();

  /// The key of the function element on display row `row` (kind × 256 +
  /// number), or -1 when its coil is none (outputs, markers, blank coils and
  /// comment rows have no parameters to show).
  static int FunctionBoxKey(const CLADProgram& program, int row) noexcept;
  /// Whether display row `row` shows its box: hovered or pinned, or a function
  /// element whose box the user has not hidden.
  static bool ShowsBox(const CLADProgram& program, const LadderProgramExtras& extras, int row) noexcept;

private:
  // Methods
  void PaintRow(int row, int line);
  void DrawBox(AnnotationCanvas& canvas, std::uint8_t prefix, std::uint8_t letter, const std::uint8_t* digits);
  void DrawTexts(AnnotationContext& cx, int kind);

  // Data
  DrawContext& mDc;
  const LadderPaintInput& mIn;
  const LadderGeometry& mGeo;
  const LadderFonts& mFonts;
};

}  // namespace qm

#endif
