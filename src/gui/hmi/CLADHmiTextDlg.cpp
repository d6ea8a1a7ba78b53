/*
 * Runs the HMI text editor window of a ladder program: pages are tabs, and operands and blocks are
 * chosen from combo boxes that insert them through the model. The handlers change only m_model,
 * and OnOK writes it to the program with Apply. The model must be opened on the request before the
 * controls and lists are built, as the lists are filled from it. LoadControls then shows the
 * model's state and repaints the surface, which starts last and is stopped in Close.
 */
#include "CLADHmiTextDlg.h"

#include <core/hmi/HmiPreviewPainter.h>
#include <core/model/CLADProgram.h>
#include <core/platform/AppGlobals.h>
#include <core/platform/LcdFontFile.h>
#include <gui/hmi/HmiEditorDialogs.h>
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
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

namespace qm::gui {

namespace {

using Model = LadHmiEditorModel;
using namespace HmiEditorText;

constexpr int kCLADHmiTextDlgDisplay = 61515;
constexpr int kTimerLabel = 61602;
constexpr int kCounterLabel = 61605;
constexpr int kClockLabel = 61617;
constexpr int kAnalogLabel = 61618;
constexpr int kAnalogSettings = 64217;  // this editor's own wording of Analog Set
constexpr int kMsgClearText = 61549;
constexpr int kMsgSave = 61622;
constexpr int kMsgCaption = 61550;

// The dialog's 281 x 253 units at 7 x 8 pixels per 4 x 4 units.
constexpr QRect Units(int x, int y, int w, int h) { return QRect(x * 7 / 4, y * 2, w * 7 / 4, h * 2); }

// Left, top, right and bottom edges in pixels, not sizes: the palette ends at 425, within the
// window height of 506.
const Rect kCLADHmiTextDlgPreviewCanvas{14, 50, 222, 140};
const Rect kCLADHmiTextDlgPaletteCanvas{10, 305, 475, 425};
static_assert(kLadderHmiLayout.skippedCharEntry == LadHmiEditorModel::kMarkerCharEntry,
              "the palette leaves out the entry the ladder pages cannot hold");

}  // namespace

CLADHmiTextDlg::CLADHmiTextDlg(CLADProgram& program, std::string editionWord, const LadHmiOpenRequest& request,
                               QWidget* parent)
    : QDialog(parent), m_program(program), m_model(program, std::move(editionWord)) {
  setObjectName(QStringLiteral("CLADHmiTextDlg"));
  setWindowTitle(TableText(kCaption));
  // The units are scaled in integers: 281 * 7 / 4 gives 491 and 253 * 2 gives 506, so the window
  // is 491 x 506 pixels.
  setFixedSize(Units(0, 0, 281, 253).size());
  m_model.Open(request);
  BuildControls();
  BuildLists();
  // The Chinese palettes need the LCD font; the editable one a Chinese system.
  const bool font = g_pFontFile != nullptr && g_pFontFile->IsOpen();
  m_radPalette[1]->setEnabled(font);
  m_radPalette[2]->setEnabled(font);
  m_radPalette[2]->setVisible(QLocale::system().language() == QLocale::Chinese);
  LoadControls();
  m_surface->Start();
}

CLADHmiTextDlg::~CLADHmiTextDlg() = default;

void CLADHmiTextDlg::BuildControls() {
  const auto button = [this](int text, const QRect& at, const char* name) { return MakeHmiButton(*this, text, at, name); };
  const auto label = [this](const QString& text, int x, int y) {
    auto* l = new QLabel(text, this);
    l->setGeometry(Units(x, y, 34, 10));
  };
  const auto combo = [this](const QRect& at) {
    auto* c = new QComboBox(this);
    c->setGeometry(at);
    c->setMaxVisibleItems(16);
    return c;
  };
  m_tab = new QTabBar(this);
  m_tab->setGeometry(Units(7, 3, 265, 15));
  m_tab->setExpanding(false);
  m_tab->setUsesScrollButtons(true);
  // The tabs are added before currentChanged is connected. Qt makes the first added tab current,
  // and with the handler already in place that would call SelectPage(0) on the model that Open has
  // just set up.
  for (int n = 1; n <= HmiPage::kPageCount; ++n) m_tab->addTab(QString::fromStdString(HmiPageName(n)));
  (new QGroupBox(this))->setGeometry(Units(7, 20, 126, 57));
  m_chkShow = new QCheckBox(TableText(kCLADHmiTextDlgDisplay), this);
  m_chkShow->setGeometry(Units(7, 81, 49, 11));
  m_btnAnalog = button(kAnalogSettings, Units(7, 94, 93, 13), "btnAnalog");
  (new QGroupBox(TableText(kPhoneNumber), this))->setGeometry(Units(7, 107, 93, 27));
  m_edtPhone = new QLineEdit(this);
  m_edtPhone->setGeometry(Units(12, 117, 56, 13));
  m_edtPhone->setEnabled(false);
  m_edtPhone->setMaxLength(Model::kPhoneChars);
  m_btnAddPhone = button(kAdd, Units(74, 118, 22, 12), "btnAddPhone");

  // The position in this table is also the index into m_cbLists, so the order must agree with the
  // first four values of Model::List.
  const std::array<std::pair<int, int>, 4> blocks = {{{kTimerLabel, 25}, {kCounterLabel, 38}, {kClockLabel, 51}, {kAnalogLabel, 64}}};
  for (std::size_t k = 0; k < blocks.size(); ++k) {
    label(TableText(blocks[k].first), 146, blocks[k].second + 1);
    m_cbLists[k] = combo(Units(181, blocks[k].second, 91, 12));
  }
  const char* operands[] = {"I", "M", "X", "Z"};
  for (std::size_t k = 0; k < 4; ++k) {
    const int y = 85 + 13 * static_cast<int>(k);
    label(QLatin1String(operands[k]), 109, y + 2);
    // I, M, X and Z need four consecutive list values from kInputs on, in this order. The rows are
    // 13 units apart, at y 85, 98, 111 and 124.
    m_cbLists[Model::kInputs + k] = combo(Units(118, y, 58, 12));
  }
  label(QStringLiteral("DR"), 181, 87);
  m_cbDrNumber = combo(Units(192, 85, 27, 12));
  m_cbLists[Model::kDrKinds] = combo(Units(221, 85, 51, 12));
  m_cbAnalogKind = combo(Units(180, 98, 39, 12));
  m_cbLists[Model::kAnalogs] = combo(Units(221, 98, 51, 12));
  // The numbers 1 to 240 are shown in hex, 01 to F0. An entry's index is one less than its number:
  // index 9 shows 0A.
  for (int n = 1; n <= 240; ++n) m_cbDrNumber->addItem(QStringLiteral("%1").arg(n, 2, 16, QLatin1Char('0')).toUpper());
  // Cleared before the signal is connected, so the model is not told of a number until one is
  // chosen.
  m_cbDrNumber->setCurrentIndex(-1);
  m_cbAnalogKind->addItems({QStringLiteral("Ai"), QStringLiteral("AT"), QStringLiteral("AQ")});

  m_btnCancel = button(kCancel, Units(228, 116, 39, 12), "btnCancel");
  m_btnClear = button(kClear, Units(185, 116, 39, 12), "btnClear");
  m_btnOk = button(kOk, Units(228, 130, 39, 12), "btnOk");
  m_btnOk->setDefault(true);
  auto* palettes = new QButtonGroup(this);
  const int radio[3][2] = {{15, 137}, {89, 137}, {161, 137}};
  for (int k = 0; k < 3; ++k) {
    auto* r = new QRadioButton(TableText(kPalettes[k]), this);
    r->setGeometry(Units(radio[k][0], radio[k][1], 70, 10));
    // The id is the palette mode: idClicked passes it to SetPaletteMode, and LoadControls uses the
    // mode as the index of the radio button.
    palettes->addButton(r, k);
    m_radPalette[static_cast<std::size_t>(k)] = r;
  }
  (new QGroupBox(TableText(kTextInput), this))->setGeometry(Units(7, 145, 265, 87));
  m_btnClearGlyphs = button(kClear, Units(156, 235, 37, 11), "btnClearGlyphs");
  m_btnClearGlyphs->hide();
  m_btnEditGlyphs = button(kEdit, Units(212, 235, 40, 11), "btnEditGlyphs");
  m_surface = new HmiEditorSurface(*this, *this, kLadderHmiLayout, kCLADHmiTextDlgPreviewCanvas, kCLADHmiTextDlgPaletteCanvas);

  connect(m_tab, &QTabBar::currentChanged, this, [this](int index) {
    // LoadControls also sets the tab, and without this test that would select the page and load
    // the controls a second time.
    if (m_loading || index < 0) return;
    m_model.SelectPage(index);
    LoadControls();
  });
  connect(m_chkShow, &QCheckBox::clicked, this, [this](bool on) { m_model.SetShown(on); });
  connect(m_btnAnalog, &QPushButton::clicked, this, [this] {
    if (m_onAnalogSet) m_onAnalogSet();
  });
  connect(m_edtPhone, &QLineEdit::textChanged, this, [this](const QString& text) {
    // A refused text is replaced by the model's own. That setText may enter this handler once
    // more, but it ends there, since setting an unchanged text emits no signal.
    if (!m_model.SetPhoneText(text.toStdString())) m_edtPhone->setText(QString::fromStdString(m_model.PhoneText()));
  });
  connect(m_btnAddPhone, &QPushButton::clicked, this, &CLADHmiTextDlg::OnAddPhoneNumber);
  connect(m_btnOk, &QPushButton::clicked, this, &CLADHmiTextDlg::OnOK);
  connect(m_btnClear, &QPushButton::clicked, this, &CLADHmiTextDlg::OnClearPage);
  connect(m_btnCancel, &QPushButton::clicked, this, &CLADHmiTextDlg::reject);
  connect(m_btnEditGlyphs, &QPushButton::clicked, this, &CLADHmiTextDlg::OnEditUserGlyphs);
  connect(palettes, &QButtonGroup::idClicked, this, [this](int mode) {
    m_model.SetPaletteMode(mode);
    LoadControls();
  });
  for (int l = 0; l < Model::kListCount; ++l) {
    // The activated signal comes from the user only, so FillList can clear and reset a box without
    // inserting an entry. It also fires when the same entry is chosen again, which allows
    // inserting it twice. The list index is captured by value because l changes with the loop.
    connect(m_cbLists[static_cast<std::size_t>(l)], &QComboBox::activated, this, [this, l](int entry) {
      if (m_model.ChooseEntry(static_cast<Model::List>(l), entry)) LoadControls();
    });
  }
  connect(m_cbDrNumber, &QComboBox::currentIndexChanged, this, [this](int index) { m_model.SelectDrNumber(index); });
  connect(m_cbAnalogKind, &QComboBox::activated, this, [this](int kind) {
    m_model.SelectAnalogKind(kind);
    // The model is told the kind first, since the refill asks it for the entries.
    FillList(Model::kAnalogs);
  });
}

void CLADHmiTextDlg::BuildLists() {
  for (int l = 0; l < Model::kListCount; ++l) FillList(static_cast<Model::List>(l));
  // Setting the index from code does not emit activated, so SelectAnalogKind is not called here.
  m_cbAnalogKind->setCurrentIndex(0);
}

void CLADHmiTextDlg::FillList(Model::List list) {
  // The fill replaces the whole list, so the box loses its earlier choice. An analog list without
  // entries gives count() - 1 = -1, which is no selection, as for the other lists.
  QComboBox* combo = m_cbLists[static_cast<std::size_t>(list)];
  combo->clear();
  for (const std::string& text : m_model.Entries(list)) combo->addItem(Utf8Text(text));
  // The analog list shows its blank entry after each fill.
  combo->setCurrentIndex(list == Model::kAnalogs ? combo->count() - 1 : -1);
}

// Shows the page, phone and palette state of the model; the combo boxes are left alone, as
// FillList looks after them. m_loading guards only the tab handler. The phone text handler still
// runs if the text changes, but it then receives the model's own text.
void CLADHmiTextDlg::LoadControls() {
  m_loading = true;
  m_tab->setCurrentIndex(m_model.PageIndex());
  m_chkShow->setChecked(m_model.Shown(m_model.PageIndex()));
  m_btnAddPhone->setEnabled(m_model.PhoneAllowed());
  m_edtPhone->setText(QString::fromStdString(m_model.PhoneText()));
  m_radPalette[static_cast<std::size_t>(m_model.PaletteMode())]->setChecked(true);
  m_btnEditGlyphs->setVisible(m_model.PaletteMode() == Model::kUserGlyphs);
  m_loading = false;
  m_surface->Repaint();
}

QImage CLADHmiTextDlg::Grab() { return grab().toImage(); }

// --- editing ------------------------------------------------------------------------

void CLADHmiTextDlg::OnLButtonDown(QPoint point) {
  // From kPaletteTop down a click is looked up in the palette, above it in the preview. Both
  // lookups must use the layout the surface was created with, or the entry found would not be the
  // one drawn under the mouse.
  const Point p{point.x(), point.y()};
  if (p.y >= HmiEditorGeometry::kPaletteTop) {
    const int entry = HmiEditorGeometry::HitPalette(p, m_model.PaletteMode(), kLadderHmiLayout);
    if (entry >= 0 && m_model.PickPaletteEntry(entry)) m_surface->Repaint();
    return;
  }
  const int cell = HmiEditorGeometry::HitPreview(p, kLadderHmiLayout);
  if (cell < 0) return;
  m_model.PlaceCursor(cell);
  m_surface->RestartBlink();
  m_surface->Repaint();
}

void CLADHmiTextDlg::OnSurfaceKey(const QKeyEvent& key) {
  // The character is passed on even when the key has none; the model's answer decides whether
  // there is anything to repaint.
  if (m_model.TypeCharacter(HmiEditorSurface::KeyCharacter(key))) m_surface->Repaint();
}

void CLADHmiTextDlg::OnClearPage() {
  CYesNoDlg ask;
  ask.m_strText = TableText(kMsgClearText);
  if (ask.exec() == QDialog::Accepted) m_model.ClearPage();
  m_surface->Repaint();
}

void CLADHmiTextDlg::OnAddPhoneNumber() {
  // Without a number the model is not touched; the controls are loaded again in either case.
  if (const auto number = AskHmiPhoneNumber(*this, m_model.PhoneAllowed(), m_model.PhoneText())) {
    m_model.AddPhoneNumber(*number);
  }
  LoadControls();
}

void CLADHmiTextDlg::OnEditUserGlyphs() {
  // Both parts of the result go to the model; if the glyph editor returns nothing, the glyphs stay
  // as they were.
  if (const auto edited = EditHmiUserGlyphs(m_model.WorkGlyphs())) m_model.SetUserGlyphs(edited->first, edited->second);
  m_surface->Repaint();
}

// The phone pages are checked before anything is written; a bad page shows its message and leaves
// both the dialog and the program as they are. After Apply the optional callback runs while the
// dialog is still open, so it already finds the new contents in the program.
bool CLADHmiTextDlg::OnOK() {
  const int bad = m_model.CheckPhonePages();
  if (bad >= 0) {
    LoadControls();
    CMessageBoxDlg::Show(Utf8Text(Model::PhonePageMessage(bad)), {}, this);
    return false;
  }
  m_model.Apply(m_program);
  if (m_onApplied) m_onApplied();
  Close(true);
  return true;
}

// Used by the Cancel button, Esc and the close box alike. Without edits it closes at once.
// Otherwise Yes goes through OnOK, No closes without applying, and Cancel matches neither test, so
// the editor stays open.
void CLADHmiTextDlg::reject() {
  if (!m_model.Modified()) return Close(false);
  const int answer = AskHmiSave(TableText(kMsgSave), TableText(kMsgCaption));
  if (answer == CYesNoCancelDlg::kYes) OnOK();  // a refused page keeps the editor open on it
  if (answer == CYesNoCancelDlg::kNo) Close(false);
}

void CLADHmiTextDlg::Close(bool accepted) {
  // The surface is stopped first on both ways out. The calls below name the base class because a
  // plain reject() would run the override above and ask again.
  m_surface->Stop();
  if (accepted) {
    QDialog::accept();
  } else {
    QDialog::reject();
  }
}

}  // namespace qm::gui
