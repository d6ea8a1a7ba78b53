#ifndef QM_GUI_HMI_CFBDHMITEXTDLG_H
#define QM_GUI_HMI_CFBDHMITEXTDLG_H

#include "HmiEditorSurface.h"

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

/**
 * @brief The HMI/Text editor of an FBD program: an LCD preview of one page
 *        with a blinking cursor, typing, the character and Chinese-glyph
 *        palettes, phone-number pages, the user glyphs and the block and
 *        parameter lists that place block values. A thin window over
 *        HmiEditorModel and FbdHmiItemLists: the program changes only on OK.
 */
class CFBDHmiTextDlg final : public QDialog, private HmiEditorSurfaceHost {
  Q_OBJECT

public:
  static constexpr int kResourceId = 550;
  static constexpr int kBlinkTimer = HmiEditorSurface::kBlinkTimer;
  static constexpr int kBlinkMs = HmiEditorSurface::kBlinkMs;

  CFBDHmiTextDlg(CFBDView& view, const CModelType& model, QWidget* parent = nullptr);
  ~CFBDHmiTextDlg() override;

  HmiEditorModel& Editor() noexcept { return m_editor; }
  FbdHmiItemLists& Lists() noexcept { return *m_lists; }
  TimerHost& Timers() noexcept;
  /// What the analog input settings button runs.
  void SetAnalogSetHandler(std::function<void()> handler) { m_onAnalogSet = std::move(handler); }
  bool CursorShown() const noexcept { return m_surface->CursorShown(); }

  // Commands (the buttons' handlers)
  /// Checks the phone pages and writes everything; false, editor open, when refused.
  bool OnOK();
  /// The Cancel button: the close question, and the editor closes whatever
  /// the answer (Esc and the close box keep it open on Cancel).
  void OnCancel();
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
  /// Esc and the close box: the question when something changed.
  void reject() override;

private:
  // The surface's host
  std::span<const int, HmiPage::kCells> SurfacePreview() const override { return m_editor.Current().glyph; }
  int SurfaceCursor() const override { return m_editor.Cursor(); }
  const HmiPalettes& SurfacePalettes() const override { return m_editor.Palettes(); }
  int SurfacePalette() const override { return m_editor.GetLanguage(); }
  std::span<const UserGlyph> SurfaceUserGlyphs() const override { return m_editor.Glyphs(); }
  void OnSurfaceClick(QPoint point) override { OnLButtonDown(point); }
  void OnSurfaceKey(const QKeyEvent& key) override { OnKey(key); }

  void BuildControls();
  void LoadControls();
  void RefreshLists();
  void FillParamList();
  void Repaint();
  void OnKey(const QKeyEvent& key);
  /// Asks whether to apply when something changed and the program has an HMI
  /// block, then closes; Cancel in the question closes only when cancelCloses.
  void CloseCheck(bool cancelCloses);

  CFBDView& m_view;
  CFBDProgram& m_program;
  SystemClock m_clock;
  HmiEditorModel m_editor;
  std::unique_ptr<FbdHmiItemLists> m_lists;
  std::function<void()> m_onAnalogSet;
  HmiEditorSurface* m_surface = nullptr;
  bool m_loading = false;
};

}  // namespace qm::gui

#endif
