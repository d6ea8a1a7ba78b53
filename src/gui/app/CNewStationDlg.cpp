/*
 * Runs the form in which a user names a new station and picks its generation, model, program kind
 * and source. The public members are the exchange with the caller, and UpdateData moves values
 * between them and the controls. Showing the dialog writes the preset members into the controls,
 * then fills the model list from the catalogue of the chosen generation; a click on a generation
 * button fills it again. OK reads the controls once more and closes only with a model selected and
 * a name that fits the code page.
 */
#include "CNewStationDlg.h"

#include "ShellPrompts.h"

#include <core/app/StationDialogRules.h>
#include <core/model/MessageText.h>
#include <core/model/ModelCatalogue.h>
#include <core/platform/AppGlobals.h>
#include <core/platform/StringTable.h>
#include <core/platform/TextCodec.h>
#include <gui/platform/PictureFactory.h>
#include <gui/ui/UiText.h>

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace qm::gui {

namespace {
constexpr int kMissingFilesText = 62448;
constexpr int kNameOutsideCodePageText = 65111;

// The ids 0 and 1 are what checkedId returns and UpdateData stores as the choice, so the order of
// the two captions matters. Both pairs have the dialog as parent; the separate groups keep a click
// in one pair from clearing the other. The first button starts checked, so checkedId has a valid
// id from the start.
QButtonGroup* RadioPair(QWidget* parent, QBoxLayout* into, const QString& first,
                        const QString& second, const char* name) {
  auto* group = new QButtonGroup(parent);
  auto* a = new QRadioButton(first, parent);
  auto* b = new QRadioButton(second, parent);
  a->setObjectName(QString::fromLatin1(name) + QStringLiteral("0"));
  b->setObjectName(QString::fromLatin1(name) + QStringLiteral("1"));
  group->addButton(a, 0);
  group->addButton(b, 1);
  a->setChecked(true);
  into->addWidget(a);
  into->addWidget(b);
  return group;
}
}  // namespace

CNewStationDlg::CNewStationDlg(QWidget* parent, ShellPrompts* prompts)
    : QDialog(parent), m_pPrompts(prompts ? prompts : &ShellPrompts::Default()) {
  setWindowTitle(LanguageText("Select Model", "选择机型"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  m_pName = new QLineEdit(this);
  m_pName->setObjectName(QStringLiteral("edtStationName"));
  form->addRow(LanguageText("Station name", "站点名称"), m_pName);
  auto* genRow = new QHBoxLayout;
  m_pGeneration = RadioPair(this, genRow, QStringLiteral("QM3"), QStringLiteral("QM2V3"), "rbtnGeneration");
  form->addRow(LanguageText("Generation", "系列"), genRow);
  m_pModel = new QComboBox(this);
  m_pModel->setObjectName(QStringLiteral("cbxModel"));
  form->addRow(LanguageText("Model", "机型"), m_pModel);
  m_pKind = new QComboBox(this);
  m_pKind->setObjectName(QStringLiteral("cbxKind"));
  m_pKind->addItems({QStringLiteral("LADDER"), QStringLiteral("FBD")});
  form->addRow(LanguageText("Program", "程序"), m_pKind);
  auto* srcRow = new QHBoxLayout;
  m_pSource = RadioPair(this, srcRow, LanguageText("New", "新建"), LanguageText("Import", "导入"), "rbtnSource");
  form->addRow(LanguageText("Source", "来源"), srcRow);
  auto* pathRow = new QHBoxLayout;
  m_pPath = new QLabel(this);
  m_pPath->setObjectName(QStringLiteral("lblImportPath"));
  m_pPath->setMinimumWidth(200);
  auto* browse = new QPushButton(LanguageText("Open...", "打开"), this);
  browse->setObjectName(QStringLiteral("btnBrowse"));
  pathRow->addWidget(m_pPath, 1);
  pathRow->addWidget(browse);
  form->addRow(LanguageText("File", "文件"), pathRow);
  auto* top = new QHBoxLayout;
  top->addLayout(form, 1);
  m_pPicture = new QLabel(this);
  m_pPicture->setObjectName(QStringLiteral("lblPicture"));
  top->addWidget(m_pPicture);
  layout->addLayout(top);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  LanguageButtons(buttons);
  layout->addWidget(buttons);

  connect(buttons, &QDialogButtonBox::accepted, this, &CNewStationDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CNewStationDlg::reject);
  connect(browse, &QPushButton::clicked, this, &CNewStationDlg::OnBrowse);
  connect(m_pGeneration, &QButtonGroup::idClicked, this, &CNewStationDlg::OnGeneration);
  connect(m_pModel, &QComboBox::currentIndexChanged, this, [this](int) { UpdateData(true); });
}

void CNewStationDlg::showEvent(QShowEvent* event) {
  // Spontaneous events come from the window system, for example when a minimised window is
  // restored, and must not reset the user's entries. The presets have to reach the controls before
  // the list is filled, because FillModelList ends by reading the controls back into the members.
  if (!event->spontaneous()) {
    UpdateData(false);
    FillModelList();
  }
  QDialog::showEvent(event);
}

bool CNewStationDlg::FillModelList() {
  const CatalogueFiles files =
      ModelCatalogue::Read(g_strAppDir, m_nGenerationChoice, ModelCatalogue::kMuOnLoad);
  if (!files.bDescriptionsRead) {
    m_pPrompts->Message(this, QString::fromStdString(LoadString(kMissingFilesText)));
    return false;
  }
  m_descriptions.clear();
  for (const std::string& d : files.descriptions) m_descriptions << QString::fromStdString(d);
  // With signals on, the first addItem would run UpdateData before that item's picture data is
  // set. The explicit UpdateData calls below take the place of the blocked signal.
  QSignalBlocker block(m_pModel);
  m_pModel->clear();
  if (!files.bModelTypesRead) {
    m_pPrompts->Message(this, QString::fromStdString(LoadString(kMissingFilesText)));
    // The list is empty at this point, so this stores -1 as the model choice and blanks the
    // picture; accept then refuses OK.
    UpdateData(true);
    return false;
  }
  for (const CModelType& record : files.modelTypes) {
    m_pModel->addItem(QString::fromStdString(record.m_strName));
    m_pModel->setItemData(m_pModel->count() - 1, static_cast<int>(StationDialogRules::PictureFor(record)));
  }
  m_pModel->setCurrentIndex(0);
  UpdateData(true);
  return true;
}

// The model index travels only from the list to the member. Towards the controls, a generation,
// source or kind other than 1 counts as 0: a preset of 7 selects the first entry and is 0 after
// the next read. The picture is refreshed in both directions.
void CNewStationDlg::UpdateData(bool fromControls) {
  if (fromControls) {
    m_strStationName = m_pName->text();
    m_nGenerationChoice = m_pGeneration->checkedId();
    m_nSourceChoice = m_pSource->checkedId();
    m_nModelChoice = m_pModel->currentIndex();
    m_nKindChoice = m_pKind->currentIndex();
    m_strImportPath = m_pPath->text();
  } else {
    m_pName->setText(m_strStationName);
    m_pGeneration->button(m_nGenerationChoice == 1 ? 1 : 0)->setChecked(true);
    m_pSource->button(m_nSourceChoice == 1 ? 1 : 0)->setChecked(true);
    m_pKind->setCurrentIndex(m_nKindChoice == 1 ? 1 : 0);
    m_pPath->setText(m_strImportPath);
  }
  const QVariant picture = m_pModel->currentData();
  m_pPicture->setPixmap(picture.isValid()
                            ? PictureFactory::ModelPicture(static_cast<ModelPicture>(picture.toInt()))
                            : QPixmap());
}

void CNewStationDlg::OnGeneration(int generation) {
  // Reached by user clicks only: idClicked is not emitted for setChecked, so UpdateData(false)
  // does not cause a refill.
  UpdateData(true);
  m_nGenerationChoice = generation;
  FillModelList();
}

void CNewStationDlg::SetImportFile(const QString& path) {
  // Saves what the user has entered so far, since UpdateData(false) below writes the members over
  // the name, the radio buttons and the kind.
  UpdateData(true);
  m_strImportPath = path;
  m_nKindChoice = StationDialogRules::KindFromImportPath(path.toStdString());
  UpdateData(false);
}

void CNewStationDlg::OnBrowse() {
  const QString path = m_pPrompts->OpenPath(
      this, QStringLiteral("LADDER File(*.vrl) (*.vrl);;FBD File(*.vrf) (*.vrf)"));
  if (!path.isEmpty()) SetImportFile(path);
}

void CNewStationDlg::accept() {
  UpdateData(true);
  if (m_nModelChoice < 0) return;  // no catalogue: nothing to create a station for
  // The project file keeps names in the relay's code page: what it cannot
  // hold would reopen as "?".
  const std::string name = m_strStationName.toStdString();
  if (!Utf8FitsGbk(name)) {
    m_pPrompts->Message(this, QString::fromStdString(FormatMessageText(LoadString(kNameOutsideCodePageText), {name})));
    m_pName->setFocus();
    return;
  }
  QDialog::accept();
}

}  // namespace qm::gui
