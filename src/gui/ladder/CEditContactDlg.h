#ifndef QM_GUI_LADDER_CEDITCONTACTDLG_H
#define QM_GUI_LADDER_CEDITCONTACTDLG_H

#include <QDialog>

#include <array>
#include <memory>
#include <string>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabBar;

namespace qm {
class CLADProgram;
class ContactEditorModel;
}  // namespace qm

namespace qm::gui {

class CLadNumberCombo;

/**
 * @brief The modal contact editor over ContactEditorModel: a tab per contact
 *        kind, the number list with two-key typing, normally open or closed,
 *        the "Z Set" switch for panel keys and the symbol. It writes nothing
 *        into the program; the caller takes Model().m_Cell, m_bZSet and
 *        m_strSymbol after Accepted.
 */
class CEditContactDlg final : public QDialog {
  Q_OBJECT

public:
  CEditContactDlg(const CLADProgram& program, std::string edition, QWidget* parent = nullptr);
  ~CEditContactDlg() override;

  void Open(const std::array<char, 4>& cell, int zSet, bool shiftDown);
  ContactEditorModel& Model() noexcept { return *m_pModel; }

  QTabBar* m_Tab;
  QGroupBox* m_grpNumber;
  QLabel* m_lblLetter;
  CLadNumberCombo* m_cbxNumber;
  QLabel* m_lblRange;
  QLabel* m_lblZRange;
  QCheckBox* m_chkZSet;
  QPushButton* m_btnSymbol;
  QRadioButton* m_rbtnOpen;
  QRadioButton* m_rbtnClosed;
  QLabel* m_lblMarker;
  QPushButton* m_btnOk;
  QPushButton* m_btnCancel;

private:
  void Refresh();
  void OnSelchangeTab(int tab);
  void OnSymbol();
  void OnOk();

  std::unique_ptr<ContactEditorModel> m_pModel;
};

}  // namespace qm::gui

#endif
