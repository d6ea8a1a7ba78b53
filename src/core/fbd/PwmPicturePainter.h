#ifndef QM_CORE_FBD_PWMPICTUREPAINTER_H
#define QM_CORE_FBD_PWMPICTUREPAINTER_H

namespace qm {

class DrawContext;

/**
 * @brief The mode pictures of the PWM dialog: picture 228, a pulse train with
 *        the high time t and the period T marked (modes 1 and 3), and picture
 *        3014, a burst of pulses marked with the frequency PF and the count PN
 *        (modes 2, 4 and 5); drawn at kWidth x kHeight.
 */
class PwmPicturePainter final {
public:
  static constexpr int kWidth = 240;
  static constexpr int kHeight = 90;
  static constexpr int kTrainPicture = 228;
  static constexpr int kBurstPicture = 3014;

  PwmPicturePainter() = delete;

  /// The picture of a mode.
  static int PictureOf(int mode) noexcept { return mode == 1 || mode == 3 ? kTrainPicture : kBurstPicture; }
  /// Draws a picture at the context's origin.
  static void Paint(DrawContext& dc, int picture);
};

}  // namespace qm

#endif
