/*
 * Runs the tabbed editor for a ladder contact or coil, with one page per element type. Open hands
 * the request to the model, rebuilds the tabs from it and shows the page of the model's current
 * type; until then the window has no page. Pages are made on first use, kept by type and refreshed
 * whenever they are shown again. The model decides which type is current and whether OK is
 * accepted, while this class handles widgets, focus and size. Sub-editors for HMI text and Modbus
 * data are reached through the m_dialogs hooks, which may be unset.
 */
#include "CEditContactCoilDlg.h"

#include "CLadAnalogComparePage.h"
#include "CLadArPage.h"
#include "CLadAsPage.h"
#include "CLadCounterPage.h"
#include "CLadCvPage.h"
#include "CLadDrPage.h"
#include "CLadFilterPage.h"
#include "CLadHmiPage.h"
#include "CLadInstructionPage.h"
#include "CLadKPage.h"
#include "CLadLinkPage.h"
#include "CLadLgPage.h"
#include "CLadMPage.h"
#include "CLadMdPage.h"
#include "CLadMuPage.h"
#include "CLadMvPage.h"
#include "CLadMxPage.h"
#include "CLadNPage.h"
#include <gui/ui/CLadNumberCombo.h>
#include <gui/ui/CMessageBoxDlg.h>
#include <gui/ui/ScreenFit.h>
#include "CLadPidPage.h"
#include "CLadPwmPage.h"
#include "CLadQPage.h"
#include "CLadRtcPage.h"
#include "CLadShiftPage.h"
#include "CLadTimerPage.h"
#include "CLadYPage.h"

#include <core/ladder/AnalogComparePageModel.h>
#include <core/ladder/ArPageModel.h>
#include <core/ladder/CoilEditorModel.h>
#include <core/ladder/CounterPageModel.h>
#include <core/ladder/FilterPageModel.h>
#include <core/ladder/HmiPageModel.h>
#include <core/ladder/LinkPageModel.h>
#include <core/ladder/MuPageModel.h>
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
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

namespace qm::gui {

namespace {

constexpr int kFontPoints = 9;
constexpr int kNotAvailableText = 64352;

/// The application's own message box, as every other refusal of the program shows.
void ShowRefusalBox(QWidget* parent, const EditRefusal& refusal) {
  CMessageBoxDlg::Show(QString::fromStdString(refusal.text), QString::fromStdString(refusal.caption), parent);
}

}  // namespace

CEditContactCoilDlg::CEditContactCoilDlg(CLADProgram& program, std::string edition, QWidget* parent)
    : QDialog(parent), m_pModel(std::make_unique<CoilEditorModel>(program, std::move(edition))) {
  QFont dialogFont = font();
  dialogFont.setPointSize(kFontPoints);
  setFont(dialogFont);
  // Dialog units depend on the font, so they are taken after the point size is set.
  const DialogUnits du(dialogFont);
  setWindowTitle(LanguageText("Edit contact/coil", "编辑接点/线圈"));
  resize(du.X(218), du.Y(305));

  auto* layout = new QVBoxLayout(this);
  m_Tab = new QTabBar(this);
  m_Tab->setObjectName(QStringLiteral("tabKinds"));
  m_Tab->setExpanding(false);
  m_Tab->setUsesScrollButtons(true);
  layout->addWidget(m_Tab);
  // The pages scroll when the screen is too small for the tallest of them,
  // so OK and Cancel stay in reach.
  m_pScroll = new QScrollArea(this);
  m_pScroll->setObjectName(QStringLiteral("scrPages"));
  // Lets the page area fill the scroll area when there is room; scroll bars appear once it would
  // fall below its minimum size.
  m_pScroll->setWidgetResizable(true);
  m_pScroll->setFrameShape(QFrame::NoFrame);
  m_pageArea = new QWidget(m_pScroll);
  // Constructing the layout with the widget installs it there; PageWidget and ShowCurrentPage
  // reach it through m_pageArea->layout(), and the latter casts it back to QStackedLayout.
  new QStackedLayout(m_pageArea);
  m_pScroll->setWidget(m_pageArea);
  layout->addWidget(m_pScroll, 1);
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
  m_showMessage = [this](const QString& text) { CMessageBoxDlg::Show(text, windowTitle(), this); };
  connect(m_btnOk, &QPushButton::clicked, this, &CEditContactCoilDlg::OnOk);
  connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

CEditContactCoilDlg::~CEditContactCoilDlg() = default;

void CEditContactCoilDlg::Open(const CoilEditRequest& request) {
  m_pModel->Open(request);
  // Adding the first tab to an empty bar makes it current and emits currentChanged. On a second
  // Open the slot is already connected and would select a tab in the model while the bar is half
  // filled.
  const QSignalBlocker block(m_Tab);
  while (m_Tab->count() > 0) m_Tab->removeTab(0);
  for (const int type : m_pModel->Tabs()) {
    m_Tab->addTab(QString::fromUtf8(CoilEditorModel::TabLabel(type)));
  }
  m_Tab->setCurrentIndex(m_pModel->CurrentTab());
  // Open can run repeatedly on one dialog; the unique connection keeps a tab change from calling
  // the slot several times.
  connect(m_Tab, &QTabBar::currentChanged, this, &CEditContactCoilDlg::OnSelchangeTab, Qt::UniqueConnection);
  // Called directly because the blocker still silences the tab bar here.
  ShowCurrentPage();
}

// Returns the page of a type, making it on first request, or null when the model has none. A page
// receives its model only at creation, so the model must keep the same page object for a type as
// long as this dialog lives.
CLadInstructionPage* CEditContactCoilDlg::PageWidget(int type) {
  const auto it = m_pages.find(type);
  if (it != m_pages.end()) return it->second;
  InstructionPageModel* model = m_pModel->Page(type);
  if (model == nullptr) return nullptr;
  CLadInstructionPage* page = MakePage(type, *model);
  // Looks up m_showRefusal at the time of the call, so a handler replaced later also serves pages
  // that already exist.
  page->m_showRefusal = [this](const EditRefusal& refusal) { m_showRefusal(refusal); };
  m_pageArea->layout()->addWidget(page);
  m_pages.emplace(type, page);
  return page;
}

// Pairs an element type with its page widget. The static casts are unchecked: the model's
// Page(type) must return the class named here for that type, and a new type needs both sides
// changed together. The page area is the Qt parent and so owns the page. A type without a case
// gets the plain instruction page.
CLadInstructionPage* CEditContactCoilDlg::MakePage(int type, InstructionPageModel& model) {
  QWidget* area = m_pageArea;
  switch (type) {
    case ElemType::Q: return new CLadQPage(model, area);
    case ElemType::Y: return new CLadYPage(model, area);
    case ElemType::K: return new CLadKPage(model, area);
    case ElemType::M: return new CLadMPage(model, area);
    case ElemType::N: return new CLadNPage(model, area);
    case ElemType::S: return new CLadShiftPage(static_cast<ShiftPageModel&>(model), area);
    case ElemType::T: return new CLadTimerPage(static_cast<TimerPageModel&>(model), area);
    case ElemType::G: return new CLadAnalogComparePage(static_cast<AnalogComparePageModel&>(model), area);
    case ElemType::F: return new CLadFilterPage(static_cast<FilterPageModel&>(model), area);
    case ElemType::C: return new CLadCounterPage(static_cast<CounterPageModel&>(model), area);
    case ElemType::R: return new CLadRtcPage(static_cast<RtcPageModel&>(model), area);
    case ElemType::P: return new CLadPwmPage(static_cast<PwmPageModel&>(model), area);
    case ElemType::PI: return new CLadPidPage(static_cast<PidPageModel&>(model), area);
    case ElemType::AS: return new CLadAsPage(static_cast<OperandRowsPage&>(model), area);
    case ElemType::MD: return new CLadMdPage(static_cast<OperandRowsPage&>(model), area);
    case ElemType::MX: return new CLadMxPage(static_cast<OperandRowsPage&>(model), area);
    case ElemType::MV: return new CLadMvPage(static_cast<OperandRowsPage&>(model), area);
    case ElemType::CV: return new CLadCvPage(static_cast<OperandRowsPage&>(model), area);
    case ElemType::DR: return new CLadDrPage(static_cast<OperandRowsPage&>(model), area);
    case ElemType::LG: return new CLadLgPage(static_cast<OperandRowsPage&>(model), area);
    case ElemType::AR: return new CLadArPage(static_cast<ArPageModel&>(model), area);
    case ElemType::L: return new CLadLinkPage(static_cast<LinkPageModel&>(model), area);
    case ElemType::H: {
      auto* page = new CLadHmiPage(static_cast<HmiPageModel&>(model), area);
      page->m_editText = [this](const HmiEditorRequest& request) { RunHmiTextEditor(request); };
      page->m_canEditText = [this] {
        // With no hook to ask, editing counts as possible; RunHmiTextEditor then deals with a
        // missing editor itself.
        return !m_dialogs.hmiTextEditorOpen || m_dialogs.hmiTextEditorOpen(m_pModel->Program());
      };
      return page;
    }
    case ElemType::MU: {
      auto* page = new CLadMuPage(static_cast<MuPageModel&>(model), area);
      page->m_chooseAddress = [this](int function, int address) { return RunModbusData(function, address); };
      return page;
    }
    default: return new CLadInstructionPage(model, area);
  }
}

void CEditContactCoilDlg::RunHmiTextEditor(const HmiEditorRequest& request) {
  if (!m_dialogs.hmiTextEditor) {
    m_showMessage(TableText(kNotAvailableText));
    return;
  }
  // The editor writes the program itself on its OK; this editor's OK must
  // not put the display modes it had copied back.
  if (m_dialogs.hmiTextEditor(m_pModel->Program(), request)) m_pModel->TakeHmiEditorModes();
}

// Passes the page's function and address to the Modbus data dialog and returns the chosen address;
// nullopt, also given when no dialog is hooked up, means there is no choice to take over.
std::optional<int> CEditContactCoilDlg::RunModbusData(int function, int address) {
  if (!m_dialogs.modbusData) {
    m_showMessage(TableText(kNotAvailableText));
    return std::nullopt;
  }
  return m_dialogs.modbusData(function, address);
}

// Looks up the page without making one, unlike PageWidget, so it is null until ShowCurrentPage has
// built the page for the current type.
CLadInstructionPage* CEditContactCoilDlg::CurrentPage() const {
  const auto it = m_pages.find(m_pModel->m_nType);
  return it == m_pages.end() ? nullptr : it->second;
}

// Brings up the page of the model's m_nType. Refresh comes before show, so a page kept from an
// earlier visit does not appear with old values. If the type has no page, the others stay hidden
// and the size is left alone.
void CEditContactCoilDlg::ShowCurrentPage() {
  for (const auto& [type, page] : m_pages) page->hide();
  CLadInstructionPage* page = PageWidget(m_pModel->m_nType);
  if (page == nullptr) return;
  static_cast<QStackedLayout*>(m_pageArea->layout())->setCurrentWidget(page);
  page->Refresh();
  page->show();
  page->FocusTarget()->setFocus();
  GrowToPage();
  // Before the window is first shown, this step is left to showEvent.
  if (isVisible()) FitIntoScreen(*this);
}

// Enlarges the dialog, never shrinks it, so moving to a smaller page leaves the window size alone.
// With a page area hint of 500 x 600 and a scroll area hint of 300 x 200, the layout's own hint
// grows by 200 x 400; a negative difference counts as 0.
void CEditContactCoilDlg::GrowToPage() {
  // The scroll area asks for little room of its own; the page says what it needs.
  const QSize page = m_pageArea->sizeHint();
  const QSize area = m_pScroll->sizeHint();
  const QSize want = layout()->sizeHint() + QSize(std::max(0, page.width() - area.width()),
                                                  std::max(0, page.height() - area.height()));
  if (want.width() > width() || want.height() > height())
    resize(std::max(width(), want.width()), std::max(height(), want.height()));
}

void CEditContactCoilDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FitIntoScreen(*this);
}

void CEditContactCoilDlg::OnSelchangeTab(int position) {
  // The model has to take the new tab first, since ShowCurrentPage picks the page by the model's
  // type.
  m_pModel->SelectTab(position);
  ShowCurrentPage();
}

void CEditContactCoilDlg::FocusNumberCombo() {
  if (CLadInstructionPage* page = CurrentPage()) page->m_cbxNumber->setFocus();
}

void CEditContactCoilDlg::OnOk() {
  // An empty result means the model accepted the edit and the dialog closes. A refusal is shown,
  // the dialog stays open, and the focus goes to the number box if the refusal asks for it,
  // otherwise where the page wants it.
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
