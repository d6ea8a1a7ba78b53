#ifndef QM_GUI_PLATFORM_FBDPICTUREART_H
#define QM_GUI_PLATFORM_FBDPICTUREART_H

#include <QPixmap>
#include <QSize>

#include <array>
#include <cstdint>
#include <span>

namespace qm::gui {

/**
 * @brief The artwork of the FBD block pictures: one table of picture families
 *        (mnemonic or waveform, pin stubs, shape, the ids of the three states)
 *        and the drawing of one picture from it.
 *
 * Every picture is a blue box in a frame; frame, mnemonic and output line are
 * yellow off, green simulating and magenta monitored. White parts are
 * transparent, as the pictures are laid over the diagram (SRCAND).
 */
class FbdPictureArt final {
public:
  // Types
  enum class Shape : std::uint8_t { Square, Tall, SplitIn, SplitOut };
  enum class Mark : std::uint8_t { None, Pulses, RisingStep, FallingStep, UpArrow, DownArrow };
  enum class Output : std::uint8_t { Line, None, ArrowOut, ArrowIn };

  /// One family: the three ids are off, simulating, monitored (equal ids share one picture).
  struct Family {
    const char* mnemonic;
    Mark mark;
    int inputs;
    Output output;
    Shape shape;
    std::array<int, 3> ids;
  };

  FbdPictureArt() = delete;

  static std::span<const Family> Families() noexcept;
  /// The family and state (0..2) of an id; false for an id without a picture.
  static bool Find(int id, const Family** family, int* state) noexcept;
  /// The picture's own size: 48 x 48, 48 x 24 (split points) or 48 x 96 (CV, AR,
  /// PID, MX).
  static QSize NativeSize(const Family& family) noexcept;
  /// The picture of a family in a state, drawn at the size.
  static QPixmap Draw(const Family& family, int state, const QSize& size);
};

}  // namespace qm::gui

#endif
