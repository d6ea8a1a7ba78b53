#ifndef QM_GUI_APP_CNEWSTATIONDLG_H
#define QM_GUI_APP_CNEWSTATIONDLG_H

#include <QDialog>
#include <QString>
#include <QStringList>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;

namespace qm::gui {

class ShellPrompts;

/**
 * @brief The New Station dialog: name, generation, model, program kind, and a
 *        new empty program or one imported from a program file.
 *
 * The caller presets m_strStationName and reads the members after OK. The
 * model list is filled from the catalogue of the chosen generation; OK is
 * refused while the list is empty (the caller uses the choice as an index).
 */
class CNewStationDlg : public QDialog {
  Q_OBJECT

public:
  explicit CNewStationDlg(QWidget* parent = nullptr, ShellPrompts* prompts = nullptr);

  // Results
  int m_nModelChoice = 0;
  QString m_strImportPath;
  int m_nKindChoice = 0;        ///< 0 LADDER, 1 FBD
  int m_nSourceChoice = 0;      ///< 0 new, 1 import
  QString m_strStationName;
  int m_nGenerationChoice = 0;  ///< 0 current generation, 1 previous generation

  /// Fills the model list of the chosen generation; false (after message 62448)
  /// when a catalogue file is missing.
  bool FillModelList();
  /// Takes a chosen import file: its path and, from its extension, the kind.
  void SetImportFile(const QString& path);
  void UpdateData(bool fromControls);

  void showEvent(QShowEvent* event) override;
  void accept() override;

private:
  void OnGeneration(int generation);
  void OnBrowse();

  ShellPrompts* m_pPrompts;
  QLineEdit* m_pName;
  QButtonGroup* m_pGeneration;
  QButtonGroup* m_pSource;
  QComboBox* m_pModel;
  QComboBox* m_pKind;
  QLabel* m_pPath;
  QLabel* m_pPicture;
  QStringList m_descriptions;
};

}  // namespace qm::gui

#endif
