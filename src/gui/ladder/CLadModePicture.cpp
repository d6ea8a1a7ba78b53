/*
 * Paints a mode's picture and, once SetPage() has been called, a page of text over it. The setters
 * only store state and ask for a repaint; paintEvent() draws from that state, the picture first so
 * that the page lies on top.
 */
#include "CLadModePicture.h"

#include <core/hmi/HmiPreviewPainter.h>
#include <core/model/MenuGlyphs.h>
#include <core/platform/AppGlobals.h>
#include <core/platform/LcdFontFile.h>
#include <gui/platform/PictureFactory.h>
#include <gui/platform/QtDrawContext.h>

#include <QPainter>

namespace qm::gui {

CLadModePicture::CLadModePicture(ModePictureKind kind, QWidget* parent) : QWidget(parent), m_kind(kind) {
  setFixedSize(ModePicturePainter::kWidth + 1, ModePicturePainter::kHeight + 1);
}

void CLadModePicture::SetMode(int mode) {
  if (mode == m_nMode) return;
  m_nMode = mode;
  update();
}

void CLadModePicture::SetPage(const std::array<int, HmiPage::kCells>& glyphs, std::span<const UserGlyph> userGlyphs) {
  m_pageGlyphs = glyphs;
  // The user glyphs are copied, so the caller's span need not outlive the call.
  m_userGlyphs.assign(userGlyphs.begin(), userGlyphs.end());
  update();
}

void CLadModePicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QtDrawContext dc(painter, [](int id) { return PictureFactory::PanelPicture(id); });
  ModePicturePainter::Paint(dc, m_kind, m_nMode);
  if (!m_pageGlyphs) return;
  // The page's four lines of sixteen cells, in the middle of the dots.
  constexpr HmiEditorLayout kPageLayout{{55, 17}, {0, 0}, {0, 0}, 0};
  // Without an open font file the preview painter gets a null built-in table.
  const MenuGlyphTable* builtIn = g_pFontFile != nullptr && g_pFontFile->IsOpen() ? &g_MenuGlyphs : nullptr;
  HmiPreviewPainter(dc, builtIn, m_userGlyphs, kPageLayout).DrawPreview(*m_pageGlyphs);
}

}  // namespace qm::gui
