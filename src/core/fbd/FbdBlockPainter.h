#ifndef QM_CORE_FBD_FBDBLOCKPAINTER_H
#define QM_CORE_FBD_FBDBLOCKPAINTER_H

#include <core/fbd/FbdBlockStyles.h>
#include <core/fbd/FbdPaintInput.h>

namespace qm {

class CItemBase;
class CItemList;
class DrawContext;

/**
 * @brief Draws FBD blocks on screen and on paper: labels, the picture for the
 *        block's type, mode and state, the value text and the selection corners.
 *
 * On a printed page (FbdPaintTarget::Print) a block sits on the page cell it
 * is painted for, whatever its own print flag, and shows no selection.
 * Every shape's corners are converted to the device one by one as
 * trunc(zoom x v - scroll + origin). Painting records what the editor and
 * printing read back from a block: its screen position and its page cells.
 */
class FbdBlockPainter final {
public:
  // Constants
  static constexpr Color kValueColour = 0x0000FA;      ///< RGB(0, 0, 250)
  static constexpr Color kSelectionColour = 0xFA0000;  ///< RGB(250, 0, 0)

  // Constructors / Destructor
  FbdBlockPainter(DrawContext& dc, const FbdPaintInput& input) noexcept;
  FbdBlockPainter(const FbdBlockPainter&) = delete;
  FbdBlockPainter& operator=(const FbdBlockPainter&) = delete;

  // General methods
  /// Draws one block.
  void Paint(CItemBase& block);
  /// Draws the list in order: every block with page -1, else the blocks that
  /// reach the page (one of their cells, or the page's window), each told the
  /// page: a block over a page's edge shows on both pages, cut at the frame.
  void PaintAll(CItemList& list, int page);

  /// The pixel size of the block font at a zoom: trunc(zoom x 100) tenths of a
  /// point at 96 dots per inch.
  static int FontPixels(float zoom) noexcept;
  /// The picture id a block shows now; 0 for none.
  static int PictureFor(const CItemBase& block, const FbdBlockStyle& style,
                        FbdPaintTarget target) noexcept;
  /// Where the block's value text stands on the device; empty when it shows
  /// none. Read by what is drawn beside the block (the hover caption).
  Rect ValueRect(CItemBase& block);

private:
  // Methods
  Point Device(int x, int y, Point scroll) const noexcept;
  Rect DeviceRect(int left, int top, int right, int bottom, Point scroll) const noexcept;
  /// The scroll offsets moved to the origin of the printed page the block is drawn for.
  Point PageScroll(const CItemBase& block) const noexcept;
  /// Whether the block reaches the printed page.
  bool OnPage(const CItemBase& block, int page) const noexcept;
  void DrawLabels(const CItemBase& block, const FbdBlockStyle& style, Point scroll);
  void DrawPicture(const CItemBase& block, const FbdBlockStyle& style, Point scroll);
  void DrawValue(CItemBase& block, const FbdBlockStyle& style, Point scroll);
  /// The block font of this paint, selected into the context.
  void SelectFont(const FbdBlockStyle& style);
  /// The value text's place for its extent: hanging from the block's
  /// lower-left corner, moved left to end inside the page column it starts
  /// in, so that it does not run over the page's border.
  Rect PlaceValue(const CItemBase& block, Size extent, Point scroll) const noexcept;
  void DrawSelection(const CItemBase& block, Point scroll);

  // Data
  DrawContext& mDc;
  const FbdPaintInput& mInput;
};

}  // namespace qm

#endif
