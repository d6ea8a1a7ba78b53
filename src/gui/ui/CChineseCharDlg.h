#ifndef QM_GUI_UI_CCHINESECHARDLG_H
#define QM_GUI_UI_CCHINESECHARDLG_H

#include <core/hmi/ChineseCharModel.h>

#include <QDialog>

#include <memory>

class QLineEdit;
class QPushButton;

namespace qm {
class LcdFontFile;
class TimerHost;
}

namespace qm::gui {

class QtTimerHost;

/**
 * @brief The 60 user glyphs of the HMI/Text pages: a grid of 3 x 20 cells with
 *        a blinking cursor bar (400 ms), Chinese characters typed and added
 *        from the LCD font, and Clear. Both HMI/Text editors pass their glyphs
 *        in Model().m_glyphs and take them back after OK.
 *
 * On a Taiwan system the typed text goes through Big5 and the table
 * "b2g.dat"; without a whole table the text stays in the field and the
 * dialog says the file cannot be opened.
 */
class CChineseCharDlg final : public QDialog {
  Q_OBJECT

public:
  static constexpr int kResourceId = 215;
  static constexpr int kMostChars = 48;
  /// font: the LCD font (none: blank glyphs); bigFive: typed text is Big5 (a Taiwan system).
  CChineseCharDlg(const LcdFontFile* font, bool bigFive, QWidget* parent = nullptr);
  ~CChineseCharDlg() override;

  ChineseCharModel& Model() noexcept { return m_model; }
  /// The wide grid (24 pixels apart) or the narrow one.
  void SetWideGrid(bool wide);
  QLineEdit* Input() const noexcept { return m_input; }
  QWidget* Grid() const noexcept;
  /// The blink timer's host.
  TimerHost& Timers() noexcept;
  /// Where b2g.dat is read from (beside the executable by default).
  std::string m_strTablePath;

  void OnAdd();
  void OnClear();

private:
  class GlyphGrid;

  ChineseCharModel m_model;
  const LcdFontFile* m_pFont;
  bool m_bBigFive;
  QLineEdit* m_input;
  GlyphGrid* m_grid;
  std::unique_ptr<QtTimerHost> m_timers;
};

}  // namespace qm::gui

#endif
