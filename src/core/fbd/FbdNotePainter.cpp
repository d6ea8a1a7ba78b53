/*
 * Draws the diagram's notes and writes into each one the zoom, page, screen point and text
 * rectangle it was drawn with. PaintAll picks notes by the page stored in them, and Paint is what
 * renews that page, so the filter works on the result of an earlier paint.
 */
#include "FbdNotePainter.h"

#include "FbdBlockPainter.h"

#include <core/model/CFBDNote.h>
#include <core/model/CItemBase.h>
#include <core/platform/DrawContext.h>
#include <core/platform/TextCodec.h>
#include <core/ui/PaintFaces.h>

namespace qm {

FbdNotePainter::FbdNotePainter(DrawContext& dc, const FbdPaintInput& input) noexcept
  : mDc(dc), mInput(input) {}

void FbdNotePainter::Paint(CFBDNote& note) {
  const float zoom = mInput.zoom;
  mDc.save();
  // The font is set before measuring, because the extent has to be that of the zoomed text.
  mDc.setFont(Font{uistyle::kDefaultFace, FbdBlockPainter::FontPixels(zoom), false, 0});
  note.m_fZoom = zoom;
  note.m_nPage = mInput.PageOf(note.m_ptPos);
  Point scroll = mInput.scroll;
  const bool print = mInput.target == FbdPaintTarget::Print;
  if (note.m_bPrinting == 1 || print) {
    // The integer division gives the note's page cell, so whole cells are scrolled away: a note
    // 2.5 cells down is moved up by 2 and lands half a cell down its own sheet.
    scroll.y = static_cast<int>(static_cast<float>(scroll.y) +
                                g_nPageCellHeight * zoom * static_cast<float>(note.m_ptPos.y / g_nPageCellHeight));
    scroll.x = static_cast<int>(static_cast<float>(scroll.x) +
                                g_nPageCellWidth * zoom * static_cast<float>(note.m_ptPos.x / g_nPageCellWidth));
  }
  // This point leaves the scroll out; only the text rectangle below takes it off.
  note.m_ptScreen = {mInput.origin.x + static_cast<int>(static_cast<float>(note.m_ptPos.x) * zoom),
                     mInput.origin.y + static_cast<int>(static_cast<float>(note.m_ptPos.y) * zoom)};
  const std::string text = GbkToUtf8(note.m_strText);
  const Size extent = mDc.measureText(text);
  note.m_rcText = Rect::fromSize(note.m_ptScreen.x - scroll.x, note.m_ptScreen.y - scroll.y,
                                 extent.width, extent.height);
  mDc.drawText(note.m_rcText, text);
  mDc.restore();
  if (note.m_bSelected != 1 || print) return;  // paper shows no selection
  mDc.save();
  mDc.setBrush(Brush{kHandleColour, BrushStyle::Solid});
  // The handles touch the text's corners from outside and grow with the zoom: 8 pixels at 1.0, 4
  // at 0.5.
  const int s = static_cast<int>(8.0f * zoom);
  const Rect& r = note.m_rcText;
  mDc.drawRect(Rect(r.left - s, r.top - s, r.left, r.top));
  mDc.drawRect(Rect(r.left - s, r.bottom, r.left, r.bottom + s));
  mDc.drawRect(Rect(r.right, r.top - s, r.right + s, r.top));
  mDc.drawRect(Rect(r.right, r.bottom, r.right + s, r.bottom + s));
  mDc.restore();
}

void FbdNotePainter::PaintAll(CFBDNoteList& list, int page) {
  for (CFBDNote& note : list.m_aNotes) {
    if (page == -1 || note.m_nPage == page) Paint(note);
  }
}

}  // namespace qm
