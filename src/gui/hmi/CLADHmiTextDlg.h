#ifndef QM_GUI_HMI_CLADHMITEXTDLG_H
#define QM_GUI_HMI_CLADHMITEXTDLG_H

#include "HmiEditorSurface.h"

#include <core/hmi/LadHmiEditorModel.h>

#include <QDialog>

#include <array>
#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;

namespace qm {
class CLADProgram;
class TimerHost;
}  // namespace qm

namespace qm::gui {

/**
 * @brief The HMI/Text editor of a ladder program (dialog 211): page tabs
 *        H01..H1F, the page preview with its blinking cursor, the element
 *        lists that place value fields, the display check box, phone numbers,
 *        the three palettes and the user glyphs. A thin window over
 *        LadHmiEditorModel: the program changes only on OK.
 */
class CLADHmiTextDlg final : public QDialog, private HmiEditorSurfaceHost {
  Q_OBJECT

public:
  static constexpr int kResourceId = 211;

  CLADHmiTextDlg(CLADProgram& program, std::string editionWord, const LadHmiOpenRequest& request,
                 QWidget* parent = nullptr);
  ~CLADHmiTextDlg() override;

  LadHmiEditorModel& Model() noexcept { return m_model; }
  TimerHost& Timers() noexcept { return m_surface->Timers(); }
  bool CursorShown() const noexcept { return m_surface->CursorShown(); }
  /// What the analog settings button (1135) runs.
  void SetAnalogSetHandler(std::function<void()> handler) { m_onAnalogSet = std::move(handler); }
  /// What follows the copy into the program on OK (the document's modified
  /// mark, the undo snapshot).
  void SetAppliedHandler(std::function<void()> handler) { m_onApplied = std::move(handler); }

  // Commands
  /// The check and the copy out; false, editor open, when a page is refused.
  bool OnOK();
  void OnClearPage();
  void OnAddPhoneNumber();
  void OnEditUserGlyphs();
  /// A click in client coordinates (preview cell or palette entry).
  void OnLButtonDown(QPoint point);
  QImage Grab();

  // Controls
  QTabBar* m_tab;
  QCheckBox* m_chkShow;
  QPushButton* m_btnAnalog;
  QLineEdit* m_edtPhone;
  QPushButton* m_btnAddPhone;
  /// Timers, counters, clocks, comparators, I, M, X, Z, the DR kind and the
  /// analog element, as the model numbers its lists.
  std::array<QComboBox*, LadHmiEditorModel::kListCount> m_cbLists;
  QComboBox* m_cbDrNumber;
  QComboBox* m_cbAnalogKind;
  QPushButton* m_btnCancel;
  QPushButton* m_btnClear;
  QPushButton* m_btnOk;
  std::array<QRadioButton*, 3> m_radPalette;
  QPushButton* m_btnClearGlyphs;
  QPushButton* m_btnEditGlyphs;

public slots:
  /// Scripted or keyboard acceptance runs the OK step.
  void accept() override { OnOK(); }
  /// Cancel, Esc and the close box: the question when something changed.
  void reject() override;

private:
  std::span<const int, HmiPage::kCells> SurfacePreview() const override { return m_model.CurrentGlyphs(); }
  int SurfaceCursor() const override { return m_model.Cursor(); }
  const HmiPalettes& SurfacePalettes() const override { return m_model.Palettes(); }
  int SurfacePalette() const override { return m_model.PaletteMode(); }
  std::span<const UserGlyph> SurfaceUserGlyphs() const override { return m_model.WorkGlyphs(); }
  void OnSurfaceClick(QPoint point) override { OnLButtonDown(point); }
  void OnSurfaceKey(const QKeyEvent& key) override;

  void BuildControls();
  void BuildLists();
  void FillList(LadHmiEditorModel::List list);
  void LoadControls();
  void Close(bool accepted);

  CLADProgram& m_program;
  LadHmiEditorModel m_model;
  std::function<void()> m_onAnalogSet;
  std::function<void()> m_onApplied;
  HmiEditorSurface* m_surface = nullptr;
  bool m_loading = false;
};

}  // namespace qm::gui

#endif
