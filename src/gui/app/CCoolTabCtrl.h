#ifndef QM_GUI_APP_CCOOLTABCTRL_H
#define QM_GUI_APP_CCOOLTABCTRL_H

#include <QTabWidget>

namespace qm::gui {

/**
 * @brief The tab strip of the project bar: pages with titles, tabs at the
 *        bottom (style bit 2) or on top (bit 1); a title wider than its tab is
 *        cut and ends in "...". Pages are owned by the strip.
 */
class CCoolTabCtrl : public QTabWidget {
  Q_OBJECT

public:
  static constexpr int kTabsTop = 1;
  static constexpr int kTabsBottom = 2;

  explicit CCoolTabCtrl(int style = kTabsBottom, QWidget* parent = nullptr);

  void AddPage(QWidget* page, const QString& title);
  /// 2 puts the tabs at the bottom, any other value on top.
  void SetTabPosition(int position);
  QWidget* GetPage(int n) const { return widget(n); }
  void SetCurSel(int n);
};

}  // namespace qm::gui

#endif
