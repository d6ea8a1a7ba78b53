#ifndef QM_CORE_FBD_FBDNOTEPAINTER_H
#define QM_CORE_FBD_FBDNOTEPAINTER_H

#include <core/fbd/FbdPaintInput.h>

namespace qm {

class CFBDNote;
class CFBDNoteList;
class DrawContext;

/**
 * @brief Draws FBD diagram notes: the text top-left at the note's corner in the
 *        default face at 10 points x zoom, and four handles round a selected note.
 *
 * The text is converted from the stored GB2312 for measuring and drawing; the
 * measured extent, the zoom, the screen position and the page are recorded in
 * the note for its hit tests and the page filter.
 */
class FbdNotePainter final {
public:
  static constexpr Color kHandleColour = 0xFA0000;  ///< RGB(250, 0, 0)

  FbdNotePainter(DrawContext& dc, const FbdPaintInput& input) noexcept;
  FbdNotePainter(const FbdNotePainter&) = delete;
  FbdNotePainter& operator=(const FbdNotePainter&) = delete;

  void Paint(CFBDNote& note);
  /// Every note with page -1, else the notes whose last page is the page.
  void PaintAll(CFBDNoteList& list, int page);

private:
  DrawContext& mDc;
  const FbdPaintInput& mInput;
};

}  // namespace qm

#endif
