#ifndef QM_TESTS_GUI_PRINT_PAGEPICTURECHECK_H
#define QM_TESTS_GUI_PRINT_PAGEPICTURECHECK_H

#include <support/RecordingDrawContext.h>

#include <QImage>
#include <QPoint>

namespace qm::tests {

/// What a page picture was checked for.
struct PictureCheck {
  int lines = 0;  ///< straight dark lines found dark in the picture
  int texts = 0;  ///< dark texts found with ink in their box
};

/**
 * Checks a page painted through the Qt context against the same page recorded:
 * each horizontal or vertical line of a dark solid pen, 8 pixels or longer, is
 * dark at its middle, and each dark text has ink where it starts. `offset` is
 * where the painter put the page's origin in the picture. Reports every miss
 * as a test failure.
 */
PictureCheck ExpectPictureShowsRecording(const QImage& image, const RecordingDrawContext& recording, QPoint offset);

}  // namespace qm::tests

#endif
