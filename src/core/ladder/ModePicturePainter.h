#ifndef QM_CORE_LADDER_MODEPICTUREPAINTER_H
#define QM_CORE_LADDER_MODEPICTUREPAINTER_H

namespace qm {

class DrawContext;

/// Which page's pictures; the comparator has one picture for every mode, the
/// HMI/Text page a dotted grid for every mode.
enum class ModePictureKind { Timer, Clock, Counter, Comparator, HmiGrid };

/**
 * @brief The timing diagrams beside the mode list of the timer, clock and
 *        counter pages: an input trace and an output trace over time, one
 *        picture per mode, drawn at 302 x 115 pixels from a table of levels.
 */
class ModePicturePainter final {
public:
  static constexpr int kWidth = 302;
  static constexpr int kHeight = 115;

  ModePicturePainter() = delete;

  /// Draws the picture of a mode at the context's origin; an unknown mode
  /// draws the frame alone.
  static void Paint(DrawContext& dc, ModePictureKind kind, int mode);
};

}  // namespace qm

#endif
