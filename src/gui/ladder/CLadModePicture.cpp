#include "CLadModePicture.h"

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

void CLadModePicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QtDrawContext dc(painter);
  ModePicturePainter::Paint(dc, m_kind, m_nMode);
}

}  // namespace qm::gui
