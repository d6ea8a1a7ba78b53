#ifndef QM_GUI_LADDER_CLADMODEPICTURE_H
#define QM_GUI_LADDER_CLADMODEPICTURE_H

#include <core/hmi/HmiPage.h>
#include <core/ladder/ModePicturePainter.h>
#include <core/model/LcdGlyphs.h>

#include <QWidget>

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace qm::gui {

/// The picture beside a page's mode list: the timing diagram of the mode a
/// timer, clock, counter or comparator page shows, the HMI/Text page's grid.
class CLadModePicture final : public QWidget {
  Q_OBJECT

public:
  CLadModePicture(ModePictureKind kind, QWidget* parent = nullptr);

  void SetMode(int mode);
  /// The HMI/Text grid shows a page over its dots: its cells' glyph codes and
  /// the user glyphs its wide characters may name.
  void SetPage(const std::array<int, HmiPage::kCells>& glyphs, std::span<const UserGlyph> userGlyphs);
  int Mode() const noexcept { return m_nMode; }
  ModePictureKind Kind() const noexcept { return m_kind; }
  /// The page's glyphs the grid shows; none before SetPage.
  const std::optional<std::array<int, HmiPage::kCells>>& PageGlyphs() const noexcept { return m_pageGlyphs; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  ModePictureKind m_kind;
  int m_nMode = -1;
  std::optional<std::array<int, HmiPage::kCells>> m_pageGlyphs;
  std::vector<UserGlyph> m_userGlyphs;
};

}  // namespace qm::gui

#endif
