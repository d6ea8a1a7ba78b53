#ifndef QM_GUI_HMI_CFBDHMITEXTDLG_H
#define QM_GUI_HMI_CFBDHMITEXTDLG_H

#include <core/hmi/FbdHmiItemLists.h>
#include <core/hmi/HmiEditorModel.h>
#include <core/platform/SystemClock.h>

#include <QDialog>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLineEdit;
class QListWidget;
class QPainter;
class QPushButton;
class QRadioButton;

namespace qm {
class CModelType;
class TimerHost;
}  // namespace qm

namespace qm::gui {

class CFBDView;
class QtTimerHost;

/**
 * @brief The HMI/Text editor of an FBD program: an LCD preview of one page
 *        with a blinking cursor, typing, the character and Chinese-glyph
 *        palettes, phone-number pages, the user glyphs and the block and
 *        parameter lists that place block values. A thin window over
 *        HmiEditorModel and FbdHmiItemLists: the program changes only on OK.
 */
class CFBDHmiTextDlg final : public QDialog {
  Q_OBJECT

public:
  static constexpr int kResourceId = 550;
  static constexpr int kBlinkTimer = 1;
  static constexpr int kBlinkMs = 400;

  CFBDHmiTextDlg(CFBDView& view, const CModelType& model, QWidget* parent = nullptr);
  ~CFBDHmiTextDlg() override;

  HmiEditorModel& Editor() noexcept { return m_editor; }
  FbdHmiItemLists& Lists() noexcept { return *m_lists; }
  TimerHost& Timers() noexcept;
  /// What the analog input settings button runs.
  void SetAnalogSetHandler(std::function<void()> handler) { m_onAnalogSet = std::move(handler); }
  bool CursorShown() const noexcept { return m_cursorPhase == 0; }

  // Commands (the buttons' handlers)
  /// Checks the phone pages and writes everything; false, editor open, when refused.
  bool OnOK();
  void OnClear();
  void OnAddPhoneNumber();
  void OnEditGlyphs();
  /// A click in client coordinates (preview cell or palette entry).
  void OnLButtonDown(QPoint point);
  /// The window as it looks, preview and palette included.
  QImage Grab();

  // Controls
  QComboBox* m_cboPage;
  QListWidget* m_lstBlocks;
  QListWidget* m_lstParams;
  QCheckBox* m_chkDisplay;
  QCheckBox* m_chkPhone;
  QPushButton* m_btnAnalogSet;
  QLineEdit* m_edtPhone;
  QPushButton* m_btnAddPhone;
  QPushButton* m_btnOk;
  QPushButton* m_btnClear;
  QPushButton* m_btnCancel;
  std::array<QRadioButton*, 3> m_radLanguage;
  QPushButton* m_btnEditGlyphs;

public slots:
  /// Cancel, Esc and the close box: the question when something changed.
  void reject() override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  class Canvas;

  void BuildControls();
  void LoadControls();
  void RefreshLists();
  void FillParamList();
  void Repaint();
  bool IsPageKey(const QKeyEvent& key) const;
  void OnKey(const QKeyEvent& key);
  void Paint(QPainter& painter, bool palette);
  void SetPickCursor(QWidget& canvas, QPoint point);

  CFBDView& m_view;
  CFBDProgram& m_program;
  SystemClock m_clock;
  HmiEditorModel m_editor;
  std::unique_ptr<FbdHmiItemLists> m_lists;
  std::unique_ptr<QtTimerHost> m_timers;
  std::function<void()> m_onAnalogSet;
  Canvas* m_preview = nullptr;
  Canvas* m_palette = nullptr;
  int m_cursorPhase = 0;
  bool m_loading = false;
};

}  // namespace qm::gui

#endif
