#ifndef QM_GUI_APP_CCOOLTABCTRL_H
#define QM_GUI_APP_CCOOLTABCTRL_H

#include <QTabWidget>
#include <QTimer>

namespace qm::gui {

/**
 * @brief The tab strip of the project bar: pages with titles, tabs at the
 *        bottom (style bit 2) or on top (bit 1), equal tab widths (bit 4) and
 *        pages that slide in from the left when chosen (bit 8). Tabs that do
 *        not fit get narrower and their titles end in "...". Pages are owned
 *        by the strip.
 *
 * Qt's style draws the tabs and the page frame, so the strip's own 3-D
 * frames and its single or double page border are the style's.
 */
class CCoolTabCtrl : public QTabWidget {
  Q_OBJECT

public:
  static constexpr int kTabsTop = 1;
  static constexpr int kTabsBottom = 2;
  static constexpr int kEqualWidths = 4;
  static constexpr int kSlide = 8;
  /// Ticks of a slide and their period.
  static constexpr int kSlideSteps = 10;
  static constexpr int kSlideTickMs = 15;

  /// The low four bits of style; 0 counts as tabs on top.
  explicit CCoolTabCtrl(int style = kTabsBottom, QWidget* parent = nullptr);

  void AddPage(QWidget* page, const QString& title);
  /// 2 puts the tabs at the bottom, any other value on top.
  void SetTabPosition(int position);
  QWidget* GetPage(int n) const { return widget(n); }
  /// Chooses page n; an n without a page changes nothing.
  void SetCurSel(int n);
  int GetStyle() const noexcept { return m_nStyle; }
  void SetStyle(int style);
  void SetAnimation(bool on);
  void SetEqualWidths(bool on);
  /// Lays the tabs out again (after a style change or a resize).
  void UpdateLayout();

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void OnCurrentChanged(int index);
  void OnSlideTick();

  int m_nStyle = kTabsBottom;
  int m_nSlideStep = 0;
  QTimer m_slideTimer;
};

}  // namespace qm::gui

#endif
