/*
 * Lets the user pick a catalogue model, an expansion count and a generation, and shows the
 * matching description, picture and range text. InitLists runs once, before the first display, and
 * sets the controls from the caller's members; after that each control's handler updates the
 * members that depend on it. The list shows either every record or only the candidates, so a list
 * position is not always a catalogue index, and ChosenIndex translates between the two. Records
 * and descriptions must come from the same generation, because one index is used for both. OK
 * writes the final choices back to the members.
 */
#include "CSelectModelDlg.h"

#include "ShellPrompts.h"

#include <core/app/StationDialogRules.h>
#include <core/model/CProgramBase.h>
#include <core/model/ModelCatalogue.h>
#include <core/platform/AppGlobals.h>
#include <core/platform/StringTable.h>
#include <core/sim/RunStateText.h>
#include <gui/platform/PictureFactory.h>
#include <gui/ui/UiText.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace qm::gui {

namespace {
constexpr int kCSelectModelDlgMissingFilesText = 62448;

QComboBox* Combo(QWidget* parent, const char* name, const QStringList& items) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->addItems(items);
  return box;
}
}  // namespace

CSelectModelDlg::CSelectModelDlg(QWidget* parent, ShellPrompts* prompts)
    : QDialog(parent), m_pPrompts(prompts ? prompts : &ShellPrompts::Default()) {
  setWindowTitle(LanguageText("Select Model", "选择机型"));
  auto* layout = new QVBoxLayout(this);
  auto* frame = new QGroupBox(LanguageText("Model range", "规格"), this);
  auto* grid = new QGridLayout(frame);
  m_pModel = Combo(this, "cbxModel", {});
  m_pDescription = new QLabel(this);
  m_pDescription->setObjectName(QStringLiteral("lblDescription"));
  m_pDescription->setFont(QFont(QStringLiteral("monospace"), 9));
  m_pPicture = new QLabel(this);
  m_pPicture->setObjectName(QStringLiteral("lblPicture"));
  m_pExpansion = Combo(this, "cbxExpansion", {"0", "1", "2", "3"});
  m_pRange = new QLabel(QStringLiteral("X/Y:\nNum*4"), this);
  m_pRange->setObjectName(QStringLiteral("lblRange"));
  m_pVersion = Combo(this, "cbxVersion", {"3.x", "2.x"});
  auto* modelBox = new QGroupBox(LanguageText("Select Model", "选择机型"), this);
  auto* modelLayout = new QVBoxLayout(modelBox);
  modelLayout->addWidget(m_pModel);
  modelLayout->addWidget(m_pDescription);
  auto* ioBox = new QGroupBox(QStringLiteral("DI/DO"), this);
  auto* ioLayout = new QVBoxLayout(ioBox);
  ioLayout->addWidget(m_pExpansion);
  ioLayout->addWidget(m_pRange);
  auto* versionBox = new QGroupBox(LanguageText("Version", "版本"), this);
  (new QVBoxLayout(versionBox))->addWidget(m_pVersion);
  grid->addWidget(modelBox, 0, 0, 3, 1);
  grid->addWidget(m_pPicture, 0, 1);
  grid->addWidget(ioBox, 1, 1);
  grid->addWidget(versionBox, 2, 1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  LanguageButtons(buttons);
  layout->addWidget(frame);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &CSelectModelDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CSelectModelDlg::reject);
  connect(m_pModel, &QComboBox::currentIndexChanged, this, [this](int) { OnSelchangeModel(); });
  connect(m_pExpansion, &QComboBox::currentIndexChanged, this, [this](int) { OnSelchangeExpansion(); });
  connect(m_pVersion, &QComboBox::currentIndexChanged, this, [this](int) { OnSelchangeVersion(); });
}

void CSelectModelDlg::showEvent(QShowEvent* event) {
  // Filling only once keeps the user's selection when the window is hidden and shown again, or
  // when InitLists was already called directly.
  if (!m_bInitialised) InitLists();
  QDialog::showEvent(event);
}

// The descriptions and their count are replaced before the model types are checked, so a false
// result can leave them changed while the records are still the old ones. A caller that wants to
// go on with the old lists must save and restore them, as OnSelchangeVersion does.
bool CSelectModelDlg::ReadRecords(int version, bool descriptionsToo) {
  const CatalogueFiles files = ModelCatalogue::Read(g_strAppDir, version, ModelCatalogue::kMuOnLoad);
  if (descriptionsToo) {
    if (!files.bDescriptionsRead) return false;
    m_arrDescriptions.clear();
    for (const std::string& d : files.descriptions) m_arrDescriptions << QString::fromStdString(d);
    m_nRecordCount = static_cast<int>(files.descriptions.size());
  }
  if (!files.bModelTypesRead) return false;
  m_pRecords = files.modelTypes;
  for (std::size_t i = 0; i < m_pRecords.size(); ++i) m_pRecords[i].m_nCatalogueIndex = static_cast<int>(i);
  return true;
}

bool CSelectModelDlg::InitLists() {
  m_bInitialised = true;
  // Setting the controls must not run their handlers: a changed version would start
  // OnSelchangeVersion and read the catalogue before the offer is saved. The two handler calls at
  // the end do the needed updates once.
  const QSignalBlocker blockModel(m_pModel);
  const QSignalBlocker blockVersion(m_pVersion);
  const QSignalBlocker blockExpansion(m_pExpansion);
  m_pVersion->setCurrentIndex(m_nVersionChoice == 0 ? 0 : 1);
  // Limits a preset to the four entries: 5 becomes 3 and -1 becomes 0. OnSelchangeExpansion below
  // writes the limited value back to the member.
  m_pExpansion->setCurrentIndex(std::clamp(m_nExpansionChoice, 0, 3));
  m_pVersion->setEnabled(m_bVersionChoice != 0);
  bool ok = true;
  if (m_bUseCandidates) {
    // Keeps the caller's lists with their generation, since choosing the other version overwrites
    // the members.
    m_offer = {m_pRecords, m_arrDescriptions, m_pVersion->currentIndex()};
    m_bCandidatesListed = true;
  } else if (!ReadRecords(m_nVersionChoice, true)) {
    ok = false;
    m_pPrompts->Message(this, QString::fromStdString(LoadString(kCSelectModelDlgMissingFilesText)));
  }
  int position = m_nModelChoice;
  if (m_bUseCandidates) {
    // Turns the catalogue index into a list position: with candidates 2, 5, 9 and a model choice
    // of 5, the position is 1. A choice that is not among the candidates selects the first entry.
    const auto at = std::ranges::find(m_candidates, m_nModelChoice);
    position = at == m_candidates.end() ? 0 : static_cast<int>(at - m_candidates.begin());
  }
  FillNames(QString(), position);
  OnSelchangeModel();
  OnSelchangeExpansion();
  return ok;
}

// The reverse of the lookup in InitLists: position 1 in candidates 2, 5, 9 gives 5. With every
// record listed the position is the index itself, and -1 means that nothing is selected.
int CSelectModelDlg::ChosenIndex() const {
  const int position = m_pModel->currentIndex();
  if (position < 0) return -1;
  if (m_bCandidatesListed)
    return position < static_cast<int>(m_candidates.size()) ? m_candidates[static_cast<std::size_t>(position)] : -1;
  return position;
}

void CSelectModelDlg::OnSelchangeModel() {
  // FillNames passes a negative position on, which leaves nothing selected; a list with entries
  // then falls back to its first one.
  if (m_pModel->currentIndex() < 0 && m_pModel->count() > 0) m_pModel->setCurrentIndex(0);
  const int chosen = ChosenIndex();
  m_strDescription = chosen >= 0 && chosen < m_arrDescriptions.size() ? m_arrDescriptions[chosen] : QString();
  m_strModelName = m_pModel->currentText();
  m_pDescription->setText(m_strDescription);
  if (chosen >= 0 && chosen < static_cast<int>(m_pRecords.size()))
    m_pPicture->setPixmap(PictureFactory::ModelPicture(
        StationDialogRules::PictureFor(m_pRecords[static_cast<std::size_t>(chosen)])));
}

QString CSelectModelDlg::RangeText() const {
  return QString::fromStdString(StationDialogRules::ExpansionRangeText(m_pExpansion->currentIndex()));
}

void CSelectModelDlg::OnSelchangeExpansion() {
  m_nExpansionChoice = m_pExpansion->currentIndex();
  // Only the label's copy gets plain line feeds; callers of RangeText receive the text with its
  // line ends unchanged.
  m_pRange->setText(RangeText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void CSelectModelDlg::FillNames(const QString& keep, int position) {
  const QSignalBlocker block(m_pModel);
  m_pModel->clear();
  if (m_bCandidatesListed) {
    for (int c : m_candidates)
      if (c >= 0 && c < static_cast<int>(m_pRecords.size()))
        m_pModel->addItem(QString::fromStdString(m_pRecords[static_cast<std::size_t>(c)].m_strName));
  } else {
    for (const CModelType& r : m_pRecords) m_pModel->addItem(QString::fromStdString(r.m_strName));
  }
  const int named = keep.isEmpty() ? -1 : m_pModel->findText(keep);
  // The kept name wins over the position, and a position past the end falls back to 0. With 10
  // entries, position 12 selects entry 0 unless the name is found.
  m_pModel->setCurrentIndex(named >= 0 ? named : position < m_pModel->count() ? position : 0);
}

void CSelectModelDlg::OnSelchangeVersion() {
  const int version = m_pVersion->currentIndex();
  if (m_bUseCandidates && version == m_offer.version) {
    m_pRecords = m_offer.records;
    m_arrDescriptions = m_offer.descriptions;
    m_bCandidatesListed = true;
  } else {
    // Copies are needed because ReadRecords may replace the descriptions and the count before it
    // finds the model types missing.
    const std::vector<CModelType> records = m_pRecords;
    const QStringList descriptions = m_arrDescriptions;
    const int count = m_nRecordCount;
    if (!ReadRecords(version, true)) {
      // The generation's files are missing: the choice stays as it was listed.
      m_pRecords = records;
      m_arrDescriptions = descriptions;
      m_nRecordCount = count;
      // m_nVersionChoice still holds the previous version here. Without the blocker, setting it
      // back would start this handler again.
      const QSignalBlocker block(m_pVersion);
      m_pVersion->setCurrentIndex(m_nVersionChoice);
      return;
    }
    // The candidates fit the offered generation; the other one lists all.
    m_bCandidatesListed = false;
  }
  m_nVersionChoice = version;
  m_nRecordCount = static_cast<int>(m_arrDescriptions.size());
  // currentText returns its own string, so the name outlives the clearing of the list. A model
  // that has the same name in both generations stays selected.
  FillNames(m_pModel->currentText(), 0);
  OnSelchangeModel();
}

void CSelectModelDlg::accept() {
  if (m_pProgram) {
    // Yes ends the run and goes on; No leaves the dialog open. There is nothing to cancel.
    const int question = RunStateText::EndRunQuestion(*m_pProgram);
    // A question id of 0 means that there is nothing to ask. On No the result members below are
    // not written.
    if (question != 0 && !m_pPrompts->AskYesNo(this, QString::fromStdString(LoadString(question)))) return;
  }
  m_nModelChoice = ChosenIndex();
  m_nExpansionChoice = m_pExpansion->currentIndex();
  m_nVersionChoice = m_pVersion->currentIndex();
  m_strModelName = m_pModel->currentText();
  QDialog::accept();
}

}  // namespace qm::gui
