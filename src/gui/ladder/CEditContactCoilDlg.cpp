#include "CEditContactCoilDlg.h"

#include "CLadAnalogComparePage.h"
#include "CLadAsPage.h"
#include "CLadCounterPage.h"
#include "CLadCvPage.h"
#include "CLadDrPage.h"
#include "CLadFilterPage.h"
#include "CLadInstructionPage.h"
#include "CLadLgPage.h"
#include "CLadMdPage.h"
#include "CLadMvPage.h"
#include "CLadMxPage.h"
#include "CLadNumberCombo.h"
#include "CLadPidPage.h"
#include "CLadPwmPage.h"
#include "CLadQPage.h"
#include "CLadRtcPage.h"
#include "CLadShiftPage.h"
#include "CLadTimerPage.h"
#include "CLadYPage.h"

#include <core/ladder/AnalogComparePageModel.h>
#include <core/ladder/CoilEditorModel.h>
#include <core/ladder/CounterPageModel.h>
#include <core/ladder/FilterPageModel.h>
#include <core/ladder/LadderElementEditor.h>
#include <core/ladder/OperandRowsPage.h>
#include <core/ladder/PidPageModel.h>
#include <core/ladder/PwmPageModel.h>
#include <core/ladder/RtcPageModel.h>
#include <core/ladder/ShiftPageModel.h>
#include <core/ladder/TimerPageModel.h>
#include <core/model/ElementTypes.h>
#include <core/platform/StringTable.h>
#include <gui/ui/DialogUnits.h>
#include <gui/ui/UiText.h>

#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedLayout>
#include <QTabBar>
#include <QVBoxLayout>

namespace qm::gui {

namespace {

constexpr int kFontPoints = 9;

void ShowRefusalBox(QWidget* parent, const EditRefusal& refusal) {
  QMessageBox::information(parent, QString::fromStdString(refusal.caption), QString::fromStdString(refusal.text));
}

}  // namespace

CEditContactCoilDlg::CEditContactCoilDlg(CLADProgram& program, std::string edition, QWidget* parent)
    : QDialog(parent), m_pModel(std::make_unique<CoilEditorModel>(program, std::move(edition))) {
  QFont dialogFont = font();
  dialogFont.setPointSize(kFontPoints);
  setFont(dialogFont);
  const DialogUnits du(dialogFont);
  setWindowTitle(LanguageText("Edit contact/coil", "编辑接点/线圈"));
  resize(du.X(218), du.Y(305));

  auto* layout = new QVBoxLayout(this);
  m_Tab = new QTabBar(this);
  m_Tab->setObjectName(QStringLiteral("tabKinds"));
  m_Tab->setExpanding(false);
  m_Tab->setUsesScrollButtons(true);
  layout->addWidget(m_Tab);
  m_pageArea = new QWidget(this);
  new QStackedLayout(m_pageArea);
  layout->addWidget(m_pageArea, 1);
  auto* buttons = new QHBoxLayout;
  m_btnOk = new QPushButton(LanguageText("OK", "确定"), this);
  m_btnOk->setObjectName(QStringLiteral("btnOk"));
  m_btnOk->setDefault(true);
  m_btnCancel = new QPushButton(LanguageText("Cancel", "取消"), this);
  m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
  m_btnCancel->setAutoDefault(false);
  buttons->addStretch(1);
  buttons->addWidget(m_btnOk);
  buttons->addWidget(m_btnCancel);
  buttons->addStretch(1);
  layout->addLayout(buttons);

  m_showRefusal = [this](const EditRefusal& refusal) { ShowRefusalBox(this, refusal); };
  connect(m_btnOk, &QPushButton::clicked, this, &CEditContactCoilDlg::OnOk);
  connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

CEditContactCoilDlg::~CEditContactCoilDlg() = default;

void CEditContactCoilDlg::Open(const CoilEditRequest& request) {
  m_pModel->Open(request);
  const QSignalBlocker block(m_Tab);
  while (m_Tab->count() > 0) m_Tab->removeTab(0);
  for (const int type : m_pModel->Tabs()) {
    m_Tab->addTab(QString::fromUtf8(CoilEditorModel::TabLabel(type)));
  }
  m_Tab->setCurrentIndex(m_pModel->CurrentTab());
  connect(m_Tab, &QTabBar::currentChanged, this, &CEditContactCoilDlg::OnSelchangeTab, Qt::UniqueConnection);
  ShowCurrentPage();
}

CLadInstructionPage* CEditContactCoilDlg::PageWidget(int type) {
  const auto it = m_pages.find(type);
  if (it != m_pages.end()) return it->second;
  InstructionPageModel* model = m_pModel->Page(type);
  if (model == nullptr) return nullptr;
  CLadInstructionPage* page = nullptr;
  switch (type) {
    case ElemType::Q: page = new CLadQPage(*model, m_pageArea); break;
    case ElemType::Y: page = new CLadYPage(*model, m_pageArea); break;
    case ElemType::S: page = new CLadShiftPage(static_cast<ShiftPageModel&>(*model), m_pageArea); break;
    case ElemType::T: page = new CLadTimerPage(static_cast<TimerPageModel&>(*model), m_pageArea); break;
    case ElemType::G: page = new CLadAnalogComparePage(static_cast<AnalogComparePageModel&>(*model), m_pageArea); break;
    case ElemType::F: page = new CLadFilterPage(static_cast<FilterPageModel&>(*model), m_pageArea); break;
    case ElemType::C: page = new CLadCounterPage(static_cast<CounterPageModel&>(*model), m_pageArea); break;
    case ElemType::R: page = new CLadRtcPage(static_cast<RtcPageModel&>(*model), m_pageArea); break;
    case ElemType::P: page = new CLadPwmPage(static_cast<PwmPageModel&>(*model), m_pageArea); break;
    case ElemType::PI: page = new CLadPidPage(static_cast<PidPageModel&>(*model), m_pageArea); break;
    case ElemType::AS: page = new CLadAsPage(static_cast<OperandRowsPage&>(*model), m_pageArea); break;
    case ElemType::MD: page = new CLadMdPage(static_cast<OperandRowsPage&>(*model), m_pageArea); break;
    case ElemType::MX: page = new CLadMxPage(static_cast<OperandRowsPage&>(*model), m_pageArea); break;
    case ElemType::MV: page = new CLadMvPage(static_cast<OperandRowsPage&>(*model), m_pageArea); break;
    case ElemType::CV: page = new CLadCvPage(static_cast<OperandRowsPage&>(*model), m_pageArea); break;
    case ElemType::DR: page = new CLadDrPage(static_cast<OperandRowsPage&>(*model), m_pageArea); break;
    case ElemType::LG: page = new CLadLgPage(static_cast<OperandRowsPage&>(*model), m_pageArea); break;
    default: page = new CLadInstructionPage(*model, m_pageArea); break;
  }
  page->m_showRefusal = [this](const EditRefusal& refusal) { m_showRefusal(refusal); };
  m_pageArea->layout()->addWidget(page);
  m_pages.emplace(type, page);
  return page;
}

CLadInstructionPage* CEditContactCoilDlg::CurrentPage() const {
  const auto it = m_pages.find(m_pModel->m_nType);
  return it == m_pages.end() ? nullptr : it->second;
}

void CEditContactCoilDlg::ShowCurrentPage() {
  for (const auto& [type, page] : m_pages) page->hide();
  CLadInstructionPage* page = PageWidget(m_pModel->m_nType);
  if (page == nullptr) return;
  static_cast<QStackedLayout*>(m_pageArea->layout())->setCurrentWidget(page);
  page->Refresh();
  page->show();
  page->FocusTarget()->setFocus();
}

void CEditContactCoilDlg::OnSelchangeTab(int position) {
  m_pModel->SelectTab(position);
  ShowCurrentPage();
}

void CEditContactCoilDlg::FocusNumberCombo() {
  if (CLadInstructionPage* page = CurrentPage()) page->m_cbxNumber->setFocus();
}

void CEditContactCoilDlg::OnOk() {
  if (const std::optional<EditRefusal> refusal = m_pModel->Ok()) {
    m_showRefusal(*refusal);
    if (refusal->focusNumber) {
      FocusNumberCombo();
    } else if (CLadInstructionPage* page = CurrentPage()) {
      page->FocusAfterRefusal();
    }
    return;
  }
  accept();
}

}  // namespace qm::gui
