#ifndef QM_GUI_LADDER_CLADMODEPICTURE_H
#define QM_GUI_LADDER_CLADMODEPICTURE_H

#include <core/ladder/ModePicturePainter.h>

#include <QWidget>

namespace qm::gui {

/// The picture beside a page's mode list: the timing diagram of the mode a
/// timer, clock, counter or comparator page shows, the HMI/Text page's grid.
class CLadModePicture final : public QWidget {
  Q_OBJECT

public:
  CLadModePicture(ModePictureKind kind, QWidget* parent = nullptr);

  void SetMode(int mode);
  int Mode() const noexcept { return m_nMode; }
  ModePictureKind Kind() const noexcept { return m_kind; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  ModePictureKind m_kind;
  int m_nMode = -1;
};

}  // namespace qm::gui

#endif
