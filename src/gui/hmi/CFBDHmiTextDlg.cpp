/*
 * Runs the HMI text editor window of an FBD program: it passes clicks, keys and choices to the
 * editor model and the item lists, then shows their state again. The edits stay in those two
 * objects until OnOK calls Apply. A change of page, check box or palette ends in LoadControls,
 * which sets the controls from the model, refreshes the lists and repaints the surface. While
 * controls are set by code, m_loading keeps their signals from being taken for user choices. The
 * surface is started last in the constructor and stopped before the dialog closes.
 */
#include "CFBDHmiTextDlg.h"

#include <core/hmi/HmiPageWriter.h>
#include <core/hmi/HmiPreviewPainter.h>
#include <core/model/CFBDProgram.h>
#include <core/platform/StringTable.h>
#include <gui/fbd/CFBDView.h>
#include <gui/hmi/HmiEditorDialogs.h>
#include <gui/platform/PictureFactory.h>
#include <gui/ui/CMessageBoxDlg.h>
#include <gui/ui/CYesNoCancelDlg.h>
#include <gui/ui/CYesNoDlg.h>
#include <gui/ui/UiText.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>

namespace qm::gui {

namespace {

using namespace HmiEditorText;

constexpr int kPageLabel = 64201;
constexpr int kNoPage = 64202;
constexpr int kBlockGroup = 64203;
constexpr int kParamGroup = 64204;
constexpr int kPreviewGroup = 64205;
constexpr int kDisplay = 64206;
constexpr int kPhonePage = 64207;
constexpr int kTextGroup = 64209;
constexpr int kMsgClearPage = 62495;
constexpr int kMsgApply = 62523;

// Both rectangles give edges, not sizes: 428 is the bottom of the palette, which fits the window
// height of 440, while a height of 428 from 303 would not.
const Rect kPreviewCanvas{10, 58, 212, 142};
const Rect kPaletteCanvas{8, 303, 478, 428};

// Puts the page number in place of the literal %.2X in the table text, as two upper-case hex
// digits: page 10 becomes 0A. Only the number is upper-cased; the rest of the text keeps its case.
QString PageText(int id, int page) {
  return TableText(id).replace(QStringLiteral("%.2X"), QStringLiteral("%1").arg(page, 2, 16, QLatin1Char('0')).toUpper());
}

}  // namespace

// The initializers depend on the member order in the class: m_program comes before m_editor, which
// reads its palettes from it. m_editor and m_clock are declared before m_lists, so they are
// destroyed after it.
CFBDHmiTextDlg::CFBDHmiTextDlg(CFBDView& view, const CModelType& model, QWidget* parent)
    : QDialog(parent),
      m_view(view),
      m_program(*view.GetFbdProgram()),
      m_editor(FbdHmiItemLists::Palettes(m_program)) {
  setObjectName(QStringLiteral("CFBDHmiTextDlg"));
  setWindowTitle(TableText(kCaption));
  setFixedSize(540, 440);
  m_lists = std::make_unique<FbdHmiItemLists>(m_program, model, m_editor, m_clock);
  BuildControls();
  m_lists->BuildBlockIndexList();
  m_lists->FillBlockList();
  for (const FbdHmiItemLists::BlockRow& row : m_lists->BlockRows())
    new QListWidgetItem(QIcon(PictureFactory::BlockListPicture(row.picture)), Utf8Text(row.text), m_lstBlocks);
  m_lists->LoadPages();
  // Qt makes the first item added to an empty combo box current, which runs the page handler while
  // m_loading is still false. That handler uses m_lists and calls LoadControls, so the lists, the
  // controls and the surface must all exist by now.
  m_cboPage->clear();
  if (!m_editor.HasPages()) m_cboPage->addItem(TableText(kNoPage));
  for (int i = 0; m_editor.HasPages() && i < m_editor.PageCount(); ++i) {
    // The number is split into its two hex digits: 18 gives 1 and 2, shown as H12.
    const int n = m_editor.PageNumber(i);
    m_cboPage->addItem(QStringLiteral("H") + QChar(CDeviceProtocol::HexDigitChar(n >> 4)) +
                       QChar(CDeviceProtocol::HexDigitChar(n & 15)));
  }
  // The user glyph palette only on a Chinese system.
  m_radLanguage[2]->setVisible(QLocale::system().language() == QLocale::Chinese);
  LoadControls();
  m_surface->Start();
}

CFBDHmiTextDlg::~CFBDHmiTextDlg() = default;

// Valid only once BuildControls has created the surface.
TimerHost& CFBDHmiTextDlg::Timers() noexcept { return m_surface->Timers(); }

// The group boxes are made first because they are siblings of the controls, not their parents. Qt
// stacks later siblings on top, so a group box created after a control it surrounds would cover it
// and take its clicks.
void CFBDHmiTextDlg::BuildControls() {
  const auto group = [this](int text, const QRect& at) {
    auto* box = new QGroupBox(TableText(text), this);
    box->setGeometry(at);
    return box;
  };
  const auto button = [this](int text, const QRect& at, const char* name) { return MakeHmiButton(*this, text, at, name); };
  group(kPreviewGroup, QRect(4, 38, 214, 110));
  group(kBlockGroup, QRect(226, 4, 136, 150));
  group(kParamGroup, QRect(368, 4, 166, 150));
  group(kPhoneNumber, QRect(140, 178, 200, 46));
  group(kTextGroup, QRect(4, 232, 530, 202));
  group(kTextInput, QRect(4, 270, 530, 164));
  auto* label = new QLabel(TableText(kPageLabel), this);
  label->setGeometry(8, 10, 60, 20);
  m_cboPage = new QComboBox(this);
  m_cboPage->setGeometry(70, 8, 90, 24);
  m_lstBlocks = new QListWidget(this);
  m_lstBlocks->setGeometry(232, 22, 124, 126);
  m_lstBlocks->setIconSize(QSize(16, 16));
  m_lstParams = new QListWidget(this);
  m_lstParams->setGeometry(374, 22, 154, 126);
  m_chkDisplay = new QCheckBox(TableText(kDisplay), this);
  m_chkDisplay->setGeometry(14, 156, 110, 20);
  m_chkPhone = new QCheckBox(TableText(kPhonePage), this);
  m_chkPhone->setGeometry(14, 190, 120, 20);
  m_btnAnalogSet = button(kAnalogSet, QRect(140, 152, 200, 24), "btnAnalogSet");
  m_edtPhone = new QLineEdit(this);
  m_edtPhone->setGeometry(148, 196, 130, 22);
  m_edtPhone->setEnabled(false);
  m_btnAddPhone = button(kAdd, QRect(284, 196, 50, 22), "btnAddPhone");
  m_btnOk = button(kOk, QRect(440, 160, 80, 24), "btnOk");
  m_btnOk->setDefault(true);
  m_btnClear = button(kClear, QRect(440, 188, 80, 24), "btnClear");
  m_btnCancel = button(kCancel, QRect(440, 216, 80, 24), "btnCancel");
  auto* languages = new QButtonGroup(this);
  const int radioX[3] = {16, 136, 274};
  for (int k = 0; k < 3; ++k) {
    m_radLanguage[static_cast<std::size_t>(k)] = new QRadioButton(TableText(kPalettes[k]), this);
    m_radLanguage[static_cast<std::size_t>(k)]->setGeometry(radioX[k], 248, 130, 20);
    // The button id is the palette index: idClicked hands it to SetLanguage, and LoadControls uses
    // GetLanguage to pick the radio button, so the order here must match the model's values.
    languages->addButton(m_radLanguage[static_cast<std::size_t>(k)], k);
  }
  m_btnEditGlyphs = button(kEdit, QRect(480, 400, 50, 24), "btnEditGlyphs");
  m_surface = new HmiEditorSurface(*this, *this, kFbdHmiLayout, kPreviewCanvas, kPaletteCanvas);

  connect(m_cboPage, &QComboBox::currentIndexChanged, this, [this](int index) {
    // currentIndexChanged also fires when code sets the index, so changes made by LoadControls are
    // dropped here. A negative index means the box has no current item.
    if (m_loading || index < 0) return;
    m_editor.SelectPage(index);
    m_lists->ClearSelection();
    LoadControls();
  });
  // The clicked signal comes from the user only; setChecked in LoadControls does not emit it, so
  // this handler and the two others on clicked and idClicked need no m_loading test.
  connect(m_chkDisplay, &QCheckBox::clicked, this, [this](bool on) {
    m_editor.SetDisplay(on);
    LoadControls();
  });
  connect(m_chkPhone, &QCheckBox::clicked, this, [this](bool on) {
    m_editor.SetPhonePage(on);
    LoadControls();
  });
  connect(m_btnAnalogSet, &QPushButton::clicked, this, [this] {
    if (m_onAnalogSet) m_onAnalogSet();
  });
  connect(m_btnAddPhone, &QPushButton::clicked, this, &CFBDHmiTextDlg::OnAddPhoneNumber);
  connect(m_btnOk, &QPushButton::clicked, this, &CFBDHmiTextDlg::OnOK);
  connect(m_btnClear, &QPushButton::clicked, this, &CFBDHmiTextDlg::OnClear);
  connect(m_btnCancel, &QPushButton::clicked, this, &CFBDHmiTextDlg::OnCancel);
  connect(m_btnEditGlyphs, &QPushButton::clicked, this, &CFBDHmiTextDlg::OnEditGlyphs);
  connect(languages, &QButtonGroup::idClicked, this, [this](int language) {
    m_editor.SetLanguage(language);
    LoadControls();
  });
  connect(m_lstBlocks, &QListWidget::currentRowChanged, this, [this](int row) {
    // RefreshLists moves the current row itself; without this test that move would be reported
    // back to m_lists as a new choice of block.
    if (m_loading || row < 0) return;
    m_lists->SelectBlock(row);
    FillParamList();
  });
  // itemClicked fires even when the row is already current, so the same parameter can be clicked
  // twice in a row. RefreshLists then sets the rows to what m_lists holds, whatever the click
  // itself selected.
  connect(m_lstParams, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    if (m_lists->ClickParameter(m_lstParams->row(item))) Repaint();
    RefreshLists();
  });
}

// Sets every control from the model, never the other way round. It can be called after any edit,
// and handlers rely on it to undo a check mark the model did not accept.
void CFBDHmiTextDlg::LoadControls() {
  m_loading = true;
  const bool pages = m_editor.HasPages();
  m_cboPage->setCurrentIndex(m_editor.CurrentIndex());
  m_chkDisplay->setChecked(m_editor.Display());
  m_chkDisplay->setEnabled(pages);
  m_chkPhone->setChecked(m_editor.PhonePage());
  m_chkPhone->setEnabled(m_editor.PhonePageAllowed());
  m_btnAddPhone->setEnabled(m_editor.PhonePage());
  m_btnClear->setEnabled(pages);
  m_edtPhone->setText(QString::fromStdString(m_editor.PhoneNumber()));
  // The language is used as an index without a check, so it must be 0, 1 or 2.
  m_radLanguage[static_cast<std::size_t>(m_editor.GetLanguage())]->setChecked(true);
  m_btnEditGlyphs->setVisible(m_editor.GetLanguage() == HmiEditorModel::kUserGlyphs);
  // The flag does not nest: RefreshLists sets it and clears it again. A control whose signal needs
  // guarding must therefore be set above this line.
  m_loading = false;
  RefreshLists();
  Repaint();
}

void CFBDHmiTextDlg::FillParamList() {
  m_lstParams->clear();
  for (const std::string& text : m_lists->ParamRows()) m_lstParams->addItem(Utf8Text(text));
}

void CFBDHmiTextDlg::RefreshLists() {
  m_loading = true;
  // The parameter list is refilled only if the selected block or the number of parameters differs
  // from what is shown. If both are the same, the old texts stay, even if m_lists now has other
  // wording for them.
  if (m_lists->BlockSel() != m_lstBlocks->currentRow() || m_lstParams->count() != static_cast<int>(m_lists->ParamRows().size())) {
    m_lstBlocks->setCurrentRow(m_lists->BlockSel());
    FillParamList();
  }
  // A negative selection means none, so the highlight is removed as well as the current row.
  if (m_lists->BlockSel() < 0) m_lstBlocks->clearSelection();
  m_lstParams->setCurrentRow(m_lists->ParamSel());
  if (m_lists->ParamSel() < 0) m_lstParams->clearSelection();
  m_loading = false;
}

void CFBDHmiTextDlg::Repaint() { m_surface->Repaint(); }

QImage CFBDHmiTextDlg::Grab() { return grab().toImage(); }

// --- editing ------------------------------------------------------------------------

void CFBDHmiTextDlg::OnLButtonDown(QPoint point) {
  // The height of the click decides its target: from kPaletteTop down it can only be a palette
  // entry, above that only a preview cell. A click that hits neither changes nothing.
  const Point p{point.x(), point.y()};
  if (p.y >= HmiEditorGeometry::kPaletteTop) {
    const int entry = HmiEditorGeometry::HitPalette(p, m_editor.GetLanguage());
    // A pick on line 0 of a phone page ends the phone page: the check box follows.
    if (entry >= 0 && m_editor.PickPaletteEntry(entry)) LoadControls();
    return;
  }
  const int cell = HmiEditorGeometry::HitPreview(p);
  if (cell < 0) return;
  m_editor.PlaceCursor(cell);
  m_surface->RestartBlink();
  RefreshLists();
  Repaint();
}

void CFBDHmiTextDlg::OnKey(const QKeyEvent& key) {
  // A key without a character gives 0 and types nothing; the lists and the preview are still
  // brought up to date.
  if (const char c = HmiEditorSurface::KeyCharacter(key)) m_editor.TypeCharacter(c);
  RefreshLists();
  Repaint();
}

void CFBDHmiTextDlg::OnClear() {
  CYesNoDlg ask;
  ask.m_strText = TableText(kMsgClearPage);
  if (ask.exec() != QDialog::Accepted) return;
  m_editor.ClearPage();
  LoadControls();
}

void CFBDHmiTextDlg::OnAddPhoneNumber() {
  const auto number = AskHmiPhoneNumber(*this, m_editor.PhonePageAllowed(), m_editor.PhoneNumber());
  // No number means the question was not completed, and the page is left as it is.
  if (!number) return;
  m_editor.EnterPhoneNumber(*number);
  LoadControls();
}

void CFBDHmiTextDlg::OnEditGlyphs() {
  if (const auto edited = EditHmiUserGlyphs(m_editor.Glyphs())) m_editor.SetUserGlyphs(edited->first);
  Repaint();
}

// Nothing is written to the program until the phone pages pass. CheckPhonePages gives the index of
// a bad page or a negative value, and PageNumber turns that index into the number shown in the
// message. The controls are loaded before the message, so they already show the model's state
// behind it.
bool CFBDHmiTextDlg::OnOK() {
  const int bad = m_editor.CheckPhonePages();
  if (bad >= 0) {
    LoadControls();
    CMessageBoxDlg::Show(PageText(kMsgPhonePageText, m_editor.PageNumber(bad)), {}, this);
    return false;
  }
  m_lists->Apply();
  m_surface->Stop();
  QDialog::accept();
  return true;
}

void CFBDHmiTextDlg::reject() { CloseCheck(false); }

void CFBDHmiTextDlg::OnCancel() { CloseCheck(true); }

// The question is asked only if there are edits and the program has an HMI block; otherwise the
// dialog closes at once. Yes leaves the closing to OnOK, and No closes without applying. Cancel
// closes for the Cancel button (cancelCloses true) and returns to the editor for Esc or the close
// box.
void CFBDHmiTextDlg::CloseCheck(bool cancelCloses) {
  if (m_editor.Modified() && m_lists->HasHmiBlock()) {
    const int answer = AskHmiSave(TableText(kMsgApply));
    if (answer == CYesNoCancelDlg::kYes) {
      // A refused page keeps the editor open on it, whichever way it was
      // closed: closing would throw away the edits the user chose to keep.
      OnOK();
      return;
    }
    if (answer == CYesNoCancelDlg::kCancel && !cancelCloses) return;
  }
  m_surface->Stop();
  // The base class is named on purpose: a plain reject() would call the override above and ask the
  // question again.
  QDialog::reject();
}

}  // namespace qm::gui
