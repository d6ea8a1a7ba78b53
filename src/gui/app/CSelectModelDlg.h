#ifndef QM_GUI_APP_CSELECTMODELDLG_H
#define QM_GUI_APP_CSELECTMODELDLG_H

#include <core/model/CModelType.h>

#include <QDialog>
#include <QStringList>

#include <vector>

class QComboBox;
class QLabel;

namespace qm {
class CProgramBase;
}

namespace qm::gui {

class ShellPrompts;

/**
 * @brief The Select Model dialog: a model of the catalogue with its description
 *        and picture, the generation ("3.x"/"2.x") and the X/Y expansion count.
 *
 * With m_bUseCandidates only the candidate catalogue indexes are listed (FBD
 * programs that must fit the model). A version change lists the names,
 * descriptions and records of that generation together, so a name picked
 * after it is the model applied. OK on a monitored or simulating program
 * asks first and leaves the dialog open on No.
 */
class CSelectModelDlg : public QDialog {
  Q_OBJECT

public:
  explicit CSelectModelDlg(QWidget* parent = nullptr, ShellPrompts* prompts = nullptr);

  // Inputs and results
  QString m_strDescription;
  int m_nVersionChoice = 0;  ///< 0 "3.x", 1 "2.x"
  QString m_strModelName;
  int m_nExpansionChoice = 0;
  qm::CProgramBase* m_pProgram = nullptr;
  std::vector<CModelType> m_pRecords;
  QStringList m_arrDescriptions;
  int m_nModelChoice = 0;
  int m_nRecordCount = 0;
  std::vector<int> m_candidates;
  int m_bUseCandidates = 0;
  int m_bVersionChoice = 1;

  /// Fills the lists (run by show; callable directly by tests).
  bool InitLists();
  void OnSelchangeModel();
  void OnSelchangeExpansion();
  void OnSelchangeVersion();
  QString RangeText() const;

  void showEvent(QShowEvent* event) override;
  void accept() override;

private:
  bool ReadRecords(int version, bool descriptionsToo);
  int ChosenIndex() const;
  /// Lists the candidates or every record, selecting the entry named `keep`
  /// when there is one, else `position`.
  void FillNames(const QString& keep, int position);

  /// What the caller offered with candidates, listed again when its
  /// generation is chosen again.
  struct Offer {
    std::vector<CModelType> records;
    QStringList descriptions;
    int version = 0;
  };

  ShellPrompts* m_pPrompts;
  QComboBox* m_pModel;
  QComboBox* m_pExpansion;
  QComboBox* m_pVersion;
  QLabel* m_pDescription;
  QLabel* m_pRange;
  QLabel* m_pPicture;
  bool m_bInitialised = false;
  Offer m_offer;
  bool m_bCandidatesListed = false;  ///< the list shows m_candidates
};

}  // namespace qm::gui

#endif
