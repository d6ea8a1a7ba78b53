#ifndef QM_GUI_LADDER_CLADOPERANDPAGE_H
#define QM_GUI_LADDER_CLADOPERANDPAGE_H

#include "CLadInstructionPage.h"

#include <core/ladder/OperandRowsPage.h>

#include <array>
#include <vector>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;

namespace qm::gui {

class CHexMaskEdit;
class CLadErrorCoilBox;
class CLadPresetRow;

/**
 * @brief The page of the five-digit operand elements over OperandRowsPage,
 *        laid out from the model's table: the function line with the current
 *        result, the error coil, one row per operand (kind list with its hint
 *        popups, value or reference number, range text, live value), the
 *        multiplexer's selectors, and the DEC/HEX pair with the register's
 *        role on the DR and LG pages.
 *
 * The page of each type (CLadAsPage ... CLadLgPage) only names its entry.
 */
class CLadOperandPage : public CLadInstructionPage {
  Q_OBJECT

public:
  explicit CLadOperandPage(OperandRowsPage& model, QWidget* parent = nullptr);
  ~CLadOperandPage() override;

  void Refresh() override;

  std::vector<CLadPresetRow*> m_rows;
  std::vector<QLabel*> m_lblRows;
  std::vector<QLabel*> m_lblRanges;   ///< none for a row without a range text
  std::vector<QLineEdit*> m_edtLive;  ///< none for a row whose live value shows in its value field
  QLineEdit* m_edtOutput = nullptr;
  QLabel* m_lblRole = nullptr;
  QComboBox* m_cbxErrorKind = nullptr;
  QLineEdit* m_edtErrorNumber = nullptr;
  CHexMaskEdit* m_edtHex = nullptr;
  std::array<QComboBox*, OperandRowsPage::kSelectors> m_cbxSelector{};
  std::array<QLineEdit*, OperandRowsPage::kSelectors> m_edtSelector{};

protected:
  void SetEditable(bool editable) override;

private:
  void BuildFunction();
  void BuildErrorCoil();
  void BuildRows();
  void BuildRow(QGridLayout& grid, int row);
  void BuildHex(QGridLayout& grid, int line);
  void BuildSelectors();
  void OnHexEdited(const QString& text);
  void OnSelectorEdited(int selector, const QString& text);
  void ShowHex();
  void ShowLiveValues();

  OperandRowsPage& m_page;
  CLadErrorCoilBox* m_pErrorCoil = nullptr;
  QString m_strHexShown;
  std::array<QString, OperandRowsPage::kSelectors> m_strSelectorShown;
};

}  // namespace qm::gui

#endif
