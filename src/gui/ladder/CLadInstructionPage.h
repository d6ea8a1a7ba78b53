#ifndef QM_GUI_LADDER_CLADINSTRUCTIONPAGE_H
#define QM_GUI_LADDER_CLADINSTRUCTIONPAGE_H

#include <QWidget>

#include <array>
#include <functional>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace qm {
class InstructionPageModel;
struct EditRefusal;
}

namespace qm::gui {

class CLadNumberCombo;

/**
 * @brief A page of the coil and function editor over its page model: the
 *        number group (letter, number list with two-key typing, range text),
 *        the symbol button with the symbol as its tooltip and, on the coil and
 *        timer pages, the output-type radios. Pages with parameters add their
 *        controls to Body().
 *
 * Controls write the model at once; Refresh() shows the model again after the
 * host or a choice changed it. While the program is simulated or monitored the
 * editing controls are disabled; the symbol stays editable.
 */
class CLadInstructionPage : public QWidget {
  Q_OBJECT

public:
  CLadInstructionPage(InstructionPageModel& model, QWidget* parent = nullptr);
  ~CLadInstructionPage() override;

  InstructionPageModel& Model() noexcept { return m_model; }
  /// Shows the model's element in the controls.
  virtual void Refresh();
  /// What takes the focus when the page is shown.
  virtual QWidget* FocusTarget() const;
  /// After the host refused OK with the page's own message: the page points
  /// at what failed (nothing by default).
  virtual void FocusAfterRefusal();

  CLadNumberCombo* m_cbxNumber;
  QPushButton* m_btnSymbol;
  QLabel* m_lblLetter;
  QLabel* m_lblRange;
  QGroupBox* m_grpNumber;
  /// "-[", "Set", "Reset", "P" (output types 0..3); none on pages without them.
  std::array<QRadioButton*, 4> m_rbtnOutput{};
  /// Shows a choice the page refused; the host shows it as its own refusals.
  std::function<void(const EditRefusal&)> m_showRefusal;

protected:
  /// The "Function" group of the pages with modes: row 0 holds "Mode", the mode
  /// list, its range and its text; the caller fills the grid from row 1 on and
  /// adds the group to Body().
  struct ModeRow {
    QGroupBox* group;
    QGridLayout* grid;
    QComboBox* mode;
    QLabel* range;
    QLabel* text;
  };
  ModeRow MakeModeRow();

  /// Where page-specific controls go, below the common ones.
  QVBoxLayout* Body() const noexcept { return m_body; }
  /// The range text beside the number list.
  virtual QString RangeText() const;
  /// "(01-" and the list's last number: the range text of the pages that
  /// write their own when they open (M and N by the model's capacity; the
  /// counter, timer, clock, comparator, filter and HMI pages); the others
  /// keep "(01~...)".
  QString DashedRangeText() const;
  /// The number group's caption unless the model names one for the edition.
  virtual QString NumberGroupCaption() const;
  /// Enables the page's editing controls (not the symbol button).
  virtual void SetEditable(bool editable);

  /// The number list takes the focus whenever the page shows an element (Q, K).
  bool m_bNumberKeepsFocus = false;

private:
  void OnNumberActivated(int index);
  void OnSymbol();

  InstructionPageModel& m_model;
  QVBoxLayout* m_body;
};

}  // namespace qm::gui

#endif
